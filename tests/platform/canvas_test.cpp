// canvas_test.cpp: the QPainter canvas against GDI and GDI+ behaviour (pixels), the recorder, the font heights.
#include "common/picture_check.h"
#include "platform/canvas.h"
#include "platform/fonts.h"
#include "platform/parallel.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <sched.h>

using namespace platform;

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;

QImage blank(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

bool isInk(QRgb c)
{
    return qGray(c) < 128;
}

// Angle (degrees, counter-clockwise on screen) of the principal axis of the dark pixels.
double inkAxis(const QImage& img)
{
    double n = 0, sx = 0, sy = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (isInk(img.pixel(x, y))) {
                n += 1;
                sx += x;
                sy += y;
            }
        }
    }
    const double mx = sx / n;
    const double my = sy / n;
    double cxx = 0, cyy = 0, cxy = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (isInk(img.pixel(x, y))) {
                cxx += (x - mx) * (x - mx);
                cyy += (y - my) * (y - my);
                cxy += (x - mx) * (y - my);
            }
        }
    }
    // Screen y grows downwards: negate to get a counter-clockwise angle.
    return -0.5 * std::atan2(2 * cxy, cxx - cyy) * 180.0 / std::numbers::pi;
}

} // namespace

TEST(Mapping, IsotropicYUpPutsTheOriginAtTheBottomLeft)
{
    // A 1000 x 500 panel at 2.3516 logical units per pixel: window 2352 x 1176.
    const Mapping m = Mapping::isotropicYUp(1000, 500, 2352, 1176, 500);
    EXPECT_NEAR(m.map(0, 0).x(), 0.0, 1e-9);
    EXPECT_NEAR(m.map(0, 0).y(), 500.0, 1e-9);
    EXPECT_NEAR(m.map(2352, 1176).x(), 1000.0, 0.5);
    EXPECT_NEAR(m.map(2352, 1176).y(), 0.0, 0.5);
    EXPECT_TRUE(m.yUp());
    // Both axes share the smaller scale.
    EXPECT_DOUBLE_EQ(m.sx, -m.sy);
    EXPECT_DOUBLE_EQ(m.sx, std::min(1000.0 / 2352, 500.0 / 1176));
    // A zero-sized panel gives a usable mapping.
    EXPECT_DOUBLE_EQ(Mapping::isotropicYUp(0, 0, 0, 0, 0).scale(), 1.0);
}

TEST(Colours, ArgbTakesRedFromTheLowestByte)
{
    EXPECT_EQ(argbOf(0x0000FF, 255), 0xFFFF0000u);
    EXPECT_EQ(argbOf(0xFF0000, 255), 0xFF0000FFu);
    EXPECT_EQ(argbOf(0x1FFFFFFF, 255), 0xFFFFFFFFu);
    EXPECT_EQ(argbOf(0x00FF00, 0x80), 0x8000FF00u);
}

TEST(PainterCanvas, GdiPlusLinesHaveFlatCapsAndDashesInPenWidths)
{
    QImage img = blank(120, 40);
    {
        QPainter p(&img);
        PainterCanvas c(p);
        GpPen pen{0xFF000000, 4.0f, {}};
        const QLineF solid(10, 10, 100, 10);
        c.gpDrawLines(pen, {&solid, 1});
        pen.dash = {3.0f, 1.0f}; // 12 px on, 4 px off
        const QLineF dashed(10, 30, 100, 30);
        c.gpDrawLines(pen, {&dashed, 1});
    }
    EXPECT_TRUE(isInk(img.pixel(11, 10)));
    EXPECT_TRUE(isInk(img.pixel(98, 10)));
    EXPECT_EQ(img.pixel(102, 10), kWhite) << "a flat cap ends at the end point";
    EXPECT_EQ(img.pixel(8, 10), kWhite);
    EXPECT_TRUE(isInk(img.pixel(16, 30)));
    EXPECT_EQ(img.pixel(24, 30), kWhite) << "gap 12..16 px after the start";
    EXPECT_TRUE(isInk(img.pixel(32, 30)));
}

