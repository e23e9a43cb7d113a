// wsForma.h: the main window TFORMA (menu, tool bar, status bar, map panel, floating panels), its start-up and
// shutdown, the floating-panel drags and the window's unit-level state.
#pragma once

#include "network/mcKonfiguracje.h"
#include "ui/wsEdycStudni.h"
#include "ui/wsKontrolki.h"
#include "ui/wsSpecyfikacja.h"

#include <QCursor>
#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

struct TWloty;

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QStatusBar;
class QToolBar;
class QTranslator;

namespace platform {
class Dialogs;
class Report;
class ProcessRunner;
class WorkFolder;
struct FolderBases;
} // namespace platform

// ---- unit-level state of the main window ----

extern QString FolderKonfiguracji; // the user's configurations folder (no trailing separator)
extern QString FolderTypyStudni;   // the project's configurations: work folder + "TypyStudni/"
extern QString FolderTemp;         // unpacking area of the project commands: work folder + "Temp/"
extern QString PlikKontaktow;      // the user's contact data file (<user data>/Raporty/Kontakty.stp)

extern uint8_t Rozpoznawanie;        // recognition of map objects switched on
extern int32_t IndeksRozpoznanego;   // element recognised last, -1 for none
extern QPoint PoczatekOCR;           // elevation-reading rectangle, press point
extern QPoint KoniecOCR;             // elevation-reading rectangle, release point
extern double WartoscPodniesienia;   // channel rise of the current configuration, mm
extern QString OstatniaKonfiguracja; // configuration of the manhole saved last
extern QString SciezkaProjektu;      // the current project file as chosen; empty for a project never saved
extern QString SciezkaProjektuKopia; // the opened archive's path while the open command reads it

// ---- cursors ----

constexpr int LiczbaKursorow = 34;
// Resource names of the cursors 1..34 (index 0 is the default cursor and has no name).
extern const std::array<const char*, LiczbaKursorow + 1> NazwyKursorow;
// Fills the cursor table with the program's own cursor pictures under the numbers 1..34.
void WczytajKursory();
// Cursor number n of the table; 0, a number outside 1..34 or a table not yet filled gives the default arrow.
QCursor Kursor(int n);

// ---- the main window ----

class TFORMA : public QMainWindow {
    Q_OBJECT
  public:
    // Builds the window and runs the start-up on the folders rooted at Bazy; messages go through Dialogi, which must
    // outlive the window. Whether the start-up succeeded is Uruchomiony(); a window that failed must not be shown.
    TFORMA(const platform::FolderBases& Bazy, platform::Dialogs& Dialogi, QWidget* parent = nullptr);
    ~TFORMA() override;

    bool Uruchomiony() const { return mUruchomiony; }
    platform::Dialogs& Dialogi() const { return mDialogi; }

    // The close question; on Yes the working objects are freed and the work folder deleted.
    void FormCloseQuery(bool& CanClose);
    // Activation: the view bitmap is recreated for the map panel's size and the map redrawn.
    void FormActivate();
    // The full redraw of the map into the view bitmap, shown by the map panel.
    void NarysujMape();
    // Scroll bars: both positions to 0 (vertical first); ranges after a zoom or extent change.
    void ZerujSuwaki();
    void UstawSuwaki();
    // The scroll bars' change handlers: the pan offsets follow the positions.
    void MAPA_scbPozChange();
    void MAPA_scbPioChange();
    // Shows or hides the map background (raster and vector); manholes and the working drawing stay.
    void Menu_UkryjMapeClick();
    // The redraws while a rectangle or the manhole-entry direction line is dragged, shown by the map panel.
    void NarysujMapeRamka();
    void NarysujMapeLinia();
    // Puts the view bitmap's panel band on the map panel.
    void MAPA_pbxMapaPaint();

