// obrot_test.cpp: map rotation through the window: quarter turns of the vector map and of the raster picture with
// the manholes, the highlighted element, failures that keep the picture, the rotation tool's drag and release, the
// dynamic zoom drag; and the picture turns against ImageMagick.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "drawing/przeksztalcenie.h"
#include "network/mcObiekty.h"
#include "okno_z_mapa.h"
#include "platform/numbers.h"
#include "platform/picture_qt.h"
#include "ui/wsNarzedzia.h"
#include "ui/wsObrot.h"
#include "ui/wsWidok.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

using platform::rnd;

namespace {

using Kind = platform::ScriptedDialogs::Kind;

class Obrot : public OknoZMapa {
  protected:
    void SetUp() override
    {
        OknoZMapa::SetUp();
        TablicaStudni.clear();
        StudniaBiezaca->Zeruj();
    }
    // A drag left unreleased keeps the view turned; the tests after this one draw unturned.
    void TearDown() override { TransformacjaGrafikiWidoku.reset(); }

    // An asymmetric vector map: a triangle, a line and a text.
    void MapaWektorowa()
    {
        auto g = std::make_unique<GGrafika>();
        auto dodaj = [&](uint8_t rodzaj, std::vector<DPunkt> punkty) {
            auto e = std::make_unique<GElement>();
            ZerujElement(*e);
            e->Rodzaj = rodzaj;
            e->Punkty.assign(punkty.begin(), punkty.end());
            UstalProstokatElementu(*e);
            UstalSrodek(*e);
            g->Elementy.push_back(std::move(e));
        };
        dodaj(rgWielokat, {{0, 0, 0}, {10000, 0, 0}, {1500, 6000, 0}});
        dodaj(rgLinia, {{2000, 1000, 0}, {2500, 4000, 0}});
        dodaj(rgTekst, {{3000, 500, 0}, {3000, 900, 0}, {4000, 900, 0}, {4000, 500, 0}});
        g->UstalMinMax();
        PodkladMapy->Wektor = std::move(g);
        PodkladMapy->JestWektor = 1;
        PodkladMapy->Pokaz = 1;
        UstalZasieg();
    }

    // The raster map: "mapka.jpg" of w x h in the work folder, grey with a red block centred on (rx, ry), shown.
    void MapaRastrowa(int w, int h, int rx, int ry)
    {
        QImage obraz(w, h, QImage::Format_RGB32);
        obraz.fill(QColor(128, 128, 128));
        QPainter(&obraz).fillRect(rx - 10, ry - 10, 20, 20, Qt::red);
        ASSERT_TRUE(obraz.save(FolderRoboczy + QStringLiteral("mapka.jpg"), "JPG", 95));
        PodkladMapy->Raster = std::make_unique<platform::Picture>();
        ASSERT_TRUE(PodkladMapy->Raster->load(FolderRoboczy + QStringLiteral("mapka.jpg")));
        PodkladMapy->JestRaster = 1;
        PodkladMapy->Pokaz = 1;
        UstalZasieg();
    }

    static TWezel& Studnia(double x, double y, const std::string& ozn)
    {
        auto w = std::make_unique<TWezel>();
        w->Punkt = {x, y, 0};
        w->X = rnd(x);
        w->Y = rnd(y);
        w->ozn = ozn;
        TablicaStudni.push_back(std::move(w));
        return *TablicaStudni.back();
    }

    const DPunktXY& Wierzcholek(size_t element, size_t punkt) const
    {
        return PodkladMapy->Wektor->Elementy[element]->Punkty[punkt];
    }

    // Centre of the red pixels of a picture file.
    static QPointF CzerwonySrodek(const QString& plik) { return CzerwonySrodek(QImage(plik)); }
    static QPointF CzerwonySrodek(const QImage& obraz)
    {
        double sx = 0;
        double sy = 0;
        int n = 0;
        for (int y = 0; y < obraz.height(); ++y) {
            for (int x = 0; x < obraz.width(); ++x) {
                const QColor c = obraz.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80) {
                    sx += x;
                    sy += y;
                    ++n;
                }
            }
        }
        return n == 0 ? QPointF(-1, -1) : QPointF(sx / n + 0.5, sy / n + 0.5);
    }

    // Picture pixel of a world point on the raster map (y down from the picture's top).
    static QPointF PikselRastra(const TWezel& w)
    {
        return QPointF(w.Punkt.X / WspolczynnikSkali, PodkladMapy->Raster->height() - w.Punkt.Y / WspolczynnikSkali);
    }

    // A press, `ruchy` moves by (dx, dy) pixels each and a release of the left button on the map panel.
    void Przeciagnij(int ruchy, int dx, int dy, bool zwolnij = true)
    {
        QPoint p(450, 300);
        forma.MAPA_pbxMapaMouseDown(Qt::LeftButton, Qt::NoModifier, p.x(), p.y());
        for (int i = 0; i < ruchy; ++i) {
            p += QPoint(dx, dy);
            forma.MAPA_pbxMapaMouseMove(Qt::LeftButton, Qt::NoModifier, p.x(), p.y());
        }
        if (zwolnij) {
            forma.MAPA_pbxMapaMouseUp(Qt::LeftButton, Qt::NoModifier, p.x(), p.y());
        }
    }
};

