// konfiguracje_droga_test.cpp: the contact panel's file as written (every record, in the panel's order), its clear
// and close; and the whole road of a configuration: made in the editor, loaded into the project, given to a manhole
// with a prefabricated base, found again with the contact data after a project save and open.
#include "common/pliki.h"
#include "narzedzia_pomoc.h"
#include "network/mcKonfiguracje.h"
#include "network/mcObiekty.h"
#include "srodowisko.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using Kind = platform::ScriptedDialogs::Kind;

class DrogaKonfiguracji : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(forma.Uruchomiony());
        PokazOknoNarzedzi(forma, 1000, 700);
    }
    QLineEdit* Edycja(int numer)
    {
        return forma.Panel_Kontakt->findChild<QLineEdit*>(QStringLiteral("LE_Bet_TypStud%1").arg(numer));
    }
    void Wybierz(QComboBox* lista, const QString& tekst)
    {
        const int i = lista->findText(tekst);
        ASSERT_GE(i, 0) << tekst.toStdString();
        lista->setCurrentIndex(i);
        emit lista->activated(i);
    }

    LokalizacjaPolska lokalizacja;
    Srodowisko s;
    std::unique_ptr<TFORMA> wsk = s.Uruchom();
    TFORMA& forma = *wsk;
};

} // namespace

TEST_F(DrogaKonfiguracji, FilledContactPanelIsWrittenInItsRecordOrderAndClearedToEmptyTexts)
{
    for (int i = 15; i <= 22; ++i) {
        Edycja(i)->setText(QStringLiteral("tekst %1").arg(i));
    }
    forma.Menu_DaneKontaktoweClick();
    forma.ButZamknijKontakt->click();
    EXPECT_TRUE(forma.Panel_Kontakt->isHidden());
    const auto etykieta = [](const char* n, int x, int y, const char* p) {
        return QByteArray("LABEL\r\n") + n + "\r\n" + QByteArray::number(x) + "\r\n" + QByteArray::number(y) + "\r\n" +
               p + "\r\n";
    };
    const auto edycja = [](int n, int x, int y, int w) {
        return "LABELEDEDIT\r\nLE_Bet_TypStud" + QByteArray::number(n) + "\r\n" + QByteArray::number(x) + "\r\n" +
               QByteArray::number(y) + "\r\n" + QByteArray::number(w) + "\r\ntekst " + QByteArray::number(n) +
               "\r\n \r\n";
    };
    const QByteArray oczekiwany =
        "Telbra KWT-NV : Dane Kontaktowe\r\nKontakt.fr3\r\n" + etykieta("L33", 22, 102, "ZAMAWIAJĄCY:") +
        edycja(15, 108, 99, 438) + etykieta("L32", 22, 132, "BUDOWA:") + edycja(17, 79, 129, 467) +
        etykieta("L34", 22, 162, "PLANOWANY TERMIN DOSTAWY:") + edycja(16, 202, 159, 100) +
        etykieta("L31", 22, 192, "OSOBA DO KONTAKTU:") + edycja(19, 148, 189, 333) +
        etykieta("L35", 22, 222, "TELEFON:") + edycja(18, 79, 219, 100) + edycja(20, 245, 219, 236) +
        etykieta("L36", 202, 222, "E-MAIL:") + etykieta("L37", 22, 72, "DATA ZAMÓWIENIA:") + edycja(21, 132, 69, 100) +
        edycja(22, 142, 39, 100) + etykieta("L38", 22, 42, "NUMER ZAMÓWIENIA:") + "EndControls\r\n";
    EXPECT_EQ(WczytajPlik(PlikKontaktow), oczekiwany);

    // Cleared and closed: every edit with an empty text, which is the shipped file.
    forma.Menu_DaneKontaktoweClick();
    forma.ButWyczyscKontakt->click();
    EXPECT_FALSE(forma.Panel_Kontakt->isHidden());
    forma.Kontakt_Pasek_Zamknij->click();
    EXPECT_EQ(WczytajPlik(PlikKontaktow), WczytajPlik(QStringLiteral(KWT_PROGRAM_DIR "/Raporty/Kontakty.stp")));
    EXPECT_TRUE(s.dialogi.log().empty());
}