    // Lists the project's configurations (the "*.stp" files of FolderTypyStudni, names sorted ignoring case, never
    // "Kontakty") in CLB_Typy.
    void OdswiezListeKonfiguracji();
    // Both configuration choosers get the items of CLB_Typy (none when it is empty).
    void WypelnijWybieraczeKonfiguracji();
    // Gives a configuration chooser the items; it keeps its text when that is still an item, case aside (the
    // selected-manholes chooser also keeps "różne"), and otherwise shows no selection: a rebuilt list never chooses
    // for the user.
    static void PrzebudujWybieracz(QComboBox* lista, const QStringList& pozycje);
    // The configuration editor's commands: "Edytuj konfigurację studni" (opens a file into it and shows it centred),
    // "Zapisz", "Wyczyść", "Zamknij"; ButUtworzTypyClick shows it centred as it is; ButEdytujTypyClick does nothing.
    void MenuEdytujTypStudniClick();
    void ButZapiszSpecClick();
    void ButWyczyscSpecClick();
    void ButZamknijSpecClick();
    void ButUtworzTypyClick();
    void ButEdytujTypyClick();
    // "Konfiguracje studni w projekcie": refreshes the list and shows the panel centred.
    void MenuStudTypyClick();
    // "Wczytaj konfiguracje": copies the chosen configuration files into FolderTypyStudni (asking before one replaces
    // a configuration of the project; files that do not read as configurations are skipped with "Błąd odczytu
    // pliku!", files whose name is not the configuration's own with a message naming both), then refreshes the list
    // and the choosers.
    void ButWczytajTypyClick();
    // "Usuń wybrane konfiguracje": from the last selected item up, deletes the files of configurations no manhole
    // uses; the first one in use is named and stops the deleting. Then refreshes the list and the choosers.
    void ButUsunTypyClick();
    // The panel's "Zapisz": hides it, shows the map again and redraws.
    void ButZamknijTypyClick();
    // Binds the list panel's and the editor's menu items and buttons, and the manhole panel's channel lists.
    void PodlaczListeKonfiguracji();

    // Layout of the client area (W x H, the status bar included).
    void FormResize(int W, int H);
    int SzerokoscKlienta() const;
    int WysokoscKlienta() const;

    // Title-bar drags: Sender is the title bar, X/Y its local position, PozycjaEkranu the cursor on the screen.
    void ControlMouseDown(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y,
                          QPoint PozycjaEkranu);
    void ControlMouseMove(QWidget* Sender, Qt::KeyboardModifiers Shift, int X, int Y, QPoint PozycjaEkranu);
    void ControlMouseUp(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y,
                        QPoint PozycjaEkranu);
    // Binds the drag handlers to the six draggable title bars.
    void PodlaczPrzeciaganie();

    // Small commands.
    void Button1Click();
    void OprogramiePasekZamknijClick();
    void TypyStudniPanelPasekZamknijClick();
    void PanelSpecPasekZamknijClick();
    void KonfigPasekZamknijClick();
    void Menu_DaneKontaktoweClick();
    void Menu_KonfRaportuClick();
    void MENU_Pomoc_PrzykladClick();
    void MENU_Plik_ZakonczClick();
    void MENU_Pomoc_PomocClick();
    // Pan tool (tool mode 27); no control is bound to it and no mouse handler acts on that mode.
    void MenuWidok_PrzesunMWClick();
    // Item click of a check group: checking one item unchecks the others; unchecking it checks all the others.
    static void ChG_ZapiszItemClick(const QList<QCheckBox*>& Pozycje, int Index);

    // Fills the contact panel's labels and labelled edits from a contact data file; records naming no control of the
    // panel are skipped, the reading ends at "EndControls" or at the end of the file. Raises platform::InOutError
    // when the file cannot be read or a position line is not a whole number.
    void WczytajDaneKontaktowe(const QString& plik);
    // The contact panel's labels and labelled edits as records, in the panel's child order.
    TDaneKontaktowe DaneKontaktowePanelu() const;
    // Writes the contact panel's records to PlikKontaktow; a failure shows "Błąd zapisu pliku Kontaktów!" and keeps
    // the old file.
    void ButZpiszKontaktClick();
    // The contact panel's close buttons ("Zamknij" and the title bar's): hide the panel and save its data.
    void Kontakt_Pasek_ZamknijClick();
    void ButZamknijKontaktClick();
    // "Wyczyść": empties every labelled edit of the contact panel.
    void ButWyczyscKontaktClick();

