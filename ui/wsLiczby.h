// wsLiczby.h: text to number for the manhole panel's edits (either decimal separator), the numeric key filters of
// those edits and the key filter of the configuration name.
#pragma once

#include <QChar>
#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>

class QLineEdit;

// A text that is a number in neither notation.
class BladKonwersji : public std::runtime_error {
  public:
    explicit BladKonwersji(const QString& tekst);
};

// The program's decimal separator, the comma whatever the locale.
QChar SeparatorDziesietny();

// A number as the panel shows it: the pattern "0", "0.0", "0.00" or "0.000" with the decimal comma.
QString FormatujLiczbe(double v, const char* wzorzec);

// A number that may be "not given": 0 (what a file stores for an empty field) gives an empty text, anything else
// the pattern.
QString FormatujPodana(double v, const char* wzorzec);

// The text as a number: empty gives 0; a decimal comma and a decimal point both count as the separator on any
// locale; no grouping, no inner blanks, no "nan" or "inf". Nothing for a text that is no number.
std::optional<double> SprobujNaLiczbe(const QString& tekst);
// The same, raising BladKonwersji for a text that is no number.
double NaLiczbe(const QString& tekst);

// Shows v in the edit as FormatujPodana does and keeps v whole: while the edit's text stays as shown, the edit's
// number is v itself and not its rounded text, so a save without edits changes nothing.
void PokazLiczbe(QLineEdit* edycja, double v, const char* wzorzec);
// The edit's number: the one PokazLiczbe showed while its text has not changed since, else the text read; nothing
// for a text that is no number.
std::optional<double> SprobujLiczbeZPola(const QLineEdit* edycja);
// The same, raising BladKonwersji for a text that is no number.
double LiczbaZPola(const QLineEdit* edycja);

// What a numeric edit holds, for the range the report prints whole.
enum class RodzajLiczby : uint8_t {
    Rzedna,   // elevations, metres: at most 4 digits before the separator
    Srednica, // diameters, mm: not negative, at most 4 digits
    Kat,      // angles, degrees: 0 to 360
};
// Whether v is within its kind's range, as printed with the report's pattern.
bool LiczbaWZakresie(RodzajLiczby rodzaj, double v);

// Which characters a numeric edit lets through.
enum class RodzajFiltra : uint8_t {
    Rzedna,  // digits, one separator and "-" (elevations)
    Liczba,  // digits and one separator (diameters, angles)
    Zadnych, // nothing (the outlet angle)
};

// The numeric key filter: c is the typed character; it is set to the null character to drop it, or replaced by the
// decimal separator. tekst is the edit's whole current text.
void FiltrujZnakLiczby(RodzajFiltra rodzaj, const QString& tekst, QChar& c);

// The configuration name's key filter: Key is a Windows virtual-key code, set to 0 to drop the key; shiftSam is
// true when the shift state is exactly Shift alone.
void FiltrujKlawiszNazwy(uint16_t& Key, bool shiftSam);
// The characters a file name cannot hold and the name filter drops whatever key produced them.
bool ZnakZabronionyWNazwie(QChar c);

// Binds the numeric key filter to an edit (typed characters only; Ctrl and Meta shortcuts pass).
void PodlaczFiltrLiczby(QLineEdit* edycja, RodzajFiltra rodzaj);
// Binds the configuration name's key filter to an edit.
void PodlaczFiltrNazwy(QLineEdit* edycja);