TEST_F(DrogaKonfiguracji, ConfigurationMadeLoadedAndGivenToAManholeComesBackWithTheProject)
{
    // Made in the editor from the template and saved under a new name.
    s.dialogi.answerOpenFile(FolderKonfiguracji + QStringLiteral("/Studnia DN600.stp"));
    forma.MenuEdytujTypStudniClick();
    forma.LE_Bet_TypStud->setText(QStringLiteral("Studnia testowa"));
    const QString plik = FolderKonfiguracji + QStringLiteral("/Studnia testowa.stp");
    s.dialogi.answerSaveFile(plik);
    forma.ButZapiszSpecClick();
    // Loaded into the project.
    s.dialogi.answerOpenFiles({plik});
    forma.ButWczytajTypyClick();
    ASSERT_TRUE(Pozycje(forma.CLB_Typy).contains(QStringLiteral("Studnia testowa")));

    // Given to a new manhole with a prefabricated base.
    auto w = std::make_unique<TWezel>();
    w->X = 100;
    w->Y = 200;
    TablicaStudni.push_back(std::move(w));
    StudniaBiezaca->Zeruj();
    StudniaBiezaca->Odpisz(*TablicaStudni.back());
    StudniaBiezaca->WlotyPrefabr[0].rzD = 101.5;
    forma.WyczyscPanelStudni();
    forma.WypelnijPanelStudni();
    forma.STUD_ozn->setText(QStringLiteral("S1"));
    forma.STUD_rzD->setText(QStringLiteral("100"));
    Wybierz(forma.EdycStud_CBTypStud1, QStringLiteral("Studnia testowa"));
    Wybierz(forma.KinetaRodzaj1, QStringLiteral("prefabrykowana"));
    Wybierz(forma.CB_KinetyStand, QStringLiteral("Zbiorcza 200x90°x270°"));
    forma.STUDNIA_Wpr_ZmianyClick();
    // The contact data edited.
    Edycja(15)->setText(QStringLiteral("Firma Żuraw"));
    forma.Kontakt_Pasek_ZamknijClick();

    const QString projekt = s.korzen.filePath(QStringLiteral("Osiedle.kwt"));
    s.dialogi.answerSaveFile(projekt);
    forma.MENU_Plik_ZapiszJakoClick();
    ASSERT_TRUE(QFileInfo::exists(projekt));
    EXPECT_EQ(s.dialogi.texts(Kind::Message), QStringList());

    // Another project and other contact data meanwhile.
    forma.MENU_Plik_NowyProjektClick();
    QFile::remove(FolderTypyStudni + QStringLiteral("Studnia testowa.stp"));
    forma.OdswiezListeKonfiguracji();
    Edycja(15)->setText(QStringLiteral("Inna firma"));
    forma.ButZpiszKontaktClick();

    ASSERT_TRUE(forma.OtworzProjekt(projekt));
    EXPECT_TRUE(Pozycje(forma.CLB_Typy).contains(QStringLiteral("Studnia testowa")));
    EXPECT_EQ(CzytajCzlonPliku(FolderTypyStudni + QStringLiteral("Studnia testowa.stp")), CzytajCzlonPliku(plik));
    ASSERT_EQ(TablicaStudni.size(), 1u);
    const TWezel& m = *TablicaStudni[0];
    EXPECT_EQ(m.ozn, "S1");
    EXPECT_EQ(m.Konfiguracja, "Studnia testowa");
    EXPECT_EQ(m.RodzajKinety, 1);
    EXPECT_EQ(m.KinetaPrefabr, "Zbiorcza 200x90°x270°");
    EXPECT_EQ(m.WlotyPrefabr[1].kat, 90.0);
    EXPECT_EQ(m.WlotyPrefabr[3].kat, 270.0);
    EXPECT_DOUBLE_EQ(m.WlotyPrefabr[3].rzD, 101.525);
    EXPECT_EQ(Edycja(15)->text(), QStringLiteral("Firma Żuraw"));
    EXPECT_EQ(CzytajDaneKontaktowe(PlikKontaktow).Rekordy[1].Tekst, QStringLiteral("Firma Żuraw"));

    // The manhole opens in the panel with its base.
    StudniaBiezaca->Zeruj();
    StudniaBiezaca->Odpisz(m);
    forma.WypelnijPanelStudni();
    EXPECT_EQ(forma.CB_KinetyStand->currentText(), QStringLiteral("Zbiorcza 200x90°x270°"));
    EXPECT_EQ(forma.Wiersze[3].rzD->text(), QStringLiteral("101,53"));
}
