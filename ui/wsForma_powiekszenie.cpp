// wsForma_powiekszenie.cpp: the zoom commands of the main window: steps in and out, the preset combo box, the
// wheel over the map, fit to window, natural size, the dynamic-zoom tool switch; their bindings and the import's.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "network/mcObiekty.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/textwidth.h"
#include "ui/wsForma.h"
#include "ui/wsNarzedzia.h"
#include "ui/wsWidok.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <functional>

using platform::rnd;

namespace {

// Step tables: the highest zoom percentage of each band and the factor a step in or out gives from it
// (0: the zoom stays).
struct TPasmoKroku {
    int32_t Do;
    double Powieksz;
    double Pomniejsz;
};
constexpr std::array<TPasmoKroku, 26> PasmaKroku{{
    {1, 0.02, 0.0},     {2, 0.03, 0.01},    {4, 0.05, 0.02},    {5, 0.1, 0.03},     {10, 0.15, 0.05},
    {15, 0.2, 0.1},     {20, 0.25, 0.15},   {25, 0.3, 0.2},     {30, 0.4, 0.25},    {40, 0.5, 0.3},
    {50, 0.75, 0.4},    {75, 1.0, 0.5},     {100, 1.5, 0.75},   {150, 2.0, 1.0},    {200, 2.5, 1.5},
    {250, 3.0, 2.0},    {300, 4.0, 2.5},    {400, 5.0, 3.0},    {500, 7.5, 4.0},    {750, 10.0, 5.0},
    {1000, 20.0, 7.5},  {2000, 30.0, 10.0}, {3000, 40.0, 20.0}, {4000, 50.0, 30.0}, {5000, 60.0, 40.0},
    {65000, 0.0, 50.0},
}};

constexpr std::array<double, 19> WspolczynnikiPozycji{0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.4, 0.5,  0.75, 1.0,
                                                      1.5,  2.0, 2.5,  3.0, 4.0,  5.0, 7.5, 10.0, 20.0};

constexpr double NajmniejszePowiekszenie = 0.001;
constexpr double NajwiekszePowiekszenie = 100.0;
// Pixels left free around a map fitted to the window: no edge line falls on the panel's border and the origin
// cross (90 logical units from its centre) shows whole.
constexpr int MarginesDopasowania = 44;

// Zoom percentage as the step commands keep it, in 16 bits.
uint16_t Procent(double wsp)
{
    return static_cast<uint16_t>(rnd(100.0 * wsp));
}

QString TekstPowiekszenia(int32_t procent)
{
    return QString::number(procent) + QLatin1Char('%');
}

// The offsets that keep the logical window centre on the same world point for the zoom going from stary to nowy.
void ZachowajSrodek(double stary, double nowy)
{
    if (!(stary > 0.0)) {
        return;
    }
    const double r = nowy / stary;
    const int32_t cx = SzerokoscOkna / 2;
    const int32_t cy = WysokoscOkna / 2;
    PrzesuniecieX = cx - rnd((cx - PrzesuniecieX) * r);
    PrzesuniecieY = cy - rnd((cy - PrzesuniecieY) * r);
}

// Calls a function after every wheel turn over the widget it watches, and swallows the turn.
class FiltrKolka : public QObject {
  public:
    FiltrKolka(QObject* rodzic, std::function<void(QWheelEvent*)> funkcja)
        : QObject(rodzic), mFunkcja(std::move(funkcja))
    {
    }

  protected:
    bool eventFilter(QObject*, QEvent* zdarzenie) override
    {
        if (zdarzenie->type() == QEvent::Wheel) {
            mFunkcja(static_cast<QWheelEvent*>(zdarzenie));
            return true;
        }
        return false;
    }

  private:
    std::function<void(QWheelEvent*)> mFunkcja;
};

} // namespace

double TFORMA::KrokPowiekszenia(double Wsp, bool Powieksz)
{
    const uint16_t p = Procent(Wsp);
    for (const TPasmoKroku& pasmo : PasmaKroku) {
        if (p <= pasmo.Do) {
            const double nowy = Powieksz ? pasmo.Powieksz : pasmo.Pomniejsz;
            return nowy > 0.0 ? nowy : Wsp;
        }
    }
    return Wsp;
}

double TFORMA::WspolczynnikPozycji(int Index)
{
    if (Index < 0 || Index >= static_cast<int>(WspolczynnikiPozycji.size())) {
        return 0.0;
    }
    return WspolczynnikiPozycji[static_cast<size_t>(Index)];
}

