// mcObiekty_test.cpp: manholes and segments (reset, copy, hit tests, moves, arrow, label direction), the global
// objects per mode and the extent of the map content.
#include "network/mcObiekty.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ObiektyTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // SetUp and TearDown both run InicjujObiekty(5) then UstawDomyslne(5). Some tests switch
        // modes or release the objects, so running the pair again on the way out hands the next
        // test the mode-5 object set.
        InicjujObiekty(5);
        UstawDomyslne(5);
    }
    void TearDown() override
    {
        InicjujObiekty(5);
        UstawDomyslne(5);
    }
};

// A manhole with every field set to something that neither the constructor nor Zeruj gives.
TWezel Pelna()
{
    // Each field gets a value that differs from both the cleared value and the constructor's. The
    // reset and copy tests can then tell a cleared or copied field from one left alone.
    TWezel w;
    w.Rodzaj = 3;
    w.Flaga1 = 1;
    w.Flaga2 = 2;
    w.Kolor = 0x00FF00;
    w.X = 101;
    w.Y = 202;
    w.Punkt = {100.6, 201.7, 9.0};
    w.OpisDX = 5;
    w.OpisDY = -5;
    w.Wartosc1 = 1.1;
    w.rzT = 120.5;
    w.rzDobl = 117.2;
    w.rzD = 118.25;
    w.Wymiar = 2.25;
    w.Wartosc2 = 2.2;
    w.Wartosc3 = 3.3;
    w.Wpust = {TPoint{1, 2}, TPoint{3, 4}, TPoint{5, 6}, TPoint{7, 8}};
    w.ozn = "S1ą";
    w.Tekst1 = "t1";
    w.Tekst2 = "t2";
    w.Tekst3 = "t3";
    w.Tekst4 = "t4";
    w.Tekst5 = "t5";
    w.Zaznaczona = 1;
    w.Najechana = 1;
    w.Liczba1 = 44;
    w.Profil1 = w.Profil2 = w.Profil3 = w.Profil4 = w.Profil5 = w.Profil6 = w.Profil7 = 1;
    w.PlikSymbolu = "symbol.mgf";
    w.OdniesienieSymbolu = "dno";
    w.ZaczepSymbolu = "srodek";
    w.PrzesuniecieSymboluX = 1.5;
    w.PrzesuniecieSymboluY = -1.5;
    // Entry i gets angles 30*i and 45*i, so entry 0 has angle 0 in both arrays and WlotyPrefabr[5]
    // has 225. DN and rzD grow with i, so WlotyPrefabr[4] holds 204 and 121.
    for (int i = 0; i < 6; ++i) {
        const std::string nr = std::to_string(i);
        w.WlotyZegar[i] = {std::string("z").append(nr), "PVC", 160.0 + i, 118.0 + i, 30.0 * i};
        w.WlotyPrefabr[i] = {std::string("p").append(nr), "PP", 200.0 + i, 117.0 + i, 45.0 * i};
    }
    w.typ = "Studnia DN1000";
    w.Konfiguracja = "Konfig A";
    w.DN = "1000";
    w.RodzajKinety = 1;
    w.KinetaPrefabr = "K90";
    return w;
}

} // namespace

TEST_F(ObiektyTest, ManholeResetKeepsWhatItKeeps)
{
    // Pelna sets Kolor to 0x00FF00, so finding 0x0000AA after Zeruj shows that the reset takes the
    // colour from the global KolorWezla instead of clearing it.
    KolorWezla = 0x0000AA;
    TWezel w = Pelna();
    w.Zeruj();
    EXPECT_EQ(w.Rodzaj, 0);
    EXPECT_EQ(w.Kolor, 0x0000AA);
    EXPECT_EQ(w.X, 0);
    EXPECT_EQ(w.Y, 0);
    EXPECT_EQ(w.Punkt.X, 0.0);
    EXPECT_EQ(w.Punkt.Y, 0.0);
    EXPECT_EQ(w.OpisDX + w.OpisDY, 0);
    // Every term was set to a positive value, so the sum is 0 only when each one was cleared.
    EXPECT_EQ(w.Wartosc1 + w.rzT + w.rzDobl + w.rzD + w.Wymiar + w.Wartosc2, 0.0);
    EXPECT_EQ(w.Wpust[3], TPoint{});
    EXPECT_TRUE((w.ozn + w.Tekst1 + w.Tekst2 + w.Tekst3 + w.Tekst4 + w.Tekst5 + w.PlikSymbolu).empty());
    EXPECT_EQ(w.Zaznaczona, 0);
    EXPECT_EQ(w.Profil1 + w.Profil2 + w.Profil3 + w.Profil4 + w.Profil5 + w.Profil6 + w.Profil7, 0);
    EXPECT_TRUE(w.WlotyZegar[5].typ.empty());
    EXPECT_EQ(w.WlotyZegar[5].kat, 0.0);
    EXPECT_EQ(w.WlotyPrefabr[1].DN, 0.0);
    EXPECT_TRUE((w.typ + w.Konfiguracja + w.DN + w.KinetaPrefabr).empty());
    EXPECT_EQ(w.RodzajKinety, 0);
    // Kept.
    EXPECT_EQ(w.Flaga1, 1);
    EXPECT_EQ(w.Flaga2, 2);
    EXPECT_EQ(w.Punkt.Z, 9.0);
    EXPECT_EQ(w.Wartosc3, 3.3);
    EXPECT_EQ(w.Najechana, 1);
    EXPECT_EQ(w.Liczba1, 44);
    EXPECT_EQ(w.OdniesienieSymbolu, "dno");
    EXPECT_EQ(w.ZaczepSymbolu, "srodek");
    EXPECT_EQ(w.PrzesuniecieSymboluX, 1.5);
    EXPECT_EQ(w.PrzesuniecieSymboluY, -1.5);
}

