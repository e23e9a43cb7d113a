// studnia_test.cpp: the manhole panel: save into the map's manholes with the configuration names read from the
// configuration files, the refused saves (each changes nothing), cancel, and the fill's number formats.
#include "narzedzia_pomoc.h"
#include "network/mcObiekty.h"
#include "platform/report.h"
#include "platform/zip.h"
#include "srodowisko.h"
#include "ui/wsNarzedzia.h"
#include "ui/wsRaport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Kind = platform::ScriptedDialogs::Kind;

class Panel : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(forma.Uruchomiony());
        PokazOknoNarzedzi(forma, 900, 600);
        Konfiguracja("A", "A\r\nRaport.fr3\r\nEndControls\r\n");
        Konfiguracja("B", "Studnia B v2\r\nRaport.fr3\r\n");
        forma.EdycStud_CBTypStud1->clear();
        forma.EdycStud_CBTypStud1->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Brak")});

        Studnia("K1", 500, 500, "A");
        Studnia("", 100, 200, ""); // placed by the entry tool, not saved yet
        StudniaBiezaca->Zeruj();
        StudniaBiezaca->Odpisz(*TablicaStudni.back());
        forma.WyczyscPanelStudni();
        forma.STUDNIA->show();
        forma.STUD_ozn->setText(QStringLiteral("S1"));
        forma.EdycStud_CBTypStud1->setCurrentIndex(0);
        forma.STUD_rzD->setText(QStringLiteral("98,5"));
        forma.STUD_rzT->setText(QStringLiteral("101.25"));
        Wiersz(0, "lita PVC-U SN8", "200", "98,50", "0");
        Wiersz(1, "lita PVC-U SN8", "160", "", "90");
    }

    static void Konfiguracja(const char* nazwa, const char* tresc)
    {
        const QString n = QString::fromUtf8(nazwa);
        platform::writeZip(FolderTypyStudni + n + QStringLiteral(".stp"),
                           {platform::ZipMember::fromBytes(n + QStringLiteral(".st"), QByteArray(tresc))});
    }
    static TWezel& Studnia(const char* ozn, int x, int y, const char* konfiguracja)
    {
        auto w = std::make_unique<TWezel>();
        w->ozn = ozn;
        w->X = x;
        w->Y = y;
        w->Punkt = DPunkt{double(x), double(y), 0.0};
        w->Konfiguracja = konfiguracja;
        TablicaStudni.push_back(std::move(w));
        return *TablicaStudni.back();
    }
    void Wiersz(size_t i, const char* typ, const char* dn, const char* rzD, const char* kat)
    {
        forma.Wiersze[i].typ->setText(QString::fromUtf8(typ));
        forma.Wiersze[i].sred->setText(QString::fromUtf8(dn));
        forma.Wiersze[i].rzD->setText(QString::fromUtf8(rzD));
        forma.Wiersze[i].kat->setText(QString::fromUtf8(kat));
    }
    // What a save may change in the map's manholes.
    static std::vector<std::string> Stan()
    {
        std::vector<std::string> s;
        for (const auto& w : TablicaStudni) {
            s.push_back(w->ozn + "|" + w->Konfiguracja + "|" + w->typ + "|" + std::to_string(w->rzD) + "|" +
                        w->WlotyZegar[1].typ + "|" + std::to_string(w->WlotyZegar[1].kat));
        }
        return s;
    }

    LokalizacjaPolska lokalizacja;
    Srodowisko srodowisko;
    std::unique_ptr<TFORMA> wsk = srodowisko.Uruchom();
    TFORMA& forma = *wsk;
};

