// mcGrafika_pliki.cpp: drawings in text files of one value a line: the element record shared with the project
// member, the MGF block and its writer variant, the older layout and the MCF layout.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

using platform::LineReader;
using platform::LineWriter;
using platform::lowByte;
using platform::lowWord;

namespace {

// ---- style codes: the files number pen and brush styles their own way ----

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

int KodPiora(int32_t styl)
{
    return Przelicz(KodyPiora, styl, 7);
}

int StylPiora(int64_t kod)
{
    return Przelicz(StylePiora, kod, 0);
}

int KodPedzla(int32_t styl)
{
    return Przelicz(KodyPedzla, styl, 8);
}

int StylPedzla(int64_t kod)
{
    return Przelicz(StylePedzla, kod, 0);
}

std::string Tekst(LineReader& plik)
{
    return plik.utf8Line();
}

// ---- the record's parts ----

void ZapiszWzor(LineWriter& plik, const MalyWektor<float>& wzor)
{
    plik.integer(static_cast<int64_t>(wzor.size()));
    for (float v : wzor) {
        plik.single(v);
    }
}

void CzytajWzor(LineReader& plik, MalyWektor<float>& wzor, TRachunekPamieci* rachunek)
{
    // The count only says how many lines follow; the pattern grows as they are read.
    const int64_t p = plik.integer();
    if (rachunek) {
        rachunek->Obciaz(p, 2 * sizeof(float), plik.lineNumber());
    }
    for (int64_t i = 0; i < p; ++i) {
        wzor.push_back(static_cast<float>(plik.real()));
    }
}

// Fill colour and brush code, with the hatch scale before them and rotation and centre after them as the layout has.
void ZapiszWypelnienie(LineWriter& plik, const GElement& el, bool skala, bool obrotISrodek)
{
    if (skala) {
        plik.integer(el.SkalaKreskowania);
    }
    plik.integer(el.KolorWypelnienia);
    plik.integer(KodPedzla(el.StylPedzla));
    if (obrotISrodek) {
        plik.integer(el.Obrot);
        plik.real(el.Srodek.X);
        plik.real(el.Srodek.Y);
    }
}

void CzytajWypelnienie(LineReader& plik, GElement& el)
{
    el.SkalaKreskowania = static_cast<int32_t>(plik.integer());
    el.KolorWypelnienia = static_cast<TColor>(plik.integer());
    el.StylPedzla = StylPedzla(plik.integer());
    el.Obrot = lowWord(plik.integer());
    el.Srodek.X = plik.real();
    el.Srodek.Y = plik.real();
}

void ZapiszTekstElementu(LineWriter& plik, const GElement& el)
{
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
    ZapiszTekstBloku(plik, el.NazwaCzcionki);
    ZapiszTekstBloku(plik, el.Tekst);
}

// The font fields from the text angle to the character set, as every layout stores them.
void CzytajCzcionke(LineReader& plik, GElement& el)
{
    el.KatTekstu = lowWord(plik.integer());
    el.OrientacjaTekstu = lowWord(plik.integer());
    el.WysokoscZaokraglona = lowWord(plik.integer());
    el.SzerokoscZnaku = lowWord(plik.integer());
    el.WagaCzcionki = lowWord(plik.integer());
    el.Podkreslenie = lowByte(plik.integer());
    el.Przekreslenie = lowByte(plik.integer());
    el.Kursywa = lowByte(plik.integer());
    el.ZestawZnakow = lowByte(plik.integer());
}

void CzytajTekstElementu(LineReader& plik, GElement& el)
{
    el.Obrot = lowWord(plik.integer());
    CzytajCzcionke(plik, el);
    el.TrybTekstu = lowByte(plik.integer());
    el.NazwaCzcionki = Tekst(plik);
    el.Tekst = Tekst(plik);
    el.WysokoscTekstu = el.WysokoscZaokraglona;
}

// "Punkty", the last index and the coordinates; or "Brak punktów" for an ellipse or an element without points.
void ZapiszPunkty(LineWriter& plik, const GElement& el)
{
    // An ellipse is stored by its centre and radii; its outline is rebuilt on reading.
    if (el.Rodzaj == rgElipsa || el.Punkty.empty()) {
        plik.lineUtf8("Brak punktów");
        return;
    }
    plik.lineUtf8("Punkty");
    plik.integer(static_cast<int64_t>(el.Punkty.size()) - 1);
    for (const DPunktXY& p : el.Punkty) {
        plik.real(p.X);
        plik.real(p.Y);
    }
}

// After "Punkty": the last index, then X and Y of each point; a negative index reads none, except that the project
// member refuses an index below -1.
std::vector<DPunktXY> CzytajListePunktow(LineReader& plik, bool scisle = false, TRachunekPamieci* rachunek = nullptr)
{
    const int64_t hp = plik.integer();
    if (scisle && hp < -1) {
        throw platform::InOutError("Nieprawidłowa liczba punktów w wierszu " + std::to_string(plik.lineNumber()));
    }
    if (rachunek && hp >= 0) {
        // The list as it grows may hold up to twice what it is filled with.
        rachunek->Obciaz(hp + 1, 2 * sizeof(DPunktXY), plik.lineNumber());
    }
    std::vector<DPunktXY> punkty;
    // The count only sizes a bounded reservation; the list grows past it as the lines are read.
    punkty.reserve(static_cast<size_t>(std::clamp<int64_t>(hp + 1, 0, 16)));
    for (int64_t i = 0; i <= hp; ++i) {
        DPunktXY p;
        p.X = plik.real();
        p.Y = plik.real();
        punkty.push_back(p);
    }
    return punkty;
}

// The older layout's per-kind lines.
void CzytajStarszy(LineReader& plik, GElement& el, bool pro)
{
    switch (el.Rodzaj) {
    case rgLinia:
    case rgLamana:
    case rgLuk: {
        el.Promien = plik.real();
        std::string typ = Tekst(plik);
        el.NazwaTypuLinii = pro ? std::move(typ) : std::string("Warstwa");
        break;
    }
    case rgWielokat:
        el.KolorWypelnienia = static_cast<TColor>(plik.integer());
        el.StylPedzla = StylPedzla(plik.integer());
        el.Obrot = lowWord(plik.integer());
        if (!pro) {
            el.Obrot = 0;
        }
        break;
    case rgZaokraglonyProstokat:
    case rgWycinek:
    case rgCieciwa:
        el.KolorWypelnienia = static_cast<TColor>(plik.integer());
        el.StylPedzla = StylPedzla(plik.integer());
        break;
    case rgTekst:
        CzytajTekstElementu(plik, el);
        break;
    case rgEtykieta:
        el.KolorWypelnienia = static_cast<TColor>(plik.integer());
        el.StylPedzla = StylPedzla(plik.integer());
        CzytajTekstElementu(plik, el);
        break;
    default:
        break;
    }
}

} // namespace