TEST_F(Obrot, CwiercObrotyWektoraObracajaMapeIStudnieIWracaja)
{
    MapaWektorowa();
    const std::vector<DPunktXY> przed = PodkladMapy->Wektor->Elementy[0]->Punkty;
    // Manholes on two vertices and the manhole of the panel.
    TWezel& naWierzcholku = Studnia(10000, 0, "S1");
    TWezel& naLinii = Studnia(2500, 4000, "S2");
    StudniaBiezaca->Punkt = {1500, 6000, 0};

    forma.MenuWidok_ObrMLewo->trigger();
    EXPECT_EQ(PodkladMapy->KatWektora, -90.0);
    EXPECT_EQ(forma.TekstStanu(2), QStringLiteral("Kąt obrotu mapy: -90°"));
    // Counter-clockwise about the box centre (5000, 3000): (10000, 0) -> (8000, 8000); then the map's lower-left
    // corner, turned to (2000, -2000), goes back to the origin: (6000, 10000).
    EXPECT_NEAR(Wierzcholek(0, 1).X, 6000.0, 1e-6);
    EXPECT_NEAR(Wierzcholek(0, 1).Y, 10000.0, 1e-6);
    EXPECT_NEAR(PodkladMapy->Wektor->Minimum.X, 0.0, 1e-9);
    EXPECT_NEAR(PodkladMapy->Wektor->Minimum.Y, 0.0, 1e-9);
    // Every manhole stays on its map spot (the fixed pair is cos and sin of 90 degrees to 3e-8).
    EXPECT_NEAR(naWierzcholku.Punkt.X, Wierzcholek(0, 1).X, 1e-3);
    EXPECT_NEAR(naWierzcholku.Punkt.Y, Wierzcholek(0, 1).Y, 1e-3);
    EXPECT_EQ(naWierzcholku.X, 6000);
    EXPECT_EQ(naWierzcholku.Y, 10000);
    EXPECT_NEAR(naLinii.Punkt.X, Wierzcholek(1, 1).X, 1e-3);
    EXPECT_NEAR(StudniaBiezaca->Punkt.X, Wierzcholek(0, 2).X, 1e-3);
    EXPECT_NEAR(StudniaBiezaca->Punkt.Y, Wierzcholek(0, 2).Y, 1e-3);
    // Extents and element centres follow the turned map.
    EXPECT_NEAR(PodkladMapy->Wektor->Maksimum.Y, 10000.0, 1e-6);
    EXPECT_NEAR(PodkladMapy->Wektor->Elementy[1]->Srodek.X, (Wierzcholek(1, 0).X + Wierzcholek(1, 1).X) / 2, 1e-9);
    EXPECT_EQ(ZasiegY, 10000);
    EXPECT_EQ(PodkladMapy->Wektor->Elementy[2]->KatTekstu, 900);

    forma.MenuWidok_ObrMPrawo->trigger();
    EXPECT_EQ(PodkladMapy->KatWektora, 0.0);
    EXPECT_EQ(forma.TekstStanu(2), QStringLiteral("Kąt obrotu mapy: 0°"));
    for (size_t i = 0; i < przed.size(); ++i) {
        EXPECT_NEAR(Wierzcholek(0, i).X, przed[i].X, 1e-6) << i;
        EXPECT_NEAR(Wierzcholek(0, i).Y, przed[i].Y, 1e-6) << i;
    }
    // The fixed pairs leave a manhole 3e-8 of its distance from the centre off after a pair of turns.
    EXPECT_NEAR(naWierzcholku.Punkt.X, 10000.0, 1e-6 * 5831);
    EXPECT_NEAR(naWierzcholku.Punkt.Y, 0.0, 1e-6 * 5831);
    EXPECT_EQ(naWierzcholku.X, 10000);
    EXPECT_EQ(naWierzcholku.Y, 0);
    EXPECT_NEAR(naLinii.Punkt.X, 2500.0, 1e-6 * 5000);
    EXPECT_EQ(PodkladMapy->Wektor->Elementy[2]->KatTekstu, 0);
}

