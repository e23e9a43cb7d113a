// mcObiekty_projekt.cpp: the project's text member: the manholes with their connections and the vector map with
// its element block, written line by line and read back into objects of its own before the project changes.
#include "network/mcObiekty.h"

#include "platform/assert.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

#include <QByteArray>

#include <array>
#include <cmath>
#include <numbers>

using platform::InOutError;
using platform::LineReader;
using platform::LineWriter;
using platform::lowByte;
using platform::lowWord;

namespace {

// ---- style codes: the file numbers pen and brush styles its own way ----

// The code written for each pen style 0..7 (any other style: 7), and the pen style read for each code 0..6 (any
// other code: 0). Style 6 is written as 7 and so comes back as 0.
constexpr std::array<int, 8> KodyPiora = {0, 2, 1, 3, 4, 5, 7, 6};
constexpr std::array<int, 7> StylePiora = {0, 2, 1, 3, 4, 5, 7};
// The same for brush styles 0..7 (any other: 8) and codes 0..7 (any other: 0).
constexpr std::array<int, 8> KodyPedzla = {0, 7, 1, 2, 4, 3, 5, 6};
constexpr std::array<int, 8> StylePedzla = {0, 2, 3, 5, 4, 6, 7, 1};

template <size_t N> int Przelicz(const std::array<int, N>& tabela, int64_t v, int inny)
{
    return v >= 0 && v < int64_t(N) ? tabela[size_t(v)] : inny;
}

// ---- lines ----

void Tekst(LineWriter& plik, const std::string& s)
{
    plik.line(QString::fromStdString(s));
}

std::string Tekst(LineReader& plik)
{
    return plik.rawLine().toStdString();
}

bool Rowne(const QByteArray& linia, const char* slowo)
{
    return linia == QByteArray(slowo);
}

// A count line "last index" (count - 1): -1 means none; anything lower cannot be a length.
int64_t OstatniIndeks(LineReader& plik)
{
    const int64_t h = plik.integer();
    if (h < -1) {
        throw InOutError("Nieprawidłowa liczba elementów w wierszu " + std::to_string(plik.lineNumber()));
    }
    return h;
}

// ---- elements ----

void ZapiszWzor(LineWriter& plik, const std::vector<float>& wzor)
{
    plik.integer(static_cast<int64_t>(wzor.size()));
    for (float v : wzor) {
        plik.single(v);
    }
}

void CzytajWzor(LineReader& plik, std::vector<float>& wzor)
{
    // The count only says how many lines follow; the pattern grows as they are read.
    const int64_t p = plik.integer();
    for (int64_t i = 0; i < p; ++i) {
        wzor.push_back(static_cast<float>(plik.real()));
    }
}

void ZapiszWypelnienie(LineWriter& plik, const GElement& el)
{
    plik.integer(el.SkalaKreskowania);
    plik.integer(el.KolorWypelnienia);
    plik.integer(Przelicz(KodyPedzla, el.StylPedzla, 8));
    plik.integer(el.Obrot);
    plik.real(el.Srodek.X);
    plik.real(el.Srodek.Y);
}

void CzytajWypelnienie(LineReader& plik, GElement& el)
{
    el.SkalaKreskowania = static_cast<int32_t>(plik.integer());
    el.KolorWypelnienia = static_cast<TColor>(plik.integer());
    el.StylPedzla = Przelicz(StylePedzla, plik.integer(), 0);
    el.Obrot = lowWord(plik.integer());
    el.Srodek.X = plik.real();
    el.Srodek.Y = plik.real();
}

void ZapiszElement(LineWriter& plik, const GElement& el)
{
    plik.integer(el.Rodzaj);
    plik.integer(el.Warstwa);
    plik.integer(el.Ramka.Left);
    plik.integer(el.Ramka.Top);
    plik.integer(el.Ramka.Right);
    plik.integer(el.Ramka.Bottom);
    plik.integer(el.GruboscPiora);
    plik.integer(el.KolorPiora);
    plik.integer(Przelicz(KodyPiora, el.StylPiora, 7));
    plik.real(el.SkalaWzoru);
    plik.real(el.SkalaTypuLinii);
    ZapiszWzor(plik, el.WzorLinii);
    ZapiszWzor(plik, el.WzorTypuLinii);
    switch (el.Rodzaj) {
    case rgLinia:
    case rgLamana:
    case rgLuk:
        plik.real(el.Promien);
        Tekst(plik, el.NazwaTypuLinii);
        break;
    case rgProstokat:
    case rgWielokat:
        ZapiszWypelnienie(plik, el);
        break;
    case rgElipsa:
        ZapiszWypelnienie(plik, el);
        plik.real(el.Promienie.X);
        plik.real(el.Promienie.Y);
        break;
    case rgTekst:
        plik.integer(el.Obrot);
        plik.integer(el.KatTekstu);
        plik.integer(el.OrientacjaTekstu);
        plik.integer(el.WysokoscZaokraglona);
        plik.integer(el.SzerokoscZnaku);
        plik.integer(el.WagaCzcionki);
        plik.integer(el.Podkreslenie);
        plik.integer(el.Przekreslenie);
        plik.integer(el.Kursywa);
        plik.integer(el.ZestawZnakow);
        plik.integer(el.TrybTekstu);
        Tekst(plik, el.NazwaCzcionki);
        Tekst(plik, el.Tekst);
        break;
    default:
        break;
    }
    // An ellipse is stored by its centre and radii; its outline is rebuilt on reading.
    if (el.Rodzaj == rgElipsa || el.Punkty.empty()) {
        plik.line(QStringLiteral("Brak punktów"));
        return;
    }
    plik.line(QStringLiteral("Punkty"));
    plik.integer(static_cast<int64_t>(el.Punkty.size()) - 1);
    for (const DPunkt& p : el.Punkty) {
        plik.real(p.X);
        plik.real(p.Y);
    }
}

// The 60-point outline of an ellipse around Srodek with radii Promienie, turned by Obrot degrees.
void OdbudujElipse(GElement& el)
{
    const double cx = el.Srodek.X;
    const double cy = el.Srodek.Y;
    el.Punkty.assign(60, DPunkt{});
    for (int m = 0; m < 60; ++m) {
        const double a = 2.0 * std::numbers::pi * m / 60.0;
        el.Punkty[m].X = cx + el.Promienie.X * std::cos(a);
        el.Punkty[m].Y = cy + el.Promienie.Y * std::sin(a);
    }
    if (el.Obrot != 0) {
        const double t = el.Obrot * std::numbers::pi / 180.0;
        const double c = std::cos(t);
        const double s = std::sin(t);
        for (DPunkt& p : el.Punkty) {
            const double dx = p.X - cx;
            const double dy = p.Y - cy;
            p.X = cx + dx * c - dy * s;
            p.Y = cy + dx * s + dy * c;
        }
    }
}

void CzytajElement(LineReader& plik, GElement& el)
{
    el.Rodzaj = lowByte(plik.integer());
    el.Warstwa = static_cast<int32_t>(plik.integer());
    el.Ramka.Left = static_cast<int32_t>(plik.integer());
    el.Ramka.Top = static_cast<int32_t>(plik.integer());
    el.Ramka.Right = static_cast<int32_t>(plik.integer());
    el.Ramka.Bottom = static_cast<int32_t>(plik.integer());
    el.GruboscPiora = lowByte(plik.integer());
    el.KolorPiora = static_cast<TColor>(plik.integer());
    el.StylPiora = Przelicz(StylePiora, plik.integer(), 0);
    el.SkalaWzoru = plik.real();
    el.SkalaTypuLinii = plik.real();
    CzytajWzor(plik, el.WzorLinii);
    CzytajWzor(plik, el.WzorTypuLinii);
    switch (el.Rodzaj) {
    case rgLinia:
    case rgLamana:
    case rgLuk:
        el.Promien = plik.real();
        el.NazwaTypuLinii = Tekst(plik);
        break;
    case rgProstokat:
    case rgWielokat:
        CzytajWypelnienie(plik, el);
        break;
    case rgElipsa:
        CzytajWypelnienie(plik, el);
        el.Promienie.X = plik.real();
        el.Promienie.Y = plik.real();
        OdbudujElipse(el);
        break;
    case rgTekst:
        el.Obrot = lowWord(plik.integer());
        el.KatTekstu = lowWord(plik.integer());
        el.OrientacjaTekstu = lowWord(plik.integer());
        el.WysokoscZaokraglona = lowWord(plik.integer());
        el.SzerokoscZnaku = lowWord(plik.integer());
        el.WagaCzcionki = lowWord(plik.integer());
        el.Podkreslenie = lowByte(plik.integer());
        el.Przekreslenie = lowByte(plik.integer());
        el.Kursywa = lowByte(plik.integer());
        el.ZestawZnakow = lowByte(plik.integer());
        el.TrybTekstu = lowByte(plik.integer());
        el.NazwaCzcionki = Tekst(plik);
        el.Tekst = Tekst(plik);
        el.WysokoscTekstu = el.WysokoscZaokraglona;
        el.StylPedzla = 1;
        break;
    default:
        break;
    }
    // Any line but "Punkty" leaves the points as they are (an ellipse keeps its rebuilt outline).
    if (!Rowne(plik.rawLine(), "Punkty")) {
        return;
    }
    const int64_t hp = OstatniIndeks(plik);
    std::vector<DPunkt> punkty;
    for (int64_t i = 0; i <= hp; ++i) {
        DPunkt p;
        p.X = plik.real();
        p.Y = plik.real();
        punkty.push_back(p);
    }
    el.Punkty = std::move(punkty);
}

void ZapiszBlokElementow(LineWriter& plik, const GGrafika& grafika)
{
    if (grafika.Elementy.empty()) {
        plik.line(QStringLiteral("Brak elementów"));
        return;
    }
    plik.line(QStringLiteral("Elementy"));
    plik.integer(static_cast<int64_t>(grafika.Elementy.size()) - 1);
    for (const auto& el : grafika.Elementy) {
        ZapiszElement(plik, *el);
    }
}

void CzytajBlokElementow(LineReader& plik, GGrafika& grafika)
{
    if (!Rowne(plik.rawLine(), "Elementy")) {
        return;
    }
    const int64_t h = OstatniIndeks(plik);
    for (int64_t i = 0; i <= h; ++i) {
        auto el = std::make_unique<GElement>();
        CzytajElement(plik, *el);
        grafika.Elementy.push_back(std::move(el));
    }
}

// ---- manholes ----

void ZapiszWloty(LineWriter& plik, const std::array<TWloty, 6>& wloty)
{
    for (const TWloty& w : wloty) {
        plik.real(w.DN);
        Tekst(plik, w.ozn);
        Tekst(plik, w.typ);
        plik.real(w.DN);
        plik.real(w.rzD);
        plik.real(w.kat);
    }
}

void CzytajWloty(LineReader& plik, std::array<TWloty, 6>& wloty)
{
    for (TWloty& w : wloty) {
        w.DN = plik.real();
        w.ozn = Tekst(plik);
        w.typ = Tekst(plik);
        w.DN = plik.real(); // the second diameter line wins
        w.rzD = plik.real();
        w.kat = plik.real();
    }
}

void ZapiszStudnie(LineWriter& plik, const TWezel& s)
{
    plik.integer(s.Rodzaj);
    plik.integer(s.X);
    plik.integer(s.Y);
    plik.real(s.Punkt.X);
    plik.real(s.Punkt.Y);
    plik.real(s.rzT);
    plik.real(s.rzD);
    Tekst(plik, s.ozn);
    Tekst(plik, s.typ);
    Tekst(plik, s.Konfiguracja);
    Tekst(plik, s.DN);
    plik.integer(s.RodzajKinety);
    Tekst(plik, s.KinetaPrefabr);
    ZapiszWloty(plik, s.WlotyZegar);
    ZapiszWloty(plik, s.WlotyPrefabr);
}

void CzytajStudnie(LineReader& plik, TWezel& s)
{
    s.Rodzaj = lowByte(plik.integer());
    s.X = static_cast<int32_t>(plik.integer());
    s.Y = static_cast<int32_t>(plik.integer());
    s.Punkt.X = plik.real();
    s.Punkt.Y = plik.real();
    s.rzT = plik.real();
    s.rzD = plik.real();
    s.ozn = Tekst(plik);
    s.typ = Tekst(plik);
    s.Konfiguracja = Tekst(plik);
    s.DN = Tekst(plik);
    s.RodzajKinety = lowByte(plik.integer());
    s.KinetaPrefabr = Tekst(plik);
    CzytajWloty(plik, s.WlotyZegar);
    CzytajWloty(plik, s.WlotyPrefabr);
}

} // namespace

