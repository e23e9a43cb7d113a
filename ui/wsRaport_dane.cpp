// wsRaport_dane.cpp: what the report reads from files: the contact data and a configuration's page data, taken
// from the readers of those files.
#include "ui/wsRaport.h"

#include "network/mcKonfiguracje.h"
#include "platform/textfile.h"

namespace {

// Labels and check boxes take their caption (Podpis); edits and lists take their text. Zaznaczony
// is copied for every kind, but only a check box prints it. Lewo and Gora stay in panel pixels and
// are scaled only when placed.
TRekordRaportu RekordRaportu(const TRekordKontrolki& r)
{
    TRekordRaportu w;
    w.Lewo = r.Lewo;
    w.Gora = r.Gora;
    w.Zaznaczony = r.Zaznaczony();
    switch (r.Rodzaj) {
    case RodzajRekordu::Etykieta:
        w.rodzaj = TRekordRaportu::Rodzaj::Etykieta;
        w.Tekst = r.Podpis;
        break;
    case RodzajRekordu::Edycja:
        w.rodzaj = TRekordRaportu::Rodzaj::Edycja;
        w.Tekst = r.Tekst;
        break;
    case RodzajRekordu::PoleWyboru:
        w.rodzaj = TRekordRaportu::Rodzaj::PoleWyboru;
        w.Tekst = r.Podpis;
        break;
    case RodzajRekordu::Lista:
        w.rodzaj = TRekordRaportu::Rodzaj::Lista;
        w.Tekst = r.Tekst;
        break;
    }
    return w;
}

} // namespace

TKontaktyRaportu CzytajKontaktyRaportu(const QString& plik)
{
    return KontaktyRaportu(CzytajDaneKontaktowe(plik));
}

// Records keep their file order, and DodajObiektyRekordow places them in that order.
TKontaktyRaportu KontaktyRaportu(const TDaneKontaktowe& dane)
{
    TKontaktyRaportu wynik;
    wynik.Szablon = dane.Szablon;
    for (const TRekordKontrolki& r : dane.Rekordy) {
        wynik.Rekordy.push_back(RekordRaportu(r));
    }
    return wynik;
}

TStronaKonfiguracji CzytajStroneKonfiguracji(const QString& folder, const QString& nazwa)
{
    const std::optional<TKonfiguracjaStudni> k = CzytajKonfiguracje(folder, nazwa);
    // An absent configuration becomes an InOutError, which PrzygotujRaport catches to skip the
    // page.
    if (!k) {
        throw platform::InOutError("missing configuration file or member: " + nazwa.toStdString());
    }
    TStronaKonfiguracji strona;
    strona.Nazwa = k->Nazwa;
    strona.Szablon = k->Szablon;
    for (const TRekordKontrolki& r : k->Rekordy) {
        strona.Rekordy.push_back(RekordRaportu(r));
    }
    strona.Uwagi = k->Uwagi;
    return strona;
}

StanKonfiguracji SprawdzKonfiguracje(const QString& folder, const QString& nazwa)
{
    const QString plik = ZnajdzPlikKonfiguracji(folder, nazwa);
    // An empty path means the folder holds no file for nazwa.
    if (plik.isEmpty()) {
        return StanKonfiguracji::BrakPliku;
    }
    try {
        return NiezgodnaNazwaKonfiguracji(plik) ? StanKonfiguracji::Nieuzyteczna : StanKonfiguracji::Dobra;
    } catch (const platform::InOutError&) {
        return StanKonfiguracji::Nieuzyteczna;
    }
}
