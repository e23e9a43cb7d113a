// obraz_test.cpp: the element painters on the QPainter canvas through the view mapping: pixel probes, text
// direction, a text read back by tesseract, and one reference picture.
#include "common/picture_check.h"
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "drawing/przeksztalcenie.h"
#include "elementy.h"
#include "platform/canvas.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr int W = 400;
constexpr int H = 200;

class Obraz : public ::testing::Test {
  protected:
    void SetUp() override
    {
        UstawDomyslne(5);
        UtworzGrafiki(5);
        ZerujGrafiki(5);
        img = QImage(W, H, QImage::Format_RGB32);
        img.fill(Qt::white);
    }

    // Paints with the view mapping of a W x H panel at zoom 1 and zero offsets (world = logical units).
    void Maluj(GElement& el, bool drugi = false)
    {
        QPainter p(&img);
        platform::PainterCanvas c(p);
        c.setMapping(TPrzeksztalcenieWidoku(0, 0, 1.0, WspolczynnikSkali, W, H).Odwzorowanie(H));
        if (drugi) {
            NarysujElement2(el, c, 0, 1.0, 0);
        } else {
            NarysujElement(el, c, 0, 1.0, 0);
        }
    }

    // Pixel of a world point.
    QPoint Piksel(double x, double y) const
    {
        const TPunktEkranu e = TPrzeksztalcenieWidoku(0, 0, 1.0, WspolczynnikSkali, W, H).NaPiksele(x, y);
        return QPoint(static_cast<int>(std::floor(e.X)), static_cast<int>(std::floor(e.Y)));
    }

    QImage img;
};

GElement Tekst(const char* tekst, double wysokosc, uint16_t kat)
{
    GElement el = Element(rgTekst, {{100, 100, 0}, {100, 100 + wysokosc, 0}, {500, 100 + wysokosc, 0}, {500, 100, 0}});
    el.Tekst = tekst;
    el.NazwaCzcionki = "Arial Narrow";
    el.WysokoscTekstu = wysokosc;
    el.WagaCzcionki = 400;
    el.KatTekstu = kat;
    el.StylPedzla = 1;
    return el;
}

bool Tusz(QRgb c)
{
    return qGray(c) < 128;
}

double OsTuszu(const QImage& img)
{
    double n = 0, sx = 0, sy = 0, cxx = 0, cyy = 0, cxy = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                if (!Tusz(img.pixel(x, y))) {
                    continue;
                }
                if (pass == 0) {
                    n += 1;
                    sx += x;
                    sy += y;
                } else {
                    cxx += (x - sx / n) * (x - sx / n);
                    cyy += (y - sy / n) * (y - sy / n);
                    cxy += (x - sx / n) * (y - sy / n);
                }
            }
        }
    }
    return -0.5 * std::atan2(2 * cxy, cxx - cyy) * 180.0 / std::numbers::pi;
}

} // namespace

TEST_F(Obraz, TextIsReadableAndTurnsCounterClockwise)
{
    GElement el = Tekst("123.45", 90.0, 0); // a cell of about 38 pixels
    Maluj(el);
    const QString tesseract = QStandardPaths::findExecutable("tesseract");
    if (tesseract.isEmpty()) {
        GTEST_SKIP() << "tesseract is not installed";
    }
    QDir().mkpath(KWT_TEST_OUT);
    const QString png = KWT_TEST_OUT "/ocr_123.png";
    ASSERT_TRUE(img.save(png));
    QProcess p;
    // One thread: on a busy machine the program's own threads make it many times slower.
    QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
    srodowisko.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    p.setProcessEnvironment(srodowisko);
    p.start(tesseract, {png, KWT_TEST_OUT "/ocr_123", "--psm", "7", "digits"});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile wynik(KWT_TEST_OUT "/ocr_123.txt");
    ASSERT_TRUE(wynik.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(wynik.readAll()).trimmed(), QStringLiteral("123.45"));
}

TEST_F(Obraz, TextAnchorAndAngle)
{
    GElement el = Tekst("HHHHHHHH", 60.0, 0);
    Maluj(el);
    // The top-left of the cell is corner 1 (100, 160): ink starts right of it and below it.
    const QPoint rog = Piksel(100, 160);
    QRect tusz;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (Tusz(img.pixel(x, y))) {
                tusz |= QRect(x, y, 1, 1);
            }
        }
    }
    EXPECT_NEAR(tusz.left(), rog.x(), 3);
    EXPECT_GE(tusz.top(), rog.y());
    EXPECT_LE(tusz.bottom(), rog.y() + 60 / 2.3516 + 1);
    EXPECT_NEAR(OsTuszu(img), 0.0, 1.0);
    img.fill(Qt::white);
    GElement skos = Tekst("HHHHHHHH", 60.0, 300);
    Maluj(skos);
    EXPECT_NEAR(OsTuszu(img), 30.0, 2.0);
}