// ---- what reading may build ----

bool TBudzetPamieci::Pobierz(uint64_t n)
{
    uint64_t zostalo = mZostalo.load(std::memory_order_relaxed);
    do {
        if (n > zostalo) {
            return false;
        }
    } while (!mZostalo.compare_exchange_weak(zostalo, zostalo - n, std::memory_order_relaxed));
    return true;
}

TRachunekPamieci::~TRachunekPamieci()
{
    if (mBudzet) {
        mBudzet->Oddaj(mZapas);
    }
}

void TRachunekPamieci::Obciaz(int64_t n, size_t rozmiar, int64_t wiersz)
{
    if (!mBudzet || n <= 0 || rozmiar == 0) {
        return;
    }
    constexpr uint64_t Porcja = uint64_t(1) << 20;
    const uint64_t limit = std::numeric_limits<uint64_t>::max() / rozmiar;
    const uint64_t bajty = uint64_t(n) > limit ? std::numeric_limits<uint64_t>::max() : uint64_t(n) * rozmiar;
    if (bajty <= mZapas) {
        mZapas -= bajty;
        return;
    }
    const uint64_t brak = bajty - mZapas;
    const uint64_t porcja = std::max(brak, Porcja);
    if (mBudzet->Pobierz(porcja)) {
        mZapas = porcja - brak;
        return;
    }
    if (mBudzet->Pobierz(brak)) {
        mZapas = 0;
        return;
    }
    throw platform::InOutError("Plik zbudowałby więcej, niż pozwala pamięć komputera (wiersz " +
                               std::to_string(wiersz) + ")");
}

