// rysowanie_test.cpp: the element painters, drawing painting, markers, helpers and hit tests, read through the
// recording canvas (exact rounded coordinates and styles).
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "elementy.h"
#include "platform/canvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <array>
#include <vector>

using platform::RecordingCanvas;

namespace {

class Rysowanie : public ::testing::Test {
  protected:
    void SetUp() override
    {
        UstawDomyslne(5);
        UtworzGrafiki(5);
        ZerujGrafiki(5);
        TrafionyPunkt1 = {};
        TrafionyPunkt2 = {};
    }
};

std::vector<DPunkt> Okrag(double cx, double cy, double r, int n)
{
    std::vector<DPunkt> p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * 3.14159265358979 * i / n;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a), 0});
    }
    return p;
}

size_t Ile(const RecordingCanvas& c, std::string_view nazwa)
{
    return c.calls(nazwa).size();
}

} // namespace

TEST_F(Rysowanie, StylePerState)
{
    // Pen width [k * 2.3516]: 1 -> 2, 2 -> 5, 3 -> 7, 4 -> 9.
    struct Przypadek {
        uint8_t stan;
        platform::CanvasPen pen;
        platform::CanvasBrush brush;
        platform::Colour font;
    };
    const Przypadek przypadki[] = {
        {0, {0x123456, 7, 1}, {0x00FF00, 4}, 0x123456}, {1, {0x123456, 2, 0}, {0xFF00FF, 1}, 0x123456},
        {2, {0x0000FF, 1, 2}, {0x808080, 0}, 0xFFFFFF}, {3, {0xC0C0C0, 1, 2}, {0x1FFFFFFF, 1}, 0xC0C0C0},
        {4, {0x0000FF, 7, 1}, {0x0000FF, 4}, 0x0000FF}, {5, {0x0000FF, 7, 0}, {0xA4A0A0, 4}, 0xABCDEF},
        {6, {0x123456, 7, 1}, {0x00FF00, 4}, 0x123456}, {7, {0x123456, 7, 1}, {0x00FF00, 4}, 0x123456},
        {8, {0x000000, 7, 0}, {0x000000, 0}, 0x123456}, {9, {0x111111, 3, 3}, {0x222222, 3}, 0xABCDEF},
    };
    for (const Przypadek& p : przypadki) {
        GElement el = Element(rgWielokat, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, p.stan);
        el.GruboscPiora = 3;
        el.KolorPiora = 0x123456;
        el.StylPiora = 1;
        el.KolorWypelnienia = 0x00FF00;
        el.StylPedzla = 4;
        RecordingCanvas c;
        c.pen() = {0x111111, 3, 3};
        c.brush() = {0x222222, 3};
        c.font().color = 0xABCDEF;
        NarysujElement(el, c, 0, 1.0, 0);
        EXPECT_EQ(c.pen(), p.pen) << int(p.stan);
        EXPECT_EQ(c.brush(), p.brush) << int(p.stan);
        EXPECT_EQ(c.font().color, p.font) << int(p.stan);
    }
    // State 4 of a pen width 1 element: [2 s]; state 5 fill already grey gives the green-grey.
    GElement el = Element(rgWielokat, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, 4);
    RecordingCanvas c;
    NarysujElement(el, c, 0, 1.0, 0);
    EXPECT_EQ(c.pen().width, 5);
    el.Stan = 5;
    el.KolorWypelnienia = 0xA4A0A0;
    NarysujElement(el, c, 0, 1.0, 0);
    EXPECT_EQ(c.brush().color, 0xC0DCC0u);
    NarysujElement2(el, c, 0, 1.0, 0);
    EXPECT_EQ(c.pen().width, 9);
}