void ZapiszProjekt(LineWriter& plik)
{
    plik.line(QStringLiteral("KWT-NV : Projekt"));
    plik.line(QStringLiteral("Studnie"));
    plik.integer(static_cast<int64_t>(TablicaStudni.size()));
    for (const auto& s : TablicaStudni) {
        ZapiszStudnie(plik, *s);
    }
    plik.line(QStringLiteral("Podklad"));
    const bool wektor = PodkladMapy && PodkladMapy->JestWektor;
    plik.line(wektor ? QStringLiteral("Jest") : QStringLiteral("Brak"));
    const double kat = PodkladMapy ? (wektor ? PodkladMapy->KatWektora : PodkladMapy->KatRastra) : 0.0;
    if (!std::isfinite(kat)) {
        throw InOutError("Nieprawidłowy kąt obrotu mapy");
    }
    plik.line(QString::fromStdString(platform::formatPattern(kat, "0", '.')));
    if (wektor) {
        // A vector map flag without a drawing is written as a map without elements.
        static const GGrafika pusta;
        ZapiszBlokElementow(plik, PodkladMapy->Wektor ? *PodkladMapy->Wektor : pusta);
    }
}

TDaneProjektu ParsujProjekt(LineReader& plik)
{
    TDaneProjektu dane;
    plik.rawLine();
    plik.rawLine();
    const int64_t n = plik.integer();
    for (int64_t i = 0; i < n; ++i) {
        auto s = std::make_unique<TWezel>();
        s->Zeruj();
        CzytajStudnie(plik, *s);
        dane.Studnie.push_back(std::move(s));
    }
    plik.rawLine();
    const bool jest = Rowne(plik.rawLine(), "Jest");
    dane.Kat = plik.real();
    if (jest) {
        dane.JestWektor = 1;
        dane.Wektor = std::make_unique<GGrafika>();
        dane.Wektor->Inicjuj();
        CzytajBlokElementow(plik, *dane.Wektor);
    }
    return dane;
}

void UstawProjekt(TDaneProjektu&& dane)
{
    KWT_ASSERT(PodkladMapy != nullptr, "project read before the global objects exist");
    if (!dane.Studnie.empty()) {
        TablicaStudni = std::move(dane.Studnie);
    }
    if (dane.JestWektor) {
        PodkladMapy->KatWektora = dane.Kat;
        PodkladMapy->Wektor = std::move(dane.Wektor);
        PodkladMapy->JestWektor = 1;
        PodkladMapy->Zaimportowany = 1;
        PodkladMapy->Pokaz = 1;
    } else {
        PodkladMapy->KatRastra = dane.Kat;
    }
}

void CzytajProjekt(LineReader& plik)
{
    UstawProjekt(ParsujProjekt(plik));
}