// A 160 x 60 m map with a manhole on each corner, turned right, left or by a drag of 30 degrees: the map's
// lower-left corner is back at the origin with the manholes on their corners, and fitted to the window the map shows
// all four.
TEST_F(Obrot, ObroconaMapaWracaDoPoczatkuZeStudniamiIPoDopasowaniuWidacWszystkie)
{
    const std::vector<DPunkt> rogi = {{0, 0, 0}, {1600, 0, 0}, {1600, 600, 0}, {0, 600, 0}};
    const std::vector<std::pair<const char*, std::function<void()>>> obroty = {
        {"w prawo", [&] { forma.MenuWidok_ObrMPrawo->trigger(); }},
        {"w lewo", [&] { forma.MenuWidok_ObrMLewo->trigger(); }},
        {"przeciagniecie",
         [&] {
             forma.Menu_ObrDowKat->trigger();
             Przeciagnij(30, 0, -1);
         }},
    };
    for (const auto& [nazwa, obroc] : obroty) {
        SCOPED_TRACE(nazwa);
        TablicaStudni.clear();
        auto g = std::make_unique<GGrafika>();
        auto ramka = std::make_unique<GElement>();
        ZerujElement(*ramka);
        ramka->Rodzaj = rgLamana;
        ramka->Punkty = {rogi[0], rogi[1], rogi[2], rogi[3], rogi[0]};
        UstalProstokatElementu(*ramka);
        g->Elementy.push_back(std::move(ramka));
        g->UstalMinMax();
        PodkladMapy->Wektor = std::move(g);
        PodkladMapy->JestWektor = 1;
        PodkladMapy->Pokaz = 1;
        PodkladMapy->KatWektora = 0;
        UstalZasieg();
        for (size_t i = 0; i < rogi.size(); ++i) {
            Studnia(rogi[i].X, rogi[i].Y, "S");
        }

        obroc();
        const GGrafika& mapa = *PodkladMapy->Wektor;
        EXPECT_NEAR(mapa.Minimum.X, 0.0, 1e-6);
        EXPECT_NEAR(mapa.Minimum.Y, 0.0, 1e-6);
        EXPECT_EQ(ZasiegX, rnd(mapa.Maksimum.X));
        EXPECT_EQ(ZasiegY, rnd(mapa.Maksimum.Y));
        for (size_t i = 0; i < rogi.size(); ++i) {
            // The fixed pairs are cos and sin to 2e-8 a quarter, a degree's to 2e-10 a step.
            EXPECT_NEAR(TablicaStudni[i]->Punkt.X, Wierzcholek(0, i).X, 1e-3) << i;
            EXPECT_NEAR(TablicaStudni[i]->Punkt.Y, Wierzcholek(0, i).Y, 1e-3) << i;
            EXPECT_GE(TablicaStudni[i]->X, 0) << i;
            EXPECT_GE(TablicaStudni[i]->Y, 0) << i;
        }
        // The scroll bars reach the whole turned map.
        EXPECT_EQ(forma.MAPA_scbPoz->maximum(), rnd(ZasiegX * WspPowiekszenia));
        EXPECT_EQ(forma.MAPA_scbPio->minimum(), -rnd(ZasiegY * WspPowiekszenia));

        forma.MENU_Powiekszenie_Dopasuj->trigger();
        const QImage obraz = ObrazPanelu().copy();
        const TPrzeksztalcenieWidoku widok = TPrzeksztalcenieWidoku::Biezace();
        for (size_t i = 0; i < rogi.size(); ++i) {
            const TPunktEkranu p = widok.NaPiksele(TablicaStudni[i]->Punkt.X, TablicaStudni[i]->Punkt.Y);
            ASSERT_TRUE(obraz.rect().contains(QPoint(int(p.X), int(p.Y)))) << i << ": " << p.X << ", " << p.Y;
            // The manhole's orange disc around it.
            int pomaranczowe = 0;
            for (int y = int(p.Y) - 4; y <= int(p.Y) + 4; ++y) {
                for (int x = int(p.X) - 4; x <= int(p.X) + 4; ++x) {
                    const QColor c = obraz.rect().contains(x, y) ? obraz.pixelColor(x, y) : QColor(Qt::white);
                    pomaranczowe += c.red() > 200 && c.green() > 90 && c.green() < 170 && c.blue() < 60;
                }
            }
            EXPECT_GT(pomaranczowe, 10) << i;
        }
    }
}

TEST_F(Obrot, PodswietlonyElementObracaSieZMapa)
{
    MapaWektorowa();
    // The line is highlighted under the cursor when the turn is chosen.
    PodkladMapy->Wektor->Elementy[1]->Stan = 5;
    UstawRozpoznany(1);
    Studnia(2500, 4000, "S1");
    forma.MenuWidok_ObrMLewo->trigger();
    // (2500, 4000) about (5000, 3000) counter-clockwise: (4000, 500), moved with the map by (-2000, 2000).
    EXPECT_NEAR(Wierzcholek(1, 1).X, 2000.0, 1e-6);
    EXPECT_NEAR(Wierzcholek(1, 1).Y, 2500.0, 1e-6);
    EXPECT_EQ(PodkladMapy->Wektor->Elementy[1]->Stan, 0);
    EXPECT_EQ(IndeksRozpoznanego, -1);
    EXPECT_NEAR(TablicaStudni[0]->Punkt.X, 2000.0, 1e-3);
    EXPECT_NEAR(TablicaStudni[0]->Punkt.Y, 2500.0, 1e-3);
}

