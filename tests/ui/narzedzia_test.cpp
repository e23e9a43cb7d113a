// narzedzia_test.cpp: the map tools: direction and inlet angle rules, the hit circle, manhole entry by clicks in
// pixels, Esc and Delete, the temporary pan, the edit tool's pick through real mouse events at several zooms, and the
// recognition of a circle and a line of the vector map.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "drawing/przeksztalcenie.h"
#include "narzedzia_pomoc.h"
#include "network/mcObiekty.h"
#include "platform/numbers.h"
#include "srodowisko.h"
#include "ui/wsNarzedzia.h"
#include "ui/wsWidok.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLocale>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TEST(RegulyKierunku, DirectionIsClockwiseFromEastAsSeenOnTheScreen)
{
    const DPunkt c{100.0, 200.0, 0.0};
    const struct {
        double dx, dy, kat;
    } przypadki[] = {
        {10, 0, 0},
        {0, -10, 90},
        {-10, 0, 180},
        {0, 10, 270},
        {0, 0, 90},
        {10, -10, 45},
        {-10, -10, 135},
        {-10, 10, 225},
        {10, 10, 315},
        {-5, 0, 180},
        {10, 0.001, 359.99427042},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(testing::Message() << p.dx << ", " << p.dy);
        EXPECT_NEAR(KatZPunktow(c, DPunkt{c.X + p.dx, c.Y + p.dy, 0.0}), p.kat, 1e-6);
    }
    // Inlets from the outlet direction, brought into 0..360.
    EXPECT_EQ(KatWzgledny(270, 0), 270);
    EXPECT_EQ(KatWzgledny(90, 180), 270);
    EXPECT_EQ(KatWzgledny(0, 270), 90);
    EXPECT_EQ(KatWzgledny(45, 45), 0);
    EXPECT_EQ(platform::formatPattern(KatWzgledny(359.6, 0), "0", ','), "360");
}

TEST(RegulyKierunku, FarEndOfARecognisedLine)
{
    // The centre 1.5 units off the pipes' meeting point at (100, 100), as a click that recognised no circle leaves it.
    const DPunkt c{101.5, 99, 0};
    const struct {
        const char* opis;
        DPunkt p1, p2;
        double cx, cy;
        DPunkt wynik;
    } przypadki[] = {
        {"from the rim, near end first", {106, 100, 0}, {300, 100, 0}, 200, 100, {300, 100, 0}},
        {"from the rim, far end first", {300, 100, 0}, {106, 100, 0}, 200, 100, {300, 100, 0}},
        {"from the rim going west", {94, 100, 0}, {-200, 100, 0}, 0, 100, {-200, 100, 0}},
        {"from the rim going north", {100, 106, 0}, {100, 400, 0}, 100, 250, {100, 400, 0}},
        {"from the centre", {100, 100, 0}, {100, -200, 0}, 100, -50, {100, -200, 0}},
        {"from the centre, reversed", {100, -200, 0}, {100, 100, 0}, 100, -50, {100, -200, 0}},
        // A line running through the manhole: the cursor's side decides, whichever end is farther.
        {"through, cursor east", {-100, 100, 0}, {250, 100, 0}, 180, 100, {250, 100, 0}},
        {"through, cursor west", {-100, 100, 0}, {250, 100, 0}, 20, 100, {-100, 100, 0}},
        {"through, cursor south", {100, 400, 0}, {100, 20, 0}, 100, 50, {100, 20, 0}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const DPunkt w = DalszyKoniec(p.p1, p.p2, c, p.cx, p.cy);
        EXPECT_EQ(w.X, p.wynik.X);
        EXPECT_EQ(w.Y, p.wynik.Y);
    }
}

TEST(RegulyKierunku, HitCircleAndRecognitionTolerance)
{
    const DPunkt p{1000.4, 1000.0, 0.0};
    EXPECT_TRUE(PunktWKole(p, 1000, 1000, 1.0));
    EXPECT_TRUE(PunktWKole(p, 1012, 1000, 1.0));
    EXPECT_FALSE(PunktWKole(p, 1016, 1000, 1.0));
    // Never less than 3 world units, however far the zoom goes in.
    EXPECT_TRUE(PunktWKole(p, 1002, 1000, 50.0));
    EXPECT_FALSE(PunktWKole(p, 1005, 1000, 50.0));
    EXPECT_TRUE(PunktWKole(p, 1270, 1000, 0.05));
    EXPECT_FALSE(PunktWKole(p, 1290, 1000, 0.05));
    // The recognition tolerance saturates instead of wrapping.
    EXPECT_EQ(TolerancjaRozpoznawania(6, 1.0), 6);
    EXPECT_EQ(TolerancjaRozpoznawania(6, 0.02), 255);
    EXPECT_EQ(TolerancjaRozpoznawania(6, 0.001), 255);
    EXPECT_EQ(TolerancjaRozpoznawania(4, 10.0), 2);
}

class Narzedzia : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(forma.Uruchomiony());
        PokazOknoNarzedzi(forma, 900, 600);
        Widok(1.0, 0, 0);
    }

    void Widok(double zoom, int32_t px, int32_t py)
    {
        WspPowiekszenia = zoom;
        PrzesuniecieX = px;
        PrzesuniecieY = py;
        forma.NarysujMape();
    }
    // Pixel of a world point on the map panel.
    static QPoint Piksel(double x, double y)
    {
        const TPunktEkranu p = TPrzeksztalcenieWidoku::Biezace().NaPiksele(x, y);
        return QPoint(platform::rnd(p.X), platform::rnd(p.Y));
    }
    void Klik(QPoint p) { forma.MAPA_pbxMapaMouseDown(Qt::LeftButton, Qt::NoModifier, p.x(), p.y()); }
    void Ruch(QPoint p, Qt::MouseButtons b = Qt::NoButton)
    {
        forma.MAPA_pbxMapaMouseMove(b, Qt::NoModifier, p.x(), p.y());
    }
    QString Tekst(const char* nazwa) { return forma.findChild<QLineEdit*>(QString::fromUtf8(nazwa))->text(); }

    LokalizacjaPolska lokalizacja;
    Srodowisko srodowisko;
    std::unique_ptr<TFORMA> wsk = srodowisko.Uruchom();
    TFORMA& forma = *wsk;
};

