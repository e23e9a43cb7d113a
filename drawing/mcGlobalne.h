// mcGlobalne.h: the global settings that the drawing, network and view code read, their defaults per product
// mode, the start values of the main window, the rubber-band rectangle and three small geometry helpers.
// The shared text files of the original design are not globals here: readers and writers take a
// platform line reader or writer by reference.
#pragma once

#include "drawing/mcTypy.h"
#include "platform/picture.h"

#include <QString>

#include <cstdint>
#include <memory>

// ---- view and selection ----
extern uint8_t RamkaWidoczna;      // the rubber-band rectangle is shown
extern double WspPowiekszenia;     // zoom factor, 1.0 = 100 %
extern int32_t PrzesuniecieX;      // pan offset of the view, logical units
extern int32_t PrzesuniecieY;      // pan offset of the view, logical units
extern TColor KolorZaznaczenia;    // fill colour of a selected element
extern uint8_t GruboscZaznaczenia; // pen width of a selected element, view pixels

// ---- text and network ----
extern double WspolczynnikTekstu; // DXF text height to element text height
extern int32_t SkalaRysunku;      // drawing scale denominator (1 : n)
extern double RozmiarSymbolu;     // symbol size of the network painters
extern TColor KolorWezla;         // colour of a new manhole and segment
extern TColor KolorOpisu;         // colour of the manhole and segment labels
extern uint8_t OpisOdcinkow;      // segments are labelled

// ---- longitudinal profile ----
extern TColor KolorProfilu;
extern uint16_t SkalaProfiluX;
extern uint16_t SkalaProfiluY;
extern uint8_t GruboscProfilu;

// ---- sewer sizing (start with the values of mode 4, so the sizing works in every mode) ----
extern uint8_t OgraniczeniaFlaga;
extern double Gestosc;
extern double MinimalneNaprezenie;
extern double MinimalnePrzykrycie;
extern double Chropowatosc; // pipe roughness, m
extern double LimitHydrauliczny1;
extern double LimitHydrauliczny2;
extern uint8_t LimitNapelnienia1;
extern uint8_t LimitNapelnienia2;
extern uint8_t LimitNapelnienia3;
extern uint8_t LimitNapelnienia4;

// ---- rubber band (map units) ----
// The ordered rubber-band rectangle: smallest X, largest X, smallest Y, largest Y.
struct TProstokatRamki {
    int32_t MinX = 0;
    int32_t MaxX = 0;
    int32_t MinY = 0;
    int32_t MaxY = 0;
    friend bool operator==(const TProstokatRamki&, const TProstokatRamki&) = default;
};
extern TPoint PoczatekRamki; // corner where the drag started
extern TPoint KoniecRamki;   // corner where the drag is; (-100000, -100000) until the first move
extern TProstokatRamki ProstokatRamki;

// ---- start values of the main window, read by the painters and tools ----
extern double WspolczynnikSkali;   // logical units per view pixel (2.3516)
extern uint8_t SkalowanieGrubosci; // 0: pen widths are not scaled with the view
extern uint8_t MinimalnyRozmiar;   // smallest zoomed element box that NarysujWidoczne paints, logical units
extern double WspolczynnikDXF;     // DXF drawing units to map units (10.0)

// ---- folders (set by the start-up) ----
extern QString FolderProgramu; // program data folder, with a trailing separator
extern QString FolderRoboczy;  // work folder of this run, with a trailing separator

// ---- view state of the main window ----
// The off-screen view bitmap (16 bits per pixel); created empty by InicjujObiekty, sized by the redraw.
extern std::unique_ptr<platform::Picture> BitmapaWidoku;

// ---- view transform ----

// Sets the defaults of a product mode: five common settings, then the mode's own (0 and above 6: none).
void UstawDomyslne(uint8_t tryb);
// Distance between (x1, y1) and (x2, y2).
double Odleglosc(double x1, double y1, double x2, double y2);
// Distance between the X/Y positions of a and b; Z is ignored.
double OdlegloscPunktow(const DPunkt& a, const DPunkt& b);
// Fills ProstokatRamki from PoczatekRamki and KoniecRamki; on equal values the start takes the smallest slot.
void UporzadkujProstokat();
