// mcObiekty_odcinek.cpp: the segment: reset, copy, snap, hit test, move, direction arrow and label direction.
#include "network/mcObiekty.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

using platform::rnd;

// Both nodes exist from construction. Zbadaj, Przesun and Przyciagaj dereference them without
// checks.
TOdcinek::TOdcinek() : Poczatek(std::make_unique<TWezel>()), Koniec(std::make_unique<TWezel>()) {}

// Nodes are reset in place, keeping their objects. Spadek, Napelnienie, the Wynik fields, Rura,
// NrRury, Tekst1 and KatOpisu are left as they were.
void TOdcinek::Zeruj()
{
    Rysowany = 0;
    Zaznaczony = 0;
    Flaga1 = 0;
    Grubosc = 1;
    Rodzaj = 2;
    Parametr1 = 0;
    Parametr2 = 0;
    Kolor = KolorWezla;
    Limit1 = 0.5;
    Limit2 = 0.7;
    Limit3 = 0.3;
    Przeplyw = 0.0;
    Dlugosc = 0.0;
    Predkosc = 0.0;
    Chropowatosc = 0.0;
    SpadekZadany = 0.0;
    ozn.clear();
    Opis.clear();
    OpisX = 0;
    OpisY = 0;
    if (Poczatek) {
        Poczatek->Zeruj();
    }
    if (Koniec) {
        Koniec->Zeruj();
    }
    Strzalka1.X = Strzalka1.Y = 0.0;
    Strzalka2.X = Strzalka2.Y = 0.0;
    Strzalka3.X = Strzalka3.Y = 0.0;
    Tekst2.clear();
    Tekst3.clear();
    Punkt.X = Punkt.Y = 0.0;
}

void TOdcinek::Przyciagaj()
{
    TWezel& b = *Poczatek;
    TWezel& e = *Koniec;
    // Straightens the segment along its dominant axis, with the end at distance d from the start.
    // Example: Dlugosc 5 and SkalaRysunku 500 give d = 100. Start (0,0) and end (30,−80) become an
    // end at (0,−100), and ties go vertical.
    const int32_t d = rnd(10000.0 * Dlugosc / SkalaRysunku);
    // The differences are taken in 64 bits so that distant int32 coordinates cannot overflow.
    const int64_t ddx = static_cast<int64_t>(e.X) - b.X;
    const int64_t ddy = static_cast<int64_t>(e.Y) - b.Y;
    if (std::llabs(ddy) < std::llabs(ddx)) {
        e.X = b.X < e.X ? b.X + d : b.X - d;
        e.Y = b.Y;
    } else {
        e.Y = b.Y < e.Y ? b.Y + d : b.Y - d;
        e.X = b.X;
    }
}

void TOdcinek::Odpisz(const TOdcinek& z)
{
    if (&z == this) {
        return;
    }
    Rysowany = z.Rysowany;
    Zaznaczony = z.Zaznaczony;
    Flaga1 = z.Flaga1;
    Grubosc = z.Grubosc;
    Rodzaj = z.Rodzaj;
    Parametr1 = z.Parametr1;
    Parametr2 = z.Parametr2;
    Kolor = z.Kolor;
    Limit1 = z.Limit1;
    Limit2 = z.Limit2;
    Limit3 = z.Limit3;
    Przeplyw = z.Przeplyw;
    Dlugosc = z.Dlugosc;
    Predkosc = z.Predkosc;
    Chropowatosc = z.Chropowatosc;
    SpadekZadany = z.SpadekZadany;
    Spadek = z.Spadek;
    Napelnienie = z.Napelnienie;
    Wynik1 = z.Wynik1;
    Wynik2 = z.Wynik2;
    Wynik3 = z.Wynik3;
    Wynik4 = z.Wynik4;
    Wynik5 = z.Wynik5;
    Wynik6 = z.Wynik6;
    Wynik7 = z.Wynik7;
    ozn = z.ozn;
    Opis = z.Opis;
    OpisX = z.OpisX;
    OpisY = z.OpisY;
    KatOpisu = z.KatOpisu;
    // Nodes are deep-copied through TWezel::Odpisz into this segment's own node objects, which are
    // created when missing. A source without a node leaves this node unchanged.
    if (z.Poczatek) {
        if (!Poczatek) {
            Poczatek = std::make_unique<TWezel>();
        }
        Poczatek->Odpisz(*z.Poczatek);
    }
    if (z.Koniec) {
        if (!Koniec) {
            Koniec = std::make_unique<TWezel>();
        }
        Koniec->Odpisz(*z.Koniec);
    }
    NrTyposzeregu = z.NrTyposzeregu;
    NrRury = z.NrRury;
    Rura = z.Rura;
    Strzalka1 = z.Strzalka1;
    Strzalka2 = z.Strzalka2;
    Strzalka3 = z.Strzalka3;
    Tekst1 = z.Tekst1;
    Tekst2 = z.Tekst2;
    Tekst3 = z.Tekst3;
    Punkt = z.Punkt;
}