TEST(PainterCanvas, OutlineIsDrawnBeforeTheFill)
{
    QImage img = blank(60, 60);
    {
        QPainter p(&img);
        PainterCanvas c(p);
        const std::vector<QPointF> square = {{10, 10}, {50, 10}, {50, 50}, {10, 50}};
        c.gpDrawPolygon(GpPen{0xFF000000, 8.0f, {}}, square);
        c.gpFillPolygon(GpBrush{0xFFFF0000, -1, 0xFFFFFFFF}, square);
    }
    EXPECT_TRUE(isInk(img.pixel(7, 30))) << "outer half of the outline";
    EXPECT_EQ(img.pixel(12, 30), qRgb(255, 0, 0)) << "the fill covers the inner half";
    EXPECT_EQ(img.pixel(30, 30), qRgb(255, 0, 0));
}

TEST(PainterCanvas, HatchesRunTheGdiWayOnWhite)
{
    // Forward diagonal is "\": along a falling diagonal of the screen the ink repeats; background stays white.
    for (int hatch : {2, 3}) {
        QImage img = blank(40, 40);
        img.fill(Qt::blue);
        {
            QPainter p(&img);
            PainterCanvas c(p);
            const std::vector<QPointF> square = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
            c.gpFillPolygon(GpBrush{0xFF000000, hatch, 0xFFFFFFFF}, square);
        }
        int falling = 0;
        int rising = 0;
        for (int x = 8; x < 32; ++x) {
            for (int y = 8; y < 32; ++y) {
                if (!isInk(img.pixel(x, y))) {
                    EXPECT_EQ(img.pixel(x, y), kWhite);
                    continue;
                }
                falling += isInk(img.pixel(x + 1, y + 1));
                rising += isInk(img.pixel(x + 1, y - 1));
            }
        }
        if (hatch == 2) {
            EXPECT_GT(falling, 10 * std::max(rising, 1)) << "forward diagonal";
        } else {
            EXPECT_GT(rising, 10 * std::max(falling, 1)) << "backward diagonal";
        }
    }
}

TEST(PainterCanvas, ThinGdiPenIsOnePixelAndWideOneIsSolid)
{
    QImage img = blank(100, 60);
    {
        QPainter p(&img);
        PainterCanvas c(p);
        c.setMapping(Mapping::isotropicYUp(100, 60, 235, 141, 60));
        c.pen() = CanvasPen{0, 2, 0};
        c.moveTo(0, 47);
        c.lineTo(235, 47); // y = 60 - 20 = 40
        c.pen() = CanvasPen{0, 2, 2};
        c.moveTo(0, 94);
        c.lineTo(235, 94); // y = 20, dotted 3 on 3 off
    }
    int thick = 0;
    for (int y = 35; y < 45; ++y) {
        thick += isInk(img.pixel(50, y));
    }
    EXPECT_EQ(thick, 1);
    int ink = 0;
    for (int x = 0; x < 60; ++x) {
        ink += isInk(img.pixel(x, 20));
    }
    EXPECT_NEAR(ink, 30, 3);
}

TEST(PainterCanvas, PieRunsCounterClockwiseOnScreen)
{
    // From the ray to the east to the ray to the north: the upper-right quarter, with a y-up mapping as well.
    for (bool yUp : {false, true}) {
        QImage img = blank(100, 100);
        {
            QPainter p(&img);
            PainterCanvas c(p);
            if (yUp) {
                c.setMapping(Mapping{1, -1, 0, 100});
            }
            c.pen() = CanvasPen{0, 1, 0};
            c.brush() = CanvasBrush{0x000000, 0};
            const int north = yUp ? 100 : 0;
            c.pie(10, 10, 90, 90, 90, 50, 50, north);
        }
        EXPECT_TRUE(isInk(img.pixel(70, 30))) << yUp;
        EXPECT_EQ(img.pixel(30, 70), kWhite) << yUp;
        EXPECT_EQ(img.pixel(30, 30), kWhite) << yUp;
    }
}

