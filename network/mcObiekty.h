// mcObiekty.h: the network objects: the manhole TWezel with its pipe connections, the segment TOdcinek, the
// background record CPodklad, the unit's global objects and arrays, their creation per product mode and the
// extent of the map content.
#pragma once

#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "platform/picture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Dialogs;
class LineReader;
class LineWriter;
} // namespace platform

// A pipe connection of a manhole: index 0 the outlet, 1 to 5 the inlets; an unused inlet has an empty typ.
struct TWloty {
    std::string ozn;  // connection label
    std::string typ;  // pipe type text
    double DN = 0.0;  // pipe diameter, mm
    double rzD = 0.0; // bottom elevation of the pipe at the manhole, m
    double kat = 0.0; // inlet direction from the outlet, degrees (the outlet's own is 0)
};

// A pipe of the sewer sizing.
struct TRura {
    std::string Nazwa;
    double SrednicaZewnetrzna = 0.0;  // outer diameter, m
    double SrednicaWewnetrzna = 0.0;  // inner diameter, m
    double SpadekMinimalnyRury = 0.0; // minimum slope, per mille
};

// A pipe series of the sewer sizing.
struct TTyposzereg {
    std::string Nazwa;
    std::string Opis;
    std::vector<TRura> Rury;
};

// A network node; in this program always a sewer manhole. A new node is all zero.
class TWezel {
  public:
    uint8_t Rodzaj = 0; // node kind; 2..8 carry the square Wpust
    uint8_t Flaga1 = 0;
    uint8_t Flaga2 = 0;
    TColor Kolor = 0;
    int32_t X = 0; // position rounded to whole map units: the manhole's identity
    int32_t Y = 0;
    DPunkt Punkt; // exact position, map units
    int32_t OpisDX = 0;
    int32_t OpisDY = 0;
    double Wartosc1 = 0.0;
    double rzT = 0.0;    // ground elevation, m
    double rzDobl = 0.0; // bottom elevation computed by the sizing, m
    double rzD = 0.0;    // bottom elevation, m
    double Wymiar = 0.0; // depth of the pipe axis below the ground, m
    double Wartosc2 = 0.0;
    double Wartosc3 = 0.0;
    std::array<TPoint, 4> Wpust{}; // corners of the small square turned toward a point, map units
    std::string ozn;               // the manhole's label, unique among the map's manholes
    std::string Tekst1;
    std::string Tekst2;
    std::string Tekst3;
    std::string Tekst4;
    std::string Tekst5;
    uint8_t Zaznaczona = 0; // selected
    uint8_t Najechana = 0;  // under the mouse cursor
    int32_t Liczba1 = 0;
    uint8_t Profil1 = 0;
    uint8_t Profil2 = 0;
    uint8_t Profil3 = 0;
    uint8_t Profil4 = 0;
    uint8_t Profil5 = 0;
    uint8_t Profil6 = 0;
    uint8_t Profil7 = 0;
    std::string PlikSymbolu;
    std::string OdniesienieSymbolu;
    std::string ZaczepSymbolu;
    double PrzesuniecieSymboluX = 0.0;
    double PrzesuniecieSymboluY = 0.0;
    std::array<TWloty, 6> WlotyZegar;   // connections when RodzajKinety is 0
    std::array<TWloty, 6> WlotyPrefabr; // connections when RodzajKinety is 1
    std::string typ;                    // manhole type (the configuration's own name)
    std::string Konfiguracja;           // configuration name (file name without ".stp")
    std::string DN;                     // manhole diameter as text
    uint8_t RodzajKinety = 0;           // 0 channel follows the clock, 1 prefabricated channel base
    std::string KinetaPrefabr;          // chosen prefabricated channel base

    // Resets the node; keeps Flaga1, Flaga2, Wartosc3, Najechana, Liczba1, the profile symbol's reference,
    // anchor and offsets; Kolor becomes KolorWezla.
    void Zeruj();
    // True when (x, y) lies strictly inside the square of half-side rnd(10 / WspPowiekszenia) (at least 1)
    // around Punkt.
    bool Zbadaj(int32_t x, int32_t y) const;
    // Moves Punkt (and Wpust for kinds 2 to 8); X and Y, the identity, stay.
    void Przesun(int32_t dx, int32_t dy);
    // Copies the source's fields into this node; Najechana is never copied, and a connection angle of exactly 0
    // in the source leaves this node's angle as it was.
    void Odpisz(const TWezel& zrodlo);
    // Sets the corners of Wpust: a square of half-diagonal rnd(WspolczynnikSkali * RozmiarSymbolu) turned toward p.
    void UstalWpust(TPoint p);