    // Status bar panels 0..2.
    void UstawStan(int panel, const QString& tekst);
    QString TekstStanu(int panel) const;

    // Centres a panel in the client area, brings it to the front and shows it.
    void PokazNaSrodku(QWidget* panel);
    // Moves a floating panel to (x, y) of the client area, no further up or left than its top-left corner: the
    // title bar, by which the panel is dragged, stays reachable on a screen too small for the panel.
    static void UmiescPanel(QWidget* panel, int x, int y);
    // Shows a wait panel in the middle of the client area and gets it painted on the screen before the caller blocks
    // the event loop with its long work.
    void PokazPanelCzekania(QWidget* panel);

    // ---- project commands ----
    // "Nowy projekt": empties the project (manholes, maps, selection, path) and the view, without a question.
    void MENU_Plik_NowyProjektClick();
    // "Otwórz projekt ...": asks for a ".kwt" file and opens it with OtworzProjekt; then hides the wait panel,
    // activates the window and redraws, also when the dialog was cancelled.
    void MENU_Plik_OtworzProjektClick();
    // "Zapisz projekt": writes the project archive to SciezkaProjektu with the extension ".kwt" (asks for a name when
    // there is none); raises platform::InOutError when the archive cannot be written, and the old file stays whole.
    void MENU_Plik_ZapiszProjektClick();
    // "Zapisz projekt jako ...": asks for a file name and saves; a failure shows "Błąd zapisu do pliku!".
    void MENU_Plik_ZapiszJakoClick();
    // Checks and reads the archive whole, then replaces the current project with it: maps, manholes,
    // configurations, contact data, caption and status. A file that does not read shows "Błąd odczytu pliku!",
    // leaves the current project as it was but for its path, which becomes empty; gives whether it opened.
    bool OtworzProjekt(const QString& sciezka);
    // Connects the four commands to their menu items (the tool buttons carry the same actions).
    void PolaczPoleceniaProjektu();

    // ---- mouse tools and manhole entry ----
    // The map panel's mouse handlers (X, Y: paint-box pixels) and the window's key preview (Key: a Qt key code; the
    // key is never consumed), dispatching on TrybNarzedzia.
    void MAPA_pbxMapaMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void MAPA_pbxMapaMouseMove(Qt::MouseButtons Przyciski, Qt::KeyboardModifiers Shift, int X, int Y);
    void MAPA_pbxMapaMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void FormKeyDown(int Key, Qt::KeyboardModifiers Shift);
    // "Wprowadź studnię" and "Parametry studni", and the handlers no control reaches.
    void Menu_UtworzStudClick();
    void MENU_Wskazniki_EdycjaClick();
    void MENU_Wskazniki_FragmentClick();
    void MENU_Wskazniki_OpisWezlaClick();
    void MENU_Odcinki_UsunClick();
    // Clears the selection and hover marks and the direction line, and drops the unsaved manhole of an interrupted
    // entry (the last one, when its label is empty).
    void ZerujZaznaczenie();
    // Closes and empties the manhole parameters panel when the manhole it shows was removed.
    void ZamknijPanelUsunietejStudni();
    // The Delete key and "Usuń" of the selected-manholes panel: the selected manholes leave the map (the others keep
    // their order), the parameters panel closes when it showed one of them, their copies leave the selection and the
    // selected-manholes panel follows them (hidden and emptied when none is left), redraw.
    void UsunZaznaczoneStudnie();
    // The angle label beside the cursor while a direction is given (an overlay of the map panel).
    QLabel* EtykietaKata() const;
    // Binds the map panel's mouse events, the key preview, the tool commands, the panel's buttons and key filters.
    void PodlaczNarzedzia();
    // Ends the current tool: tool buttons released (recognition stays on, the hide-map button stays down while the
    // map is hidden), manhole panels hidden, no tool, the default cursor, and a redraw.
    void ZerujNarzedzia();
    // Steps of the handlers (xw, yw: the world position; X, Y: paint-box pixels).
    void KliknijWprowadzanie(double xw, double yw);
    void RuchWprowadzania(int X, int Y, double xw, double yw);
    void WybierzStudnieDoEdycji(double xw, double yw);
    // The edit tool's hover; true when a manhole other than the one being edited is under the cursor.
    bool NajedzNaStudnie(double xw, double yw);
    // Entry ends and elevation reading begins: mode 50, its cursor, its check box, the entry button released.
    void PrzejdzDoOdczytuRzednych();

