// zaznaczanie_test.cpp: the selection tool: clicks that toggle, copies matched by label, the rectangle and its
// edges, a click on empty map, selecting every manhole, the panel it fills and the report of all manholes.
#include "drawing/mcGlobalne.h"
#include "drawing/przeksztalcenie.h"
#include "network/mcObiekty.h"
#include "okno_z_mapa.h"
#include "platform/numbers.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

namespace {

class Zaznaczanie : public OknoZMapa {
  protected:
    void SetUp() override
    {
        OknoZMapa::SetUp();
        TablicaStudni.clear();
        ZaznaczoneStudnie.clear();
        StudniaNajechana->Zeruj();
        StudniaNajechana->Najechana = 0;
    }
    void TearDown() override
    {
        TablicaStudni.clear();
        ZaznaczoneStudnie.clear();
        TrybNarzedzia = tnBrak;
    }

    TWezel& Dodaj(const char* ozn, double x, double y, const char* konfiguracja = "Studnia DN600")
    {
        auto w = std::make_unique<TWezel>();
        w->ozn = ozn;
        w->Punkt = {x, y, 0};
        w->X = platform::rnd(x);
        w->Y = platform::rnd(y);
        w->Konfiguracja = konfiguracja;
        w->typ = konfiguracja;
        TablicaStudni.push_back(std::move(w));
        return *TablicaStudni.back();
    }

    // A click as the user makes it at a world point: the cursor moves there (hover), then press and release.
    void Kliknij(double x, double y)
    {
        forma.ZaznaczanieRuch(Qt::NoButton, Qt::NoModifier, x, y);
        forma.ZaznaczanieWcisniecie(x, y);
        forma.ZaznaczanieZwolnienie();
    }

    // A drag with the left button from one world point to another.
    void Przeciagnij(double x0, double y0, double x1, double y1)
    {
        forma.ZaznaczanieRuch(Qt::NoButton, Qt::NoModifier, x0, y0);
        forma.ZaznaczanieWcisniecie(x0, y0);
        forma.ZaznaczanieRuch(Qt::LeftButton, Qt::NoModifier, (x0 + x1) / 2, (y0 + y1) / 2);
        forma.ZaznaczanieRuch(Qt::LeftButton, Qt::NoModifier, x1, y1);
        forma.ZaznaczanieZwolnienie();
    }

    static std::string Kopie()
    {
        std::string s;
        for (const auto& k : ZaznaczoneStudnie) {
            s += k->ozn + ";";
        }
        return s;
    }

    static std::string Zaznaczone()
    {
        std::string s;
        for (const auto& w : TablicaStudni) {
            s += w->Zaznaczona ? "1" : "0";
        }
        return s;
    }
};

} // namespace

TEST_F(Zaznaczanie, StartEmptiesTheSelectionAndSetsModeCursorButtonAndHints)
{
    Dodaj("A", 500, 500);
    ZaznaczoneStudnie.push_back(std::make_unique<TWezel>());
    forma.MenuStudnieEdytuj->trigger();
    EXPECT_TRUE(ZaznaczoneStudnie.empty());
    EXPECT_EQ(TrybNarzedzia, tnZaznaczanie);
    EXPECT_EQ(forma.MAPA_pbxMapa->NumerKursora(), 31);
    EXPECT_TRUE(forma.TOLM_btnZaznaczS->isChecked());
    EXPECT_EQ(IndeksEdytowanej, -1);
    EXPECT_EQ(forma.TekstStanu(0), QStringLiteral("Przeciągnij kursor z wciśniętym LPM aby zaznaczyć wiele studni"));
    EXPECT_EQ(forma.TekstStanu(1), QStringLiteral("Umieść kursor nad studnią i kliknij LPM aby ją zaznaczyć"));
    // The tool button starts it as well, after another tool.
    forma.Menu_UtworzStud->trigger();
    forma.TOLM_btnZaznaczS->click();
    EXPECT_EQ(TrybNarzedzia, tnZaznaczanie);
    EXPECT_TRUE(forma.TOLM_btnZaznaczS->isChecked());
    EXPECT_FALSE(forma.TOLM_btn_WprowStud->isChecked());
}