TEST_F(ObiektyTest, ManholeCopySkipsHoverAndZeroAngles)
{
    TWezel zrodlo = Pelna();
    zrodlo.WlotyZegar[2].kat = 0.0;
    zrodlo.WlotyZegar[3].kat = -5.0;
    zrodlo.WlotyPrefabr[4].kat = 0.0;
    TWezel cel;
    // The source's hover flag is 1. Starting the destination at 0 shows whether Odpisz copies it.
    cel.Najechana = 0;
    cel.WlotyZegar[2].kat = 33.0;
    cel.WlotyZegar[3].kat = 33.0;
    cel.WlotyPrefabr[4].kat = 44.0;
    cel.Odpisz(zrodlo);

    EXPECT_EQ(cel.Najechana, 0) << "the hover flag is never copied";
    EXPECT_EQ(cel.WlotyZegar[2].kat, 33.0) << "an angle of exactly 0 leaves the destination's";
    // A negative angle is copied like any non-zero one. Only an exact 0 keeps the destination's
    // value.
    EXPECT_EQ(cel.WlotyZegar[3].kat, -5.0);
    EXPECT_EQ(cel.WlotyPrefabr[4].kat, 44.0);
    // 45 * 5 = 225 from Pelna. It is non-zero, so it is copied over the destination's default.
    EXPECT_EQ(cel.WlotyPrefabr[5].kat, 225.0);
    EXPECT_EQ(cel.WlotyZegar[2].typ, "PVC");
    EXPECT_EQ(cel.WlotyZegar[2].ozn, "z2");
    EXPECT_EQ(cel.WlotyPrefabr[4].DN, 204.0);
    EXPECT_EQ(cel.WlotyPrefabr[4].rzD, 121.0);

    // Everything else equals the source.
    cel.Najechana = zrodlo.Najechana;
    cel.WlotyZegar[2].kat = 0.0;
    cel.WlotyPrefabr[4].kat = 0.0;
    EXPECT_EQ(cel.Rodzaj, zrodlo.Rodzaj);
    // 1 * 10 + 2 = 12 checks both flags at once and would catch them being swapped.
    EXPECT_EQ(cel.Flaga1 * 10 + cel.Flaga2, 12);
    EXPECT_EQ(cel.Kolor, zrodlo.Kolor);
    EXPECT_EQ(cel.X, 101);
    EXPECT_EQ(cel.Y, 202);
    EXPECT_EQ(cel.Punkt.Z, 9.0);
    EXPECT_EQ(cel.OpisDY, -5);
    EXPECT_EQ(cel.rzT, 120.5);
    EXPECT_EQ(cel.rzDobl, 117.2);
    EXPECT_EQ(cel.rzD, 118.25);
    EXPECT_EQ(cel.Wymiar, 2.25);
    EXPECT_EQ(cel.Wartosc1 + cel.Wartosc2 + cel.Wartosc3, 1.1 + 2.2 + 3.3);
    EXPECT_EQ(cel.Wpust, zrodlo.Wpust);
    EXPECT_EQ(cel.ozn, "S1ą");
    EXPECT_EQ(cel.Tekst1 + cel.Tekst5, "t1t5");
    EXPECT_EQ(cel.Zaznaczona, 1);
    EXPECT_EQ(cel.Liczba1, 44);
    EXPECT_EQ(cel.Profil7, 1);
    EXPECT_EQ(cel.PlikSymbolu + cel.OdniesienieSymbolu + cel.ZaczepSymbolu, "symbol.mgfdnosrodek");
    EXPECT_EQ(cel.PrzesuniecieSymboluY, -1.5);
    EXPECT_EQ(cel.typ, "Studnia DN1000");
    EXPECT_EQ(cel.Konfiguracja, "Konfig A");
    EXPECT_EQ(cel.DN, "1000");
    EXPECT_EQ(cel.RodzajKinety, 1);
    EXPECT_EQ(cel.KinetaPrefabr, "K90");
}