// ---- one element record ----

void ZapiszTekstBloku(LineWriter& plik, const std::string& s)
{
    // Valid UTF-8 goes out as it is (a U+FEFF at its start included); other bytes are taken for CP1250.
    if (QByteArrayView(s.data(), static_cast<qsizetype>(s.size())).isValidUtf8()) {
        plik.lineUtf8(s);
    } else {
        plik.line(platform::decodeUtf8OrCp1250(s));
    }
}

void ZapiszElementBloku(LineWriter& plik, const GElement& el, TUkladPliku uklad)
{
    const bool podklad = uklad == TUkladPliku::Podklad;
    plik.integer(el.Rodzaj);
    plik.integer(el.Warstwa);
    plik.integer(el.Ramka.Left);
    plik.integer(el.Ramka.Top);
    plik.integer(el.Ramka.Right);
    plik.integer(el.Ramka.Bottom);
    plik.integer(el.GruboscPiora);
    plik.integer(el.KolorPiora);
    plik.integer(KodPiora(el.StylPiora));
    if (uklad == TUkladPliku::Projekt) {
        plik.real(el.SkalaWzoru);
        plik.real(el.SkalaTypuLinii);
        ZapiszWzor(plik, el.WzorLinii);
        ZapiszWzor(plik, el.WzorTypuLinii);
    }
    switch (el.Rodzaj) {
    case rgLinia:
    case rgLamana:
    case rgLuk:
        plik.real(el.Promien);
        ZapiszTekstBloku(plik, el.NazwaTypuLinii);
        break;
    case rgProstokat:
    case rgWielokat:
        ZapiszWypelnienie(plik, el, !podklad, true);
        break;
    case rgElipsa:
        ZapiszWypelnienie(plik, el, !podklad, true);
        plik.real(el.Promienie.X);
        plik.real(el.Promienie.Y);
        break;
    case rgZaokraglonyProstokat:
    case rgWycinek:
    case rgCieciwa:
        if (podklad) {
            ZapiszWypelnienie(plik, el, false, false);
        }
        break;
    case rgTekst:
        ZapiszTekstElementu(plik, el);
        break;
    case rgWymiar:
        if (podklad) {
            plik.integer(el.Obrot);
            plik.integer(el.WysokoscZaokraglona);
            plik.integer(el.WagaCzcionki);
            plik.integer(el.Kursywa);
            plik.integer(el.TrybTekstu);
            ZapiszTekstBloku(plik, el.NazwaCzcionki);
            ZapiszTekstBloku(plik, el.Tekst);
        }
        break;
    default:
        break;
    }
    ZapiszPunkty(plik, el);
}

