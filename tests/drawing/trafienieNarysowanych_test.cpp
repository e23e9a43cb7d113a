// trafienieNarysowanych_test.cpp: the search of the painted elements under the cursor finds what the plain visit of
// every painted element with the trigonometric band test finds: the same elements in the same order, the same hit
// sides, on a dense drawing at several zooms, and at the edges of a band.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "elementy.h"
#include "platform/canvas.h"
#include "platform/numbers.h"
#include "platform/region.h"

#include <QPoint>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace {

using platform::RecordingCanvas;
using platform::rnd;

// ---- the visit as it was: every side through the trigonometric band, every painted element ----

bool DawnyPas(TPoint a, TPoint b, int32_t x, int32_t y)
{
    const double t = TolerancjaTrafienia;
    const double dx = static_cast<double>(b.X) - a.X;
    const double dy = static_cast<double>(b.Y) - a.Y;
    std::array<QPoint, 4> rogi;
    if (dx != 0.0) {
        const double kat = std::atan(std::fabs(dy / dx));
        const double nx = dy > 0.0 ? -std::sin(kat) : std::sin(kat);
        const double ny = dx > 0.0 ? std::cos(kat) : -std::cos(kat);
        rogi = {QPoint(rnd(a.X - t * nx), rnd(a.Y - t * ny)), QPoint(rnd(a.X + t * nx), rnd(a.Y + t * ny)),
                QPoint(rnd(b.X + t * nx), rnd(b.Y + t * ny)), QPoint(rnd(b.X - t * nx), rnd(b.Y - t * ny))};
    } else {
        rogi = {QPoint(rnd(a.X - t), a.Y), QPoint(rnd(a.X + t), a.Y), QPoint(rnd(b.X + t), b.Y),
                QPoint(rnd(b.X - t), b.Y)};
    }
    return platform::polygonRegionContains(rogi, QPoint(x, y), platform::PolyFillMode::Winding);
}

TPoint Z(const DPunktXY& p)
{
    return TPoint{rnd(p.X), rnd(p.Y)};
}

struct Trafienie {
    bool jest = false;
    DPunkt p1, p2;
};

// The element test as it was; the hit side is returned instead of being written to the globals.
Trafienie DawnyElement(const GElement& el, int32_t x, int32_t y)
{
    const auto& p = el.Punkty;
    const auto boki = [&](size_t n) -> Trafienie {
        for (size_t i = 1; i < n; ++i) {
            if (DawnyPas(Z(p[i - 1]), Z(p[i]), x, y)) {
                return {true, {p[i - 1].X, p[i - 1].Y, 0}, {p[i].X, p[i].Y, 0}};
            }
        }
        return {};
    };
    switch (el.Rodzaj) {
    case rgLinia:
        return p.size() >= 2 ? boki(2) : Trafienie{};
    case rgLamana:
    case rgLuk:
        return p.size() >= 2 ? boki(p.size()) : Trafienie{};
    case rgProstokat:
    case rgElipsa:
    case rgWielokat: {
        if (p.empty() || (el.Rodzaj == rgElipsa && p.size() < 46)) {
            return {};
        }
        if (Trafienie t = boki(p.size()); t.jest) {
            return t;
        }
        if (DawnyPas(Z(p.back()), Z(p.front()), x, y)) {
            return {true, {p.back().X, p.back().Y, 0}, {p.front().X, p.front().Y, 0}};
        }
        return {};
    }
    case rgTekst: {
        if (p.size() < 4) {
            return {};
        }
        std::array<QPoint, 4> rogi;
        for (size_t i = 0; i < 4; ++i) {
            rogi[i] = QPoint(Z(p[i]).X, Z(p[i]).Y);
        }
        // A text's hit keeps the previous side: marked by jest with no side.
        return {platform::polygonRegionContains(rogi, QPoint(x, y), platform::PolyFillMode::Alternate), {}, {}};
    }
    default:
        return {};
    }
}

struct Odwiedzony {
    size_t indeks;
    DPunkt p1, p2; // TrafionyPunkt1/2 after the hit
};

// Every painted element hit, from the last to the first, with the hit side the globals hold after it.
std::vector<Odwiedzony> DawneOdwiedziny(const GGrafika& g, int32_t x, int32_t y, DPunkt p1, DPunkt p2)
{
    std::vector<Odwiedzony> wynik;
    for (size_t i = g.Elementy.size(); i-- > 0;) {
        const GElement& el = *g.Elementy[i];
        if (el.Narysowany != 1) {
            continue;
        }
        const Trafienie t = DawnyElement(el, x, y);
        if (!t.jest) {
            continue;
        }
        if (el.Rodzaj != rgTekst) {
            p1 = t.p1;
            p2 = t.p2;
        }
        wynik.push_back({i, p1, p2});
    }
    return wynik;
}

