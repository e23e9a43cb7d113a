// mcDxf.h: the DXF reader: entity records and their lists, the count and read passes, block expansion,
// the line-type table, the colour palette, the B-spline helpers and the MTEXT/HATCH clean-up.
// Coordinates and lengths are drawing units (DXF value times WspolczynnikDXF) where the fields say so.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"

// Message sink of the import: the UI shows each text in a plain message box, tests collect them.
using KomunikatDxf = std::function<void(std::string_view)>;

// Raised when the import cannot go on: a group-code line that is not an integer, a count pass that failed,
// a dash length of a used line type that is not a number. The map import command reports it.
struct BladImportuDXF : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ---- entity records (every field starts at zero or empty) ----

// The object coordinate system of an entity that DXF gives in it: extrusion (210/220/230, raw) and elevation
// (30, or 38 for LWPOLYLINE, x10). Extrusion (0, 0, 1) is the world system itself.
struct DOcs {
    DPunkt Wytloczenie{0, 0, 1};
    double Elewacja = 0;
};

struct DPoint {
    std::string Uchwyt;
    std::string Warstwa;
    DPunkt Punkt{};
    int32_t Kolor = 0;
};

struct DLine {
    std::string Uchwyt;
    std::string TypLinii;
    std::string Warstwa;
    DPunkt Poczatek{};
    DPunkt Koniec{};
    double Grubosc = 0;
    double SkalaTypuLinii = 0;
    int32_t Kolor = 0;
};

struct DXLine {
    std::string Uchwyt;
    std::string TypLinii;
    std::string Warstwa;
    DPunkt Punkt{};
    DPunkt Kierunek{}; // direction vector, raw
    double Grubosc = 0;
    double SkalaTypuLinii = 0;
    int32_t Kolor = 0;
};
struct DRay : DXLine {};

// The common part of the entities made of vertices; vertex Z holds the bulge (group 42) at top level.
struct DWierzcholki {
    std::string Uchwyt;
    std::string TypLinii;
    std::string Warstwa;
    std::vector<DPunkt> Wierzcholki;
    double Grubosc = 0;
    double SkalaTypuLinii = 0;
    int32_t Kolor = 0;
};

struct DPolyline : DWierzcholki {
    uint8_t Flagi = 0; // bit 0: closed
    DOcs Ocs;          // 2D POLYLINE, LWPOLYLINE, SOLID
};
struct DLWPolyline : DPolyline {};
struct DSolid : DPolyline {}; // corners in file order (groups 10, 11, 12, 13)

struct DLeader : DWierzcholki {
    uint8_t Strzalka = 0;
};

struct DMLine {
    std::string Uchwyt;
    std::string TypLinii;
    std::string Warstwa;
    std::vector<DPunkt> Wierzcholki;
    std::vector<DPunkt> KierunkiUkosu; // miter directions, raw
    double Grubosc = 0;
    double Skala = 0;
    double SkalaTypuLinii = 0;
    int32_t Kolor = 0;
};

struct DSpline {
    std::string Uchwyt;
    std::string TypLinii;
    std::string Warstwa;
    std::vector<DPunkt> PunktyKontrolne;
    std::vector<DPunkt> PunktyDopasowania;
    double Grubosc = 0;
    double SkalaTypuLinii = 0;
    int32_t Kolor = 0;
    uint8_t Flagi = 0;
    int32_t LiczbaPunktowDopasowania = 0;
    int32_t IndeksPunktu = 0;
    std::vector<DPunkt> PunktyBSpline;
};

struct DArc {
    std::string Uchwyt;
    std::string TypLinii;
    std::string Warstwa;
    DPunkt Srodek{};
    double Grubosc = 0;
    double Promien = 0;
    double SkalaTypuLinii = 0;
    double KatPoczatkowy = 0; // degrees
    double KatKoncowy = 0;    // degrees
    int32_t Kolor = 0;
    DOcs Ocs;
};

