// wsRaport.h: the parts of the manhole report built on the report engine: the contact page, the configuration pages,
// the clock pages and the clock of one manhole; each part loads its template, sets its variables, adds its objects
// and prepares its pages, appending them to the pages prepared before.
#pragma once

#include <QPointF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TWezel;
struct TDaneKontaktowe;

namespace platform {
class Report;
} // namespace platform

// The band every added object belongs to.
inline const QString PasmoRaportu = QStringLiteral("MasterData1");

// Clock centres of the slots 1..3 of a clock page and of the one-manhole preview, in report units.
inline constexpr QPointF SrodkiZegarow[3] = {QPointF(114, 228), QPointF(114, 544), QPointF(114, 858)};
inline constexpr QPointF SrodekZegaraPodgladu(115, 184);

// A control record of the contact data or of a configuration, as the report places it.
struct TRekordRaportu {
    enum class Rodzaj : uint8_t { Etykieta, Edycja, PoleWyboru, Lista };
    Rodzaj rodzaj = Rodzaj::Etykieta;
    int32_t Lewo = 0; // pixels in the panel
    int32_t Gora = 0;
    QString Tekst; // the caption of a label or check box, the text of an edit or list
    bool Zaznaczony = false;
};

// A configuration page's data: the configuration's own name, its template file name, records and notes.
struct TStronaKonfiguracji {
    QString Nazwa;
    QString Szablon;
    std::vector<TRekordRaportu> Rekordy;
    QStringList Uwagi; // the note lines; the first three are printed
};

// The template file of the report folder named by data: a bare file name gives folder + name, anything else (a
// folder in it, "..", an empty name) gives an empty path, which loads the empty template.
QString SciezkaSzablonu(const QString& folderRaportow, const QString& nazwa);

// The six variables of the manhole of slot k (1..3).
void UstawZmienneStudni(platform::Report& raport, int k, const TWezel& studnia);
// The connection variables of slot k and the clock's lines around srodek, from the connection set that the channel
// kind chooses (0 the clock set, 1 the prefabricated one, any other kind none).
void UstawPrzylaczaZegara(platform::Report& raport, int k, QPointF srodek, const TWezel& studnia);
// The line of a clock from srodek, R units long in the direction a (degrees counter-clockwise from the page's x axis,
// y up), as (Left, Top, Width, Height).
struct TLiniaZegara {
    double Left, Top, Width, Height;
};
TLiniaZegara LiniaZegara(QPointF srodek, double R, double a);

// The clock pages of the manholes (three a page, "naStr3.fr3", then "naStr2.fr3" or "naStr1.fr3" for the rest).
void DopiszStronyZegarow(platform::Report& raport, const std::vector<const TWezel*>& studnie,
                         const QString& folderRaportow);
// The memos (and check boxes) of one record in the loaded template's band.
void DodajObiektyRekordu(platform::Report& raport, const TRekordRaportu& rekord);
// The contact page: the template, then one memo per label and labelled-edit record.
void DopiszStroneKontaktow(platform::Report& raport, const QString& szablon, const std::vector<TRekordRaportu>& rekordy,
                           const QString& folderRaportow);
// The configurations of the report: the listed names (NazwaZListy) that the manholes' Konfiguracja stand for,
// without repeats, in first-occurrence order.
QStringList KonfiguracjeDoRaportu(const std::vector<const TWezel*>& studnie, const QStringList& listaProjektu);
// The labels of the manholes whose Konfiguracja stands for the listed name nazwa, joined by ", ".
QString StudnieKonfiguracji(const std::vector<const TWezel*>& studnie, const QString& nazwa,
                            const QStringList& listaProjektu);
// The contact data as the report reads it: the template's file name and the records.
struct TKontaktyRaportu {
    QString Szablon;
    std::vector<TRekordRaportu> Rekordy;
};
// The contact data as the report places them.
TKontaktyRaportu KontaktyRaportu(const TDaneKontaktowe& dane);
// Reads the contact data file; raises platform::InOutError when it cannot be read.
TKontaktyRaportu CzytajKontaktyRaportu(const QString& plik);
// Whether the configuration nazwa of the folder can be printed: its file is there, reads, and holds the
// configuration it is named after (file, member and first line agree, case aside).
enum class StanKonfiguracji : uint8_t { Dobra, BrakPliku, Nieuzyteczna };
StanKonfiguracji SprawdzKonfiguracje(const QString& folder, const QString& nazwa);
// Reads the configuration nazwa of the folder for its page; raises platform::InOutError when its file or member is
// missing or does not read.
TStronaKonfiguracji CzytajStroneKonfiguracji(const QString& folder, const QString& nazwa);

// The parts chosen for a report run.
struct TSkladoweRaportu {
    bool Kontakt = true;
    bool Konfiguracje = true;
    bool Zegary = true;
};
// The selected manholes whose printed data would not be what was entered, each as its label followed by what it
// lacks in brackets ("S1 (brak rzędnej terenu)"): for the clock pages a ground or bottom elevation that is empty (0)
// or a ground not above the bottom; for the clock and configuration pages a configuration that the project's list
// does not hold, whose file is not in the folder or whose file cannot be used (SprawdzKonfiguracje). Empty when
// every manhole is whole.
QStringList StudnieZNiepelnymiDanymi(const std::vector<const TWezel*>& studnie, const TSkladoweRaportu& skladowe,
                                     const QStringList& listaProjektu, const QString& folderTypyStudni);

// One report run from no pages: the contact page, the configuration pages of the configurations the project's list
// holds and that can be used (the others are left out, as StudnieZNiepelnymiDanymi told), the clock pages. Returns
// the configurations that got a page.
QStringList PrzygotujRaport(platform::Report& raport, const std::vector<const TWezel*>& studnie,
                            const TSkladoweRaportu& skladowe, const TKontaktyRaportu& kontakty,
                            const QStringList& listaProjektu, const QString& folderTypyStudni,
                            const QString& folderRaportow);

// One configuration page.
void DopiszStroneKonfiguracji(platform::Report& raport, const TStronaKonfiguracji& strona, const QString& doty,
                              const QString& folderRaportow);