TEST_F(Narzedzia, EntrySequenceFillsTheOutletAndInletRows)
{
    forma.Menu_UtworzStudClick();
    EXPECT_EQ(TrybNarzedzia, tnWprowadzanie);
    EXPECT_EQ(forma.MAPA_pbxMapa->NumerKursora(), 34);
    EXPECT_TRUE(forma.TOLM_btn_WprowStud->isChecked());
    EXPECT_EQ(forma.TekstStanu(0), QStringLiteral("Ustaw kursor w środku okręgu wyznaczającego studnię i kliknij LPM"));

    const QPoint c(300, 250);
    Klik(c);
    ASSERT_EQ(TablicaStudni.size(), 1u);
    EXPECT_TRUE(forma.STUDNIA->isVisible());
    EXPECT_EQ(forma.STUDNIA->x(), forma.SzerokoscKlienta() - forma.STUDNIA->width() - 20);
    EXPECT_EQ(forma.STUDNIA->y(), 26);
    const TPozycjaMyszy w = TPrzeksztalcenieWidoku::Biezace().ZPikseli(c.x(), c.y());
    EXPECT_EQ(TablicaStudni[0]->Punkt.X, w.xw);
    EXPECT_EQ(TablicaStudni[0]->X, platform::rnd(w.xw));
    EXPECT_TRUE(TablicaStudni[0]->ozn.empty());

    // With only the centre placed the label beside the cursor always reads 0°.
    Ruch(QPoint(280, 300));
    EXPECT_TRUE(LiniaKierunku->Rysowany);
    ASSERT_TRUE(forma.EtykietaKata()->isVisible());
    EXPECT_EQ(forma.EtykietaKata()->text(), QStringLiteral("0°"));
    EXPECT_EQ(forma.EtykietaKata()->pos(), QPoint(294, 305)); // left of and below the press

    Klik(QPoint(450, 250)); // outlet east
    EXPECT_EQ(KatWylotu, 0);
    EXPECT_FALSE(LiniaKierunku->Rysowany);
    EXPECT_EQ(Tekst("WYLOT_kat"), QStringLiteral("0"));
    EXPECT_EQ(Tekst("WYLOT_typ"), QStringLiteral("lita PVC-U SN8"));
    EXPECT_EQ(Tekst("WYLOT_sred"), QStringLiteral("200"));

    Ruch(QPoint(300, 400)); // south of the centre: 90 from the outlet
    EXPECT_EQ(forma.EtykietaKata()->text(), QStringLiteral("90°"));
    EXPECT_EQ(forma.TekstStanu(2), QStringLiteral("Kąt wlotu: 90°"));
    EXPECT_EQ(forma.TekstStanu(1), QStringLiteral("Naciśnij klawisz ESC aby zakończyć wprowadzanie wlotów"));
    EXPECT_EQ(forma.EtykietaKata()->pos(), QPoint(314, 405));

    forma.LE_DomysDN->setText(QStringLiteral("160"));
    Klik(QPoint(300, 100)); // north
    EXPECT_EQ(Tekst("WLOT1_kat"), QStringLiteral("270"));
    EXPECT_EQ(Tekst("WLOT1_typ"), QStringLiteral("lita PVC-U SN8"));
    EXPECT_EQ(Tekst("WLOT1_sred"), QStringLiteral("160"));
    Klik(QPoint(300, 400)); // south
    EXPECT_EQ(Tekst("WLOT2_kat"), QStringLiteral("90"));
    Klik(QPoint(500, 250)); // exactly the outlet's direction
    EXPECT_EQ(Tekst("WLOT3_kat"), QStringLiteral("180"));
    Klik(QPoint(873, 246)); // a hair north of east: 359.6
    EXPECT_NEAR(KatWlotu, 359.6, 0.05);
    EXPECT_EQ(Tekst("WLOT4_kat"), QStringLiteral("360"));
    Klik(QPoint(100, 250));
    EXPECT_EQ(Tekst("WLOT5_kat"), QStringLiteral("180"));
    EXPECT_EQ(LicznikKlikniec, 7);

    // The eighth click fills nothing.
    QStringList przed;
    for (const auto& r : forma.Wiersze) {
        przed << r.typ->text() << r.sred->text() << r.kat->text() << r.rzD->text();
    }
    Klik(QPoint(300, 50));
    QStringList po;
    for (const auto& r : forma.Wiersze) {
        po << r.typ->text() << r.sred->text() << r.kat->text() << r.rzD->text();
    }
    EXPECT_EQ(po, przed);
    EXPECT_EQ(LicznikKlikniec, 8);
    EXPECT_EQ(TablicaStudni.size(), 1u);
}