TEST_F(Rysowanie, DashPatterns)
{
    GElement el = Element(rgLinia, {{0, 0, 0}, {100, 50, 0}});
    el.StylPiora = 1;
    RecordingCanvas c;
    NarysujElement(el, c, 10, 1.0, -20);
    EXPECT_EQ(c.log().back(), "GpLines FF000000 2 15,5 | 10 -20 110 30");
    EXPECT_EQ(el.SkalaWzoru, 1.0);
    el.WzorTypuLinii = {4.0f, 1.5f, 0.5f, 1.5f};
    el.SkalaTypuLinii = 2.5;
    c.clear();
    NarysujElement(el, c, 0, 1.0, 0);
    EXPECT_EQ(c.log().back(), "GpLines FF000000 2 4,1.5,0.5,1.5 | 0 0 100 50");
    EXPECT_EQ(el.SkalaWzoru, 2.5);
    // A pattern emptied behind the painter's back (state 7 keeps it) paints with the default, never fails.
    el.Stan = 7;
    el.WzorLinii.clear();
    c.clear();
    NarysujElement(el, c, 0, 1.0, 0);
    EXPECT_EQ(c.log().back(), "GpLines FF000000 2 15,5 | 0 0 100 50");
    // State 4: (2, 1) for lines, (1, 3) for arcs.
    el.Stan = 4;
    c.clear();
    NarysujElement(el, c, 0, 1.0, 0);
    EXPECT_EQ(c.calls("GpLines").at(0), "GpLines FFFF0000 5 2,1 | 0 0 100 50");
}

TEST_F(Rysowanie, DashedArcLeavesOutEveryFourthSample)
{
    std::vector<DPunkt> p;
    for (int i = 0; i <= 8; ++i) {
        p.push_back({i * 10.0, 0, 0});
    }
    GElement el = Element(rgLuk, p);
    el.StylPiora = 1;
    RecordingCanvas c;
    NarysujElement(el, c, 0, 1.0, 0);
    EXPECT_EQ(
        c.log().back(),
        "GpLines FF000000 2 - | 0 0 10 0 | 10 0 20 0 | 20 0 30 0 | 40 0 50 0 | 50 0 60 0 | 60 0 70 0 | 70 0 80 0");
    // Seven samples (n = 6): the segment ending at 4 is left out, 6 is drawn by the rule itself.
    el.Punkty.resize(7);
    UstalProstokatElementu(el);
    c.clear();
    NarysujElement(el, c, 0, 1.0, 0);
    EXPECT_EQ(c.log().back(), "GpLines FF000000 2 - | 0 0 10 0 | 10 0 20 0 | 20 0 30 0 | 40 0 50 0 | 50 0 60 0");
}

TEST_F(Rysowanie, SizeTestAndSecondPainter)
{
    // Round rectangle, pie, chord and marker have a one-point box: only NarysujElement2 paints them.
    GElement rr = Element(rgZaokraglonyProstokat, {{0, 0, 0}, {100, 60, 0}, {10, 6, 0}});
    GElement pie = Element(rgWycinek, {{0, 0, 0}, {100, 100, 0}, {100, 50, 0}, {50, 100, 0}});
    GElement zn = Element(rgZnacznik, {{7, 9, 0}});
    zn.Srodek = {20, 30, 0};
    RecordingCanvas c;
    NarysujElement(rr, c, 0, 2.0, 0);
    NarysujElement(pie, c, 0, 2.0, 0);
    NarysujElement(zn, c, 0, 2.0, 0);
    EXPECT_TRUE(c.log().empty());
    NarysujElement2(rr, c, 5, 2.0, 7);
    NarysujElement2(pie, c, 0, 1.0, 0);
    NarysujElement2(zn, c, 1, 1.5, 0);
    EXPECT_EQ(c.log().at(0), "RoundRect 5 7 205 127 20 12 [pen $000000 2 0] [brush $FFFFFF 0]");
    EXPECT_EQ(c.log().at(1), "Pie 0 0 100 100 100 50 50 100 [pen $000000 2 0] [brush $FFFFFF 0]");
    EXPECT_EQ(c.log().at(2), "GpEllipse FF000000 6 - | 17 31 28 28");
    EXPECT_EQ(c.log().at(3), "GpFillEllipse FF000000 -1 | 17 31 28 28");
    // A line of 5 x 5 zoomed units is skipped, 6 x 0 is painted.
    GElement maly = Element(rgLinia, {{0, 0, 0}, {5, 5, 0}});
    GElement dlugi = Element(rgLinia, {{0, 0, 0}, {6, 0, 0}});
    c.clear();
    NarysujElement(maly, c, 0, 1.0, 0);
    EXPECT_TRUE(c.log().empty());
    NarysujElement(dlugi, c, 0, 1.0, 0);
    EXPECT_EQ(c.log().size(), 1u);
}

TEST_F(Rysowanie, ViewPositionsRoundHalvesToEven)
{
    GElement el = Element(rgLamana, {{0.5, 1.5, 0}, {2.5, -2.5, 0}, {100, 3.5, 0}});
    RecordingCanvas c;
    NarysujElement(el, c, 100, 1.0, -7);
    EXPECT_EQ(c.log().back(), "GpLines FF000000 2 - | 100 -5 102 -9 | 102 -9 200 -3");
    GElement px = Element(rgPunkt, {{10.5, 11.5, 0}});
    c.clear();
    NarysujElement2(px, c, 0, 1.0, 0);
    EXPECT_EQ(c.log().back(), "Pixel 10 12 $000000");
}

