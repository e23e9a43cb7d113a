// mcObiekty_dxf.cpp: a network segment with its two nodes as DXF entities of the plain R12 form (no handles, no
// subclass markers, layer "0"): the segment line with its arrow, and per node a leader, an underline and the label;
// the sewer form adds the elevations and the node symbol.
#include "network/mcObiekty.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

#include <cmath>
#include <stdexcept>

namespace {

using platform::LineWriter;

// Length of a UTF-8 text in characters.
double Dlugosc(const std::string& tekst)
{
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so each character counts
    // once whatever its length: "Ø1" is three bytes but two characters.
    size_t n = 0;
    for (unsigned char c : tekst) {
        n += (c & 0xC0) != 0x80;
    }
    return static_cast<double>(n);
}

// Group codes go out as plain integers, group 0 included.
void Kod(LineWriter& plik, int kod)
{
    plik.integer(kod);
}

// Each DXF group takes two lines, the group code and then its value, so every writer below emits
// the code first.
void Napis(LineWriter& plik, int kod, std::string_view wartosc)
{
    Kod(plik, kod);
    plik.lineUtf8(wartosc);
}

void Calkowita(LineWriter& plik, int kod, int64_t wartosc)
{
    Kod(plik, kod);
    plik.integer(wartosc);
}

void Rzeczywista(LineWriter& plik, int kod, double wartosc)
{
    Kod(plik, kod);
    plik.real(wartosc);
}

void Punkt(LineWriter& plik, double x, double y)
{
    Rzeczywista(plik, 10, x);
    Rzeczywista(plik, 20, y);
}

// Every entity starts here with its type under group 0 and layer "0" under group 8. That is why
// each entity in both forms sits on layer "0".
void Poczatek(LineWriter& plik, std::string_view encja)
{
    Napis(plik, 0, encja);
    Napis(plik, 8, "0");
}

// A NaN or infinite scale fails the isfinite check. A negative scale passes and mirrors every
// coordinate.
void SprawdzSkale(double skala)
{
    if (!std::isfinite(skala) || skala == 0.0) {
        throw std::invalid_argument("Skala eksportu DXF musi być liczbą różną od zera.");
    }
}

// The line and the arrow of the segment, the part both forms share.
void CzescWspolna(LineWriter& plik, const TOdcinek& o, double S)
{
    // The segment's colour index and its Grubosc (written as group 39) go on both the line and the
    // arrow. The leaders and labels use colour 0 instead.
    const int64_t c = IndeksACI(o.Kolor);
    const int64_t g = o.Grubosc;
    Poczatek(plik, "LINE");
    Calkowita(plik, 62, c);
    Calkowita(plik, 39, g);
    Punkt(plik, S * o.Poczatek->X, S * o.Poczatek->Y);
    Rzeczywista(plik, 11, S * o.Koniec->X);
    Rzeczywista(plik, 21, S * o.Koniec->Y);

    // Group 66 = 1 announces that VERTEX entities follow, and 70 = 1 closes the polyline. The
    // 10/20/30 zeros are the polyline's own dummy point, not a vertex.
    Poczatek(plik, "POLYLINE");
    Calkowita(plik, 66, 1);
    Calkowita(plik, 10, 0);
    Calkowita(plik, 20, 0);
    Calkowita(plik, 30, 0);
    Calkowita(plik, 39, g);
    Calkowita(plik, 62, c);
    Calkowita(plik, 70, 1);
    const DPunkt& a1 = o.Strzalka1;
    // Strzalka1 is the absolute arrow tip, while Strzalka2 and Strzalka3 are offsets from it.
    // Adding them gives the other two corners of the closed triangle, and only then is everything
    // scaled by S.
    for (DPunkt p : {a1, DPunkt{a1.X + o.Strzalka2.X, a1.Y + o.Strzalka2.Y, 0},
                     DPunkt{a1.X + o.Strzalka3.X, a1.Y + o.Strzalka3.Y, 0}}) {
        Poczatek(plik, "VERTEX");
        Punkt(plik, S * p.X, S * p.Y);
    }
    // SEQEND ends the vertex list announced by group 66.
    Napis(plik, 0, "SEQEND");
}

// The end of a node's leader.
DPunkt Odnosnik(const TWezel& n, double S)
{
    // The node position plus its label offset, both scaled. Example: S = 2, X = 100, OpisDX = 10
    // gives X = 220.
    return {S * n.X + S * n.OpisDX, S * n.Y + S * n.OpisDY, 0};
}

void Linia(LineWriter& plik, double x1, double y1, double x2, double y2)
{
    Poczatek(plik, "LINE");
    Calkowita(plik, 62, 0);
    Punkt(plik, x1, y1);
    Rzeczywista(plik, 11, x2);
    Rzeczywista(plik, 21, y2);
}

void Tekst(LineWriter& plik, double x, double y, double wysokosc, const std::string& tekst)
{
    Poczatek(plik, "TEXT");
    Calkowita(plik, 62, 0);
    Punkt(plik, x, y);
    Rzeczywista(plik, 40, wysokosc);
    Napis(plik, 1, tekst);
}

void WezelKan(LineWriter& plik, const TWezel& N, double S, bool poczatek)
{
    // With p = S/5, text lengths in symbol units are divided by p. Example: S = 5 gives p = 1 and
    // h = RozmiarSymbolu, while S = 10 halves both h and the underline.
    const double p = S / 5;
    const double h = RozmiarSymbolu / p;
    // t1 is "name - terrain elevation". t2 (the invert) is shifted right by the width of t0, so it
    // stands under the number, not under the name. For the name "S1", t0 "S1 - " is five
    // characters.
    const std::string t0 = N.ozn + " - ";
    const std::string t1 = t0 + platform::formatPattern(N.rzT, "0.00");
    const std::string t2 = platform::formatPattern(N.rzDobl, "0.00");
    const DPunkt A = Odnosnik(N, S);
    Linia(plik, S * N.X, S * N.Y, A.X, A.Y);
    // The underline is as long as t1's estimated width, its character count times the scaled
    // symbol size. t1 sits 3 above the line and t2 a height plus 2 below it.
    Linia(plik, A.X, A.Y, A.X + Dlugosc(t1) * RozmiarSymbolu / p, A.Y);
    Tekst(plik, A.X, A.Y + 3, h, t1);
    Tekst(plik, A.X + Dlugosc(t0) * RozmiarSymbolu / p, A.Y - h - 2, h, t2);
    // A node of Rodzaj 0 gets a circle. The start node's radius is a quarter of RozmiarSymbolu,
    // unscaled, and the end node's radius is the fixed integer 6.
    if (N.Rodzaj == 0) {
        Poczatek(plik, "CIRCLE");
        Calkowita(plik, 62, 0);
        Punkt(plik, S * N.X, S * N.Y);
        if (poczatek) {
            Rzeczywista(plik, 40, RozmiarSymbolu * 0.25);
        } else {
            Calkowita(plik, 40, 6);
        }
    }
    // Only the start node of Rodzaj 2 draws its Wpust outline, as a closed polyline of scaled
    // points. Its dummy origin is written in single precision.
    if (poczatek && N.Rodzaj == 2) {
        Poczatek(plik, "POLYLINE");
        Calkowita(plik, 66, 1);
        for (int kod : {10, 20, 30}) {
            Kod(plik, kod);
            plik.single(0.0f);
        }
        Calkowita(plik, 70, 1);
        for (const TPoint& w : N.Wpust) {
            Poczatek(plik, "VERTEX");
            Punkt(plik, S * w.X, S * w.Y);
        }
        Napis(plik, 0, "SEQEND");
    }
}

void WezelWod(LineWriter& plik, const TWezel& N, double S, bool poczatek)
{
    // The water form draws only a leader, an underline and the name, with text height H = 4 ×
    // RozmiarSymbolu. The start node's underline is n·H long, while the end node's is
    // n·RozmiarSymbolu, and the text offsets are 3 and 2.
    const double H = 4 * RozmiarSymbolu;
    const double n = Dlugosc(N.ozn);
    const DPunkt A = Odnosnik(N, S);
    Linia(plik, S * N.X, S * N.Y, A.X, A.Y);
    Linia(plik, A.X, A.Y, A.X + (poczatek ? n * H : n * RozmiarSymbolu), A.Y);
    Tekst(plik, A.X, A.Y + (poczatek ? 3 : 2), H, N.ozn);
}

} // namespace

// The scale is checked before the node check, so a bad scale throws even for a segment without
// nodes. A missing node makes the call write nothing. Output order is line and arrow, then the
// start node, then the end node.
void TOdcinek::DopiszDoDXFKan(LineWriter& PlikDXF, double skala)
{
    SprawdzSkale(skala);
    if (!Poczatek || !Koniec) {
        return;
    }
    CzescWspolna(PlikDXF, *this, skala);
    WezelKan(PlikDXF, *Poczatek, skala, true);
    WezelKan(PlikDXF, *Koniec, skala, false);
}

void TOdcinek::DopiszDoDXFWod(LineWriter& PlikDXF, double skala)
{
    SprawdzSkale(skala);
    if (!Poczatek || !Koniec) {
        return;
    }
    CzescWspolna(PlikDXF, *this, skala);
    WezelWod(PlikDXF, *Poczatek, skala, true);
    WezelWod(PlikDXF, *Koniec, skala, false);
}