TEST_F(Narzedzia, EscEndsEntryKeepingTheUnsavedManholeAndStartsElevationReading)
{
    forma.Menu_UtworzStudClick();
    Klik(QPoint(300, 250));
    Ruch(QPoint(400, 250));
    forma.FormKeyDown(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(TrybNarzedzia, tnOdczytRzednych);
    EXPECT_EQ(forma.MAPA_pbxMapa->NumerKursora(), 24);
    EXPECT_TRUE(forma.ChB_OdczytRzedn->isChecked());
    EXPECT_FALSE(forma.TOLM_btn_WprowStud->isChecked());
    EXPECT_EQ(LicznikKlikniec, 0);
    EXPECT_FALSE(LiniaKierunku->Rysowany);
    EXPECT_FALSE(forma.EtykietaKata()->isVisible());
    ASSERT_EQ(TablicaStudni.size(), 1u);
    EXPECT_TRUE(forma.STUDNIA->isVisible());

    // A new entry drops the unsaved manhole of the interrupted one.
    forma.Menu_UtworzStudClick();
    EXPECT_TRUE(TablicaStudni.empty());
}

TEST_F(Narzedzia, SecondCommandSwitchesToElevationReading)
{
    forma.Menu_UtworzStudClick();
    Klik(QPoint(300, 250));
    forma.Menu_UtworzStudClick();
    EXPECT_EQ(TrybNarzedzia, tnOdczytRzednych);
    EXPECT_EQ(TablicaStudni.size(), 1u);
    EXPECT_TRUE(forma.ChB_OdczytRzedn->isChecked());
}

TEST_F(Narzedzia, NoSecondManholeOnAnOccupiedPoint)
{
    forma.Menu_UtworzStudClick();
    Klik(QPoint(300, 250));
    TablicaStudni.back()->ozn = "S1";
    LicznikKlikniec = 0;
    Klik(QPoint(300, 250));
    EXPECT_EQ(TablicaStudni.size(), 1u);
    EXPECT_EQ(LicznikKlikniec, 0);
    EXPECT_EQ(srodowisko.dialogi.texts(platform::ScriptedDialogs::Kind::Message),
              QStringList{QStringLiteral("Studnia w tym miejscu już istnieje!")});
}

TEST_F(Narzedzia, RightPressPansAndReleaseRestoresModeAndCursor)
{
    forma.Menu_UtworzStudClick();
    forma.MAPA_pbxMapaMouseDown(Qt::RightButton, Qt::NoModifier, 300, 250);
    EXPECT_EQ(TrybNarzedzia, tnPrzesuwanie);
    EXPECT_EQ(forma.MAPA_pbxMapa->NumerKursora(), 1);
    // A second press while panning keeps what the first one saved.
    forma.MAPA_pbxMapaMouseDown(Qt::MiddleButton, Qt::NoModifier, 300, 250);
    const int32_t x0 = PrzesuniecieX;
    const int32_t y0 = PrzesuniecieY;
    Ruch(QPoint(340, 230), Qt::RightButton);
    EXPECT_EQ(PrzesuniecieX, x0 + platform::rnd(340 * WspolczynnikSkali) - platform::rnd(300 * WspolczynnikSkali));
    EXPECT_EQ(PrzesuniecieY, y0 - platform::rnd(230 * WspolczynnikSkali) + platform::rnd(250 * WspolczynnikSkali));
    EXPECT_EQ(forma.MAPA_scbPoz->value(), -PrzesuniecieX);
    EXPECT_EQ(forma.MAPA_scbPio->value(), PrzesuniecieY);
    EXPECT_TRUE(TablicaStudni.empty());
    forma.MAPA_pbxMapaMouseUp(Qt::RightButton, Qt::NoModifier, 340, 230);
    EXPECT_EQ(TrybNarzedzia, tnWprowadzanie);
    EXPECT_EQ(forma.MAPA_pbxMapa->NumerKursora(), 34);
}

// The orange pixel of the painted manhole farthest from its centre, as the panel shows it.
QPoint PikselStudni(TFORMA& forma, QPoint srodek)
{
    const QImage obraz = forma.MAPA_pbxMapa->grab().toImage();
    QPoint najdalszy(-1, -1);
    int d = -1;
    for (int y = std::max(0, srodek.y() - 30); y < std::min(obraz.height(), srodek.y() + 30); ++y) {
        for (int x = std::max(0, srodek.x() - 30); x < std::min(obraz.width(), srodek.x() + 30); ++x) {
            const QRgb c = obraz.pixel(x, y);
            const int dd = (x - srodek.x()) * (x - srodek.x()) + (y - srodek.y()) * (y - srodek.y());
            if (qRed(c) == 255 && qGreen(c) == 128 && qBlue(c) == 0 && dd > d) {
                d = dd;
                najdalszy = QPoint(x, y);
            }
        }
    }
    return najdalszy;
}

class Wybor : public Narzedzia, public ::testing::WithParamInterface<double> {};

TEST_P(Wybor, PaintedManholeIsPickedByClickingItsOrangePixel)
{
    const double zoom = GetParam();
    auto studnia = [](const char* ozn, double x, double y) {
        auto w = std::make_unique<TWezel>();
        w->Punkt = DPunkt{x, y, 0.0};
        w->X = platform::rnd(x);
        w->Y = platform::rnd(y);
        w->ozn = ozn;
        w->Konfiguracja = "Studnia DN600";
        w->rzT = 101.5;
        TablicaStudni.push_back(std::move(w));
    };
    // Two manholes 40 pixels apart whatever the zoom; the view puts the first one at logical (700, 600).
    const double odstep = 40 * WspolczynnikSkali / zoom;
    studnia("S1", 5000.3, 7000.6);
    studnia("S2", 5000.3 + odstep, 7000.6);
    Widok(zoom, 700 - platform::rnd(zoom * 5000.3), 600 - platform::rnd(zoom * 7000.6));
    forma.MENU_Wskazniki_EdycjaClick();
    EXPECT_EQ(TrybNarzedzia, tnEdycja);
    EXPECT_EQ(forma.MAPA_pbxMapa->NumerKursora(), 26);

    const QPoint srodek = Piksel(5000.3, 7000.6);
    const QPoint p = PikselStudni(forma, srodek);
    ASSERT_NE(p, QPoint(-1, -1));
    QTest::mouseClick(forma.MAPA_pbxMapa, Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_EQ(IndeksEdytowanej, 0);
    EXPECT_EQ(StudniaBiezaca->ozn, "S1");
    EXPECT_EQ(forma.STUD_ozn->text(), QStringLiteral("S1"));
    EXPECT_EQ(forma.STUD_rzT->text(), QStringLiteral("101,50"));
    EXPECT_TRUE(forma.STUDNIA->isVisible());
    EXPECT_TRUE(TablicaStudni[0]->Zaznaczona);
    EXPECT_FALSE(TablicaStudni[1]->Zaznaczona);
    EXPECT_TRUE(StudniaNajechana->Zaznaczona);

    // Hover over the other manhole names it in the status bar; over the edited one nothing changes.
    // (The window drops a move to where the cursor already is: start from elsewhere.)
    QTest::mouseMove(forma.MAPA_pbxMapa, srodek + QPoint(0, 60));
    const QPoint p2 = Piksel(5000.3 + odstep, 7000.6);
    QTest::mouseMove(forma.MAPA_pbxMapa, p2);
    EXPECT_EQ(forma.TekstStanu(1), QStringLiteral("Studnia: S2  Studnia DN600"));
    EXPECT_TRUE(StudniaNajechana->Najechana);

    // A click on empty map picks nothing and fills the panel from the reset manhole.
    QTest::mouseClick(forma.MAPA_pbxMapa, Qt::LeftButton, Qt::NoModifier, srodek + QPoint(0, 80));
    EXPECT_FALSE(TablicaStudni[0]->Zaznaczona);
    EXPECT_EQ(forma.STUD_ozn->text(), QString());
}

INSTANTIATE_TEST_SUITE_P(Powiekszenia, Wybor, ::testing::Values(0.05, 1.0, 10.0), [](const auto& info) {
    return std::string(info.index == 0 ? "zoom005" : info.index == 1 ? "zoom1" : "zoom10");
});

TEST_F(Narzedzia, DeleteWhileTypingInTheLabelEditsTheLabel)
{
    auto w = std::make_unique<TWezel>();
    w->ozn = "S1";
    w->Zaznaczona = 1;
    TablicaStudni.push_back(std::move(w));
    forma.STUDNIA->show();
    forma.activateWindow();
    forma.STUD_ozn->setText(QStringLiteral("S12"));
    forma.STUD_ozn->setFocus();
    forma.STUD_ozn->setCursorPosition(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), forma.STUD_ozn);
    QTest::keyClick(forma.STUD_ozn, Qt::Key_Delete);
    EXPECT_EQ(forma.STUD_ozn->text(), QStringLiteral("S2"));
    EXPECT_EQ(TablicaStudni.size(), 1u);

    // With the map focused the selected manholes go; the others stay in order.
    auto inna = std::make_unique<TWezel>();
    inna->ozn = "S2";
    TablicaStudni.push_back(std::move(inna));
    forma.MAPA_pbxMapa->setFocusPolicy(Qt::ClickFocus);
    forma.MAPA_pbxMapa->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(forma.MAPA_pbxMapa, Qt::Key_Delete);
    ASSERT_EQ(TablicaStudni.size(), 1u);
    EXPECT_EQ(TablicaStudni[0]->ozn, "S2");
    // Nothing selected: nothing removed.
    QTest::keyClick(forma.MAPA_pbxMapa, Qt::Key_Delete);
    EXPECT_EQ(TablicaStudni.size(), 1u);
}

// A circle of the map as the DXF import makes it: a closed outline of 46 points.
std::unique_ptr<GElement> Okrag(double cx, double cy, double r)
{
    auto el = std::make_unique<GElement>();
    ZerujElement(*el);
    el->Rodzaj = rgElipsa;
    for (int i = 0; i < 46; ++i) {
        const double a = 2 * std::numbers::pi * i / 46;
        el->Punkty.push_back(DPunkt{cx + r * std::cos(a), cy + r * std::sin(a), 0.0});
    }
    UstalProstokatElementu(*el);
    UstalSrodek(*el);
    return el;
}

std::unique_ptr<GElement> Linia(DPunkt a, DPunkt b)
{
    auto el = std::make_unique<GElement>();
    ZerujElement(*el);
    el->Rodzaj = rgLinia;
    el->Punkty = {a, b};
    UstalProstokatElementu(*el);
    UstalSrodek(*el);
    return el;
}

TEST_F(Narzedzia, RecognitionSnapsTheCentreToTheCircleAndTheOutletToTheLinesFarEnd)
{
    PodkladMapy->Wektor = std::make_unique<GGrafika>();
    PodkladMapy->Wektor->Elementy.push_back(Okrag(2000, 2000, 60));
    PodkladMapy->Wektor->Elementy.push_back(Linia({2002, 2001, 0}, {2500, 2300, 0}));
    PodkladMapy->JestWektor = 1;
    PodkladMapy->Pokaz = 1;
    Rozpoznawanie = 1;
    Widok(1.0, 600 - 2000, 600 - 2000);

    forma.Menu_UtworzStudClick();
    EXPECT_EQ(forma.TekstStanu(0), QStringLiteral("Najedź kursorem na okrąg wyznaczający studnię, gdy zmieni kolor "
                                                  "na czerwony kliknij LPM."));
    GElement& okrag = *PodkladMapy->Wektor->Elementy[0];
    ASSERT_EQ(okrag.Narysowany, 1);
    QTest::mouseMove(forma.MAPA_pbxMapa, Piksel(1940, 2000)); // on the outline
    EXPECT_EQ(IndeksRozpoznanego, 0);
    EXPECT_EQ(okrag.Stan, 5);
    // Clicked away from the circle, the manhole still goes to its centre.
    QTest::mouseMove(forma.MAPA_pbxMapa, Piksel(1990, 1995));
    QTest::mouseClick(forma.MAPA_pbxMapa, Qt::LeftButton, Qt::NoModifier, Piksel(1990, 1995));
    ASSERT_EQ(TablicaStudni.size(), 1u);
    EXPECT_EQ(TablicaStudni[0]->Punkt.X, okrag.Srodek.X);
    EXPECT_EQ(TablicaStudni[0]->Punkt.Y, okrag.Srodek.Y);
    EXPECT_EQ(okrag.Stan, 0);

    QTest::mouseMove(forma.MAPA_pbxMapa, Piksel(2251, 2150)); // on the line
    EXPECT_EQ(IndeksRozpoznanego, 1);
    EXPECT_EQ(PodkladMapy->Wektor->Elementy[1]->Stan, 5);
    QTest::mouseClick(forma.MAPA_pbxMapa, Qt::LeftButton, Qt::NoModifier, Piksel(2300, 2100));
    EXPECT_EQ(PunktKierunku.X, 2500);
    EXPECT_EQ(PunktKierunku.Y, 2300);
    EXPECT_DOUBLE_EQ(KatWylotu, KatZPunktow(TablicaStudni[0]->Punkt, DPunkt{2500, 2300, 0}));

    // The click consumed the line; hovered again it is recognised again, until the map is replaced.
    EXPECT_EQ(IndeksRozpoznanego, -1);
    QTest::mouseMove(forma.MAPA_pbxMapa, Piksel(2200, 2120));
    EXPECT_EQ(IndeksRozpoznanego, 1);
    PodkladMapy->Wektor = std::make_unique<GGrafika>();
    EXPECT_EQ(ElementRozpoznany(), nullptr);
    EXPECT_EQ(IndeksRozpoznanego, -1);
}

} // namespace