namespace {

// Sets the scroll positions from the offsets and the ranges from the zoom without running the bars' handlers
// (one redraw instead of three); the offsets then follow the clamped positions, as the handlers would set them.
void UstawPrzewijanie(TFORMA& f, bool zakresNajpierw)
{
    const QSignalBlocker b1(f.MAPA_scbPoz);
    const QSignalBlocker b2(f.MAPA_scbPio);
    const int poz = -PrzesuniecieX;
    const int pio = PrzesuniecieY;
    if (zakresNajpierw) {
        f.UstawSuwaki();
    }
    f.MAPA_scbPoz->setValue(poz);
    f.MAPA_scbPio->setValue(pio);
    if (!zakresNajpierw) {
        f.UstawSuwaki();
    }
    PrzesuniecieX = -f.MAPA_scbPoz->value();
    PrzesuniecieY = f.MAPA_scbPio->value();
}

// A new zoom about the window centre: the scroll ranges grow before the positions move and shrink after them; the
// zoom text (when asked) and one redraw follow.
void ZmienPowiekszenie(TFORMA& f, double nowy, bool tekst)
{
    const double stary = WspPowiekszenia;
    WspPowiekszenia = nowy;
    ZachowajSrodek(stary, nowy);
    UstawPrzewijanie(f, nowy > stary);
    if (tekst) {
        f.TOLM_cmbZoom->setEditText(TekstPowiekszenia(rnd(100.0 * nowy)));
    }
    f.NarysujMape();
}

} // namespace

void TFORMA::MENU_Powiekszenie_PowiekszClick()
{
    ZmienPowiekszenie(*this, KrokPowiekszenia(WspPowiekszenia, true), true);
}

void TFORMA::MENU_Powiekszenie_PomniejszClick()
{
    ZmienPowiekszenie(*this, KrokPowiekszenia(WspPowiekszenia, false), true);
}

void TFORMA::MENU_Powiekszenie_DynamiczneClick()
{
    if (TrybNarzedzia == tnLupa) {
        UstawStan(0, QString());
        UstawStan(1, QString());
        TOLM_ZoomDynamiczne->setChecked(false);
        MAPA_pbxMapa->UstawKursor(0);
        TrybNarzedzia = tnBrak;
        return;
    }
    UstawStan(0,
              QStringLiteral("Wciśnij LPM i przesuwaj kursor. Góra i prawo - powiększanie, dół i lewo - zmniejszanie"));
    UstawStan(1, QStringLiteral("LPM - lewy przycisk myszki"));
    ZerujNarzedzia();
    TOLM_ZoomDynamiczne->setChecked(true);
    MAPA_pbxMapa->UstawKursor(17);
    TrybNarzedzia = tnLupa;
}

void TFORMA::MENU_Powiekszenie_DopasujClick()
{
    UstalZasieg();
    const int szer = MAPA_pbxMapa->width();
    const int wys = MAPA_pbxMapa->height();
    // An empty map or a panel of no size leaves the view as it is.
    if (ZasiegOknaX != 0 && ZasiegOknaY != 0 && szer > 0 && wys > 0) {
        // The map lies inside the panel with a margin, below the tool bar that floats over the panel's top.
        const int margines = std::min({MarginesDopasowania, szer / 4, wys / 4});
        int gora = margines;
        if (TOLM->isVisible()) {
            const int dolPaska = MAPA_pbxMapa->mapFrom(TOLM->parentWidget(), TOLM->geometry().bottomLeft()).y();
            gora = std::clamp(dolPaska + 1 + margines / 4, margines, wys / 2);
        }
        const double kx = (szer - 2 * margines) * WspolczynnikSkali / ZasiegX;
        const double ky = (wys - gora - margines) * WspolczynnikSkali / ZasiegY;
        const double stary = WspPowiekszenia;
        WspPowiekszenia = std::clamp(kx <= ky ? kx : ky, NajmniejszePowiekszenie, NajwiekszePowiekszenie);
        PrzesuniecieX = rnd(szer * WspolczynnikSkali * 0.5) - rnd(ZasiegX * WspPowiekszenia * 0.5);
        PrzesuniecieY = rnd(margines * WspolczynnikSkali);
        UstawPrzewijanie(*this, WspPowiekszenia > stary);
        TOLM_cmbZoom->setEditText(TekstPowiekszenia(Procent(WspPowiekszenia)));
    }
    NarysujMape();
}