TEST_F(Zaznaczanie, ClickTogglesAndSelectingAgainAppendsAFreshCopy)
{
    Dodaj("A", 300, 300);
    Dodaj("B", 800, 300);
    Dodaj("C", 1300, 300);
    forma.TOLM_btnZaznaczSClick();
    Kliknij(300, 300);
    Kliknij(1302, 299); // within the hit circle
    EXPECT_EQ(Kopie(), "A;C;");
    EXPECT_EQ(Zaznaczone(), "101");
    EXPECT_FALSE(forma.EdycStudni->isHidden());
    forma.ZaznaczanieRuch(Qt::NoButton, Qt::NoModifier, 300, 300);
    EXPECT_EQ(forma.TekstStanu(1), QStringLiteral("Studnia: A  Studnia DN600"));

    Kliknij(300, 300); // a second click unselects
    EXPECT_EQ(Kopie(), "C;");
    EXPECT_EQ(Zaznaczone(), "001");
    TablicaStudni[0]->rzT = 101.5;
    Kliknij(300, 300);
    EXPECT_EQ(Kopie(), "C;A;");
    EXPECT_EQ(ZaznaczoneStudnie[1]->rzT, 101.5);
    EXPECT_EQ(ZaznaczoneStudnie[1]->Zaznaczona, 1);
}

TEST_F(Zaznaczanie, EqualLabelsShareOneCopy)
{
    Dodaj("S1", 300, 300);
    Dodaj("S1", 800, 300).rzT = 7;
    Dodaj("S2", 1300, 300);
    forma.TOLM_btnZaznaczSClick();
    Kliknij(300, 300);
    Kliknij(800, 300);
    Kliknij(1300, 300);
    EXPECT_EQ(Kopie(), "S1;S2;");
    EXPECT_EQ(ZaznaczoneStudnie[0]->rzT, 7); // overwritten by the second manhole of the label
    // Unselecting one drops the copy of both; the other stays marked on the map.
    Kliknij(300, 300);
    EXPECT_EQ(Kopie(), "S2;");
    EXPECT_EQ(Zaznaczone(), "011");
}

TEST_F(Zaznaczanie, RectangleTakesItsLeftAndBottomEdgesButNotItsRightAndTop)
{
    const struct {
        double x, y;
        bool wybrana;
    } przypadki[] = {
        {1000, 1000, true},   {1000, 2000, true},  {3000, 2000, false},
        {2000, 1000, true},   {2000, 3000, false}, {999.6, 2000, true}, // its whole-unit position 1000 lies on the edge
        {2999.4, 2980, true}, {3001, 2000, false}, {2000, 999, false},
    };
    for (const bool wstecz : {false, true}) {
        SCOPED_TRACE(wstecz);
        TablicaStudni.clear();
        for (size_t i = 0; i < std::size(przypadki); ++i) {
            std::string ozn = "S";
            ozn += std::to_string(i);
            Dodaj(ozn.c_str(), przypadki[i].x, przypadki[i].y);
        }
        Dodaj("Wpust", 2000, 2000).Rodzaj = 2; // not a manhole: never selected by rectangle
        forma.TOLM_btnZaznaczSClick();
        if (wstecz) {
            Przeciagnij(3000, 3000, 1000, 1000);
        } else {
            Przeciagnij(1000, 1000, 3000, 3000);
        }
        for (size_t i = 0; i < std::size(przypadki); ++i) {
            EXPECT_EQ(TablicaStudni[i]->Zaznaczona != 0, przypadki[i].wybrana) << i;
        }
        EXPECT_EQ(TablicaStudni.back()->Zaznaczona, 0);
        EXPECT_EQ(RamkaWidoczna, 0);
        EXPECT_EQ(Kopie(), "S0;S1;S3;S5;S6;");
        EXPECT_EQ(ProstokatRamki, (TProstokatRamki{1000, 3000, 1000, 3000}));
    }
}

