// mcKonfiguracje.h: manhole configuration files (".stp": a ZIP with one text member "<name>.st" of control records
// and notes) and the order contact data file (plain text of label and labelled-edit records), read into ordered
// models and written back byte for byte; the prefabricated channel bases a configuration offers. Qt Core only.
//
// Reading a configuration, in short:
//   std::optional<TKonfiguracjaStudni> k = CzytajKonfiguracje(FolderTypyStudni, nazwa); // nothing: not found
//   k->Nazwa (line 1), k->Szablon (line 2), k->Rekordy (in file order), k->Uwagi (the note lines)
// or, for a file chosen by path, CzytajPlikKonfiguracji(sciezka). Every failure to read raises platform::InOutError
// (a broken archive as well); "not found" is never an error.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// ---- control records ----

// The kind of a control record; the keyword line that starts it is given in brackets.
enum class RodzajRekordu : uint8_t {
    Etykieta,   // "LABEL": Nazwa, Lewo, Gora, Podpis
    Edycja,     // "LABELEDEDIT": Nazwa, Lewo, Gora, Szerokosc, Tekst, Podpis (the caption of the edit's label)
    PoleWyboru, // "CHECKBOX": Nazwa, Lewo, Gora, Podpis, Stan
    Lista,      // "COMBOBOX": Nazwa, Lewo, Gora, Szerokosc, the count and the Pozycje, Tekst
};

// One control of the configuration editor or of the contact panel as a file records it. Positions and widths are
// pixels relative to the panel.
struct TRekordKontrolki {
    RodzajRekordu Rodzaj = RodzajRekordu::Etykieta;
    QString Nazwa;
    int32_t Lewo = 0;
    int32_t Gora = 0;
    int32_t Szerokosc = 0;
    QString Podpis;
    QString Tekst;
    QString Stan = QStringLiteral("cbUnchecked"); // the state line as read: "cbUnchecked", "cbChecked", "cbGrayed"
    QStringList Pozycje;

    // A check box is ticked unless its state line is "cbUnchecked" (a grayed box reads as ticked).
    bool Zaznaczony() const { return Stan != QLatin1String("cbUnchecked"); }
    bool operator==(const TRekordKontrolki&) const = default;
};

// The keyword line of a record kind.
QString SlowoRekordu(RodzajRekordu rodzaj);

// ---- configuration file ----

// A manhole configuration: the text member of its file.
struct TKonfiguracjaStudni {
    QString Nazwa;                                   // line 1: the configuration's own name
    QString Szablon = QStringLiteral("Raport.fr3");  // line 2: the report template of its page
    std::vector<TRekordKontrolki> Rekordy;           // the control records in file order
    QStringList Uwagi;                               // the note lines

    bool operator==(const TKonfiguracjaStudni&) const = default;
};

// The built-in content of the configuration editor, as designed: the sample name, the records in the panel's child
// order (the lists, labels and check boxes with the hidden list of prefabricated channel bases) and no notes.
TKonfiguracjaStudni KonfiguracjaWbudowana();
// The designed items of the hidden list "KinetyPrefabrykowane": the channel rise, then the bases.
QStringList KinetyPrefabrykowaneWbudowane();

// Parses a member's bytes (UTF-8, or CP1250 when platform::isCp1250Text says so for the member as a whole; lines
// end with CR LF, LF or CR). Raises platform::InOutError on a member cut short (before "EndControls", its note count or its note lines),
// an unknown keyword where a record must start, or a number line that is not a whole number of 32 bits. A negative
// item or note count means none; lines after the notes are ignored.
TKonfiguracjaStudni ParsujKonfiguracje(const QByteArray& czlon);
// The member's bytes: name, template, the records, "EndControls", the note count and lines; CR LF, UTF-8. Texts
// holding a line break are written with a blank in its place. Parsing them gives the configuration back.
QByteArray TekstKonfiguracji(const TKonfiguracjaStudni& konfiguracja);

// The member name of a configuration file: its file name without folder and without its last character
// ("/a/Studnia.stp" gives "Studnia.st").
QString NazwaCzlonuKonfiguracji(const QString& sciezkaStp);
// Whether a name taken from data or typed by the user may name a configuration file: a bare file name (no folder
// separators, not "." or "..", no control characters and none of < > : " | ? * / \).
bool NazwaKonfiguracjiDozwolona(const QString& nazwa);

// The member of the configuration file at sciezkaStp, read into memory; its name is matched ignoring case (the exact
// spelling first). Raises platform::InOutError when the file is not a readable ZIP archive, when any of its entries
// has a name other than a bare file name (or is a link or a folder), or when it holds no member of that name. Other
// entries with bare names are ignored.
QByteArray CzytajCzlonPliku(const QString& sciezkaStp);
// CzytajCzlonPliku, then ParsujKonfiguracje.
TKonfiguracjaStudni CzytajPlikKonfiguracji(const QString& sciezkaStp);
// The configuration's name as the file at sciezkaStp holds it: the first line of its member, or, when it holds no
// member named after the file but one other "<name>.st", that name. Nothing when it agrees with the file's name
// (without ".stp"), case aside: only then may the file be taken, since manholes carry the name inside. Raises
// platform::InOutError when the file does not read as a configuration.
std::optional<QString> NiezgodnaNazwaKonfiguracji(const QString& sciezkaStp);
// The refusal of such a file: "Plik <plik> zawiera konfigurację <nazwa>: ...".
QString KomunikatNiezgodnejNazwy(const QString& plik, const QString& nazwa);
// Writes the configuration file at sciezkaStp: a ZIP holding only the member NazwaCzlonuKonfiguracji(sciezkaStp)
// (UTF-8 name), written beside the target and renamed over it, so that a failure keeps the old file whole. Raises
// platform::InOutError on any failure.
void ZapiszPlikKonfiguracji(const QString& sciezkaStp, const TKonfiguracjaStudni& konfiguracja);