std::vector<Odwiedzony> Odwiedziny(GGrafika& g, int32_t x, int32_t y)
{
    std::vector<Odwiedzony> wynik;
    g.OdwiedzTrafioneNarysowane(x, y, [&](size_t i, GElement&) {
        wynik.push_back({i, TrafionyPunkt1, TrafionyPunkt2});
        return false;
    });
    return wynik;
}

bool Rowne(const DPunkt& a, const DPunkt& b)
{
    return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
}

// ---- a dense drawing ----

std::unique_ptr<GElement> Nowy(uint8_t rodzaj, std::vector<DPunkt> punkty)
{
    return std::make_unique<GElement>(Element(rodzaj, std::move(punkty)));
}

void DodajGeste(GGrafika& g, int ile, uint32_t ziarno)
{
    std::mt19937 los(ziarno);
    std::uniform_real_distribution<double> x(0, 20000);
    std::uniform_real_distribution<double> y(0, 12500);
    std::uniform_real_distribution<double> r(3, 900);
    std::uniform_real_distribution<double> kat(0, 6.283185307179586);
    for (int i = 0; i < ile; ++i) {
        const double cx = x(los), cy = y(los), d = r(los), a = kat(los);
        switch (i % 9) {
        case 0: // a line at any angle
            g.Elementy.push_back(Nowy(rgLinia, {{cx, cy, 0}, {cx + d * std::cos(a), cy + d * std::sin(a), 0}}));
            break;
        case 1: // a vertical or a level line on whole or half units
            g.Elementy.push_back(i % 2 ? Nowy(rgLinia, {{std::round(cx) + 0.5, cy, 0}, {std::round(cx) + 0.5, cy + d, 0}})
                                       : Nowy(rgLinia, {{cx, std::round(cy), 0}, {cx + d, std::round(cy), 0}}));
            break;
        case 2: { // a polyline
            std::vector<DPunkt> p;
            for (int k = 0; k < 7; ++k) {
                p.push_back({cx + k * d / 6 * std::cos(a) - (k % 2) * d / 8, cy + k * d / 6 * std::sin(a), 0});
            }
            g.Elementy.push_back(Nowy(rgLamana, std::move(p)));
            break;
        }
        case 3: // a circle as the import gives it
        case 4: {
            std::vector<DPunkt> p;
            for (int k = 0; k < 60; ++k) {
                p.push_back({cx + d / 6 * std::cos(k * 0.10471975511965977), cy + d / 6 * std::sin(k * 0.10471975511965977),
                             0});
            }
            g.Elementy.push_back(Nowy(rgElipsa, std::move(p)));
            break;
        }
        case 5: { // an arc
            std::vector<DPunkt> p;
            for (int k = 0; k < 12; ++k) {
                p.push_back({cx + d / 3 * std::cos(a + k * 0.2), cy + d / 3 * std::sin(a + k * 0.2), 0});
            }
            g.Elementy.push_back(Nowy(rgLuk, std::move(p)));
            break;
        }
        case 6: // a polygon and a rectangle
            g.Elementy.push_back(Nowy(rgWielokat, {{cx, cy, 0}, {cx + d, cy, 0}, {cx + d / 2, cy + d, 0}}));
            g.Elementy.push_back(Nowy(rgProstokat, {{cx, cy, 0}, {cx + d, cy, 0}, {cx + d, cy + d / 3, 0},
                                                    {cx, cy + d / 3, 0}}));
            break;
        case 7: { // a turned text box
            const double w = d / 3, h = 40;
            const double c = std::cos(a), s = std::sin(a);
            g.Elementy.push_back(Nowy(rgTekst, {{cx, cy, 0}, {cx - h * s, cy + h * c, 0},
                                                {cx + w * c - h * s, cy + w * s + h * c, 0},
                                                {cx + w * c, cy + w * s, 0}}));
            break;
        }
        default: // kinds that are never hit, a short ellipse, an element without points
            g.Elementy.push_back(Nowy(rgElipsa, {{cx, cy, 0}, {cx + d, cy, 0}, {cx + d, cy + d, 0}}));
            g.Elementy.push_back(Nowy(rgPunkt, {{cx, cy, 0}, {cx + d, cy + d, 0}}));
            g.Elementy.push_back(Nowy(rgLinia, {}));
            g.Elementy.back()->Ramka = {static_cast<int32_t>(cx), static_cast<int32_t>(cy),
                                        static_cast<int32_t>(cx + d), static_cast<int32_t>(cy + d)};
            break;
        }
    }
}

