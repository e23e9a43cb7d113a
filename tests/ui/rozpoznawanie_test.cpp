// rozpoznawanie_test.cpp: manhole entry on the imported sample map through real mouse events: the centre snaps to
// the manhole circle under the cursor, the outlet and inlets to the pipe lines' far ends; a click with nothing
// recognised in its own step takes the cursor's position.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "drawing/przeksztalcenie.h"
#include "network/mcObiekty.h"
#include "okno_z_mapa.h"
#include "platform/numbers.h"
#include "ui/wsNarzedzia.h"
#include "ui/wsWidok.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>

namespace {

class Rozpoznawanie : public OknoZMapa {
  protected:
    // Pixel of a world point on the map panel.
    static QPoint Piksel(double x, double y)
    {
        const TPunktEkranu p = TPrzeksztalcenieWidoku::Biezace().NaPiksele(x, y);
        return QPoint(platform::rnd(p.X), platform::rnd(p.Y));
    }
    static TPozycjaMyszy Swiat(QPoint p) { return TPrzeksztalcenieWidoku::Biezace().ZPikseli(p.x(), p.y()); }

    // Index of the map element of the kind whose first and last points (or, for a circle, whose centre) lie near
    // a and b (the generator's metres x 10); -1 when none does.
    static int32_t Element(uint8_t rodzaj, DPunkt a, DPunkt b)
    {
        auto blisko = [](const DPunkt& u, const DPunkt& v) { return std::hypot(u.X - v.X, u.Y - v.Y) < 0.5; };
        const auto& el = PodkladMapy->Wektor->Elementy;
        for (size_t i = 0; i < el.size(); ++i) {
            const auto& p = el[i]->Punkty;
            const DPunkt s{el[i]->Srodek.X, el[i]->Srodek.Y, 0.0};
            const bool tutaj =
                rodzaj == rgElipsa ? blisko(s, a) : !p.empty() && blisko(p.front(), a) && blisko(p.back(), b);
            if (el[i]->Rodzaj == rodzaj && tutaj) {
                return static_cast<int32_t>(i);
            }
        }
        return -1;
    }

    // Hovers the pixel, coming from elsewhere (the window drops a move to where the cursor already is).
    void Najedz(QPoint p)
    {
        ASSERT_EQ(forma.childAt(forma.MAPA_pbxMapa->mapTo(&forma, p)), forma.MAPA_pbxMapa) << "covered";
        QTest::mouseMove(forma.MAPA_pbxMapa, p + QPoint(40, 40));
        QTest::mouseMove(forma.MAPA_pbxMapa, p);
    }

