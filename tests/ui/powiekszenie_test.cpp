// powiekszenie_test.cpp: the zoom commands through the window: the step sequences, the wheel's bands and limits,
// the window centre kept by steps, wheel and combo box, fit to window, natural size and the dynamic-zoom switch.
#include "drawing/mcGlobalne.h"
#include "network/mcObiekty.h"
#include "okno_z_mapa.h"
#include "platform/numbers.h"
#include "ui/wsWidok.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

using platform::rnd;

namespace {

class Powiekszenie : public OknoZMapa {
  protected:
    // A vector map of one line from (0, 0) to (x, y).
    void Mapa(double x, double y)
    {
        auto g = std::make_unique<GGrafika>();
        auto e = std::make_unique<GElement>();
        e->Rodzaj = rgLinia;
        e->GruboscPiora = 1;
        e->Punkty = {{0, 0}, {x, y}};
        g->Elementy.push_back(std::move(e));
        g->UstalMinMax();
        PodkladMapy->Wektor = std::move(g);
        PodkladMapy->JestWektor = 1;
        PodkladMapy->Pokaz = 1;
        UstalZasieg();
    }

    QString Tekst() const { return forma.TOLM_cmbZoom->currentText(); }

    // The map point at the logical window centre.
    static QPointF SrodekSwiata()
    {
        const int cx = SzerokoscOkna / 2;
        const int cy = WysokoscOkna / 2;
        return QPointF((cx - PrzesuniecieX) / WspPowiekszenia, (cy - PrzesuniecieY) / WspPowiekszenia);
    }
};

} // namespace

TEST(KrokPowiekszenia, StepSequencesAndBands)
{
    const std::vector<int> wGore = {100, 150, 200, 250, 300, 400, 500, 750, 1000, 2000, 3000, 4000, 5000, 6000, 6000};
    const std::vector<int> wDol = {6000, 5000, 4000, 3000, 2000, 1000, 750, 500, 400, 300, 250, 200, 150, 100,
                                   75,   50,   40,   30,   25,   20,   15,  10,  5,   3,   2,   1,   1};
    for (const auto& [ciag, powieksz] : {std::pair{wGore, true}, std::pair{wDol, false}}) {
        double z = ciag.front() / 100.0;
        for (size_t i = 1; i < ciag.size(); ++i) {
            z = TFORMA::KrokPowiekszenia(z, powieksz);
            EXPECT_EQ(rnd(100 * z), ciag[i]) << (powieksz ? "in " : "out ") << i;
        }
    }
    // Between the table's values: the band's value; the lowest percentages.
    struct Przypadek {
        double z;
        double w, m;
    };
    for (const Przypadek& c : std::vector<Przypadek>{{1.2, 2.0, 1.0},
                                                     {0.0, 0.02, 0.0},
                                                     {0.01, 0.02, 0.01},
                                                     {0.02, 0.03, 0.01},
                                                     {0.04, 0.05, 0.02},
                                                     {0.33, 0.5, 0.3},
                                                     {55.0, 55.0, 50.0},
                                                     {650.0, 650.0, 50.0},
                                                     {650.01, 650.01, 650.01}}) {
        EXPECT_DOUBLE_EQ(TFORMA::KrokPowiekszenia(c.z, true), c.w) << c.z;
        EXPECT_DOUBLE_EQ(TFORMA::KrokPowiekszenia(c.z, false), c.m) << c.z;
    }
    EXPECT_EQ(TFORMA::WspolczynnikPozycji(18), 20.0);
    EXPECT_EQ(TFORMA::WspolczynnikPozycji(9), 1.0);
    EXPECT_EQ(TFORMA::WspolczynnikPozycji(19), 0.0);
}

TEST_F(Powiekszenie, StepCommandsShowTheirTextAndTheComboStartsAt100)
{
    EXPECT_EQ(forma.TOLM_cmbZoom->count(), 19);
    EXPECT_EQ(forma.TOLM_cmbZoom->currentIndex(), 9);
    EXPECT_EQ(Tekst(), QStringLiteral("100%"));
    forma.TOLM_btnZoomPowieksz->click();
    EXPECT_EQ(WspPowiekszenia, 1.5);
    EXPECT_EQ(Tekst(), QStringLiteral("150%"));
    forma.MENU_Powiekszenie_Pomniejsz->trigger();
    forma.MENU_Powiekszenie_Pomniejsz->trigger();
    EXPECT_EQ(Tekst(), QStringLiteral("75%"));
    // "2000%" from the list; the steps then show their own texts.
    forma.TOLM_cmbZoom->setCurrentIndex(18);
    forma.TOLM_cmbZoomClick();
    EXPECT_EQ(WspPowiekszenia, 20.0);
    forma.MENU_Powiekszenie_Powieksz->trigger();
    EXPECT_EQ(Tekst(), QStringLiteral("3000%"));
    // A typed text selects nothing and leaves the zoom.
    forma.TOLM_cmbZoom->setEditText(QStringLiteral("123%"));
    forma.TOLM_cmbZoomClick();
    EXPECT_EQ(WspPowiekszenia, 30.0);
    // Natural size.
    forma.TOLM_btnZoomOryginal->click();
    EXPECT_EQ(WspPowiekszenia, 1.0);
    EXPECT_EQ(PrzesuniecieX, 0);
    EXPECT_EQ(PrzesuniecieY, 0);
    EXPECT_EQ(Tekst(), QStringLiteral("100%"));
}