TEST_F(Panel, SaveWritesEveryManholeAtThePointAndTakesTheConfigurationsOwnNames)
{
    // A second manhole at the same point, with an inlet the panel has emptied.
    TWezel& druga = Studnia("stara", 100, 200, "A");
    druga.WlotyZegar[2].typ = "beton";
    druga.WlotyZegar[2].kat = 45;
    TablicaStudni[0]->Konfiguracja = "B";
    Studnia("K2", 700, 700, "a");
    LicznikKlikniec = 4;
    forma.STUDNIA_Wpr_ZmianyClick();
    EXPECT_TRUE(srodowisko.dialogi.log().empty());
    for (size_t i : {size_t(1), size_t(2)}) {
        const TWezel& w = *TablicaStudni[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(w.ozn, "S1");
        EXPECT_EQ(w.Konfiguracja, "A");
        EXPECT_EQ(w.typ, "A");
        EXPECT_EQ(w.rzD, 98.5);
        EXPECT_EQ(w.rzT, 101.25);
        EXPECT_EQ(w.WlotyZegar[0].DN, 200);
        EXPECT_EQ(w.WlotyZegar[0].rzD, 98.5);
        EXPECT_EQ(w.WlotyZegar[1].kat, 90);
        EXPECT_EQ(w.WlotyZegar[1].DN, 160);
        EXPECT_EQ(w.WlotyZegar[2].typ, "");
        EXPECT_EQ(w.WlotyZegar[2].kat, 0);
    }
    // A manhole takes its configuration's own spelling only when the names agree: B's member names another
    // configuration, and renaming K1 after it would give K1 a name no file has.
    EXPECT_EQ(TablicaStudni[0]->Konfiguracja, "B");
    EXPECT_EQ(TablicaStudni[3]->Konfiguracja, "A");
    EXPECT_EQ(TablicaStudni[0]->ozn, "K1");
    EXPECT_EQ(OstatniaKonfiguracja, QStringLiteral("A"));
    EXPECT_EQ(LicznikKlikniec, 0);
    EXPECT_TRUE(forma.STUDNIA->isVisible());

    // The saved manhole filled again: elevations with two decimals, DN and angles whole, the outlet angle "0".
    forma.WypelnijPanelStudni();
    EXPECT_EQ(forma.STUD_rzD->text(), QStringLiteral("98,50"));
    EXPECT_EQ(forma.STUD_rzT->text(), QStringLiteral("101,25"));
    EXPECT_EQ(forma.Wiersze[0].sred->text(), QStringLiteral("200"));
    EXPECT_EQ(forma.Wiersze[0].kat->text(), QStringLiteral("0"));
    EXPECT_EQ(forma.Wiersze[1].kat->text(), QStringLiteral("90"));
    EXPECT_EQ(forma.Wiersze[1].rzD->text(), QString()); // no bottom given
    EXPECT_EQ(forma.Wiersze[2].kat->text(), QString());

    // Saved again unchanged: its own label is no clash; with the edit tool to come back to, it comes back.
    PowrotDoEdycji = 1;
    TablicaStudni[0]->Konfiguracja = "B"; // renamed above to a name no file has
    forma.STUDNIA_Wpr_ZmianyClick();
    EXPECT_TRUE(srodowisko.dialogi.log().empty());
    EXPECT_EQ(TrybNarzedzia, tnEdycja);
    EXPECT_EQ(forma.MAPA_pbxMapa->NumerKursora(), 26);
}

TEST_F(Panel, RefusedSavesShowTheirMessageAndChangeNothing)
{
    Studnia("S1", 100, 201, "A"); // the same label one unit away
    const struct {
        const char* nazwa;
        std::function<void(TFORMA&)> przygotuj;
        QString komunikat;
    } przypadki[] = {
        {"empty label", [](TFORMA& f) { f.STUD_ozn->clear(); }, QStringLiteral("Wpisz oznaczenie studni!")},
        {"label clash", [](TFORMA&) {},
         QStringLiteral("Istnieje już studnia z oznaczeniem S1. Zmień oznaczenie studni!")},
        {"no configuration",
         [](TFORMA& f) {
             f.STUD_ozn->setText(QStringLiteral("S2"));
             f.EdycStud_CBTypStud1->setCurrentIndex(-1);
         },
         QStringLiteral("Najpierw wybierz z listy konfigurację studni. Jeżeli lista jest pusta, wczytaj "
                        "konfiguracje studni - Menu / Konfiguracje Studni / Konfiguracje studni w projekcie")},
        {"missing configuration file",
         [](TFORMA& f) {
             f.STUD_ozn->setText(QStringLiteral("S2"));
             f.EdycStud_CBTypStud1->setCurrentIndex(2);
         },
         QStringLiteral("Nie znaleziono wybranej konfiguracji studni, wczytaj ponownie konfiguracje studni.")},
        {"malformed number",
         [](TFORMA& f) {
             f.STUD_ozn->setText(QStringLiteral("S2"));
             f.Wiersze[3].rzD->setText(QStringLiteral("1-2"));
         },
         QStringLiteral("Nieprawidłowa liczba w polu WLOT3, Rz. dna")},
        {"malformed manhole elevation",
         [](TFORMA& f) {
             f.STUD_ozn->setText(QStringLiteral("S2"));
             f.STUD_rzD->setText(QStringLiteral("1-2"));
         },
         QStringLiteral("Nieprawidłowa liczba w polu Studnia, Rz. dna")},
        {"malformed outlet diameter",
         [](TFORMA& f) {
             f.STUD_ozn->setText(QStringLiteral("S2"));
             f.Wiersze[0].sred->setText(QStringLiteral("2,0,0"));
         },
         QStringLiteral("Nieprawidłowa liczba w polu WYLOT, DN rury")},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        forma.STUD_ozn->setText(QStringLiteral("S1"));
        forma.EdycStud_CBTypStud1->setCurrentIndex(0);
        const auto przed = Stan();
        const std::string konfiguracja0 = TablicaStudni[0]->Konfiguracja;
        p.przygotuj(forma);
        srodowisko.dialogi.clearLog();
        forma.STUDNIA_Wpr_ZmianyClick();
        EXPECT_EQ(srodowisko.dialogi.texts(Kind::Message), QStringList{p.komunikat});
        TablicaStudni[0]->Konfiguracja = konfiguracja0;
        EXPECT_EQ(Stan(), przed);
        EXPECT_TRUE(OstatniaKonfiguracja.isEmpty());
        forma.Wiersze[3].rzD->clear();
        forma.STUD_rzD->clear();
        forma.Wiersze[0].sred->clear();
    }
    // Labels differ by case: no clash.
    forma.STUD_ozn->setText(QStringLiteral("s1"));
    srodowisko.dialogi.clearLog();
    forma.STUDNIA_Wpr_ZmianyClick();
    EXPECT_EQ(srodowisko.dialogi.texts(Kind::Message), QStringList());
    EXPECT_EQ(TablicaStudni[1]->ozn, "s1");
}

TEST_F(Panel, NumbersTheReportCannotPrintWholeAreRefused)
{
    using Pole = QLineEdit* (*)(TFORMA&);
    const Pole rzT = [](TFORMA& f) { return f.STUD_rzT; };
    const Pole rzD = [](TFORMA& f) { return f.STUD_rzD; };
    const Pole dnWylotu = [](TFORMA& f) { return f.Wiersze[0].sred; };
    const Pole dnWlotu2 = [](TFORMA& f) { return f.Wiersze[2].sred; };
    const Pole rzDWlotu3 = [](TFORMA& f) { return f.Wiersze[3].rzD; };
    const Pole katWlotu1 = [](TFORMA& f) { return f.Wiersze[1].kat; };
    const struct {
        Pole pole;
        const char* tekst;
        const char* nazwa;
    } przypadki[] = {
        {rzT, "123456789012345678901234", "Studnia, Rz. teren"},
        {rzD, "10000", "Studnia, Rz. dna"},
        {rzD, "-10000", "Studnia, Rz. dna"},
        {rzD, "9999,995", "Studnia, Rz. dna"}, // printed as 10000,00
        {rzDWlotu3, "12345,5", "WLOT3, Rz. dna"},
        {dnWylotu, "12345", "WYLOT, DN rury"},
        {dnWylotu, "9999,5", "WYLOT, DN rury"}, // printed as 10000
        {dnWlotu2, "-160", "WLOT2, DN rury"},   // pasted: the filter has no minus for a diameter
        {katWlotu1, "361", "WLOT1, Kąt"},
        {katWlotu1, "-90", "WLOT1, Kąt"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.tekst);
        QLineEdit* pole = p.pole(forma);
        const QString byl = pole->text();
        pole->setText(QString::fromUtf8(p.tekst));
        srodowisko.dialogi.clearLog();
        forma.STUDNIA_Wpr_ZmianyClick();
        EXPECT_EQ(srodowisko.dialogi.texts(Kind::Message),
                  QStringList{QStringLiteral("Nieprawidłowa liczba w polu ") + QString::fromUtf8(p.nazwa)});
        // Nothing was stored: the manhole at the panel's point is still the unsaved one.
        EXPECT_EQ(TablicaStudni[1]->ozn, "");
        EXPECT_EQ(TablicaStudni[1]->rzT, 0);
        pole->setText(byl);
    }

    // The bounds themselves are taken.
    rzT(forma)->setText(QStringLiteral("9999,99"));
    rzD(forma)->setText(QStringLiteral("-9999,99"));
    dnWylotu(forma)->setText(QStringLiteral("9999"));
    katWlotu1(forma)->setText(QStringLiteral("360"));
    forma.Wiersze[2].kat->setText(QStringLiteral("0"));
    srodowisko.dialogi.clearLog();
    forma.STUDNIA_Wpr_ZmianyClick();
    EXPECT_TRUE(srodowisko.dialogi.log().empty());
    const TWezel& w = *TablicaStudni[1];
    EXPECT_EQ(w.ozn, "S1");
    EXPECT_EQ(w.rzT, 9999.99);
    EXPECT_EQ(w.rzD, -9999.99);
    EXPECT_EQ(w.WlotyZegar[0].DN, 9999);
    EXPECT_EQ(w.WlotyZegar[1].kat, 360);
}

TEST_F(Panel, ASaveWithoutEditsKeepsEveryValueAsStoredAndAnEditChangesOnlyItsOwn)
{
    TablicaStudni.pop_back(); // the fixture's unsaved manhole has no configuration to refresh
    Konfiguracja("P", "P\r\nRaport.fr3\r\nPrzelotowa 160x90°\r\nPodniesienie 25\r\nEndControls\r\n");
    forma.EdycStud_CBTypStud1->addItem(QStringLiteral("P"));
    const std::string E = "zgodnie z typem studni";
    // More decimals than the panel shows, an angle between whole degrees, on both connection sets.
    const auto wypelnij = [&](TWezel& w) {
        w.rzT = 125.555;
        w.rzD = 98.125;
        w.WlotyZegar[0] = {"", "PVC", 200, 98.125, 0};
        w.WlotyZegar[1] = {"", "PVC", 160, 100.025, 45.5};
        w.WlotyZegar[2] = {"", "", 0, 0, 0};
        w.WlotyPrefabr[0] = {"", E, 160, 100.005, 0};
        w.WlotyPrefabr[1] = {"", E, 160, 100.025, 90};
    };
    TWezel& zegar = *TablicaStudni[0]; // K1 at (500, 500), configuration A
    wypelnij(zegar);
    TWezel& prefabr = Studnia("P1", 900, 900, "P");
    wypelnij(prefabr);
    prefabr.RodzajKinety = 1;
    prefabr.KinetaPrefabr = "Przelotowa 160x90°";
    const auto zapis = [](const TWezel& w) {
        std::vector<double> v = {w.rzT, w.rzD};
        for (const auto* wloty : {&w.WlotyZegar, &w.WlotyPrefabr}) {
            for (const TWloty& l : *wloty) {
                v.insert(v.end(), {l.DN, l.rzD, l.kat});
            }
        }
        return v;
    };
    const std::vector<double> przed = zapis(zegar);

    for (TWezel* w : {&zegar, &prefabr}) {
        SCOPED_TRACE(w->ozn);
        forma.WybierzStudnieDoEdycji(w->X, w->Y);
        ASSERT_EQ(forma.STUD_ozn->text(), QString::fromStdString(w->ozn));
        EXPECT_EQ(forma.STUD_rzT->text(), QStringLiteral("125,56"));
        forma.STUDNIA_Wpr_ZmianyClick();
        EXPECT_EQ(srodowisko.dialogi.texts(Kind::Message), QStringList());
        EXPECT_EQ(zapis(*w), przed);
    }

    // The channel kind switched there and back keeps the rows it leaves as they were.
    forma.KinetaRodzaj1->setCurrentText(QStringLiteral("zgodna z zegarem"));
    forma.KinetaRodzaj1Change();
    forma.KinetaRodzaj1->setCurrentText(QStringLiteral("prefabrykowana"));
    forma.KinetaRodzaj1Change();
    forma.STUDNIA_Wpr_ZmianyClick();
    EXPECT_EQ(srodowisko.dialogi.texts(Kind::Message), QStringList());
    EXPECT_EQ(prefabr.RodzajKinety, 1);
    EXPECT_EQ(zapis(prefabr), przed);

    // One edit changes that value alone; a text typed anew is the number typed, even the one shown before.
    forma.WybierzStudnieDoEdycji(zegar.X, zegar.Y);
    forma.STUD_rzT->selectAll();
    QTest::keyClicks(forma.STUD_rzT, QStringLiteral("126,5"));
    forma.STUD_rzD->clear();
    QTest::keyClicks(forma.STUD_rzD, QStringLiteral("98,13"));
    forma.STUDNIA_Wpr_ZmianyClick();
    std::vector<double> po = przed;
    po[0] = 126.5;
    po[1] = 98.13;
    EXPECT_EQ(zapis(zegar), po);
}

TEST_F(Panel, AValueNotGivenIsEmptyInThePanelAndThePrintAndEachRowShowsWhatItHas)
{
    TablicaStudni.pop_back(); // the fixture's unsaved manhole has no configuration to refresh
    TWezel& k1 = *TablicaStudni[0];
    k1.rzT = 0; // not given
    k1.rzD = 98.25;
    k1.WlotyZegar[0] = {"", "PVC", 200, 98.25, 0};
    k1.WlotyZegar[1] = {"", "", 250, 0, 0};  // DN only
    k1.WlotyZegar[2] = {"", "", 0, 0, 135};  // angle only
    k1.WlotyZegar[3] = {"", "PP", 0, 0, 0};  // type only
    k1.WlotyZegar[4] = {"", "", 0, 98.4, 0}; // bottom only
    forma.WybierzStudnieDoEdycji(500, 500);
    platform::Report raport;
    UstawZmienneStudni(raport, 1, k1);
    UstawPrzylaczaZegara(raport, 1, SrodkiZegarow[0], k1);

    EXPECT_EQ(forma.STUD_rzT->text(), QString());
    EXPECT_EQ(forma.STUD_rzD->text(), QStringLiteral("98,25"));
    EXPECT_EQ(raport.variable(QStringLiteral("S1_rzT")), QString());
    EXPECT_EQ(raport.variable(QStringLiteral("S1_rzD")), QStringLiteral("98,25"));
    EXPECT_EQ(raport.variable(QStringLiteral("S1_H")), QString()); // not -98,25
    const struct {
        const char *typ, *dn, *rzD, *kat, *H;
    } wiersze[] = {
        {"PVC", "200", "98,25", "0", nullptr}, {"", "250", "", "", ""}, {"", "", "", "135", ""}, {"PP", "", "", "", ""},
        {"", "", "98,40", "", "15,0"},         {"", "", "", "", ""},
    };
    for (size_t i = 0; i < std::size(wiersze); ++i) {
        SCOPED_TRACE(i);
        const auto& o = wiersze[i];
        const auto& r = forma.Wiersze[i];
        EXPECT_EQ(r.typ->text(), QString::fromUtf8(o.typ));
        EXPECT_EQ(r.sred->text(), QString::fromUtf8(o.dn));
        EXPECT_EQ(r.rzD->text(), QString::fromUtf8(o.rzD));
        EXPECT_EQ(r.kat->text(), QString::fromUtf8(o.kat));
        const QString p = i == 0 ? QStringLiteral("WY1_") : QStringLiteral("W1%1_").arg(i);
        EXPECT_EQ(raport.variable(p + QStringLiteral("typ")), QString::fromUtf8(o.typ));
        EXPECT_EQ(raport.variable(p + QStringLiteral("DN")), QString::fromUtf8(o.dn));
        EXPECT_EQ(raport.variable(p + QStringLiteral("rzD")), QString::fromUtf8(o.rzD));
        if (i > 0) {
            EXPECT_EQ(raport.variable(p + QStringLiteral("kat")), QString::fromUtf8(o.kat));
            EXPECT_EQ(raport.variable(p + QStringLiteral("H")), QString::fromUtf8(o.H));
        }
    }
    // An outlet without a bottom: no inlet has a height.
    k1.WlotyZegar[0].rzD = 0;
    UstawPrzylaczaZegara(raport, 1, SrodkiZegarow[0], k1);
    EXPECT_EQ(raport.variable(QStringLiteral("W14_H")), QString());
    EXPECT_EQ(raport.variable(QStringLiteral("W14_rzD")), QStringLiteral("98,40"));

    // Saved unchanged, what was not given stays 0.
    forma.STUDNIA_Wpr_ZmianyClick();
    EXPECT_EQ(srodowisko.dialogi.texts(Kind::Message), QStringList());
    EXPECT_EQ(k1.rzT, 0);
    EXPECT_EQ(k1.WlotyZegar[1].rzD, 0);
    EXPECT_EQ(k1.WlotyZegar[1].DN, 250);
    EXPECT_EQ(k1.WlotyZegar[2].kat, 135);
    EXPECT_EQ(k1.WlotyZegar[3].typ, "PP");
}

TEST_F(Panel, FillShowsThePrefabricatedRowsAndTheConfigurationsBases)
{
    Konfiguracja("P", "P\r\nRaport.fr3\r\nPrzelotowa 250x180°\r\nPodniesienie kinety\r\nPodniesienie 50\r\n"
                      "Zbiorcza 315x90°x270°\r\nEndControls\r\nPrzelotowa 400x180°\r\n");
    WartoscPodniesienia = 0;
    StudniaBiezaca->Zeruj();
    StudniaBiezaca->Konfiguracja = "P";
    StudniaBiezaca->RodzajKinety = 1;
    StudniaBiezaca->KinetaPrefabr = "Zbiorcza 315x90°x270°";
    StudniaBiezaca->WlotyZegar[0] = TWloty{"", "zegar", 300, 1, 0};
    StudniaBiezaca->WlotyPrefabr[0] = TWloty{"", "prefabr", 315, 97.125, 0};
    StudniaBiezaca->WlotyPrefabr[1] = TWloty{"", "", 200, 98, 90}; // no type but an angle: the clock draws it
    StudniaBiezaca->WlotyPrefabr[2] = TWloty{"", "", 160, 98, 0};  // no type, no angle: what it has is shown
    forma.EdycStud_CBTypStud1->addItem(QStringLiteral("P"));
    forma.WypelnijPanelStudni();
    EXPECT_EQ(forma.KinetaRodzaj1->currentText(), QStringLiteral("prefabrykowana"));
    EXPECT_FALSE(forma.CB_KinetyStand->isHidden());
    ASSERT_EQ(forma.CB_KinetyStand->count(), 2);
    EXPECT_EQ(forma.CB_KinetyStand->itemText(0), QStringLiteral("Przelotowa 250x180°"));
    EXPECT_EQ(forma.CB_KinetyStand->currentText(), QStringLiteral("Zbiorcza 315x90°x270°"));
    EXPECT_EQ(WartoscPodniesienia, 50);
    EXPECT_EQ(forma.Wiersze[0].typ->text(), QStringLiteral("prefabr"));
    EXPECT_EQ(forma.Wiersze[0].rzD->text(), QStringLiteral("97,13"));
    EXPECT_EQ(forma.Wiersze[1].sred->text(), QStringLiteral("200"));
    EXPECT_EQ(forma.Wiersze[1].kat->text(), QStringLiteral("90"));
    EXPECT_EQ(forma.Wiersze[2].sred->text(), QStringLiteral("160"));
    EXPECT_EQ(forma.Wiersze[2].rzD->text(), QStringLiteral("98,00"));
    EXPECT_EQ(forma.Wiersze[2].kat->text(), QString());

    // Cleared: the clock kind again and no bases.
    forma.WyczyscPanelStudni();
    EXPECT_EQ(forma.KinetaRodzaj1->currentText(), QStringLiteral("zgodna z zegarem"));
    EXPECT_TRUE(forma.CB_KinetyStand->isHidden());
    EXPECT_EQ(forma.CB_KinetyStand->count(), 0);
    EXPECT_EQ(forma.EdycStud_CBTypStud1->currentIndex(), -1);
}

TEST_F(Panel, AnInletTypedWithAnAngleIsDrawnOnTheClockWhateverItsTypeAndDiameter)
{
    // Typed into the rows as a user types them: WLOT2 with a type and DN 0, WLOT3 with DN 0 and the angle only, WLOT4
    // with the angle only; WLOT1 (90) keeps what the fixture gave it.
    const struct {
        size_t wiersz;
        const char* typ;
        const char* dn;
        const char* kat;
    } wpisane[] = {{2, "PVC", "0", "45"}, {3, "", "0", "135"}, {4, "", "", "300"}};
    for (const auto& w : wpisane) {
        QTest::keyClicks(forma.Wiersze[w.wiersz].typ, QString::fromUtf8(w.typ));
        QTest::keyClicks(forma.Wiersze[w.wiersz].sred, QString::fromUtf8(w.dn));
        QTest::keyClicks(forma.Wiersze[w.wiersz].kat, QString::fromUtf8(w.kat));
    }
    forma.CLB_Typy->clear();
    forma.CLB_Typy->addItem(QStringLiteral("A"));
    const std::vector<double> katy = {90, 45, 135, 300};

    // The inlet lines of the last page of each preview shown (the report's clock, drawn from the map's manhole, and
    // the one-manhole preview's, from the panel's), as angles read clockwise from the outlet.
    auto katyZegarow = [&] {
        const QPointF margines = QPointF(10, 10) * platform::reportUnitsPerMm;
        std::vector<std::vector<double>> wynik;
        for (const auto& strony : srodowisko.dialogi.reports()) {
            std::vector<double> k;
            for (const platform::ReportObject& o : strony->back().objects) {
                if (o.kind != platform::ReportObjectKind::Line || !o.literal || o.arrow.end) {
                    continue;
                }
                // One end is the centre of its clock, the other the far end.
                const QPointF a = o.rect.topLeft();
                const QPointF b = a + QPointF(o.rect.width(), o.rect.height());
                for (const QPointF c : {SrodkiZegarow[0], SrodkiZegarow[1], SrodkiZegarow[2], SrodekZegaraPodgladu}) {
                    const QPointF srodek = c + margines;
                    if (QLineF(a, srodek).length() < 1e-6 || QLineF(b, srodek).length() < 1e-6) {
                        const QPointF d = (QLineF(a, srodek).length() < 1e-6 ? b : a) - srodek;
                        k.push_back(std::round(std::fmod(270 - std::atan2(-d.y(), d.x()) * 180 / M_PI + 720, 360)));
                        break;
                    }
                }
            }
            std::sort(k.begin(), k.end());
            wynik.push_back(k);
        }
        return wynik;
    };
    for (int zapis = 1; zapis <= 2; ++zapis) {
        SCOPED_TRACE(zapis);
        forma.STUDNIA_Wpr_Zmiany->click();
        const TWezel& w = *TablicaStudni[1];
        ASSERT_EQ(w.ozn, "S1");
        for (size_t i = 0; i < std::size(wpisane); ++i) {
            EXPECT_EQ(w.WlotyZegar[wpisane[i].wiersz].kat, katy[i + 1]) << i;
        }
        forma.But_PodgladStudni->click();
        forma.MenuZaznaczAllStudClick();
        forma.CB_DaneKont->setChecked(false);
        forma.CB_TypyStud->setChecked(false);
        srodowisko.dialogi.answerQuestion(true); // K1 has no elevations
        forma.MenuRaport_ZSClick();
        std::vector<double> oczekiwane = katy;
        std::sort(oczekiwane.begin(), oczekiwane.end());
        for (const auto& k : katyZegarow()) {
            EXPECT_EQ(k, oczekiwane);
        }
        // Picked again, the panel shows every inlet the clock draws, and the next save keeps them.
        forma.WybierzStudnieDoEdycji(100, 200);
        EXPECT_EQ(forma.Wiersze[3].kat->text(), QStringLiteral("135"));
        EXPECT_EQ(forma.Wiersze[4].kat->text(), QStringLiteral("300"));
    }
    EXPECT_TRUE(srodowisko.dialogi.texts(Kind::Message).isEmpty());
}

TEST_F(Panel, CancelDropsTheUnsavedManholeOrRestoresTheEditedOne)
{
    LicznikKlikniec = 3;
    forma.STUDNIA_AnulujClick();
    ASSERT_EQ(TablicaStudni.size(), 1u);
    EXPECT_EQ(TablicaStudni[0]->ozn, "K1");
    EXPECT_EQ(LicznikKlikniec, 0);
    EXPECT_EQ(forma.STUD_ozn->text(), QString());
    // Cancel again: the last manhole is a saved one and stays.
    forma.STUDNIA_AnulujClick();
    EXPECT_EQ(TablicaStudni.size(), 1u);

    // Editing an existing manhole: cancel puts its values back in the panel.
    StudniaBiezaca->Zeruj();
    StudniaBiezaca->Odpisz(*TablicaStudni[0]);
    StudniaNajechana->Zaznaczona = 1;
    forma.STUD_ozn->setText(QStringLiteral("zmieniona"));
    forma.STUDNIA_AnulujClick();
    EXPECT_EQ(forma.STUD_ozn->text(), QStringLiteral("K1"));
    EXPECT_EQ(TablicaStudni.size(), 1u);

    // Close hides the panel and ends the tool.
    TrybNarzedzia = tnEdycja;
    forma.STUDNIA_ZamknijClick();
    EXPECT_FALSE(forma.STUDNIA->isVisible());
    EXPECT_EQ(TrybNarzedzia, tnBrak);
    EXPECT_FALSE(StudniaNajechana->Zaznaczona);
}

TEST_F(Panel, FillKeepsALabelAndPipeTypesStartingWithByteOrderMark)
{
    // A U+FEFF pasted at the start of a text stays the text's: the panel shows it, so a save keeps it.
    StudniaBiezaca->ozn = "\xEF\xBB\xBFK2";
    StudniaBiezaca->RodzajKinety = 0;
    StudniaBiezaca->WlotyZegar[0].typ = "\xEF\xBB\xBFlita PVC-U";
    StudniaBiezaca->WlotyZegar[0].DN = 200;
    StudniaBiezaca->WlotyZegar[1].typ = "\xEF\xBB\xBF";
    forma.WypelnijPanelStudni();
    EXPECT_EQ(forma.STUD_ozn->text(), QStringLiteral("\uFEFFK2"));
    EXPECT_EQ(forma.Wiersze[0].typ->text(), QStringLiteral("\uFEFFlita PVC-U"));
    EXPECT_EQ(forma.Wiersze[1].typ->text(), QStringLiteral("\uFEFF"));
}

} // namespace

