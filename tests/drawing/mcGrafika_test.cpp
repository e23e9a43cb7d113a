// mcGrafika_test.cpp: element reset and copy, element boxes, drawing extents and shift, the global drawings per
// mode, and the segment hit band.
#include "drawing/mcGrafika.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>

namespace {

std::unique_ptr<GElement> Element(uint8_t rodzaj, std::initializer_list<std::pair<double, double>> punkty)
{
    auto el = std::make_unique<GElement>();
    el->Rodzaj = rodzaj;
    for (const auto& [x, y] : punkty) {
        el->Punkty.push_back(DPunkt{x, y, 0.0});
    }
    return el;
}

// An element whose every field differs from both the zero state and the reset values.
GElement Pelny()
{
    GElement el;
    el.Pokaz = 1;
    el.Rodzaj = 6;
    el.Warstwa = 300;
    el.Stan = 5;
    el.GruboscPiora = 4;
    el.KolorPiora = 0x123456;
    el.StylPiora = 3;
    el.WzorLinii = {1.0f, 2.0f};
    el.SkalaWzoru = 2.5;
    el.WzorTypuLinii = {3.0f, 4.0f, 5.0f};
    el.SkalaTypuLinii = 1.5;
    el.KolorWypelnienia = 0x00AA00;
    el.StylPedzla = 4;
    el.SkalaKreskowania = 100;
    el.Obrot = 45;
    el.Punkty = {{1.5, 2.5, 9.0}, {10.0, -4.0, 8.0}};
    el.PunktyCharakterystyczne = {{7, 7, 7}};
    el.PunktySrodkowe = {{8, 8, 8}};
    el.Srodek = {3.0, 4.0, 11.0};
    el.Promienie = {5.0, 6.0, 12.0};
    el.Ramka = {1, 2, 3, 4};
    el.TrybTekstu = 0;
    el.KatTekstu = 450;
    el.OrientacjaTekstu = 450;
    el.WysokoscTekstu = 12.5;
    el.WysokoscZaokraglona = 12;
    el.SzerokoscZnaku = 3;
    el.WagaCzcionki = 700;
    el.Podkreslenie = 1;
    el.Przekreslenie = 1;
    el.Kursywa = 1;
    el.ZestawZnakow = 238;
    el.NazwaCzcionki = "Liberation Serif";
    el.Tekst = "Zażółć";
    el.NazwaTypuLinii = "KRESKI";
    el.Promien = 7.5;
    el.Narysowany = 1;
    return el;
}

} // namespace

TEST(ElementTest, ANewElementIsAllZeroAndTheResetOneIsNot)
{
    const GElement nowy;
    EXPECT_EQ(nowy.GruboscPiora, 0);
    EXPECT_EQ(nowy.KolorWypelnienia, 0);
    EXPECT_EQ(nowy.TrybTekstu, 0);
    EXPECT_EQ(nowy.WysokoscTekstu, 0.0);
    EXPECT_EQ(nowy.WagaCzcionki, 0);
    EXPECT_TRUE(nowy.NazwaCzcionki.empty());

    GElement el = Pelny();
    ZerujElement(el);
    EXPECT_EQ(el.Pokaz, 0);
    EXPECT_EQ(el.Rodzaj, 0);
    EXPECT_EQ(el.Warstwa, 0);
    EXPECT_EQ(el.Stan, 0);
    EXPECT_EQ(el.GruboscPiora, 1);
    EXPECT_EQ(el.KolorPiora, 0);
    EXPECT_EQ(el.StylPiora, 0);
    EXPECT_EQ(el.KolorWypelnienia, 0xFFFFFF);
    EXPECT_EQ(el.StylPedzla, 0);
    EXPECT_EQ(el.Obrot, 0);
    EXPECT_TRUE(el.Punkty.empty());
    EXPECT_EQ(el.Srodek.X, 0.0);
    EXPECT_EQ(el.Srodek.Y, 0.0);
    EXPECT_EQ(el.Promienie.X, 0.0);
    EXPECT_EQ(el.Promienie.Y, 0.0);
    EXPECT_EQ(el.Ramka, TRect{});
    EXPECT_EQ(el.TrybTekstu, 1);
    EXPECT_EQ(el.KatTekstu, 0);
    EXPECT_EQ(el.OrientacjaTekstu, 0);
    EXPECT_EQ(el.WysokoscTekstu, 2.0);
    EXPECT_EQ(el.WysokoscZaokraglona, 2);
    EXPECT_EQ(el.SzerokoscZnaku, 0);
    EXPECT_EQ(el.WagaCzcionki, 100);
    EXPECT_EQ(el.Podkreslenie + el.Przekreslenie + el.Kursywa + el.ZestawZnakow, 0);
    EXPECT_EQ(el.NazwaCzcionki, "Arial Narrow");
    EXPECT_TRUE(el.Tekst.empty());
    EXPECT_EQ(el.Promien, 0.0);
    // Kept: dash patterns and scales, hatch scale, caches, line-type name, Narysowany, the Z members.
    EXPECT_EQ(el.WzorLinii, (std::vector<float>{1.0f, 2.0f}));
    EXPECT_EQ(el.SkalaWzoru, 2.5);
    EXPECT_EQ(el.WzorTypuLinii.size(), 3u);
    EXPECT_EQ(el.SkalaTypuLinii, 1.5);
    EXPECT_EQ(el.SkalaKreskowania, 100);
    EXPECT_EQ(el.PunktyCharakterystyczne.size(), 1u);
    EXPECT_EQ(el.PunktySrodkowe.size(), 1u);
    EXPECT_EQ(el.NazwaTypuLinii, "KRESKI");
    EXPECT_EQ(el.Narysowany, 1);
    EXPECT_EQ(el.Srodek.Z, 11.0);
    EXPECT_EQ(el.Promienie.Z, 12.0);
}

