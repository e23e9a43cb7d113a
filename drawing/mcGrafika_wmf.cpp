// mcGrafika_wmf.cpp: Windows metafiles read into drawing elements: the records walked with one current pen, brush
// and font, every size and count checked against the file, then the elements moved into map units.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "platform/numbers.h"

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>

#include <cmath>
#include <numbers>
#include <stdexcept>

uint32_t LicznikWMF = 0;

namespace {

using platform::rnd;

// A record or value that does not fit in the file.
struct BladWMF : std::runtime_error {
    BladWMF() : std::runtime_error("wmf") {}
};

// Little-endian reads inside [poczatek, koniec) of the file; nothing is read past that range.
class Czytnik {
  public:
    Czytnik(const QByteArray& dane, qsizetype poczatek, qsizetype koniec)
        : mDane(reinterpret_cast<const unsigned char*>(dane.constData())), mPoz(poczatek), mKoniec(koniec)
    {
    }
    uint16_t Slowo()
    {
        Wymagaj(2);
        const uint16_t v = static_cast<uint16_t>(mDane[mPoz] | (mDane[mPoz + 1] << 8));
        mPoz += 2;
        return v;
    }
    int16_t Krotka() { return static_cast<int16_t>(Slowo()); }
    uint32_t Dlugie()
    {
        const uint32_t lo = Slowo();
        return lo | (uint32_t(Slowo()) << 16);
    }
    uint8_t Bajt()
    {
        Wymagaj(1);
        return mDane[mPoz++];
    }
    QByteArray Bajty(qsizetype n)
    {
        Wymagaj(n);
        QByteArray b(reinterpret_cast<const char*>(mDane + mPoz), n);
        mPoz += n;
        return b;
    }
    void Pomin(qsizetype n)
    {
        Wymagaj(n);
        mPoz += n;
    }
    // Bytes left before the end of the record.
    qsizetype Pozostalo() const { return mKoniec - mPoz; }

  private:
    void Wymagaj(qsizetype n) const
    {
        if (n < 0 || mKoniec - mPoz < n) {
            throw BladWMF();
        }
    }
    const unsigned char* mDane;
    qsizetype mPoz;
    qsizetype mKoniec;
};

// The current drawing objects: the values a deleted object falls back to are also the start values.
struct GObiekt {
    int32_t StylPiora = 0;
    uint16_t GruboscPiora = 1;
    TColor KolorPiora = 0;
    int32_t StylPedzla = 1;
    TColor KolorWypelnienia = 0xFFFFFF;
    std::string NazwaCzcionki;
    uint16_t Nachylenie = 0;
    uint16_t Orientacja = 0;
    int32_t WysokoscTekstu = 0;
    uint16_t SzerokoscZnaku = 0;
    uint16_t Waga = 0;
    uint8_t Podkreslenie = 0;
    uint8_t Przekreslenie = 0;
    uint8_t Kursywa = 0;
    uint8_t ZestawZnakow = 0;
    TColor KolorTekstu = 0;

    void ZerujPioro()
    {
        GruboscPiora = 1;
        KolorPiora = 0;
        StylPiora = 0;
    }
    void ZerujPedzel()
    {
        KolorWypelnienia = 0xFFFFFF;
        StylPedzla = 1;
    }
    void ZerujCzcionke()
    {
        NazwaCzcionki.clear();
        Nachylenie = Orientacja = SzerokoscZnaku = Waga = 0;
        WysokoscTekstu = 0;
        Podkreslenie = Przekreslenie = Kursywa = ZestawZnakow = 0;
        KolorTekstu = 0;
    }
};

int32_t StylPioraWMF(uint16_t styl, int32_t biezacy)
{
    // The low bits are the style; end-cap and join flags sit above them.
    switch (styl & 0x0F) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        return styl & 0x0F;
    case 5:
        return 7;
    case 6:
        return 5;
    default:
        return biezacy;
    }
}

int32_t StylPedzlaWMF(uint16_t styl, uint16_t kreskowanie)
{
    if (styl == 0) {
        return 0;
    }
    if (styl == 2 && kreskowanie <= 5) {
        return 2 + kreskowanie;
    }
    return 1;
}