struct DCircle {
    std::string Uchwyt;
    std::string TypLinii;
    std::string Warstwa;
    DPunkt Srodek{};
    double Grubosc = 0;
    double Promien = 0;
    double SkalaTypuLinii = 0;
    int32_t Kolor = 0;
    DOcs Ocs;
};

struct DEllipse {
    std::string Uchwyt;
    std::string TypLinii;
    std::string Warstwa;
    DPunkt OsGlowna{}; // end of the major axis relative to the centre
    DPunkt Srodek{};
    double Grubosc = 0;
    double Stosunek = 0;
    double ParametrPoczatkowy = 0;
    double ParametrKoncowy = 0;
    double SkalaTypuLinii = 0;
    int32_t Kolor = 0;
    DOcs Ocs; // only the extrusion: centre and axis are world coordinates
};

struct DText {
    std::string Tekst; // UTF-8
    std::string Uchwyt;
    std::string Warstwa;
    DPunkt Punkt{};
    DPunkt Punkt2{};
    double Wysokosc = 0;
    double Obrot = 0; // tenths of a degree
    int32_t Kolor = 0;
    int16_t WyrownaniePoziome = 0;
    int16_t WyrownaniePionowe = 0;
    double KatPochylenia = 0;
    DOcs Ocs;
};

struct DMText {
    std::string Tekst; // UTF-8, group-3 chunks joined before group 1
    std::string Uchwyt;
    std::string Warstwa;
    DPunkt Punkt{};
    DPunkt Kierunek{}; // raw
    double Wysokosc = 0;
    double Szerokosc = 0;
    double Obrot = 0; // tenths of a degree
    int32_t Kolor = 0;
    uint8_t Zaczepienie = 0;
    bool MaKolor = false;             // set by Konwertuj: the entity had a colour of its own (not 0, not by layer)
    size_t NajwiecejLinii = SIZE_MAX; // the lines beyond it take more than the import allows and are not made

    // Removes the inline formatting codes (lines of the text separated by '\n'), turns Kolor into a Windows colour,
    // sets Obrot from Kierunek.
    void Konwertuj();
};

struct DGranica {
    int32_t LiczbaObiektow = 0;
    std::vector<std::string> Uchwyty;
};

struct DHatch {
    std::string Uchwyt;
    std::string Warstwa;
    int32_t Kolor = 0;
    std::string NazwaWzoru;
    int32_t LiczbaGranic = 0;
    uint8_t Styl = 0;
    std::vector<DGranica> Granice;
    uint8_t KodWzoru = 0;

    // Sets KodWzoru from NazwaWzoru.
    void Konwertuj();
};

// The entities of one scope; list number = kind code + 1.
struct DEntities {
    std::vector<DPoint> Punkty;
    std::vector<DLine> Linie;
    std::vector<DXLine> Proste;
    std::vector<DRay> Polproste;
    std::vector<DPolyline> Polilinie;
    std::vector<DLWPolyline> LWPolilinie;
    std::vector<DLeader> Odnosniki;
    std::vector<DSolid> Wypelnienia;
    std::vector<DMLine> MLinie;
    std::vector<DSpline> Splajny;
    std::vector<DArc> Luki;
    std::vector<DCircle> Okregi;
    std::vector<DEllipse> Elipsy;
    std::vector<DText> Teksty;
    std::vector<DMText> MTeksty;
    std::vector<DHatch> Kreskowania;
};

struct DDimension {
    std::string Tekst;
    std::string NazwaBloku;
    std::string Warstwa;
    std::vector<DPunkt> Punkty;
    int32_t Kolor = 0;
    DEntities Obiekty;
};

struct DInsert {
    std::string NazwaBloku;
    std::string Warstwa;
    DPunkt Punkt{};
    double SkalaX = 1.0;
    double SkalaY = 1.0;
    double Obrot = 0; // degrees
    int32_t Kolor = 0;
    DEntities Obiekty;
    DPunkt PunktBazowy{}; // base point of the copied block, set by PrzepiszZBlokow
    DOcs Ocs;
};