    // ---- elevation reading ----
    // The check box "Odczytywanie rzędnych" clicked: the tool on (mode 50) or back to the edit tool or none.
    void ChB_OdczytRzednMouseUp();
    // The reading's sources: "OCRvec1", "OCRvec2", "OCRrast" over a vector map with elements, else "OCRrast".
    void UstawZrodlaOCR();
    // Mode 50 of the map handlers (X, Y: paint-box pixels; xw, yw: the world position).
    void PoczatekOdczytuRzednych(int X, int Y, double xw, double yw);
    void RuchOdczytuRzednych(Qt::MouseButtons Przyciski, Qt::KeyboardModifiers Shift, double xw, double yw);
    // The release: the label under the dragged rectangle is read into the manhole panel's elevation edits.
    void OdczytajRzedne(int X, int Y);
    // The elevation edit with the keyboard focus: 0 STUD_rzT, 1 STUD_rzD, 2 WYLOT_rzD, 3..7 WLOT1..5_rzD; -1 none.
    int IndeksFokusuRzednej() const;
    // The OCR program's runner and absolute path (empty: not installed); the runner must outlive its use. Until
    // set, the real runner and "tesseract" looked up once on PATH, never in the work folder.
    static void UstawProgramOCR(platform::ProcessRunner* runner, const QString& sciezka);
    void PodlaczOdczytRzednych();

    // ---- manhole panel ----
    // Fills and shows the panel from StudniaBiezaca; empties its fields.
    void WypelnijPanelStudni();
    void WyczyscPanelStudni();
    // "Zapisz", "Anuluj", "Zamknij" and the title-bar close button.
    void STUDNIA_Wpr_ZmianyClick();
    void STUDNIA_AnulujClick();
    void STUDNIA_ZamknijClick();
    void STUDNIA_Pasek_ZamknijClick();
    // Channel kinds: the configuration chooser, the kind list and the base list changed by the user.
    void EdycStud_CBTypStud1Change();
    void KinetaRodzaj1Change();
    void CB_KinetyStandChange();
    // The six connection rows into a connection set (every number must read: see PierwszaZlaLiczba).
    void ZachowajWiersze(std::array<TWloty, 6>& wloty) const;
    // The six connection rows from a connection set: each value as given, a number not given (0) empty; the outlet's
    // angle is "0" when the outlet has a type, DN or elevation.
    void PokazWiersze(const std::array<TWloty, 6>& wloty);
    // The first numeric edit of the panel (with the manhole row, or the connection rows only) whose text is no
    // number or one out of the range the report prints whole, with its name as the panel labels it
    // ("WLOT1, DN rury"); nothing when all are good.
    std::optional<std::pair<QLineEdit*, QString>> PierwszaZlaLiczba(bool zeStudnia) const;
    // CB_KinetyStand filled with the bases of the chosen configuration's member lines, WartoscPodniesienia set from
    // its rise line (0 without one); gives the number of bases.
    int WczytajKinety(const QStringList& linieKonfiguracji);
    // Shows the channel kind list ("Kineta:") when the chosen configuration (its member lines) offers prefabricated
    // bases, and takes that configuration as the one the panel shows.
    void UstawWidocznoscKinety(const QStringList& linieKonfiguracji);