TEST(ElementTest, CopyTakesAttributesAndPointsButNotCachesNameOrShowFlag)
{
    const GElement zrodlo = Pelny();
    GElement cel;
    cel.Pokaz = 1;
    cel.NazwaTypuLinii = "CIAGLA";
    cel.Narysowany = 0;
    cel.Punkty = {{0, 0, 42.0}};
    KopiujElement(cel, zrodlo);
    EXPECT_EQ(cel.Pokaz, 0);
    EXPECT_EQ(cel.Rodzaj, 6);
    EXPECT_EQ(cel.Warstwa, 300);
    EXPECT_EQ(cel.Stan, 5);
    EXPECT_EQ(cel.GruboscPiora, 4);
    EXPECT_EQ(cel.KolorPiora, 0x123456);
    EXPECT_EQ(cel.StylPiora, 3);
    EXPECT_EQ(cel.WzorLinii, zrodlo.WzorLinii);
    EXPECT_EQ(cel.SkalaWzoru, 2.5);
    EXPECT_EQ(cel.WzorTypuLinii, zrodlo.WzorTypuLinii);
    EXPECT_EQ(cel.SkalaTypuLinii, 1.5);
    EXPECT_EQ(cel.KolorWypelnienia, 0x00AA00);
    EXPECT_EQ(cel.StylPedzla, 4);
    EXPECT_EQ(cel.SkalaKreskowania, 100);
    EXPECT_EQ(cel.Obrot, 45);
    EXPECT_EQ(cel.Ramka, (TRect{1, 2, 3, 4}));
    EXPECT_EQ(cel.Srodek.X, 3.0);
    EXPECT_EQ(cel.Srodek.Z, 0.0);
    EXPECT_EQ(cel.Promienie.Y, 6.0);
    EXPECT_EQ(cel.Promienie.Z, 0.0);
    EXPECT_EQ(cel.TrybTekstu, 0);
    EXPECT_EQ(cel.KatTekstu, 450);
    EXPECT_EQ(cel.OrientacjaTekstu, 450);
    EXPECT_EQ(cel.WysokoscTekstu, 12.5);
    EXPECT_EQ(cel.WysokoscZaokraglona, 12);
    EXPECT_EQ(cel.SzerokoscZnaku, 3);
    EXPECT_EQ(cel.WagaCzcionki, 700);
    EXPECT_EQ(cel.Podkreslenie + cel.Przekreslenie + cel.Kursywa, 3);
    EXPECT_EQ(cel.ZestawZnakow, 238);
    EXPECT_EQ(cel.NazwaCzcionki, "Liberation Serif");
    EXPECT_EQ(cel.Tekst, "Zażółć");
    EXPECT_EQ(cel.Promien, 7.5);
    ASSERT_EQ(cel.Punkty.size(), 2u);
    EXPECT_EQ(cel.Punkty[0].X, 1.5);
    EXPECT_EQ(cel.Punkty[1].Y, -4.0);
    EXPECT_EQ(cel.NazwaTypuLinii, "CIAGLA");
    EXPECT_TRUE(cel.PunktyCharakterystyczne.empty());
    EXPECT_TRUE(cel.PunktySrodkowe.empty());
    EXPECT_EQ(cel.Narysowany, 0);

    // A source without points leaves the destination's points.
    GElement bezPunktow = Pelny();
    bezPunktow.Punkty.clear();
    bezPunktow.Pokaz = 1;
    KopiujElement(cel, bezPunktow);
    EXPECT_EQ(cel.Punkty.size(), 2u);
    EXPECT_EQ(cel.Pokaz, 0);
}

