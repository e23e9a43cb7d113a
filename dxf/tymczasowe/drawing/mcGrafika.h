// mcGrafika.h: stand-in for the drawing model until it lands (only what the reader needs).
#pragma once
struct DPunkt {
    double X = 0, Y = 0, Z = 0;
};
