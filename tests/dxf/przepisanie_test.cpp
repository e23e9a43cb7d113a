// przepisanie_test.cpp: the transfer of staged DXF elements into the drawing: shift to the DXF minimum, pen and
// dash rules, ellipses resampled, text attributes and boxes with a font-free measurer.
#include "drawing/mcGlobalne.h"
#include "dxf/mcDxf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

namespace {

// A measurer that needs no font: 3 pixels per byte at height 10, proportional to the height; it notes the style.
struct FalszywyMiernik {
    bool pogrubiona = false;
    bool kursywa = false;
    int wywolania = 0;
    FalszywyMiernik()
    {
        // Installs itself as the global MiernikTekstu and keeps the style flags and a count of
        // each call, so tests can check which style reached the measurer and how often it ran. The
        // lambda captures this, so the object must outlive every measurement.
        MiernikTekstu = [this](const std::string& t, const std::string&, int32_t h, int32_t, bool b, bool i) {
            pogrubiona = b;
            kursywa = i;
            ++wywolania;
            // Integer arithmetic truncates: "abcd" at height 10 gives 4 x 3 x 10 / 10 = 12, and
            // "Studnia" at 24 gives 504 / 10 = 50.
            return static_cast<int32_t>(t.size()) * 3 * h / 10;
        };
    }
    // Clearing the global stops a later test from calling a lambda bound to a destroyed object.
    ~FalszywyMiernik() { MiernikTekstu = nullptr; }
};

// Holds a drawing whose staged DXF data has ExtMin as the shift origin, which defaults to (100,
// 200). Dodaj stages elements in ElementyWczytane, PrzepiszDXF moves them into Elementy, and
// operator[] reads the results.
struct Przepisanie {
    GGrafika g;
    explicit Przepisanie(DPunkt minimum = {100.0, 200.0, 0.0})
    {
        g.DaneDxf = std::make_shared<DTempDxf>();
        g.DaneDxf->ExtMin = minimum;
    }
    // Layer 7 and state 1 are set so the tests can see both reset to 0. The returned reference
    // points to the heap element owned by the unique_ptr, so it stays valid when the vector
    // reallocates.
    GElement& Dodaj(uint8_t rodzaj, std::vector<DPunkt> punkty)
    {
        auto e = std::make_unique<GElement>();
        e->Rodzaj = rodzaj;
        e->Punkty.assign(punkty.begin(), punkty.end());
        e->Warstwa = 7;
        e->Stan = 1;
        g.ElementyWczytane.push_back(std::move(e));
        return *g.ElementyWczytane.back();
    }
    // at() throws on a missing element, so a short result list fails the test instead of reading
    // past the end.
    const GElement& operator[](size_t i) const { return *g.Elementy.at(i); }
};

} // namespace