namespace {

TEST_F(Narzedzia, WindowPreviewsEscTypedInAnEditAndThePanelsEditsAreFiltered)
{
    forma.Menu_UtworzStudClick();
    Klik(QPoint(300, 250));
    forma.activateWindow();
    forma.STUD_rzD->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClicks(forma.STUD_rzD, QStringLiteral("-98.5x,1"));
    EXPECT_EQ(forma.STUD_rzD->text(), QStringLiteral("-98,51"));
    QTest::keyClicks(forma.Wiersze[2].sred, QStringLiteral("-160"));
    EXPECT_EQ(forma.Wiersze[2].sred->text(), QStringLiteral("160"));
    QTest::keyClicks(forma.Wiersze[0].kat, QStringLiteral("45"));
    EXPECT_EQ(forma.Wiersze[0].kat->text(), QString());
    QTest::keyClicks(forma.STUD_ozn, QStringLiteral("K-1.a"));
    EXPECT_EQ(forma.STUD_ozn->text(), QStringLiteral("K-1.a"));

    // Esc typed while the edit has the focus still ends the entry.
    QTest::keyClick(forma.STUD_rzD, Qt::Key_Escape);
    EXPECT_EQ(TrybNarzedzia, tnOdczytRzednych);
    EXPECT_EQ(TablicaStudni.size(), 1u);
}

} // namespace