void CzytajElementBloku(LineReader& plik, GElement& el, TUkladPliku uklad, bool wzoryPRO, TRachunekPamieci* rachunek)
{
    el.Rodzaj = lowByte(plik.integer());
    el.Warstwa = static_cast<int32_t>(plik.integer());
    el.Ramka.Left = static_cast<int32_t>(plik.integer());
    el.Ramka.Top = static_cast<int32_t>(plik.integer());
    el.Ramka.Right = static_cast<int32_t>(plik.integer());
    el.Ramka.Bottom = static_cast<int32_t>(plik.integer());
    el.GruboscPiora = lowByte(plik.integer());
    el.KolorPiora = static_cast<TColor>(plik.integer());
    const int64_t kodPiora = plik.integer();
    el.StylPiora = StylPiora(kodPiora);
    const bool starszy = uklad == TUkladPliku::Starszy || uklad == TUkladPliku::StarszyPRO;
    if (uklad == TUkladPliku::Projekt) {
        el.SkalaWzoru = plik.real();
        el.SkalaTypuLinii = plik.real();
        CzytajWzor(plik, el.WzorLinii, rachunek);
        CzytajWzor(plik, el.WzorTypuLinii, rachunek);
    } else if (wzoryPRO && kodPiora == 2) {
        el.WzorLinii = {15.0f, 5.0f};
        el.WzorTypuLinii = {15.0f, 5.0f};
        el.SkalaWzoru = 1.0;
        el.SkalaTypuLinii = 1.0;
    }
    if (starszy) {
        CzytajStarszy(plik, el, uklad == TUkladPliku::StarszyPRO);
    } else {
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
            if (rachunek) {
                rachunek->Obciaz(60, sizeof(DPunktXY), plik.lineNumber());
            }
            OdbudujElipse(el);
            break;
        case rgTekst:
            CzytajTekstElementu(plik, el);
            el.StylPedzla = 1;
            break;
        default:
            break;
        }
    }
    // Any line but "Punkty" leaves the points as they are (an ellipse keeps its rebuilt outline).
    if (plik.rawView() == "Punkty") {
        el.Punkty = CzytajListePunktow(plik, uklad == TUkladPliku::Projekt, rachunek);
    }
    if (uklad == TUkladPliku::Starszy) {
        UstalSrodek(el);
    } else if (uklad == TUkladPliku::StarszyPRO && el.Rodzaj == rgEtykieta) {
        const auto& p = el.Punkty;
        el.Srodek = p.empty() ? DPunkt{} : DPunkt{p[0].X, p[0].Y, 0.0};
        el.Promienie = p.size() < 3 ? DPunkt{} : DPunkt{std::abs(p[2].X - p[0].X), std::abs(p[2].Y - p[0].Y), 0.0};
        UstalRamkeTekstuPRO(el);
    }
}

// ---- outlines and frames ----

namespace {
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

// p turned about c by the angle whose cosine and sine are given.
void ObrocWokol(DPunktXY& p, const DPunkt& c, double cosT, double sinT)
{
    const double dx = p.X - c.X;
    const double dy = p.Y - c.Y;
    p.X = c.X + dx * cosT - dy * sinT;
    p.Y = c.Y + dx * sinT + dy * cosT;
}
} // namespace

void OdbudujElipse(GElement& el)
{
    static const TKatyElipsy katy;
    const double cx = el.Srodek.X;
    const double cy = el.Srodek.Y;
    const double t = el.Obrot * std::numbers::pi / 180.0;
    const double c = std::cos(t);
    const double s = std::sin(t);
    el.Punkty.resize(60);
    for (size_t m = 0; m < 60; ++m) {
        const double dx = el.Promienie.X * katy.Cos[m];
        const double dy = el.Promienie.Y * katy.Sin[m];
        el.Punkty[m] = DPunkt{cx + dx * c - dy * s, cy + dx * s + dy * c, 0.0};
    }
}