    // ---- painting ----
    // Painters: canvas in logical units, a map point (x, y) at (offX + rnd(zoom x), offY + rnd(zoom y)).
    // The manhole symbol at Punkt: an orange disc in a black ring (radius 14 logical units).
    void NarysujWod(platform::Canvas& canvas, int32_t offX, int32_t offY, double zoom) const;
    // The selection marker at Punkt when Zaznaczona: the symbol's circle filled magenta.
    void NarysujWskazane(platform::Canvas& canvas, int32_t offX, int32_t offY, double zoom) const;
    // The hover marker at Punkt when Najechana: radius 16, ring of width 10, filled with the canvas brush colour.
    void NarysujNajechane(platform::Canvas& canvas, int32_t offX, int32_t offY, double zoom) const;
    // The node symbol by Rodzaj at X, Y with its leader line and labels (the labels go to NapiszTekst).
    void NarysujKan(platform::Canvas& canvas, int32_t offX, int32_t offY, double zoom) const;
};

// A segment between two nodes that it owns. A new segment has Grubosc 1, Rodzaj 2, blue, Limit1..3 0.5/0.7/0.3.
class TOdcinek {
  public:
    TOdcinek();
    TOdcinek(const TOdcinek&) = delete;
    TOdcinek& operator=(const TOdcinek&) = delete;

    uint8_t Rysowany = 0;   // drawn (the entry tool's direction line is live)
    uint8_t Zaznaczony = 0; // selected
    uint8_t Flaga1 = 0;     // marked
    uint8_t Grubosc = 1;    // pen width, pixels
    uint8_t Rodzaj = 2;
    int16_t Parametr1 = 0;
    int32_t Parametr2 = 0;
    TColor Kolor = 0xFF0000;
    double Limit1 = 0.5;
    double Limit2 = 0.7;
    double Limit3 = 0.3;
    double Przeplyw = 0.0;     // design flow
    double Dlugosc = 0.0;      // length, m
    double Predkosc = 0.0;     // flow velocity
    double Chropowatosc = 0.0; // pipe roughness, mm
    double SpadekZadany = 0.0; // imposed slope, per mille; 0 lets the sizing choose
    double Spadek = 0.0;       // slope, per mille
    double Napelnienie = 0.0;  // filling
    double Wynik1 = 0.0;
    double Wynik2 = 0.0;
    double Wynik3 = 0.0;
    double Wynik4 = 0.0;
    double Wynik5 = 0.0;
    double Wynik6 = 0.0;
    double Wynik7 = 0.0;
    std::string ozn;
    std::string Opis; // description drawn along the segment
    int32_t OpisX = 0;
    int32_t OpisY = 0;
    int16_t KatOpisu = 0;             // label direction, whole degrees
    std::unique_ptr<TWezel> Poczatek; // begin node, owned
    std::unique_ptr<TWezel> Koniec;   // end node, owned
    uint16_t NrTyposzeregu = 0;
    uint16_t NrRury = 0;
    TRura Rura;
    DPunkt Strzalka1; // direction arrow tip, absolute map coordinates
    DPunkt Strzalka2; // arrow base corner, relative to Strzalka1
    DPunkt Strzalka3; // other base corner, relative to Strzalka1
    std::string Tekst1;
    std::string Tekst2;
    std::string Tekst3;
    DPunkt Punkt;

    // Resets the segment and both nodes (TWezel::Zeruj); keeps the sizing results, KatOpisu, the pipe and Tekst1.
    void Zeruj();
    // Moves the end node onto the horizontal or vertical through the begin node, at the segment's length.
    void Przyciagaj();
    // Copies every field; the nodes by TWezel::Odpisz into this segment's own nodes.
    void Odpisz(const TOdcinek& zrodlo);
    // True when (x, y) lies in the hit band (half-width rnd(4 / WspPowiekszenia), at least 1) of the segment
    // between the nodes' X, Y; sets TolerancjaTrafienia.
    bool Zbadaj(int32_t x, int32_t y);
    // Returns the flag unchanged.
    bool ZbadajBezWez(bool flaga, int32_t a, int32_t b, int32_t c) const;
    // Moves both nodes, the label point and the arrow tip.
    void Przesun(int32_t dx, int32_t dy);
    // Sets the direction arrow Strzalka1..3 for the zoom.
    void UstalZwrot(double zoom);
    // The same as UstalZwrot.
    void UstalZwrotP(double zoom);
    // Sets KatOpisu, OpisX and OpisY from the direction of the segment.
    void WyliczObrot();

