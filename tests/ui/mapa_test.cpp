// mapa_test.cpp: the map panel in the main window: the empty map with its origin cross, panning by the scroll
// bars, the bitmap following the panel's size, the drag redraws shown, and the end of a tool.
#include "drawing/mcGlobalne.h"
#include "network/mcObiekty.h"
#include "srodowisko.h"
#include "ui/wsNarzedzia.h"
#include "ui/wsWidok.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class Mapa : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(forma.Uruchomiony());
        forma.resize(900, 600);
        forma.show();
        QCoreApplication::processEvents();
        forma.FormActivate();
    }

    // The grey pixels of the cross as the panel shows them, and their centre.
    QPointF SrodekKrzyza()
    {
        const QImage img = forma.MAPA_pbxMapa->grab().toImage();
        double n = 0, sx = 0, sy = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                if (qRed(c) == 128 && qGreen(c) == 128 && qBlue(c) == 128) {
                    n += 1;
                    sx += x;
                    sy += y;
                }
            }
        }
        return n > 0 ? QPointF(sx / n, sy / n) : QPointF(-1000, -1000);
    }

    Srodowisko srodowisko;
    std::unique_ptr<TFORMA> wsk = srodowisko.Uruchom();
    TFORMA& forma = *wsk;
};

} // namespace

TEST_F(Mapa, EmptyMapShowsTheOriginCrossAndScrollBarsPanIt)
{
    EXPECT_EQ(SzerokoscPanelu, forma.MAPA_pbxMapa->width());
    EXPECT_EQ(WysokoscPanelu, forma.MAPA_pbxMapa->height());
    // Offsets 0: the cross's centre at the lower-left corner (a quarter of it shows).
    forma.MAPA_scbPoz->setValue(-1000);
    forma.MAPA_scbPio->setValue(500);
    EXPECT_EQ(PrzesuniecieX, 1000);
    EXPECT_EQ(PrzesuniecieY, 500);
    const QPointF c = SrodekKrzyza();
    EXPECT_NEAR(c.x(), 1000 / WspolczynnikSkali, 1.5);
    EXPECT_NEAR(c.y(), WysokoscPanelu - 500 / WspolczynnikSkali, 1.5);
    // The thumb to the right moves the map left; a larger vertical position moves it up.
    forma.MAPA_scbPoz->setValue(-500);
    forma.MAPA_scbPio->setValue(700);
    const QPointF d = SrodekKrzyza();
    EXPECT_NEAR(d.x() - c.x(), -500 / WspolczynnikSkali, 1.5);
    EXPECT_NEAR(d.y() - c.y(), -200 / WspolczynnikSkali, 1.5);
}

TEST_F(Mapa, ViewBitmapFollowsThePanelSize)
{
    forma.resize(1100, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(SzerokoscPanelu, forma.MAPA_pbxMapa->width());
    EXPECT_EQ(WysokoscPanelu, forma.MAPA_pbxMapa->height());
    EXPECT_EQ(BitmapaWidoku->height(), WysokoscPanelu + NadmiarWysokosci);
    EXPECT_EQ(forma.MAPA_pbxMapa->Obraz()->size(), forma.MAPA_pbxMapa->size());
}

TEST_F(Mapa, ZerujNarzedziaEndsTheTool)
{
    TrybNarzedzia = 100;
    PowrotDoEdycji = 1;
    forma.MAPA_pbxMapa->UstawKursor(31);
    forma.STUDNIA->show();
    forma.EdycStudni->show();
    forma.TOLM_btnZaznaczS->setChecked(true);
    forma.TOLM_Rozpozn->setChecked(true);
    Rozpoznawanie = 1;
    forma.ZerujNarzedzia();
    EXPECT_EQ(TrybNarzedzia, 0);
    EXPECT_EQ(PowrotDoEdycji, 0);
    EXPECT_EQ(forma.MAPA_pbxMapa->NumerKursora(), 0);
    EXPECT_FALSE(forma.STUDNIA->isVisible());
    EXPECT_FALSE(forma.EdycStudni->isVisible());
    EXPECT_FALSE(forma.TOLM_btnZaznaczS->isChecked());
    EXPECT_TRUE(forma.TOLM_Rozpozn->isChecked());
    // Recognition off: its button is released too; the hide-map button stays down while the map is hidden.
    Rozpoznawanie = 0;
    PodkladMapy->Pokaz = 0;
    forma.TOLM_btnUkryjMape->setChecked(true);
    forma.ZerujNarzedzia();
    EXPECT_FALSE(forma.TOLM_Rozpozn->isChecked());
    EXPECT_TRUE(forma.TOLM_btnUkryjMape->isChecked());
}

TEST_F(Mapa, DragRedrawsReachThePanel)
{
    // A rubber band from (200, 200) to (900, 600) world units at zoom 1: its dotted outline shows on the panel.
    RamkaWidoczna = 1;
    PoczatekRamki = TPoint{200, 200};
    KoniecRamki = TPoint{900, 600};
    forma.NarysujMapeRamka();
    const QImage img = forma.MAPA_pbxMapa->grab().toImage();
    const int y = static_cast<int>(WysokoscPanelu - 200 / WspolczynnikSkali);
    int czarne = 0;
    for (int x = 0; x < img.width(); ++x) {
        czarne += img.pixel(x, y) == qRgb(0, 0, 0);
    }
    EXPECT_GT(czarne, 100);
    EXPECT_LT(czarne, 300) << "dotted, not solid";
    RamkaWidoczna = 0;
    forma.NarysujMapeLinia();
    EXPECT_EQ(forma.MAPA_pbxMapa->Obraz(), &ObrazPanelu());
}