TEST(PrzepiszDxf, PensAreClampedAndDashesScaledToThePenWidth)
{
    // Each case gives the input pen width, style, dash pattern and scale, with the width and
    // pattern expected after the transfer.
    struct Przypadek {
        uint8_t rodzaj;
        uint8_t grubosc;
        int32_t styl;
        std::vector<float> wzor;
        double skala;
        uint8_t gruboscPo;
        std::vector<float> wzorPo;
    };
    // Worked cases: width 0 becomes 1 and 14 becomes 10. Pattern {20, 10} at width 2 becomes {10,
    // 5}, and {2, 30} at width 10 becomes {1, 3}.
    const std::vector<Przypadek> przypadki = {
        {rgLinia, 0, 0, {}, 0.0, 1, {}},
        {rgLamana, 14, 0, {}, 0.0, 10, {}},
        {rgLamana, 2, 1, {20, 10}, 1.0, 2, {10, 5}},
        {rgLuk, 2, 1, {1, 20, 1}, 1.0, 2, {1, 10, 1}},
        {rgLinia, 10, 1, {2, 30}, 1.0, 10, {1, 3}}, // 2/10 rounds to 0, raised to 1
        {rgLinia, 2, 1, {20, 10}, 0.0, 2, {10, 5}}, // scale 0 counts as 1
        {rgProstokat, 4, 3, {20, 10}, 2.0, 4, {10, 5}},
    };
    Przepisanie p;
    for (const Przypadek& c : przypadki) {
        // Every element gets the same four points with Z 5. After the shift by (100, 200) they are
        // (0, 0), (10, 30), (20, 0) and (0, 0).
        GElement& s = p.Dodaj(c.rodzaj, {{100, 200, 5}, {110, 230, 5}, {120, 200, 5}, {100, 200, 5}});
        s.GruboscPiora = c.grubosc;
        s.StylPiora = c.styl;
        s.WzorLinii = c.wzor;
        // Both patterns and both scales get the same values, and both patterns are checked against
        // the same expected result.
        s.WzorTypuLinii = c.wzor;
        s.SkalaWzoru = c.skala;
        s.SkalaTypuLinii = c.skala;
        // Distinct colours show which ones the transfer keeps and which it clears.
        s.KolorPiora = 0x123456;
        s.KolorWypelnienia = 0xABCDEF;
        s.StylPedzla = 0;
    }
    p.g.PrzepiszDXF();
    ASSERT_EQ(p.g.Elementy.size(), przypadki.size());
    for (size_t i = 0; i < przypadki.size(); ++i) {
        SCOPED_TRACE(i);
        const GElement& e = p[i];
        EXPECT_EQ(e.GruboscPiora, przypadki[i].gruboscPo);
        EXPECT_EQ(e.WzorLinii, przypadki[i].wzorPo);
        EXPECT_EQ(e.WzorTypuLinii, przypadki[i].wzorPo);
        EXPECT_EQ(e.KolorPiora, 0x123456u);
        // Layer 7 and state 1 set by Dodaj must come back as 0.
        EXPECT_EQ(e.Warstwa, 0);
        EXPECT_EQ(e.Stan, 0);
        // Moved by the DXF minimum, Z dropped; centre the mean of the points; box from the points.
        EXPECT_EQ(e.Punkty[1].X, 10.0);
        EXPECT_EQ(e.Punkty[1].Y, 30.0);
        // The mean of the shifted points is (0 + 10 + 20 + 0) / 4 = 7.5 on X and (0 + 30 + 0 + 0)
        // / 4 = 7.5 on Y.
        EXPECT_DOUBLE_EQ(e.Srodek.X, 7.5);
        EXPECT_DOUBLE_EQ(e.Srodek.Y, 7.5);
        EXPECT_EQ(e.Ramka.Left, 0);
        EXPECT_GE(e.Ramka.Right, 10);
        // Only the rectangle keeps its fill colour and brush style 0 and gets hatch scale 100. The
        // other kinds get fill 0 and brush style 1.
        if (przypadki[i].rodzaj == rgProstokat) {
            EXPECT_EQ(e.KolorWypelnienia, 0xABCDEFu);
            EXPECT_EQ(e.StylPedzla, 0);
            EXPECT_EQ(e.SkalaKreskowania, 100);
        } else {
            EXPECT_EQ(e.KolorWypelnienia, 0u);
            EXPECT_EQ(e.StylPedzla, 1);
        }
    }
    // After the transfer the DXF data is released and the staging list is empty. The maximum (20,
    // 30) is the largest shifted point.
    EXPECT_EQ(p.g.DaneDxf, nullptr);
    EXPECT_TRUE(p.g.ElementyWczytane.empty());
    EXPECT_EQ(p.g.Maksimum.X, 20.0);
    EXPECT_EQ(p.g.Maksimum.Y, 30.0);
}

TEST(PrzepiszDxf, CirclesAndEllipsesAreResampledFromRadiiAndRotation)
{
    // A minimum of (-50, -50) moves the first circle's centre to the origin, so every point's
    // distance from (0, 0) must be 50.
    Przepisanie p({-50.0, -50.0, 0.0});
    // Builds 60 points evenly spaced on a circle, starting on the positive X axis.
    auto okrag = [](double cx, double cy, double r) {
        std::vector<DPunkt> v;
        for (int k = 0; k < 60; ++k) {
            v.push_back(
                {cx + r * std::cos(2 * std::numbers::pi * k / 60), cy + r * std::sin(2 * std::numbers::pi * k / 60)});
        }
        return v;
    };
    GElement& kolo = p.Dodaj(rgElipsa, okrag(-50, -50, 50));
    // A negative X radius comes out as 50.
    kolo.Promienie = {-50.0, 50.0};
    // The staged points form a radius-10 circle, but the result must follow radii (20, 10) and a
    // rotation of 30 degrees. This shows the outline is rebuilt from the radii rather than kept.
    GElement& elipsa = p.Dodaj(rgElipsa, okrag(0, 0, 10));
    elipsa.Promienie = {20.0, 10.0};
    elipsa.Obrot = 30;
    p.g.PrzepiszDXF();
    const GElement& k = p[0];
    EXPECT_EQ(k.Promienie.X, 50.0);
    EXPECT_NEAR(k.Srodek.X, 0.0, 1e-9);
    EXPECT_NEAR(k.Srodek.Y, 0.0, 1e-9);
    ASSERT_EQ(k.Punkty.size(), 60u);
    for (const DPunktXY& q : k.Punkty) {
        EXPECT_NEAR(std::hypot(q.X, q.Y), 50.0, 1e-9);
    }
    const GElement& e = p[1];
    ASSERT_EQ(e.Punkty.size(), 60u);
    const double rho = 30 * std::numbers::pi / 180;
    // Point 0 lies on the major axis turned by 30 degrees, point 15 on the minor one.
    EXPECT_NEAR(e.Punkty[0].X - e.Srodek.X, 20 * std::cos(rho), 1e-9);
    EXPECT_NEAR(e.Punkty[0].Y - e.Srodek.Y, 20 * std::sin(rho), 1e-9);
    // Point 15 of 60 lies a quarter turn on, so it sits on the minor axis turned by rho: (-10 sin
    // rho, 10 cos rho).
    EXPECT_NEAR(e.Punkty[15].X - e.Srodek.X, -10 * std::sin(rho), 1e-9);
    EXPECT_NEAR(e.Punkty[15].Y - e.Srodek.Y, 10 * std::cos(rho), 1e-9);
}