TEST_F(ObiektyTest, ManholeHitSquareIsOpenAndShrinksWithZoom)
{
    TWezel w;
    w.Punkt = {100.4, 50.0, 0.0};
    WspPowiekszenia = 1.0; // half-side 10
    // The centre X 100.4 is used unrounded. X 91 is 9.4 away and X 110 is 9.6 away, both under the
    // half-side of 10. X 90 (10.4) and X 111 (10.6) are outside.
    EXPECT_TRUE(w.Zbadaj(91, 50));
    EXPECT_TRUE(w.Zbadaj(110, 59));
    EXPECT_FALSE(w.Zbadaj(90, 50));
    EXPECT_FALSE(w.Zbadaj(111, 50));
    EXPECT_FALSE(w.Zbadaj(100, 60)) << "on the border is outside";

    w.Punkt = {100.0, 50.0, 0.0};
    WspPowiekszenia = 20.0; // rnd(0.5) = 0, raised to 1
    // The half-side is rnd(10 / WspPowiekszenia), raised to at least 1. Halves round to even, as
    // 0.5 → 0 and 2.5 → 2 show. At zoom 20 only the centre itself lies strictly within 1.
    EXPECT_TRUE(w.Zbadaj(100, 50));
    EXPECT_FALSE(w.Zbadaj(101, 50));
    EXPECT_FALSE(w.Zbadaj(100, 49));
    WspPowiekszenia = 4.0; // rnd(2.5) = 2
    EXPECT_TRUE(w.Zbadaj(101, 51));
    EXPECT_FALSE(w.Zbadaj(102, 50));
    WspPowiekszenia = 1.0e-4; // 100000 saturates at 65535 instead of wrapping to 34464
    // 10 / 1e-4 = 100000 is capped at 65535. An offset of 60000 is then inside, whereas the
    // wrapped value 34464 would have rejected it.
    EXPECT_TRUE(w.Zbadaj(100 + 60000, 50));
}

TEST_F(ObiektyTest, ManholeMoveKeepsItsIdentityAndMovesTheSquareOnlyForKinds2To8)
{
    // Kinds 2 and 8 are the ends of the range that moves the inlet square. Kinds 0, 1 and 9 lie
    // outside it.
    for (uint8_t rodzaj : {0, 1, 2, 8, 9}) {
        TWezel w;
        w.Rodzaj = rodzaj;
        w.X = 10;
        w.Y = 20;
        w.Punkt = {10.2, 19.8, 0};
        w.Wpust[0] = {1, 1};
        w.Przesun(5, -3);
        // Przesun shifts the double position Punkt but leaves the whole-unit X and Y untouched.
        EXPECT_DOUBLE_EQ(w.Punkt.X, 15.2);
        EXPECT_DOUBLE_EQ(w.Punkt.Y, 16.8);
        EXPECT_EQ(w.X, 10);
        EXPECT_EQ(w.Y, 20);
        const bool wpust = rodzaj >= 2 && rodzaj <= 8;
        // (1,1) moved by (5,-3) gives (6,-2).
        EXPECT_EQ(w.Wpust[0], (wpust ? TPoint{6, -2} : TPoint{1, 1})) << int(rodzaj);
    }
}

TEST_F(ObiektyTest, InletSquareTurnsTowardThePoint)
{
    TWezel w;
    w.X = 100;
    w.Y = 200;
    struct Przypadek {
        TPoint p;
        std::array<TPoint, 4> rogi;
    };
    // s = rnd(2.3516 * 3.0) = 7.
    const Przypadek przypadki[] = {
        {{100, 500}, {TPoint{105, 205}, TPoint{105, 195}, TPoint{95, 195}, TPoint{95, 205}}}, // same X: a = pi/4
        {{110, 200}, {TPoint{105, 195}, TPoint{95, 195}, TPoint{95, 205}, TPoint{105, 205}}},
        {{110, 210}, {TPoint{107, 200}, TPoint{100, 193}, TPoint{93, 200}, TPoint{100, 207}}},
    };
    for (const Przypadek& p : przypadki) {
        // The expected corners lie about (100,200) at distance 7, rounded to whole units. A
        // diagonal direction gives offsets of exactly 7 along the axes. A direction along an axis
        // gives 7·cos 45° ≈ 4.95, which rounds to 5. The order of the corners changes with the
        // direction.
        w.UstalWpust(p.p);
        EXPECT_EQ(w.Wpust, p.rogi) << p.p.X << "," << p.p.Y;
    }
}

