// mcGrafika.h: the vector drawing model: the element GElement, the drawing GGrafika, the global drawings of a
// product mode, the element routines (reset, copy, box, centre) and the segment hit tests.
#pragma once

#include "drawing/malyWektor.h"
#include "drawing/mcTypy.h"

#include <QPointF>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The DXF content kept by a drawing between reading and transfer; defined by the DXF reader.
struct DTempDxf;

namespace platform {
class Canvas;
class LineReader;
class LineWriter;
} // namespace platform

// Element kinds (field Rodzaj).
enum : uint8_t {
    rgBrak = 0,
    rgPunkt = 1,
    rgLinia = 2,
    rgLamana = 3,
    rgProstokat = 4,
    rgElipsa = 5,
    rgWielokat = 6,
    rgZaokraglonyProstokat = 7,
    rgLuk = 8,
    rgWycinek = 9,
    rgCieciwa = 10,
    rgTekst = 11,
    rgEtykieta = 12,
    rgWymiar = 13,
    rgZnacznik = 50,
};

// One drawing element. A new element is all zero (numbers 0, strings and arrays empty); ZerujElement gives the
// reset values. Points are map units with the y axis up. An element may hold fewer points than its kind needs:
// every routine uses only the points that exist.
class GElement {
  public:
    // Fields grouped by alignment, so that a map of hundreds of thousands of elements carries no padding.
    MalyWektor<float> WzorLinii;                 // dash pattern handed to the pen (rewritten by the painters)
    double SkalaWzoru = 0.0;                     // scale of WzorLinii
    MalyWektor<float> WzorTypuLinii;             // the element's own dash pattern (DXF line type)
    double SkalaTypuLinii = 0.0;                 // DXF line-type scale of WzorTypuLinii
    std::vector<DPunktXY> Punkty;                // the points; meaning by kind
    MalyWektor<DPunkt> PunktyCharakterystyczne;  // painter cache: grips
    MalyWektor<DPunkt> PunktySrodkowe;           // painter cache: side midpoints
    DPunkt Srodek;                               // centre (X, Y)
    DPunkt Promienie;                            // radii of ellipse-like kinds (X, Y)
    double WysokoscTekstu = 0.0;                 // text height, map units
    MalyNapis NazwaCzcionki;                     // font face name
    std::string Tekst;                           // text of kinds 11 and 13 (UTF-8)
    MalyNapis NazwaTypuLinii;                    // line-type name (drawing files only)
    double Promien = 0.0;                        // radius value of kinds 2, 3, 8 (drawing files only)
    int32_t Warstwa = 0;                         // layer number
    TColor KolorPiora = 0;                       // pen and text colour
    int32_t StylPiora = 0;                       // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    TColor KolorWypelnienia = 0;                 // fill colour
    int32_t StylPedzla = 0;                      // 0 solid, 1 none, 2..7 hatches
    int32_t SkalaKreskowania = 0;                // hatch spacing value (stored, not painted)
    TRect Ramka;                                 // integer bounding box, map units
    uint16_t Obrot = 0;                          // rotation in whole degrees, 0..360
    uint16_t KatTekstu = 0;                      // text angle, tenths of a degree
    uint16_t OrientacjaTekstu = 0;               // character orientation, tenths of a degree
    uint16_t WysokoscZaokraglona = 0;            // text height as a whole number
    uint16_t SzerokoscZnaku = 0;                 // average character width, map units; 0 lets the font choose
    uint16_t WagaCzcionki = 0;                   // font weight 100..900
    uint8_t Pokaz = 0;                           // show flag (template element, PDF arcs)
    uint8_t Rodzaj = 0;                          // kind, see rgXxx
    uint8_t Stan = 0;                            // display state 0..8 (0 normal, 1 selected, 5 hover, 7 OCR)
    uint8_t GruboscPiora = 0;                    // pen width in view pixels
    uint8_t TrybTekstu = 0;                      // 1: the text is drawn with a font
    uint8_t Podkreslenie = 0;                    // underlined
    uint8_t Przekreslenie = 0;                   // struck out
    uint8_t Kursywa = 0;                         // italic
    uint8_t ZestawZnakow = 0;                    // character set number
    uint8_t Narysowany = 0;                      // painted in the last NarysujWidoczne pass
};