TEST(PrzepiszDxf, TextsGetTheFixedFontAndABoxBelowTheirUpperLeftCorner)
{
    FalszywyMiernik miernik;
    // A zero minimum leaves the staged points unshifted, so the box can be checked against them
    // directly.
    Przepisanie p({0.0, 0.0, 0.0});
    // Stages a text with height 10, character width 4 and italic 1. Its point 1 (10, 33) is the
    // upper-left corner.
    auto tekst = [&](uint16_t orientacja, uint16_t kat) -> GElement& {
        GElement& s = p.Dodaj(rgTekst, {{10, 20}, {10, 33}, {40, 33}, {40, 20}});
        s.WysokoscTekstu = 10.0;
        s.SzerokoscZnaku = 4;
        s.KatTekstu = kat;
        s.OrientacjaTekstu = orientacja;
        s.KolorPiora = 0xFF;
        s.Kursywa = 1;
        s.Tekst = "Studnia";
        return s;
    };
    tekst(0, 450);
    tekst(900, 900);
    p.g.PrzepiszDXF();
    const GElement& t = p[0];
    // The height is scaled by 2.3516: 10 becomes 23.516, rounded to 24.
    EXPECT_DOUBLE_EQ(t.WysokoscTekstu, 23.516);
    EXPECT_EQ(t.WysokoscZaokraglona, 24);
    EXPECT_EQ(t.SzerokoscZnaku, 9); // rnd(4 x 2.3516)
    EXPECT_EQ(t.NazwaCzcionki, "Arial Narrow");
    EXPECT_EQ(t.WagaCzcionki, 200);
    EXPECT_EQ(t.TrybTekstu, 1);
    EXPECT_EQ(t.StylPedzla, 1);
    EXPECT_EQ(t.KatTekstu, 450);
    EXPECT_EQ(t.KolorPiora, 0xFFu);
    EXPECT_EQ(t.Tekst, "Studnia");
    // Weight 200 with italic 1: italic, not bold. Width 7 bytes x 3 x 24 / 10 = 50.
    EXPECT_TRUE(miernik.kursywa);
    EXPECT_FALSE(miernik.pogrubiona);
    const int w = 50;
    // The box hangs from point 1: point 0 lies 24 below it, and points 2 and 3 lie w to the right.
    EXPECT_EQ(t.Punkty[1].X, 10.0);
    EXPECT_EQ(t.Punkty[1].Y, 33.0);
    EXPECT_EQ(t.Punkty[0].X, 10.0);
    EXPECT_EQ(t.Punkty[0].Y, 33.0 - 24);
    EXPECT_EQ(t.Punkty[2].X, 10.0 + w);
    EXPECT_EQ(t.Punkty[2].Y, 33.0);
    EXPECT_EQ(t.Punkty[3].X, 10.0 + w);
    EXPECT_EQ(t.Punkty[3].Y, 33.0 - 24);
    // Orientation 900: point 1 turned a quarter about point 0 to (-3, 20); an upright box 24 wide, w high.
    const GElement& o = p[1];
    // Point 1 lies (0, 13) from point 0 (10, 20). A quarter turn counter-clockwise gives (-13, 0),
    // so the point moves to (-3, 20).
    EXPECT_NEAR(o.Punkty[1].X, -3.0, 1e-9);
    EXPECT_NEAR(o.Punkty[1].Y, 20.0, 1e-9);
    EXPECT_NEAR(o.Punkty[0].X, -3.0 + 24, 1e-9);
    EXPECT_NEAR(o.Punkty[0].Y, 20.0, 1e-9);
    EXPECT_NEAR(o.Punkty[2].X, -3.0, 1e-9);
    EXPECT_NEAR(o.Punkty[2].Y, 20.0 + w, 1e-9);
    EXPECT_NEAR(o.Punkty[3].X, -3.0 + 24, 1e-9);
    EXPECT_NEAR(o.Punkty[3].Y, 20.0 + w, 1e-9);
}