struct DLayer {
    std::string Nazwa;
    int32_t Kolor = 0; // negative: layer off
};

struct DBlock {
    std::string Nazwa;
    std::string Warstwa;
    DPunkt PunktBazowy{};
    int32_t Kolor = 0;
    DEntities Obiekty;
};

// Where the passes stand in the file; kept by the reader, so two imports never share it.
struct DStanOdczytu {
    std::array<int32_t, 21> LicznikiObiektow{};
    int32_t LiczbaBlokow = 0;
    std::vector<std::array<int32_t, 21>> LicznikiBlokow;
    int32_t BiezacyBlok = -1;
    uint8_t BiezacyRodzaj = 22;
    int32_t BiezacyWierzcholek = -1;
    int32_t BiezacyPunktDopasowania = -1;
    int32_t BiezacaGranica = -1;
    int32_t BiezacyUchwytGranicy = -1;
};

// The DXF content of one import: created, counted, read, expanded, converted.
struct DTempDxf {
    DPunkt ExtMin{};
    DPunkt ExtMax{};
    DEntities Obiekty;
    std::vector<DDimension> Wymiary;
    std::vector<DInsert> Wstawienia;
    std::vector<DLayer> Warstwy;
    std::vector<DBlock> Bloki;

    KomunikatDxf Komunikat; // where the passes send their messages
    DStanOdczytu Stan;
    std::string WersjaAcad;           // $ACADVER as read
    bool ZasiegZNaglowka = false;     // the header gave all four extents (UstalZasieg: and they were valid)
    bool PominietoWstawienia = false; // PrzepiszZBlokow dropped INSERT copies beyond the cap
    bool PominietoGranice = false;    // PrzepiszZBlokow dropped hatch outline mentions beyond the cap
    bool PominietoLinie = false;      // PrzepiszZBlokow cut the lines of top-level MTEXTs beyond the cap
    bool Niekompletny = false;        // the read pass ran out of file inside a section

    // Count pass: counts the entities per kind and scope, sizes every list. A file that cannot be read shows the
    // pass's message and raises BladImportuDXF, as does a group-code line that is not an integer.
    void ZliczObiekty(const std::string& NazwaPliku);
    void ZliczObiekty(std::string_view Dane);
    // Read pass: fills the objects. A read error shows "Błąd odczytu pliku .dxf!" and keeps what was read.
    // Ends by taking the entities given in object coordinates (top level and blocks) to world coordinates.
    void OdczytajObiekty(const std::string& NazwaPliku);
    void OdczytajObiekty(std::string_view Dane);
    // Weighs the lines of the top-level MTEXTs, then gives every INSERT and DIMENSION its copy of its block's
    // entities, then drops the blocks; what would exceed the cap is cut.
    void PrzepiszZBlokow();
    // Appends the copies (placed for the INSERTs) to the top-level lists; empties Wstawienia and Wymiary.
    void PrzepiszDoObiektow();
    // When the header extents were missing or invalid, takes ExtMin and ExtMax from the entities read.
    void UstalZasieg();

    void Pokaz(std::string_view tekst) const
    {
        if (Komunikat) {
            Komunikat(tekst);
        }
    }
};

// ---- blocks ----

// What the INSERT and DIMENSION copies, the hatch outlines and the lines of the MTEXTs of one import may become beyond
// 16 points for every point read from the file (each entity read one, each of its vertices, control and fit points
// and boundary handles one more). They are counted as the drawing elements and points they become.
inline size_t ZapasKopiiWstawien = 10'000'000;

// ---- line types, colours, splines ----

// The LTYPE table of the last scanned file: per line type, element 0 the name, then the dash lengths as written.
inline std::vector<std::vector<std::string>> TypyLinii;
// Divisor of dash lengths and of widths.
inline double SkalaLinii = 15.0;
// Dash pattern of the line type last found by ZnajdzTypLinii (whole numbers, at least 1).
inline std::vector<float> OstatniWzorLinii;

