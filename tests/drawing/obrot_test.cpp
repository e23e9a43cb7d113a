// obrot_test.cpp: turning the elements of one display state of a drawing: the pivot, the points, the element and
// text angles with their wrap rules, the boxes, and what is left alone.
#include "drawing/mcGrafika.h"
#include "elementy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

void Dodaj(GGrafika& g, GElement el)
{
    g.Elementy.push_back(std::make_unique<GElement>(std::move(el)));
}

TEST(Obroc, KatyElementuITekstuZawijajaSieRaz)
{
    struct Przypadek {
        uint16_t obrot;
        uint16_t katTekstu;
        uint16_t kat;
        uint16_t obrotPo;
        uint16_t katTekstuPo;
    };
    const Przypadek przypadki[] = {
        {355, 3500, 5, 360, 3550},   // 360 stays for Obrot
        {355, 3500, 6, 1, 3560},     // above 360: once minus 360
        {0, 3500, 10, 10, 0},        // 3600 never stays for KatTekstu
        {0, 3599, 1, 1, 9},          // 3609 - 3600
        {90, 0, 270, 360, 2700},     // a right quarter turn
        {360, 3590, 359, 359, 3580}, // 719 - 360; 7180 - 3600
        {0, 0, 0, 0, 0},             // no turn
    };
    for (const Przypadek& p : przypadki) {
        GGrafika g;
        GElement tekst = Element(rgTekst, {{0, 0, 0}, {0, 10, 0}, {30, 10, 0}, {30, 0, 0}});
        tekst.Obrot = p.obrot;
        tekst.KatTekstu = p.katTekstu;
        tekst.OrientacjaTekstu = 123;
        Dodaj(g, std::move(tekst));
        g.Obroc(p.kat, 0);
        const GElement& e = *g.Elementy[0];
        EXPECT_EQ(e.Obrot, p.obrotPo) << p.obrot << " + " << p.kat;
        EXPECT_EQ(e.KatTekstu, p.katTekstuPo) << p.katTekstu << " + 10 x " << p.kat;
        EXPECT_EQ(e.OrientacjaTekstu, p.katTekstuPo);
    }
}

TEST(Obroc, JedenPunktJestWlasnymSrodkiemINiePrzesuwaSie)
{
    GGrafika g;
    Dodaj(g, Element(rgPunkt, {{10, 0, 0}}));
    const DPunkt os = g.Obroc(90, 0);
    EXPECT_EQ(os.X, 10.0);
    EXPECT_EQ(os.Y, 0.0);
    const GElement& e = *g.Elementy[0];
    EXPECT_NEAR(e.Punkty[0].X, 10.0, 1e-12);
    EXPECT_NEAR(e.Punkty[0].Y, 0.0, 1e-12);
    EXPECT_EQ(e.Obrot, 90);
}

TEST(Obroc, ObracaWybranyStanWokolSrodkaJegoRamkiIPrzeliczaRamki)
{
    GGrafika g;
    // Box of the state-0 points: (0, 0) - (40, 20), centre (20, 10).
    Dodaj(g, Element(rgWielokat, {{0, 0, 0}, {40, 0, 0}, {40, 20, 0}, {0, 20, 0}}));
    GElement linia = Element(rgLinia, {{20, 10, 0}, {30, 10, 0}});
    linia.Srodek = {25, 10, 0};
    linia.Promienie = {3, 4, 0};
    Dodaj(g, std::move(linia));
    // Other states and elements without points stay as they are.
    Dodaj(g, Element(rgLinia, {{100, 100, 0}, {200, 100, 0}}, 5));
    GElement pusty = Element(rgLinia, {});
    pusty.Obrot = 7;
    Dodaj(g, std::move(pusty));

    const DPunkt os = g.Obroc(90, 0);
    EXPECT_EQ(os.X, 20.0);
    EXPECT_EQ(os.Y, 10.0);

    // Counter-clockwise: (0, 0) -> (30, -10), (40, 0) -> (30, 30), (40, 20) -> (10, 30), (0, 20) -> (10, -10).
    const std::vector<DPunkt> oczekiwane = {{30, -10, 0}, {30, 30, 0}, {10, 30, 0}, {10, -10, 0}};
    const GElement& w = *g.Elementy[0];
    ASSERT_EQ(w.Punkty.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(w.Punkty[i].X, oczekiwane[i].X, 1e-9) << i;
        EXPECT_NEAR(w.Punkty[i].Y, oczekiwane[i].Y, 1e-9) << i;
    }
    EXPECT_EQ(w.Ramka, (TRect{10, -10, 30, 30}));
    EXPECT_EQ(w.Obrot, 90);

    const GElement& l = *g.Elementy[1];
    EXPECT_NEAR(l.Punkty[1].X, 20.0, 1e-9);
    EXPECT_NEAR(l.Punkty[1].Y, 20.0, 1e-9);
    EXPECT_EQ(l.Ramka, (TRect{20, 10, 20, 20}));
    EXPECT_EQ(l.Srodek.X, 25.0);
    EXPECT_EQ(l.Promienie.Y, 4.0);

    const GElement& inny = *g.Elementy[2];
    EXPECT_EQ(inny.Punkty[0].X, 100.0);
    EXPECT_EQ(inny.Obrot, 0);
    EXPECT_EQ(g.Elementy[3]->Obrot, 7);
    // The extents are the caller's business.
    EXPECT_EQ(g.Maksimum.X, 0.0);
}