// A drawing: a list of elements with its extents. The drawing owns its elements; emptying a list frees them.
// Szerokosc and Wysokosc hold the rounded maximum X and Y, not the width and height.
class GGrafika {
  public:
    GGrafika();
    ~GGrafika();
    GGrafika(const GGrafika&) = delete;
    GGrafika& operator=(const GGrafika&) = delete;

    int32_t Szerokosc = 0;
    int32_t Wysokosc = 0;
    DPunkt Minimum;
    DPunkt Maksimum;
    DPunkt Srodek;
    std::vector<std::unique_ptr<GElement>> ElementyWczytane; // staging list of the DXF and metafile readers
    std::vector<std::unique_ptr<GElement>> Elementy;         // the elements painted, transformed and stored
    std::shared_ptr<DTempDxf> DaneDxf;                       // DXF content between reading and transfer

    // Empties both lists and zeroes the sizes, Minimum and Maksimum; Srodek and DaneDxf stay.
    void Inicjuj();
    // Recomputes Minimum, Maksimum, Szerokosc, Wysokosc and Srodek from the elements' points.
    void UstalMinMax();
    // Shifts every element so that a positive Minimum becomes 0; the extents are not recomputed.
    void ObetnijMinimum();

    // ---- metafile import ----
    // Reads a Windows metafile (with or without the placeable header) into ElementyWczytane, y flipped against
    // Wysokosc, which the window-extent record sets. A file that cannot be read, or whose header is cut by its end,
    // gives "Błąd odczytu pliku .wmf!" through Komunikat and leaves the staging list, the sizes and LicznikWMF as they
    // were. A record whose head is cut by the end of the file, that runs past the file or past its own size, or is
    // smaller than its head, gives the same message; the elements read before it stay in the staging list,
    // LicznikWMF their number.
    void CzytajWMF(const QString& NazwaPliku, const std::function<void(std::string_view)>& Komunikat = {});
    // Moves the LicznikWMF staging elements into Elementy in map units (WspolczynnikSkali / WspolczynnikDXF a
    // metafile unit), arcs as their sampled curve, then UstalMinMax and ObetnijMinimum (centres moved along).
    void PrzepiszWMF();

    // ---- DXF import ----

    // Reads the DXF file into a new DaneDxf (count pass, read pass, block expansion); the passes' messages go to
    // Komunikat. Raises BladImportuDXF (dxf/mcDxf.h) when the import cannot go on.
    void CzytajDXF(const std::string& NazwaPliku, const std::function<void(std::string_view)>& Komunikat = {});
    // The same from the text of a file already read; the text is freed on the way.
    void CzytajDXFZDanych(std::string Dane, const std::function<void(std::string_view)>& Komunikat = {});
    // Appends the elements of the top-level DXF entities of DaneDxf to ElementyWczytane; the entity lists are
    // emptied as they are converted (only the extents and layers stay for the transfer).
    void OdpiszOdDXF();
    // Builds Elementy from ElementyWczytane (moved by the DXF minimum, pens clamped, dashes scaled, ellipses
    // resampled, texts in "Arial Narrow" with their boxes), releases DaneDxf, empties the staging list and ends with
    // UstalMinMax. Text boxes are measured by MiernikTekstu; an error of the measurer reaches the caller.
    void PrzepiszDXF();

    // ---- painting ----
    // Paints every element with NarysujElement (offsets in logical units); the canvas keeps the last style.
    void NarysujWszystko(platform::Canvas& canvas, int32_t offX, double zoom, int32_t offY);
    // Paints every element with NarysujElement2.
    void NarysujWszystko2(platform::Canvas& canvas, int32_t offX, double zoom, int32_t offY);
    // Paints the elements whose box meets the view (width x height logical units) and whose zoomed box reaches
    // MinimalnyRozmiar in one direction; sets Narysowany of every element.
    // narysowane, when given, receives the painted elements in list order.
    void NarysujWidoczne(platform::Canvas& canvas, int32_t offX, double zoom, int32_t offY, int32_t width,
                         int32_t height, std::vector<GElement*>* narysowane = nullptr);
    // Paints with NarysujElement2, at zoom 1 and offsets 0, the elements whose box meets the window (map units).
    void NarysujWidoczne2(platform::Canvas& canvas, int32_t minX, int32_t minY, int32_t maxX, int32_t maxY);

