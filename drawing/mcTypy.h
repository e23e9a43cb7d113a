// mcTypy.h: the small records shared by the drawing and network units: real points, integer points and
// rectangles, and the Windows colour value.
#pragma once

#include <cstdint>

// Windows colour: red in the lowest byte, then green, then blue; written signed in files.
using TColor = int32_t;

// A point in map units; only X and Y take part in the drawing model, Z travels with whole-record copies.
struct DPunkt {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

// A point of a drawing element: X and Y only, since the drawing model never uses Z (a big map holds millions of
// them). Made from and turned into a DPunkt freely; its Z reads as 0.
struct DPunktXY {
    double X = 0.0;
    double Y = 0.0;
    constexpr DPunktXY() = default;
    constexpr DPunktXY(double x, double y, double = 0.0) : X(x), Y(y) {}
    constexpr DPunktXY(const DPunkt& p) : X(p.X), Y(p.Y) {}
    constexpr operator DPunkt() const { return {X, Y, 0.0}; }
};

// An integer point (map units unless the user says otherwise).
struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// An integer rectangle: Left smallest X, Top smallest Y, Right largest X, Bottom largest Y.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};