TEST_F(Obrot, BezMapyCwiercObrotyNicNieZmieniaja)
{
    PodkladMapy->JestWektor = 0;
    PodkladMapy->JestRaster = 0;
    PodkladMapy->Raster.reset();
    Studnia(100, 200, "S1");
    forma.UstawStan(2, QStringLiteral("bez zmian"));
    forma.MenuWidok_ObrMLewo->trigger();
    forma.MenuWidok_ObrMPrawo->trigger();
    EXPECT_EQ(forma.TekstStanu(2), QStringLiteral("bez zmian"));
    EXPECT_EQ(TablicaStudni[0]->Punkt.X, 100.0);
    EXPECT_EQ(TablicaStudni[0]->Punkt.Y, 200.0);
    EXPECT_EQ(PodkladMapy->KatWektora, 0.0);
    EXPECT_EQ(PodkladMapy->KatRastra, 0.0);
    EXPECT_TRUE(srodowisko.dialogi.texts(Kind::Message).isEmpty());
}

TEST_F(Obrot, CwiercObrotRastraObracaObrazIStudnieRazem)
{
    // The red block right of the centre moves above it after a left turn; a manhole on it goes along.
    MapaRastrowa(1000, 600, 600, 300);
    TWezel& naRogu = Studnia(0, 0, "S1");
    TWezel& naBloku = Studnia(600 * WspolczynnikSkali, 300 * WspolczynnikSkali, "S2");

    forma.MenuWidok_ObrMLewo->trigger();
    EXPECT_EQ(PodkladMapy->KatRastra, -90.0);
    EXPECT_EQ(forma.TekstStanu(2), QStringLiteral("Kąt obrotu mapy: -90°"));
    EXPECT_FALSE(forma.Panel_AktuaProj->isVisible());
    EXPECT_TRUE(TransformacjaGrafikiWidoku.isIdentity());
    // The lower-left corner: (cx + cy, cy - cx) with cx = 1175.8, cy = 705.48.
    EXPECT_NEAR(naRogu.Punkt.X, 1881.28, 1e-6);
    EXPECT_NEAR(naRogu.Punkt.Y, -470.32, 1e-6);
    EXPECT_EQ(naRogu.X, 1881);
    EXPECT_EQ(naRogu.Y, -470);
    // "temp.jpg" keeps the size, the cut-off sides are white and the block lies under its manhole.
    const QString temp = FolderRoboczy + QStringLiteral("temp.jpg");
    const QImage obrocony(temp);
    ASSERT_EQ(obrocony.size(), QSize(1000, 600));
    EXPECT_GT(obrocony.pixelColor(100, 300).lightness(), 245);
    EXPECT_GT(obrocony.pixelColor(900, 300).lightness(), 245);
    const QPointF blok = CzerwonySrodek(temp);
    EXPECT_NEAR(blok.x(), 500.0, 1.5);
    EXPECT_NEAR(blok.y(), 200.0, 1.5);
    EXPECT_NEAR(PikselRastra(naBloku).x(), blok.x(), 1.5);
    EXPECT_NEAR(PikselRastra(naBloku).y(), blok.y(), 1.5);
    EXPECT_EQ(PodkladMapy->Raster->width(), 1000);
    // "mapka.jpg" is never changed.
    EXPECT_NEAR(CzerwonySrodek(FolderRoboczy + QStringLiteral("mapka.jpg")).x(), 600.0, 1.5);

    // Back to the right: the picture is made afresh from "mapka.jpg" with the total angle 0.
    forma.MenuWidok_ObrMPrawo->trigger();
    EXPECT_EQ(PodkladMapy->KatRastra, 0.0);
    EXPECT_NEAR(naRogu.Punkt.X, 0.0, 1e-6);
    EXPECT_NEAR(naRogu.Punkt.Y, 0.0, 1e-6);
    EXPECT_NEAR(naBloku.Punkt.X, 600 * WspolczynnikSkali, 1e-6);
    const QPointF znowu = CzerwonySrodek(temp);
    EXPECT_NEAR(znowu.x(), 600.0, 1.5);
    EXPECT_NEAR(znowu.y(), 300.0, 1.5);
}