class TrafienieNarysowanych : public ::testing::Test {
  protected:
    void SetUp() override
    {
        UstawDomyslne(5);
        MinimalnyRozmiar = 6;
        TrafionyPunkt1 = {};
        TrafionyPunkt2 = {};
    }
};

// Both ways of visiting, at the same cursor, from the same hit side: the same visits, the same globals after.
void PorownajWPunkcie(GGrafika& g, int32_t x, int32_t y, int& trafione, int& chybione)
{
    const DPunkt p1 = TrafionyPunkt1, p2 = TrafionyPunkt2;
    const std::vector<Odwiedzony> dawne = DawneOdwiedziny(g, x, y, p1, p2);
    const std::vector<Odwiedzony> nowe = Odwiedziny(g, x, y);
    ASSERT_EQ(nowe.size(), dawne.size()) << "at " << x << ", " << y;
    for (size_t k = 0; k < nowe.size(); ++k) {
        EXPECT_EQ(nowe[k].indeks, dawne[k].indeks) << "at " << x << ", " << y << " visit " << k;
        EXPECT_TRUE(Rowne(nowe[k].p1, dawne[k].p1) && Rowne(nowe[k].p2, dawne[k].p2))
            << "at " << x << ", " << y << " visit " << k;
    }
    const DPunkt k1 = dawne.empty() ? p1 : dawne.back().p1, k2 = dawne.empty() ? p2 : dawne.back().p2;
    EXPECT_TRUE(Rowne(TrafionyPunkt1, k1) && Rowne(TrafionyPunkt2, k2)) << "at " << x << ", " << y;
    (dawne.empty() ? chybione : trafione)++;
}

TEST_F(TrafienieNarysowanych, DenseDrawingVisitsWhatEveryElementsVisitFinds)
{
    GGrafika g;
    DodajGeste(g, 9000, 2026);
    // Zoom, offsets (logical units) and the cursor's band tolerance, as the entry tool sets it (6 or 4 pixels).
    struct Widok {
        double zoom;
        int32_t offX, offY;
        double piksele;
    };
    const std::array<Widok, 5> widoki = {{{0.19, 0, 0, 6},
                                          {0.19, 0, 0, 4},
                                          {0.75, -3000, -2000, 6},
                                          {3.0, -30000, -20000, 4},
                                          {12.0, -150000, -90000, 6}}};
    const int32_t szer = 3763, wys = 2352; // a 1600 x 1000 view
    std::mt19937 los(7);
    for (const Widok& w : widoki) {
        RecordingCanvas c;
        g.NarysujWidoczne(c, w.offX, w.zoom, w.offY, szer, wys);
        TolerancjaTrafienia = static_cast<uint8_t>(std::clamp(rnd(w.piksele / w.zoom), 2, 255));
        const double x0 = -w.offX / w.zoom, y0 = -w.offY / w.zoom;
        std::uniform_real_distribution<double> px(x0 - 50, x0 + szer / w.zoom + 50);
        std::uniform_real_distribution<double> py(y0 - 50, y0 + wys / w.zoom + 50);
        // Cursors anywhere (mostly misses at high zoom), on painted elements' points and on their sides' middles,
        // just off them by the tolerance; each searched twice, once before the index and once through it.
        std::vector<std::pair<int32_t, int32_t>> kursory;
        for (int k = 0; k < 40; ++k) {
            kursory.emplace_back(rnd(px(los)), rnd(py(los)));
        }
        std::uniform_int_distribution<size_t> ktory(0, g.Elementy.size() - 1);
        for (int k = 0; kursory.size() < 120 && k < 20000; ++k) {
            const GElement& el = *g.Elementy[ktory(los)];
            if (el.Narysowany != 1 || el.Punkty.size() < 2) {
                continue;
            }
            const DPunktXY& a = el.Punkty[0];
            const DPunktXY& b = el.Punkty[1];
            const int32_t t = TolerancjaTrafienia;
            kursory.emplace_back(rnd((a.X + b.X) / 2), rnd((a.Y + b.Y) / 2) + (k % 3 - 1) * t);
            kursory.emplace_back(rnd(a.X) + (k % 5 - 2) * t / 2, rnd(a.Y) + t + (k % 2));
        }
        int trafione = 0, chybione = 0;
        for (const auto& [x, y] : kursory) {
            PorownajWPunkcie(g, x, y, trafione, chybione);
            PorownajWPunkcie(g, x, y, trafione, chybione);
        }
        EXPECT_GT(trafione, 30) << "zoom " << w.zoom;
        EXPECT_GT(chybione, 20) << "zoom " << w.zoom;
    }
}