TEST(PrzepiszDxf, AnEmptyListStillReleasesTheDxfContent)
{
    Przepisanie p;
    // The element is placed directly in Elementy with nothing staged. It must still be gone after
    // the transfer.
    p.g.Elementy.push_back(std::make_unique<GElement>());
    p.g.PrzepiszDXF();
    EXPECT_TRUE(p.g.Elementy.empty());
    EXPECT_EQ(p.g.DaneDxf, nullptr);
}

TEST(PrzepiszDxf, AMeasuringErrorReachesTheCaller)
{
    // The throwing measurer checks that a measuring exception leaves PrzepiszDXF instead of being
    // swallowed.
    MiernikTekstu = [](const std::string&, const std::string&, int32_t, int32_t, bool, bool) -> int32_t {
        throw std::runtime_error("font");
    };
    Przepisanie p;
    p.Dodaj(rgTekst, {{100, 200}, {100, 210}, {110, 210}, {110, 200}}).Tekst = "A";
    EXPECT_THROW(p.g.PrzepiszDXF(), std::runtime_error);
    // EXPECT_THROW is non-fatal, so this reset runs even when the check fails.
    MiernikTekstu = nullptr;
}

TEST(SzerokoscTekstu, StyleFromWeightAndItalicAndAnEmptyText)
{
    FalszywyMiernik m;
    struct Przypadek {
        uint16_t waga;
        uint8_t kursywa;
        bool pogrubiona;
        bool pochyla;
    };
    // Weight 800 counts as bold with italic 0 or 1, while 700 and 400 do not. Italic 1 is passed
    // on only with weights 800 and 200, and the pair 800 with italic 2 gives neither flag.
    for (const Przypadek& c : std::vector<Przypadek>{{800, 0, true, false},
                                                     {800, 1, true, true},
                                                     {200, 1, false, true},
                                                     {200, 0, false, false},
                                                     {400, 1, false, false},
                                                     {700, 0, false, false},
                                                     {800, 2, false, false}}) {
        // The trace tag joins weight and italic, for example 8001.
        SCOPED_TRACE(c.waga * 10 + c.kursywa);
        // The width ignores style: 4 bytes x 3 x 10 / 10 = 12.
        EXPECT_EQ(SzerokoscTekstu("abcd", "Arial Narrow", 10, 0, c.waga, c.kursywa), 12);
        EXPECT_EQ(m.pogrubiona, c.pogrubiona);
        EXPECT_EQ(m.kursywa, c.pochyla);
    }
    // An empty text returns 0 without calling the measurer, so the call count must not change.
    const int przed = m.wywolania;
    EXPECT_EQ(SzerokoscTekstu("", "Arial Narrow", 10, 0, 200, 0), 0);
    EXPECT_EQ(m.wywolania, przed);
    // UstalRamkeTekstu leaves an element without points alone.
    GElement pusty;
    UstalRamkeTekstu(pusty);
    EXPECT_TRUE(pusty.Punkty.empty());
}

TEST(CzytajMapeDxf, TheLowerLeftCornerGoesToTheOriginWhateverItsSign)
{
    // The header extents lie inside the drawing, so after the shift by ExtMin the minimum is below zero.
    FalszywyMiernik miernik;
    const auto g = CzytajMapeDXF(std::string(KWT_FIXTURES) + "/dxf/f11_zasieg.dxf");
    ASSERT_TRUE(MaElementyDoRysowania(*g));
    EXPECT_DOUBLE_EQ(g->Minimum.X, 0);
    EXPECT_DOUBLE_EQ(g->Minimum.Y, 0);
    EXPECT_NEAR(g->Maksimum.X, 500, 1e-6); // LINE (0, 0)-(50, 40), x 10
    EXPECT_NEAR(g->Maksimum.Y, 400, 1e-6);
    // Every point of every element must end at or above zero, allowing for rounding.
    for (const auto& e : g->Elementy) {
        for (const auto& p : e->Punkty) {
            EXPECT_GE(p.X, -1e-9);
            EXPECT_GE(p.Y, -1e-9);
        }
    }
}