TEST_F(Obrot, NieudanyObrotRastraZostawiaObrazKatIStudnie)
{
    struct Przypadek {
        const char* nazwa;
        std::function<void()> zepsuj;
    };
    const std::vector<Przypadek> przypadki = {
        {"unreadable mapka.jpg",
         [] {
             QFile f(FolderRoboczy + QStringLiteral("mapka.jpg"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("to nie jest JPEG");
         }},
        {"missing mapka.jpg", [] { QFile::remove(FolderRoboczy + QStringLiteral("mapka.jpg")); }},
        {"temp.jpg cannot be written", [] { QDir(FolderRoboczy).mkdir(QStringLiteral("temp.jpg")); }},
    };
    for (const Przypadek& p : przypadki) {
        MapaRastrowa(200, 100, 50, 50);
        PodkladMapy->KatRastra = 90.0;
        TablicaStudni.clear();
        Studnia(10, 20, "S1");
        p.zepsuj();
        const platform::Picture* obraz = PodkladMapy->Raster.get();
        const size_t komunikaty = srodowisko.dialogi.texts(Kind::Message).size();
        forma.UstawStan(2, QStringLiteral("Kąt obrotu mapy: 90°"));

        forma.MenuWidok_ObrMLewo->trigger();
        EXPECT_EQ(PodkladMapy->Raster.get(), obraz) << p.nazwa;
        EXPECT_EQ(PodkladMapy->Raster->width(), 200) << p.nazwa;
        EXPECT_FALSE(PodkladMapy->RasterObraz) << p.nazwa;
        EXPECT_EQ(PodkladMapy->KatRastra, 90.0) << p.nazwa;
        EXPECT_EQ(TablicaStudni[0]->Punkt.X, 10.0) << p.nazwa;
        EXPECT_EQ(TablicaStudni[0]->Y, 20) << p.nazwa;
        EXPECT_FALSE(forma.Panel_AktuaProj->isVisible()) << p.nazwa;
        EXPECT_TRUE(TransformacjaGrafikiWidoku.isIdentity()) << p.nazwa;
        EXPECT_EQ(forma.TekstStanu(2), QStringLiteral("Kąt obrotu mapy: 90°")) << p.nazwa;
        const QStringList teksty = srodowisko.dialogi.texts(Kind::Message);
        ASSERT_EQ(static_cast<size_t>(teksty.size()), komunikaty + 1) << p.nazwa;
        EXPECT_EQ(teksty.back(), QStringLiteral("Błąd odczytu pliku!"));
        QDir(FolderRoboczy).rmdir(QStringLiteral("temp.jpg"));
    }
}

TEST_F(Obrot, DowolnyKatWlaczaNarzedzieBezKonczeniaBiezacego)
{
    forma.TOLM_btn_WprowStud->click();
    ASSERT_EQ(TrybNarzedzia, tnWprowadzanie);
    forma.Menu_ObrDowKat->trigger();
    EXPECT_EQ(TrybNarzedzia, tnObrot);
    EXPECT_EQ(forma.MAPA_pbxMapa->NumerKursora(), 32);
    EXPECT_EQ(forma.TekstStanu(0),
              QStringLiteral("Naciśnij LPM i przesuwaj kursor. Góra - obrót w prawo, dół - obrót w lewo"));
    EXPECT_EQ(forma.TekstStanu(1), QStringLiteral("LPM - lewy przycisk myszki"));
    EXPECT_TRUE(forma.TOLM_btn_WprowStud->isChecked());
}

TEST_F(Obrot, PrzeciaganieObracaWektorOStopienINaKoncuKonczyNarzedzie)
{
    MapaWektorowa();
    TWezel& naWierzcholku = Studnia(1500, 6000, "S1");
    // The line is highlighted under the cursor when the drag starts; it turns with the rest, and so does a manhole on
    // its end.
    PodkladMapy->Wektor->Elementy[1]->Stan = 5;
    UstawRozpoznany(1);
    TWezel& naLinii = Studnia(2500, 4000, "S2");
    forma.Menu_ObrDowKat->trigger();
    // Moves up by one pixel: a degree clockwise each. Half way the manhole is on its vertex too (turned about the
    // centre of the box after each step, as the map's extents give it, it would be 38 units off here).
    Przeciagnij(45, 0, -1, false);
    EXPECT_EQ(PodkladMapy->KatWektora, 45.0);
    EXPECT_NEAR(naWierzcholku.Punkt.X, Wierzcholek(0, 2).X, 0.01);
    EXPECT_NEAR(naWierzcholku.Punkt.Y, Wierzcholek(0, 2).Y, 0.01);
    for (int y = 254; y >= 210; --y) {
        forma.MAPA_pbxMapaMouseMove(Qt::LeftButton, Qt::NoModifier, 450, y);
    }
    EXPECT_EQ(PodkladMapy->KatWektora, 90.0);
    EXPECT_EQ(forma.TekstStanu(2), QStringLiteral("Kąt obrotu mapy: 90°"));
    EXPECT_EQ(TrybNarzedzia, tnObrot);
    // The manholes stay on their vertices, the vertex went a quarter turn clockwise about the triangle's box centre.
    EXPECT_NEAR(naWierzcholku.Punkt.X, Wierzcholek(0, 2).X, 0.01);
    EXPECT_NEAR(naWierzcholku.Punkt.Y, Wierzcholek(0, 2).Y, 0.01);
    EXPECT_NEAR(naLinii.Punkt.X, Wierzcholek(1, 1).X, 0.01);
    EXPECT_NEAR(naLinii.Punkt.Y, Wierzcholek(1, 1).Y, 0.01);
    EXPECT_EQ(PodkladMapy->Wektor->Elementy[1]->Stan, 0);
    EXPECT_EQ(IndeksRozpoznanego, -1);
    const double dlugosc =
        std::hypot(Wierzcholek(0, 1).X - Wierzcholek(0, 0).X, Wierzcholek(0, 1).Y - Wierzcholek(0, 0).Y);
    EXPECT_NEAR(dlugosc, 10000.0, 1e-6);
    EXPECT_NEAR(Wierzcholek(0, 1).X - Wierzcholek(0, 0).X, 0.0, 1e-6); // the base now points down
    EXPECT_LT(Wierzcholek(0, 1).Y, Wierzcholek(0, 0).Y);

    // A purely horizontal move turns nothing but rewrites the angle.
    forma.UstawStan(2, QString());
    const DPunkt p = Wierzcholek(0, 1);
    forma.MAPA_pbxMapaMouseMove(Qt::LeftButton, Qt::NoModifier, 480, 210);
    forma.MAPA_pbxMapaMouseMove(Qt::LeftButton, Qt::NoModifier, 500, 210);
    EXPECT_EQ(forma.TekstStanu(2), QStringLiteral("Kąt obrotu mapy: 90°"));
    EXPECT_EQ(Wierzcholek(0, 1).X, p.X);

    // Moves down turn back; the release recomputes the element centres and ends the tool.
    PodkladMapy->Wektor->Elementy[1]->Srodek = {};
    forma.MAPA_pbxMapaMouseMove(Qt::LeftButton, Qt::NoModifier, 500, 211);
    forma.MAPA_pbxMapaMouseMove(Qt::LeftButton, Qt::NoModifier, 500, 212);
    forma.MAPA_pbxMapaMouseUp(Qt::LeftButton, Qt::NoModifier, 500, 212);
    EXPECT_EQ(PodkladMapy->KatWektora, 88.0);
    EXPECT_EQ(TrybNarzedzia, tnBrak);
    EXPECT_EQ(forma.MAPA_pbxMapa->NumerKursora(), 0);
    EXPECT_EQ(forma.TekstStanu(0), QString());
    EXPECT_EQ(forma.TekstStanu(1), QString());
    EXPECT_NEAR(PodkladMapy->Wektor->Elementy[1]->Srodek.X, (Wierzcholek(1, 0).X + Wierzcholek(1, 1).X) / 2, 1e-9);
    EXPECT_NEAR(naWierzcholku.Punkt.X, Wierzcholek(0, 2).X, 0.01);
    // Further moves do nothing: the tool has ended.
    forma.MAPA_pbxMapaMouseMove(Qt::LeftButton, Qt::NoModifier, 500, 100);
    EXPECT_EQ(PodkladMapy->KatWektora, 88.0);
}

TEST_F(Obrot, PrzeciaganieObracaRasterWidokiemIPrzebudowujeGoPoZwolnieniu)
{
    MapaRastrowa(400, 200, 300, 100);
    TWezel& naBloku = Studnia(300 * WspolczynnikSkali, 100 * WspolczynnikSkali, "S1");
    const QString temp = FolderRoboczy + QStringLiteral("temp.jpg");
    QFile::remove(temp);
    // At zoom 1 without a pan the picture lies at the map panel's lower-left corner.
    WspPowiekszenia = 1.0;
    PrzesuniecieX = 0;
    PrzesuniecieY = 0;
    forma.NarysujMape();
    const int dol = forma.MAPA_pbxMapa->height();
    const QPointF przed = CzerwonySrodek(ObrazPanelu());
    EXPECT_NEAR(przed.x(), 300.0, 1.5);
    EXPECT_NEAR(przed.y(), dol - 100.0, 1.5);
    forma.Menu_ObrDowKat->trigger();
    Przeciagnij(30, 0, -1, false);
    // During the drag only the view transform turns the picture: on the screen, about its centre.
    EXPECT_EQ(PodkladMapy->KatRastra, 30.0);
    EXPECT_NEAR(TransformacjaGrafikiWidoku.m12(), std::sin(30 * std::numbers::pi / 180), 1e-5);
    EXPECT_FALSE(QFile::exists(temp));
    const double a = 30 * std::numbers::pi / 180;
    const QPointF widok = CzerwonySrodek(ObrazPanelu());
    EXPECT_NEAR(widok.x(), 200 + 100 * std::cos(a), 2.0);
    EXPECT_NEAR(widok.y(), dol - 100 + 100 * std::sin(a), 2.0);
    forma.MAPA_pbxMapaMouseUp(Qt::LeftButton, Qt::NoModifier, 450, 270);
    EXPECT_TRUE(TransformacjaGrafikiWidoku.isIdentity());
    EXPECT_FALSE(forma.Panel_AktuaProj->isVisible());
    EXPECT_EQ(TrybNarzedzia, tnBrak);
    // "temp.jpg" is "mapka.jpg" turned by the total angle, clockwise; the manhole sits on the block.
    ASSERT_TRUE(QFile::exists(temp));
    const QPointF blok = CzerwonySrodek(temp);
    EXPECT_NEAR(blok.x(), 200 + 100 * std::cos(a), 1.5);
    EXPECT_NEAR(blok.y(), 100 + 100 * std::sin(a), 1.5);
    EXPECT_NEAR(PikselRastra(naBloku).x(), blok.x(), 1.5);
    EXPECT_NEAR(PikselRastra(naBloku).y(), blok.y(), 1.5);
    EXPECT_EQ(QImage(temp).size(), QSize(400, 200));
}

TEST_F(Obrot, NieudanaPrzebudowaPoPrzeciagnieciuPrzywracaKatIStudnie)
{
    MapaRastrowa(400, 200, 300, 100);
    TWezel& s = Studnia(50, 60, "S1");
    forma.Menu_ObrDowKat->trigger();
    QFile::remove(FolderRoboczy + QStringLiteral("mapka.jpg"));
    const platform::Picture* obraz = PodkladMapy->Raster.get();
    Przeciagnij(5, 0, -1);
    EXPECT_EQ(PodkladMapy->KatRastra, 0.0);
    EXPECT_EQ(s.Punkt.X, 50.0);
    EXPECT_EQ(s.Y, 60);
    EXPECT_EQ(PodkladMapy->Raster.get(), obraz);
    EXPECT_TRUE(TransformacjaGrafikiWidoku.isIdentity());
    EXPECT_EQ(TrybNarzedzia, tnBrak);
    EXPECT_EQ(forma.TekstStanu(2), QStringLiteral("Kąt obrotu mapy: 0°"));
    EXPECT_EQ(srodowisko.dialogi.texts(Kind::Message), QStringList{QStringLiteral("Błąd odczytu pliku!")});
}

TEST_F(Obrot, ZWektoremIRastremKrokObracaStudnieDwaRazy)
{
    MapaWektorowa();
    MapaRastrowa(400, 200, 300, 100);
    TWezel& s = Studnia(700, 300, "S1");
    forma.Menu_ObrDowKat->trigger();
    Przeciagnij(1, 0, 1, false); // one move down

    // Once about the vector map's box centre (5000, 3000), once about the picture's centre, both with the "down" pair.
    auto obroc = [](DPunkt p, double cx, double cy) {
        const double dx = p.X - cx;
        const double dy = p.Y - cy;
        return DPunkt{cx + dx * ParaObrotuWDol.c - dy * ParaObrotuWDol.s,
                      cy + dx * ParaObrotuWDol.s + dy * ParaObrotuWDol.c, 0};
    };
    const DPunkt oczekiwany = obroc(obroc({700, 300, 0}, 5000, 3000), 200 * WspolczynnikSkali, 100 * WspolczynnikSkali);
    EXPECT_DOUBLE_EQ(s.Punkt.X, oczekiwany.X);
    EXPECT_DOUBLE_EQ(s.Punkt.Y, oczekiwany.Y);
    EXPECT_EQ(s.X, rnd(oczekiwany.X));
    EXPECT_EQ(PodkladMapy->KatWektora, -1.0);
    EXPECT_EQ(PodkladMapy->KatRastra, -1.0);
    EXPECT_EQ(forma.TekstStanu(2), QStringLiteral("Kąt obrotu mapy: -1°"));
}

TEST(Lupa, PasmaKrokuIGranice)
{
    struct Przypadek {
        double z;
        int dx, dy; // move in logical units, y down
        double wynik;
    };
    const Przypadek przypadki[] = {
        {1.0, 0, -1, 1.1},      // exactly 1 takes 0.1
        {1.1, 0, -1, 1.35},     // above 1: 0.25
        {0.01, 1, 0, 0.02},     // exactly 0.01 takes 0.01
        {0.0099, 1, 0, 0.0109}, // below: 0.001
        {0.1, 0, -1, 0.2},      // exactly 0.1 takes 0.1
        {0.095, 1, 1, 0.005},   // right and down: + 0.01 gives 0.105, then - 0.1
        {1.0, 1, 1, 0.85},      // + 0.1, then - 0.25 chosen at 1.1
        {100.0, 0, -1, 100.0},  // the upper limit
        {0.001, -1, 0, 0.001},  // the lower limit
        {0.5, 0, 1, 0.4},       // down
        {0.5, 0, 0, 0.5},       // no move
    };
    for (const Przypadek& p : przypadki) {
        EXPECT_NEAR(PowiekszenieLupy(p.z, 100 + p.dx, 100 + p.dy, 100, 100), p.wynik, 1e-12)
            << p.z << " " << p.dx << " " << p.dy;
    }
    EXPECT_EQ(KrokLupy(0.0099), 0.001);
    EXPECT_EQ(KrokLupy(1.0000001), 0.25);
}

TEST_F(Obrot, LupaPowiekszaWokolSrodkaOkna)
{
    MapaWektorowa();
    WspPowiekszenia = 1.0;
    forma.UstawSuwaki();
    PrzesuniecieX = SzerokoscOkna / 2 - 5000;
    PrzesuniecieY = WysokoscOkna / 2 - 3000;
    forma.MAPA_scbPoz->setValue(-PrzesuniecieX);
    forma.MAPA_scbPio->setValue(PrzesuniecieY);
    forma.MENU_Powiekszenie_Dynamiczne->trigger();
    ASSERT_EQ(TrybNarzedzia, tnLupa);
    auto srodek = [] {
        return QPointF((SzerokoscOkna / 2 - PrzesuniecieX) / WspPowiekszenia,
                       (WysokoscOkna / 2 - PrzesuniecieY) / WspPowiekszenia);
    };
    Przeciagnij(3, 0, -1);
    // 1 + 0.1, then + 0.25 twice.
    EXPECT_NEAR(WspPowiekszenia, 1.6, 1e-12);
    EXPECT_EQ(forma.TOLM_cmbZoom->currentText(), QStringLiteral("160%"));
    EXPECT_EQ(TrybNarzedzia, tnLupa); // stays on after the release
    Przeciagnij(5, -1, 0);
    // - 0.25 three times (the last one chosen at 1.1), then - 0.1 twice.
    EXPECT_NEAR(WspPowiekszenia, 0.65, 1e-12);
    EXPECT_EQ(forma.TOLM_cmbZoom->currentText(), QStringLiteral("65%"));
    EXPECT_LT(std::abs(srodek().x() - 5000) * WspPowiekszenia / WspolczynnikSkali, 1.0);
    EXPECT_LT(std::abs(srodek().y() - 3000) * WspPowiekszenia / WspolczynnikSkali, 1.0);
    EXPECT_EQ(forma.MAPA_scbPoz->value(), -PrzesuniecieX);
    EXPECT_EQ(forma.MAPA_scbPio->value(), PrzesuniecieY);
    EXPECT_EQ(forma.MAPA_scbPoz->maximum(), rnd(ZasiegX * WspPowiekszenia));
}

// ---- picture turns against ImageMagick ----

class ObrazyImageMagick : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The outside reference; scripts/setup installs it.
        ASSERT_TRUE(QFile::exists(QStringLiteral("/usr/bin/convert"))) << "ImageMagick (/usr/bin/convert) is missing";
        ASSERT_TRUE(katalog.isValid());
    }

    // A picture with smooth and sharp content: a gradient, a disc, stripes and a dark frame.
    static QImage Wzor(int w, int h)
    {
        QImage obraz(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                obraz.setPixelColor(x, y, QColor(x * 255 / w, y * 255 / h, 128));
            }
        }
        QPainter p(&obraz);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(20, 40, 200));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(w * 0.7, h * 0.35), h * 0.2, h * 0.2);
        for (int x = 10; x < w / 2; x += 12) {
            p.fillRect(x, h / 2, 5, h / 3, QColor(250, 250, 0));
        }
        return obraz;
    }

    QImage ImageMagick(const QString& wejscie, const QStringList& opcje)
    {
        const QString wyjscie = katalog.filePath(QStringLiteral("im.ppm"));
        QProcess p;
        p.start(QStringLiteral("/usr/bin/convert"),
                QStringList{wejscie} + opcje + QStringList{QStringLiteral("-depth"), QStringLiteral("8"), wyjscie});
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QImage(wyjscie).convertToFormat(QImage::Format_RGB32);
    }

    // Mean absolute difference per channel over the pixels at least `brzeg` from every edge of the frame.
    static double SredniaRoznica(const QImage& a, const QImage& b, int brzeg)
    {
        double suma = 0;
        long n = 0;
        for (int y = brzeg; y < a.height() - brzeg; ++y) {
            for (int x = brzeg; x < a.width() - brzeg; ++x) {
                const QColor u = a.pixelColor(x, y);
                const QColor v = b.pixelColor(x, y);
                suma += std::abs(u.red() - v.red()) + std::abs(u.green() - v.green()) + std::abs(u.blue() - v.blue());
                n += 3;
            }
        }
        return suma / static_cast<double>(n);
    }

    QTemporaryDir katalog;
};