    // ---- recognition under the cursor ----
    // Visits, from the last element to the first, the elements painted by the last NarysujWidoczne pass
    // (Narysowany 1) that TrafionyElement(element, x, y) hits, until odwiedz returns true. Each is tested by
    // TrafionyElement itself, so TrafionyPunkt1 and TrafionyPunkt2 are those of the last hit, as a visit of every
    // painted element would leave them. Elements whose points' box, grown by TolerancjaTrafienia and a unit, misses
    // (x, y) cannot be hit and are skipped: from the second search after a pass on, through an index of the painted
    // elements by cells of the painted window. The points of the painted elements must not change between the pass
    // and the search (every transform here starts the index anew).
    void OdwiedzTrafioneNarysowane(int32_t x, int32_t y, const std::function<bool(size_t indeks, GElement& el)>& odwiedz);

    // ---- line-per-value drawing files ----
    // The MGF block written to a new file (replaced whole when the writing ends); raises InOutError on failure.
    void ZapiszMGF(const QString& NazwaPliku);
    // The variant block without framed labels (kind 12), with its own lines for kinds 4-7, 9, 10 and 13.
    void PodkladMGF(const QString& NazwaPliku);
    // The MGF block at the writer's position.
    void DopiszDoPRO(platform::LineWriter& PlikProjektu);
    // Readers. A file whose first line is not "Elementy" changes nothing ("Brak elementów": the list stays, except
    // that OdpiszOdPRO empties it). Otherwise the elements read replace the list only when the whole block was read;
    // a malformed number or a cut file raises InOutError and leaves the drawing as it was. Empty lines before a
    // number are skipped; extents are the caller's (UstalMinMax).
    void CzytajMGF(const QString& NazwaPliku);
    void CzytajMGFold(const QString& NazwaPliku);
    void CzytajMCF(const QString& NazwaPliku);
    void OdpiszOdPRO(platform::LineReader& PlikProjektu);
    void OdpiszOdPROold(platform::LineReader& PlikProjektu);