void Pioro(GElement& el, const GObiekt& o)
{
    el.GruboscPiora = static_cast<uint8_t>(o.GruboscPiora & 0xFF);
    el.KolorPiora = o.KolorPiora;
    el.StylPiora = o.StylPiora;
}

void PioroIPedzel(GElement& el, const GObiekt& o)
{
    Pioro(el, o);
    el.KolorWypelnienia = o.KolorWypelnienia;
    el.StylPedzla = o.StylPedzla;
}

std::string TekstCP1250(const QByteArray& bajty)
{
    const qsizetype zero = bajty.indexOf('\0');
    QStringDecoder cp1250("windows-1250");
    const QString t = cp1250(zero < 0 ? bajty : bajty.left(zero));
    return t.toStdString();
}

constexpr size_t MaksTekstu = 64;

// The state of one read: the current objects, the position, the extents and the elements read so far.
struct Odczyt {
    GObiekt o;
    int ostatni = 0; // kind created last: 1 pen, 2 brush, 3 font
    double x = 0;
    double y = 0;
    int32_t Szerokosc;
    int32_t Wysokosc;
    std::vector<std::unique_ptr<GElement>> elementy;

    Odczyt(int32_t szer, int32_t wys) : y(wys), Szerokosc(szer), Wysokosc(wys) {}

    DPunkt Punkt(int16_t px, int16_t py) const { return {double(px), double(Wysokosc - py), 0.0}; }

    GElement& Nowy(uint8_t rodzaj)
    {
        elementy.push_back(std::make_unique<GElement>());
        elementy.back()->Rodzaj = rodzaj;
        return *elementy.back();
    }

    void Tekst(Czytnik& r, int16_t px, int16_t py, qsizetype dlugosc)
    {
        const qsizetype n = std::min<qsizetype>(dlugosc, MaksTekstu);
        GElement& el = Nowy(rgTekst);
        el.Tekst = TekstCP1250(r.Bajty(n));
        el.KolorPiora = o.KolorTekstu;
        el.WysokoscZaokraglona = static_cast<uint16_t>(o.WysokoscTekstu & 0xFFFF);
        el.SzerokoscZnaku = o.SzerokoscZnaku;
        el.KatTekstu = o.Nachylenie;
        el.OrientacjaTekstu = o.Orientacja;
        el.WagaCzcionki = o.Waga;
        el.Podkreslenie = o.Podkreslenie;
        el.Przekreslenie = o.Przekreslenie;
        el.Kursywa = o.Kursywa;
        el.NazwaCzcionki = o.NazwaCzcionki;
        const DPunkt p0 = Punkt(px, py);
        const double h = o.WysokoscTekstu;
        const double w = rnd(double(int64_t(n) * o.WysokoscTekstu) / 1.8);
        el.Punkty = {p0, {p0.X, p0.Y + h, 0}, {p0.X + w, p0.Y + h, 0}, {p0.X + w, p0.Y, 0}};
    }

    // Points of a polygon or polyline record: the count must fit the record.
    std::vector<DPunkt> Punkty(Czytnik& r)
    {
        const int16_t n = r.Krotka();
        std::vector<DPunkt> p;
        for (int i = 0; i < n; ++i) {
            const int16_t px = r.Krotka();
            const int16_t py = r.Krotka();
            p.push_back(Punkt(px, py));
        }
        return p;
    }

    // Box records: bottom, right, top, left after the parameters read before them.
    void Prostokat(Czytnik& r, GElement& el)
    {
        const int16_t dol = r.Krotka();
        const int16_t prawo = r.Krotka();
        const int16_t gora = r.Krotka();
        const int16_t lewo = r.Krotka();
        el.Punkty.push_back(Punkt(lewo, gora));
        el.Punkty.push_back(Punkt(prawo, dol));
    }

