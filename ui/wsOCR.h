// wsOCR.h: the window-free steps of the elevation reading: the choice of the label's map elements, the resampled
// size, the two pictures, the line removal, the OCR program's runs and results, and the distribution of the read
// numbers into the manhole panel's elevation edits.
#pragma once

#include "drawing/mcGlobalne.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <chrono>
#include <vector>

class GGrafika;

namespace platform {
class ProcessRunner;
}

// Where the label's picture comes from: the map panel's pixels or the vector map's elements ("OCRvec1": filled
// glyph outlines, "OCRvec2": every element).
enum class ZrodloOCR { Ekran, Wektor1, Wektor2 };

// Largest side of any picture of the reading, pixels; a rectangle needing more is refused.
inline constexpr int MaksymalnyBokOCR = 8000;
// Smallest side of the dragged rectangle on the screen, pixels.
inline constexpr int MinimalnyBokOCR = 2;
// Time one run of the OCR program may take.
inline constexpr std::chrono::milliseconds LimitCzasuOCR{30000};
// Height of the glyphs in the pictures given to the OCR program, pixels; also their white margin.
inline constexpr int WysokoscZnakowOCR = 36;
// Smallest height of a number's glyphs on the screen, pixels, that the screen's pixels are read at.
inline constexpr double MinimalnaWysokoscZnakowEkranu = 9.0;
// Largest depth of a manhole, metres: the ground elevation read above the bottom by more is a misreading.
inline constexpr double MaksymalnaGlebokoscOCR = 30.0;
// Red value above which a pixel counts as background for the line removal.
inline constexpr int ProgUsuwaniaLinii = 240;
// Grey value below which a pixel is ink of a glyph or a line: the checks that a label is whole and alone look at
// these pixels only, not at the light edges that smoothing gives every stroke.
inline constexpr int ProgTuszu = 160;

// Copies into robocza the elements of wektor that make the label: inside the rectangle (largest X and Y outside)
// lies the element's box, or for an unturned text the box of its glyphs; "OCRvec1" polygons only, "OCRvec2" every
// kind, any other source none. The copies are in state 7 with their looks for the extract: polygons (glyph
// outlines) filled black, other elements drawn black; a polygon inside an odd number of the other chosen polygons
// (the counters of 0, 6, 8, 9, found on the exact points) is copied once more filled white. Gives how many
// elements were chosen; robocza's list is emptied first. When przeciety is given, it tells whether an element the
// source would draw (a text by its glyphs, a polygon no larger than the rectangle) touches or crosses the
// rectangle's border: a label cut by the rectangle, which must not be read.
size_t WybierzWyciagOCR(const GGrafika& wektor, const TProstokatRamki& r, const QString& zrodlo, GGrafika& robocza,
                        bool* przeciety = nullptr);

// The screen picture of the rectangle holds a glyph cut by its border: ink (grey below ProgTuszu) on the outermost
// pixels that belongs to no line. A line is a thin stroke at least twice as long as the tallest glyph wholly
// inside (a pipe, a street's edge or the fraction bar running out of the rectangle).
bool ObrazPrzeciety(const QImage& obraz);

// Size of the resampled picture of a W x H picture: one value when jednaWartosc (an elevation edit has the focus),
// two otherwise. The vector pictures come out wider than proportional.
QSize RozmiarOCR(ZrodloOCR zrodlo, bool jednaWartosc, int W, int H);