namespace {

// The user's road through the real window: three manholes entered with outlets and inlets and saved with the
// configurations shipped in the data archive, then one picked again and changed.
TEST(Wprowadzanie, ThreeManholesEnteredSavedPickedAndChanged)
{
    LokalizacjaPolska lokalizacja;
    Srodowisko srodowisko;
    auto wsk = srodowisko.Uruchom();
    TFORMA& forma = *wsk;
    ASSERT_TRUE(forma.Uruchomiony());
    PokazOknoNarzedzi(forma, 1000, 700);
    const int dn600 = forma.EdycStud_CBTypStud1->findText(QStringLiteral("Studnia DN600"));
    ASSERT_GE(dn600, 0) << "the data archive's configurations are listed";

    QWidget* mapa = forma.MAPA_pbxMapa;
    forma.Menu_UtworzStud->trigger();
    ASSERT_EQ(TrybNarzedzia, tnWprowadzanie);
    const QPoint srodki[] = {QPoint(150, 300), QPoint(300, 300), QPoint(450, 300)};
    for (int i = 0; i < 3; ++i) {
        const QPoint c = srodki[i];
        QTest::mouseMove(mapa, c);
        QTest::mouseClick(mapa, Qt::LeftButton, Qt::NoModifier, c);
        QTest::mouseMove(mapa, c + QPoint(60, 0));
        QTest::mouseClick(mapa, Qt::LeftButton, Qt::NoModifier, c + QPoint(60, 0)); // outlet east
        QTest::mouseMove(mapa, c + QPoint(0, -60));
        QTest::mouseClick(mapa, Qt::LeftButton, Qt::NoModifier, c + QPoint(0, -60)); // inlet north: 270
        forma.STUD_ozn->clear();
        QTest::keyClicks(forma.STUD_ozn, QStringLiteral("S%1").arg(i + 1));
        forma.EdycStud_CBTypStud1->setCurrentIndex(dn600);
        forma.STUD_rzT->clear();
        QTest::keyClicks(forma.STUD_rzT, QStringLiteral("101.5"));
        QTest::keyClicks(forma.STUD_rzD, QStringLiteral("99,2"));
        QTest::mouseClick(forma.STUDNIA_Wpr_Zmiany, Qt::LeftButton);
        ASSERT_TRUE(srodowisko.dialogi.log().empty()) << srodowisko.dialogi.log().front().text.toStdString();
        EXPECT_EQ(LicznikKlikniec, 0);
    }
    ASSERT_EQ(TablicaStudni.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const TWezel& w = *TablicaStudni[size_t(i)];
        EXPECT_EQ(w.ozn, "S" + std::to_string(i + 1));
        EXPECT_EQ(w.Konfiguracja, "Studnia DN600");
        EXPECT_EQ(w.rzT, 101.5);
        EXPECT_EQ(w.rzD, 99.2);
        EXPECT_EQ(w.WlotyZegar[0].typ, "lita PVC-U SN8");
        EXPECT_EQ(w.WlotyZegar[1].kat, 270);
        EXPECT_EQ(w.WlotyZegar[1].DN, 200);
    }

    // Picked again with the edit tool and changed.
    forma.MenuStudnieParam->trigger();
    ASSERT_EQ(TrybNarzedzia, tnEdycja);
    QTest::mouseMove(mapa, srodki[1] + QPoint(1, 1));
    QTest::mouseClick(mapa, Qt::LeftButton, Qt::NoModifier, srodki[1]);
    ASSERT_EQ(forma.STUD_ozn->text(), QStringLiteral("S2"));
    EXPECT_EQ(forma.STUD_rzD->text(), QStringLiteral("99,20"));
    EXPECT_EQ(forma.Wiersze[1].kat->text(), QStringLiteral("270"));
    forma.STUD_rzD->selectAll();
    QTest::keyClicks(forma.STUD_rzD, QStringLiteral("98.75"));
    forma.Wiersze[1].kat->setText(QStringLiteral("250"));
    QTest::mouseClick(forma.STUDNIA_Wpr_Zmiany, Qt::LeftButton);
    EXPECT_TRUE(srodowisko.dialogi.log().empty());
    EXPECT_EQ(TablicaStudni[1]->rzD, 98.75);
    EXPECT_EQ(TablicaStudni[1]->WlotyZegar[1].kat, 250);
    EXPECT_EQ(TablicaStudni[0]->rzD, 99.2);
    EXPECT_EQ(TrybNarzedzia, tnEdycja);
}

} // namespace