TEST_F(Rysowanie, TextHeightLimitAndFont)
{
    GElement el = Element(rgTekst, {{0, 0, 0}, {0, 20, 0}, {50, 20, 0}, {50, 0, 0}});
    el.Tekst = "Żółw 12";
    el.NazwaCzcionki = "Arial Narrow";
    el.KatTekstu = 300;
    el.OrientacjaTekstu = 300;
    el.WagaCzcionki = 700;
    el.Kursywa = 1;
    el.WysokoscTekstu = 10.0; // zoom 1.0: h = 10, not written
    RecordingCanvas c;
    NarysujElement(el, c, 3, 1.0, 4);
    EXPECT_EQ(Ile(c, "TextOut"), 0u);
    el.WysokoscTekstu = 10.5; // 10.5 -> 10 (halves to even), still not written
    NarysujElement(el, c, 3, 1.0, 4);
    EXPECT_EQ(Ile(c, "TextOut"), 0u);
    el.WysokoscTekstu = 11.0;
    el.SzerokoscZnaku = 3;
    NarysujElement(el, c, 3, 1.0, 4);
    ASSERT_EQ(Ile(c, "TextOut"), 1u);
    EXPECT_EQ(c.calls("TextOut").at(0), "TextOut 3 24 \"Żółw 12\" [font $000000 Arial Narrow 11 3 -300 300 700 100]");
    // Text mode other than 1: nothing written; state 1 outlines the box.
    el.TrybTekstu = 0;
    el.Stan = 1;
    c.clear();
    NarysujElement(el, c, 0, 1.0, 0);
    EXPECT_EQ(c.log().size(), 1u);
    EXPECT_EQ(c.log().at(0), "Polygon 0 0 0 20 50 20 50 0 [pen $000000 2 0] [brush $FF00FF 1]");
}

TEST_F(Rysowanie, DimensionDrawsLineAndArrowheads)
{
    GElement el =
        Element(rgWymiar, {{0, 0, 0}, {100, 0, 0}, {10, 5, 0}, {10, -5, 0}, {90, 5, 0}, {90, -5, 0}, {50, 10, 0}});
    el.WysokoscZaokraglona = 14; // 1.4 -> 1: no label
    el.WagaCzcionki = 700;
    RecordingCanvas c;
    NarysujElement(el, c, 0, 1.0, 0);
    ASSERT_EQ(c.log().size(), 4u);
    EXPECT_EQ(c.log().at(0), "MoveTo 0 0");
    EXPECT_EQ(c.log().at(1).substr(0, 13), "LineTo 100 0 ");
    EXPECT_EQ(c.log().at(2).substr(0, 24), "Polygon 0 0 10 5 10 -5 [");
    EXPECT_EQ(c.log().at(3).substr(0, 26), "Polygon 100 0 90 5 90 -5 [");
    EXPECT_EQ(c.pen().width, 2);
    el.WysokoscZaokraglona = 25; // 2.5 -> 2: the label pen thickens
    NarysujElement(el, c, 0, 1.0, 0);
    EXPECT_EQ(c.pen().width, 7);
    EXPECT_EQ(FlagaTekstu, 0);
}

TEST_F(Rysowanie, GripsByKindAndState)
{
    struct Przypadek {
        GElement el;
        size_t kwadraty;
        size_t kola;
    };
    std::vector<Przypadek> przypadki;
    przypadki.push_back({Element(rgLinia, {{0, 0, 0}, {100, 0, 0}}, 4), 2, 0});
    przypadki.push_back({Element(rgWielokat, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 90, 0}}, 4), 4, 0});
    przypadki.push_back({Element(rgElipsa, Okrag(0, 0, 100, 60), 4), 5, 0});
    przypadki.push_back({Element(rgLuk, Okrag(0, 0, 100, 20), 4), 3, 0});
    przypadki.push_back({Element(rgWielokat, {{0, 0, 0}, {100, 0, 0}, {50, 80, 0}}, 6), 3, 3});
    for (Przypadek& p : przypadki) {
        RecordingCanvas c;
        NarysujElement(p.el, c, 0, 1.0, 0);
        const std::string kolor = p.el.Stan == 4 ? "FFFF0000" : "FF008000";
        EXPECT_EQ(Ile(c, "GpPolygon " + kolor + " 1"), p.kwadraty) << int(p.el.Rodzaj);
        EXPECT_EQ(Ile(c, "GpEllipse " + kolor + " 1"), p.kola) << int(p.el.Rodzaj);
    }
    // The triangle's circles sit on the side midpoints, the last between point 2 and point 0; side 8 s.
    RecordingCanvas c;
    NarysujElement(przypadki.back().el, c, 0, 1.0, 0);
    EXPECT_EQ(c.calls("GpEllipse").at(2), "GpEllipse FF008000 1 - | 15.5936 30.5936 18.8128 18.8128");
}

