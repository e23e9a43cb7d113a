// mcObiekty_projekt.cpp: the project's text member: the manholes with their connections and the vector map with
// its element block, written line by line and read back into objects of its own before the project changes.
#include "network/mcObiekty.h"

#include "platform/assert.h"
#include "platform/memory.h"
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

// ---- lines ----

std::string Tekst(LineReader& plik)
{
    return plik.utf8Line();
}

void Tekst(LineWriter& plik, const std::string& s)
{
    ZapiszTekstBloku(plik, s);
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

void ZapiszElement(LineWriter& plik, const GElement& el)
{
    ZapiszElementBloku(plik, el, TUkladPliku::Projekt);
}

// The heap a text holds beyond its object (short ones hold none).
size_t Sterta(const std::string& s)
{
    return s.capacity() > 15 ? s.capacity() + 1 : 0;
}

size_t Sterta(const MalyNapis& s)
{
    return s.size() > 0 ? s.size() + 8 : 0;
}

// Each text is charged once made: it is never longer than its line, so a member of long lines is refused one line
// beyond its budget at most.
void CzytajElement(LineReader& plik, GElement& el, TRachunekPamieci& rachunek)
{
    CzytajElementBloku(plik, el, TUkladPliku::Projekt, false, &rachunek);
    rachunek.Obciaz(1, Sterta(el.Tekst) + Sterta(el.NazwaCzcionki) + Sterta(el.NazwaTypuLinii), plik.lineNumber());
}

size_t StertaStudni(const TWezel& s)
{
    size_t n = Sterta(s.ozn) + Sterta(s.typ) + Sterta(s.Konfiguracja) + Sterta(s.DN) + Sterta(s.KinetaPrefabr);
    for (const auto* wloty : {&s.WlotyZegar, &s.WlotyPrefabr}) {
        for (const TWloty& w : *wloty) {
            n += Sterta(w.ozn) + Sterta(w.typ);
        }
    }
    return n;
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

// What a manhole costs before its texts: the object, the allocator's head and its place in the list.
constexpr size_t KosztStudni = sizeof(TWezel) + 32;

// Reads the member up to its map elements; gives the last element index when an element block follows. The
// manholes, and the elements that follow, are charged before they are made.
std::optional<int64_t> CzytajNaglowek(LineReader& plik, TDaneProjektu& dane, TRachunekPamieci& rachunek)
{
    plik.rawView();
    plik.rawView();
    const int64_t n = plik.integer();
    rachunek.Obciaz(n, KosztStudni, plik.lineNumber());
    for (int64_t i = 0; i < n; ++i) {
        auto s = std::make_unique<TWezel>();
        s->Zeruj();
        CzytajStudnie(plik, *s);
        rachunek.Obciaz(1, StertaStudni(*s), plik.lineNumber());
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
    const int64_t h = OstatniIndeks(plik);
    rachunek.Obciaz(h + 1, KosztElementu, plik.lineNumber());
    return h;
}

void CzytajElementy(LineReader& plik, int64_t h, GGrafika& grafika, TRachunekPamieci& rachunek)
{
    for (int64_t i = 0; i <= h; ++i) {
        auto el = std::make_unique<GElement>();
        CzytajElement(plik, *el, rachunek);
        grafika.Elementy.push_back(std::move(el));
    }
}

// Reads the elements from the given offsets to the end, each run on its own thread, as if each offset began an
// element. Gives nothing unless every run ends exactly where the next begins and the elements add up to h + 1:
// then they are exactly what reading on from the first offset would give. The runs read the code page of the whole
// and charge their points and patterns to the budget; when they give nothing, the budget has all of it back.
std::optional<std::vector<std::unique_ptr<GElement>>>
CzytajElementyRownolegle(const QByteArray& tekst, std::vector<qsizetype> granice, int64_t h, bool cp1250,
                         TBudzetPamieci& budzet)
{
    const uint64_t przed = budzet.Zostalo();
    auto oddaj = [&] { budzet.Oddaj(przed - budzet.Zostalo()); };
    granice.push_back(tekst.size());
    const size_t przebiegi = granice.size() - 1;
    std::vector<std::vector<std::unique_ptr<GElement>>> czesci(przebiegi);
    try {
        platform::runParallel(przebiegi, platform::usableProcessors(), [&](size_t k, unsigned) {
            // The elements stay as the map: fresh memory, cheaper to touch in huge pages.
            platform::hugePagesForThreadHeap();
            LineReader plik = LineReader::fromSlice(tekst, granice[k], granice[k + 1], cp1250);
            TRachunekPamieci rachunek(&budzet);
            while (!plik.eof()) {
                auto el = std::make_unique<GElement>();
                CzytajElement(plik, *el, rachunek);
                czesci[k].push_back(std::move(el));
            }
        });
    } catch (const InOutError&) {
        czesci.clear();
        oddaj();
        return std::nullopt;
    }
    size_t razem = 0;
    for (const auto& c : czesci) {
        razem += c.size();
    }
    if (static_cast<int64_t>(razem) != h + 1) {
        czesci.clear();
        oddaj();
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

uint64_t PamiecProjektu(uint64_t bajtyTekstu)
{
    constexpr uint64_t NaBajt = 7;
    constexpr uint64_t Najmniej = uint64_t(256) << 20;
    const uint64_t wedlugTekstu =
        bajtyTekstu > UINT64_MAX / NaBajt ? UINT64_MAX : std::max(Najmniej, bajtyTekstu * NaBajt);
    return std::min(wedlugTekstu, platform::usableMemory() / 2);
}

TDaneProjektu ParsujProjekt(LineReader& plik, uint64_t budzet)
{
    TBudzetPamieci pamiec(budzet);
    TRachunekPamieci rachunek(&pamiec);
    TDaneProjektu dane;
    if (const auto h = CzytajNaglowek(plik, dane, rachunek)) {
        CzytajElementy(plik, *h, *dane.Wektor, rachunek);
    }
    return dane;
}

TDaneProjektu ParsujProjekt(const QByteArray& tekst, const std::vector<uint64_t>& poczatkiCzesci, uint64_t budzet)
{
    LineReader plik = LineReader::fromBytes(tekst);
    TBudzetPamieci pamiec(budzet);
    TRachunekPamieci rachunek(&pamiec);
    TDaneProjektu dane;
    const auto h = CzytajNaglowek(plik, dane, rachunek);
    if (!h) {
        return dane;
    }
    // The elements start where one of the chunks starts when the member was written in parts. Starts out of order
    // are the caller's mistake: they are passed over, and the runs' own check decides as for any other boundary.
    std::vector<qsizetype> granice;
    for (const uint64_t p : poczatkiCzesci) {
        if (static_cast<qsizetype>(p) >= plik.position() && static_cast<qsizetype>(p) < tekst.size() &&
            (granice.empty() || static_cast<qsizetype>(p) >= granice.back())) {
            granice.push_back(static_cast<qsizetype>(p));
        }
    }
    if (granice.size() > 1 && granice.front() == plik.position() && *h >= 0) {
        if (auto elementy = CzytajElementyRownolegle(tekst, granice, *h, plik.textIsCp1250(), pamiec)) {
            dane.Wektor->Elementy = std::move(*elementy);
            return dane;
        }
        // Whatever the runs made of it, the reading on from here decides, with its own error and line number.
    }
    CzytajElementy(plik, *h, *dane.Wektor, rachunek);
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