TEST_F(TrafienieNarysowanych, SearchStopsWhereTheVisitorSaysAndFollowsANewPass)
{
    GGrafika g;
    // Three circles on one place, the last drawn on top: a stop at the first visited leaves its side.
    for (int k = 0; k < 3; ++k) {
        std::vector<DPunkt> p;
        for (int j = 0; j < 60; ++j) {
            p.push_back({1000 + (100 + k) * std::cos(j * 0.10471975511965977),
                         1000 + (100 + k) * std::sin(j * 0.10471975511965977), 0});
        }
        g.Elementy.push_back(Nowy(rgElipsa, std::move(p)));
    }
    RecordingCanvas c;
    g.NarysujWidoczne(c, 0, 1.0, 0, 3000, 3000);
    TolerancjaTrafienia = 4;
    for (int raz = 0; raz < 2; ++raz) {
        std::vector<size_t> odwiedzone;
        g.OdwiedzTrafioneNarysowane(1101, 1000, [&](size_t i, GElement&) {
            odwiedzone.push_back(i);
            return true;
        });
        EXPECT_EQ(odwiedzone, std::vector<size_t>{2});
    }
    // Moved away by a transform and painted again: the index follows; without a new pass the search still finds
    // them where the points now are.
    g.Przesun(5000, 0, 0);
    for (int raz = 0; raz < 2; ++raz) {
        EXPECT_TRUE(Odwiedziny(g, 1101, 1000).empty());
        EXPECT_EQ(Odwiedziny(g, 6101, 1000).size(), 3u);
    }
    g.NarysujWidoczne(c, 0, 1.0, 0, 3000, 3000);
    for (int raz = 0; raz < 2; ++raz) {
        EXPECT_TRUE(Odwiedziny(g, 6101, 1000).empty()); // no longer painted
    }
    // An element added after the pass, painted or not, is seen as the plain visit sees it.
    g.NarysujWidoczne(c, -5000, 1.0, 0, 3000, 3000);
    EXPECT_EQ(Odwiedziny(g, 6101, 1000).size(), 3u);
    EXPECT_EQ(Odwiedziny(g, 6101, 1000).size(), 3u);
    g.Elementy.push_back(Nowy(rgLinia, {{6101, 0, 0}, {6101, 2000, 0}}));
    g.Elementy.back()->Narysowany = 1;
    EXPECT_EQ(Odwiedziny(g, 6101, 1000).front().indeks, 3u);
}

// Sweeps around single sides: the band test with its box rejection against the trigonometric one, point by point,
// at the band's edge (a level and an upright side whose box is exactly at the tolerance), past the ends, and
// around turned and thick sides.
TEST_F(TrafienieNarysowanych, BandEdgesMatchTheTrigonometricBand)
{
    struct Bok {
        TPoint a, b;
        uint8_t t;
    };
    const std::array<Bok, 7> boki = {{{{0, 0}, {100, 0}, 5},
                                      {{0, 0}, {0, 100}, 5},
                                      {{100, 0}, {0, 0}, 2},
                                      {{0, 0}, {87, 50}, 20},
                                      {{0, 0}, {-50, 87}, 60},
                                      {{3, -7}, {-90, -41}, 255},
                                      {{5, 5}, {5, 5}, 9}}};
    for (const Bok& b : boki) {
        TolerancjaTrafienia = b.t;
        const int32_t m = b.t + 3;
        int trafione = 0;
        for (int32_t y = std::min(b.a.Y, b.b.Y) - m; y <= std::max(b.a.Y, b.b.Y) + m; ++y) {
            for (int32_t x = std::min(b.a.X, b.b.X) - m; x <= std::max(b.a.X, b.b.X) + m; ++x) {
                const bool dawny = DawnyPas(b.a, b.b, x, y);
                ASSERT_EQ(TrafionyOdcinek(b.a, b.b, x, y), dawny)
                    << b.a.X << "," << b.a.Y << "-" << b.b.X << "," << b.b.Y << " t " << int(b.t) << " at " << x
                    << "," << y;
                trafione += dawny;
            }
        }
        EXPECT_EQ(trafione > 0, !(b.a == b.b));
    }
    // The element around a level line exactly at the tolerance: hit at y = 5, missed at 6, as before.
    GGrafika g;
    g.Elementy.push_back(Nowy(rgLinia, {{0, 0, 0}, {100, 0, 0}}));
    RecordingCanvas c;
    g.NarysujWidoczne(c, 500, 1.0, 500, 2000, 2000);
    TolerancjaTrafienia = 5;
    for (int raz = 0; raz < 2; ++raz) {
        for (int32_t y = -8; y <= 8; ++y) {
            EXPECT_EQ(Odwiedziny(g, 50, y).size(), DawnyPas({0, 0}, {100, 0}, 50, y) ? 1u : 0u) << y;
        }
    }
}

} // namespace
