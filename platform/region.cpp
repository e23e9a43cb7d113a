// region.cpp: GDI region membership computed per pixel in O(vertices), without building a region.
#include "platform/region.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

// Smallest whole x at or right of the edge (x0, y0)-(x1, y1) on scan line y, with y0 < y1 and y0 <= y < y1.
int64_t EdgeX(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int64_t y)
{
    // x = x0 + (y - y0) * (x1 - x0) / (y1 - y0), rounded up; 128-bit so that no int32 input overflows.
    const __int128 num = static_cast<__int128>(y - y0) * (x1 - x0);
    const __int128 den = y1 - y0;
    __int128 q = num / den;
    if (num % den != 0 && num > 0) {
        ++q;
    }
    return x0 + static_cast<int64_t>(q);
}

} // namespace

bool polygonRegionContains(std::span<const QPoint> vertices, QPoint pixel, PolyFillMode mode)
{
    const size_t n = vertices.size();
    if (n < 3) {
        return false;
    }
    const int64_t px = pixel.x();
    const int64_t py = pixel.y();
    // Each edge that spans the scan line contributes its x; the pixel is inside when the edges at or left of it
    // leave an odd count (alternate) or a non-zero winding (winding).
    int count = 0;
    int winding = 0;
    for (size_t i = 0; i < n; ++i) {
        const QPoint& p = vertices[i == 0 ? n - 1 : i - 1];
        const QPoint& q = vertices[i];
        if (p.y() == q.y()) {
            continue;
        }
        const bool down = p.y() < q.y();
        const QPoint& top = down ? p : q;
        const QPoint& bottom = down ? q : p;
        if (py < top.y() || py >= bottom.y()) {
            continue;
        }
        if (EdgeX(top.x(), top.y(), bottom.x(), bottom.y(), py) <= px) {
            ++count;
            winding += down ? 1 : -1;
        }
    }
    return mode == PolyFillMode::Alternate ? (count % 2) != 0 : winding != 0;
}

bool rectRegionContains(int left, int top, int right, int bottom, QPoint pixel)
{
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
    return pixel.x() >= left && pixel.x() < right && pixel.y() >= top && pixel.y() < bottom;
}

bool ellipseRegionContains(int left, int top, int right, int bottom, QPoint pixel)
{
    if (!rectRegionContains(left, top, right, bottom, pixel)) {
        return false;
    }
    const double l = std::min(left, right);
    const double r = std::max(left, right);
    const double t = std::min(top, bottom);
    const double b = std::max(top, bottom);
    const double a = (r - l) * 0.5;
    const double c = (b - t) * 0.5;
    const double u = (pixel.x() + 0.5 - (l + a)) / a;
    const double v = (pixel.y() + 0.5 - (t + c)) / c;
    return u * u + v * v <= 1.0;
}

} // namespace platform