TEST(CzytajMapeDxf, NothingToDrawGivesZeroExtents)
{
    // Points only (no element), and an arc of equal angles (an element without points).
    FalszywyMiernik miernik;
    const auto punkty = CzytajMapeDXF(std::string(KWT_FIXTURES) + "/dxf/f12_punkty.dxf");
    EXPECT_FALSE(MaElementyDoRysowania(*punkty));
    const std::string plik = testing::TempDir() + "luk_bez_punktow.dxf";
    {
        std::FILE* f = std::fopen(plik.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // An ARC whose start and end angles are both 45 yields one element that has no points.
        std::fputs("  0\nARC\n 10\n5\n 20\n5\n 40\n1\n 50\n45\n 51\n45\n  0\nEOF\n", f);
        std::fclose(f);
    }
    const auto luk = CzytajMapeDXF(plik);
    // The file is removed before the assertions, so a failing ASSERT_EQ does not leave it behind.
    std::remove(plik.c_str());
    ASSERT_EQ(luk->Elementy.size(), 1u);
    EXPECT_FALSE(MaElementyDoRysowania(*luk));
    // Both drawings must have all-zero extents, width and height.
    for (const GGrafika* g : {punkty.get(), luk.get()}) {
        EXPECT_DOUBLE_EQ(g->Minimum.X, 0);
        EXPECT_DOUBLE_EQ(g->Minimum.Y, 0);
        EXPECT_DOUBLE_EQ(g->Maksimum.X, 0);
        EXPECT_DOUBLE_EQ(g->Maksimum.Y, 0);
        EXPECT_EQ(g->Szerokosc, 0);
        EXPECT_EQ(g->Wysokosc, 0);
    }
}

TEST(PrzepiszDxf, EachTextOfABlockIsMeasuredOnceForAllItsCopies)
{
    // 100 copies of a block of three long texts (a TEXT and a two-line MTEXT) and of a short label, and one long
    // text of another height: each long text is measured once (a short one costs less to measure again than to
    // keep), each copy's box as wide as the first; the measurer installed before is the one installed after.
    FalszywyMiernik miernik;
    Przepisanie p;
    const std::string dlugi(300, 'x');
    for (int i = 0; i < 100; ++i) {
        for (const std::string& tekst : {"Studnia S1 " + dlugi, "Rz. 101,55 " + dlugi, "Rz. 99,20 " + dlugi,
                                         std::string("S1")}) {
            GElement& e = p.Dodaj(rgTekst, {{0, 0, 0}, {0, 10, 0}});
            e.Tekst = tekst;
            e.WysokoscTekstu = 1.0;
        }
    }
    GElement& inny = p.Dodaj(rgTekst, {{0, 0, 0}, {0, 10, 0}});
    inny.Tekst = "Studnia S1 " + dlugi;
    inny.WysokoscTekstu = 2.0;
    p.g.PrzepiszDXF();
    // The three long texts are measured once each for all 100 copies, and the longer one of height
    // 2 adds one more call: 4 in total. The short label "S1" is measured for every copy, adding
    // 100.
    EXPECT_EQ(miernik.wywolania, 4 + 100);
    ASSERT_EQ(p.g.Elementy.size(), 401u);
    auto szerokosc = [&](size_t i) { return p[i].Punkty.at(2).X - p[i].Punkty.at(0).X; };
    // Copy i is compared with the element in the same place in the first copy, i % 4.
    for (size_t i = 4; i < 400; ++i) {
        EXPECT_EQ(szerokosc(i), szerokosc(i % 4)) << i;
    }
    EXPECT_GT(szerokosc(0), 0);
    // Height 2 must give a wider box than height 1 for the same text.
    EXPECT_GT(szerokosc(400), szerokosc(0));
    ASSERT_TRUE(MiernikTekstu);
    // The fake measurer must still be installed: "abc" at height 10 gives 9, and the count goes up
    // by one.
    EXPECT_EQ(MiernikTekstu("abc", "Arial Narrow", 10, 0, false, false), 9);
    EXPECT_EQ(miernik.wywolania, 4 + 100 + 1);
}