    void Rekord(uint16_t funkcja, Czytnik& r)
    {
        switch (funkcja) {
        case 0x01F0: // DELETEOBJECT
            r.Slowo();
            if (ostatni == 1) {
                o.ZerujPioro();
            } else if (ostatni == 2) {
                o.ZerujPedzel();
            } else if (ostatni == 3) {
                o.ZerujCzcionke();
            }
            break;
        case 0x0209: // SETTEXTCOLOR
            o.KolorTekstu = static_cast<TColor>(r.Dlugie());
            break;
        case 0x020C: // SETWINDOWEXT
            Wysokosc = r.Krotka();
            Szerokosc = r.Krotka();
            break;
        case 0x0214: { // MOVETO
            const int16_t py = r.Krotka();
            const int16_t px = r.Krotka();
            const DPunkt p = Punkt(px, py);
            x = p.X;
            y = p.Y;
            break;
        }
        case 0x0213: { // LINETO
            const int16_t py = r.Krotka();
            const int16_t px = r.Krotka();
            GElement& el = Nowy(rgLinia);
            Pioro(el, o);
            const DPunkt p = Punkt(px, py);
            el.Punkty = {{x, y, 0}, p};
            x = p.X;
            y = p.Y;
            break;
        }
        case 0x02FA: { // CREATEPENINDIRECT
            const uint16_t styl = r.Slowo();
            const uint16_t szer = r.Slowo();
            r.Slowo();
            const TColor kolor = static_cast<TColor>(r.Dlugie());
            o.StylPiora = StylPioraWMF(styl, o.StylPiora);
            o.GruboscPiora = szer;
            o.KolorPiora = kolor;
            ostatni = 1;
            break;
        }
        case 0x02FB: { // CREATEFONTINDIRECT
            const int16_t h = r.Krotka();
            // Negative heights give the character height, positive ones the cell; both are taken by size.
            o.WysokoscTekstu = rnd(std::max(std::abs(int32_t(h)) - 1, 0) * 1.2);
            o.SzerokoscZnaku = r.Slowo();
            o.Nachylenie = r.Slowo();
            o.Orientacja = r.Slowo();
            o.Waga = r.Slowo();
            o.Kursywa = r.Bajt();
            o.Podkreslenie = r.Bajt();
            o.Przekreslenie = r.Bajt();
            o.ZestawZnakow = r.Bajt();
            r.Pomin(4);
            // Writers size the record to the name and its zero; the face name field holds at most 32 bytes.
            o.NazwaCzcionki = TekstCP1250(r.Bajty(std::min<qsizetype>(32, r.Pozostalo())));
            ostatni = 3;
            break;
        }
        case 0x02FC: { // CREATEBRUSHINDIRECT
            const uint16_t styl = r.Slowo();
            const TColor kolor = static_cast<TColor>(r.Dlugie());
            const uint16_t kreskowanie = r.Slowo();
            o.StylPedzla = StylPedzlaWMF(styl, kreskowanie);
            o.KolorWypelnienia = kolor;
            ostatni = 2;
            break;
        }
        case 0x0324:   // POLYGON
        case 0x0325: { // POLYLINE
            auto punkty = Punkty(r);
            if (punkty.empty()) {
                break;
            }
            GElement& el = Nowy(funkcja == 0x0324 ? rgWielokat : rgLamana);
            if (funkcja == 0x0324) {
                PioroIPedzel(el, o);
            } else {
                Pioro(el, o);
            }
            el.Punkty.assign(punkty.begin(), punkty.end());
            break;
        }
        case 0x0418:   // ELLIPSE
        case 0x041B: { // RECTANGLE
            GElement& el = Nowy(funkcja == 0x0418 ? rgElipsa : rgProstokat);
            PioroIPedzel(el, o);
            Prostokat(r, el);
            break;
        }
        case 0x041F: { // SETPIXEL
            const TColor kolor = static_cast<TColor>(r.Dlugie());
            const int16_t py = r.Krotka();
            const int16_t px = r.Krotka();
            GElement& el = Nowy(rgPunkt);
            el.KolorPiora = kolor;
            el.Punkty = {Punkt(px, py)};
            break;
        }
        case 0x0521: { // TEXTOUT
            const int16_t dlugosc = r.Krotka();
            if (dlugosc < 0) {
                throw BladWMF();
            }
            // The string is padded to a whole word; the position follows it.
            Czytnik tekst = r;
            r.Pomin(dlugosc + (dlugosc & 1));
            const int16_t py = r.Krotka();
            const int16_t px = r.Krotka();
            Tekst(tekst, px, py, dlugosc);
            break;
        }
        case 0x061C: { // ROUNDRECT
            const int16_t wysRogu = r.Krotka();
            const int16_t szerRogu = r.Krotka();
            GElement& el = Nowy(rgZaokraglonyProstokat);
            PioroIPedzel(el, o);
            Prostokat(r, el);
            el.Punkty.push_back({double(szerRogu), double(wysRogu), 0});
            break;
        }
        case 0x0817:   // ARC
        case 0x081A:   // PIE
        case 0x0830: { // CHORD
            const int16_t ky = r.Krotka();
            const int16_t kx = r.Krotka();
            const int16_t py = r.Krotka();
            const int16_t px = r.Krotka();
            GElement& el = Nowy(funkcja == 0x0817 ? rgLuk : funkcja == 0x081A ? rgWycinek : rgCieciwa);
            if (funkcja == 0x0817) {
                Pioro(el, o);
            } else {
                PioroIPedzel(el, o);
            }
            Prostokat(r, el);
            el.Punkty.push_back(Punkt(px, py));
            el.Punkty.push_back(Punkt(kx, ky));
            break;
        }
        case 0x0A32: { // EXTTEXTOUT
            const int16_t py = r.Krotka();
            const int16_t px = r.Krotka();
            const int16_t dlugosc = r.Krotka();
            const uint16_t opcje = r.Slowo();
            if (dlugosc < 0) {
                throw BladWMF();
            }
            // Clipped or opaque text carries its rectangle before the string.
            if (opcje & 0x0006) {
                r.Pomin(8);
            }
            Tekst(r, px, py, dlugosc);
            break;
        }
        default:
            break;
        }
    }
};