TEST_F(Powiekszenie, WheelBandsAndLimitsOverTheMapOnly)
{
    bool obsluzone = false;
    const std::vector<std::tuple<double, int, double, QString>> przypadki = {
        {1.0, 120, 1.1, QStringLiteral("110%")},      {1.1, 120, 1.6, QStringLiteral("160%")},
        {1.0, -120, 0.9, QStringLiteral("90%")},      {0.1, 120, 0.11, QStringLiteral("11%")},
        {0.1, -120, 0.09, QStringLiteral("9%")},      {100.0, 120, 100.0, QStringLiteral("10000%")},
        {0.01, -120, 0.001, QStringLiteral("0%")},    {0.5, 0, 0.5, QStringLiteral("50%")},
        {99.8, 120, 100.0, QStringLiteral("10000%")},
    };
    for (const auto& [przed, delta, po, tekst] : przypadki) {
        WspPowiekszenia = przed;
        obsluzone = false;
        forma.FormMouseWheel(Qt::NoModifier, delta, QPoint(), obsluzone);
        EXPECT_TRUE(obsluzone);
        EXPECT_NEAR(WspPowiekszenia, po, 1e-12) << przed << " " << delta;
        EXPECT_EQ(Tekst(), tekst);
    }
    // A real wheel event over the map zooms; over the manhole panel's combo box it does not.
    WspPowiekszenia = 1.0;
    const QPointF srodek(forma.MAPA_pbxMapa->width() / 2.0, forma.MAPA_pbxMapa->height() / 2.0);
    QWheelEvent kolko(srodek, forma.MAPA_pbxMapa->mapToGlobal(srodek), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(forma.MAPA_pbxMapa, &kolko);
    EXPECT_NEAR(WspPowiekszenia, 1.1, 1e-12);
    QWheelEvent obok(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(forma.CB_RodzajeOCR, &obok);
    EXPECT_NEAR(WspPowiekszenia, 1.1, 1e-12);
}

TEST_F(Powiekszenie, TheWindowCentreKeepsItsMapPoint)
{
    Mapa(40000, 30000);
    WspPowiekszenia = 1.0;
    forma.UstawSuwaki();
    // Centre the view on a manhole at (5000, 4000).
    PrzesuniecieX = SzerokoscOkna / 2 - 5000;
    PrzesuniecieY = WysokoscOkna / 2 - 4000;
    forma.MAPA_scbPoz->setValue(-PrzesuniecieX);
    forma.MAPA_scbPio->setValue(PrzesuniecieY);
    const std::vector<std::pair<const char*, std::function<void()>>> polecenia = {
        {"in", [&] { forma.MENU_Powiekszenie_Powieksz->trigger(); }},
        {"out", [&] { forma.MENU_Powiekszenie_Pomniejsz->trigger(); }},
        {"out", [&] { forma.MENU_Powiekszenie_Pomniejsz->trigger(); }},
        {"wheel up",
         [&] {
             bool h = false;
             forma.FormMouseWheel(Qt::NoModifier, 120, QPoint(), h);
         }},
        {"wheel down",
         [&] {
             bool h = false;
             forma.FormMouseWheel(Qt::NoModifier, -120, QPoint(), h);
         }},
        {"combo 300%",
         [&] {
             forma.TOLM_cmbZoom->setCurrentIndex(13);
             forma.TOLM_cmbZoomClick();
         }},
        {"combo 50%",
         [&] {
             forma.TOLM_cmbZoom->setCurrentIndex(7);
             forma.TOLM_cmbZoomClick();
         }},
    };
    for (const auto& [nazwa, polecenie] : polecenia) {
        polecenie();
        const QPointF s = SrodekSwiata();
        // Within one view pixel.
        EXPECT_LT(std::abs(s.x() - 5000) * WspPowiekszenia / WspolczynnikSkali, 1.0) << nazwa;
        EXPECT_LT(std::abs(s.y() - 4000) * WspPowiekszenia / WspolczynnikSkali, 1.0) << nazwa;
        // The scroll bars show the offsets.
        EXPECT_EQ(forma.MAPA_scbPoz->value(), -PrzesuniecieX) << nazwa;
        EXPECT_EQ(forma.MAPA_scbPio->value(), PrzesuniecieY) << nazwa;
        EXPECT_EQ(forma.MAPA_scbPoz->maximum(), rnd(ZasiegX * WspPowiekszenia)) << nazwa;
    }
}

TEST_F(Powiekszenie, ComboBoxKeepsTheCentreFromPositionsClampedByTheShrunkRange)
{
    Mapa(40000, 30000);
    ZasiegX = 10000;
    ZasiegY = 10000;
    WspPowiekszenia = 2.0;
    forma.UstawSuwaki();
    forma.MAPA_scbPoz->setValue(19000);
    forma.MAPA_scbPio->setValue(-19000);
    ASSERT_EQ(PrzesuniecieX, -19000);
    ASSERT_EQ(PrzesuniecieY, -19000);
    // "50%": the ranges shrink to 5000, which clamps the positions to (5000, -5000) before the centre is kept.
    forma.TOLM_cmbZoom->setCurrentIndex(7);
    forma.TOLM_cmbZoomClick();
    ASSERT_EQ(WspPowiekszenia, 0.5);
    const int cx = SzerokoscOkna / 2;
    const int cy = WysokoscOkna / 2;
    EXPECT_EQ(PrzesuniecieX, cx - rnd((cx + 5000) * 0.25));
    EXPECT_EQ(PrzesuniecieY, cy - rnd((cy + 5000) * 0.25));
    EXPECT_EQ(forma.MAPA_scbPoz->value(), -PrzesuniecieX);
    EXPECT_EQ(forma.MAPA_scbPio->value(), PrzesuniecieY);
    EXPECT_EQ(forma.MAPA_scbPoz->maximum(), 5000);
    EXPECT_EQ(forma.MAPA_scbPio->minimum(), -5000);
}

namespace {

bool Czerwony(QRgb p)
{
    return qRed(p) > 150 && qGreen(p) < 150 && qBlue(p) < 150;
}

bool Szary(QRgb p)
{
    return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) > 90 && qRed(p) < 170;
}

// The bounding box of the pixels that meet the condition (empty when none does).
template <typename Warunek> QRect Obwiednia(const QImage& obraz, Warunek warunek)
{
    QRect r;
    for (int y = 0; y < obraz.height(); ++y) {
        for (int x = 0; x < obraz.width(); ++x) {
            if (warunek(obraz.pixel(x, y))) {
                r = r.united(QRect(x, y, 1, 1));
            }
        }
    }
    return r;
}

int Czerwone(const QImage& obraz, const QRect& obszar)
{
    int n = 0;
    for (int y = obszar.top(); y <= obszar.bottom(); ++y) {
        for (int x = obszar.left(); x <= obszar.right(); ++x) {
            n += Czerwony(obraz.pixel(x, y));
        }
    }
    return n;
}

} // namespace

TEST_F(Powiekszenie, FittedMapLiesWhollyInsideTheVisiblePanel)
{
    // A red frame on the map's extent: its edges are the content that reaches the extent's edges. A wide and a tall
    // map, each in a wide and a tall window: every edge of the frame and the origin cross show whole, inside the
    // panel, below the tool bar that floats over the panel, and the map fills the free width or height.
    struct Przypadek {
        int szerokoscOkna, wysokoscOkna;
        double x, y;
    };
    for (const Przypadek p : {Przypadek{900, 600, 4703.2, 1175.8}, Przypadek{900, 600, 1000, 3000},
                              Przypadek{600, 800, 4703.2, 1175.8}, Przypadek{600, 800, 1000, 3000}}) {
        SCOPED_TRACE(QStringLiteral("%1x%2, map %3x%4")
                         .arg(p.szerokoscOkna)
                         .arg(p.wysokoscOkna)
                         .arg(p.x)
                         .arg(p.y)
                         .toStdString());
        PokazOknoNarzedzi(forma, p.szerokoscOkna, p.wysokoscOkna);
        Mapa(p.x, p.y);
        GElement& ramka = *PodkladMapy->Wektor->Elementy.front();
        ramka.Rodzaj = rgLamana;
        ramka.KolorPiora = 0x0000FF;
        ramka.Punkty = {{0, 0}, {p.x, 0}, {p.x, p.y}, {0, p.y}, {0, 0}};
        UstalProstokatElementu(ramka);
        PodkladMapy->Wektor->UstalMinMax();
        forma.TOLM_btnZoomDopasuj->click();

        const QImage obraz = ObrazPanelu().copy();
        ASSERT_EQ(obraz.size(), forma.MAPA_pbxMapa->size());
        const QRect r = Obwiednia(obraz, Czerwony);
        ASSERT_FALSE(r.isEmpty());
        EXPECT_GT(r.left(), 0);
        EXPECT_LT(r.right(), obraz.width() - 1);
        EXPECT_LT(r.bottom(), obraz.height() - 1);
        const int dolPaska =
            forma.MAPA_pbxMapa->mapFrom(forma.TOLM->parentWidget(), forma.TOLM->geometry().bottomLeft()).y();
        EXPECT_GT(r.top(), dolPaska);
        // Each edge of the frame is a whole line of the box.
        EXPECT_GE(Czerwone(obraz, QRect(r.left(), r.bottom(), r.width(), 1)), r.width() * 9 / 10);
        EXPECT_GE(Czerwone(obraz, QRect(r.left(), r.top(), r.width(), 1)), r.width() * 9 / 10);
        EXPECT_GE(Czerwone(obraz, QRect(r.left(), r.top(), 1, r.height())), r.height() * 9 / 10);
        EXPECT_GE(Czerwone(obraz, QRect(r.right(), r.top(), 1, r.height())), r.height() * 9 / 10);
        // Fitted: the frame spans the panel less its margins in one direction.
        EXPECT_TRUE(r.width() > obraz.width() - 100 || r.height() > obraz.height() - dolPaska - 100)
            << r.width() << " x " << r.height();
        // Centred across, with the cross at the origin (the frame's lower-left corner) whole.
        EXPECT_LE(std::abs(r.left() - (obraz.width() - 1 - r.right())), 2);
        const QRect krzyz = Obwiednia(obraz, Szary);
        ASSERT_FALSE(krzyz.isEmpty());
        EXPECT_GT(krzyz.left(), 0);
        EXPECT_LT(krzyz.bottom(), obraz.height() - 1);
        EXPECT_TRUE(krzyz.contains(r.bottomLeft()));

        // The scroll bars and the zoom text follow the fitted view.
        EXPECT_EQ(forma.MAPA_scbPoz->value(), -PrzesuniecieX);
        EXPECT_EQ(forma.MAPA_scbPio->value(), PrzesuniecieY);
        EXPECT_EQ(Tekst(), QString::number(rnd(100 * WspPowiekszenia)) + QLatin1Char('%'));
    }
}

TEST_F(Powiekszenie, FitToWindowLeavesAnEmptyMapAndClampsATinyOne)
{
    Mapa(4703.2, 1175.8);
    // An empty map changes nothing; a tiny map stops at the zoom limit.
    PodkladMapy->Wektor->Elementy.clear();
    WspPowiekszenia = 2.5;
    PrzesuniecieX = 77;
    forma.MENU_Powiekszenie_Dopasuj->trigger();
    EXPECT_EQ(WspPowiekszenia, 2.5);
    EXPECT_EQ(PrzesuniecieX, 77);
    Mapa(3, 3);
    forma.MENU_Powiekszenie_Dopasuj->trigger();
    EXPECT_EQ(WspPowiekszenia, 100.0);
}

TEST_F(Powiekszenie, DynamicZoomSwitchesItsToolMode)
{
    forma.TOLM_ZoomDynamiczne->click();
    EXPECT_EQ(TrybNarzedzia, 17);
    EXPECT_TRUE(forma.TOLM_ZoomDynamiczne->isChecked());
    EXPECT_EQ(forma.MAPA_pbxMapa->NumerKursora(), 17);
    EXPECT_EQ(forma.TekstStanu(1), QStringLiteral("LPM - lewy przycisk myszki"));
    EXPECT_TRUE(forma.TekstStanu(0).startsWith(QStringLiteral("Wciśnij LPM i przesuwaj kursor.")));
    forma.MENU_Powiekszenie_Dynamiczne->trigger();
    EXPECT_EQ(TrybNarzedzia, 0);
    EXPECT_FALSE(forma.TOLM_ZoomDynamiczne->isChecked());
    EXPECT_EQ(forma.MAPA_pbxMapa->NumerKursora(), 0);
    EXPECT_EQ(forma.TekstStanu(0), QString());
}