TEST_F(ObiektyTest, SegmentStartsAndResetsWithItsOwnValues)
{
    TOdcinek o;
    EXPECT_EQ(o.Grubosc, 1);
    EXPECT_EQ(o.Rodzaj, 2);
    EXPECT_EQ(o.Kolor, 0xFF0000);
    EXPECT_EQ(o.Limit1, 0.5);
    EXPECT_EQ(o.Limit2, 0.7);
    EXPECT_EQ(o.Limit3, 0.3);
    ASSERT_TRUE(o.Poczatek);
    ASSERT_TRUE(o.Koniec);
    // Each segment owns two separate node objects, so changing the start never changes the end.
    EXPECT_NE(o.Poczatek.get(), o.Koniec.get());

    KolorWezla = 0x0000AA;
    o.Rysowany = o.Zaznaczony = o.Flaga1 = 1;
    o.Grubosc = 5;
    o.Rodzaj = 7;
    o.Parametr1 = 3;
    o.Parametr2 = 4;
    o.Limit1 = o.Limit2 = o.Limit3 = 9.0;
    o.Przeplyw = o.Dlugosc = o.Predkosc = o.Chropowatosc = o.SpadekZadany = 1.0;
    o.Spadek = 5.0;
    o.Napelnienie = 6.0;
    o.Wynik1 = o.Wynik7 = 7.0;
    o.ozn = "K1";
    o.Opis = "opis";
    o.OpisX = o.OpisY = 8;
    o.KatOpisu = 45;
    o.Poczatek->ozn = "A";
    o.Poczatek->Najechana = 1;
    o.Koniec->rzT = 3.0;
    o.NrTyposzeregu = 2;
    o.NrRury = 3;
    o.Rura.Nazwa = "PVC 200";
    o.Strzalka1 = o.Strzalka2 = o.Strzalka3 = o.Punkt = {1, 2, 3};
    o.Tekst1 = "a";
    o.Tekst2 = "b";
    o.Tekst3 = "c";
    o.Zeruj();
    EXPECT_EQ(o.Rysowany + o.Zaznaczony + o.Flaga1, 0);
    // Grubosc, Rodzaj and the three limits return to the constructor's values rather than to zero.
    EXPECT_EQ(o.Grubosc, 1);
    EXPECT_EQ(o.Rodzaj, 2);
    EXPECT_EQ(o.Parametr1 + o.Parametr2, 0);
    EXPECT_EQ(o.Kolor, 0x0000AA);
    EXPECT_EQ(o.Limit1 + o.Limit2 + o.Limit3, 0.5 + 0.7 + 0.3);
    EXPECT_EQ(o.Przeplyw + o.Dlugosc + o.Predkosc + o.Chropowatosc + o.SpadekZadany, 0.0);
    EXPECT_TRUE((o.ozn + o.Opis + o.Tekst2 + o.Tekst3).empty());
    EXPECT_EQ(o.OpisX + o.OpisY, 0);
    EXPECT_EQ(o.Strzalka1.X + o.Strzalka2.Y + o.Strzalka3.X + o.Punkt.Y, 0.0);
    EXPECT_TRUE(o.Poczatek->ozn.empty());
    // The nodes are reset by the same rule as a manhole's Zeruj: the hover flag stays and the
    // colour comes from KolorWezla.
    EXPECT_EQ(o.Poczatek->Najechana, 1);
    EXPECT_EQ(o.Poczatek->Kolor, 0x0000AA);
    EXPECT_EQ(o.Koniec->rzT, 0.0);
    // Kept.
    EXPECT_EQ(o.Spadek, 5.0);
    EXPECT_EQ(o.Napelnienie, 6.0);
    EXPECT_EQ(o.Wynik1 + o.Wynik7, 14.0);
    EXPECT_EQ(o.KatOpisu, 45);
    EXPECT_EQ(o.NrTyposzeregu, 2);
    EXPECT_EQ(o.NrRury, 3);
    EXPECT_EQ(o.Rura.Nazwa, "PVC 200");
    EXPECT_EQ(o.Tekst1, "a");
}

