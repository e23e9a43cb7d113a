// mcGrafika_pomocnicze.cpp: colour, point and text helpers shared by the element and network painters.
#include "drawing/mcGrafika.h"
#include "platform/canvas.h"
#include "platform/numbers.h"

// Converts colours and coordinates for the painters and fills two per-element caches from the
// element's points: its characteristic points and the midpoints of its edges. An element with no
// points, or a kind not listed in a switch, keeps whatever cache it already had.
uint8_t FlagaTekstu = 0;

uint32_t KolorGDIPlus(TColor kolor, uint8_t alfa)
{
    return platform::argbOf(static_cast<uint32_t>(kolor), alfa);
}

uint32_t KolorGPAlfa(TColor kolor, uint8_t alfa)
{
    return platform::argbOf(static_cast<uint32_t>(kolor), alfa);
}

QPointF PunktGP(float x, float y)
{
    return QPointF(x, y);
}

void UstalPunktyGP(GElement& el)
{
    const std::vector<DPunktXY>& p = el.Punkty;
    if (p.empty()) {
        return;
    }
    auto& cache = el.PunktyCharakterystyczne;
    switch (el.Rodzaj) {
    case rgLinia:
    case rgLamana:
    case rgProstokat:
    case rgWielokat:
    case rgTekst:
        cache.assign(p.size(), DPunkt{});
        for (size_t i = 0; i < p.size(); ++i) {
            cache[i].X = p[i].X;
            cache[i].Y = p[i].Y;
        }
        break;
    case rgElipsa: {
        // The centre comes first, then the points 0, 15, 30 and 45, which are the quarter points
        // of a 60-point outline such as OdbudujElipse builds; a shorter list gets only the indices
        // it has.
        UstalSrodek(el);
        cache.assign(1, DPunkt{el.Srodek.X, el.Srodek.Y, 0.0});
        for (size_t i : {0u, 15u, 30u, 45u}) {
            if (i < p.size()) {
                cache.push_back(DPunkt{p[i].X, p[i].Y, 0.0});
            }
        }
        break;
    }
    case rgLuk: {
        // Start, middle and end of the arc: with 7 points, n is 6 and the middle index is
        // rnd(3.0), which is 3.
        const size_t n = p.size() - 1;
        const size_t srodek = static_cast<size_t>(platform::rnd(static_cast<double>(n) * 0.5));
        cache = {DPunkt{p[0].X, p[0].Y, 0.0}, DPunkt{p[srodek].X, p[srodek].Y, 0.0}, DPunkt{p[n].X, p[n].Y, 0.0}};
        break;
    }
    default:
        break;
    }
}

void UstalPunktySrodkowe(GElement& el)
{
    const std::vector<DPunktXY>& p = el.Punkty;
    if (p.empty()) {
        return;
    }
    auto srodek = [](const DPunkt& a, const DPunkt& b) {
        return DPunkt{a.X + (b.X - a.X) * 0.5, a.Y + (b.Y - a.Y) * 0.5, 0.0};
    };
    auto& cache = el.PunktySrodkowe;
    switch (el.Rodzaj) {
    case rgLinia:
    case rgLamana:
    case rgProstokat:
    case rgWielokat:
        cache.clear();
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            cache.push_back(srodek(p[i], p[i + 1]));
        }
        // Closed shapes add the edge from the last point back to the first, so 4 points give 4
        // midpoints, while an open line gives 3.
        if (el.Rodzaj == rgProstokat || el.Rodzaj == rgWielokat) {
            cache.push_back(srodek(p.back(), p.front()));
        }
        break;
    default:
        break;
    }
}

void NapiszTekst(platform::Canvas&, const std::string&, TPoint, double, double) {}

void NapiszTekstPDF(const std::string&, TPoint, double, double) {}