    // ---- manhole selection ----
    // "Zaznacz studnie": starts the selection tool with an empty selection.
    void TOLM_btnZaznaczSClick();
    // "Zaznacz wszystkie studnie": starts the tool and selects every manhole.
    void MenuZaznaczAllStudClick();
    // What both commands do first: the tools and the selection reset, the selection tool on with its hints.
    void WlaczZaznaczanie();
    // Report of all manholes; no control is bound to it.
    void MenuRaport_WSClick();
    // Steps of the selection tool's mouse handlers (xw, yw: the world position). The move gives true when it ended
    // on a manhole under the cursor.
    void ZaznaczanieWcisniecie(double xw, double yw);
    bool ZaznaczanieRuch(Qt::MouseButtons Przyciski, Qt::KeyboardModifiers Shift, double xw, double yw);
    void ZaznaczanieZwolnienie();
    // The selected-manholes panel after a selection: the project's configurations, the one the copies share (or
    // "różne"), shown at the right edge; hidden when nothing is selected.
    void AktualizujPanelZaznaczonych();
    // Binds the selection commands and the Ghostscript notice's buttons.
    void PodlaczZaznaczanie();

    // ---- handlers no control reaches ----
    void RZEDWEZ_Pas();
    void Lab_GhostS_linkClick();
    void But_Zamknij_GhostSClick();
    void GhostS_btnZamknijClick();
    // Reads FolderProgramu + "DXF.txt" and gives the largest hexadecimal handle after a line "  5"; raises
    // platform::InOutError when the file cannot be read or a handle is no hexadecimal number.
    int64_t wyliczmaxhandleClick();
    // Key filter of a scale edit: backspace and digits pass; Enter is swallowed and moves the focus on; every other
    // key is swallowed (Key becomes 0).
    void SKAL_edtSkalaKeyPress(QWidget* Sender, QChar& Key);

    // ---- map import ----
    // "Importuj mapę": the user picks an ASCII DXF drawing; a working copy of it is read into a new vector map that
    // replaces the current map only when the whole reading succeeded ("Błąd odczytu mapy" otherwise, the previous map
    // stays); the new map is fitted to the window.
    void MENU_Funkcje_ZaladujPodkladClick();
    // Recognition of map objects under the cursor on or off.
    void TOLM_RozpoznClick();
    // The folder the import dialog opens in: the last one used, at first the shipped sample maps.
    QString FolderImportu;
    // ---- zoom ----
    // Zoom factor after one step in or out from the given one (the step tables).
    static double KrokPowiekszenia(double Wsp, bool Powieksz);
    // Zoom factor of the item of TOLM_cmbZoom; 0 for an index outside the list.
    static double WspolczynnikPozycji(int Index);
    void MENU_Powiekszenie_PowiekszClick();
    void MENU_Powiekszenie_PomniejszClick();
    void MENU_Powiekszenie_DynamiczneClick();
    void MENU_Powiekszenie_DopasujClick();
    void MENU_Powiekszenie_OryginalneClick();
    void MENU_Powiekszenie_PoczatekClick();
    void TOLM_cmbZoomClick();
    // The wheel turned over the map (WheelDelta in eighths of a degree; the position is not used).
    void FormMouseWheel(Qt::KeyboardModifiers Shift, int WheelDelta, QPoint MousePos, bool& Handled);
    // Binds the import, recognition and zoom commands to their menu items, buttons, combo box and the map's wheel.
    void PodlaczImportIPowiekszenie();

