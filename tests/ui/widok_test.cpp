// widok_test.cpp: the map view redraws into the view bitmap: where the world lands on the panel, the raster
// placement, what is painted in which redraw, and the mouse inverse against the painted picture.
#include "common/picture_check.h"
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "drawing/przeksztalcenie.h"
#include "network/mcObiekty.h"
#include "ui/wsWidok.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

namespace {

class Widok : public ::testing::Test {
  protected:
    void SetUp() override
    {
        UstawDomyslne(5);
        InicjujObiekty(5);
        UtworzGrafiki(5);
        ZerujGrafiki(5);
        WspPowiekszenia = 1.0;
        PrzesuniecieX = 0;
        PrzesuniecieY = 0;
        RamkaWidoczna = 0;
    }

    // The panel pixel (x, y) of the view bitmap (the panel shows its lower part).
    QRgb Piksel(int x, int y) const { return BitmapaWidoku->image().pixel(x, y + PrzesuniecieKopiiWidoku()); }

    // The part of the view bitmap the panel shows.
    QImage Panel() const { return ObrazPanelu().copy(); }

    void DodajStudnie(double x, double y)
    {
        auto w = std::make_unique<TWezel>();
        w->Punkt = DPunkt{x, y, 0};
        w->X = static_cast<int32_t>(std::lround(x));
        w->Y = static_cast<int32_t>(std::lround(y));
        TablicaStudni.push_back(std::move(w));
    }
};

constexpr QRgb kPomaranczowy = 0xFFFF8000;
constexpr QRgb kBialy = 0xFFFFFFFF;

// Colours within a few levels (the painters blend edges).
bool Blisko(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
           std::abs(qBlue(a) - qBlue(b)) <= 8;
}

bool Szary(QRgb c)
{
    return Blisko(c, 0xFF808080);
}

bool Pomaranczowy(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) > 100 && qGreen(c) < 160 && qBlue(c) < 60;
}

// Centre of the orange pixels of a picture.
QPointF SrodekPomaranczowego(const QImage& img)
{
    double n = 0, sx = 0, sy = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (Pomaranczowy(img.pixel(x, y))) {
                n += 1;
                sx += x + 0.5;
                sy += y + 0.5;
            }
        }
    }
    return n > 0 ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

} // namespace

TEST_F(Widok, SizesAndTheEmptyMapWithItsCross)
{
    UtworzBuforWidoku(400, 300);
    EXPECT_EQ(SzerokoscOkna, 941);
    EXPECT_EQ(WysokoscOkna, 705);
    EXPECT_EQ(NadmiarWysokosci, 128);
    EXPECT_EQ(BitmapaWidoku->height(), 428);
    EXPECT_EQ(BitmapaWidoku->pixelFormat(), platform::Picture::PixelFormat::Rgb32);
    PrzesuniecieX = 500;
    PrzesuniecieY = 400;
    NarysujMapeBitmapa();
    // The cross's centre lines at the world origin: (500, 400) logical = (212.6, 300 - 170.1) pixels.
    EXPECT_TRUE(Szary(Piksel(212, 129)));
    EXPECT_TRUE(Szary(Piksel(209, 129)));
    EXPECT_EQ(Piksel(212, 120), kBialy);
    EXPECT_EQ(Piksel(10, 10), kBialy);
    int szare = 0;
    const QImage panel = Panel();
    for (int y = 0; y < panel.height(); ++y) {
        for (int x = 0; x < panel.width(); ++x) {
            szare += Szary(panel.pixel(x, y));
        }
    }
    EXPECT_GT(szare, 150);
    EXPECT_LT(szare, 500);
}