TEST_F(ObiektyTest, SegmentCopyFillsItsOwnNodes)
{
    TOdcinek z;
    z.Dlugosc = 12.5;
    z.ozn = "K7";
    z.KatOpisu = -30;
    z.Rura.SrednicaWewnetrzna = 0.2;
    z.Wynik4 = 4.0;
    z.Strzalka3 = {1, 2, 3};
    *z.Poczatek = Pelna();
    z.Koniec->ozn = "S2";
    TOdcinek c;
    TWezel* const poczatek = c.Poczatek.get();
    // The source start node has Najechana 1. Keeping 0 here shows that node copying skips the
    // hover flag, as TWezel::Odpisz does.
    c.Poczatek->Najechana = 0;
    c.Odpisz(z);
    // Odpisz copies into the nodes the destination already owns instead of sharing the source's
    // pointers.
    EXPECT_EQ(c.Poczatek.get(), poczatek) << "the nodes are copied into, not shared";
    EXPECT_NE(c.Koniec.get(), z.Koniec.get());
    EXPECT_EQ(c.Poczatek->ozn, "S1ą");
    EXPECT_EQ(c.Poczatek->Najechana, 0);
    EXPECT_EQ(c.Koniec->ozn, "S2");
    EXPECT_EQ(c.Dlugosc, 12.5);
    EXPECT_EQ(c.ozn, "K7");
    EXPECT_EQ(c.KatOpisu, -30);
    EXPECT_EQ(c.Rura.SrednicaWewnetrzna, 0.2);
    EXPECT_EQ(c.Wynik4, 4.0);
    EXPECT_EQ(c.Strzalka3.Z, 3.0);
}

TEST_F(ObiektyTest, SnapPutsTheEndOnTheAxisAtTheSegmentsLength)
{
    SkalaRysunku = 500;
    struct Przypadek {
        TPoint e, wynik;
    };
    // d = rnd(10000 * 10 / 500) = 200.
    for (const Przypadek& p :
         {Przypadek{{50, 10}, {200, 0}}, Przypadek{{-50, 10}, {-200, 0}}, Przypadek{{10, 50}, {0, 200}},
          Przypadek{{10, -50}, {0, -200}}, Przypadek{{10, 10}, {0, 200}}}) {
        // The end lands at d = rnd(10000 * 10 / 500) = 200 on one axis. The larger of |X| and |Y|
        // picks the axis and its sign picks the direction, so (50,10) goes to (200,0) and (10,-50)
        // to (0,-200). On a tie such as (10,10), the Y axis wins. The start stays at 0.
        TOdcinek o;
        o.Dlugosc = 10.0;
        o.Koniec->X = p.e.X;
        o.Koniec->Y = p.e.Y;
        o.Przyciagaj();
        EXPECT_EQ((TPoint{o.Koniec->X, o.Koniec->Y}), p.wynik) << p.e.X << "," << p.e.Y;
        EXPECT_EQ(o.Poczatek->X, 0);
    }
}

TEST_F(ObiektyTest, SegmentHitSetsTheToleranceFromTheZoom)
{
    TOdcinek o;
    o.Koniec->X = 100;
    WspPowiekszenia = 1.0;
    // The segment runs from (0,0) to (100,0). At zoom 1 the hit test leaves the tolerance it used,
    // 4, in the global TolerancjaTrafienia.
    EXPECT_TRUE(o.Zbadaj(50, 3));
    EXPECT_EQ(TolerancjaTrafienia, 4);
    EXPECT_FALSE(o.Zbadaj(50, 4));
    EXPECT_TRUE(o.Zbadaj(50, -4));
    WspPowiekszenia = 20.0;
    EXPECT_FALSE(o.Zbadaj(50, 1));
    // At zoom 20 the tolerance is 1, the smallest value it takes in this test.
    EXPECT_EQ(TolerancjaTrafienia, 1);
    EXPECT_TRUE(o.Zbadaj(50, -1));
    WspPowiekszenia = 0.001;
    o.Zbadaj(50, 0);
    // 0.001 zoom asks for a tolerance far above 255, and the global holds 255.
    EXPECT_EQ(TolerancjaTrafienia, 255) << "saturates instead of keeping the low 8 bits";
    // With the same other arguments, the result follows the bool passed first.
    EXPECT_TRUE(o.ZbadajBezWez(true, 1, 2, 3));
    EXPECT_FALSE(o.ZbadajBezWez(false, 1, 2, 3));
}

TEST_F(ObiektyTest, SegmentMoveShiftsNodesLabelAndArrowTip)
{
    TOdcinek o;
    o.Poczatek->Punkt = {1, 2, 0};
    o.Koniec->Punkt = {3, 4, 0};
    o.OpisX = 10;
    o.OpisY = 20;
    o.Strzalka1 = {5, 6, 0};
    o.Strzalka2 = {-1, -1, 0};
    // Both nodes' Punkt, the label point and Strzalka1 move. Strzalka2 stays at -1, so only the
    // arrow tip is an absolute position.
    o.Przesun(100, -100);
    EXPECT_EQ(o.Poczatek->Punkt.X, 101.0);
    EXPECT_EQ(o.Koniec->Punkt.Y, -96.0);
    EXPECT_EQ(o.OpisX, 110);
    EXPECT_EQ(o.OpisY, -80);
    EXPECT_EQ(o.Strzalka1.X, 105.0);
    EXPECT_EQ(o.Strzalka1.Y, -94.0);
    EXPECT_EQ(o.Strzalka2.X, -1.0);
}