    QString Tekst(const char* nazwa) { return forma.findChild<QLineEdit*>(QString::fromUtf8(nazwa))->text(); }
};

TEST_F(Rozpoznawanie, EntryOnTheSampleMapSnapsToTheManholeCircleAndThePipes)
{
    // The generator draws S3 at (120 m, 60 m) with a 0.6 m circle; the pipes end at the manholes' rims, S3 -> S4
    // runs east, S2 -> S3 comes from the west, S5 -> S3 from the north and S6 -> S3 from the south. The window is
    // wide enough for the manhole panel to leave the fitted map uncovered.
    PokazOknoNarzedzi(forma, 1600, 900);
    Importuj(MapaPrzykladowa);
    ASSERT_TRUE(PodkladMapy->JestWektor && PodkladMapy->Wektor);
    ASSERT_EQ(::Rozpoznawanie, 1);
    const int32_t okrag = Element(rgElipsa, {1200, 600, 0}, {1200, 600, 0});
    const int32_t doS4 = Element(rgLinia, {1206, 600, 0}, {1694, 600, 0});
    ASSERT_GE(okrag, 0);
    ASSERT_GE(doS4, 0);
    const GElement& kolo = *PodkladMapy->Wektor->Elementy[static_cast<size_t>(okrag)];

    forma.TOLM_btn_WprowStud->click();
    ASSERT_EQ(TrybNarzedzia, tnWprowadzanie);
    // Over the circle but clicked a few units off its centre: the manhole goes to the centre.
    const QPoint obok = Piksel(kolo.Srodek.X, kolo.Srodek.Y) + QPoint(2, 1);
    const TPozycjaMyszy klik = Swiat(obok);
    ASSERT_GT(std::hypot(klik.xw - kolo.Srodek.X, klik.yw - kolo.Srodek.Y), 3.0);
    Najedz(obok);
    EXPECT_EQ(IndeksRozpoznanego, okrag);
    EXPECT_EQ(kolo.Stan, 5);
    QTest::mouseClick(forma.MAPA_pbxMapa, Qt::LeftButton, Qt::NoModifier, obok);
    ASSERT_EQ(TablicaStudni.size(), 1u);
    const DPunkt srodek = TablicaStudni[0]->Punkt;
    EXPECT_EQ(srodek.X, kolo.Srodek.X);
    EXPECT_EQ(srodek.Y, kolo.Srodek.Y);
    EXPECT_NEAR(srodek.X, 1200, 0.01);
    EXPECT_NEAR(srodek.Y, 600, 0.01);
    EXPECT_EQ(kolo.Stan, 0);
    EXPECT_TRUE(forma.STUDNIA->isVisible());

    // The outlet: the pipe to S4 under the cursor gives the direction of the pipe's far end.
    const QPoint wylot = Piksel(1450, 600);
    Najedz(wylot);
    EXPECT_EQ(IndeksRozpoznanego, doS4);
    QTest::mouseClick(forma.MAPA_pbxMapa, Qt::LeftButton, Qt::NoModifier, wylot);
    const GElement& rura = *PodkladMapy->Wektor->Elementy[static_cast<size_t>(doS4)];
    EXPECT_EQ(PunktKierunku.X, rura.Punkty[1].X);
    EXPECT_EQ(PunktKierunku.Y, rura.Punkty[1].Y);
    EXPECT_EQ(KatWylotu, KatZPunktow(srodek, rura.Punkty[1]));
    EXPECT_EQ(Tekst("WYLOT_kat"), QStringLiteral("0"));

    // Inlets from the other pipes, drawn towards S3: the pipe's end away from the manhole gives the direction.
    const struct {
        DPunkt p1, p2, naRurze, kierunek;
        const char* pole;
        const char* kat;
    } wloty[] = {
        {{706, 600, 0}, {1194, 600, 0}, {950, 600, 0}, {706, 600, 0}, "WLOT1_kat", "180"},
        {{1200, 1094, 0}, {1200, 606, 0}, {1200, 720, 0}, {1200, 1094, 0}, "WLOT2_kat", "270"},
        {{1200, 156, 0}, {1200, 594, 0}, {1200, 400, 0}, {1200, 156, 0}, "WLOT3_kat", "90"},
    };
    for (const auto& w : wloty) {
        SCOPED_TRACE(w.pole);
        const int32_t indeks = Element(rgLinia, w.p1, w.p2);
        ASSERT_GE(indeks, 0);
        const QPoint p = Piksel(w.naRurze.X, w.naRurze.Y);
        Najedz(p);
        EXPECT_EQ(IndeksRozpoznanego, indeks);
        QTest::mouseClick(forma.MAPA_pbxMapa, Qt::LeftButton, Qt::NoModifier, p);
        EXPECT_EQ(PunktKierunku.X, w.kierunek.X);
        EXPECT_EQ(PunktKierunku.Y, w.kierunek.Y);
        EXPECT_EQ(Tekst(w.pole), QLatin1String(w.kat));
    }
    EXPECT_EQ(TablicaStudni.size(), 1u);
}

TEST_F(Rozpoznawanie, AClickWithNothingRecognisedInItsStepTakesTheCursor)
{
    PokazOknoNarzedzi(forma, 1600, 900);
    Importuj(MapaPrzykladowa);
    ASSERT_TRUE(PodkladMapy->JestWektor && PodkladMapy->Wektor);
    forma.TOLM_btn_WprowStud->click();
    const QPoint s3 = Piksel(1200, 600) + QPoint(2, 1);
    Najedz(s3);
    QTest::mouseClick(forma.MAPA_pbxMapa, Qt::LeftButton, Qt::NoModifier, s3);
    ASSERT_EQ(TablicaStudni.size(), 1u);
    ASSERT_NEAR(TablicaStudni[0]->Punkt.X, 1200, 0.01);

    // The outlet clicked inside a parcel, no line under the cursor: the circle recognised for the centre does not
    // give the direction.
    const QPoint dzialka = Piksel(1450, 1100);
    Najedz(dzialka);
    QTest::mouseClick(forma.MAPA_pbxMapa, Qt::LeftButton, Qt::NoModifier, dzialka);
    EXPECT_EQ(PunktKierunku.X, Swiat(dzialka).xw);
    EXPECT_EQ(PunktKierunku.Y, Swiat(dzialka).yw);

    // An inlet along the pipe from S2, then the manhole saved (the panel's save starts the next manhole): the next
    // centre clicked inside a parcel goes where it is clicked, not to the middle of that pipe.
    const QPoint rura = Piksel(950, 600);
    Najedz(rura);
    QTest::mouseClick(forma.MAPA_pbxMapa, Qt::LeftButton, Qt::NoModifier, rura);
    EXPECT_EQ(PunktKierunku.X, 706);
    TablicaStudni[0]->ozn = "S3";
    LicznikKlikniec = 0;
    Najedz(dzialka);
    QTest::mouseClick(forma.MAPA_pbxMapa, Qt::LeftButton, Qt::NoModifier, dzialka);
    ASSERT_EQ(TablicaStudni.size(), 2u);
    EXPECT_EQ(TablicaStudni[1]->Punkt.X, Swiat(dzialka).xw);
    EXPECT_EQ(TablicaStudni[1]->Punkt.Y, Swiat(dzialka).yw);
}

TEST_F(Rozpoznawanie, HiddenMapRecognisesNothingAndAFailedImportTakesTheHighlightOff)
{
    PokazOknoNarzedzi(forma, 1600, 900);
    Importuj(MapaPrzykladowa);
    ASSERT_TRUE(PodkladMapy->JestWektor && PodkladMapy->Wektor);
    const int32_t okrag = Element(rgElipsa, {1200, 600, 0}, {1200, 600, 0});
    ASSERT_GE(okrag, 0);
    const GElement& kolo = *PodkladMapy->Wektor->Elementy[static_cast<size_t>(okrag)];
    forma.TOLM_btn_WprowStud->click();
    const QPoint obok = Piksel(1200, 600) + QPoint(2, 1);
    Najedz(obok);
    ASSERT_EQ(IndeksRozpoznanego, okrag);
    ASSERT_EQ(kolo.Stan, 5);

    // Hiding the map forgets the circle; over the hidden map nothing is recognised, and the centre goes where it
    // is clicked, not to a circle the user cannot see.
    forma.Menu_UkryjMape->trigger();
    ASSERT_EQ(PodkladMapy->Pokaz, 0);
    EXPECT_EQ(IndeksRozpoznanego, -1);
    EXPECT_EQ(kolo.Stan, 0);
    Najedz(obok);
    EXPECT_EQ(IndeksRozpoznanego, -1);
    EXPECT_EQ(kolo.Stan, 0);
    QTest::mouseClick(forma.MAPA_pbxMapa, Qt::LeftButton, Qt::NoModifier, obok);
    ASSERT_EQ(TablicaStudni.size(), 1u);
    EXPECT_EQ(TablicaStudni[0]->Punkt.X, Swiat(obok).xw);
    EXPECT_EQ(TablicaStudni[0]->Punkt.Y, Swiat(obok).yw);
    forma.ZerujNarzedzia();
    TablicaStudni.clear();

    // Shown again, the circle is recognised; an import that fails keeps the map and takes the highlight off.
    forma.Menu_UkryjMape->trigger();
    ASSERT_EQ(PodkladMapy->Pokaz, 1);
    forma.TOLM_btn_WprowStud->click();
    Najedz(obok + QPoint(1, 0));
    ASSERT_EQ(IndeksRozpoznanego, okrag);
    ASSERT_EQ(kolo.Stan, 5);
    QTemporaryDir folder;
    const QString pusty = folder.filePath(QStringLiteral("pusty.dxf"));
    QFile(pusty).open(QIODevice::WriteOnly);
    Importuj(pusty);
    ASSERT_EQ(&kolo, PodkladMapy->Wektor->Elementy[static_cast<size_t>(okrag)].get());
    EXPECT_EQ(IndeksRozpoznanego, -1);
    EXPECT_EQ(kolo.Stan, 0);
}

} // namespace