    // ---- report ----
    // "Raport dla zaznaczonych studni": the contact page, the configuration pages and the clock pages of the
    // selected manholes, as the parts panel chooses, shown in the preview.
    void MenuRaport_ZSClick();
    // "Podgląd" of the manhole panel: the clock of StudniaBiezaca in the preview.
    void But_PodgladStudniClick();
    // "Zamknij" of the report parts panel.
    void ButZamknijKonfigClick();
    // The report object: the template loaded last and the pages prepared by the last run.
    platform::Report& Raport();
    // Binds the report commands.
    void PodlaczRaport();
    // ---- map rotation and the view drags ----
    // "Obróć o 90° w lewo" / "w prawo": the raster turn, then the vector turn.
    void MenuWidok_ObrMLewoClick();
    void MenuWidok_ObrMPrawoClick();
    // Quarter turn of the raster picture with the manholes (nothing without a picture); on a failure the picture,
    // the angle and the manholes stay and "Błąd odczytu pliku!" is shown.
    void MenuWidok_ObrRLewoClick();
    void MenuWidok_ObrRPrawoClick();
    // Quarter turn of the vector map with the manholes (nothing without a vector map).
    void MenuWidok_ObrWLewoClick();
    void MenuWidok_ObrWPrawoClick();
    // "Obróć o dowolny kąt": the rotation tool (mode 62); the current tool is not ended.
    void Menu_ObrDowKatClick();
    // One move with the left button held: the dynamic zoom (mode 17) and the rotation (mode 62); Lx, Ly logical.
    void PrzeciagnijLupe(int32_t Lx, int32_t Ly);
    void PrzeciagnijObrot(int32_t Ly);
    // The left release in mode 62: element centres, the raster picture rebuilt, the tool ended.
    void ZakonczObrot();
    // Binds the rotation commands to their menu items.
    void PodlaczObroty();

    // ---- controls (objectName = member name) ----
    QMenuBar* MENU = nullptr;
    QAction* MENU_Plik_NowyProjekt = nullptr;
    QAction* MENU_Plik_OtworzProjekt = nullptr;
    QAction* MENU_Plik_ZapiszProjekt = nullptr;
    QAction* MENU_Plik_ZapiszJako = nullptr;
    QAction* MENU_Funkcje_ZaladujPodklad = nullptr;
    QAction* MENU_Plik_Zakoncz = nullptr;
    QAction* MenuWidok_ObrMPrawo = nullptr;
    QAction* MenuWidok_ObrMLewo = nullptr;
    QAction* Menu_ObrDowKat = nullptr;
    QAction* Menu_UkryjMape = nullptr;
    QAction* MenuEdytujTypStudni = nullptr;
    QAction* MenuStudTypy = nullptr;
    QAction* Menu_UtworzStud = nullptr;
    QAction* MenuStudnieParam = nullptr;
    QAction* MenuStudnieEdytuj = nullptr;
    QAction* MenuZaznaczAllStud = nullptr;
    QAction* Menu_DaneKontaktowe = nullptr;
    QAction* Menu_KonfRaportu = nullptr;
    QAction* MenuRaport_ZS = nullptr;
    QAction* MENU_Powiekszenie_Powieksz = nullptr;
    QAction* MENU_Powiekszenie_Pomniejsz = nullptr;
    QAction* MENU_Powiekszenie_Dynamiczne = nullptr;
    QAction* MENU_Powiekszenie_Dopasuj = nullptr;
    QAction* MENU_Powiekszenie_Oryginalne = nullptr;
    QAction* MENU_Pomoc_Pomoc = nullptr;
    QAction* MENU_Pomoc_Przyklad = nullptr;

    QToolBar* TOLM = nullptr;
    QToolButton* TOLM_btnPlikNowyProjekt = nullptr;
    QToolButton* TOLM_btnPlikOtworzProjekt = nullptr;
    QToolButton* TOLM_btnPlikZapiszProjekt = nullptr;
    QToolButton* TOLM_ImportujMape = nullptr;
    QToolButton* TOLM_btnWskaznikiEdycjaOdcinka = nullptr;
    QToolButton* TOLM_btnUkryjMape = nullptr;
    QComboBox* TOLM_cmbZoom = nullptr;
    QToolButton* TOLM_btnZoomPowieksz = nullptr;
    QToolButton* TOLM_btnZoomPomniejsz = nullptr;
    QToolButton* TOLM_ZoomDynamiczne = nullptr;
    QToolButton* TOLM_btnZoomDopasuj = nullptr;
    QToolButton* TOLM_btnZoomOryginal = nullptr;
    QToolButton* TOLM_btnZaznaczS = nullptr;
    QToolButton* TOLM_btn_WprowStud = nullptr;
    QToolButton* TOLM_Rozpozn = nullptr;