TEST(Obroc, WybranyStanPiecTezSieObraca)
{
    GGrafika g;
    Dodaj(g, Element(rgLinia, {{0, 0, 0}, {10, 0, 0}}, 5));
    Dodaj(g, Element(rgLinia, {{50, 50, 0}, {60, 50, 0}}, 0));
    g.Obroc(180, 5);
    EXPECT_NEAR(g.Elementy[0]->Punkty[0].X, 10.0, 1e-9);
    EXPECT_NEAR(g.Elementy[0]->Punkty[1].X, 0.0, 1e-9);
    EXPECT_EQ(g.Elementy[1]->Punkty[0].X, 50.0);
}

TEST(Obroc, ZaokraglonyProstokatObracaTezRozmiarNaroznika)
{
    GGrafika g;
    Dodaj(g, Element(rgZaokraglonyProstokat, {{0, 0, 0}, {20, 10, 0}, {4, 2, 0}}));
    // The box of every point (0, 0) - (20, 10): centre (10, 5); the corner size is turned as a position.
    g.Obroc(180, 0);
    const GElement& e = *g.Elementy[0];
    EXPECT_NEAR(e.Punkty[0].X, 20.0, 1e-9);
    EXPECT_NEAR(e.Punkty[1].Y, 0.0, 1e-9);
    EXPECT_NEAR(e.Punkty[2].X, 16.0, 1e-9);
    EXPECT_NEAR(e.Punkty[2].Y, 8.0, 1e-9);
}

TEST(Obroc, CwiercObrotuWLewoIWPrawoPrzywracaPunkty)
{
    GGrafika g;
    Dodaj(g, Element(rgLamana, {{12.5, 7.25, 0}, {1003.0, 88.0, 0}, {540.5, 733.75, 0}}));
    Dodaj(g, Element(rgTekst, {{300, 300, 0}, {300, 340, 0}, {420, 340, 0}, {420, 300, 0}}));
    const std::vector<DPunktXY> przed = g.Elementy[0]->Punkty;
    g.Obroc(90, 0);
    g.Obroc(270, 0);
    for (size_t i = 0; i < przed.size(); ++i) {
        EXPECT_NEAR(g.Elementy[0]->Punkty[i].X, przed[i].X, 1e-6);
        EXPECT_NEAR(g.Elementy[0]->Punkty[i].Y, przed[i].Y, 1e-6);
    }
    EXPECT_EQ(g.Elementy[0]->Obrot, 360);
    EXPECT_EQ(g.Elementy[1]->KatTekstu, 0);
}

TEST(Obroc, DuzyRysunekObracaSieTakJakElementPoElemencie)
{
    // Enough elements for several runs on several threads; the states alternate, so each run holds both.
    GGrafika g;
    std::vector<std::vector<DPunktXY>> przed;
    for (int i = 0; i < 30000; ++i) {
        const double x = static_cast<double>((int64_t{i} * 7919) % 100000);
        const double y = static_cast<double>((int64_t{i} * 104729) % 60000);
        Dodaj(g, Element(rgLamana, {{x, y, 0}, {x + 10.5, y - 3.25, 0}, {x + 1, y + 7, 0}}, i % 3 == 0 ? 5 : 0));
        przed.push_back(g.Elementy.back()->Punkty);
    }
    // The box of the state-0 points, by hand.
    double minX = 1e7, minY = 1e7, maxX = -1e7, maxY = -1e7;
    for (int i = 0; i < 30000; ++i) {
        if (i % 3 != 0) {
            for (const DPunktXY& p : przed[i]) {
                minX = std::min(minX, p.X);
                maxX = std::max(maxX, p.X);
                minY = std::min(minY, p.Y);
                maxY = std::max(maxY, p.Y);
            }
        }
    }
    const DPunkt os = g.Obroc(30, 0);
    EXPECT_EQ(os.X, (maxX + minX) * 0.5);
    EXPECT_EQ(os.Y, (maxY + minY) * 0.5);
    const double c = std::cos(std::numbers::pi / 180.0 * 30);
    const double s = std::sin(std::numbers::pi / 180.0 * 30);
    for (int i = 0; i < 30000; ++i) {
        const GElement& e = *g.Elementy[i];
        for (size_t k = 0; k < przed[i].size(); ++k) {
            const double u = przed[i][k].X - os.X;
            const double v = przed[i][k].Y - os.Y;
            const DPunkt oczekiwany =
                i % 3 == 0 ? DPunkt(przed[i][k]) : DPunkt{c * u + os.X - s * v, s * u + os.Y + c * v, 0};
            ASSERT_EQ(e.Punkty[k].X, oczekiwany.X) << i;
            ASSERT_EQ(e.Punkty[k].Y, oczekiwany.Y) << i;
        }
        ASSERT_EQ(e.Obrot, i % 3 == 0 ? 0 : 30) << i;
    }
}

} // namespace