    // ---- painting ----
    // The line between the nodes' Punkt with the direction arrow Strzalka1..3 (the entry tool's direction line).
    void NarysujWod(platform::Canvas& canvas, int32_t offX, int32_t offY, double zoom) const;
    // The line between the nodes' X, Y with arrow and description, then both node symbols; clears the nodes'
    // Zaznaczona.
    void NarysujKan(platform::Canvas& canvas, int32_t offX, int32_t offY, double zoom);

    // ---- sewer sizing, profile and DXF export ----
    // Sizes the segment for Przeplyw (mcObiekty_kanal.cpp): kierunekLiczenia 1 from the begin node down, 0 from the
    // end node up; dobor not 0 tries the pipes of TablicaObliczen[NrTyposzeregu] in order, 0 takes Rura;
    // trybSpadku goes to WyliczSpadek. The outcome is WynikDoboru and the lines added to KomunikatyObliczen; bad
    // input (no nodes, no such series, a zero or non-finite length, flow or diameter, an inner diameter above 10 m)
    // ends it with "Błąd danych odcinka " + ozn.
    void ObliczKan(uint8_t KierunekLiczenia, uint8_t Dobor, uint8_t TrybSpadku);
    // Appends the marks of both nodes chosen by their Profil1..7 flags to GrafikaProfilu and moves the profile's
    // origin to the segment's end (mcObiekty_profil.cpp). A begin-node symbol that cannot be read or placed is told
    // through okna and ends the call. The two bytes are not used.
    void PrzepiszDoProfiluArm(uint8_t b1, uint8_t b2, platform::Dialogs& okna);
    // Appends the segment and its nodes as R12 entities (no handles) to a file inside its ENTITIES section, every
    // coordinate times skala: the sewer form with elevations and node symbols, and the water form with names only
    // (mcObiekty_dxf.cpp). Raise InOutError when writing fails.
    void DopiszDoDXFKan(platform::LineWriter& PlikDXF, double skala);
    void DopiszDoDXFWod(platform::LineWriter& PlikDXF, double skala);
};

// The background of the map: a raster picture or a vector drawing. A new record is all zero.
class CPodklad {
  public:
    uint8_t Pokaz = 0;                              // the map is drawn
    uint8_t JestRaster = 0;                         // a raster map picture is loaded
    std::unique_ptr<platform::Picture> Raster;      // the raster map picture
    std::unique_ptr<platform::Picture> RasterObraz; // working picture of the raster turns
    double KatRastra = 0.0;                         // rotation of the raster map, degrees
    uint8_t JestObraz2 = 0;                         // a second picture is present
    std::unique_ptr<platform::Picture> Obraz2;      // the second picture (only its size is read)
    double KatWektora = 0.0;                        // rotation of the vector map, degrees
    uint8_t JestWektor = 0;                         // a vector map is present
    std::unique_ptr<GGrafika> Wektor;               // the vector map
    uint8_t Zaimportowany = 0;
};

// ---- arrays and working objects ----
extern std::vector<std::unique_ptr<TWezel>> TablicaStudni;     // the map's manholes
extern std::vector<std::unique_ptr<TWezel>> ZaznaczoneStudnie; // copies of the selected manholes
extern std::vector<std::unique_ptr<TOdcinek>> TablicaOdcinkow; // segments (nothing adds to it in this program)
extern std::unique_ptr<TWezel> StudniaBiezaca;                 // the manhole shown in the parameters panel
extern std::unique_ptr<TWezel> StudniaNajechana;               // the hover marker
extern std::unique_ptr<TOdcinek> LiniaKierunku;                // direction line of the manhole-entry tool
extern std::unique_ptr<CPodklad> PodkladMapy;                  // the map background

// ---- sewer sizing state that exists in every mode ----
extern std::vector<std::string> KomunikatyObliczen; // messages of the sizing
extern std::vector<TTyposzereg> TablicaObliczen;    // pipe series table

// Layer counter of the longitudinal profile's marks; the start-up sets it to 1.
extern int32_t LicznikProfili;

// ---- sewer sizing state (mcObiekty_kanal.cpp), shared by the routines and kept between calls ----
extern double RzednaPoczatku;       // invert at the begin node, m
extern double RzednaKonca;          // invert at the end node, m
extern double SpadekMinimalny;      // fraction; ObliczKan does not reset it
extern double SpadekOdcinka;        // fraction
extern double WysokoscNapelnienia;  // water depth, m
extern double PredkoscPrzeplywu;    // m/s
extern double NapelnienieProcent;   // wetted area in percent of the full section
extern uint8_t NapelnienieWGranicy; // the filling is within its limit
extern uint8_t PredkoscWGranicy;    // the velocity is within its limit
extern uint8_t Kolizja;
extern uint8_t WynikDoboru; // 1 when a pipe was accepted