TEST(PainterCanvas, HugePieSeenFromInsideIsFilled)
{
    // Zoomed far in: the box reaches 1e7 pixels beyond the picture; the visible part still fills by the GDI rule.
    for (bool lowerRight : {true, false}) {
        QImage img = blank(100, 100);
        {
            QPainter p(&img);
            PainterCanvas c(p);
            c.pen() = CanvasPen{0, 1, 0};
            c.brush() = CanvasBrush{0x0000FF, 0};
            if (lowerRight) {
                c.pie(-10000000, -10000000, 10000000, 10000000, 0, 10000000, 10000000, 0);
            } else {
                c.pie(-10000000, -10000000, 10000000, 10000000, 10000000, 0, 0, -10000000);
            }
        }
        EXPECT_EQ(img.pixel(50, 50), lowerRight ? qRgb(255, 0, 0) : kWhite) << lowerRight;
    }
}

TEST(PainterCanvas, TextIsUprightAtTheTopLeftAndTurnsCounterClockwise)
{
    for (int angle : {0, 300}) {
        QImage img = blank(400, 300);
        {
            QPainter p(&img);
            PainterCanvas c(p);
            c.setMapping(Mapping{1, -1, 0, 300}); // y up
            c.brush().style = 1;
            c.font().log.height = 30;
            c.font().log.escapement = -angle;
            c.textOut(50, 150, QStringLiteral("HHHHHHHHHH"));
        }
        EXPECT_NEAR(inkAxis(img), angle / 10.0, 2.0) << angle;
        if (angle == 0) {
            // Anchor at (50, 150) on screen: ink lies to the right of and below it, within one cell.
            QRect ink;
            for (int y = 0; y < 300; ++y) {
                for (int x = 0; x < 400; ++x) {
                    if (isInk(img.pixel(x, y))) {
                        ink |= QRect(x, y, 1, 1);
                    }
                }
            }
            EXPECT_GE(ink.left(), 50);
            EXPECT_LE(ink.left(), 55);
            EXPECT_GE(ink.top(), 150);
            EXPECT_LE(ink.bottom(), 180);
            // Capital H sits on the baseline: more ink in its upper rows than a mirrored glyph would leave.
            EXPECT_GT(ink.height(), 15);
        }
    }
}

TEST(PainterCanvas, LongDashedLinesStayDashedAndFarPolygonsFill)
{
    QImage img = blank(200, 40);
    {
        QPainter p(&img);
        PainterCanvas c(p);
        const QLineF line(-5.0e7, 20, 5.0e7, 20);
        c.gpDrawLines(GpPen{0xFF000000, 2.0f, {5.0f, 5.0f}}, {&line, 1});
        const std::vector<QPointF> huge = {{-1e9, -1e9}, {1e9, -1e9}, {1e9, 10}, {-1e9, 10}};
        c.gpFillPolygon(GpBrush{0xFF0000FF, -1, 0xFFFFFFFF}, huge);
        const QRectF circle(-1e8, -1e8, 2e8, 2e8);
        c.gpFillEllipse(GpBrush{0xFF00FF00, -1, 0xFFFFFFFF}, circle);
        c.gpDrawEllipse(GpPen{0xFF00FF00, 1.0f, {}}, circle);
    }
    int ink = 0;
    for (int x = 0; x < 200; ++x) {
        ink += isInk(img.pixel(x, 20));
    }
    EXPECT_GT(ink, 60);
    EXPECT_LT(ink, 140);
    EXPECT_EQ(img.pixel(100, 5), qRgb(0, 0, 255));
}