// The path of the configuration file named nazwa in folder (ending with "/"): <folder><nazwa>.stp, its name matched
// ignoring case as a Windows folder does (the exact spelling first). Empty when the name is not allowed
// (NazwaKonfiguracjiDozwolona) or there is no such file.
QString ZnajdzPlikKonfiguracji(const QString& folder, const QString& nazwa);
// The listed configuration that a manhole's name stands for: the same spelling when it is listed, else the first
// listed name equal to it case aside; empty when none. Names that differ only in case are never merged this way.
QString NazwaZListy(const QStringList& lista, const QString& nazwa);
// The name a manhole carries once its configuration is saved: the configuration's own spelling (the first line of its
// member) when it agrees with the carried name, case aside; otherwise the carried name, so that a file whose names
// disagree never renames the manholes that use it.
QString NazwaPoZapisie(const QString& nazwa, const QStringList& linieCzlonu);
// The lines of the member of the configuration named nazwa in folder (ending with "/"): the file ZnajdzPlikKonfiguracji
// finds, holding <nazwa>.st in any case. Nothing when the name is not allowed or the file or its member is missing.
// Raises platform::InOutError for a damaged or unsafe archive.
std::optional<QStringList> CzytajCzlonKonfiguracji(const QString& folder, const QString& nazwa);
// The same configuration parsed; nothing when not found; platform::InOutError when it does not read.
std::optional<TKonfiguracjaStudni> CzytajKonfiguracje(const QString& folder, const QString& nazwa);

// ---- prefabricated channel bases ----

// The channel bases and the rise a member offers: every line before "EndControls" containing "Przelotowa " or
// "Zbiorcza " is a base (in order); a line that starts with the word "Podniesienie" followed by a number gives the
// rise in millimetres (blanks before and after the word allowed, the number read up to the first character that
// cannot belong to it: "Podniesienie 25 mm" gives 25; the last such line counts); other lines with that word are
// ignored.
struct TKinetyKonfiguracji {
    QStringList Kinety;
    std::optional<double> Podniesienie;
};
TKinetyKonfiguracji KinetyKonfiguracji(const QStringList& linieCzlonu);

// A prefabricated channel base read from its name.
struct TKinetaPrefabr {
    enum class Rodzaj : uint8_t {
        Przelotowa,        // "Przelotowa DNxK°": outlet and WLOT1 of DN, WLOT1 at angle K
        PrzelotowaZBoczna, // "Przelotowa DN + DBxK°": outlet and WLOT2 (180) of DN, side inlet WLOT1 of DB at K
        Zbiorcza,          // "Zbiorcza DNxK1°xK3°": outlet and WLOT2 (180) of DN, WLOT1 at K1 and WLOT3 at K3, of DN
    };
    Rodzaj rodzaj = Rodzaj::Przelotowa;
    QString DN;       // diameter of the outlet (and the straight inlets)
    QString DNBoczny; // diameter of the side inlet (PrzelotowaZBoczna)
    QString Kat1;     // angle of WLOT1
    QString Kat3;     // angle of WLOT3 (Zbiorcza)
};
// The base named nazwa: "Przelotowa" without "+", "Przelotowa" with "+", or "Zbiorcza" (tested in this order);
// nothing for any other name. Names of the designed layout give their numbers whatever the digits' count; other
// names are cut at the designed fixed positions (1-based, in UTF-8 bytes): DN 12-14, side DN 18-20, angles from 16
// or 22 up to the "°"; a collecting base's DN 10-12 and its angles as the name's pieces between the "x".
std::optional<TKinetaPrefabr> ParsujKinete(const QString& nazwa);

// ---- contact data file ----

// The order contact data: the header line, the template line and the label and labelled-edit records.
struct TDaneKontaktowe {
    QString Naglowek = QStringLiteral("Telbra KWT-NV : Dane Kontaktowe");
    QString Szablon = QStringLiteral("Kontakt.fr3");
    std::vector<TRekordKontrolki> Rekordy; // Etykieta and Edycja records only, in file order

    bool operator==(const TDaneKontaktowe&) const = default;
};

// Parses a contact data file. Reading ends at "EndControls" or at the end of the file, wherever it comes (a record
// cut short is dropped); lines that start no "LABEL" or "LABELEDEDIT" record are passed over. When znana is given, a
// record whose name it refuses ends after its name line, and the lines after it are read as keywords again (as the
// panel reads: only its own controls take positions and texts). Raises platform::InOutError on a position or width
// line that is not a whole number.
TDaneKontaktowe ParsujDaneKontaktowe(const QByteArray& bajty, const std::function<bool(const QString&)>& znana = {});
// Reads the contact data file at the absolute path; platform::InOutError when it cannot be read or parsed.
TDaneKontaktowe CzytajDaneKontaktowe(const QString& plik, const std::function<bool(const QString&)>& znana = {});
// The file's bytes: header, template, the records, "EndControls"; CR LF, UTF-8.
QByteArray TekstDanychKontaktowych(const TDaneKontaktowe& dane);
// Writes the contact data file atomically (the old file stays whole on a failure); platform::InOutError on failure.
void ZapiszDaneKontaktowe(const QString& plik, const TDaneKontaktowe& dane);
