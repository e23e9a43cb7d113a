// wsForma_typy.cpp: the configuration editor's commands, and the project's configuration list TypyStudniPanel:
// loading configuration files into the project's configuration folder, removing those no manhole uses, closing.
#include "ui/wsForma.h"

#include "drawing/mcGlobalne.h"
#include "network/mcKonfiguracje.h"
#include "network/mcObiekty.h"
#include "platform/dialogs.h"
#include "platform/textfile.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <cstdio>

namespace {

const QString FiltrKonfiguracji = QStringLiteral("Konfiguracje studni KWT |*.stp|");

// Copies zrodlo over cel through a temporary file beside cel, so that a failed copy leaves cel as it was.
bool SkopiujZastepujac(const QString& zrodlo, const QString& cel)
{
    const QString tymczasowy =
        QFileInfo(cel).absolutePath() + QStringLiteral("/.") + QFileInfo(cel).fileName() + QStringLiteral(".kopia");
    QFile::remove(tymczasowy);
    if (!QFile::copy(zrodlo, tymczasowy)) {
        return false;
    }
    QFile::setPermissions(tymczasowy,
                          QFile::permissions(tymczasowy) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    if (std::rename(QFile::encodeName(tymczasowy).constData(), QFile::encodeName(cel).constData()) != 0) {
        QFile::remove(tymczasowy);
        return false;
    }
    return true;
}

} // namespace

void TFORMA::PodlaczListeKonfiguracji()
{
    Podlacz(MenuStudTypy, &QAction::triggered, &TFORMA::MenuStudTypyClick);
    Podlacz(ButWczytajTypy, &QPushButton::clicked, &TFORMA::ButWczytajTypyClick);
    Podlacz(ButUsunTypy, &QPushButton::clicked, &TFORMA::ButUsunTypyClick);
    Podlacz(ButZamknijTypy, &QPushButton::clicked, &TFORMA::ButZamknijTypyClick);
    Podlacz(MenuEdytujTypStudni, &QAction::triggered, &TFORMA::MenuEdytujTypStudniClick);
    Podlacz(ButZapiszSpec, &QPushButton::clicked, &TFORMA::ButZapiszSpecClick);
    Podlacz(ButWyczyscSpec, &QPushButton::clicked, &TFORMA::ButWyczyscSpecClick);
    Podlacz(ButZamknijSpec, &QPushButton::clicked, &TFORMA::ButZamknijSpecClick);
    // Only the user's choices count: a list set by code must not store rows or fill them from a base.
    Podlacz(EdycStud_CBTypStud1, &QComboBox::activated, &TFORMA::EdycStud_CBTypStud1Change);
    Podlacz(KinetaRodzaj1, &QComboBox::activated, &TFORMA::KinetaRodzaj1Change);
    Podlacz(CB_KinetyStand, &QComboBox::activated, &TFORMA::CB_KinetyStandChange);
}

// ---- configuration editor ----

void TFORMA::MenuEdytujTypStudniClick()
{
    if (PanelSpecyfikacja->Otworz(mDialogi, FolderKonfiguracji)) {
        PokazNaSrodku(PanelSpecyfikacja);
    }
}

void TFORMA::ButZapiszSpecClick()
{
    PanelSpecyfikacja->Zapisz(mDialogi, FolderKonfiguracji);
}

void TFORMA::ButWyczyscSpecClick()
{
    PanelSpecyfikacja->Wyczysc();
}

void TFORMA::ButZamknijSpecClick()
{
    PanelSpecyfikacja->hide();
}

void TFORMA::ButUtworzTypyClick()
{
    PokazNaSrodku(PanelSpecyfikacja);
}

void TFORMA::ButEdytujTypyClick() {}

// ---- project configuration list ----

void TFORMA::MenuStudTypyClick()
{
    OdswiezListeKonfiguracji();
    PokazNaSrodku(TypyStudniPanel);
}

void TFORMA::ButWczytajTypyClick()
{
    const QStringList pliki =
        mDialogi.openFiles(QStringLiteral("Wybierz pliki do wczytania"), FiltrKonfiguracji, FolderKonfiguracji);
    if (pliki.isEmpty()) {
        return;
    }
    bool bladOdczytu = false;
    for (const QString& plik : pliki) {
        const QFileInfo info(plik);
        const QString nazwa = info.completeBaseName();
        if (nazwa.compare(QLatin1String("Kontakty"), Qt::CaseInsensitive) == 0) {
            mDialogi.message(QStringLiteral("Nazwa Kontakty jest zarezerwowana!"));
            continue;
        }
        // Only a file that reads as a configuration of that name goes into the project; the others would break
        // every later reading of it.
        try {
            if (info.suffix().compare(QLatin1String("stp"), Qt::CaseInsensitive) != 0 ||
                !NazwaKonfiguracjiDozwolona(nazwa)) {
                throw platform::InOutError("Nieprawidłowa nazwa pliku konfiguracji");
            }
            if (const std::optional<QString> wewnatrz = NiezgodnaNazwaKonfiguracji(plik)) {
                mDialogi.message(KomunikatNiezgodnejNazwy(info.fileName(), *wewnatrz));
                continue;
            }
        } catch (const platform::InOutError&) {
            bladOdczytu = true;
            continue;
        }
        // A file of the project whose name differs only in case is the same configuration: it is the one replaced.
        const QString obecny = ZnajdzPlikKonfiguracji(FolderTypyStudni, nazwa);
        const QString cel = obecny.isEmpty() ? FolderTypyStudni + info.fileName() : obecny;
        if (!obecny.isEmpty() && !mDialogi.confirm(QStringLiteral("Typ studni o nazwie ") + nazwa +
                                                   QStringLiteral(" jest już w projekcie - nadpisać typ?"))) {
            continue;
        }
        if (QFileInfo(plik).canonicalFilePath() != QFileInfo(cel).canonicalFilePath()) {
            SkopiujZastepujac(plik, cel);
        }
    }
    OdswiezListeKonfiguracji();
    WypelnijWybieraczeKonfiguracji();
    if (bladOdczytu) {
        mDialogi.message(QStringLiteral("Błąd odczytu pliku!"));
    }
}

void TFORMA::ButUsunTypyClick()
{
    if (CLB_Typy->selectedItems().isEmpty()) {
        mDialogi.message(QStringLiteral("Nic nie wybrano!"));
        return;
    }
    QStringList lista;
    for (int i = 0; i < CLB_Typy->count(); ++i) {
        lista << CLB_Typy->item(i)->text();
    }
    bool odmowa = false;
    for (int i = CLB_Typy->count() - 1; i >= 0 && !odmowa; --i) {
        const QListWidgetItem* pozycja = CLB_Typy->item(i);
        if (!pozycja->isSelected()) {
            continue;
        }
        for (const auto& w : TablicaStudni) {
            // A manhole uses the configuration its name stands for: the same spelling, else the same letters.
            if (NazwaZListy(lista, QString::fromStdString(w->Konfiguracja)) == pozycja->text()) {
                mDialogi.message(QStringLiteral("Nie można usunąć tego typu ponieważ jest przypisany do studni ") +
                                 QString::fromStdString(w->ozn) +
                                 QStringLiteral(". Najpierw zmień typ w tej studni na inny!"));
                odmowa = true;
                break;
            }
        }
        if (!odmowa) {
            QFile::remove(ZnajdzPlikKonfiguracji(FolderTypyStudni, pozycja->text()));
        }
    }
    OdswiezListeKonfiguracji();
    WypelnijWybieraczeKonfiguracji();
}

void TFORMA::ButZamknijTypyClick()
{
    TypyStudniPanel->hide();
    if (PodkladMapy) {
        PodkladMapy->Pokaz = 1;
    }
    Menu_UkryjMape->setChecked(false);
    TOLM_btnUkryjMape->setChecked(false);
    NarysujMape();
}