void UstalRamkeTekstuPRO(GElement& el)
{
    if (el.Punkty.size() < 5) {
        el.Punkty.resize(5);
    }
    auto& p = el.Punkty;
    const DPunkt c = el.Srodek;
    const DPunkt r = el.Promienie;
    const double k = SkalaRysunku / 500.0;
    const uint16_t obrot = el.Obrot;
    p[0] = {c.X, c.Y};
    p[1] = {c.X + r.X, c.Y};
    p[2] = {c.X + r.X, c.Y - r.Y};
    p[3] = {c.X, c.Y - r.Y};
    if (obrot > 180) {
        p[4] = {p[2].X - k, p[2].Y + k};
        if (el.TrybTekstu == 1) {
            p[4].X -= el.WysokoscZaokraglona;
        }
        el.KatTekstu = static_cast<uint16_t>(10 * obrot + 900);
    } else {
        p[4] = {p[0].X + k, p[0].Y - k};
        if (el.TrybTekstu == 1) {
            p[4].X += el.WysokoscZaokraglona;
        }
        el.KatTekstu = static_cast<uint16_t>(10 * obrot + 2700);
    }
    el.OrientacjaTekstu = el.KatTekstu;
    if (obrot != 0) {
        const double t = obrot * std::numbers::pi / 180.0;
        const double cosT = std::cos(t);
        const double sinT = std::sin(t);
        for (int i = 1; i <= 4; ++i) {
            ObrocWokol(p[i], c, cosT, sinT);
        }
    }
}

// ---- blocks ----

namespace {

// The block head and the records; the variant leaves framed labels out.
void ZapiszBlok(LineWriter& plik, const GGrafika& g, TUkladPliku uklad)
{
    if (g.Elementy.empty()) {
        plik.lineUtf8("Brak elementów");
        return;
    }
    const bool podklad = uklad == TUkladPliku::Podklad;
    int64_t liczba = 0;
    for (const auto& el : g.Elementy) {
        liczba += !(podklad && el->Rodzaj == rgEtykieta);
    }
    plik.lineUtf8("Elementy");
    plik.integer(liczba - 1);
    for (const auto& el : g.Elementy) {
        if (!(podklad && el->Rodzaj == rgEtykieta)) {
            ZapiszElementBloku(plik, *el, uklad);
        }
    }
}

// After the head "Elementy": the last index (signed; below 0 no elements) and the records, into a new list.
std::vector<std::unique_ptr<GElement>> CzytajBlok(LineReader& plik, TUkladPliku uklad, bool wzoryPRO)
{
    const int64_t n = plik.integer();
    std::vector<std::unique_ptr<GElement>> lista;
    lista.reserve(static_cast<size_t>(std::clamp<int64_t>(n + 1, 0, 1024)));
    for (int64_t i = 0; i <= n; ++i) {
        auto el = std::make_unique<GElement>();
        CzytajElementBloku(plik, *el, uklad, wzoryPRO);
        lista.push_back(std::move(el));
    }
    return lista;
}

// One MCF record into a zero-filled element.
void CzytajElementMCF(LineReader& plik, GElement& el)
{
    const int64_t kod = plik.integer();
    switch (kod) {
    case 3:
        el.Rodzaj = rgElipsa;
        break;
    case 5:
        el.Rodzaj = rgLamana;
        break;
    case 11:
        el.Rodzaj = rgBrak;
        break;
    case 12:
        el.Rodzaj = rgTekst;
        break;
    default:
        el.Rodzaj = lowByte(kod);
    }
    el.GruboscPiora = lowByte(plik.integer());
    el.KolorPiora = static_cast<TColor>(plik.integer());
    el.StylPiora = StylPiora(plik.integer());
    el.KolorWypelnienia = static_cast<TColor>(plik.integer());
    el.StylPedzla = StylPedzla(plik.integer());
    plik.rawView();
    CzytajCzcionke(plik, el);
    el.NazwaCzcionki = Tekst(plik);
    el.Tekst = Tekst(plik);
    el.Ramka.Left = static_cast<int32_t>(plik.integer());
    el.Ramka.Top = static_cast<int32_t>(plik.integer());
    el.Ramka.Right = static_cast<int32_t>(plik.integer());
    el.Ramka.Bottom = static_cast<int32_t>(plik.integer());
    for (int i = 0; i < 4; ++i) {
        plik.rawView();
    }
    el.Promien = plik.real();
    if (plik.rawView() == "Punkty") {
        el.Punkty = CzytajListePunktow(plik);
    }
    if (plik.rawView() == "Pointy") {
        const int64_t n = plik.integer();
        for (int64_t i = 0; i <= n; ++i) {
            plik.rawView();
            plik.rawView();
        }
    }
}

LineReader OtworzDoOdczytu(const QString& nazwa)
{
    LineReader plik = LineReader::fromFile(nazwa);
    plik.setSkipEmptyLines(true);
    return plik;
}

// True when the next line is the block head "Elementy"; an ended file has no block.
bool Naglowek(LineReader& plik)
{
    return !plik.eof() && plik.rawView() == "Elementy";
}

// Empty lines before a number are skipped while the block is read; the caller's setting comes back after it.
class PomijaniePustych {
  public:
    explicit PomijaniePustych(LineReader& plik) : mPlik(plik), mBylo(plik.skipEmptyLines())
    {
        plik.setSkipEmptyLines(true);
    }
    ~PomijaniePustych() { mPlik.setSkipEmptyLines(mBylo); }
    PomijaniePustych(const PomijaniePustych&) = delete;
    PomijaniePustych& operator=(const PomijaniePustych&) = delete;

