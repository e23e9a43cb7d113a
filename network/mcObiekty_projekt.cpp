// mcObiekty_projekt.cpp: the project's text member: the manholes with their connections and the vector map with
// its element block, written line by line and read back into objects of its own before the project changes.
#include "network/mcObiekty.h"

#include "platform/assert.h"
#include "platform/numbers.h"
#include "platform/parallel.h"
#include "platform/textfile.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>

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

// ASCII goes out as it is; other text through QString, which writes bytes that are not UTF-8 as U+FFFD.
void Tekst(LineWriter& plik, const std::string& s)
{
    for (const char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            plik.line(QString::fromStdString(s));
            return;
        }
    }
    plik.lineUtf8(s);
}

std::string Tekst(LineReader& plik)
{
    return std::string(plik.rawView());
}

bool Rowne(std::string_view linia, std::string_view slowo)
{
    return linia == slowo;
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
        plik.lineUtf8("Brak punktów");
        return;
    }
    plik.lineUtf8("Punkty");
    plik.integer(static_cast<int64_t>(el.Punkty.size()) - 1);
    for (const DPunkt& p : el.Punkty) {
        plik.real(p.X);
        plik.real(p.Y);
    }
}

// The cosines and sines of the 60 outline angles, computed once.
struct TKatyElipsy {
    std::array<double, 60> Cos;
    std::array<double, 60> Sin;
    TKatyElipsy()
    {
        for (int m = 0; m < 60; ++m) {
            const double a = 2.0 * std::numbers::pi * m / 60.0;
            Cos[m] = std::cos(a);
            Sin[m] = std::sin(a);
        }
    }
};

