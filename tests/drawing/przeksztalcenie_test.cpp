// przeksztalcenie_test.cpp: the view transform: hand-computed points, y up, round trips, the mouse inverse.
#include "drawing/przeksztalcenie.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
constexpr double kS = DomyslnyWspolczynnikSkali;
constexpr double kPixelEps = 1e-9;
} // namespace

TEST(PrzeksztalcenieWidoku, WindowSizesAndHandComputedPoints)
{
    const TPrzeksztalcenieWidoku t(0, 0, 1.0, kS, 1000, 500);
    EXPECT_EQ(t.SzerokoscOkna, 2352);
    EXPECT_EQ(t.WysokoscOkna, 1176);
    // World origin at the lower-left corner, (2351.6, 0) about 1000 pixels to the right.
    EXPECT_NEAR(t.NaPiksele(0, 0).X, 0.0, kPixelEps);
    EXPECT_NEAR(t.NaPiksele(0, 0).Y, 500.0, kPixelEps);
    EXPECT_NEAR(t.NaPiksele(2351.6, 0).X, 1000.0, 0.5);
    // Halves go to the even neighbour: 2.5 * 1 -> 2, 3.5 -> 4; the offset is added after rounding.
    EXPECT_EQ(t.NaLogiczne(2.5, 3.5), (TPunktLogiczny{2, 4}));
    const TPrzeksztalcenieWidoku z(-100, 250, 2.5, kS, 800, 600);
    EXPECT_EQ(z.NaLogiczne(1.0, -1.0), (TPunktLogiczny{-98, 248})); // 2.5 -> 2, -2.5 -> -2
    EXPECT_EQ(z.NaLogiczne(3.0, 3.0), (TPunktLogiczny{-92, 258}));  // 7.5 -> 8
    // The scroll bars' design limits as offsets.
    const TPrzeksztalcenieWidoku lo(2600, -1700, 1.0, kS, 1000, 500);
    EXPECT_NEAR(lo.NaPiksele(0, 0).X, 2600 / kS, kPixelEps);
    EXPECT_NEAR(lo.NaPiksele(0, 0).Y, 500 + 1700 / kS, kPixelEps);
}

TEST(PrzeksztalcenieWidoku, YGrowsUpwards)
{
    const TPrzeksztalcenieWidoku t(100, 200, 1.7, kS, 640, 480);
    EXPECT_LT(t.NaPiksele(10, 50).Y, t.NaPiksele(10, 10).Y);
    EXPECT_GT(t.NaPiksele(50, 10).X, t.NaPiksele(10, 10).X);
}

TEST(PrzeksztalcenieWidoku, MouseInverseMatchesThePainter)
{
    // Pixel -> world -> pixel comes back within 0.43 px; world -> pixel -> world within (0.5 s + 0.5) / zoom.
    for (double zoom : {0.01, 0.5, 1.0, 2.5, 8.0, 100.0}) {
        for (int off : {-5000, -1000, 0, 1234, 2600}) {
            const TPrzeksztalcenieWidoku t(off, -off / 2, zoom, kS, 1000, 700);
            for (int X : {0, 1, 333, 999}) {
                for (int Y : {0, 7, 350, 699}) {
                    const TPozycjaMyszy m = t.ZPikseli(X, Y);
                    const TPunktEkranu back = t.NaPiksele(m.xw, m.yw);
                    EXPECT_NEAR(back.X, X, 0.43) << zoom << " " << off << " " << X;
                    EXPECT_NEAR(back.Y, Y, 0.43) << zoom << " " << off << " " << Y;
                }
            }
            for (double w : {-3000.25, 0.0, 17.5, 4321.9}) {
                const TPunktEkranu p = t.NaPiksele(w, -w);
                const TPozycjaMyszy m =
                    t.ZPikseli(static_cast<int>(std::lround(p.X)), static_cast<int>(std::lround(p.Y)));
                const double eps = (0.5 * kS + 0.5 + 0.5 * kS) / zoom;
                EXPECT_NEAR(m.xw, w, eps) << zoom << " " << off;
                EXPECT_NEAR(m.yw, -w, eps) << zoom << " " << off;
            }
        }
    }
}

TEST(PrzeksztalcenieWidoku, FarPointsSaturate)
{
    const TPrzeksztalcenieWidoku t(2000000000, 0, 100.0, kS, 10, 10);
    EXPECT_EQ(t.NaLogiczne(1e12, 0).X, INT32_MAX);
    const TPrzeksztalcenieWidoku u(-2000000000, 0, 100.0, kS, 10, 10);
    EXPECT_EQ(u.NaLogiczne(-1e12, 0).X, INT32_MIN);
    EXPECT_EQ(t == t, true);
}

TEST(PrzeksztalcenieWidokuDeathTest, RefusesABadZoom)
{
    EXPECT_DEATH(TPrzeksztalcenieWidoku(0, 0, 0.0, kS, 10, 10), "zoom");
    EXPECT_DEATH(TPrzeksztalcenieWidoku(0, 0, NAN, kS, 10, 10), "zoom");
}