  private:
    LineReader& mPlik;
    bool mBylo;
};

} // namespace

void GGrafika::ZapiszMGF(const QString& NazwaPliku)
{
    LineWriter plik(NazwaPliku);
    ZapiszBlok(plik, *this, TUkladPliku::MGF);
    plik.commit();
}

void GGrafika::PodkladMGF(const QString& NazwaPliku)
{
    LineWriter plik(NazwaPliku);
    ZapiszBlok(plik, *this, TUkladPliku::Podklad);
    plik.commit();
}

void GGrafika::DopiszDoPRO(LineWriter& PlikProjektu)
{
    ZapiszBlok(PlikProjektu, *this, TUkladPliku::MGF);
}

void GGrafika::CzytajMGF(const QString& NazwaPliku)
{
    LineReader plik = OtworzDoOdczytu(NazwaPliku);
    if (Naglowek(plik)) {
        Elementy = CzytajBlok(plik, TUkladPliku::MGF, false);
    }
}

void GGrafika::CzytajMGFold(const QString& NazwaPliku)
{
    LineReader plik = OtworzDoOdczytu(NazwaPliku);
    if (Naglowek(plik)) {
        Elementy = CzytajBlok(plik, TUkladPliku::Starszy, false);
    }
}

void GGrafika::CzytajMCF(const QString& NazwaPliku)
{
    LineReader plik = OtworzDoOdczytu(NazwaPliku);
    if (!Naglowek(plik)) {
        return;
    }
    const int64_t n = plik.integer();
    std::vector<std::unique_ptr<GElement>> lista;
    for (int64_t i = 0; i <= n; ++i) {
        auto el = std::make_unique<GElement>();
        CzytajElementMCF(plik, *el);
        lista.push_back(std::move(el));
    }
    Elementy = std::move(lista);
}

void GGrafika::OdpiszOdPRO(LineReader& PlikProjektu)
{
    const PomijaniePustych pomijanie(PlikProjektu);
    std::vector<std::unique_ptr<GElement>> lista;
    if (Naglowek(PlikProjektu)) {
        lista = CzytajBlok(PlikProjektu, TUkladPliku::MGF, true);
    }
    Inicjuj();
    Elementy = std::move(lista);
}

void GGrafika::OdpiszOdPROold(LineReader& PlikProjektu)
{
    const PomijaniePustych pomijanie(PlikProjektu);
    std::vector<std::unique_ptr<GElement>> lista;
    if (Naglowek(PlikProjektu)) {
        lista = CzytajBlok(PlikProjektu, TUkladPliku::StarszyPRO, false);
    }
    Inicjuj();
    Elementy = std::move(lista);
}
