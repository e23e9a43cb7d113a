// mcGrafika_trafienia.cpp: hit tests of the drawing model: the band around a segment.
#include "drawing/mcGrafika.h"
#include "platform/numbers.h"
#include "platform/region.h"

#include <QPoint>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

using platform::rnd;

uint8_t TolerancjaTrafienia = 0;

namespace {

// The band of half-width TolerancjaTrafienia around a-b as a winding polygon region, corners rounded.
bool TrafionyPas(TPoint a, TPoint b, int32_t x, int32_t y)
{
    // Every corner lies within t of an end, so a point farther than t + 1 from the ends' box misses: the region
    // covers no pixel outside its corners' box.
    const int64_t m = int64_t{TolerancjaTrafienia} + 1;
    if (x < int64_t{std::min(a.X, b.X)} - m || x > int64_t{std::max(a.X, b.X)} + m ||
        y < int64_t{std::min(a.Y, b.Y)} - m || y > int64_t{std::max(a.Y, b.Y)} + m) {
        return false;
    }
    const double t = TolerancjaTrafienia;
    const double dx = static_cast<double>(b.X) - a.X;
    const double dy = static_cast<double>(b.Y) - a.Y;
    std::array<QPoint, 4> rogi;
    if (dx != 0.0) {
        // The unit normal: (sin, cos) of the segment's angle to the x axis, with the signs of (-dy, dx).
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

} // namespace

bool TrafionyOdcinek(TPoint a, TPoint b, int32_t x, int32_t y)
{
    return TrafionyPas(a, b, x, y);
}

bool TrafionyOdcinek2(TPoint a, TPoint b, int32_t x, int32_t y)
{
    return TrafionyPas(a, b, x, y);
}
