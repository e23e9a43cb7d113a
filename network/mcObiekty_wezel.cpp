// mcObiekty_wezel.cpp: the manhole node: reset, hit test, move, copy and the turned square.
#include "network/mcObiekty.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::rnd;

void TWezel::Zeruj()
{
    Rodzaj = 0;
    Kolor = KolorWezla;
    X = 0;
    Y = 0;
    Punkt.X = 0.0;
    Punkt.Y = 0.0;
    OpisDX = 0;
    OpisDY = 0;
    Wartosc1 = 0.0;
    rzT = 0.0;
    rzDobl = 0.0;
    rzD = 0.0;
    Wymiar = 0.0;
    Wartosc2 = 0.0;
    Wpust = {};
    ozn.clear();
    Tekst1.clear();
    Tekst2.clear();
    Tekst3.clear();
    Tekst4.clear();
    Tekst5.clear();
    Zaznaczona = 0;
    Profil1 = 0;
    Profil2 = 0;
    Profil3 = 0;
    Profil4 = 0;
    Profil5 = 0;
    Profil6 = 0;
    Profil7 = 0;
    PlikSymbolu.clear();
    WlotyZegar = {};
    WlotyPrefabr = {};
    typ.clear();
    Konfiguracja.clear();
    DN.clear();
    RodzajKinety = 0;
    KinetaPrefabr.clear();
}

// Hit test against an open square of half-side t centred on Punkt, so a point exactly on an edge
// misses. For example, WspPowiekszenia 2 gives t = 5, so x = Punkt.X + 5 misses. The half-side
// grows as the zoom shrinks, which keeps the square about the same size on screen.
bool TWezel::Zbadaj(int32_t x, int32_t y) const
{
    // The half-side is a 16-bit value; a very small zoom saturates it instead of wrapping round.
    const int32_t t = std::clamp(rnd(10.0 / WspPowiekszenia), 1, 65535);
    return Punkt.X - t < x && x < Punkt.X + t && Punkt.Y - t < y && y < Punkt.Y + t;
}

// Moves only Punkt, and the Wpust corners when Rodzaj is 2 to 8; X and Y stay where they were.
void TWezel::Przesun(int32_t dx, int32_t dy)
{
    Punkt.X += dx;
    Punkt.Y += dy;
    if (Rodzaj >= 2 && Rodzaj <= 8) {
        for (TPoint& p : Wpust) {
            p.X += dx;
            p.Y += dy;
        }
    }
}

// Copies every field, including Flaga1, Flaga2, Wartosc3, Liczba1 and the symbol placement, which
// Zeruj leaves alone.
void TWezel::Odpisz(const TWezel& zrodlo)
{
    // A copy onto itself returns at once.
    if (&zrodlo == this) {
        return;
    }
    Flaga1 = zrodlo.Flaga1;
    Flaga2 = zrodlo.Flaga2;
    Rodzaj = zrodlo.Rodzaj;
    Kolor = zrodlo.Kolor;
    X = zrodlo.X;
    Y = zrodlo.Y;
    Punkt = zrodlo.Punkt;
    OpisDX = zrodlo.OpisDX;
    OpisDY = zrodlo.OpisDY;
    Wartosc1 = zrodlo.Wartosc1;
    rzT = zrodlo.rzT;
    rzDobl = zrodlo.rzDobl;
    rzD = zrodlo.rzD;
    Wymiar = zrodlo.Wymiar;
    Wartosc3 = zrodlo.Wartosc3;
    Wartosc2 = zrodlo.Wartosc2;
    Wpust = zrodlo.Wpust;
    ozn = zrodlo.ozn;
    Tekst1 = zrodlo.Tekst1;
    Tekst2 = zrodlo.Tekst2;
    Tekst3 = zrodlo.Tekst3;
    Tekst4 = zrodlo.Tekst4;
    Tekst5 = zrodlo.Tekst5;
    Zaznaczona = zrodlo.Zaznaczona;
    Liczba1 = zrodlo.Liczba1;
    Profil1 = zrodlo.Profil1;
    Profil2 = zrodlo.Profil2;
    Profil3 = zrodlo.Profil3;
    Profil4 = zrodlo.Profil4;
    Profil5 = zrodlo.Profil5;
    Profil6 = zrodlo.Profil6;
    Profil7 = zrodlo.Profil7;
    PlikSymbolu = zrodlo.PlikSymbolu;
    OdniesienieSymbolu = zrodlo.OdniesienieSymbolu;
    PrzesuniecieSymboluX = zrodlo.PrzesuniecieSymboluX;
    PrzesuniecieSymboluY = zrodlo.PrzesuniecieSymboluY;
    ZaczepSymbolu = zrodlo.ZaczepSymbolu;
    // An angle of exactly 0 in the source means "not given" and keeps this node's angle.
    auto odpiszWlot = [](TWloty& cel, const TWloty& z) {
        cel.ozn = z.ozn;
        cel.typ = z.typ;
        cel.DN = z.DN;
        cel.rzD = z.rzD;
        if (z.kat != 0.0) {
            cel.kat = z.kat;
        }
    };
    // The inlets are copied entry by entry through the lambda rather than assigned whole, so each
    // keeps its own angle where the source's is 0.
    for (size_t i = 0; i < WlotyZegar.size(); ++i) {
        odpiszWlot(WlotyZegar[i], zrodlo.WlotyZegar[i]);
        odpiszWlot(WlotyPrefabr[i], zrodlo.WlotyPrefabr[i]);
    }
    typ = zrodlo.typ;
    Konfiguracja = zrodlo.Konfiguracja;
    DN = zrodlo.DN;
    RodzajKinety = zrodlo.RodzajKinety;
    KinetaPrefabr = zrodlo.KinetaPrefabr;
}

// Sets the four corners of a square centred on X, Y, s from the centre, with its sides parallel
// and perpendicular to the line towards p. Corners 0 and 2 lie opposite, as do 1 and 3, so the
// order 0, 1, 2, 3 runs round the square.
void TWezel::UstalWpust(TPoint p)
{
    const double s = std::clamp(rnd(WspolczynnikSkali * RozmiarSymbolu), 0, 65535);
    double a = std::numbers::pi / 4.0;
    // When p is straight above or below, the slope is undefined; a = π/4 gives the same
    // axis-aligned square the formula tends to.
    if (p.X != X) {
        a = std::numbers::pi - std::atan((static_cast<double>(p.Y) - Y) / (static_cast<double>(p.X) - X)) -
            std::numbers::pi / 4.0;
    }
    const int32_t sx = rnd(s * std::sin(a));
    const int32_t sy = rnd(s * std::cos(a));
    Wpust[0] = TPoint{X + sx, Y + sy};
    Wpust[2] = TPoint{X - sx, Y - sy};
    const double a2 = a + std::numbers::pi / 2.0;
    const int32_t sx2 = rnd(s * std::sin(a2));
    const int32_t sy2 = rnd(s * std::cos(a2));
    Wpust[1] = TPoint{X + sx2, Y + sy2};
    Wpust[3] = TPoint{X - sx2, Y - sy2};
}