TEST_F(ObrazyImageMagick, ObrocBitmapeJakDistortSRT)
{
    const QImage wzor = Wzor(240, 160);
    const QString wejscie = katalog.filePath(QStringLiteral("wzor.png"));
    ASSERT_TRUE(wzor.save(wejscie));
    for (double kat : {90.0, -90.0, 30.0, -45.0, 200.0}) {
        platform::Picture obraz = platform::pictureFromImage(wzor);
        const QString plik = katalog.filePath(QStringLiteral("nasz.png"));
        ASSERT_TRUE(ObrocBitmape(obraz, plik, kat)) << kat;
        const QImage nasz = QImage(plik).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(nasz.size(), wzor.size());
        EXPECT_EQ(obraz.image().convertToFormat(QImage::Format_RGB32), nasz) << "saved as turned";
        const QImage im =
            ImageMagick(wejscie, {"-background", "white", "-virtual-pixel", "background", "-interpolate", "bilinear",
                                  "-filter", "point", "-distort", "SRT", QString::number(kat)});
        ASSERT_EQ(im.size(), wzor.size());
        // Quarter turns agree exactly; other angles within the resampling's rounding (about 0.4 here).
        EXPECT_LT(SredniaRoznica(nasz, im, 2), 1.0) << kat;
        // The corner uncovered by the turn is white in both.
        EXPECT_EQ(nasz.pixelColor(0, 0), QColor(Qt::white)) << kat;
        EXPECT_EQ(im.pixelColor(0, 0), QColor(Qt::white)) << kat;
    }
}

TEST_F(ObrazyImageMagick, OdwrocBitmapeJakFlip)
{
    const QImage wzor = Wzor(123, 77);
    const QString wejscie = katalog.filePath(QStringLiteral("wzor.png"));
    ASSERT_TRUE(wzor.save(wejscie));
    platform::Picture obraz = platform::pictureFromImage(wzor);
    OdwrocBitmape(obraz);
    EXPECT_EQ(obraz.image().convertToFormat(QImage::Format_RGB32), ImageMagick(wejscie, {"-flip"}));
}

} // namespace
