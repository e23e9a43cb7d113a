// przeksztalcenia_test.cpp: moves, scaling and the cut of a drawing's elements, selected by layer or by state.
#include "drawing/mcGrafika.h"
#include "elementy.h"
#include "platform/numbers.h"

#include <gtest/gtest.h>

using platform::rnd;

namespace {

GElement& Dodaj(GGrafika& g, GElement el)
{
    g.Elementy.push_back(std::make_unique<GElement>(std::move(el)));
    return *g.Elementy.back();
}

void OczekujPunkty(const GElement& el, std::vector<std::pair<double, double>> oczekiwane)
{
    ASSERT_EQ(el.Punkty.size(), oczekiwane.size());
    for (size_t i = 0; i < oczekiwane.size(); ++i) {
        EXPECT_DOUBLE_EQ(el.Punkty[i].X, oczekiwane[i].first) << "point " << i;
        EXPECT_DOUBLE_EQ(el.Punkty[i].Y, oczekiwane[i].second) << "point " << i;
    }
}

TEST(Przesun, MovesOnlyItsLayerButRecomputesEveryBox)
{
    GGrafika g;
    GElement& naWarstwie = Dodaj(g, Element(rgLinia, {{0, 0}, {10, 5}}));
    naWarstwie.Warstwa = 3;
    GElement& inna = Dodaj(g, Element(rgLinia, {{1, 1}, {2, 2}}));
    inna.Warstwa = 4;
    inna.Ramka = {-9, -9, -9, -9};
    // A 32-bit layer whose low byte is 3 is not layer 3.
    GElement& wysoka = Dodaj(g, Element(rgLinia, {{1, 1}, {2, 2}}));
    wysoka.Warstwa = 259;
    GElement& pusty = Dodaj(g, GElement{});
    pusty.Warstwa = 3;
    pusty.Ramka = {7, 7, 7, 7};

    g.Przesun(100, -20, 3);

    OczekujPunkty(naWarstwie, {{100, -20}, {110, -15}});
    EXPECT_EQ(naWarstwie.Ramka, (TRect{100, -20, 110, -15}));
    OczekujPunkty(inna, {{1, 1}, {2, 2}});
    EXPECT_EQ(inna.Ramka, (TRect{1, 1, 2, 2}));
    OczekujPunkty(wysoka, {{1, 1}, {2, 2}});
    EXPECT_EQ(pusty.Ramka, (TRect{7, 7, 7, 7}));
}

TEST(PrzesunStan, RoundRectangleMovesItsCornersAndKeepsItsCornerSize)
{
    GGrafika g;
    GElement& zaokraglony = Dodaj(g, Element(rgZaokraglonyProstokat, {{0, 0}, {20, 10}, {4, 3}}, 7));
    GElement& wielokat = Dodaj(g, Element(rgWielokat, {{0, 0}, {5, 0}, {5, 5}}, 7));
    GElement& normalny = Dodaj(g, Element(rgWielokat, {{0, 0}, {5, 0}, {5, 5}}, 0));

    g.PrzesunStan(-3, 8, 7);

    OczekujPunkty(zaokraglony, {{-3, 8}, {17, 18}, {4, 3}});
    OczekujPunkty(wielokat, {{-3, 8}, {2, 8}, {2, 13}});
    OczekujPunkty(normalny, {{0, 0}, {5, 0}, {5, 5}});
    EXPECT_EQ(wielokat.Ramka, (TRect{-3, 8, 2, 13}));
}

TEST(Obetnij, ShiftsEveryElementAndLeavesOneWithoutPoints)
{
    GGrafika g;
    GElement& a = Dodaj(g, Element(rgLamana, {{10.5, 20}, {30, 40}}));
    a.Warstwa = 9;
    a.Stan = 5;
    GElement& zaokraglony = Dodaj(g, Element(rgZaokraglonyProstokat, {{10, 10}, {20, 20}, {2, 2}}));
    GElement& pusty = Dodaj(g, GElement{});
    pusty.Ramka = {1, 2, 3, 4};

    g.Obetnij(10.0, 2.5);

    OczekujPunkty(a, {{0.5, 17.5}, {20, 37.5}});
    EXPECT_EQ(a.Ramka, (TRect{0, 18, 20, 38})); // halves to even: 0.5 -> 0, 17.5 -> 18, 37.5 -> 38
    OczekujPunkty(zaokraglony, {{0, 7.5}, {10, 17.5}, {2, 2}});
    EXPECT_EQ(pusty.Ramka, (TRect{1, 2, 3, 4}));
}

TEST(PowiekszStan, ScalesPointsHeightsRadiiAndCentre)
{
    struct Przypadek {
        double wysokosc;
        double wspolczynnik;
        double nowaWysokosc;
        uint16_t zaokraglona;
    };
    // The rounded height takes halves to the even neighbour.
    const Przypadek przypadki[] = {{2.5, 2.0, 5.0, 5}, {1.25, 2.0, 2.5, 2}, {1.75, 2.0, 3.5, 4}, {2.0, 3.0, 6.0, 6}};
    for (const Przypadek& p : przypadki) {
        GGrafika g;
        GElement& tekst = Dodaj(g, Element(rgTekst, {{1, 2}, {3, 2}, {3, 4}, {1, 4}}, 7));
        tekst.WysokoscTekstu = p.wysokosc;
        tekst.Srodek = {2, 3, 0};
        tekst.Promienie = {1, 0.5, 0};

        g.PowiekszStan(7, p.wspolczynnik);

        const double k = p.wspolczynnik;
        EXPECT_DOUBLE_EQ(tekst.WysokoscTekstu, p.nowaWysokosc);
        EXPECT_EQ(tekst.WysokoscZaokraglona, p.zaokraglona) << "height " << p.wysokosc;
        OczekujPunkty(tekst, {{k, 2 * k}, {3 * k, 2 * k}, {3 * k, 4 * k}, {k, 4 * k}});
        EXPECT_DOUBLE_EQ(tekst.Srodek.X, 2 * k);
        EXPECT_DOUBLE_EQ(tekst.Srodek.Y, 3 * k);
        EXPECT_DOUBLE_EQ(tekst.Promienie.X, k);
        EXPECT_DOUBLE_EQ(tekst.Promienie.Y, 0.5 * k);
        EXPECT_EQ(tekst.Ramka, (TRect{rnd(k), rnd(2 * k), rnd(3 * k), rnd(4 * k)}));
    }
}

TEST(Powieksz, ScalesTheCornerSizeTooAndOnlyItsLayer)
{
    GGrafika g;
    GElement& zaokraglony = Dodaj(g, Element(rgZaokraglonyProstokat, {{1, 1}, {5, 3}, {2, 2}}));
    zaokraglony.Warstwa = 2;
    zaokraglony.WysokoscTekstu = 2.0;
    GElement& inny = Dodaj(g, Element(rgLinia, {{1, 1}, {5, 3}}));
    inny.Warstwa = 258;
    inny.WysokoscTekstu = 2.0;

    g.Powieksz(2, 0.5);

    OczekujPunkty(zaokraglony, {{0.5, 0.5}, {2.5, 1.5}, {1, 1}});
    EXPECT_DOUBLE_EQ(zaokraglony.WysokoscTekstu, 1.0);
    EXPECT_EQ(zaokraglony.WysokoscZaokraglona, 1);
    OczekujPunkty(inny, {{1, 1}, {5, 3}});
    EXPECT_DOUBLE_EQ(inny.WysokoscTekstu, 2.0);
}

TEST(Wytnij, KeepsShiftedCopiesOfTheElementsThatMeetTheRectangle)
{
    GGrafika g;
    Dodaj(g, Element(rgLinia, {{0, 0}, {5, 5}}));
    // A round rectangle's box counts its corners only, but the copy's box and centre take all its points.
    GElement& zaokraglony = Dodaj(g, Element(rgZaokraglonyProstokat, {{100, 100}, {120, 110}, {3, 3}}, 5));
    zaokraglony.Pokaz = 1;
    zaokraglony.Warstwa = 6;
    // Touching the rectangle's edge counts as meeting it.
    Dodaj(g, Element(rgPunkt, {{200, 150}}));

    g.Wytnij(100, 100, 200, 150);

    ASSERT_EQ(g.Elementy.size(), 2u);
    const GElement& k0 = *g.Elementy[0];
    EXPECT_EQ(k0.Rodzaj, rgZaokraglonyProstokat);
    EXPECT_EQ(k0.Warstwa, 6);
    EXPECT_EQ(k0.Stan, 0);
    EXPECT_EQ(k0.Pokaz, 0);
    OczekujPunkty(k0, {{0, 0}, {20, 10}, {-97, -97}});
    EXPECT_EQ(k0.Ramka, (TRect{-97, -97, 20, 10}));
    EXPECT_DOUBLE_EQ(k0.Srodek.X, -77.0 / 3.0);
    EXPECT_DOUBLE_EQ(k0.Srodek.Y, -87.0 / 3.0);
    const GElement& k1 = *g.Elementy[1];
    EXPECT_EQ(k1.Rodzaj, rgPunkt);
    OczekujPunkty(k1, {{100, 50}});
    EXPECT_EQ(k1.Ramka, (TRect{100, 50, 100, 50}));
    EXPECT_DOUBLE_EQ(k1.Srodek.X, 100.0);
    EXPECT_DOUBLE_EQ(k1.Srodek.Y, 50.0);
}

TEST(Wytnij, RectangleThatMeetsNothingLeavesTheDrawingEmpty)
{
    GGrafika g;
    Dodaj(g, Element(rgLinia, {{0, 0}, {5, 5}}));
    Dodaj(g, Element(rgWielokat, {{10, 10}, {20, 10}, {20, 20}}));

    g.Wytnij(30, 30, 40, 40);

    EXPECT_TRUE(g.Elementy.empty());
}

} // namespace
