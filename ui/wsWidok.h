// wsWidok.h: the map view of the main window unit: the view bitmap, the raster placement, the full redraw and the
// two drag redraws as plain code over the view globals and BitmapaWidoku, callable without a window.
#pragma once

#include "drawing/mcTypy.h"

#include <QImage>
#include <QTransform>

#include <cstdint>

// A GDI+ float rectangle: left, top, width, height (view-bitmap pixels, or raster pixels for ZrodloRastra).
struct TProstokatGP {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;
};

// View-bitmap area touched by the drag redraws since the last full redraw; empty: smallest 1e6, largest -1e6.
struct TObszarZmian {
    double MaxX = -1000000.0;
    double MinX = 1000000.0;
    double MaxY = -1000000.0;
    double MinY = 1000000.0;
};

extern TRect ProstokatRastra;       // the whole raster picture, view-bitmap pixels
extern TProstokatGP CelRastra;      // the same area as drawing destination
extern TProstokatGP CelOdswiezenia; // the area a drag redraw repaints from the raster picture
extern TProstokatGP ZrodloRastra;   // the part of the raster picture under CelOdswiezenia, picture pixels
extern TObszarZmian ObszarZmian;
// The turn shown on the raster picture while a turned picture is made (view-bitmap pixels; identity otherwise).
extern QTransform TransformacjaGrafikiWidoku;

// Sets the panel and window sizes for a map panel of the given pixel size and gives BitmapaWidoku (32 bits per
// pixel: Qt blends 16-bit pictures several times slower) that width and the panel height plus NadmiarWysokosci.
void UtworzBuforWidoku(int szerokoscPanelu, int wysokoscPanelu);
// ProstokatRastra, CelRastra and ZrodloRastra for the current view; nothing without a raster picture.
void UstalZakresWidoku();
// The full redraw into BitmapaWidoku (everything but the copy to the panel); empties ObszarZmian. The painted map
// layer (white, raster picture, vector map) is kept between redraws and painted again when the view, the map, its
// visibility or angle changed; elements whose Stan changed are painted again over it in their area.
void NarysujMapeBitmapa();
// The kept map layer is painted again at the next redraw (a new map, or one changed in place).
void UniewaznijWarstweMapy();
// How many times the map layer has been painted whole.
uint64_t MalowaniaWarstwy();
// The redraw while a rectangle is dragged: the raster only under the touched area, no direction line.
void NarysujMapeRamkaBitmapa();
// The redraw while the direction line is dragged: the raster only under the touched area, no rubber band.
void NarysujMapeLiniaBitmapa();
// Rows of BitmapaWidoku above the panel band: the panel shows the bitmap from this row down.
int PrzesuniecieKopiiWidoku();
// What the map panel shows: the rows of BitmapaWidoku from PrzesuniecieKopiiWidoku down, copied into a picture
// of its own (so the panel never points into a bitmap that was recreated or freed); call after each redraw.
const QImage& ObrazPanelu();
// Scroll-bar limits after a zoom or extent change: the horizontal maximum and the vertical minimum.
int MaksimumSuwakaPoziomego();
int MinimumSuwakaPionowego();