TEST(ElementTest, BoxPerKindFromRoundedPoints)
{
    struct Przypadek {
        uint8_t rodzaj;
        std::initializer_list<std::pair<double, double>> punkty;
        TRect ramka;
    };
    const std::pair<double, double> p0{2.5, 3.5}, p1{10.4, -1.5}, p2{-6.6, 20.5}, p3{4.0, 4.0}, p4{30.0, -30.0};
    const Przypadek przypadki[] = {
        {rgPunkt, {p0, p1}, {2, 4, 2, 4}},
        {rgLinia, {p0, p1, p2}, {2, -2, 10, 4}},
        {rgLinia, {p0}, {2, 4, 2, 4}}, // too few points: only those that exist
        {rgLamana, {p0, p1, p2}, {-7, -2, 10, 20}},
        {rgProstokat, {p0, p1, p2, p3}, {-7, -2, 10, 20}},
        {rgElipsa, {p0, p2}, {-7, 4, 2, 20}},
        {rgWielokat, {p1, p0}, {2, -2, 10, 4}},
        {rgZaokraglonyProstokat, {p0, p1, p2}, {2, 4, 2, 4}},
        {rgLuk, {p0, p1, p2}, {-7, -2, 10, 20}},
        {rgWycinek, {p0, p1, p2, p3}, {2, 4, 2, 4}},
        {rgCieciwa, {p0, p1, p2, p3}, {2, 4, 2, 4}},
        {rgTekst, {p0, p1, p2, p3, p4}, {-7, -2, 10, 20}},
        {rgTekst, {p0, p1}, {2, -2, 10, 4}},
        {rgEtykieta, {p0, p1, p2, p3, p4}, {2, 4, 2, 4}},
        {rgWymiar, {p0, p1, p2, p3, p4, p3, p4}, {-7, -30, 30, 20}},
        {rgZnacznik, {p0, p4}, {2, 4, 2, 4}},
    };
    for (const Przypadek& p : przypadki) {
        auto el = Element(p.rodzaj, p.punkty);
        el->Ramka = {99, 99, 99, 99};
        UstalProstokatElementu(*el);
        EXPECT_EQ(el->Ramka, p.ramka) << "kind " << int(p.rodzaj) << " with " << p.punkty.size() << " points";
        EXPECT_EQ(el->Punkty[0].X, p.punkty.begin()->first) << "the stored points are not rounded";
    }
    auto pusty = Element(rgLinia, {});
    pusty->Ramka = {1, 2, 3, 4};
    UstalProstokatElementu(*pusty);
    EXPECT_EQ(pusty->Ramka, (TRect{1, 2, 3, 4}));
}

TEST(ElementTest, CentreIsTheMeanOfAtLeastTwoPoints)
{
    auto el = Element(rgWielokat, {{0, 0}, {3, 0}, {3, 6}});
    UstalSrodek(*el);
    EXPECT_DOUBLE_EQ(el->Srodek.X, 2.0);
    EXPECT_DOUBLE_EQ(el->Srodek.Y, 2.0);
    auto jeden = Element(rgPunkt, {{5, 5}});
    jeden->Srodek = {1, 2, 3};
    UstalSrodek(*jeden);
    EXPECT_EQ(jeden->Srodek.X, 1.0);
    EXPECT_EQ(jeden->Srodek.Y, 2.0);
}