bool TOdcinek::Zbadaj(int32_t x, int32_t y)
{
    // A byte value; a very small zoom saturates it instead of wrapping round.
    TolerancjaTrafienia = static_cast<uint8_t>(std::clamp(rnd(4.0 / WspPowiekszenia), 1, 255));
    return TrafionyOdcinek2(TPoint{Poczatek->X, Poczatek->Y}, TPoint{Koniec->X, Koniec->Y}, x, y);
}

bool TOdcinek::ZbadajBezWez(bool flaga, int32_t, int32_t, int32_t) const
{
    return flaga;
}

// The arrow corners are offsets from Strzalka1, so moving the tip moves the whole arrow.
void TOdcinek::Przesun(int32_t dx, int32_t dy)
{
    Poczatek->Przesun(dx, dy);
    Koniec->Przesun(dx, dy);
    OpisX += dx;
    OpisY += dy;
    Strzalka1.X += dx;
    Strzalka1.Y += dy;
}

// The tip lies 2a beyond the midpoint along start→end, measured in zoomed length. Example: l =
// 100, a = 5, zoom 1 give t1 = 0.6 and t2 = 0.5. fi makes (sin fi, cos fi) perpendicular to the
// segment, placing the base corners a to each side.
void TOdcinek::UstalZwrot(double zoom)
{
    const DPunkt& p = Poczatek->Punkt;
    const DPunkt& k = Koniec->Punkt;
    const double a = 1.5 * RozmiarSymbolu * WspolczynnikSkali;
    double l = OdlegloscPunktow(p, k) * zoom;
    // The floor of 0.01 keeps coincident nodes from dividing by zero.
    if (l < 0.01) {
        l = 0.01;
    }
    const double t1 = (2.0 * a + 0.5 * l) / l;
    const double tx = p.X + t1 * (k.X - p.X);
    const double ty = p.Y + t1 * (k.Y - p.Y);
    Strzalka1.X = tx;
    Strzalka1.Y = ty;
    const double t2 = (0.5 * l - 2.0 * a * zoom + 2.0 * a) / l;
    const double mx = p.X + t2 * (k.X - p.X);
    const double my = p.Y + t2 * (k.Y - p.Y);
    double fi = std::numbers::pi / 2.0;
    if (k.X - tx != 0.0) {
        fi = std::numbers::pi - std::atan((k.Y - ty) / (k.X - tx));
    }
    Strzalka2.X = mx + a * std::sin(fi) - tx;
    Strzalka2.Y = my + a * std::cos(fi) - ty;
    Strzalka3.X = mx - a * std::sin(fi) - tx;
    Strzalka3.Y = my - a * std::cos(fi) - ty;
}

void TOdcinek::UstalZwrotP(double zoom)
{
    UstalZwrot(zoom);
}

void TOdcinek::WyliczObrot()
{
    const int64_t dx = static_cast<int64_t>(Koniec->X) - Poczatek->X;
    const int64_t dy = static_cast<int64_t>(Koniec->Y) - Poczatek->Y;
    // The arctangent is taken only where dx is not 0; two nodes at one place give the angle 0.
    double a = 0.0;
    // The angle runs from 0 to 360 degrees. dx > 0 with dy < 0 wraps, so −30 becomes 330, and dx <
    // 0 adds 180, so atan(−1) = −45 becomes 135.
    if (dx == 0) {
        a = dy > 0 ? 90.0 : (dy < 0 ? 270.0 : 0.0);
    } else if (dy == 0) {
        a = dx > 0 ? 0.0 : 180.0;
    } else {
        const double g = std::atan(static_cast<double>(dy) / static_cast<double>(dx)) * 180.0 / std::numbers::pi;
        if (dx > 0) {
            a = dy > 0 ? g : g + 360.0;
        } else {
            a = g + 180.0;
        }
    }
    const double r = a * std::numbers::pi / 180.0;
    // The label stands 2·Dlugosc along the direction and 15 units to its left. Example: at 90
    // degrees, OpisX = X − 15 and OpisY = Y + 2·Dlugosc.
    OpisX = Poczatek->X + rnd(2.0 * Dlugosc * std::cos(r) - 15.0 * std::sin(r));
    OpisY = Poczatek->Y + rnd(2.0 * Dlugosc * std::sin(r) + 15.0 * std::cos(r));
    KatOpisu = static_cast<int16_t>(rnd(a));
}