// Full-pipe capacity (m3/s) of Colebrook-White for inner diameter d (m), slope s (fraction) and roughness k (m).
double PrzeplywPelny(double d, double s, double k);
// Minimum slope by mode: 0 the 1/D rule, 1 the wall shear-stress search, 2 the pipe's own; others keep it.
void WyliczSpadek(const TOdcinek& odcinek, TRura rura, uint8_t tryb);
// Inverts and slope from the given inverts, the given slope or the minimum slope and cover.
void SprawdzRzedne(const TOdcinek& odcinek, TRura rura, uint8_t KierunekLiczenia);
// Water depth, velocity and filling of the partly filled pipe.
void WyliczNapelnienie(const TOdcinek& odcinek, TRura rura);
// Checks the filling and the velocity against their limits.
void SprawdzOgraniczenia(const TOdcinek& odcinek, TRura rura);
// Writes the accepted results into the segment and its nodes.
void OpiszOdcinek(TOdcinek& odcinek);

// ---- longitudinal profile state (mcObiekty_profil.cpp) ----
extern int32_t PoczatekProfiluX; // profile X of the next segment's begin node
extern int32_t PoczatekProfiluY; // profile Y of the reference level
extern double PoziomPorownawczy; // reference elevation, m
extern double DlugoscProfilu;    // running length, m

// ---- extent of the map content, written by UstalZasieg ----
extern int32_t ZasiegX;     // largest X reached, map units
extern int32_t ZasiegY;     // largest Y reached, map units
extern int32_t ZasiegOknaX; // ZasiegX in view pixels at zoom 1
extern int32_t ZasiegOknaY; // ZasiegY in view pixels at zoom 1

// Creates the global objects of a product mode (this program: 5). Every call starts afresh: objects of an
// earlier call are released, the manhole and segment arrays are emptied, and objects the mode does not create
// are left absent.
void InicjujObiekty(uint8_t tryb);
// Frees the working objects in the order of the window's close: PodkladMapy, BitmapaWidoku, GrafikaRobocza,
// ElementWzorcowy, the nodes of LiniaKierunku, LiniaKierunku, StudniaNajechana, StudniaBiezaca.
void ZwolnijObiektyRobocze();
// Measures how far the background, the segments and the working drawing reach (manholes do not count).
void UstalZasieg();

// ---- project file ----

// A project's text member read into objects of its own, before anything of the current project changes.
struct TDaneProjektu {
    std::vector<std::unique_ptr<TWezel>> Studnie; // the manholes in file order (empty when the count was 0 or less)
    uint8_t JestWektor = 0;                       // the member holds a vector map ("Jest")
    double Kat = 0.0;                             // the map rotation: KatWektora after "Jest", else KatRastra
    std::unique_ptr<GGrafika> Wektor;             // the vector map, present when JestWektor is set
};

// Writes the text member of the current project (TablicaStudni, PodkladMapy) line by line; raises InOutError.
void ZapiszProjekt(platform::LineWriter& plik);

