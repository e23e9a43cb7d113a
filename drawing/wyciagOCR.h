// wyciagOCR.h: the elevation-reading extract of a working drawing painted as a picture: the copied label elements
// three times larger, moved to the origin, on a white picture with the map's y axis pointing up.
#pragma once

#include <QImage>

class GGrafika;

// Elements of the extract carry this display state.
inline constexpr uint8_t StanWyciaguOCR = 7;

// Scales the state-7 elements of the drawing by 3, moves them so that the extract starts at (0, 0) and paints the
// drawing (NarysujWszystko2) on a white 16-bit picture rnd(Maksimum.X) x rnd(Maksimum.Y) pixels, the map's y axis
// pointing up. The drawing keeps the moved elements. A null picture when the extract is smaller than 1 pixel or
// larger than maksBok pixels a side.
QImage NarysujWyciagOCR(GGrafika& grafika, int maksBok);