constexpr qsizetype NaglowekZwykly = 18;
constexpr qsizetype NaglowekZKluczem = 40;

// Where the records start; raises BladWMF when the file is shorter than its header.
qsizetype PoczatekRekordow(const QByteArray& dane)
{
    Czytnik naglowek(dane, 0, dane.size());
    const qsizetype start = naglowek.Dlugie() == 0x9AC6CDD7u ? NaglowekZKluczem : NaglowekZwykly;
    if (dane.size() < start) {
        throw BladWMF();
    }
    return start;
}

// The records into elements of odczyt, up to the EOF record or the end of the file. Raises BladWMF at a damaged
// record, its 6-byte head cut by the end of the file included; the elements read before it stay in odczyt.
void CzytajRekordy(const QByteArray& dane, qsizetype start, Odczyt& odczyt)
{
    qsizetype p = start;
    while (p < dane.size()) {
        Czytnik r(dane, p, dane.size());
        const uint32_t rozmiar = r.Dlugie();
        const uint16_t funkcja = r.Slowo();
        if (funkcja == 0x0000) { // EOF
            break;
        }
        // A record holds at least its size and function; it may not run past the file.
        if (rozmiar < 3 || qint64(rozmiar) * 2 > dane.size() - p) {
            throw BladWMF();
        }
        Czytnik parametry(dane, p + 6, p + qsizetype(rozmiar) * 2);
        odczyt.Rekord(funkcja, parametry);
        p += qsizetype(rozmiar) * 2;
    }
}

// ---- move into map units ----

DPunkt Skaluj(const DPunkt& p, double f)
{
    return {f * p.X, f * p.Y, 0.0};
}

DPunkt Srednia(const std::vector<DPunktXY>& p)
{
    DPunkt s;
    for (const DPunktXY& q : p) {
        s.X += q.X;
        s.Y += q.Y;
    }
    if (!p.empty()) {
        s.X /= double(p.size());
        s.Y /= double(p.size());
    }
    return s;
}