TEST_F(Widok, WorldLandsWhereTheTransformSays)
{
    UtworzBuforWidoku(1200, 300);
    DodajStudnie(2351.6, 235.16); // 1000 pixels right, 100 up from the lower-left corner
    NarysujMapeBitmapa();
    const QPointF s = SrodekPomaranczowego(Panel());
    EXPECT_NEAR(s.x(), 1000.0, 1.0);
    EXPECT_NEAR(s.y(), 200.0, 1.0);
    // At other zooms and offsets the mouse inverse finds the painted manhole within half a pixel.
    for (double zoom : {0.37, 1.0, 4.0}) {
        for (auto [px, py] : {std::pair{0, 0}, {-1234, 321}, {2600, -1700}}) {
            WspPowiekszenia = zoom;
            PrzesuniecieX = px;
            PrzesuniecieY = py;
            TablicaStudni.clear();
            const double wx = (500 * WspolczynnikSkali - px) / zoom;
            const double wy = (100 * WspolczynnikSkali - py) / zoom;
            DodajStudnie(wx, wy);
            NarysujMapeBitmapa();
            const QPointF c = SrodekPomaranczowego(Panel());
            const TPozycjaMyszy m = TPrzeksztalcenieWidoku::Biezace().ZPikseli(static_cast<int>(std::floor(c.x())),
                                                                               static_cast<int>(std::floor(c.y())));
            EXPECT_NEAR(m.xw, wx, 1.0 * WspolczynnikSkali / zoom) << zoom << " " << px;
            EXPECT_NEAR(m.yw, wy, 1.0 * WspolczynnikSkali / zoom) << zoom << " " << px;
        }
    }
}

TEST_F(Widok, RasterPlacementAndLayers)
{
    UtworzBuforWidoku(1100, 600);
    PodkladMapy->Raster = std::make_unique<platform::Picture>(1000, 500, platform::Picture::PixelFormat::Rgb32);
    PodkladMapy->Raster->image().fill(QColor(255, 0, 0));
    PodkladMapy->JestRaster = 1;
    PodkladMapy->Pokaz = 1;
    PodkladMapy->Wektor = std::make_unique<GGrafika>();
    auto el = std::make_unique<GElement>();
    ZerujElement(*el);
    el->Rodzaj = rgLinia;
    el->GruboscPiora = 4;
    el->Punkty = {{0, 470, 0}, {2000, 470, 0}}; // 200 pixels up
    UstalProstokatElementu(*el);
    PodkladMapy->Wektor->Elementy.push_back(std::move(el));
    PodkladMapy->JestWektor = 1;
    NarysujMapeBitmapa();
    EXPECT_EQ(ProstokatRastra, (TRect{0, BitmapaWidoku->height() - 500, 1000, BitmapaWidoku->height()}));
    EXPECT_EQ(Piksel(999, 599), 0xFFFF0000);
    EXPECT_EQ(Piksel(500, 100), 0xFFFF0000);
    EXPECT_EQ(Piksel(1001, 599), kBialy);
    EXPECT_EQ(Piksel(500, 99), kBialy);
    // The vector map lies over the raster.
    EXPECT_EQ(Piksel(400, 400), 0xFF000000);
    // With the map hidden neither background is painted, by the full redraw nor by a drag redraw.
    PodkladMapy->Pokaz = 0;
    NarysujMapeBitmapa();
    EXPECT_EQ(Piksel(500, 300), kBialy);
    EXPECT_EQ(Piksel(400, 400), kBialy);
    NarysujMapeRamkaBitmapa();
    EXPECT_EQ(Piksel(500, 300), kBialy);
    EXPECT_EQ(Piksel(400, 400), kBialy);
}

TEST_F(Widok, DragRedrawsRepaintOnlyTheTouchedRaster)
{
    UtworzBuforWidoku(300, 200);
    PodkladMapy->Raster = std::make_unique<platform::Picture>(300, 200, platform::Picture::PixelFormat::Rgb32);
    PodkladMapy->Raster->image().fill(QColor(0, 0, 255));
    PodkladMapy->JestRaster = 1;
    PodkladMapy->Pokaz = 1;
    NarysujMapeBitmapa();
    EXPECT_EQ(ObszarZmian.MinX, 1000000.0);
    // Paint over the view, then drag a rectangle: only its area comes back from the raster.
    BitmapaWidoku->image().fill(Qt::green);
    PoczatekRamki = TPoint{100, 100};
    KoniecRamki = TPoint{200, 150};
    NarysujMapeRamkaBitmapa();
    const double x1 = 100 / WspolczynnikSkali;
    const double x2 = 200 / WspolczynnikSkali;
    EXPECT_NEAR(ObszarZmian.MinX, x1 - 1, 1e-9);
    EXPECT_NEAR(ObszarZmian.MaxX, x2 + 1, 1e-9);
    EXPECT_EQ(Piksel(60, 200 - 50), 0xFF0000FF);
    EXPECT_EQ(Piksel(150, 200 - 50), 0xFF00FF00);
    // A second drag keeps the union.
    KoniecRamki = TPoint{120, 110};
    NarysujMapeRamkaBitmapa();
    EXPECT_NEAR(ObszarZmian.MaxX, x2 + 1, 1e-9);
    NarysujMapeBitmapa();
    EXPECT_EQ(ObszarZmian.MaxX, -1000000.0);
}