TEST(RecordingCanvas, LogsCallsWithTheCanvasState)
{
    RecordingCanvas c;
    c.pen() = CanvasPen{0x0000FF, 5, 1};
    c.moveTo(1, 2);
    c.lineTo(120, -40);
    const std::vector<QPointF> tri = {{0, 0}, {1.5, 0}, {0, 2}};
    c.gpDrawPolygon(GpPen{0xFFFF0000, 2.5f, {15, 5}}, tri);
    EXPECT_EQ(c.log().at(0), "MoveTo 1 2");
    EXPECT_EQ(c.log().at(1), "LineTo 120 -40 [pen $0000FF 5 1] [brush $FFFFFF 0]");
    EXPECT_EQ(c.log().at(2), "GpPolygon FFFF0000 2.5 15,5 | 0 0 1.5 0 0 2");
    EXPECT_EQ(c.calls("LineTo").size(), 1u);
    // The pen set before stays for the next painter.
    EXPECT_EQ(c.pen(), (CanvasPen{0x0000FF, 5, 1}));
}

TEST(Fonts, CellHeightGivesTheWantedAscentPlusDescent)
{
    QImage img = blank(10, 10);
    for (double cell : {11.0, 23.5, 55.0}) {
        LogFont lf;
        lf.face = QStringLiteral("Arial Narrow");
        const QFont f = fontForCell(lf, cell, 96.0);
        const QFontMetricsF fm(f, &img);
        EXPECT_NEAR(fm.ascent() + fm.descent(), cell, 0.06 * cell) << cell;
        EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("Liberation Sans Narrow"));
    }
}

TEST(PainterCanvas, SmallPictureMatchesItsReference)
{
    QImage img = blank(64, 48);
    {
        QPainter p(&img);
        PainterCanvas c(p);
        c.setMapping(Mapping::isotropicYUp(64, 48, 150, 113, 48));
        const std::vector<QPointF> poly = {{10, 10}, {70, 20}, {60, 90}, {15, 70}};
        c.gpDrawPolygon(GpPen{0xFF000000, 5.0f, {}}, poly);
        c.gpFillPolygon(GpBrush{0xFF0000FF, 4, 0xFFFFFFFF}, poly);
        const QLineF l(80, 100, 145, 10);
        c.gpDrawLines(GpPen{0xFF008000, 5.0f, {3.0f, 1.0f}}, {&l, 1});
        c.pen() = CanvasPen{0x808080, 1, 0};
        c.brush() = CanvasBrush{0xFFFFFF, 1};
        c.rectangle(90, 20, 140, 60);
    }
    // Anti-aliased edges of the polygon and the line may differ slightly between machines.
    PictureCheck check(KWT_FIXTURES "/platform/pictures", KWT_TEST_OUT);
    check.tolerance(8);
    EXPECT_TRUE(check.compare(img, "canvas_mix")) << check.report();
}

namespace {

// Paints a mix of GDI+ calls (dashed lines cut by the view edge, small and large outlines, solid and hatched fills)
// with GDI calls between them, on a 600 x 700 image, inside a batch or not.
QImage paintMix(bool batch, bool tallStrokes)
{
    QImage img = blank(600, 700);
    QPainter painter(&img);
    PainterCanvas c(painter);
    std::unique_ptr<CanvasBatch> held;
    if (batch) {
        held = std::make_unique<CanvasBatch>(c);
    }
    uint32_t seed = 7;
    auto next = [&](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) % static_cast<uint32_t>(range * 16)) / 16.0;
    };
    const double reach = tallStrokes ? 300 : 20;
    for (int i = 0; i < 400; ++i) {
        const QPointF a(next(640) - 20, next(740) - 20);
        const QPointF b = a + QPointF(next(int(reach * 2)) - reach, next(int(reach * 2)) - reach);
        const GpPen pen{0xFF000000u | (uint32_t(i) * 2654435761u & 0xFFFFFFu), float(1 + i % 3),
                        i % 4 == 0 ? std::vector<float>{3.0f, 1.0f} : std::vector<float>{}};
        switch (i % 5) {
        case 0:
        case 1: {
            const std::array<QLineF, 2> l = {QLineF(a, b), QLineF(b, QPointF(b.x() + 5, a.y()))};
            c.gpDrawLines(pen, l);
            break;
        }
        case 2: {
            const std::array<QPointF, 3> t = {a, b, QPointF(a.x() + 7, b.y() + 3)};
            c.gpDrawPolygon(pen, t);
            c.gpFillPolygon(GpBrush{0xFF336699u, i % 6 == 5 ? -1 : i % 6, 0xFFFFFFFFu}, t);
            break;
        }
        case 3: {
            std::array<QPointF, 24> k;
            for (size_t j = 0; j < k.size(); ++j) {
                const double f = j * std::numbers::pi / 12;
                k[j] = a + QPointF(std::cos(f), std::sin(f)) * (reach / 4);
            }
            c.gpDrawPolygon(pen, k);
            break;
        }
        default:
            c.pen() = CanvasPen{0x0000FF, 1, 0};
            c.brush() = CanvasBrush{0x00FF00, 0};
            c.rectangle(int(a.x()), int(a.y()), int(a.x()) + 9, int(a.y()) + 6);
            break;
        }
    }
    held.reset();
    c.gpDrawLines(GpPen{0xFFFF0000u, 2.0f, {}}, std::array{QLineF(0, 0, 600, 700)});
    return img;
}

} // namespace