TEST_F(ObiektyTest, DirectionArrowAtTwoZoomsAndForCoincidentNodes)
{
    // a = 1.5 * 3.0 * 2.3516 = 10.5822.
    const double eps = 1e-9;
    TOdcinek o;
    o.Koniec->Punkt = {100, 0, 0};
    // The segment runs from (0,0) to (100,0). The tip Strzalka1 sits at the midpoint 50 plus 2a,
    // giving 71.1644. Strzalka2 and Strzalka3 are offsets from it: 2a back and a to either side.
    o.UstalZwrot(1.0);
    EXPECT_NEAR(o.Strzalka1.X, 71.1644, eps);
    EXPECT_NEAR(o.Strzalka1.Y, 0.0, eps);
    EXPECT_NEAR(o.Strzalka2.X, -21.1644, eps);
    EXPECT_NEAR(o.Strzalka2.Y, -10.5822, eps);
    EXPECT_NEAR(o.Strzalka3.X, -21.1644, eps);
    EXPECT_NEAR(o.Strzalka3.Y, 10.5822, eps);

    // With 2.0 the tip moves to 50 + a = 60.5822, half the 2a step taken with 1.0. The side
    // offsets stay the same.
    o.UstalZwrotP(2.0);
    EXPECT_NEAR(o.Strzalka1.X, 60.5822, eps);
    EXPECT_NEAR(o.Strzalka2.X, -21.1644, eps);
    EXPECT_NEAR(o.Strzalka2.Y, -10.5822, eps);
    EXPECT_NEAR(o.Strzalka3.Y, 10.5822, eps);

    o.Koniec->Punkt = {0, 100, 0}; // vertical: the tip and the end share X, so phi = pi/2
    o.UstalZwrot(1.0);
    // Along +Y the same offsets turn a quarter: the tip moves 2a up from the midpoint, and the
    // side offsets become ±a in X.
    EXPECT_NEAR(o.Strzalka1.Y, 71.1644, eps);
    EXPECT_NEAR(o.Strzalka2.X, 10.5822, eps);
    EXPECT_NEAR(o.Strzalka2.Y, -21.1644, eps);
    EXPECT_NEAR(o.Strzalka3.X, -10.5822, eps);

    o.Poczatek->Punkt = o.Koniec->Punkt = {5, 5, 0}; // L = 0.01 instead of 0
    // Both nodes are at (5,5), so the tip stays on the midpoint. The side offsets still come out
    // as ±a in X, with finite Y values.
    o.UstalZwrot(1.0);
    EXPECT_EQ(o.Strzalka1.X, 5.0);
    EXPECT_EQ(o.Strzalka1.Y, 5.0);
    EXPECT_NEAR(o.Strzalka2.X, 10.5822, eps);
    EXPECT_NEAR(o.Strzalka3.X, -10.5822, eps);
    EXPECT_TRUE(std::isfinite(o.Strzalka2.Y) && std::isfinite(o.Strzalka3.Y));
}

TEST_F(ObiektyTest, LabelDirectionByQuadrant)
{
    struct Przypadek {
        TPoint d;
        int16_t kat;
        TPoint opis;
    };
    // Dlugosc 0: the label point is 15 units to the left of the direction.
    const Przypadek przypadki[] = {
        {{10, 0}, 0, {0, 15}},     {{10, 10}, 45, {-11, 11}},    {{0, 10}, 90, {-15, 0}},  {{-10, 10}, 135, {-11, -11}},
        {{-10, 0}, 180, {0, -15}}, {{-10, -10}, 225, {11, -11}}, {{0, -10}, 270, {15, 0}}, {{10, -10}, 315, {11, 11}},
        {{0, 0}, 0, {0, 15}},      {{2, 1}, 27, {-7, 13}},
    };
    for (const Przypadek& p : przypadki) {
        TOdcinek o;
        o.Poczatek->X = 100;
        o.Poczatek->Y = 200;
        o.Koniec->X = 100 + p.d.X;
        o.Koniec->Y = 200 + p.d.Y;
        // KatOpisu is the direction in whole degrees, from 0 to 359, so downward directions give
        // 225, 270 and 315 rather than negative angles. For (2,1), atan gives 26.57, which rounds
        // to 27. The label point is (-15·sin, 15·cos), here (-6.7, 13.4), which rounds to (-7,
        // 13).
        o.WyliczObrot();
        EXPECT_EQ(o.KatOpisu, p.kat) << p.d.X << "," << p.d.Y;
        EXPECT_EQ((TPoint{o.OpisX - 100, o.OpisY - 200}), p.opis) << p.d.X << "," << p.d.Y;
    }
    TOdcinek o;
    o.Dlugosc = 5.0;
    // With the start at (0,0), the direction (3,4) has cos 0.6 and sin 0.8 and makes 53.13
    // degrees, so KatOpisu is 53. With Dlugosc 5 the label point also moves 10 units along the
    // direction.
    o.Koniec->X = 3;
    o.Koniec->Y = 4;
    o.WyliczObrot();
    EXPECT_EQ(o.KatOpisu, 53);
    EXPECT_EQ(o.OpisX, -6); // rnd(10 * 0.6 - 15 * 0.8)
    EXPECT_EQ(o.OpisY, 17); // rnd(10 * 0.8 + 15 * 0.6)
}