// The 60-point outline of an ellipse around Srodek with radii Promienie, turned by Obrot degrees.
void OdbudujElipse(GElement& el)
{
    static const TKatyElipsy katy;
    const double cx = el.Srodek.X;
    const double cy = el.Srodek.Y;
    el.Punkty.assign(60, DPunkt{});
    for (int m = 0; m < 60; ++m) {
        el.Punkty[m].X = cx + el.Promienie.X * katy.Cos[m];
        el.Punkty[m].Y = cy + el.Promienie.Y * katy.Sin[m];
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
    if (!Rowne(plik.rawView(), "Punkty")) {
        return;
    }
    const int64_t hp = OstatniIndeks(plik);
    std::vector<DPunkt> punkty;
    // The count only sizes a bounded reservation; the list grows past it as the lines are read.
    punkty.reserve(static_cast<size_t>(std::min<int64_t>(hp + 1, 16)));
    for (int64_t i = 0; i <= hp; ++i) {
        DPunkt p;
        p.X = plik.real();
        p.Y = plik.real();
        punkty.push_back(p);
    }
    el.Punkty = std::move(punkty);
}

// The head of the element block; the elements follow.
void ZapiszNaglowekElementow(LineWriter& plik, const GGrafika& grafika)
{
    if (grafika.Elementy.empty()) {
        plik.lineUtf8("Brak elementów");
        return;
    }
    plik.lineUtf8("Elementy");
    plik.integer(static_cast<int64_t>(grafika.Elementy.size()) - 1);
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

TCzesciProjektu PodzielProjekt(size_t bajtowNaCzesc)
{
    TCzesciProjektu czesci;
    czesci.Granice.push_back(0);
    const bool wektor = PodkladMapy && PodkladMapy->JestWektor && PodkladMapy->Wektor;
    if (!wektor) {
        return czesci;
    }
    czesci.Elementy = PodkladMapy->Wektor.get();
    // About 330 bytes an element and 52 a point: the parts come out near the size asked for.
    size_t bajty = 0;
    const auto& lista = czesci.Elementy->Elementy;
    for (size_t i = 0; i < lista.size(); ++i) {
        const GElement& el = *lista[i];
        bajty += 330 + (el.Rodzaj == rgElipsa ? 0 : 52 * el.Punkty.size());
        if (bajty >= bajtowNaCzesc && i + 1 < lista.size()) {
            czesci.Granice.push_back(i + 1);
            bajty = 0;
        }
    }
    if (!lista.empty()) {
        czesci.Granice.push_back(lista.size());
    }
    return czesci;
}

size_t TCzesciProjektu::Liczba() const
{
    return Granice.size();
}

void TCzesciProjektu::Zapisz(size_t czesc, LineWriter& plik) const
{
    if (czesc > 0) {
        for (size_t i = Granice[czesc - 1]; i < Granice[czesc]; ++i) {
            ZapiszElement(plik, *Elementy->Elementy[i]);
        }
        return;
    }
    plik.lineUtf8("KWT-NV : Projekt");
    plik.lineUtf8("Studnie");
    plik.integer(static_cast<int64_t>(TablicaStudni.size()));
    for (const auto& s : TablicaStudni) {
        ZapiszStudnie(plik, *s);
    }
    plik.lineUtf8("Podklad");
    const bool wektor = PodkladMapy && PodkladMapy->JestWektor;
    plik.lineUtf8(wektor ? "Jest" : "Brak");
    const double kat = PodkladMapy ? (wektor ? PodkladMapy->KatWektora : PodkladMapy->KatRastra) : 0.0;
    if (!std::isfinite(kat)) {
        throw InOutError("Nieprawidłowy kąt obrotu mapy");
    }
    plik.lineUtf8(platform::formatPattern(kat, "0", '.'));
    if (wektor) {
        // A vector map flag without a drawing is written as a map without elements.
        static const GGrafika pusta;
        ZapiszNaglowekElementow(plik, Elementy ? *Elementy : pusta);
    }
}

void ZapiszProjekt(LineWriter& plik)
{
    const TCzesciProjektu czesci = PodzielProjekt();
    for (size_t i = 0; i < czesci.Liczba(); ++i) {
        czesci.Zapisz(i, plik);
    }
}

namespace {

// Reads the member up to its map elements; gives the last element index when an element block follows.
std::optional<int64_t> CzytajNaglowek(LineReader& plik, TDaneProjektu& dane)
{
    plik.rawView();
    plik.rawView();
    const int64_t n = plik.integer();
    for (int64_t i = 0; i < n; ++i) {
        auto s = std::make_unique<TWezel>();
        s->Zeruj();
        CzytajStudnie(plik, *s);
        dane.Studnie.push_back(std::move(s));
    }
    plik.rawView();
    const bool jest = Rowne(plik.rawView(), "Jest");
    dane.Kat = plik.real();
    if (!jest) {
        return std::nullopt;
    }
    dane.JestWektor = 1;
    dane.Wektor = std::make_unique<GGrafika>();
    dane.Wektor->Inicjuj();
    if (!Rowne(plik.rawView(), "Elementy")) {
        return std::nullopt;
    }
    return OstatniIndeks(plik);
}

void CzytajElementy(LineReader& plik, int64_t h, GGrafika& grafika)
{
    for (int64_t i = 0; i <= h; ++i) {
        auto el = std::make_unique<GElement>();
        CzytajElement(plik, *el);
        grafika.Elementy.push_back(std::move(el));
    }
}

// Reads the elements from the given offsets to the end, each run on its own thread, as if each offset began an
// element. Gives nothing unless every run ends exactly where the next begins and the elements add up to h + 1:
// then they are exactly what reading on from the first offset would give.
std::optional<std::vector<std::unique_ptr<GElement>>>
CzytajElementyRownolegle(const QByteArray& tekst, std::vector<qsizetype> granice, int64_t h)
{
    granice.push_back(tekst.size());
    const size_t przebiegi = granice.size() - 1;
    std::vector<std::vector<std::unique_ptr<GElement>>> czesci(przebiegi);
    try {
        platform::runParallel(przebiegi, platform::usableProcessors(), [&](size_t k, unsigned) {
            LineReader plik = LineReader::fromSlice(tekst, granice[k], granice[k + 1]);
            while (!plik.eof()) {
                auto el = std::make_unique<GElement>();
                CzytajElement(plik, *el);
                czesci[k].push_back(std::move(el));
            }
        });
    } catch (const InOutError&) {
        return std::nullopt;
    }
    size_t razem = 0;
    for (const auto& c : czesci) {
        razem += c.size();
    }
    if (static_cast<int64_t>(razem) != h + 1) {
        return std::nullopt;
    }
    std::vector<std::unique_ptr<GElement>> elementy;
    elementy.reserve(razem);
    for (auto& c : czesci) {
        std::move(c.begin(), c.end(), std::back_inserter(elementy));
    }
    return elementy;
}

} // namespace

TDaneProjektu ParsujProjekt(LineReader& plik)
{
    TDaneProjektu dane;
    if (const auto h = CzytajNaglowek(plik, dane)) {
        CzytajElementy(plik, *h, *dane.Wektor);
    }
    return dane;
}

TDaneProjektu ParsujProjekt(const QByteArray& tekst, const std::vector<uint64_t>& poczatkiCzesci)
{
    LineReader plik = LineReader::fromBytes(tekst);
    TDaneProjektu dane;
    const auto h = CzytajNaglowek(plik, dane);
    if (!h) {
        return dane;
    }
    // The elements start where one of the chunks starts when the member was written in parts.
    std::vector<qsizetype> granice;
    for (const uint64_t p : poczatkiCzesci) {
        if (static_cast<qsizetype>(p) >= plik.position() && static_cast<qsizetype>(p) < tekst.size()) {
            granice.push_back(static_cast<qsizetype>(p));
        }
    }
    if (granice.size() > 1 && granice.front() == plik.position() && *h >= 0) {
        if (auto elementy = CzytajElementyRownolegle(tekst, granice, *h)) {
            dane.Wektor->Elementy = std::move(*elementy);
            return dane;
        }
        // Whatever the runs made of it, the reading on from here decides, with its own error and line number.
    }
    CzytajElementy(plik, *h, *dane.Wektor);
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