TEST(GrafikaTest, ExtentsCountOnlyThePointsThatArePositions)
{
    GGrafika g;
    g.Elementy.push_back(Element(rgZaokraglonyProstokat, {{10, 10}, {20, 30}, {500, 500}}));
    g.Elementy.push_back(Element(rgTekst, {{5, 12}, {5, 15}, {8, 15}, {8, 12}, {-100, 900}}));
    g.Elementy.push_back(Element(rgLamana, {}));
    // Too few points for their kinds: only the points that exist count.
    g.Elementy.push_back(Element(rgZaokraglonyProstokat, {{12, 11}}));
    g.Elementy.push_back(Element(rgEtykieta, {{6, 29}, {7, 28}}));
    g.Minimum.Z = g.Maksimum.Z = g.Srodek.Z = 7.0;
    g.UstalMinMax();
    EXPECT_EQ(g.Minimum.X, 5.0);
    EXPECT_EQ(g.Minimum.Y, 10.0);
    EXPECT_EQ(g.Maksimum.X, 20.0);
    EXPECT_EQ(g.Maksimum.Y, 30.0);
    EXPECT_EQ(g.Szerokosc, 20);
    EXPECT_EQ(g.Wysokosc, 30);
    EXPECT_EQ(g.Srodek.X, 12.5);
    EXPECT_EQ(g.Srodek.Y, 20.0);
    EXPECT_EQ(g.Minimum.Z + g.Maksimum.Z + g.Srodek.Z, 21.0);
}

TEST(GrafikaTest, ExtentsEdgeCases)
{
    // Only negative coordinates: the maximum stays 0 and the centre is half the minimum.
    GGrafika ujemna;
    ujemna.Elementy.push_back(Element(rgLinia, {{-10, -20}, {-4, -6}}));
    ujemna.UstalMinMax();
    EXPECT_EQ(ujemna.Maksimum.X, 0.0);
    EXPECT_EQ(ujemna.Maksimum.Y, 0.0);
    EXPECT_EQ(ujemna.Szerokosc, 0);
    EXPECT_EQ(ujemna.Wysokosc, 0);
    EXPECT_EQ(ujemna.Srodek.X, -5.0);
    EXPECT_EQ(ujemna.Srodek.Y, -10.0);

    // Elements without points keep the start values; an empty drawing is not touched at all.
    GGrafika bezPunktow;
    bezPunktow.Elementy.push_back(Element(rgLinia, {}));
    bezPunktow.UstalMinMax();
    EXPECT_EQ(bezPunktow.Minimum.X, 1.0e9);
    EXPECT_EQ(bezPunktow.Maksimum.Y, 0.0);
    GGrafika pusta;
    pusta.Minimum = {3, 4, 0};
    pusta.Szerokosc = 77;
    pusta.UstalMinMax();
    EXPECT_EQ(pusta.Minimum.X, 3.0);
    EXPECT_EQ(pusta.Szerokosc, 77);

    // Rounding of the maximum goes halves to even.
    GGrafika polowki;
    polowki.Elementy.push_back(Element(rgLinia, {{0, 0}, {2.5, 3.5}}));
    polowki.UstalMinMax();
    EXPECT_EQ(polowki.Szerokosc, 2);
    EXPECT_EQ(polowki.Wysokosc, 4);
}

// A big map is measured by parts in parallel: parts without points, or with only negative coordinates, leave the
// extremes as one pass over the whole list finds them.
TEST(GrafikaTest, ExtentsOfABigMapByPartsMatchOnePass)
{
    GGrafika g;
    std::vector<double> x;
    std::vector<double> y;
    for (int i = 0; i < 120000; ++i) {
        if (i < 30000) {
            g.Elementy.push_back(Element(rgLinia, {}));
            continue;
        }
        const double a = -500.0 + (i * 7919 % 100003) * 0.0137;
        const double b = -900.0 + (i * 104729 % 99991) * 0.0091;
        g.Elementy.push_back(Element(rgLinia, {{a, b}, {a * 0.5, b - 3.0}}));
        x.insert(x.end(), {a, a * 0.5});
        y.insert(y.end(), {b, b - 3.0});
    }
    g.UstalMinMax();
    EXPECT_EQ(g.Minimum.X, std::min(1.0e9, *std::min_element(x.begin(), x.end())));
    EXPECT_EQ(g.Minimum.Y, std::min(1.0e9, *std::min_element(y.begin(), y.end())));
    EXPECT_EQ(g.Maksimum.X, std::max(0.0, *std::max_element(x.begin(), x.end())));
    EXPECT_EQ(g.Maksimum.Y, std::max(0.0, *std::max_element(y.begin(), y.end())));
}