TEST_F(ObiektyTest, InitialisationCreatesTheObjectsOfMode5AndStartsAfresh)
{
    ASSERT_TRUE(ElementWzorcowy);
    ASSERT_TRUE(GrafikaRobocza);
    ASSERT_TRUE(GrafikaProfilu);
    EXPECT_FALSE(GrafikaDodatkowa1);
    EXPECT_FALSE(GrafikaDodatkowa2);
    ASSERT_TRUE(BitmapaWidoku);
    // Mode 5 creates the view picture with no pixels yet, but already fixes its pixel format.
    EXPECT_TRUE(BitmapaWidoku->isNull());
    EXPECT_EQ(BitmapaWidoku->pixelFormat(), platform::Picture::PixelFormat::Rgb16);
    ASSERT_TRUE(PodkladMapy);
    EXPECT_EQ(PodkladMapy->JestObraz2, 0);
    EXPECT_EQ(PodkladMapy->JestWektor + PodkladMapy->JestRaster + PodkladMapy->Pokaz, 0);
    EXPECT_FALSE(PodkladMapy->Wektor);
    ASSERT_TRUE(StudniaNajechana);
    ASSERT_TRUE(StudniaBiezaca);
    ASSERT_TRUE(LiniaKierunku);
    EXPECT_TRUE(LiniaKierunku->Poczatek && LiniaKierunku->Koniec);
    // A template element with weight 100 shows that the fixture's defaults are in place.
    EXPECT_EQ(ElementWzorcowy->WagaCzcionki, 100) << "the template element is reset";

    StudniaBiezaca->ozn = "S1";
    GrafikaRobocza->Elementy.push_back(std::make_unique<GElement>());
    TablicaStudni.push_back(std::make_unique<TWezel>());
    // Running the mode-5 initialisation again clears the current manhole, the working drawing and
    // the manhole list, even though the objects already exist.
    InicjujObiekty(5);
    EXPECT_TRUE(StudniaBiezaca->ozn.empty());
    EXPECT_TRUE(GrafikaRobocza->Elementy.empty());
    EXPECT_TRUE(TablicaStudni.empty());
}

TEST_F(ObiektyTest, InitialisationOfOtherModes)
{
    // Modes 0, 6 and 7 leave every one of the checked global objects empty.
    for (uint8_t tryb : {0, 6, 7}) {
        InicjujObiekty(tryb);
        EXPECT_FALSE(ElementWzorcowy || GrafikaRobocza || GrafikaProfilu || BitmapaWidoku || PodkladMapy ||
                     StudniaNajechana || StudniaBiezaca || LiniaKierunku)
            << int(tryb);
    }
    InicjujObiekty(4);
    EXPECT_TRUE(ElementWzorcowy && GrafikaRobocza && GrafikaProfilu && BitmapaWidoku && PodkladMapy &&
                StudniaNajechana && LiniaKierunku);
    // Mode 4 builds the same objects as mode 5 except the current manhole.
    EXPECT_FALSE(StudniaBiezaca);
    InicjujObiekty(3);
    EXPECT_TRUE(GrafikaProfilu && LiniaKierunku);
    EXPECT_FALSE(GrafikaRobocza || PodkladMapy || BitmapaWidoku);
}

TEST_F(ObiektyTest, ReleaseOfTheWorkingObjectsLeavesTheRest)
{
    TablicaStudni.push_back(std::make_unique<TWezel>());
    // Releasing the working objects keeps the profile graphic and the manhole list, here with its
    // one entry.
    ZwolnijObiektyRobocze();
    EXPECT_FALSE(PodkladMapy || BitmapaWidoku || GrafikaRobocza || ElementWzorcowy || LiniaKierunku ||
                 StudniaNajechana || StudniaBiezaca);
    EXPECT_TRUE(GrafikaProfilu);
    EXPECT_EQ(TablicaStudni.size(), 1u);
    // All the released pointers are already empty on the second call. TearDown then rebuilds the
    // mode-5 objects.
    ZwolnijObiektyRobocze(); // a second release is harmless
}