// An arc in box form (box corners, a point toward the start, one toward the end) as its curve, drawn
// counter-clockwise from the start to the end angle, about ten points a radian.
std::vector<DPunktXY> KrzywaLuku(const std::vector<DPunktXY>& p)
{
    const DPunkt c{(p[0].X + p[1].X) / 2, (p[0].Y + p[1].Y) / 2, 0};
    const double rx = std::abs(p[1].X - c.X);
    const double ry = std::abs(p[1].Y - c.Y);
    if (rx == 0 || ry == 0) {
        return {p[2], p[3]};
    }
    const double s = std::atan2((p[2].Y - c.Y) / ry, (p[2].X - c.X) / rx);
    const double k = std::atan2((p[3].Y - c.Y) / ry, (p[3].X - c.X) / rx);
    double w = k - s;
    while (w <= 0) {
        w += 2 * std::numbers::pi;
    }
    const int32_t n = std::max(rnd(10 * w), 1);
    std::vector<DPunktXY> krzywa;
    krzywa.reserve(size_t(n) + 1);
    for (int32_t i = 0; i <= n; ++i) {
        const double t = s + i * w / n;
        krzywa.push_back({c.X + rx * std::cos(t), c.Y + ry * std::sin(t), 0});
    }
    return krzywa;
}

// Points each kind of the reader needs before it is moved.
size_t PotrzebnePunkty(uint8_t rodzaj)
{
    switch (rodzaj) {
    case rgProstokat:
    case rgElipsa:
        return 2;
    case rgLuk:
        return 4;
    default:
        return 0;
    }
}

void Przenies(const GElement& z, GElement& el, double f)
{
    if (z.Punkty.size() < PotrzebnePunkty(z.Rodzaj)) {
        return;
    }
    el.Rodzaj = z.Rodzaj;
    auto wszystkie = [&] {
        el.Punkty.clear();
        for (const DPunktXY& p : z.Punkty) {
            el.Punkty.push_back(Skaluj(p, f));
        }
    };
    auto pioro = [&] {
        el.GruboscPiora = z.GruboscPiora;
        el.KolorPiora = z.KolorPiora;
        el.StylPiora = z.StylPiora;
    };
    auto pedzel = [&] {
        pioro();
        el.KolorWypelnienia = z.KolorWypelnienia;
        el.StylPedzla = z.StylPedzla;
    };
    switch (z.Rodzaj) {
    case rgPunkt:
        el.KolorPiora = z.KolorPiora;
        wszystkie();
        break;
    case rgLinia:
    case rgLamana:
        pioro();
        el.StylPedzla = 1;
        wszystkie();
        if (z.Rodzaj == rgLamana) {
            el.Srodek = Srednia(el.Punkty);
        }
        break;
    case rgProstokat: {
        pedzel();
        const DPunkt a = Skaluj(z.Punkty[0], f);
        const DPunkt b = Skaluj(z.Punkty[1], f);
        el.Punkty = {{a.X, a.Y, 0}, {b.X, a.Y, 0}, {b.X, b.Y, 0}, {a.X, b.Y, 0}};
        el.Srodek = Srednia(el.Punkty);
        break;
    }
    case rgElipsa: {
        pedzel();
        const DPunkt a = Skaluj(z.Punkty[0], f);
        const DPunkt b = Skaluj(z.Punkty[1], f);
        el.Srodek = {(a.X + b.X) / 2, (a.Y + b.Y) / 2, 0};
        el.Promienie = {std::abs(b.X - el.Srodek.X), std::abs(b.Y - el.Srodek.Y), 0};
        el.Punkty.clear();
        for (int j = 0; j < 62; ++j) {
            el.Punkty.push_back({el.Srodek.X + el.Promienie.X * std::cos(j / 10.0),
                                 el.Srodek.Y + el.Promienie.Y * std::sin(j / 10.0), 0});
        }
        break;
    }
    case rgWielokat:
        pedzel();
        wszystkie();
        el.Srodek = Srednia(el.Punkty);
        break;
    case rgZaokraglonyProstokat:
    case rgWycinek:
    case rgCieciwa:
        pedzel();
        wszystkie();
        break;
    case rgLuk:
        pioro();
        el.StylPedzla = 1;
        wszystkie();
        el.Punkty = KrzywaLuku(el.Punkty);
        break;
    case rgTekst: {
        el.KolorPiora = z.KolorPiora;
        el.StylPedzla = 1;
        el.KatTekstu = z.KatTekstu;
        el.OrientacjaTekstu = z.OrientacjaTekstu;
        el.WysokoscTekstu = f * z.WysokoscZaokraglona;
        el.WysokoscZaokraglona = static_cast<uint16_t>(std::clamp(rnd(el.WysokoscTekstu), 0, 0xFFFF));
        el.SzerokoscZnaku = static_cast<uint16_t>(std::clamp(rnd(f * z.SzerokoscZnaku), 0, 0xFFFF));
        el.WagaCzcionki = z.WagaCzcionki;
        el.Podkreslenie = z.Podkreslenie;
        el.Przekreslenie = z.Przekreslenie;
        el.Kursywa = z.Kursywa;
        el.ZestawZnakow = z.ZestawZnakow;
        el.NazwaCzcionki = z.NazwaCzcionki;
        el.TrybTekstu = z.NazwaCzcionki.empty() ? 0 : 1;
        el.Tekst = z.Tekst;
        wszystkie();
        if (el.OrientacjaTekstu > 0 && el.Punkty.size() == 4) {
            const double a = el.OrientacjaTekstu * std::numbers::pi / 1800;
            const DPunkt p0 = el.Punkty[0];
            for (int i = 1; i < 4; ++i) {
                const double dx = el.Punkty[i].X - p0.X;
                const double dy = el.Punkty[i].Y - p0.Y;
                el.Punkty[i] = {std::cos(a) * dx - std::sin(a) * dy + p0.X, std::sin(a) * dx + std::cos(a) * dy + p0.Y,
                                0};
            }
        }
        break;
    }
    default:
        break;
    }
}

} // namespace

