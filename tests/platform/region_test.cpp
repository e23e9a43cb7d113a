// region_test.cpp: the GDI region membership tests against QRegion, whose integer scan conversion is GDI's.
#include "platform/region.h"

#include <QPolygon>
#include <QRegion>
#include <gtest/gtest.h>

#include <random>
#include <vector>

using platform::PolyFillMode;

namespace {

// Compares every pixel of the polygon's box (plus a margin) with QRegion; returns the number of differences.
int CompareWithQRegion(const std::vector<QPoint>& pts, PolyFillMode mode)
{
    // A QRegion built with the matching fill rule is the reference.
    const QRegion oracle(QPolygon(QList<QPoint>(pts.begin(), pts.end())),
                         mode == PolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
    int minX = pts[0].x(), maxX = minX, minY = pts[0].y(), maxY = minY;
    for (const QPoint& p : pts) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    int differences = 0;
    // Two pixels beyond the bounding box on every side, so pixels wrongly reported inside just
    // outside the polygon are caught too.
    for (int y = minY - 2; y <= maxY + 2; ++y) {
        for (int x = minX - 2; x <= maxX + 2; ++x) {
            const QPoint px(x, y);
            if (platform::polygonRegionContains(pts, px, mode) != oracle.contains(px)) {
                ++differences;
            }
        }
    }
    return differences;
}

} // namespace

TEST(RegionTest, RandomPolygonsMatchQRegionInBothFillModes)
{
    // A fixed seed makes every round reproducible. Polygons of 3 to 9 random vertices may cross
    // themselves, so both fill rules meet overlapping parts.
    std::mt19937 gen(12345);
    std::uniform_int_distribution<int> coord(-40, 40);
    std::uniform_int_distribution<int> count(3, 9);
    for (int round = 0; round < 800; ++round) {
        std::vector<QPoint> pts(count(gen));
        for (QPoint& p : pts) {
            p = QPoint(coord(gen), coord(gen));
        }
        for (PolyFillMode mode : {PolyFillMode::Alternate, PolyFillMode::Winding}) {
            ASSERT_EQ(CompareWithQRegion(pts, mode), 0) << "round " << round << " mode " << int(mode);
        }
    }
}

TEST(RegionTest, RandomThinBandsMatchQRegion)
{
    // Long narrow quadrilaterals like the segment bands of the hit tests, at map-sized coordinates.
    std::mt19937 gen(777);
    std::uniform_int_distribution<int> coord(-3000, 3000);
    std::uniform_int_distribution<int> width(0, 6);
    for (int round = 0; round < 300; ++round) {
        const QPoint a(coord(gen), coord(gen));
        // b lies within 150 (3000 / 20) of a on each axis: a short segment that can be far from
        // the origin.
        const QPoint b(a.x() + coord(gen) / 20, a.y() + coord(gen) / 20);
        const int t = width(gen);
        // The ends a and b are offset by t crosswise, giving a band up to 2t wide. t = 0 collapses
        // it to a segment with no area, where both sides must still agree.
        const std::vector<QPoint> pts = {a - QPoint(t, -t), a + QPoint(t, -t), b + QPoint(t, t), b - QPoint(t, t)};
        ASSERT_EQ(CompareWithQRegion(pts, PolyFillMode::Winding), 0) << "round " << round;
    }
}

TEST(RegionTest, HalfOpenSquareAndDegenerateShapes)
{
    // Pixels are half-open: corners 0..10 cover pixels 0 to 9, so (9, 9) is in, while x = 10 and y
    // = 10 are out.
    const std::vector<QPoint> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case {
        QPoint p;
        bool in;
    };
    for (const Case& c : {Case{{0, 0}, true}, Case{{9, 9}, true}, Case{{10, 5}, false}, Case{{5, 10}, false},
                          Case{{-1, 5}, false}, Case{{5, -1}, false}}) {
        EXPECT_EQ(platform::polygonRegionContains(square, c.p, PolyFillMode::Alternate), c.in)
            << c.p.x() << "," << c.p.y();
    }
    // A segment traced twice and a two-point polygon enclose no area, so no pixel on their line
    // counts.
    const std::vector<QPoint> line = {{0, 0}, {10, 10}, {0, 0}, {10, 10}};
    const std::vector<QPoint> two = {{0, 0}, {10, 10}};
    for (int i = 0; i <= 10; ++i) {
        EXPECT_FALSE(platform::polygonRegionContains(line, QPoint(i, i), PolyFillMode::Winding));
        EXPECT_FALSE(platform::polygonRegionContains(two, QPoint(i, i), PolyFillMode::Winding));
    }
}

TEST(RegionTest, WindingFillsWhatAlternateLeavesOutInAPentagram)
{
    // The centre is surrounded twice. Winding number 2 fills it, while Alternate's even crossing
    // count leaves it out.
    const std::vector<QPoint> star = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    EXPECT_TRUE(platform::polygonRegionContains(star, QPoint(50, 50), PolyFillMode::Winding));
    EXPECT_FALSE(platform::polygonRegionContains(star, QPoint(50, 50), PolyFillMode::Alternate));
}

TEST(RegionTest, RectangleRegionIsHalfOpenInAnyCornerOrder)
{
    // Corners in either order mean the same rectangle, and equal left and right, as in (5, 0, 5,
    // 10), give an empty one.
    EXPECT_TRUE(platform::rectRegionContains(0, 0, 10, 10, QPoint(0, 0)));
    EXPECT_TRUE(platform::rectRegionContains(10, 10, 0, 0, QPoint(9, 9)));
    EXPECT_FALSE(platform::rectRegionContains(0, 0, 10, 10, QPoint(10, 9)));
    EXPECT_FALSE(platform::rectRegionContains(0, 0, 10, 10, QPoint(9, 10)));
    EXPECT_FALSE(platform::rectRegionContains(5, 0, 5, 10, QPoint(5, 5)));
}

TEST(RegionTest, EllipseIsSymmetricAndAgreesWithQRegionAwayFromItsOutline)
{
    std::mt19937 gen(99);
    std::uniform_int_distribution<int> coord(-50, 50);
    std::uniform_int_distribution<int> size(1, 60);
    for (int round = 0; round < 200; ++round) {
        const int l = coord(gen), t = coord(gen), w = size(gen), h = size(gen);
        const QRegion oracle(QRect(l, t, w, h), QRegion::Ellipse);
        const double cx = l + w / 2.0, cy = t + h / 2.0;
        for (int y = t - 2; y < t + h + 2; ++y) {
            for (int x = l - 2; x < l + w + 2; ++x) {
                const bool in = platform::ellipseRegionContains(l, t, l + w, t + h, QPoint(x, y));
                // Mirror symmetry about both axes of the box.
                const int mx = 2 * l + w - 1 - x, my = 2 * t + h - 1 - y;
                // Mirroring maps pixel l to l + w - 1 and t to t + h - 1. The call also swaps the
                // corners, so corner order and symmetry are checked at once.
                ASSERT_EQ(in, platform::ellipseRegionContains(l + w, t + h, l, t, QPoint(mx, my)));
                // Qt approximates the outline by a polygon: compare only pixels clearly inside or outside.
                const double u = (x + 0.5 - cx) / (w / 2.0), v = (y + 0.5 - cy) / (h / 2.0);
                // u and v place the pixel centre relative to the ellipse, with r = 1 on the
                // outline. The margin is 1.5 pixels along the smaller semi-axis: for a 20 x 20 box
                // it is 0.15, so only pixels with r below 0.85 or above 1.15 are compared.
                const double r = std::sqrt(u * u + v * v);
                const double margin = 1.5 / std::min(w / 2.0, h / 2.0);
                if (std::fabs(r - 1.0) > margin) {
                    ASSERT_EQ(in, oracle.contains(QPoint(x, y)))
                        << l << "," << t << " " << w << "x" << h << " at " << x << "," << y;
                }
            }
        }
    }
    // A 1 x 1 box holds its one pixel, and a zero-width box holds none.
    EXPECT_TRUE(platform::ellipseRegionContains(0, 0, 1, 1, QPoint(0, 0)));
    EXPECT_FALSE(platform::ellipseRegionContains(0, 0, 0, 5, QPoint(0, 2)));
}