TEST_F(Zaznaczanie, RectangleAddsRefreshesAndStartsAfterThePressToggled)
{
    Dodaj("A", 1000, 1000);
    Dodaj("B", 2000, 1000);
    Dodaj("C", 5000, 1000);
    forma.TOLM_btnZaznaczSClick();
    Kliknij(5000, 1000);
    Kliknij(1000, 1000);
    TablicaStudni[0]->rzD = 98.5;
    // Over a selected manhole: it stays selected and its copy is refreshed, not doubled.
    Przeciagnij(500, 500, 1500, 1500);
    EXPECT_EQ(Kopie(), "C;A;");
    EXPECT_EQ(ZaznaczoneStudnie[1]->rzD, 98.5);
    // A drag that starts on a selected manhole: the press unselects it, the rectangle selects it again.
    Przeciagnij(1000, 1000, 2500, 1500);
    EXPECT_EQ(Zaznaczone(), "111");
    EXPECT_EQ(Kopie(), "C;A;B;");
}

TEST_F(Zaznaczanie, ClickOnEmptyMapClearsTheSelectionAndHidesThePanel)
{
    Dodaj("A", 1000, 1000);
    Dodaj("B", 2000, 1000);
    forma.MenuZaznaczAllStudClick();
    EXPECT_FALSE(forma.EdycStudni->isHidden());
    Kliknij(1500, 3000);
    EXPECT_TRUE(ZaznaczoneStudnie.empty());
    EXPECT_EQ(Zaznaczone(), "00");
    EXPECT_TRUE(forma.EdycStudni->isHidden());
    EXPECT_EQ(forma.EdycStud_CBTypStud->currentText(), QString());
    EXPECT_EQ(StudniaNajechana->Najechana, 0);
}

TEST_F(Zaznaczanie, PanelShowsTheSharedConfigurationOrRozneAtTheRightEdge)
{
    Dodaj("A", 1000, 1000, "Studnia DN600");
    Dodaj("B", 2000, 1000, "Studnia DN600 SN8");
    Dodaj("C", 3000, 1000, "Studnia DN600");
    forma.TOLM_btnZaznaczSClick();
    Przeciagnij(500, 500, 1500, 1500);
    EXPECT_EQ(forma.EdycStud_CBTypStud->currentText(), QStringLiteral("Studnia DN600"));
    EXPECT_EQ(Pozycje(forma.EdycStud_CBTypStud), Pozycje(forma.CLB_Typy));
    EXPECT_EQ(forma.EdycStudni->pos(), QPoint(forma.SzerokoscKlienta() - 295 - 20, 26));
    Przeciagnij(2500, 500, 3500, 1500); // A and C: equal
    EXPECT_EQ(forma.EdycStud_CBTypStud->currentText(), QStringLiteral("Studnia DN600"));
    Przeciagnij(1500, 500, 2500, 1500); // then B: mixed
    EXPECT_EQ(forma.EdycStud_CBTypStud->currentText(), QStringLiteral("różne"));

    // With no configuration in the project the combo lists none.
    forma.CLB_Typy->clear();
    forma.EdycStud_CBTypStud->clear();
    forma.EdycStud_CBTypStud->addItem(QStringLiteral("dawna"));
    forma.MenuZaznaczAllStudClick();
    EXPECT_EQ(Pozycje(forma.EdycStud_CBTypStud), QStringList());
    EXPECT_EQ(forma.EdycStud_CBTypStud->currentText(), QStringLiteral("różne"));
}