// The text member in parts that only read the current project, so they can be written in any order and at the same
// time: part 0 holds everything up to the map's elements, each further part a run of elements. Written in order they
// give what ZapiszProjekt writes. Valid while the project does not change.
struct TCzesciProjektu {
    std::vector<size_t> Granice;        // 0, then the element index where each element part ends
    const GGrafika* Elementy = nullptr; // the vector map whose elements the parts write, or none
    size_t Liczba() const;
    // Writes part czesc (0 .. Liczba() - 1); raises InOutError as ZapiszProjekt does.
    void Zapisz(size_t czesc, platform::LineWriter& plik) const;
};
// Splits the member of the current project into parts of about bajtowNaCzesc bytes of text.
TCzesciProjektu PodzielProjekt(size_t bajtowNaCzesc = size_t(4) << 20);
// How many bytes of memory reading a text member of `bajtyTekstu` bytes (as inflated) may take: the text itself and
// the manholes, elements, points and patterns made of it. A few bytes of a member can make much (an ellipse record
// of 66 bytes makes 60 points): a member gets at most 7 bytes for each byte of its text, at least 256 MiB, and never
// more than half the memory the process may count on (platform::usableMemory). Members the program writes take at
// most 6.75 bytes for each byte of their text, the text included (a map of ellipses, each written in 216 bytes and
// rebuilt as 60 points; lines take 2.5, manholes 2.2), so a project the program saved opens again wherever that half
// holds it, however well its archive packs it.
uint64_t PamiecProjektu(uint64_t bajtyTekstu);
// Reads a whole text member into new objects; touches no global. Raises InOutError on a malformed number, a
// member that ends early or a negative count below -1; counts only say how long to read, never what to allocate.
// The manholes, elements, points and patterns are charged to `budzet` bytes before they are made; a member that
// would make more raises InOutError (by default the machine's share of PamiecProjektu).
TDaneProjektu ParsujProjekt(platform::LineReader& plik, uint64_t budzet = PamiecProjektu(UINT64_MAX));
// The same for a member in memory whose chunks began at the offsets poczatkiCzesci (readZipMember): when the map's
// elements begin at one of them, the runs between them are read on several threads; the result, and any error, is
// that of ParsujProjekt.
TDaneProjektu ParsujProjekt(const QByteArray& tekst, const std::vector<uint64_t>& poczatkiCzesci,
                            uint64_t budzet = PamiecProjektu(UINT64_MAX));
// Puts a member read whole into the current project: the manholes (when the member held any), the map rotation
// and, after "Jest", the vector map with JestWektor, Zaimportowany and Pokaz set.
void UstawProjekt(TDaneProjektu&& dane);
// ParsujProjekt, then UstawProjekt: on an error nothing of the current project has changed.
void CzytajProjekt(platform::LineReader& plik);

// Writes the ".kwt" archive at the absolute path sciezkaKwt (its extension must be ".kwt"), replacing an older file
// only when the whole archive was written: the text member (the file name without its last letter), every "*.stp"
// of folderTypyStudni but "Kontakty.stp", the contact data kontakty (the bytes of a contact data file, as
// "Kontakty.stp") when given, and for a raster map "mapka.jpg" and "temp.jpg" of folderRoboczy when they exist.
// Nothing is written into folderRoboczy. Raises InOutError on any failure, also for a project larger than the
// opening unpacks.
void ZapiszArchiwumProjektu(const QString& sciezkaKwt, const QString& folderTypyStudni,
                            const std::optional<QByteArray>& kontakty, const QString& folderRoboczy);

// The path with its extension replaced by ".kwt" (added when it has none), as the save command writes it:
// "/a/Osiedle.zip" gives "/a/Osiedle.kwt", "/a/Osiedle" gives "/a/Osiedle.kwt", "/a/v1.2/Plan" gives
// "/a/v1.2/Plan.kwt".
QString SciezkaZRozszerzeniemKwt(const QString& sciezka);

// A ".kwt" archive checked, unpacked into the unpacking folder and its text member read.
struct TArchiwumProjektu {
    QString NazwaCzlonu;      // the name of the text member, read from the archive without unpacking it
    QStringList Konfiguracje; // the unpacked configuration files ("*.stp" other than "Kontakty.stp"), by name
    QString PlikKontaktow;    // the unpacked "Kontakty.stp", or empty
    QString Mapka;            // the unpacked "mapka.jpg", or empty
    QString TempJpg;          // the unpacked "temp.jpg", or empty
    TDaneProjektu Dane;       // the text member, read whole
};

// Checks the archive (bare member names only, no links or folders, a "*.kw" member present), empties the unpacking
// folder folderTemp, unpacks the archive into it but for the text member (the first "*.kw" by name), and reads that
// member straight from the archive. Changes nothing outside folderTemp;
// on a failure it leaves folderTemp empty and raises InOutError.
TArchiwumProjektu RozpakujProjekt(const QString& archiwum, const QString& folderTemp);

// Puts the unpacked files of an opened project in their places: the contact data over plikKontaktow; the pictures
// into folderRoboczy (the old "mapka.jpg" and "temp.jpg" there are removed first); the configuration folder emptied
// of "*.kwt", "*.kw", "*.jpg" and "*.stp" files and filled with the project's configurations. Returns the names
// (without folder and ".stp") of the configurations put in place, in order. A copy that fails is skipped.
QStringList UmiescPlikiProjektu(const TArchiwumProjektu& archiwum, const QString& folderRoboczy,
                                const QString& folderTypyStudni, const QString& plikKontaktow);

// Deletes every file directly in the folder (not its subfolders): the unpacking folder after an open.
void OproznijFolder(const QString& folder);
