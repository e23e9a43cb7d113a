// wsNarzedzia.cpp: the map tools' unit-level state and their window-free rules.
#include "ui/wsNarzedzia.h"

#include "drawing/mcGrafika.h"
#include "network/mcObiekty.h"
#include "platform/numbers.h"
#include "platform/region.h"
#include "platform/zip.h"
#include "ui/wsForma.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

using platform::rnd;

int32_t LicznikKlikniec = 0;
uint16_t PozycjaWcisnieciaX = 0;
uint16_t PozycjaWcisnieciaY = 0;
int32_t OstatniaPozycjaX = 0;
int32_t OstatniaPozycjaY = 0;
double KatKierunku = 0.0;
double KatWylotu = 0.0;
double KatWlotu = 0.0;
DPunkt SrodekStudni;
DPunkt PunktKierunku;
int32_t IndeksEdytowanej = -1;
uint8_t KursorPrzedPrzesunieciem = 0;
uint8_t TrybPrzedPrzesunieciem = 0;
uint8_t PowrotDoEdycji = 0;

namespace {
// The element list and element IndeksRozpoznanego was taken from: a replaced list makes the index invalid.
const GGrafika* GrafikaRozpoznanego = nullptr;
const GElement* ElementRozpoznanego = nullptr;
} // namespace

bool PunktWKole(const DPunkt& p, int32_t x, int32_t y, double zoom)
{
    // Stays 3 when zoom is large or r is not a number. For example, zoom 2 gives a radius of 7,
    // and zoom 10 gives 1.4, which is raised to 3.
    double r = 14.0 / zoom;
    if (!(r >= 3.0)) {
        r = 3.0;
    }
    return platform::ellipseRegionContains(rnd(p.X - r), rnd(p.Y - r), rnd(p.X + r), rnd(p.Y + r), QPoint(x, y));
}

double KatZPunktow(const DPunkt& srodek, const DPunkt& punkt)
{
    const long double dx = static_cast<long double>(punkt.X) - srodek.X;
    const long double dy = static_cast<long double>(punkt.Y) - srodek.Y;
    // A vertical direction has no atan. Points level with the centre, or the same point (dy 0),
    // count as 90.
    if (dx == 0) {
        return dy > 0 ? 270.0 : 90.0;
    }
    // The sign is flipped because world y points up while the angles run clockwise on screen. For
    // example, dx 1 and dy 1 give a = -45, which takes the last branch and becomes 315, between
    // east and north. dx -1 and dy 1 give a = 45, which becomes 225.
    const long double a = -std::atan(dy / dx) * 180.0L / 3.141592653589793238462643383279502884L;
    long double k = 0;
    if (dx > 0 && dy <= 0) {
        k = a;
    } else if (dx < 0 && dy <= 0) {
        k = a + 180;
    } else if (dx < 0 && dy > 0) {
        k = std::fabs(a) + 180;
    } else {
        k = a + 360;
    }
    return static_cast<double>(k);
}

double KatWzgledny(double katKierunku, double katWylotu)
{
    // One correction is enough for the 0..360 directions of KatZPunktow. For example, 30 - 300 =
    // -270 becomes 90.
    double k = katKierunku - katWylotu;
    if (k > 360) {
        k -= 360;
    }
    if (k < 0) {
        k += 360;
    }
    return k;
}

DPunkt DalszyKoniec(const DPunkt& p1, const DPunkt& p2, const DPunkt& c, double cx, double cy)
{
    // An end lies on the cursor's side when it points from the centre the way the cursor does; a segment that runs
    // through the manhole has one end on each side, and the cursor tells which pipe is meant.
    auto poStronieKursora = [&](const DPunkt& p) { return (p.X - c.X) * (cx - c.X) + (p.Y - c.Y) * (cy - c.Y) > 0; };
    auto odleglosc = [&](const DPunkt& p) { return std::hypot(p.X - c.X, p.Y - c.Y); };
    const bool s1 = poStronieKursora(p1);
    const bool s2 = poStronieKursora(p2);
    // Ends on opposite sides mean the segment crosses the manhole, so the cursor picks the end. If
    // both ends are on the same side, the farther one is taken, and p1 wins a tie.
    if (s1 != s2) {
        return s1 ? p1 : p2;
    }
    return odleglosc(p2) > odleglosc(p1) ? p2 : p1;
}

uint8_t TolerancjaRozpoznawania(double piksele, double zoom)
{
    // The tolerance is at least 2. For example, 10 pixels at zoom 20 is 0.5, which is raised to 2,
    // and at zoom 0.5 it is 20.
    return static_cast<uint8_t>(std::clamp(rnd(piksele / zoom), 2, 255));
}

GElement* ElementRozpoznany()
{
    if (IndeksRozpoznanego < 0) {
        return nullptr;
    }
    // The index only counts against the vector map while it is present and shown.
    const GGrafika* wektor = PodkladMapy && PodkladMapy->JestWektor && PodkladMapy->Pokaz != 0 && PodkladMapy->Wektor
                                 ? PodkladMapy->Wektor.get()
                                 : nullptr;
    // The stored list and element pointers catch a replaced map and a list whose elements moved
    // under the same index.
    if (!wektor || wektor != GrafikaRozpoznanego ||
        static_cast<size_t>(IndeksRozpoznanego) >= wektor->Elementy.size() ||
        wektor->Elementy[static_cast<size_t>(IndeksRozpoznanego)].get() != ElementRozpoznanego) {
        ZerujRozpoznanie();
        return nullptr;
    }
    return wektor->Elementy[static_cast<size_t>(IndeksRozpoznanego)].get();
}

void UstawRozpoznany(int32_t indeks)
{
    IndeksRozpoznanego = indeks;
    // Keeps the list and the element at this moment, so ElementRozpoznany can later tell that the
    // index has gone stale.
    GrafikaRozpoznanego = PodkladMapy ? PodkladMapy->Wektor.get() : nullptr;
    ElementRozpoznanego =
        GrafikaRozpoznanego && indeks >= 0 && static_cast<size_t>(indeks) < GrafikaRozpoznanego->Elementy.size()
            ? GrafikaRozpoznanego->Elementy[static_cast<size_t>(indeks)].get()
            : nullptr;
}

void ZerujRozpoznanie()
{
    IndeksRozpoznanego = -1;
    GrafikaRozpoznanego = nullptr;
    ElementRozpoznanego = nullptr;
}

void OdznaczRozpoznany()
{
    // Only the recognition highlight (state 5) is taken off; any other state the element holds is
    // left as it is.
    if (GElement* el = ElementRozpoznany(); el && el->Stan == 5) {
        el->Stan = 0;
    }
    ZerujRozpoznanie();
}
