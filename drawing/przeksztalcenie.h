// przeksztalcenie.h: the view transform between world (map units, y up), logical units of the view canvas and
// pixels of the map panel, with the scale factor's start value. The one place these formulas live.
#pragma once

#include "platform/canvas.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cstdint>

// Logical units per view pixel, the start value of WspolczynnikSkali.
inline constexpr double DomyslnyWspolczynnikSkali = 2.3516;

struct TPunktLogiczny {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TPunktLogiczny&) const = default;
};

struct TPunktEkranu {
    double X = 0.0;
    double Y = 0.0;
};

// A mouse position: logical (Lx, Ly, y down from the panel top), relative to the world origin (Rx, Ry, y up),
// and the world point (xw, yw).
struct TPozycjaMyszy {
    int32_t Lx = 0;
    int32_t Ly = 0;
    int32_t Rx = 0;
    int32_t Ry = 0;
    double xw = 0.0;
    double yw = 0.0;
};

// Logical coordinate of a world coordinate: przesuniecie + rnd(zoom * v), saturating at the int32 range.
inline int32_t WspolrzednaLogiczna(double v, int32_t przesuniecie, double zoom)
{
    // Inline: the painters call it for every vertex of every redraw.
    const int64_t s = static_cast<int64_t>(przesuniecie) + platform::rnd(zoom * v);
    return static_cast<int32_t>(std::clamp<int64_t>(s, INT32_MIN, INT32_MAX));
}

// Logical point of the world point (x, y) under pan offsets offX, offY and a zoom (the painters' rule).
inline TPunktLogiczny PunktLogiczny(double x, double y, int32_t offX, double zoom, int32_t offY)
{
    return {WspolrzednaLogiczna(x, offX, zoom), WspolrzednaLogiczna(y, offY, zoom)};
}

class TPrzeksztalcenieWidoku {
  public:
    // Pan offsets (logical units), zoom, logical units per pixel, map panel size in pixels.
    TPrzeksztalcenieWidoku(int32_t przesuniecieX, int32_t przesuniecieY, double wspPowiekszenia,
                           double wspolczynnikSkali, int szerokoscPanelu, int wysokoscPanelu);
    // From the view globals of the program.
    static TPrzeksztalcenieWidoku Biezace();

    // World point -> logical point of the canvas (y up).
    TPunktLogiczny NaLogiczne(double Wx, double Wy) const;
    // World point -> pixel of the map panel (y down from the top), through the canvas mapping.
    TPunktEkranu NaPiksele(double Wx, double Wy) const;
    // Pixel of the map panel -> the mouse tools' positions.
    TPozycjaMyszy ZPikseli(int X, int Y) const;
    // The canvas mapping for a view bitmap wysokoscBitmapy pixels high whose lower part is the panel.
    platform::Mapping Odwzorowanie(int wysokoscBitmapy) const;

    bool operator==(const TPrzeksztalcenieWidoku&) const = default;

    int32_t PrzesuniecieX;
    int32_t PrzesuniecieY;
    double WspPowiekszenia;
    double WspolczynnikSkali;
    int SzerokoscPanelu;
    int WysokoscPanelu;
    int SzerokoscOkna;
    int WysokoscOkna;
};