// Reads the whole file into memory; false when it cannot be opened or read.
bool WczytajPlikDxf(const std::string& NazwaPliku, std::string& Dane);

// Fills TypyLinii from the file; "Błąd przy odczytywaniu typów linii!" when it cannot be read.
void CzytajTypyLinii(const std::string& NazwaPliku, const KomunikatDxf& Komunikat = {});
void CzytajTypyLiniiZDanych(std::string_view Dane);
// True when the line type has at least two dash lengths; OstatniWzorLinii then holds its pattern.
// A dash length that is not a number raises BladImportuDXF.
bool ZnajdzTypLinii(std::string_view Nazwa);
// Colour number of the first layer of that name; 0 when there is none.
int32_t KolorWarstwy(std::string_view Nazwa, const DTempDxf& Dxf);

void PrzygotujSplajn(DSpline& Splajn);
void UstalKonceSplajnu(DSpline& Splajn);
void DopiszPunktSplajnu(DSpline& Splajn);
void RozwiazSplajn(DSpline& Splajn);
// Point of the B-spline at t in 0..1 (X, Y; Z 0).
DPunkt WyliczSplajn(const DSpline& Splajn, double t);
// The sampled curve of a SPLINE: 10 n + 1 points through n fit points; one fit point gives one point, control
// points alone give the control polygon, nothing gives no points.
std::vector<DPunkt> PunktySplajnu(DSpline& Splajn);

// Replaces the DXF %%nnn codes of the Polish letters by the letters (UTF-8).
std::string ZamienKodyTekstuDXF(std::string_view Tekst);

// An MTEXT's text without its inline formatting codes, as DMText::Konwertuj leaves it: lines separated by '\n'.
std::string TekstBezKodowMTekstu(std::string_view Tekst);
// The lines a converted MTEXT (DMText::Konwertuj done) shows, in order: its text with the %%nnn codes replaced, cut at
// its line breaks and, past the wrap width, at the last space seen since the line began. Linia returns false to
// stop. At most one line more than the blanks and line breaks of the text.
void LinieMTekstu(const DMText& o, const std::function<bool(std::string_view)>& Linia);

// Degrees brought into [0, 360).
double KatNormalny(double kat);
// Appends the 11 inner points of the bulge arc from a to b (Z 0); nothing for coincident points.
void PunktyWybrzuszenia(const DPunkt& a, const DPunkt& b, double bulge, std::vector<DPunkt>& cel);

// ---- the map import chain ----

// Entities given in object coordinates with an extrusion other than (0, 0, 1) taken to world coordinates (arbitrary
// axis algorithm) and projected on the XY plane. Wspolna: one system for every entity of the lists (the copy of a
// block placed by a turned INSERT, Z its elevation); without it each entity uses its own.
void DoWspolrzednychSwiata(DEntities& Encje, const DOcs* Wspolna = nullptr);

// What the map import learns besides the drawing.
struct WynikImportuDXF {
    bool PominietoWstawienia = false; // INSERT copies beyond the cap were dropped
    bool PominietoGranice = false;    // mentions of hatch outlines beyond the cap were dropped
    bool PominietoLinie = false;      // lines of MTEXTs beyond the cap were dropped
    bool Niekompletny = false;        // the file ends inside a section: only its beginning was read
};

// Reads a DXF file into a new drawing as the map import does: line types, count and read passes, block expansion,
// conversion, transfer with text boxes, extents, the lower-left corner moved to the origin (whatever its sign) and
// element centres. A drawing without a point to draw keeps zero extents. Raises on every error; the passes'
// messages go to Komunikat.
std::unique_ptr<GGrafika> CzytajMapeDXF(const std::string& NazwaPliku, const KomunikatDxf& Komunikat = {},
                                        WynikImportuDXF* Wynik = nullptr);
// True when some element of the drawing has a point (something the map view draws).
bool MaElementyDoRysowania(const GGrafika& Grafika);