    // ---- transforms ----
    // Subtracts (dx, dy) from the points of every element (a round rectangle's corners only); boxes recomputed.
    void Obetnij(double dx, double dy);
    // Adds (dx, dy) to the points of the elements of layer warstwa; every element's box is recomputed.
    void Przesun(int32_t dx, int32_t dy, uint8_t warstwa);
    // The same for the elements in display state stan.
    void PrzesunStan(int32_t dx, int32_t dy, uint8_t stan);
    // Scales the elements of layer warstwa about the map origin: points, text height, radii, centre, box.
    void Powieksz(uint8_t warstwa, double wspolczynnik);
    // The same for the elements in display state stan.
    void PowiekszStan(uint8_t stan, double wspolczynnik);
    // Keeps copies of the elements whose box meets the rectangle (map units), shifted by -(x1, y1), in place of the
    // list; the originals' Stan becomes 1 or 0 first.
    void Wytnij(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    // Turns the elements in display state stan (those with points) counter-clockwise by kat whole degrees about the
    // centre of their box; their Obrot grows by kat (360 taken off once above 360), a text's KatTekstu and
    // OrientacjaTekstu by 10 kat (3600 taken off once from 3600 on); boxes recomputed, extents not. Gives the
    // centre turned about.
    DPunkt Obroc(uint16_t kat, uint8_t stan);

    // ---- DXF and PDF export ----
    // Appends one DXF entity per element of kinds 2-6, 8 and 11 (LINE, LWPOLYLINE, ELLIPSE, ARC, TEXT, in list
    // order) to a file positioned inside an ENTITIES section: coordinates / 10 plus the offsets, layer 0, the colour
    // through IndeksACI, handles from LicznikUchwytowDXF. Elements with too few points are skipped.
    void DopiszDoDXF(platform::LineWriter& PlikDXF, double OffsetX, double OffsetY);
    // Appends the elements as PDF content operators (stroked segments, dash, width, stroke colour; no text),
    // coordinates rounded, no transform. Sets point 4 and OrientacjaTekstu of framed labels (kind 12).
    void DopiszDoPDF(platform::LineWriter& PlikPDF);

  private:
    // The painted elements of one pass by cells of its window: the elements (indices in Elementy, in list order)
    // with the boxes of their rounded points, and for each cell the positions of those whose box meets it.
    struct TIndeksTrafien {
        double x0 = 0.0, y0 = 0.0, kx = 0.0, ky = 0.0; // cell of v: (v - x0) * kx, (v - y0) * ky
        int kolumny = 1;
        int wiersze = 1;
        // The element list it was built from.
        const void* lista = nullptr;
        size_t liczba = 0;
        std::vector<uint32_t> elementy;
        std::vector<TRect> pudelka;
        std::vector<uint32_t> poczatki; // cell k holds komorki[poczatki[k]] to komorki[poczatki[k + 1] - 1]
        std::vector<uint32_t> komorki;
        std::vector<uint32_t> kandydaci;
    };
    // The last NarysujWidoczne pass: its number (a transform counts as one), its window in map units and its size
    // in logical units.
    uint64_t PrzebiegRysowania = 0;
    double OknoRysowania[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0}; // xMin, yMin, xMax, yMax, width, height
    // The pass the last search ran after, and the index of the painted elements (built on the second search).
    uint64_t PrzebiegSzukania = ~uint64_t{0};
    std::unique_ptr<TIndeksTrafien> IndeksTrafien;
    void ZbudujIndeksTrafien();
};

// Resets an element to the reset values (pen width 1, white fill, text mode 1, height 2.0, weight 100,
// "Arial Narrow"), empties its points; keeps dash patterns, hatch scale, caches, line-type name, Narysowany and Z.
void ZerujElement(GElement& el);
// Copies the source's attributes and points (X, Y) into the existing destination; its Pokaz becomes 0. A source
// without points leaves the destination's points; NazwaTypuLinii, the caches and Narysowany are not copied.
void KopiujElement(GElement& cel, const GElement& zrodlo);
// Recomputes Ramka from the element's points, rounded halves to even; nothing happens without points.
void UstalProstokatElementu(GElement& el);
// Srodek := the mean of the points when the element has at least two points.
void UstalSrodek(GElement& el);

// Calls czesc(od, do) over parts of the elements 0 to ile - 1 that together cover each once: on a big map in
// parallel (the parts then must not touch one another's elements), on a small one as a single part.
void PoCzesciach(size_t ile, const std::function<void(size_t, size_t)>& czesc);

// ---- text boxes ----

// Pixel width of a text in a font: text, face name, height (pixels), orientation (tenths of a degree), bold and
// italic. The window installs the platform's measurer; tests may install their own.
using TMiernikTekstu = std::function<int32_t(const std::string& tekst, const std::string& czcionka, int32_t wysokosc,
                                             int32_t orientacja, bool pogrubiona, bool kursywa)>;
extern TMiernikTekstu MiernikTekstu;
// Width of the text through MiernikTekstu: bold for weight 800, italic with italic 1 (weight 200 or 800), the
// default style otherwise. An empty text is 0 wide; no measurer installed raises std::logic_error.
int32_t SzerokoscTekstu(const std::string& tekst, const std::string& czcionka, int32_t wysokosc, int32_t orientacja,
                        uint16_t waga, uint8_t kursywa);
// The box of an unrotated text: point 1 is the upper left corner, the box is the text's width wide and
// WysokoscZaokraglona high below it. Nothing without points; fewer than four points are completed from point 0.
void UstalRamkeTekstu(GElement& el);

// ---- line-per-value element records ----

// The record layouts of one element a line: the project member (MGF plus dash-pattern lines), MGF, the writer
// variant of PodkladMGF, and the older layout as the named-file and the open-file reader take it.
enum class TUkladPliku : uint8_t { Projekt, MGF, Podklad, Starszy, StarszyPRO };
// Writes one element record; kinds without lines of their own write only the common lines and the points.
void ZapiszElementBloku(platform::LineWriter& plik, const GElement& el, TUkladPliku uklad);
// What reading one file may build, in bytes of memory, shared by the threads that read parts of it. Readers take
// from it through a TRachunekPamieci before they make an element, a point list or a pattern.
class TBudzetPamieci {
  public:
    explicit TBudzetPamieci(uint64_t bajty) : mZostalo(bajty) {}
    TBudzetPamieci(const TBudzetPamieci&) = delete;
    TBudzetPamieci& operator=(const TBudzetPamieci&) = delete;
    // Takes n bytes when that many are left; otherwise takes nothing and gives false.
    bool Pobierz(uint64_t n);
    void Oddaj(uint64_t n) { mZostalo.fetch_add(n, std::memory_order_relaxed); }
    uint64_t Zostalo() const { return mZostalo.load(std::memory_order_relaxed); }