// A sharp corner's miter reaches up to ten pen widths past it, into bands whose rows its points never touch.
TEST(PainterCanvas, MiterSpikesReachTheBandsBelowTheirCorner)
{
    // Two processors: four bands of 75 rows on a 300-row picture.
    cpu_set_t wszystkie;
    sched_getaffinity(0, sizeof wszystkie, &wszystkie);
    cpu_set_t dwa;
    CPU_ZERO(&dwa);
    for (int i = 0, n = 0; i < CPU_SETSIZE && n < 2; ++i) {
        if (CPU_ISSET(i, &wszystkie)) {
            CPU_SET(i, &dwa);
            ++n;
        }
    }
    if (CPU_COUNT(&dwa) < 2) {
        GTEST_SKIP() << "one processor";
    }
    sched_setaffinity(0, sizeof dwa, &dwa);
    ASSERT_EQ(usableProcessors(), 2u);
    const auto rysuj = [](bool batch) {
        QImage img = blank(300, 300);
        QPainter painter(&img);
        PainterCanvas c(painter);
        std::unique_ptr<CanvasBatch> held;
        if (batch) {
            held = std::make_unique<CanvasBatch>(c);
        }
        // An 11.8 degree corner at row 39 of an 8-unit pen: its miter ends near row 78.
        const std::array<QPointF, 3> klin = {QPointF(97, 10), QPointF(103, 10), QPointF(100, 39)};
        c.gpDrawPolygon(GpPen{0xFF000000u, 8.0f, {}}, klin);
        held.reset();
        return img;
    };
    const QImage pojedynczo = rysuj(false);
    const QImage pasami = rysuj(true);
    sched_setaffinity(0, sizeof wszystkie, &wszystkie);
    EXPECT_LT(qGray(pojedynczo.pixel(100, 75)), 224) << "the spike reaches the second band";
    EXPECT_EQ(PainterCanvas::lastBatchBands(), 4u);
    EXPECT_TRUE(pasami == pojedynczo);
}

TEST(PainterCanvas, BatchPaintsTheSamePixelsAsSingleCalls)
{
    // Small strokes are painted by bands of rows, tall ones by fewer and taller bands; the pixels must not change.
    for (const bool tall : {false, true}) {
        const QImage single = paintMix(false, tall);
        const QImage batched = paintMix(true, tall);
        int differing = 0;
        for (int y = 0; y < single.height(); ++y) {
            for (int x = 0; x < single.width(); ++x) {
                differing += single.pixel(x, y) != batched.pixel(x, y);
            }
        }
        EXPECT_EQ(differing, 0) << (tall ? "tall strokes" : "small strokes");
    }
}