void TFORMA::MENU_Powiekszenie_OryginalneClick()
{
    WspPowiekszenia = 1.0;
    PrzesuniecieX = 0;
    PrzesuniecieY = 0;
    UstawPrzewijanie(*this, true);
    TOLM_cmbZoom->setEditText(QStringLiteral("100%"));
    NarysujMape();
}

void TFORMA::MENU_Powiekszenie_PoczatekClick()
{
    // Through the bars' handlers: the offsets follow the positions.
    MAPA_scbPio->setValue(0);
    MAPA_scbPoz->setValue(0);
    NarysujMape();
}

void TFORMA::TOLM_cmbZoomClick()
{
    const int i = TOLM_cmbZoom->currentIndex();
    // A typed text that names no item changes nothing.
    if (i < 0 || TOLM_cmbZoom->currentText() != TOLM_cmbZoom->itemText(i)) {
        return;
    }
    // The ranges first: a range that shrinks under a position clamps it, and the offsets follow the clamped
    // positions before the centre is kept from them. The combo box keeps its own text.
    const double stary = WspPowiekszenia;
    WspPowiekszenia = WspolczynnikPozycji(i);
    {
        const QSignalBlocker b1(MAPA_scbPoz);
        const QSignalBlocker b2(MAPA_scbPio);
        UstawSuwaki();
        PrzesuniecieX = -MAPA_scbPoz->value();
        PrzesuniecieY = MAPA_scbPio->value();
    }
    ZachowajSrodek(stary, WspPowiekszenia);
    UstawPrzewijanie(*this, true);
    NarysujMape();
}

void TFORMA::FormMouseWheel(Qt::KeyboardModifiers Shift, int WheelDelta, QPoint MousePos, bool& Handled)
{
    (void)Shift;
    (void)MousePos;
    Handled = true;
    const double stary = WspPowiekszenia;
    const double krok = stary <= 0.1 ? 0.01 : (stary <= 1.0 ? 0.1 : 0.5);
    double nowy = stary;
    if (WheelDelta > 0) {
        nowy += krok;
    } else if (WheelDelta < 0) {
        nowy -= krok;
    }
    if (nowy > NajwiekszePowiekszenie) {
        nowy = NajwiekszePowiekszenie;
    }
    if (nowy < NajmniejszePowiekszenie) {
        nowy = NajmniejszePowiekszenie;
    }
    // The positions follow the kept centre also when zooming out, so the bars and the view stay in step.
    ZmienPowiekszenie(*this, nowy, true);
}

void TFORMA::PodlaczImportIPowiekszenie()
{
    // The text boxes of an imported map are measured in the font the canvas paints with.
    MiernikTekstu = platform::textWidthUtf8;
    Podlacz(MENU_Funkcje_ZaladujPodklad, &QAction::triggered, &TFORMA::MENU_Funkcje_ZaladujPodkladClick);
    Podlacz(MENU_Powiekszenie_Powieksz, &QAction::triggered, &TFORMA::MENU_Powiekszenie_PowiekszClick);
    Podlacz(MENU_Powiekszenie_Pomniejsz, &QAction::triggered, &TFORMA::MENU_Powiekszenie_PomniejszClick);
    Podlacz(MENU_Powiekszenie_Dynamiczne, &QAction::triggered, &TFORMA::MENU_Powiekszenie_DynamiczneClick);
    Podlacz(MENU_Powiekszenie_Dopasuj, &QAction::triggered, &TFORMA::MENU_Powiekszenie_DopasujClick);
    Podlacz(MENU_Powiekszenie_Oryginalne, &QAction::triggered, &TFORMA::MENU_Powiekszenie_OryginalneClick);
    Podlacz(TOLM_Rozpozn, &QToolButton::clicked, &TFORMA::TOLM_RozpoznClick);
    Podlacz(TOLM_cmbZoom, &QComboBox::activated, &TFORMA::TOLM_cmbZoomClick);
    // Only a wheel turned over the map zooms; over a panel's list or combo box it scrolls that control.
    MAPA_pbxMapa->installEventFilter(new FiltrKolka(MAPA_pbxMapa, [this](QWheelEvent* e) {
        platform::runHandler(mDialogi, [this, e] {
            bool obsluzone = false;
            FormMouseWheel(e->modifiers(), e->angleDelta().y(), e->position().toPoint(), obsluzone);
        });
    }));
}