TEST_F(Rysowanie, HighlightedPolylineDrawsTheSideLastHit)
{
    GElement el = Element(rgLamana, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, 5);
    el.KolorPiora = 0x00FF00;
    el.GruboscPiora = 2;
    TrafionyPunkt1 = el.Punkty[1];
    TrafionyPunkt2 = el.Punkty[2];
    RecordingCanvas c;
    NarysujElement(el, c, 0, 1.0, 0);
    ASSERT_EQ(c.log().size(), 2u);
    EXPECT_EQ(c.log().at(0), "GpLines FF00FF00 5 - | 0 0 100 0 | 100 0 100 100");
    EXPECT_EQ(c.log().at(1), "GpLines FFFF0000 7 - | 100 0 100 100");
    c.clear();
    NarysujElement2(el, c, 0, 1.0, 0);
    ASSERT_EQ(c.log().size(), 1u);
    EXPECT_EQ(c.log().at(0), "GpLines FFFF0000 9 - | 0 0 100 0 | 100 0 100 100");
}

TEST_F(Rysowanie, FilledShapesAndHatches)
{
    GElement el = Element(rgProstokat, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    el.KolorWypelnienia = 0x0000FF;
    RecordingCanvas c;
    for (int styl = 0; styl <= 8; ++styl) {
        el.StylPedzla = styl;
        c.clear();
        NarysujElement(el, c, 0, 1.0, 0);
        ASSERT_EQ(c.log().at(0), "GpPolygon FF000000 2 - | 0 0 10 0 10 10 0 10") << styl;
        if (styl == 1) {
            EXPECT_EQ(c.log().size(), 1u);
        } else {
            const int hatch = styl >= 2 && styl <= 7 ? styl - 2 : -1;
            EXPECT_EQ(c.log().at(1), "GpFillPolygon FFFF0000 " + std::to_string(hatch) + " | 0 0 10 0 10 10 0 10");
        }
    }
}

TEST_F(Rysowanie, TooFewPointsAreSkippedByPaintersAndHitTests)
{
    const std::pair<uint8_t, size_t> braki[] = {
        {rgPunkt, 0},   {rgLinia, 1},   {rgLamana, 0}, {rgElipsa, 45}, {rgZaokraglonyProstokat, 2},
        {rgWycinek, 3}, {rgCieciwa, 3}, {rgTekst, 3},  {rgWymiar, 6},  {rgProstokat, 0},
        {rgLuk, 1}};
    for (auto [rodzaj, ile] : braki) {
        GElement el;
        ZerujElement(el);
        el.Rodzaj = rodzaj;
        el.Punkty.assign(ile, DPunkt{3, 4, 0});
        el.Ramka = TRect{-1000, -1000, 1000, 1000};
        for (uint8_t stan : {0, 1, 4, 5, 6}) {
            el.Stan = stan;
            RecordingCanvas c;
            NarysujElement(el, c, 0, 1.0, 0);
            NarysujElement2(el, c, 0, 1.0, 0);
            for (const std::string& l : c.log()) {
                ADD_FAILURE() << int(rodzaj) << ": " << l;
            }
        }
        TolerancjaTrafienia = 5;
        EXPECT_FALSE(TrafionyElement(el, 3, 4)) << int(rodzaj);
    }
}

TEST(Pomocnicze, ColoursPointsAndMidpoints)
{
    EXPECT_EQ(KolorGDIPlus(0x0000FF, 255), 0xFFFF0000u);
    EXPECT_EQ(KolorGPAlfa(0xFF0000, 255), 0xFF0000FFu);
    GElement luk = Element(rgLuk, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    UstalPunktyGP(luk);
    ASSERT_EQ(luk.PunktyCharakterystyczne.size(), 3u);
    EXPECT_EQ(luk.PunktyCharakterystyczne[1].X, 2.0);
    luk.Punkty.resize(2);
    UstalPunktyGP(luk);
    EXPECT_EQ(luk.PunktyCharakterystyczne[1].X, 0.0); // rnd(0.5) = 0
    GElement trojkat = Element(rgWielokat, {{0, 0, 0}, {10, 0, 0}, {0, 20, 0}});
    UstalPunktySrodkowe(trojkat);
    ASSERT_EQ(trojkat.PunktySrodkowe.size(), 3u);
    EXPECT_EQ(trojkat.PunktySrodkowe[2].X, 0.0);
    EXPECT_EQ(trojkat.PunktySrodkowe[2].Y, 10.0);
    GElement linia = Element(rgLinia, {{0, 0, 0}, {10, 0, 0}});
    UstalPunktySrodkowe(linia);
    EXPECT_EQ(linia.PunktySrodkowe.size(), 1u);
    RecordingCanvas c;
    NapiszTekst(c, "x", TPoint{1, 2}, 3.0, 4.0);
    EXPECT_TRUE(c.log().empty());
}

TEST_F(Rysowanie, VisibleElementsAreCulledAndMarked)
{
    GGrafika g;
    // View at zoom 2, offsets (-200, -100): window x 100..150, y 50..100 in map units (width 100, height 100).
    auto dodaj = [&](double x1, double y1, double x2, double y2) {
        g.Elementy.push_back(std::make_unique<GElement>(Element(rgLinia, {{x1, y1, 0}, {x2, y2, 0}})));
    };
    dodaj(150, 60, 170, 70); // touches the right edge: painted
    dodaj(151, 60, 170, 70); // one unit outside: not painted
    dodaj(120, 60, 122, 62); // 4 x 4 zoomed: below MinimalnyRozmiar 6
    dodaj(120, 60, 123, 60); // 6 x 0 zoomed: painted
    dodaj(20, 20, 80, 49);   // below the window
    RecordingCanvas c;
    g.NarysujWidoczne(c, -200, 2.0, -100, 100, 100);
    std::vector<int> narysowane;
    for (const auto& el : g.Elementy) {
        narysowane.push_back(el->Narysowany);
    }
    EXPECT_EQ(narysowane, (std::vector<int>{1, 0, 0, 1, 0}));
    EXPECT_EQ(Ile(c, "GpLines"), 2u);
    // NarysujWidoczne2: window in map units, zoom 1, offsets 0, no size test.
    c.clear();
    g.NarysujWidoczne2(c, 100, 50, 125, 100);
    EXPECT_EQ(Ile(c, "GpLines"), 2u);
    EXPECT_EQ(c.log().at(0), "GpLines FF000000 2 - | 120 60 122 62");
    c.clear();
    g.NarysujWszystko(c, 0, 1.0, 0); // the two short lines fail the size test at zoom 1
    EXPECT_EQ(Ile(c, "GpLines"), 3u);
    c.clear();
    g.NarysujWszystko2(c, 0, 1.0, 0);
    EXPECT_EQ(Ile(c, "GpLines"), 5u);
}

TEST_F(Rysowanie, VisibleElementsOfABigListAreFoundInListOrder)
{
    // 100 000 elements (a big list is searched by parts in parallel), of which two in five are painted; all were
    // marked as painted by an earlier picture.
    GGrafika g;
    for (int k = 0; k < 20000; ++k) {
        const double y = 50 + k % 50;
        const int32_t kolor = k % 7 == 1 ? 0xFF : 0x00FF00;
        for (const auto& [x1, y1, x2, y2] : std::vector<std::array<double, 4>>{{150, y, 170, y + 10},
                                                                               {151, y, 170, y},
                                                                               {120, y, 122, y + 2},
                                                                               {120.0 + k % 20, y, 126.0 + k % 20, y},
                                                                               {20, 20, 80, 49}}) {
            auto el = std::make_unique<GElement>(Element(rgLinia, {{x1, y1, 0}, {x2, y2, 0}}));
            el->KolorPiora = kolor;
            el->Narysowany = 1;
            g.Elementy.push_back(std::move(el));
        }
    }
    // The last painted element is highlighted: its style keeps the font colour the one before it left.
    g.Elementy[g.Elementy.size() - 2]->Stan = 5;
    RecordingCanvas c;
    g.NarysujWidoczne(c, -200, 2.0, -100, 100, 100);
    RecordingCanvas poKolei;
    size_t narysowane = 0;
    for (size_t i = 0; i < g.Elementy.size(); ++i) {
        GElement& el = *g.Elementy[i];
        EXPECT_EQ(el.Narysowany, i % 5 == 0 || i % 5 == 3 ? 1 : 0) << i;
        if (el.Narysowany) {
            NarysujElement(el, poKolei, -200, 2.0, -100);
            ++narysowane;
        }
    }
    EXPECT_EQ(narysowane, 40000u);
    EXPECT_EQ(c.log(), poKolei.log());
    EXPECT_EQ(c.pen().color, poKolei.pen().color);
    EXPECT_EQ(c.brush().color, poKolei.brush().color);
    EXPECT_EQ(c.font().color, poKolei.font().color);

    // Painted by threads on an image, the canvas is left in the style painting in order leaves.
    QImage obraz(300, 300, QImage::Format_RGB32);
    obraz.fill(Qt::white);
    QPainter painter(&obraz);
    platform::PainterCanvas naObrazie(painter);
    g.NarysujWidoczne(naObrazie, -200, 2.0, -100, 100, 100);
    EXPECT_EQ(naObrazie.pen().color, poKolei.pen().color);
    EXPECT_EQ(naObrazie.pen().width, poKolei.pen().width);
    EXPECT_EQ(naObrazie.brush().color, poKolei.brush().color);
    EXPECT_EQ(naObrazie.font().color, poKolei.font().color);
    EXPECT_NE(poKolei.font().color, poKolei.pen().color);
}

TEST_F(Rysowanie, MoveCrossAndSelectionRectangle)
{
    RecordingCanvas c;
    c.brush().color = 0x123456;
    NarysujKrzyzPrzesuwu(c, 100, -50);
    ASSERT_EQ(c.log().size(), 5u);
    EXPECT_EQ(c.log().at(0).substr(0, 32), "Polygon 100 40 130 0 110 0 110 -");
    EXPECT_NE(c.log().at(0).find(" 70 0 [pen $808080 1 0] [brush $123456 1]"), std::string::npos);
    EXPECT_EQ(c.log().at(2).substr(0, 14), "LineTo 110 -50");
    EXPECT_EQ(c.log().at(4).substr(0, 14), "LineTo 100 -40");
    PoczatekRamki = TPoint{5, 7};
    KoniecRamki = TPoint{-3, 1};
    c.clear();
    NarysujRamkeZaznaczenia(c, 10, 20, 1.5);
    EXPECT_EQ(c.log().at(0), "Rectangle 18 30 6 22 [pen $000000 1 2] [brush $123456 1]");
}

TEST_F(Rysowanie, ElementHitTest)
{
    TolerancjaTrafienia = 3;
    GElement kw = Element(rgWielokat, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}});
    EXPECT_TRUE(TrafionyElement(kw, 50, 1));
    EXPECT_EQ(TrafionyPunkt2.X, 100.0);
    // The closing side is tested last and reports (last point, point 0).
    EXPECT_TRUE(TrafionyElement(kw, 1, 50));
    EXPECT_EQ(TrafionyPunkt1.Y, 100.0);
    EXPECT_EQ(TrafionyPunkt2.Y, 0.0);
    EXPECT_EQ(TrafionyPunkt2.X, 0.0);
    // Inside the filled shape, away from its sides: no hit.
    EXPECT_FALSE(TrafionyElement(kw, 50, 50));
    // A polyline is open: the closing side does not count.
    GElement lam = Element(rgLamana, std::vector<DPunkt>(kw.Punkty.begin(), kw.Punkty.end()));
    EXPECT_FALSE(TrafionyElement(lam, 1, 50));
    // A text is hit inside its box; the hit points keep their values.
    GElement tekst = Element(rgTekst, {{0, 0, 0}, {0, 20, 0}, {50, 20, 0}, {50, 0, 0}});
    TrafionyPunkt1 = DPunkt{7, 7, 7};
    EXPECT_TRUE(TrafionyElement(tekst, 25, 10));
    EXPECT_FALSE(TrafionyElement(tekst, 50, 10)); // right edge out
    EXPECT_EQ(TrafionyPunkt1.X, 7.0);
    GElement linia = Element(rgLinia, {{0, 0, 0}, {0, 0, 0}});
    EXPECT_FALSE(TrafionyElement(linia, 0, 0));
}