TEST_F(Widok, HoveredSelectedManholeInFullAndDragRedraws)
{
    UtworzBuforWidoku(200, 200);
    DodajStudnie(200, 200);
    TablicaStudni[0]->Zaznaczona = 1;
    StudniaNajechana->Odpisz(*TablicaStudni[0]);
    StudniaNajechana->Najechana = 1;
    const QPoint c(static_cast<int>(200 / WspolczynnikSkali), 200 - static_cast<int>(200 / WspolczynnikSkali));
    NarysujMapeBitmapa();
    EXPECT_TRUE(Blisko(Piksel(c.x(), c.y()), 0xFFFF00FF));
    NarysujMapeRamkaBitmapa();
    EXPECT_TRUE(Blisko(Piksel(c.x(), c.y()), kPomaranczowy));
    // The direction line is painted by the full redraw and the line drag, not by the rectangle drag.
    LiniaKierunku->Poczatek->Punkt = DPunkt{50, 300, 0};
    LiniaKierunku->Koniec->Punkt = DPunkt{400, 300, 0};
    LiniaKierunku->UstalZwrot(1.0);
    LiniaKierunku->Rysowany = 1;
    const int y = 200 - static_cast<int>(300 / WspolczynnikSkali);
    auto linia = [&] {
        int czarne = 0;
        for (int dy = -2; dy <= 2; ++dy) {
            czarne += qGray(Piksel(40, y + dy)) < 80;
        }
        return czarne > 0;
    };
    NarysujMapeBitmapa();
    EXPECT_TRUE(linia());
    NarysujMapeRamkaBitmapa();
    EXPECT_FALSE(linia());
    NarysujMapeLiniaBitmapa();
    EXPECT_TRUE(linia());
}

TEST_F(Widok, ScrollLimitsFollowZoomAndExtent)
{
    ZasiegX = 2351;
    ZasiegY = 1001;
    WspPowiekszenia = 2.5;
    EXPECT_EQ(MaksimumSuwakaPoziomego(), 5878); // 5877.5 -> even 5878
    EXPECT_EQ(MinimumSuwakaPionowego(), -2502); // 2502.5 -> even 2502
}

TEST_F(Widok, ReferencePicture)
{
    UtworzBuforWidoku(160, 120);
    PrzesuniecieX = 60;
    PrzesuniecieY = 50;
    DodajStudnie(100, 100);
    DodajStudnie(250, 120);
    TablicaStudni[1]->Zaznaczona = 1;
    PodkladMapy->Wektor = std::make_unique<GGrafika>();
    auto el = std::make_unique<GElement>();
    ZerujElement(*el);
    el->Rodzaj = rgWielokat;
    el->StylPedzla = 6;
    el->KolorWypelnienia = 0x808000;
    el->Punkty = {{20, 150, 0}, {180, 170, 0}, {120, 240, 0}};
    UstalProstokatElementu(*el);
    PodkladMapy->Wektor->Elementy.push_back(std::move(el));
    PodkladMapy->JestWektor = 1;
    PodkladMapy->Pokaz = 1;
    NarysujMapeBitmapa();
    // Anti-aliased circle and polygon edges may differ by a few levels between machines.
    PictureCheck check(KWT_FIXTURES "/ui/pictures", KWT_TEST_OUT);
    check.tolerance(8);
    EXPECT_TRUE(check.compare(Panel(), "widok")) << check.report();
}