TEST(GrafikaTest, ShiftMovesOnlyByThePositivePartOfTheMinimum)
{
    GGrafika g;
    g.Elementy.push_back(Element(rgLinia, {{-5, 20}, {10, 40.4}}));
    g.Elementy.push_back(Element(rgZaokraglonyProstokat, {{0, 30}, {10, 50}, {4, 6}}));
    g.Elementy.push_back(Element(rgPunkt, {}));
    g.UstalMinMax();
    ASSERT_EQ(g.Minimum.X, -5.0);
    ASSERT_EQ(g.Minimum.Y, 20.0);
    g.ObetnijMinimum();
    EXPECT_EQ(g.Elementy[0]->Punkty[0].X, -5.0);
    EXPECT_EQ(g.Elementy[0]->Punkty[0].Y, 0.0);
    EXPECT_DOUBLE_EQ(g.Elementy[0]->Punkty[1].Y, 20.4);
    EXPECT_EQ(g.Elementy[0]->Ramka, (TRect{-5, 0, 10, 20}));
    EXPECT_EQ(g.Elementy[1]->Punkty[1].Y, 30.0);
    EXPECT_EQ(g.Elementy[1]->Punkty[2].Y, 6.0) << "the round rectangle's size point is not a position";
    EXPECT_EQ(g.Minimum.Y, 20.0) << "the extents are left for the caller to recompute";

    GGrafika ujemna;
    ujemna.Elementy.push_back(Element(rgLinia, {{-5, -3}, {10, 40}}));
    ujemna.UstalMinMax();
    ujemna.Elementy[0]->Ramka = {};
    ujemna.ObetnijMinimum();
    EXPECT_EQ(ujemna.Elementy[0]->Punkty[0].Y, -3.0);
    EXPECT_EQ(ujemna.Elementy[0]->Ramka, TRect{}) << "nothing moves, nothing is recomputed";
}

TEST(GrafikaTest, InicjujEmptiesListsAndExtentsButKeepsCentreAndDxfData)
{
    GGrafika g;
    g.Elementy.push_back(Element(rgLinia, {{1, 2}, {30, 40}}));
    g.ElementyWczytane.push_back(Element(rgLinia, {}));
    g.UstalMinMax();
    g.Inicjuj();
    EXPECT_TRUE(g.Elementy.empty());
    EXPECT_TRUE(g.ElementyWczytane.empty());
    EXPECT_EQ(g.Szerokosc, 0);
    EXPECT_EQ(g.Wysokosc, 0);
    EXPECT_EQ(g.Minimum.X + g.Minimum.Y + g.Maksimum.X + g.Maksimum.Y, 0.0);
    EXPECT_EQ(g.Srodek.X, 15.5);
}