TEST_F(Obraz, ProbesOfLinesFillsAndGrips)
{
    // A dashed line of width 3 (7 logical units, about 3 px): 15 on, 5 off in pen widths.
    GElement linia = Element(rgLinia, {{0, 50, 0}, {900, 50, 0}});
    linia.GruboscPiora = 3;
    linia.StylPiora = 1;
    Maluj(linia);
    const int y = Piksel(0, 50).y();
    int przerwy = 0;
    for (int x = 0; x < 380; ++x) {
        przerwy += !Tusz(img.pixel(x, y)) && Tusz(img.pixel(x - 1 < 0 ? 0 : x - 1, y));
    }
    EXPECT_NEAR(przerwy, 380 / (20 * 7 / 2.3516), 1.5);
    // A cross-hatched square in state 4: red outline and grips, hatch in red on white.
    GElement kw = Element(rgProstokat, {{500, 200, 0}, {800, 200, 0}, {800, 400, 0}, {500, 400, 0}}, 4);
    kw.StylPedzla = 6;
    Maluj(kw);
    // Inside: one row and one column in eight red, the rest white (15 of 64 pixels of a cell).
    const QPoint srodek = Piksel(650, 300);
    int czerwone = 0;
    int biale = 0;
    for (int dy = -8; dy < 8; ++dy) {
        for (int dx = -8; dx < 8; ++dx) {
            const QRgb c = img.pixel(srodek.x() + dx, srodek.y() + dy);
            czerwone += c == qRgb(255, 0, 0);
            biale += c == qRgb(255, 255, 255);
        }
    }
    EXPECT_EQ(czerwone, 4 * 15);
    EXPECT_EQ(biale, 4 * 49);
    // The grip square at a corner is white inside with a red border.
    const QPoint rog = Piksel(800, 400);
    EXPECT_EQ(img.pixel(rog + QPoint(1, 1)), qRgb(255, 255, 255));
    EXPECT_EQ(qRed(img.pixel(rog + QPoint(4, 0))), 255);
    EXPECT_LT(qGreen(img.pixel(rog + QPoint(4, 0))), 128);
}

TEST_F(Obraz, ReferencePicture)
{
    std::vector<GElement> el;
    el.push_back(Element(rgLinia, {{20, 20, 0}, {300, 120, 0}}));
    el.back().GruboscPiora = 2;
    el.back().StylPiora = 1;
    el.push_back(Element(rgLamana, {{20, 400, 0}, {150, 300, 0}, {250, 420, 0}, {350, 330, 0}}, 4));
    el.push_back(Element(rgWielokat, {{400, 40, 0}, {700, 60, 0}, {560, 300, 0}}, 6));
    el.back().KolorWypelnienia = 0x00C0FF;
    std::vector<DPunkt> elipsa;
    for (int i = 0; i < 60; ++i) {
        const double a = 2 * std::numbers::pi * i / 60;
        elipsa.push_back({800 + 100 * std::cos(a), 250 + 60 * std::sin(a), 0});
    }
    el.push_back(Element(rgElipsa, elipsa));
    el.back().StylPedzla = 5;
    el.back().KolorWypelnienia = 0x008000;
    el.back().KolorPiora = 0x800000;
    el.back().GruboscPiora = 3;
    el.push_back(Element(rgWycinek, {{350, 330, 0}, {450, 430, 0}, {450, 380, 0}, {400, 430, 0}}));
    el.back().KolorWypelnienia = 0xFF0000;
    img = QImage(400, 200, QImage::Format_RGB16);
    img.fill(Qt::white);
    for (GElement& e : el) {
        Maluj(e, true);
    }
    // Anti-aliased edges may differ by a few levels between machines.
    PictureCheck check(KWT_FIXTURES "/drawing/pictures", KWT_TEST_OUT);
    check.tolerance(8);
    EXPECT_TRUE(check.compare(img, "elementy")) << check.report();
}

TEST_F(Obraz, FarCoordinatesStayDashedAndDoNotOverflow)
{
    // At zoom 100 the ends lie far beyond the int32 range: they saturate, and the visible part is still dashed.
    GElement linia = Element(rgLinia, {{-1e12, 0.5, 0}, {1e12, 0.5, 0}});
    linia.StylPiora = 1;
    GElement wielokat = Element(rgWielokat, {{-1e12, -1e12, 0}, {1e12, -1e12, 0}, {0, 0.2, 0}});
    wielokat.KolorWypelnienia = 0xFF0000;
    {
        QPainter p(&img);
        platform::PainterCanvas c(p);
        c.setMapping(TPrzeksztalcenieWidoku(0, 0, 100.0, WspolczynnikSkali, W, H).Odwzorowanie(H));
        NarysujElement(wielokat, c, 0, 100.0, 0);
        NarysujElement(linia, c, 0, 100.0, 0);
    }
    const int y = H - static_cast<int>(50 / WspolczynnikSkali) - 1;
    int tusz = 0;
    for (int x = 0; x < W; ++x) {
        tusz += Tusz(img.pixel(x, y));
    }
    EXPECT_GT(tusz, W / 2);
    EXPECT_LT(tusz, W - 20);
    // The wedge below its apex at the origin: about 45 degrees either side, so near the origin column.
    EXPECT_EQ(img.pixel(1, H - 1), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(30, H - 1), qRgb(255, 255, 255));
}
