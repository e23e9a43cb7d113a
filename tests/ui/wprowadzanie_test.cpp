// wprowadzanie_test.cpp: manhole entry through the window's own mouse handlers on a map written by ezdxf
// (tests/tools/dxf_wprowadzanie.py): the outlet and inlet angles follow the pipes, whether the manhole's centre is a
// recognised circle's or a click a little off a cross that nothing recognises.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "drawing/przeksztalcenie.h"
#include "network/mcObiekty.h"
#include "okno_z_mapa.h"
#include "platform/numbers.h"
#include "ui/wsNarzedzia.h"
#include "ui/wsWidok.h"

#include <QLineEdit>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The generator's table, in map units (metres x 10).
struct StudniaMapy {
    const char* opis;
    double x, y;
    bool okrag; // a circle the entry recognises; otherwise a cross it does not
};
const StudniaMapy Studnie[] = {
    {"circle, pipes from its edge", 300, 300, true},
    {"circle, pipes from its centre", 900, 300, true},
    {"cross, pipes from 0.6 m off its centre", 1500, 300, false},
    {"cross, pipes from its centre", 2100, 300, false},
};
// Pipe directions counter-clockwise from east as drawn; the first is the outlet.
const double KatyRur[] = {0, 37, 90, 180, 271};
const char* const PolaKatow[] = {"WYLOT_kat", "WLOT1_kat", "WLOT2_kat", "WLOT3_kat", "WLOT4_kat"};

// Difference of two directions in degrees, in -180..180.
double Roznica(double a, double b)
{
    return std::remainder(a - b, 360.0);
}

class WprowadzanieNaMapie : public OknoZMapa {
  protected:
    // Zooms in and centres the view on a world point: a pixel is some 0.6 map units.
    void Wysrodkuj(double x, double y)
    {
        WspPowiekszenia = 4.0;
        PrzesuniecieX = 0;
        PrzesuniecieY = 0;
        const TPrzeksztalcenieWidoku v = TPrzeksztalcenieWidoku::Biezace();
        const TPunktEkranu p = v.NaPiksele(x, y);
        PrzesuniecieX -= platform::rnd((p.X - v.SzerokoscPanelu / 2.0) * v.WspolczynnikSkali);
        PrzesuniecieY += platform::rnd((p.Y - v.WysokoscPanelu / 2.0) * v.WspolczynnikSkali);
        forma.NarysujMape();
    }
    static QPoint Piksel(double x, double y)
    {
        const TPunktEkranu p = TPrzeksztalcenieWidoku::Biezace().NaPiksele(x, y);
        return QPoint(platform::rnd(p.X), platform::rnd(p.Y));
    }
    static TPozycjaMyszy Swiat(QPoint p) { return TPrzeksztalcenieWidoku::Biezace().ZPikseli(p.x(), p.y()); }
    // A move to the pixel, then a left press there, as the paint box hands them to the window.
    void NajedzIKliknij(QPoint p)
    {
        forma.MAPA_pbxMapaMouseMove(Qt::NoButton, Qt::NoModifier, p.x(), p.y());
        forma.MAPA_pbxMapaMouseDown(Qt::LeftButton, Qt::NoModifier, p.x(), p.y());
    }
    double Kat(const char* pole)
    {
        const QString t = forma.findChild<QLineEdit*>(QString::fromLatin1(pole))->text();
        bool ok = false;
        const double k = t.toDouble(&ok);
        EXPECT_TRUE(ok) << pole << ": " << t.toStdString();
        return k;
    }
};

TEST_F(WprowadzanieNaMapie, EveryAngleFollowsItsPipeWithTheCentreOnTheCircleOrALittleOffTheCross)
{
    PokazOknoNarzedzi(forma, 900, 700);
    Importuj(QStringLiteral(KWT_FIXTURES "/ui/wprowadzanie.dxf"));
    ASSERT_TRUE(PodkladMapy->JestWektor && PodkladMapy->Wektor);
    ASSERT_EQ(::Rozpoznawanie, 1);
    forma.TOLM_btn_WprowStud->click();
    ASSERT_EQ(TrybNarzedzia, tnWprowadzanie);

    for (const StudniaMapy& s : Studnie) {
        SCOPED_TRACE(s.opis);
        Wysrodkuj(s.x, s.y);
        const size_t ile = TablicaStudni.size();
        if (s.okrag) {
            // Hovered on the outline between two pipes until it turns red, clicked there: the exact centre.
            const double a = 225 * std::numbers::pi / 180;
            NajedzIKliknij(Piksel(s.x + 6 * std::cos(a), s.y + 6 * std::sin(a)));
            ASSERT_EQ(TablicaStudni.size(), ile + 1);
            EXPECT_NEAR(TablicaStudni.back()->Punkt.X, s.x, 1e-6);
            EXPECT_NEAR(TablicaStudni.back()->Punkt.Y, s.y, 1e-6);
        } else {
            // Nothing recognised: the manhole lands where the click was, 0.15 m up and left of the cross's centre.
            const QPoint p = Piksel(s.x - 1.06, s.y + 1.06);
            const TPozycjaMyszy w = Swiat(p);
            ASSERT_NEAR(std::hypot(w.xw - s.x, w.yw - s.y), 1.5, 0.4);
            NajedzIKliknij(p);
            ASSERT_EQ(TablicaStudni.size(), ile + 1);
            EXPECT_EQ(TablicaStudni.back()->Punkt.X, w.xw);
            EXPECT_EQ(TablicaStudni.back()->Punkt.Y, w.yw);
        }

        // Each pipe hovered half-way along until it is recognised, then clicked.
        for (size_t i = 0; i < std::size(KatyRur); ++i) {
            SCOPED_TRACE(KatyRur[i]);
            const double a = KatyRur[i] * std::numbers::pi / 180;
            NajedzIKliknij(Piksel(s.x + 100 * std::cos(a), s.y + 100 * std::sin(a)));
            // On the screen the direction runs clockwise from east; inlets are measured from the outlet.
            const double kierunek = std::fmod(360 - KatyRur[i], 360);
            const double wlot = std::fmod(KatyRur[0] - KatyRur[i] + 360, 360);
            const double dokladnosc = s.okrag ? 1e-6 : 1.0;
            EXPECT_NEAR(Roznica(KatKierunku, kierunek), 0, dokladnosc);
            EXPECT_NEAR(Roznica(Kat(PolaKatow[i]), i == 0 ? 0 : wlot), 0, 1.0);
        }
        // The command twice: elevation reading, then a fresh entry without the unsaved manhole.
        forma.Menu_UtworzStudClick();
        forma.Menu_UtworzStudClick();
        ASSERT_EQ(TrybNarzedzia, tnWprowadzanie);
        ASSERT_EQ(LicznikKlikniec, 0);
    }
}

} // namespace
