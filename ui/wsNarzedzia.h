// wsNarzedzia.h: the map tools' modes and unit-level state, and their window-free rules: the manhole hit circle,
// the entry direction and inlet angles, the far end of a recognised line, the recognition tolerance, and the
// element recognised last.
#pragma once

#include "drawing/mcTypy.h"
#include "network/mcKonfiguracje.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class GElement;

// Tool modes (TrybNarzedzia).
constexpr uint8_t tnBrak = 0;
constexpr uint8_t tnPrzesuwanie = 1;
constexpr uint8_t tnLupa = 17;
constexpr uint8_t tnFragment = 18;
constexpr uint8_t tnOpisWezla = 24;
constexpr uint8_t tnEdycja = 26;
constexpr uint8_t tnPrzesunWidok = 27;
constexpr uint8_t tnOdczytRzednych = 50;
constexpr uint8_t tnObrot = 62;
constexpr uint8_t tnZaznaczanie = 100;
constexpr uint8_t tnWprowadzanie = 101;

extern int32_t LicznikKlikniec;     // clicks of the entry tool: 0 none, 1 centre, 2 outlet, 3..7 inlets; counts on
extern uint16_t PozycjaWcisnieciaX; // paint-box pixel of the last press on the map
extern uint16_t PozycjaWcisnieciaY;
extern int32_t OstatniaPozycjaX; // logical position of the last press or move on the map
extern int32_t OstatniaPozycjaY;
extern double KatKierunku;   // direction of the entry line: 0 east, 90 south, 180 west, 270 north (screen clockwise)
extern double KatWylotu;     // KatKierunku at the outlet click
extern double KatWlotu;      // KatKierunku - KatWylotu in 0..360
extern DPunkt SrodekStudni;  // exact centre of the manhole being entered
extern DPunkt PunktKierunku; // the point giving the entry direction
extern int32_t IndeksEdytowanej;         // manhole last picked by the edit tool, -1 none
extern uint8_t KursorPrzedPrzesunieciem; // cursor saved when a right or middle press starts the pan
extern uint8_t TrybPrzedPrzesunieciem;   // tool mode saved at the same moment
extern uint8_t PowrotDoEdycji;           // the edit tool comes back after a panel save or the end of elevation reading

// Whether the world point (x, y) lies in the hit circle of a manhole at p: radius 14 / zoom, at least 3, as the
// elliptic region inscribed in the rounded box (its right and bottom edges left out).
bool PunktWKole(const DPunkt& p, int32_t x, int32_t y, double zoom);

// Direction from srodek to punkt in degrees, 0 east, 90 south, 180 west, 270 north (world y up).
double KatZPunktow(const DPunkt& srodek, const DPunkt& punkt);
// katKierunku - katWylotu brought into 0..360.
double KatWzgledny(double katKierunku, double katWylotu);

// The direction point taken from a recognised line's hit segment p1-p2: the end farther from the centre c, so that
// the direction follows the pipe however far its near end lies from c; of a segment running past c, the end on the
// side of the cursor (cx, cy).
DPunkt DalszyKoniec(const DPunkt& p1, const DPunkt& p2, const DPunkt& c, double cx, double cy);

// Hit tolerance of the recognition: rnd(piksele / zoom), at most 255, at least 2.
uint8_t TolerancjaRozpoznawania(double piksele, double zoom);

// The element IndeksRozpoznanego names when it still indexes an element of the current vector map; otherwise
// IndeksRozpoznanego becomes -1 and the result is null.
GElement* ElementRozpoznany();
// Records the element recognised last (index into the current vector map's elements).
void UstawRozpoznany(int32_t indeks);
// Forgets the element recognised last: recognition off, map replaced, hidden or removed.
void ZerujRozpoznanie();
// Forgets the element recognised last and takes its highlight (state 5) off while the map still holds it.
void OdznaczRozpoznany();