TEST(GrafikaTest, GlobalDrawingsPerMode)
{
    struct Przypadek {
        uint8_t tryb;
        bool robocza, profilu, dodatkowe;
    };
    for (const Przypadek& p :
         {Przypadek{0, false, false, false}, Przypadek{1, true, false, false}, Przypadek{2, true, false, false},
          Przypadek{3, false, true, false}, Przypadek{4, true, true, false}, Przypadek{5, true, true, false},
          Przypadek{6, false, true, true}, Przypadek{7, false, false, false}}) {
        UtworzGrafiki(p.tryb);
        ZerujGrafiki(p.tryb);
        ASSERT_TRUE(ElementWzorcowy) << int(p.tryb);
        EXPECT_EQ(ElementWzorcowy->NazwaCzcionki, "Arial Narrow") << int(p.tryb);
        EXPECT_EQ(bool(GrafikaRobocza), p.robocza) << int(p.tryb);
        EXPECT_EQ(bool(GrafikaProfilu), p.profilu) << int(p.tryb);
        EXPECT_EQ(bool(GrafikaDodatkowa1), p.dodatkowe) << int(p.tryb);
        EXPECT_EQ(bool(GrafikaDodatkowa2), p.dodatkowe) << int(p.tryb);
    }

    // Mode 5 empties the working drawing but not the profile drawing.
    UtworzGrafiki(5);
    GrafikaRobocza->Elementy.push_back(Element(rgLinia, {}));
    GrafikaProfilu->Elementy.push_back(Element(rgLinia, {}));
    ElementWzorcowy->Rodzaj = rgLinia;
    ZerujGrafiki(5);
    EXPECT_TRUE(GrafikaRobocza->Elementy.empty());
    EXPECT_EQ(GrafikaProfilu->Elementy.size(), 1u);
    EXPECT_EQ(ElementWzorcowy->Rodzaj, 0);
    UtworzGrafiki(5);
    ZerujGrafiki(5);
}

TEST(TrafienieTest, BandAroundAxisSegmentsIsHalfOpen)
{
    TolerancjaTrafienia = 3;
    struct Przypadek {
        TPoint a, b;
        int32_t x, y;
        bool trafiony;
    };
    const Przypadek przypadki[] = {
        // Horizontal: rows -3..2, columns 0..99.
        {{0, 0}, {100, 0}, 50, 0, true},
        {{0, 0}, {100, 0}, 0, -3, true},
        {{0, 0}, {100, 0}, 50, 2, true},
        {{0, 0}, {100, 0}, 50, 3, false},
        {{0, 0}, {100, 0}, 99, 0, true},
        {{0, 0}, {100, 0}, 100, 0, false},
        {{0, 0}, {100, 0}, -1, 0, false},
        {{100, 0}, {0, 0}, 50, -3, true},
        // Vertical (dx = 0): columns -3..2, rows 0..99.
        {{0, 0}, {0, 100}, -3, 50, true},
        {{0, 0}, {0, 100}, 3, 50, false},
        {{0, 0}, {0, 100}, 0, 100, false},
        {{0, 100}, {0, 0}, 2, 0, true},
        // Diagonal: no caps beyond the ends.
        {{0, 0}, {100, 100}, 50, 50, true},
        {{0, 0}, {100, 100}, 50, 54, true},
        {{0, 0}, {100, 100}, 50, 57, false},
        {{0, 0}, {100, 100}, -2, -2, false},
        {{0, 0}, {100, 100}, 103, 103, false},
        // Coinciding ends are never hit.
        {{7, 7}, {7, 7}, 7, 7, false},
        {{7, 7}, {7, 7}, 6, 7, false},
    };
    for (const Przypadek& p : przypadki) {
        EXPECT_EQ(TrafionyOdcinek(p.a, p.b, p.x, p.y), p.trafiony)
            << "(" << p.a.X << "," << p.a.Y << ")-(" << p.b.X << "," << p.b.Y << ") at " << p.x << "," << p.y;
    }
}

TEST(TrafienieTest, BothTwinsAgreeAndStayNearTheSegment)
{
    std::mt19937 gen(2024);
    std::uniform_int_distribution<int> c(-200, 200);
    std::uniform_int_distribution<int> t(0, 8);
    for (int i = 0; i < 2000; ++i) {
        TolerancjaTrafienia = static_cast<uint8_t>(t(gen));
        const TPoint a{c(gen), c(gen)}, b{c(gen), c(gen)};
        const int32_t x = c(gen) / 4 + (a.X + b.X) / 2, y = c(gen) / 4 + (a.Y + b.Y) / 2;
        const bool hit = TrafionyOdcinek(a, b, x, y);
        ASSERT_EQ(hit, TrafionyOdcinek2(a, b, x, y));
        if (hit) {
            // A hit lies within the tolerance of the segment's line, give or take the rounding of the corners.
            const double dx = b.X - a.X, dy = b.Y - a.Y, len = std::hypot(dx, dy);
            const double dist = std::fabs((x - a.X) * dy - (y - a.Y) * dx) / len;
            EXPECT_LE(dist, TolerancjaTrafienia + 1.5);
        }
    }
}