namespace {

// Where the items of paintItemsMix draw a GDI rectangle: nowhere, every 500th item (from the first window of items
// on), or only the last item (after windows of items were painted together and drawn).
enum class GdiItems { None, Every500th, Last };

// 3000 items on a 600 x 700 image, each setting the canvas pen and brush and drawing with them: dashed lines cut by
// the edge, outlines and hatched fills, and GDI rectangles where gdi says. Painted one by one, or through paintItems
// inside a batch. Also gives the canvas pen after the last item.
QImage paintItemsMix(bool items, GdiItems gdi, CanvasPen* lastPen = nullptr, bool weighed = false)
{
    QImage img = blank(600, 700);
    QPainter painter(&img);
    PainterCanvas c(painter);
    auto style = [](size_t i, Canvas& k) {
        k.pen() = CanvasPen{static_cast<Colour>(i * 2654435761u & 0xFFFFFFu), int(1 + i % 4), i % 7 == 0 ? 1 : 0};
        k.brush() = CanvasBrush{static_cast<Colour>(i * 40503u & 0xFFFFFFu), i % 3 == 0 ? 1 : int(i % 8)};
    };
    auto paint = [&](size_t i, Canvas& k) {
        style(i, k);
        uint32_t seed = static_cast<uint32_t>(i) * 7919u + 1u;
        auto next = [&](int range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<double>((seed >> 8) % static_cast<uint32_t>(range * 16)) / 16.0;
        };
        const QPointF a(next(1500) - 50, next(1750) - 50);
        const QPointF b = a + QPointF(next(60) - 30, next(60) - 30);
        const GpPen pen{argbOf(k.pen().color), float(k.pen().width),
                        k.pen().style ? std::vector<float>{3.0f, 1.0f} : std::vector<float>{}};
        if ((gdi == GdiItems::Every500th && i % 500 == 499) || (gdi == GdiItems::Last && i == 2999)) {
            k.rectangle(int(a.x()), int(a.y()), int(b.x()), int(b.y()));
        } else if (i % 2 == 0) {
            const std::array<QLineF, 2> l = {QLineF(a, b), QLineF(b, QPointF(b.x() + 5, a.y()))};
            k.gpDrawLines(pen, l);
        } else {
            const std::array<QPointF, 3> t = {a, b, QPointF(a.x() + 7, b.y() + 3)};
            k.gpDrawPolygon(pen, t);
            if (k.brush().style != 1) {
                k.gpFillPolygon(GpBrush{argbOf(k.brush().color), k.brush().style - 2, 0xFFFFFFFFu}, t);
            }
        }
    };
    c.setMapping(Mapping::isotropicYUp(600, 700, 1411, 1646, 700));
    {
        const CanvasBatch held(c);
        if (items) {
            // Weights far apart make windows and runs of very different lengths.
            const auto weight = [](size_t i) -> size_t { return i % 97 == 0 ? 5000 : 1 + i % 5; };
            c.paintItems(3000, paint, style, weighed ? std::function<size_t(size_t)>(weight) : nullptr);
        } else {
            for (size_t i = 0; i < 3000; ++i) {
                paint(i, c);
            }
        }
    }
    if (lastPen) {
        *lastPen = c.pen();
    }
    return img;
}

} // namespace

TEST(PainterCanvas, ItemsPaintedTogetherMatchThePaintingInOrder)
{
    // Without GDI calls the items are shared out among threads; from the window of items with one on, all are painted
    // in order on the canvas.
    for (const auto& [gdi, weighed] : {std::pair{GdiItems::None, false}, std::pair{GdiItems::None, true},
                                       std::pair{GdiItems::Every500th, false}, std::pair{GdiItems::Last, true}}) {
        CanvasPen inOrderPen;
        CanvasPen itemsPen;
        const QImage inOrder = paintItemsMix(false, gdi, &inOrderPen);
        const QImage together = paintItemsMix(true, gdi, &itemsPen, weighed);
        int differing = 0;
        for (int y = 0; y < inOrder.height(); ++y) {
            for (int x = 0; x < inOrder.width(); ++x) {
                differing += inOrder.pixel(x, y) != together.pixel(x, y);
            }
        }
        EXPECT_EQ(differing, 0) << "GDI items " << static_cast<int>(gdi) << (weighed ? ", weighed" : "");
        EXPECT_EQ(itemsPen, inOrderPen);
        EXPECT_NE(inOrder, blank(600, 700));
    }
}
