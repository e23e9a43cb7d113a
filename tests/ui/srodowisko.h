// srodowisko.h: a main window started headless on folders in a temporary directory, with scripted dialogs.
#pragma once

#include "ui/wsForma.h"

#include "platform/dialogs.h"
#include "platform/folders.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// Folder bases under one temporary root; the program data is the build tree's program folder unless a test
// gives its own.
struct Srodowisko {
    explicit Srodowisko(const QString& danePrograma = QStringLiteral(KWT_PROGRAM_DIR "/"))
        : dialogi([](const QString& pytanie) { ADD_FAILURE() << "unprepared: " << pytanie.toStdString(); })
    {
        bazy.programData = danePrograma;
        bazy.cache = korzen.filePath(QStringLiteral("cache"));
        bazy.documents = korzen.filePath(QStringLiteral("Dokumenty"));
        bazy.userData = korzen.filePath(QStringLiteral("dane"));
    }

    std::unique_ptr<TFORMA> Uruchom() { return std::make_unique<TFORMA>(bazy, dialogi); }

    QTemporaryDir korzen;
    platform::FolderBases bazy;
    platform::ScriptedDialogs dialogi;
};

// The items of a list or combo box, in order.
inline QStringList Pozycje(const QListWidget* lista)
{
    QStringList wynik;
    for (int i = 0; i < lista->count(); ++i) {
        wynik << lista->item(i)->text();
    }
    return wynik;
}

inline QStringList Pozycje(const QComboBox* lista)
{
    QStringList wynik;
    for (int i = 0; i < lista->count(); ++i) {
        wynik << lista->itemText(i);
    }
    return wynik;
}