    QStatusBar* STAN = nullptr;
    QFrame* MAPA = nullptr;
    PoleMapy* MAPA_pbxMapa = nullptr;
    QScrollBar* MAPA_scbPoz = nullptr;
    QScrollBar* MAPA_scbPio = nullptr;

    PanelPlywajacy* STUDNIA = nullptr;
    TEdycStudni* EdycStudni = nullptr;
    PanelPlywajacy* TypyStudniPanel = nullptr;
    TPanelSpecyfikacji* PanelSpecyfikacja = nullptr;
    PanelPlywajacy* Panel_Kontakt = nullptr;
    PanelPlywajacy* Panel_Konfig = nullptr;
    PanelPlywajacy* OPRO = nullptr;
    PanelPlywajacy* Panel_ImportDXF = nullptr;
    PanelPlywajacy* Panel_OtwPliku = nullptr;
    PanelPlywajacy* Panel_AktuaProj = nullptr;
    PanelPlywajacy* Panel_GhostS = nullptr; // no command shows it
    PanelPlywajacy* PSTP = nullptr;         // progress panel, unused

    PasekTytulu* STUDNIA_Pasek = nullptr;
    PasekTytulu* EdycStud_Pasek = nullptr;
    PasekTytulu* TypyStudniPanel_Pasek = nullptr;
    PasekTytulu* PanelSpec_Pasek = nullptr;
    PasekTytulu* Kontakt_Pasek = nullptr;
    PasekTytulu* Konfig_Pasek1 = nullptr;
    PasekTytulu* OprogramiePasek = nullptr;

    // Manhole parameters panel: manhole row, six connection rows (0 = WYLOT, 1..5 = WLOT1..WLOT5), channel,
    // default pipes, elevation reading, buttons.
    struct WierszPolaczenia {
        QLineEdit* typ = nullptr;
        QLineEdit* sred = nullptr;
        QLineEdit* rzD = nullptr;
        QLineEdit* kat = nullptr;
    };
    QLineEdit* STUD_ozn = nullptr;
    QComboBox* EdycStud_CBTypStud1 = nullptr;
    QLineEdit* STUD_rzD = nullptr;
    QLineEdit* STUD_rzT = nullptr;
    std::array<WierszPolaczenia, 6> Wiersze;
    QLabel* L7 = nullptr;
    QComboBox* KinetaRodzaj1 = nullptr;
    QComboBox* CB_KinetyStand = nullptr;
    EdycjaZEtykieta* LE_DomysTypRury = nullptr;
    EdycjaZEtykieta* LE_DomysDN = nullptr;
    QCheckBox* ChB_OdczytRzedn = nullptr;
    QComboBox* CB_RodzajeOCR = nullptr;
    QPushButton* STUDNIA_Anuluj = nullptr;
    QPushButton* STUDNIA_Wpr_Zmiany = nullptr;
    QPushButton* But_PodgladStudni = nullptr;
    QPushButton* STUDNIA_Zamknij = nullptr;
    QToolButton* STUDNIA_Pasek_Zamknij = nullptr;

    // Selected-manholes panel.
    QToolButton* EdycStud_Pasek_Zamknij = nullptr;
    QComboBox* EdycStud_CBTypStud = nullptr;
    QPushButton* EdycStud_Zmien = nullptr;
    QPushButton* EdycStud_Usun = nullptr;
    QPushButton* EdycStud_Zest = nullptr;
    QPushButton* EdycStud_Zamknij = nullptr;