void GGrafika::CzytajWMF(const QString& NazwaPliku, const std::function<void(std::string_view)>& Komunikat)
{
    QFile plik(NazwaPliku);
    try {
        if (!plik.open(QIODevice::ReadOnly)) {
            throw BladWMF();
        }
        const QByteArray dane = plik.readAll();
        const qsizetype start = PoczatekRekordow(dane);
        // From here on an error keeps the elements read before it.
        Odczyt odczyt(Szerokosc, Wysokosc);
        bool blad = false;
        try {
            CzytajRekordy(dane, start, odczyt);
        } catch (const BladWMF&) {
            blad = true;
        }
        Szerokosc = odczyt.Szerokosc;
        Wysokosc = odczyt.Wysokosc;
        LicznikWMF = static_cast<uint32_t>(odczyt.elementy.size());
        ElementyWczytane = std::move(odczyt.elementy);
        if (blad) {
            throw BladWMF();
        }
    } catch (const BladWMF&) {
        if (Komunikat) {
            Komunikat("Błąd odczytu pliku .wmf!");
        }
    }
}

void GGrafika::PrzepiszWMF()
{
    const double f = WspolczynnikSkali / WspolczynnikDXF;
    const size_t n = std::min<size_t>(LicznikWMF, ElementyWczytane.size());
    std::vector<std::unique_ptr<GElement>> lista;
    lista.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        auto el = std::make_unique<GElement>();
        if (ElementyWczytane[i]) {
            Przenies(*ElementyWczytane[i], *el, f);
        }
        UstalProstokatElementu(*el);
        lista.push_back(std::move(el));
    }
    Elementy = std::move(lista);
    ElementyWczytane.clear();
    UstalMinMax();
    // The shift to the origin moves the points; the centres go along, or a written ellipse would come back elsewhere.
    const double dx = !Elementy.empty() && Minimum.X > 0.0 ? Minimum.X : 0.0;
    const double dy = !Elementy.empty() && Minimum.Y > 0.0 ? Minimum.Y : 0.0;
    ObetnijMinimum();
    for (const auto& el : Elementy) {
        if (el->Rodzaj == rgLamana || el->Rodzaj == rgProstokat || el->Rodzaj == rgElipsa || el->Rodzaj == rgWielokat) {
            el->Srodek.X -= dx;
            el->Srodek.Y -= dy;
        }
    }
}