// The two pictures given to the OCR program, made from the resampled picture P: split at the fraction bar (a run
// of rows whose first dark run covers half the width, with glyphs above and below it; the one nearest the middle),
// at the middle when there is none. Each number has its lines removed, its glyphs cut out and scaled to
// WysokoscZnakowOCR pixels, and a white margin of that height on every side.
// Each number's part of P is also counted: its lines of text (bands of ink rows at least a third as high as the
// highest band) and its glyphs (ink components, the pieces of one glyph such as "=", "i" or "%" side by side
// counted once, a minus run into the first digit counted apart, specks left out); a reading that accounts for fewer
// glyphs than the picture holds dropped some.
struct TCzescOCR {
    int Linie = 0;
    int Znaki = 0;
    double Szerokosc = 0; // from the first glyph's left to the last one's right, in heights of the glyphs
};
struct TObrazyOCR {
    QImage G;          // ground elevation: above the bar
    QImage D;          // bottom elevation: below the bar, or the whole of P for one value
    int WysokoscG = 0; // height of G's glyphs in P, pixels (0: none)
    int WysokoscD = 0;
    TCzescOCR CzescG;
    TCzescOCR CzescD;
};
TObrazyOCR ZlozObrazyOCR(const QImage& P, bool jednaWartosc);

// The rows of P above the fraction bar end at koniecGory, the rows below it start at poczatekDolu (both the middle
// when P has no bar).
void PodzialObrazu(const QImage& P, int& koniecGory, int& poczatekDolu);

// Whitens each row from its first dark pixel (red at most 240) to the row's end when the dark run starting there is
// at least half the picture's width: the fraction bar and underlines go, the digits stay. Alpha is kept.
void UsunLinie(QImage& obraz);

// The elevation text of the OCR program's first line: every "." and then every " " becomes ","; empty unless it
// is an elevation as maps print it: up to four digits, the decimal comma and one to three decimals.
QString RzednaZWyniku(const QString& linia);

// Ground elevation t and bottom elevation d make a manhole's pair: both read, the ground above the bottom and at
// most MaksymalnaGlebokoscOCR metres above it.
bool ParaRzednych(const QString& t, const QString& d);

// One OCR run's outcome: the first line of the result file, or the message that tells why there is none.
struct TWynikOCR {
    bool Udany = false;
    QString Linia;
    QString Blad;
};

// Runs the OCR program (absolute path) on <folder><baza>.bmp into <folder><baza>.txt for each base name, side by
// side, and reads each result's first line. A run that does not start, fails, times out or leaves no result file
// gives a message.
std::vector<TWynikOCR> CzytajOCR(platform::ProcessRunner& runner, const QString& program, const QString& folder,
                                 const QStringList& bazy);

// The runner of the real OCR program. Each run keeps to one thread: the pictures are small, and the program's own
// threads make it many times slower on a busy machine.
platform::ProcessRunner& UruchamianieOCR();

// Texts of the manhole panel's elevation and angle edits.
struct TPolaRzednych {
    QString rzT;                      // STUD_rzT
    QString rzD;                      // STUD_rzD
    std::array<QString, 6> rzDWlotow; // WYLOT_rzD, WLOT1_rzD .. WLOT5_rzD
    std::array<QString, 6> katy;      // WYLOT_kat, WLOT1_kat .. WLOT5_kat
};

// Index of an elevation edit: 0 STUD_rzT, 1 STUD_rzD, 2 WYLOT_rzD, 3..7 WLOT1_rzD .. WLOT5_rzD.
QString& PoleRzednej(TPolaRzednych& pola, int indeks);

// The two values read (t ground, d bottom): t to STUD_rzT; d to STUD_rzD, to the outlet when it was entered (its
// angle "0") and to every inlet with an angle; the bottom edits of the connections not entered keep what they hold.
// With either value missing nothing changes: a reading that writes nothing leaves every edit as it was.
void RozdzielRzedne(TPolaRzednych& pola, const QString& t, const QString& d);

// The value read from one part of the picture (RzednaZWyniku's text, empty when none) can be written: the part
// holds one line of text and no glyph that the value does not account for, and its glyphs are not much wider than
// the value's characters would be (touching glyphs the count takes for one). rozciagniecie: how many times wider
// than proportional the picture was made.
bool OdczytPelny(const QString& rzedna, const TCzescOCR& czesc, double rozciagniecie = 1.0);