    // Project configurations panel.
    QListWidget* CLB_Typy = nullptr;
    QPushButton* ButWczytajTypy = nullptr;
    QPushButton* ButUsunTypy = nullptr;
    QPushButton* ButZamknijTypy = nullptr;
    QToolButton* TypyStudniPanelPasekZamknij = nullptr;

    // Configuration editor (the panel holds the configuration): its fixed controls.
    EdycjaZEtykieta* LE_Bet_TypStud = nullptr;
    QPlainTextEdit* Mem_Beton_Uwagi = nullptr;
    QPushButton* ButZapiszSpec = nullptr;
    QPushButton* ButWyczyscSpec = nullptr;
    QPushButton* ButZamknijSpec = nullptr;
    QToolButton* PanelSpecPasekZamknij = nullptr;

    // Contact panel: its labels and labelled edits are found by name.
    QPushButton* ButZpiszKontakt = nullptr;
    QPushButton* ButZamknijKontakt = nullptr;
    QPushButton* ButWyczyscKontakt = nullptr;
    QToolButton* Kontakt_Pasek_Zamknij = nullptr;

    // Report parts panel.
    QGroupBox* GB_SkladoweRaportu = nullptr;
    QCheckBox* CB_DaneKont = nullptr;
    QCheckBox* CB_TypyStud = nullptr;
    QCheckBox* CB_ZegaryStud = nullptr;
    QPushButton* ButZamknijKonfig = nullptr;
    QToolButton* KonfigPasekZamknij = nullptr;

    // About panel.
    QPushButton* Button1 = nullptr;
    QToolButton* OprogramiePasekZamknij = nullptr;

    // Ghostscript notice.
    QPushButton* But_Zamknij_GhostS = nullptr;
    QToolButton* GhostS_btnZamknij = nullptr;
    QLabel* Lab_GhostS_link = nullptr;

    QListWidget* LB_DodaneDoZest = nullptr; // work list of the report, never shown

  protected:
    void changeEvent(QEvent* zdarzenie) override;
    void closeEvent(QCloseEvent* zdarzenie) override;

  private:
    class ObszarKlienta;

    void UtworzOkno();
    void UtworzMenu();
    void UtworzPasekNarzedzi();
    void UtworzPasekStanu();
    void UtworzMape();
    void UtworzPanele();
    void UtworzPanelStudni();
    void UtworzPanelZaznaczonych();
    void UtworzPanelTypow();
    void UtworzPanelSpecyfikacji();
    void UtworzPanelKontaktu();
    void UtworzPanelKonfiguracjiRaportu();
    void UtworzPanelOProgramie();
    void UtworzPaneleCzekania();
    void UtworzPaneleNieuzywane();
    void PolaczPolecenia();
    // Binds a control's signal to a command; an error escaping the command is shown as a message.
    template <typename Nadawca, typename Sygnal>
    void Podlacz(Nadawca* nadawca, Sygnal sygnal, void (TFORMA::*polecenie)())
    {
        connect(nadawca, sygnal, this, [this, polecenie] { WykonajPolecenie(polecenie); });
    }
    void WykonajPolecenie(void (TFORMA::*polecenie)());
    bool FormCreate(const platform::FolderBases& Bazy);
    void ZaladujTlumaczenia();
    void SkopiujWzorceKonfiguracji();
    void UstawWartosciStartowe();

    platform::Dialogs& mDialogi;
    std::unique_ptr<platform::WorkFolder> mRoboczy;
    std::unique_ptr<QTranslator> mTlumacz;
    std::unique_ptr<platform::Report> frxReport1;
    bool mUruchomiony = false;
    bool mZamkniety = false;
    // The configuration whose channel kinds the manhole panel shows; a chosen one that does not read goes back to it.
    QString mKonfiguracjaPanelu;

    QWidget* mKlient = nullptr; // the client area above the status bar; panels and the map live in it
    std::array<QLabel*, 3> mPanelStanu{};

    // Drag state.
    bool PrzeciaganiePanelu = false;
    QPoint PunktKursora;
};
