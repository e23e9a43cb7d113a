// picture_check_test.cpp: the picture check's tolerance for anti-aliasing along edges: what may differ, by how
// much and how often.
#include "common/picture_check.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include <functional>

namespace {

// 100 x 100: white, a black band (full colour) over rows 40 to 49, grey anti-aliased rows 39 and 50 (200 pixels).
QImage Wzorzec()
{
    // Rows 39 and 50 are set after the band loop, at 128 on every channel. Every column then has
    // the same profile from top to bottom: white, grey, black, grey, white.
    QImage obraz(100, 100, QImage::Format_RGB32);
    obraz.fill(Qt::white);
    for (int x = 0; x < 100; ++x) {
        for (int y = 40; y < 50; ++y) {
            obraz.setPixel(x, y, qRgb(0, 0, 0));
        }
        obraz.setPixel(x, 39, qRgb(128, 128, 128));
        obraz.setPixel(x, 50, qRgb(128, 128, 128));
    }
    return obraz;
}

void Zmien(QImage& obraz, int x, int y, int o)
{
    // Shifts only the red channel by o. qRgb keeps the low 8 bits, so the cases stay inside 0..255
    // (128 + 97 = 225, 255 - 20 = 235, 255 - 8 = 247).
    const QRgb p = obraz.pixel(x, y);
    obraz.setPixel(x, y, qRgb(qRed(p) + o, qGreen(p), qBlue(p)));
}

TEST(PictureCheck, EdgesMayDifferByAtMost96InAtMostOnePercentOfThePixels)
{
    // The reference is saved under the name later given to compare, in the folder passed to
    // PictureCheck.
    const QString folder = QStringLiteral(KWT_TEST_OUT "/picture_check");
    QDir().mkpath(folder);
    ASSERT_TRUE(Wzorzec().save(folder + "/wzorzec.png"));
    struct Przypadek {
        const char* co;
        std::function<void(QImage&)> zmiana;
        bool zgodny;
    };
    // The image has 10000 pixels, so 1 % is the 100 pixels of row 50, and the 101st, on row 39, is
    // one too many. A change of 8 stays within tolerance(8) wherever it lies.
    const Przypadek przypadki[] = {
        {"one edge pixel by 96", [](QImage& o) { Zmien(o, 5, 39, 96); }, true},
        {"one edge pixel by 97", [](QImage& o) { Zmien(o, 5, 39, 97); }, false},
        {"a full-colour pixel by 20", [](QImage& o) { Zmien(o, 5, 45, 20); }, false},
        {"a background pixel by 20", [](QImage& o) { Zmien(o, 5, 10, -20); }, false},
        {"the background by 8 everywhere",
         [](QImage& o) {
             for (int y = 0; y < 30; ++y) {
                 for (int x = 0; x < 100; ++x) {
                     Zmien(o, x, y, -8);
                 }
             }
         },
         true},
        {"100 edge pixels (1 %)",
         [](QImage& o) {
             for (int x = 0; x < 100; ++x) {
                 Zmien(o, x, 50, 50);
             }
         },
         true},
        {"101 edge pixels",
         [](QImage& o) {
             for (int x = 0; x < 100; ++x) {
                 Zmien(o, x, 50, 50);
             }
             Zmien(o, 0, 39, 50);
         },
         false},
    };
    for (const Przypadek& p : przypadki) {
        QImage obraz = Wzorzec();
        p.zmiana(obraz);
        PictureCheck check(folder, folder);
        check.tolerance(8).edges({qRgb(0, 0, 0)});
        EXPECT_EQ(check.compare(obraz, "wzorzec"), p.zgodny) << p.co << ": " << check.report();
    }
    // Without edges() every pixel beyond the tolerance counts.
    QImage obraz = Wzorzec();
    // A change of 50 on one grey pixel is over the tolerance. With edges() given it would pass, as
    // the first case shows for 96.
    Zmien(obraz, 5, 39, 50);
    PictureCheck scisly(folder, folder);
    EXPECT_FALSE(scisly.tolerance(8).compare(obraz, "wzorzec"));
}

} // namespace
