// kontakty_test.cpp: filling the contact panel from contact data files.
#include "srodowisko.h"

#include "platform/textfile.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Kontakty : public ::testing::Test {
  protected:
    QString Plik(const QByteArray& tresc)
    {
        const QString sciezka = katalog.filePath(QStringLiteral("Kontakty.stp"));
        QFile f(sciezka);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(tresc);
        return sciezka;
    }
    QString Tekst(const char* nazwa)
    {
        QWidget* w = forma.Panel_Kontakt->findChild<QWidget*>(QString::fromLatin1(nazwa));
        if (auto* l = qobject_cast<QLabel*>(w)) {
            return l->text();
        }
        return qobject_cast<QLineEdit*>(w)->text();
    }

    QTemporaryDir katalog;
    Srodowisko srodowisko;
    std::unique_ptr<TFORMA> wsk = srodowisko.Uruchom();
    TFORMA& forma = *wsk;
};

const QByteArray Naglowek = "Telbra KWT-NV : Dane Kontaktowe\r\nKontakt.fr3\r\n";

} // namespace

TEST_F(Kontakty, RecordsSetCaptionsAndTextsOfNamedControls)
{
    forma.WczytajDaneKontaktowe(Plik(Naglowek +
                                     "LABEL\r\nL33\r\n22\r\n102\r\nKLIENT:\r\n"
                                     "LABELEDEDIT\r\nLE_Bet_TypStud15\r\n108\r\n99\r\n438\r\nFirma Żuraw\r\n \r\n"
                                     "LABELEDEDIT\r\nLE_Bet_TypStud20\r\n245\r\n219\r\n236\r\n\r\n \r\n"
                                     "EndControls\r\n"
                                     "LABEL\r\nL32\r\n22\r\n132\r\nPO KOŃCU\r\n"));
    EXPECT_EQ(Tekst("L33"), QStringLiteral("KLIENT:"));
    EXPECT_EQ(Tekst("LE_Bet_TypStud15"), QStringLiteral("Firma Żuraw"));
    EXPECT_EQ(Tekst("LE_Bet_TypStud20"), QString());
    EXPECT_EQ(Tekst("L32"), QStringLiteral("BUDOWA:")); // after "EndControls": not read
    // Positions in the file do not move the controls.
    EXPECT_EQ(forma.Panel_Kontakt->findChild<QWidget*>(QStringLiteral("LE_Bet_TypStud15"))->pos(), QPoint(108, 99));
}

TEST_F(Kontakty, RecordNamingNoControlIsSkippedWithItsLines)
{
    forma.WczytajDaneKontaktowe(Plik(Naglowek + "LABEL\r\nL99\r\n22\r\n102\r\nNIEZNANA:\r\n"
                                                "LABELEDEDIT\r\nKontakt_Pasek\r\n1\r\n2\r\n3\r\ntytuł\r\n \r\n"
                                                "LABEL\r\n\r\n1\r\n2\r\nbez nazwy\r\n"
                                                "LABEL\r\nL38\r\n22\r\n42\r\nNR:\r\nEndControls\r\n"));
    EXPECT_EQ(Tekst("L38"), QStringLiteral("NR:"));
    EXPECT_EQ(forma.Kontakt_Pasek->Tytul()->text(), QStringLiteral("Dane kontaktowe zamówienia"));
    EXPECT_EQ(Tekst("L33"), QStringLiteral("ZAMAWIAJĄCY:"));
}

TEST_F(Kontakty, FileCutShortEndsTheReading)
{
    const QByteArray przypadki[] = {
        "",
        "Telbra KWT-NV : Dane Kontaktowe\r\n",
        Naglowek,
        Naglowek + "LABEL\r\nL33\r\n22\r\n",
        Naglowek + "LABELEDEDIT\r\nLE_Bet_TypStud15\r\n108\r\n99\r\n438\r\n",
        Naglowek + "LABEL\r\nL33\r\n22\r\n102\r\nKLIENT:", // no line end, no "EndControls"
    };
    for (const QByteArray& tresc : przypadki) {
        EXPECT_NO_THROW(forma.WczytajDaneKontaktowe(Plik(tresc))) << tresc.constData();
    }
    EXPECT_EQ(Tekst("L33"), QStringLiteral("KLIENT:"));
}

TEST_F(Kontakty, MalformedPositionOrMissingFileRaises)
{
    EXPECT_THROW(forma.WczytajDaneKontaktowe(Plik(Naglowek + "LABEL\r\nL33\r\nlewo\r\n102\r\nX\r\nEndControls\r\n")),
                 platform::InOutError);
    EXPECT_THROW(forma.WczytajDaneKontaktowe(katalog.filePath(QStringLiteral("brak.stp"))), platform::InOutError);
}

TEST_F(Kontakty, ShippedFileGivesDesignCaptionsAndEmptyEdits)
{
    forma.WczytajDaneKontaktowe(QStringLiteral(KWT_PROGRAM_DIR "/Raporty/Kontakty.stp"));
    EXPECT_EQ(Tekst("L38"), QStringLiteral("NUMER ZAMÓWIENIA:"));
    EXPECT_EQ(Tekst("L34"), QStringLiteral("PLANOWANY TERMIN DOSTAWY:"));
    for (int i = 15; i <= 22; ++i) {
        EXPECT_EQ(Tekst(QStringLiteral("LE_Bet_TypStud%1").arg(i).toLatin1().constData()), QString()) << i;
    }
}

TEST_F(Kontakty, ClosingThePanelWritesItsDataInTheShippedFormat)
{
    // Unchanged panel from the shipped file: closing writes the very same file.
    const QString wzor = QStringLiteral(KWT_PROGRAM_DIR "/Raporty/Kontakty.stp");
    forma.WczytajDaneKontaktowe(wzor);
    QFile::remove(PlikKontaktow);
    forma.Menu_DaneKontaktoweClick();
    forma.Kontakt_Pasek_Zamknij->click();
    EXPECT_TRUE(forma.Panel_Kontakt->isHidden());
    QFile zapisany(PlikKontaktow);
    QFile wysylany(wzor);
    ASSERT_TRUE(zapisany.open(QIODevice::ReadOnly));
    ASSERT_TRUE(wysylany.open(QIODevice::ReadOnly));
    EXPECT_EQ(zapisany.readAll(), wysylany.readAll());

    // Texts go out and come back; a line break typed into an edit cannot split a record.
    auto* edycja = forma.Panel_Kontakt->findChild<QLineEdit*>(QStringLiteral("LE_Bet_TypStud17"));
    edycja->setText(QStringLiteral("Budowa kanalizacji\nul. Długa"));
    forma.Kontakt_Pasek_ZamknijClick();
    edycja->clear();
    forma.WczytajDaneKontaktowe(PlikKontaktow);
    EXPECT_EQ(edycja->text(), QStringLiteral("Budowa kanalizacji ul. Długa"));
    EXPECT_TRUE(srodowisko.dialogi.log().empty());
}

TEST_F(Kontakty, FailedWriteSaysSo)
{
    const QString plik = PlikKontaktow;
    PlikKontaktow = katalog.filePath(QStringLiteral("brak/folderu/Kontakty.stp"));
    forma.ButZpiszKontaktClick();
    PlikKontaktow = plik;
    EXPECT_EQ(srodowisko.dialogi.texts(platform::ScriptedDialogs::Kind::Message),
              QStringList{QStringLiteral("Błąd zapisu pliku Kontaktów!")});
}
