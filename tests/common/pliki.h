// pliki.h: the whole content of a file the test expects to exist (a failed open fails the test and gives nothing).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

inline QByteArray WczytajPlik(const QString& sciezka)
{
    QFile f(sciezka);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << sciezka.toStdString();
    return f.readAll();
}
