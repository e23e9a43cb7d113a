// mcGrafika_trafienieElementu.cpp: the element hit test of the mouse tools: the sides of lines, polylines, arcs
// and closed shapes, the box of a text.
#include "drawing/mcGrafika.h"
#include "platform/numbers.h"
#include "platform/region.h"

#include <QPoint>

#include <array>

using platform::rnd;

DPunkt TrafionyPunkt1;
DPunkt TrafionyPunkt2;

namespace {

TPoint Zaokraglony(const DPunkt& p)
{
    return TPoint{rnd(p.X), rnd(p.Y)};
}

// Tests the sides from point i-1 to point i in order; the first hit records its ends.
bool TrafioneBoki(const std::vector<DPunktXY>& p, int32_t x, int32_t y)
{
    for (size_t i = 1; i < p.size(); ++i) {
        if (TrafionyOdcinek(Zaokraglony(p[i - 1]), Zaokraglony(p[i]), x, y)) {
            TrafionyPunkt1 = p[i - 1];
            TrafionyPunkt2 = p[i];
            return true;
        }
    }
    return false;
}

} // namespace

bool TrafionyElement(GElement& el, int32_t x, int32_t y)
{
    const std::vector<DPunktXY>& p = el.Punkty;
    switch (el.Rodzaj) {
    case rgLinia:
        if (p.size() >= 2 && TrafionyOdcinek(Zaokraglony(p[0]), Zaokraglony(p[1]), x, y)) {
            TrafionyPunkt1 = p[0];
            TrafionyPunkt2 = p[1];
            return true;
        }
        return false;
    case rgLamana:
    case rgLuk:
        return p.size() >= 2 && TrafioneBoki(p, x, y);
    case rgProstokat:
    case rgElipsa:
    case rgWielokat:
        // An ellipse without its full outline is skipped, as the painter skips it.
        if (p.empty() || (el.Rodzaj == rgElipsa && p.size() < 46)) {
            return false;
        }
        if (TrafioneBoki(p, x, y)) {
            return true;
        }
        if (TrafionyOdcinek(Zaokraglony(p.back()), Zaokraglony(p.front()), x, y)) {
            TrafionyPunkt1 = p.back();
            TrafionyPunkt2 = p.front();
            return true;
        }
        return false;
    case rgTekst: {
        if (p.size() < 4) {
            return false;
        }
        std::array<QPoint, 4> rogi;
        for (size_t i = 0; i < 4; ++i) {
            const TPoint t = Zaokraglony(p[i]);
            rogi[i] = QPoint(t.X, t.Y);
        }
        return platform::polygonRegionContains(rogi, QPoint(x, y), platform::PolyFillMode::Alternate);
    }
    default:
        return false;
    }
}