namespace {

// The Delete key over the map and "Usuń" of the selected-manholes panel remove the selected manholes alike.
class PanelUsuwanie : public Panel, public ::testing::WithParamInterface<bool> {
  protected:
    void Usun()
    {
        if (GetParam()) {
            forma.EdycStud_Usun->click();
        } else {
            forma.MAPA_pbxMapa->setFocus();
            forma.FormKeyDown(Qt::Key_Delete, Qt::NoModifier);
        }
    }
};

TEST_P(PanelUsuwanie, RemovingTheManholeShownClosesThePanelAndAnotherKeepsItSaving)
{
    // The edit tool shows K1 (at 500, 500); the unsaved manhole of the fixture is saved first.
    forma.STUDNIA_Wpr_ZmianyClick();
    ASSERT_EQ(TablicaStudni.size(), 2u);
    Studnia("K2", 900, 900, "A");
    forma.WybierzStudnieDoEdycji(500, 500);
    forma.STUDNIA->show();
    forma.EdycStudni->show();
    ASSERT_EQ(IndeksEdytowanej, 0);
    ASSERT_EQ(forma.STUD_ozn->text(), QStringLiteral("K1"));

    // Another manhole removed: the panel still saves into K1, now at another index.
    TablicaStudni[0]->Zaznaczona = 0;
    TablicaStudni[1]->Zaznaczona = 1;
    Usun();
    ASSERT_EQ(TablicaStudni.size(), 2u);
    EXPECT_TRUE(forma.STUDNIA->isVisible());
    EXPECT_EQ(IndeksEdytowanej, 0);
    forma.STUD_rzD->setText(QStringLiteral("97"));
    forma.STUDNIA_Wpr_ZmianyClick();
    EXPECT_EQ(TablicaStudni[0]->rzD, 97.0);

    // K1 itself removed: the panel closes and is emptied, so no save can go nowhere.
    forma.WybierzStudnieDoEdycji(500, 500);
    forma.STUDNIA->show();
    ASSERT_EQ(TablicaStudni[0]->Zaznaczona, 1);
    Usun();
    ASSERT_EQ(TablicaStudni.size(), 1u);
    EXPECT_EQ(TablicaStudni[0]->ozn, "K2");
    EXPECT_FALSE(forma.STUDNIA->isVisible());
    EXPECT_TRUE(forma.STUD_ozn->text().isEmpty());
    EXPECT_EQ(IndeksEdytowanej, -1);
    // The selected-manholes panel goes with the manholes it showed.
    EXPECT_FALSE(forma.EdycStudni->isVisible());
}

INSTANTIATE_TEST_SUITE_P(KlawiszIPrzycisk, PanelUsuwanie, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Usun" : "Delete"; });

} // namespace
