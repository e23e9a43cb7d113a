// hairline.cpp: the one-pixel anti-aliased line of the raster engine's cosmetic stroker, in 26.6 fixed point with
// 16.16 steps: along its longer axis every pixel step covers two pixels across it, shared by the fraction of the
// position; the first and last steps are weighed by how much of their pixel the line covers.
#include "platform/hairline.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {

// Every channel of x times a / 255, rounded as the raster engine rounds it.
inline uint32_t byteMul(uint32_t x, uint32_t a)
{
    uint64_t t = ((uint64_t{x} | (uint64_t{x} << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return static_cast<uint32_t>(t) | static_cast<uint32_t>(t >> 24);
}

inline int fixed26(double v)
{
    // Truncated toward zero, as the stroker converts.
    return static_cast<int>(v * 64.0);
}

inline int fixedDiv(int x, int y)
{
    // A 32-bit division where the shifted value fits (most lines are short): the same quotient, sooner.
    if (x >= -0x7fff && x <= 0x7fff) {
        return (x * 65536) / y;
    }
    return static_cast<int>((static_cast<int64_t>(x) * 65536) / y);
}

struct Writer {
    const HairlineTarget& t;
    QRgb colour;
    int rowFrom;
    int rowTo;

    Writer(const HairlineTarget& target, QRgb c)
        : t(target), colour(c), rowFrom(std::max(target.firstRow, 0)), rowTo(std::min(target.endRow, target.height))
    {
    }

    void pixel(int x, int y, uint32_t coverage) const
    {
        if (coverage == 0 || x < 0 || x >= t.width || y < rowFrom || y >= rowTo) {
            return;
        }
        QRgb& d = t.bits[static_cast<int64_t>(y - t.bitsRow) * t.stride + x];
        const uint32_t c = byteMul(colour, coverage);
        d = c + byteMul(d, 255 - qAlpha(c));
    }

    // The line clipped along one axis (u, the other v) to [lo, hi]; false when nothing of it is left.
    static bool clipAxis(double& u1, double& v1, double& u2, double& v2, double lo, double hi)
    {
        if (u1 < lo) {
            if (u2 <= lo) {
                return false;
            }
            v1 += (v2 - v1) / (u2 - u1) * (lo - u1);
            u1 = lo;
        } else if (u1 > hi) {
            if (u2 >= hi) {
                return false;
            }
            v1 += (v2 - v1) / (u2 - u1) * (hi - u1);
            u1 = hi;
        }
        if (u2 < lo) {
            v2 += (v2 - v1) / (u2 - u1) * (lo - u2);
            u2 = lo;
        } else if (u2 > hi) {
            v2 += (v2 - v1) / (u2 - u1) * (hi - u2);
            u2 = hi;
        }
        return true;
    }

    // The line clipped to the device widened by a pixel (two past its far edges), as the stroker clips it before
    // converting, x first; false when nothing of it is left.
    bool clip(double& x1, double& y1, double& x2, double& y2) const
    {
        return clipAxis(x1, y1, x2, y2, -1.0, t.width + 1.0) && clipAxis(y1, x1, y2, x2, -1.0, t.height + 1.0);
    }

    // The steps j of 0..n at which start + j * inc can lie in [lo, hi), widened by one on either side.
    static std::pair<int, int> steps(int64_t start, int64_t inc, int64_t lo, int64_t hi, int n)
    {
        if (inc == 0) {
            return start >= lo && start < hi ? std::pair{0, n} : std::pair{1, 0};
        }
        const double a = static_cast<double>(lo - start) / static_cast<double>(inc);
        const double b = static_cast<double>(hi - start) / static_cast<double>(inc);
        const double from = std::floor(std::min(a, b)) - 1.0;
        const double to = std::ceil(std::max(a, b)) + 1.0;
        return {static_cast<int>(std::clamp(from, 0.0, static_cast<double>(n) + 1.0)),
                static_cast<int>(std::clamp(to, -1.0, static_cast<double>(n)))};
    }

    // One step across the line at its j-th pixel along it: the two pixels share the full coverage, or the part of
    // it the first (j == 0) or last (j == n) pixel takes.
    static std::pair<uint32_t, uint32_t> shares(int fixed, int j, int n, int alphaStart, int alphaEnd)
    {
        const uint32_t alpha = static_cast<uint8_t>(fixed >> 8);
        uint32_t near = 255 - alpha;
        uint32_t far = alpha;
        if (j == 0) {
            near = near * alphaStart >> 6;
            far = far * alphaStart >> 6;
        } else if (j == n) {
            near = near * alphaEnd >> 6;
            far = far * alphaEnd >> 6;
        }
        return {near, far};
    }

    void segment(double rx1, double ry1, double rx2, double ry2) const
    {
        // A line reaches at most a row past its ends.
        if (rowFrom >= rowTo || std::max(ry1, ry2) + 2.0 < rowFrom || std::min(ry1, ry2) - 2.0 >= rowTo ||
            !clip(rx1, ry1, rx2, ry2)) {
            return;
        }
        int x1 = fixed26(rx1);
        int y1 = fixed26(ry1);
        int x2 = fixed26(rx2);
        int y2 = fixed26(ry2);
        const int dx = x2 - x1;
        const int dy = y2 - y1;
        if (std::abs(dx) < std::abs(dy)) {
            // Steep: a step per row.
            const int xinc = fixedDiv(dx, dy);
            if (y1 > y2) {
                std::swap(y1, y2);
                std::swap(x1, x2);
            }
            int x = (x1 - 32) * 1024;
            x -= (((y1 & 63) - 32) * xinc) >> 6;
            const int y = y1 >> 6;
            const int n = (y2 >> 6) - y;
            const int alphaStart = n == 0 ? y2 - y1 : 64 - (y1 & 63);
            const int alphaEnd = n == 0 ? 0 : (y2 & 63);
            const int from = std::max(0, rowFrom - y);
            const int to = std::min(n, rowTo - 1 - y);
            for (int j = from; j <= to; ++j) {
                if (j == n && j > 0 && alphaEnd == 0) {
                    break;
                }
                const int f = x + j * xinc;
                const auto [near, far] = shares(f, j, n, alphaStart, alphaEnd);
                pixel(f >> 16, y + j, near);
                pixel((f >> 16) + 1, y + j, far);
            }
            return;
        }
        if (dx == 0) {
            return;
        }
        // Shallow: a step per column.
        const int yinc = fixedDiv(dy, dx);
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        int y = (y1 - 32) * 1024;
        y -= (((x1 & 63) - 32) * yinc) >> 6;
        const int x = x1 >> 6;
        const int n = (x2 >> 6) - x;
        const int alphaStart = n == 0 ? x2 - x1 : 64 - (x1 & 63);
        const int alphaEnd = n == 0 ? 0 : (x2 & 63);
        // Only the columns whose two pixels can reach the rows written (all of them when the line lies well inside).
        const bool within = std::min(y1, y2) >= (rowFrom + 2) * 64 && std::max(y1, y2) < (rowTo - 2) * 64;
        const auto [from, to] = within ? std::pair{0, n}
                                       : steps(y, yinc, (static_cast<int64_t>(rowFrom) - 1) * 65536,
                                               static_cast<int64_t>(rowTo) * 65536, n);
        for (int j = from; j <= to; ++j) {
            if (j == n && j > 0 && alphaEnd == 0) {
                break;
            }
            const int f = y + j * yinc;
            const auto [near, far] = shares(f, j, n, alphaStart, alphaEnd);
            pixel(x + j, f >> 16, near);
            pixel(x + j, (f >> 16) + 1, far);
        }
    }
};

} // namespace

namespace {

void line(const Writer& w, QPointF a, QPointF b)
{
    // Ends a micropixel apart or more are never equal for the painter, whose test is relative (about 1e-12):
    // its costlier comparison is left for the rest.
    if (std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()) < 1e-6 && a == b) {
        w.pixel(qRound(a.x()), qRound(a.y()), 255);
        return;
    }
    w.segment(a.x(), a.y(), b.x(), b.y());
}

} // namespace

void drawHairlines(const HairlineTarget& t, QRgb colour, const QLineF* from, size_t count)
{
    const Writer w(t, colour);
    for (size_t i = 0; i < count; ++i) {
        line(w, from[i].p1(), from[i].p2());
    }
}

void drawHairlinePolygon(const HairlineTarget& t, QRgb colour, const QPointF* points, int count)
{
    if (count < 1) {
        return;
    }
    const Writer w(t, colour);
    for (int i = 1; i < count; ++i) {
        w.segment(points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y());
    }
    w.segment(points[count - 1].x(), points[count - 1].y(), points[0].x(), points[0].y());
}

} // namespace platform