TEST_F(ObiektyTest, ExtentWithNothingIsZero)
{
    TablicaStudni.push_back(std::make_unique<TWezel>());
    TablicaStudni.back()->X = 9000;
    TablicaStudni.back()->Y = 9000;
    ZasiegX = ZasiegY = ZasiegOknaX = ZasiegOknaY = 77;
    // The defaults have no raster, no vector map, no segments and an empty working drawing. A
    // manhole at 9000 does not count, so all four extents drop from 77 to 0.
    UstalZasieg();
    EXPECT_EQ(ZasiegX, 0);
    EXPECT_EQ(ZasiegY, 0);
    EXPECT_EQ(ZasiegOknaX, 0);
    EXPECT_EQ(ZasiegOknaY, 0);

    PodkladMapy->JestRaster = 1; // flagged, but the picture is missing: size 0
    PodkladMapy->JestWektor = 1; // flagged, but no drawing
    UstalZasieg();
    EXPECT_EQ(ZasiegX, 0);
    EXPECT_EQ(ZasiegY, 0);
}

TEST_F(ObiektyTest, ExtentOfRasterVectorSegmentsAndWorkingDrawing)
{
    PodkladMapy->JestRaster = 1;
    PodkladMapy->Raster = std::make_unique<platform::Picture>(100, 50, platform::Picture::PixelFormat::Rgb32);
    // The raster size is multiplied by 2.3516 and rounded into the map extent. The window extents
    // are the picture's own 100 by 50.
    UstalZasieg();
    EXPECT_EQ(ZasiegX, 235); // rnd(100 * 2.3516)
    EXPECT_EQ(ZasiegY, 118); // rnd(50 * 2.3516)
    EXPECT_EQ(ZasiegOknaX, 100);
    EXPECT_EQ(ZasiegOknaY, 50);

    // A vector map replaces the raster size only where it is larger; its extents are recomputed.
    PodkladMapy->JestWektor = 1;
    PodkladMapy->Wektor = std::make_unique<GGrafika>();
    auto el = std::make_unique<GElement>();
    el->Rodzaj = rgLinia;
    el->Punkty = {{-50, -50, 0}, {300.4, 100, 0}};
    PodkladMapy->Wektor->Elementy.push_back(std::move(el));
    // The line's 300.4 rounds to a width of 300, which beats 235. Its height of 100 is less than
    // 118, so Y keeps the raster's value. The window width becomes rnd(300 / 2.3516) = 128.
    UstalZasieg();
    EXPECT_EQ(ZasiegX, 300);
    EXPECT_EQ(ZasiegY, 118);
    EXPECT_EQ(PodkladMapy->Wektor->Szerokosc, 300);
    EXPECT_EQ(ZasiegOknaX, 128); // rnd(300 / 2.3516)

    // Segments reach by their nodes' whole-unit positions; manholes do not count.
    TablicaOdcinkow.push_back(std::make_unique<TOdcinek>());
    TablicaOdcinkow.back()->Koniec->X = 400;
    TablicaOdcinkow.back()->Poczatek->Y = -5;
    TablicaStudni.push_back(std::make_unique<TWezel>());
    TablicaStudni.back()->X = 9000;
    // The end node's X of 400 widens the extent. The start's Y of -5 cannot shrink it. The manhole
    // at 9000 is ignored again.
    UstalZasieg();
    EXPECT_EQ(ZasiegX, 400);
    EXPECT_EQ(ZasiegY, 118);

    // The working drawing.
    auto r = std::make_unique<GElement>();
    r->Rodzaj = rgLamana;
    r->Punkty = {{0, 0, 0}, {10, 700, 0}};
    GrafikaRobocza->Elementy.push_back(std::move(r));
    // The working polyline's Y of 700 raises the map extent. The window extent follows it as 700 /
    // 2.3516 ≈ 297.7, rounded to 298.
    UstalZasieg();
    EXPECT_EQ(ZasiegX, 400);
    EXPECT_EQ(ZasiegY, 700);
    EXPECT_EQ(ZasiegOknaY, 298); // rnd(700 / 2.3516)
}

TEST_F(ObiektyTest, ExtentOfAVectorMapAtNegativeCoordinatesIsZero)
{
    PodkladMapy->JestWektor = 1;
    PodkladMapy->Wektor = std::make_unique<GGrafika>();
    auto el = std::make_unique<GElement>();
    el->Rodzaj = rgLinia;
    el->Punkty = {{-500, -50, 0}, {-300, -10, 0}};
    PodkladMapy->Wektor->Elementy.push_back(std::move(el));
    // Every coordinate is negative, so the extents stay at 0 and never go below zero.
    UstalZasieg();
    EXPECT_EQ(ZasiegX, 0);
    EXPECT_EQ(ZasiegY, 0);
}
