// hairline_test.cpp: the hairline writer gives the very pixels of QPainter's one-pixel anti-aliased pen, whole or by
// bands of rows.
#include "platform/hairline.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace platform;

namespace {

constexpr int W = 160;
constexpr int H = 120;

QImage backdrop()
{
    // Not plain white: the blend of every channel is compared.
    QImage img(W, H, QImage::Format_RGB32);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            img.setPixel(x, y, qRgb(x * 255 / W, y * 255 / H, (x * y) & 0xFF));
        }
    }
    return img;
}

QPen hairPen(QRgb colour)
{
    return QPen(QColor::fromRgb(colour), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

HairlineTarget whole(QImage& img, int firstRow = 0, int endRow = H)
{
    return {reinterpret_cast<QRgb*>(img.bits()), img.bytesPerLine() / 4, 0, W, H, firstRow, endRow};
}

// Lines of every kind: short and long, steep and shallow, whole-pixel and fractional ends, reaching past every
// edge, far outside, of zero and near-zero length.
std::vector<QLineF> lineCases()
{
    std::vector<QLineF> l = {
        {10, 10, 10, 10},       {10.2, 10.7, 10.2, 10.7}, {5, 5, 5.0000000001, 5}, {0, 0, 159, 119},
        {-30, 50, 200, 60},     {80, -40, 90, 300},       {-5, -5, 170, 130},      {20.5, 30.5, 21.25, 80.75},
        {30, 40.25, 120, 40.25}, {30.7, 60, 30.7, 100},   {-300, -300, -200, -100}, {158.9, 2, 161.5, 118},
        {1000, 1000, -1000, -999}, {40, 40, 41, 41},      {70.3, 20.9, 69.6, 21.2},
    };
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> pos(-20.0, 180.0);
    std::uniform_real_distribution<double> near(-3.0, 3.0);
    for (int i = 0; i < 400; ++i) {
        const QPointF a(pos(rng), pos(rng));
        // Half of them short, as most segments of a map are.
        const QPointF b = i % 2 == 0 ? a + QPointF(near(rng), near(rng)) : QPointF(pos(rng), pos(rng));
        l.emplace_back(a, b);
    }
    return l;
}

TEST(Hairline, LinesMatchThePainterPixelForPixel)
{
    const QRgb colour = qRgb(20, 90, 200);
    for (const QLineF& line : lineCases()) {
        QImage expected = backdrop();
        {
            QPainter p(&expected);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(hairPen(colour));
            p.drawLines(&line, 1);
        }
        QImage actual = backdrop();
        drawHairlines(whole(actual), colour, &line, 1);
        ASSERT_EQ(actual, expected) << line.x1() << "," << line.y1() << " - " << line.x2() << "," << line.y2();
    }
}

TEST(Hairline, OutlinesMatchThePainterPixelForPixel)
{
    const QRgb colour = qRgb(200, 30, 30);
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> pos(-10.0, 170.0);
    std::uniform_int_distribution<int> count(1, 9);
    for (int i = 0; i < 200; ++i) {
        QPolygonF poly;
        const int n = count(rng);
        for (int k = 0; k < n; ++k) {
            // Every other polygon on whole pixels, as thin outlines are drawn.
            const QPointF q(pos(rng), pos(rng));
            poly << (i % 2 == 0 ? QPointF(std::round(q.x()), std::round(q.y())) : q);
        }
        QImage expected = backdrop();
        {
            QPainter p(&expected);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(hairPen(colour));
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(poly);
        }
        QImage actual = backdrop();
        drawHairlinePolygon(whole(actual), colour, poly.constData(), static_cast<int>(poly.size()));
        ASSERT_EQ(actual, expected) << "polygon " << i;
    }
}

// Bands of rows written into their own buffers, each holding only its rows, make the picture drawn whole.
TEST(Hairline, BandsOfRowsMakeTheWholePicture)
{
    const QRgb colour = qRgb(0, 0, 0);
    const std::vector<QLineF> lines = lineCases();
    QImage expected = backdrop();
    for (const QLineF& l : lines) {
        drawHairlines(whole(expected), colour, &l, 1);
    }
    QImage actual = backdrop();
    for (int top = 0; top < H; top += 17) {
        const int end = std::min(H, top + 17);
        std::vector<QRgb> band(static_cast<size_t>(W) * (end - top));
        for (int y = top; y < end; ++y) {
            std::copy_n(reinterpret_cast<const QRgb*>(actual.constScanLine(y)), W, band.data() + (y - top) * W);
        }
        const HairlineTarget t{band.data(), W, top, W, H, top, end};
        for (const QLineF& l : lines) {
            drawHairlines(t, colour, &l, 1);
        }
        for (int y = top; y < end; ++y) {
            std::copy_n(band.data() + (y - top) * W, W, reinterpret_cast<QRgb*>(actual.scanLine(y)));
        }
    }
    EXPECT_EQ(actual, expected);
}

} // namespace