// The panel names a configuration as the project's list spells it; names that differ only in case are two
// configurations when both are listed.
TEST_F(Zaznaczanie, PanelShowsTheListedSpellingAndKeepsCaseTwinsApart)
{
    forma.CLB_Typy->clear();
    forma.CLB_Typy->addItems({QStringLiteral("BETON"), QStringLiteral("Beton"), QStringLiteral("Duza")});
    Dodaj("A", 1000, 1000, "DUZA");
    Dodaj("B", 2000, 1000, "duza");
    Dodaj("C", 3000, 1000, "Beton");
    Dodaj("D", 4000, 1000, "BETON");
    forma.TOLM_btnZaznaczSClick();
    const struct {
        double od, ku;
        const char* tekst;
    } przypadki[] = {
        {500, 2500, "Duza"},   // "DUZA" and "duza" are the listed "Duza"
        {2500, 3500, "Beton"}, // the exact spelling wins over "BETON" listed before it
        {3500, 4500, "BETON"},
        {2500, 4500, "różne"}, // "Beton" and "BETON" are not merged
    };
    for (const auto& p : przypadki) {
        forma.ZerujZaznaczenie();
        ZaznaczoneStudnie.clear();
        Przeciagnij(p.od, 500, p.ku, 1500);
        EXPECT_EQ(forma.EdycStud_CBTypStud->currentText(), QString::fromUtf8(p.tekst)) << p.od << ".." << p.ku;
    }
}

TEST_F(Zaznaczanie, SelectAllMarksEveryManholeInOrder)
{
    forma.MenuZaznaczAllStud->trigger(); // no manholes: the tool starts, the panel stays hidden
    EXPECT_EQ(TrybNarzedzia, tnZaznaczanie);
    EXPECT_TRUE(forma.EdycStudni->isHidden());
    Dodaj("A", 1000, 1000);
    Dodaj("B", 2000, 1000);
    Dodaj("A", 3000, 1000);
    forma.MenuZaznaczAllStud->trigger();
    EXPECT_EQ(Zaznaczone(), "111");
    EXPECT_EQ(Kopie(), "A;B;");
    EXPECT_TRUE(forma.TOLM_btnZaznaczS->isChecked());
    EXPECT_FALSE(forma.EdycStudni->isHidden());
    // Esc in the tool clears it all.
    forma.FormKeyDown(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(Zaznaczone(), "000");
    EXPECT_TRUE(ZaznaczoneStudnie.empty());
    EXPECT_TRUE(forma.EdycStudni->isHidden());
}

TEST_F(Zaznaczanie, ReportOfAllManholesCopiesEveryManholeAndLeavesTheMarks)
{
    int raporty = 0;
    QObject::connect(forma.MenuRaport_ZS, &QAction::triggered, [&] {
        ++raporty;
        EXPECT_EQ(Kopie(), "A;B;");
    });
    forma.MenuRaport_WSClick(); // no manholes: nothing
    EXPECT_EQ(raporty, 0);
    Dodaj("A", 1000, 1000);
    Dodaj("B", 2000, 1000);
    srodowisko.dialogi.answerQuestion(false); // they have no elevations
    forma.MenuRaport_WSClick();
    EXPECT_EQ(raporty, 1);
    EXPECT_EQ(Zaznaczone(), "00");
}

TEST_F(Zaznaczanie, RealMouseEventsOnTheMapSelect)
{
    Dodaj("A", 1000, 1000);
    Dodaj("B", 2000, 1000);
    forma.TOLM_btnZaznaczS->click();
    auto piksel = [](double x, double y) {
        const TPunktEkranu p = TPrzeksztalcenieWidoku::Biezace().NaPiksele(x, y);
        return QPoint(platform::rnd(p.X), platform::rnd(p.Y));
    };
    QTest::mouseMove(forma.MAPA_pbxMapa, piksel(2000, 1000));
    QTest::mouseClick(forma.MAPA_pbxMapa, Qt::LeftButton, Qt::NoModifier, piksel(2000, 1000));
    EXPECT_EQ(Zaznaczone(), "01");
    EXPECT_EQ(Kopie(), "B;");
}