  private:
    std::atomic<uint64_t> mZostalo;
};

// One reader's (one thread's) account at a budget: it takes from the budget a megabyte at a time, so that threads
// reading at once seldom meet at its counter, and gives back what it did not use when it ends. Without a budget it
// bounds nothing.
class TRachunekPamieci {
  public:
    explicit TRachunekPamieci(TBudzetPamieci* budzet) : mBudzet(budzet) {}
    ~TRachunekPamieci();
    TRachunekPamieci(const TRachunekPamieci&) = delete;
    TRachunekPamieci& operator=(const TRachunekPamieci&) = delete;
    // Charges what is about to be made: n things of `rozmiar` bytes each. Raises InOutError, naming the line, when
    // the budget has not that much left; nothing is charged then.
    void Obciaz(int64_t n, size_t rozmiar, int64_t wiersz);

  private:
    TBudzetPamieci* mBudzet;
    uint64_t mZapas = 0; // taken from the budget and not yet used
};
// What one element costs before its lists: the object, the allocator's head and its place in the list.
inline constexpr size_t KosztElementu = sizeof(GElement) + 32;

// Reads one element record into el (a new, zero-filled element); wzoryPRO gives a dashed element the pattern 15, 5.
// With an account, the element's points and patterns are charged to it before they are made (the element itself is
// the caller's to charge); a record that would build beyond the budget raises InOutError.
void CzytajElementBloku(platform::LineReader& plik, GElement& el, TUkladPliku uklad, bool wzoryPRO = false,
                        TRachunekPamieci* rachunek = nullptr);
// A string line: UTF-8 as it is; bytes that are not UTF-8 go out as U+FFFD; CR and LF become blanks.
void ZapiszTekstBloku(platform::LineWriter& plik, const std::string& s);
// The 60-point outline of an ellipse around Srodek with radii Promienie, turned by Obrot degrees.
void OdbudujElipse(GElement& el);
// The five frame points of a framed label (kind 12) from Srodek, Promienie and Obrot, with its text angles; the
// point list is lengthened to five first.
void UstalRamkeTekstuPRO(GElement& el);

// ---- colours of the exchange formats ----

// Windows colour value (red in the lowest byte) of an AutoCAD Color Index; black outside 1..255.
TColor KolorACI(int32_t Kolor);
// The AutoCAD Color Index of a colour: the palette's index (the lower one where two share a colour, 251 and 252
// for the two greys), a few further colours of other programs, 7 for any other colour.
uint8_t IndeksACI(TColor Kolor);
// The PDF stroke-colour line of a colour ("1.0 0.0 0.0 RG"); black for a colour outside the table.
std::string KolorPDF(TColor Kolor);

// Elements read by the last CzytajWMF; PrzepiszWMF moves that many.
extern uint32_t LicznikWMF;

// Handle of the last DXF entity written; it only grows, over every file of the run, and skips the owner handle.
extern uint32_t LicznikUchwytowDXF;
// The owner handle that every entity written names (the model space's block record of the caller's file).
inline constexpr uint32_t UchwytWlascicielaDXF = 0x1F;

// The points of a PDF copy of an arc, pie or chord in box form (points 0 and 1 the box corners, 2 toward the start,
// 3 toward the end): the run of the 62 samples at j/10 rad from the one nearest point 2 to the one nearest point 3.
// The arc becomes kind 3; the pie gets the centre appended and becomes kind 6; the chord becomes kind 6. Srodek,
// Promienie and Pokaz are set. Elements with fewer than four points are left as they are.
void PunktyElipsyPDF(GElement& el);
void PunktyWycinkaPDF(GElement& el);
void PunktyCieciwyPDF(GElement& el);

// Global drawings of the product mode (mode 5: ElementWzorcowy, GrafikaRobocza, GrafikaProfilu).
extern std::unique_ptr<GElement> ElementWzorcowy;
extern std::unique_ptr<GGrafika> GrafikaRobocza;
extern std::unique_ptr<GGrafika> GrafikaProfilu;
extern std::unique_ptr<GGrafika> GrafikaDodatkowa1;
extern std::unique_ptr<GGrafika> GrafikaDodatkowa2;

// Creates the template element and the drawings of the mode; every global drawing the mode does not create is
// released, so a second call starts from the same state as the first.
void UtworzGrafiki(uint8_t tryb);
// Resets the template element and empties the drawings of the mode (modes 4 and 5 leave GrafikaProfilu).
void ZerujGrafiki(uint8_t tryb);

// ---- hit tests ----

// Half-width, in map units, of the band around a segment that counts as a hit.
extern uint8_t TolerancjaTrafienia;

// True when (x, y) lies in the band of half-width TolerancjaTrafienia around the segment a-b (map units).
// The band has no caps; a segment whose ends coincide is never hit.
bool TrafionyOdcinek(TPoint a, TPoint b, int32_t x, int32_t y);
// The same test; the twin that the segment objects use.
bool TrafionyOdcinek2(TPoint a, TPoint b, int32_t x, int32_t y);

// ---- element hit test ----

// The two ends of the element side last hit by TrafionyElement; the painter draws that side in state 5.
extern DPunkt TrafionyPunkt1;
extern DPunkt TrafionyPunkt2;

// True when the map point (x, y) hits the element: a side of a line, polyline, arc, rectangle, ellipse or polygon
// (within TolerancjaTrafienia; a hit side sets TrafionyPunkt1/2), or the inside of a text's box.
bool TrafionyElement(GElement& el, int32_t x, int32_t y);

// ---- painters (logical units: a map point (X, Y) lies at (offX + rnd(zoom X), offY + rnd(zoom Y))) ----

// Paints one element in its display state Stan; leaves the canvas pen, brush and font as the state set them.
void NarysujElement(GElement& el, platform::Canvas& canvas, int32_t offX, double zoom, int32_t offY);
// The second painter: no size test, a wider state-5 pen, plain polylines in state 5.
void NarysujElement2(GElement& el, platform::Canvas& canvas, int32_t offX, double zoom, int32_t offY);
// The canvas style that NarysujElement leaves after an element whose drawing holds only GDI+ lines, outlines and
// fills (no text, no GDI call): the style of its state, when it gets past the size test.
void StylPoNarysowaniu(GElement& el, platform::Canvas& canvas, double zoom);
// The index of the last element whose StylPoNarysowaniu sets the whole canvas style (0 when none does): the style
// the list leaves is that of StylPoNarysowaniu of the elements from there on.
size_t OdOstatniegoPelnegoStylu(const std::vector<GElement*>& elementy, double zoom);
// Whether NarysujElement draws the element with a style an earlier element left (states 9 and above leave the
// canvas style as it is; state 5 keeps the font colour).
bool StylZaleznyOdPoprzednich(const GElement& el);
// The grey four-way arrow of the view's origin, centred on the logical point (x, y).
void NarysujKrzyzPrzesuwu(platform::Canvas& canvas, int32_t x, int32_t y);
// The dotted rubber-band rectangle from PoczatekRamki to KoniecRamki (map units).
void NarysujRamkeZaznaczenia(platform::Canvas& canvas, int32_t offX, int32_t offY, double zoom);

// ---- colour, point and text helpers of the painters ----

// An italic flag set by the callers of the text hooks; nothing reads it.
extern uint8_t FlagaTekstu;

// GDI+ colour (alpha, red, green, blue from the highest byte down) of a Windows colour.
uint32_t KolorGDIPlus(TColor kolor, uint8_t alfa);
// The same value; the network painters' name for it.
uint32_t KolorGPAlfa(TColor kolor, uint8_t alfa);
// GDI+ float point (X = x, Y = y).
QPointF PunktGP(float x, float y);
// Fills PunktyCharakterystyczne with the element's grip points (kinds 2, 3, 4, 5, 6, 8, 11).
void UstalPunktyGP(GElement& el);
// Fills PunktySrodkowe with the midpoints of the sides (kinds 2, 3, 4, 6).
void UstalPunktySrodkowe(GElement& el);
// Text hooks of the labels: they draw and write nothing.
void NapiszTekst(platform::Canvas& canvas, const std::string& tekst, TPoint pozycja, double wysokosc, double kat);
void NapiszTekstPDF(const std::string& tekst, TPoint pozycja, double wysokosc, double kat);
