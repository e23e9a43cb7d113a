// mcDxf_odczyt.cpp: the count pass and the read pass of the DXF reader, with the group-code setters and the
// decoding of texts (the code page $DWGCODEPAGE names before AutoCAD 2007, UTF-8 from it, \U+XXXX escapes).
#include "dxf/mcDxf.h"
#include "dxf/mcDxf_linie.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <cstdio>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

using namespace mcdxf_wewn;

namespace {

constexpr uint8_t rWierzcholek = 23; // "VERTEX": belongs to the current POLYLINE
constexpr uint8_t rKoniecBloku = 24; // "ENDBLK"
constexpr uint8_t rInny = 22;

bool Rowne(std::string_view a, const char* b)
{
    return a == std::string_view(b);
}

// Kind code of a group-0 value (kinds 0..19 and 22 as the entity model numbers them; VERTEX and ENDBLK apart).
uint8_t RodzajWartosci(std::string_view v)
{
    switch (v.size()) {
    case 3:
        if (Rowne(v, "ARC")) {
            return 10;
        }
        if (Rowne(v, "RAY")) {
            return 3;
        }
        break;
    case 4:
        if (Rowne(v, "LINE")) {
            return 1;
        }
        if (Rowne(v, "TEXT")) {
            return 13;
        }
        break;
    case 5:
        if (Rowne(v, "POINT")) {
            return 0;
        }
        if (Rowne(v, "XLINE")) {
            return 2;
        }
        if (Rowne(v, "SOLID")) {
            return 7;
        }
        if (Rowne(v, "MLINE")) {
            return 8;
        }
        if (Rowne(v, "MTEXT")) {
            return 14;
        }
        if (Rowne(v, "HATCH")) {
            return 15;
        }
        if (Rowne(v, "LAYER")) {
            return 18;
        }
        if (Rowne(v, "BLOCK")) {
            return 19;
        }
        break;
    case 6:
        if (Rowne(v, "LEADER")) {
            return 6;
        }
        if (Rowne(v, "SPLINE")) {
            return 9;
        }
        if (Rowne(v, "CIRCLE")) {
            return 11;
        }
        if (Rowne(v, "INSERT")) {
            return 17;
        }
        if (Rowne(v, "VERTEX")) {
            return rWierzcholek;
        }
        if (Rowne(v, "ENDBLK")) {
            return rKoniecBloku;
        }
        break;
    case 7:
        if (Rowne(v, "ELLIPSE")) {
            return 12;
        }
        break;
    case 8:
        if (Rowne(v, "POLYLINE")) {
            return 4;
        }
        break;
    case 9:
        if (Rowne(v, "DIMENSION")) {
            return 16;
        }
        break;
    case 10:
        if (Rowne(v, "LWPOLYLINE")) {
            return 5;
        }
        break;
    default:
        break;
    }
    return rInny;
}

// How the read pass takes the value of a group code: 0 dropped (read as a string), 1 string, 2 real, 3 integer,
// 4 real that is dropped when it is no number (elevations and extrusions, which older readers skipped).
enum : uint8_t { tPomin = 0, tTekst = 1, tReal = 2, tInt = 3, tRealLagodny = 4 };

uint8_t TypKodu(int32_t kod)
{
    switch (kod) {
    case 30:
    case 38:
    case 210:
    case 220:
    case 230:
        return tRealLagodny;
    case 1:
    case 2:
    case 3: // MTEXT chunks; other kinds drop it
    case 5:
    case 6:
    case 8:
    case 330:
        return tTekst;
    case 10:
    case 11:
    case 12:
    case 13:
    case 20:
    case 21:
    case 22:
    case 23:
    case 39:
    case 40:
    case 41:
    case 42:
    case 48:
    case 50:
    case 51:
    case 370:
        return tReal;
    case 62:
    case 70:
    case 71:
    case 72:
    case 73:
    case 74:
    case 75:
    case 91:
    case 92:
    case 97:
        return tInt;
    default:
        return tPomin;
    }
}

template <class T> T* Element(std::vector<T>& v, int32_t i)
{
    return (i >= 0 && static_cast<size_t>(i) < v.size()) ? &v[static_cast<size_t>(i)] : nullptr;
}

void* ElementListy(DEntities& e, uint8_t rodzaj, int32_t i)
{
    switch (rodzaj) {
    case 0:
        return Element(e.Punkty, i);
    case 1:
        return Element(e.Linie, i);
    case 2:
        return Element(e.Proste, i);
    case 3:
        return Element(e.Polproste, i);
    case 4:
        return Element(e.Polilinie, i);
    case 5:
        return Element(e.LWPolilinie, i);
    case 6:
        return Element(e.Odnosniki, i);
    case 7:
        return Element(e.Wypelnienia, i);
    case 8:
        return Element(e.MLinie, i);
    case 9:
        return Element(e.Splajny, i);
    case 10:
        return Element(e.Luki, i);
    case 11:
        return Element(e.Okregi, i);
    case 12:
        return Element(e.Elipsy, i);
    case 13:
        return Element(e.Teksty, i);
    case 14:
        return Element(e.MTeksty, i);
    case 15:
        return Element(e.Kreskowania, i);
    default:
        return nullptr;
    }
}

template <class T> void Przytnij(std::vector<T>& v, int32_t ostatni)
{
    const size_t n = ostatni < 0 ? 0 : static_cast<size_t>(ostatni) + 1;
    if (v.size() > n) {
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(n), v.end());
    }
}

// Keeps the entities up to the last index the read pass reached (slots never filled are dropped).
void PrzytnijListy(DEntities& e, const std::array<int32_t, 21>& l)
{
    Przytnij(e.Punkty, l[0]);
    Przytnij(e.Linie, l[1]);
    Przytnij(e.Proste, l[2]);
    Przytnij(e.Polproste, l[3]);
    Przytnij(e.Polilinie, l[4]);
    Przytnij(e.LWPolilinie, l[5]);
    Przytnij(e.Odnosniki, l[6]);
    Przytnij(e.Wypelnienia, l[7]);
    Przytnij(e.MLinie, l[8]);
    Przytnij(e.Splajny, l[9]);
    Przytnij(e.Luki, l[10]);
    Przytnij(e.Okregi, l[11]);
    Przytnij(e.Elipsy, l[12]);
    Przytnij(e.Teksty, l[13]);
    Przytnij(e.MTeksty, l[14]);
    Przytnij(e.Kreskowania, l[15]);
}

void UtworzListy(DEntities& e, const std::array<int32_t, 21>& l)
{
    auto n = [&](int k) { return static_cast<size_t>(l[static_cast<size_t>(k)] < 0 ? 0 : l[static_cast<size_t>(k)]); };
    e.Punkty.assign(n(0), {});
    e.Linie.assign(n(1), {});
    e.Proste.assign(n(2), {});
    e.Polproste.assign(n(3), {});
    e.Polilinie.assign(n(4), {});
    e.LWPolilinie.assign(n(5), {});
    e.Odnosniki.assign(n(6), {});
    e.Wypelnienia.assign(n(7), {});
    e.MLinie.assign(n(8), {});
    e.Splajny.assign(n(9), {});
    e.Luki.assign(n(10), {});
    e.Okregi.assign(n(11), {});
    e.Elipsy.assign(n(12), {});
    e.Teksty.assign(n(13), {});
    e.MTeksty.assign(n(14), {});
    e.Kreskowania.assign(n(15), {});
}

void DopiszUtf8(std::string& s, uint32_t c)
{
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int WartoscHex(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "\U+XXXX" (four hex digits) becomes the character; anything else stays as it is.
std::string ZamienEscapeU(const std::string& s)
{
    std::string w;
    w.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '\\' && i + 6 < s.size() && s[i + 1] == 'U' && s[i + 2] == '+') {
            uint32_t c = 0;
            bool ok = true;
            for (size_t k = 0; k < 4; ++k) {
                const int h = WartoscHex(s[i + 3 + k]);
                if (h < 0) {
                    ok = false;
                    break;
                }
                c = c * 16 + static_cast<uint32_t>(h);
            }
            if (ok && c != 0 && (c < 0xD800 || c > 0xDFFF)) {
                DopiszUtf8(w, c);
                i += 7;
                continue;
            }
        }
        w += s[i];
        ++i;
    }
    return w;
}

bool WersjaUtf8(std::string_view w)
{
    return w.size() >= 6 && w.substr(0, 2) == "AC" && w.substr(2) >= "1021";
}

// The code page of a file's texts before AutoCAD 2007: the Windows code page that $DWGCODEPAGE names, CP1250 when it
// names none or an unknown one.
const char* StronaKodowa(std::string_view nazwa)
{
    static constexpr std::pair<const char*, const char*> strony[] = {
        {"ANSI_874", "windows-874"},   {"ANSI_1250", "windows-1250"}, {"ANSI_1251", "windows-1251"},
        {"ANSI_1252", "windows-1252"}, {"ANSI_1253", "windows-1253"}, {"ANSI_1254", "windows-1254"},
        {"ANSI_1255", "windows-1255"}, {"ANSI_1256", "windows-1256"}, {"ANSI_1257", "windows-1257"},
        {"ANSI_1258", "windows-1258"},
    };
    for (const auto& [dxf, qt] : strony) {
        if (QByteArrayView(nazwa.data(), static_cast<qsizetype>(nazwa.size())).compare(dxf, Qt::CaseInsensitive) == 0) {
            return qt;
        }
    }
    return "windows-1250";
}

// How the texts of a file are encoded, known before its first text is read: from the HEADER section when the file
// opens with it, as DXF readers take it (UTF-8 from AC1021 on); a file that opens otherwise is CP1250.
struct KodowanieTekstow {
    bool utf8 = false;
    const char* strona = "windows-1250";
};

KodowanieTekstow UstalKodowanie(std::string_view dane)
{
    KodowanieTekstow k;
    CzytnikLinii plik(dane);
    std::string_view kodLinia;
    std::string_view wartosc;
    int32_t kod = 0;
    auto rekord = [&] {
        return plik.Nastepna(kodLinia) && plik.Nastepna(wartosc) && CzytajInt(kodLinia, kod);
    };
    if (!rekord() || kod != 0 || PierwszySlowo(wartosc) != "SECTION" || !rekord() || kod != 2 ||
        PierwszySlowo(wartosc) != "HEADER") {
        return k;
    }
    std::string_view zmienna;
    std::string_view strona;
    while (rekord()) {
        const std::string_view w = PierwszySlowo(wartosc);
        if (kod == 0 && (w == "ENDSEC" || w == "EOF")) {
            break;
        }
        if (kod == 9) {
            zmienna = w;
            continue;
        }
        if (kod == 1 && zmienna == "$ACADVER") {
            k.utf8 = WersjaUtf8(w);
        } else if (kod == 3 && zmienna == "$DWGCODEPAGE") {
            strona = w;
        }
        zmienna = {};
    }
    k.strona = StronaKodowa(strona);
    return k;
}

// The read pass over one buffer, with the state the setters share.
class CzytnikDxf {
  public:
    explicit CzytnikDxf(DTempDxf& d) : D(d), S(d.Stan) {}

    bool Czytaj(std::string_view dane);

  private:
    DTempDxf& D;
    DStanOdczytu& S;
    QStringDecoder strona{"windows-1250", QStringDecoder::Flag::Stateless};
    bool wBloku = false;
    bool wierzcholek = false;    // the records belong to a VERTEX of the current POLYLINE
    bool czekamNaWersje = false; // the last group 9 was $ACADVER
    bool utf8 = false;
    void* biezacy = nullptr; // the entity the setters store into (nullptr: the records are dropped)
    std::string czesciMTekstu;
    uint8_t zasiegBity = 0;

    // The VERTEX being read: it joins its POLYLINE at the next record 0, once its flags are known.
    struct Wierzcholek {
        DPolyline* polilinia = nullptr;
        bool maX = false;
        DPunkt punkt{};
        int32_t flagi = 0;
    } wierz;
    void ZamknijWierzcholek();
    void UstawWierzcholek(int32_t kod, double v);

    void Wybierz(std::string_view wartosc);
    void UstawTekst(int32_t kod, std::string_view v);
    void UstawReal(int32_t kod, double v);
    void UstawInt(int32_t kod, int32_t v);
    std::string Dekoduj(std::string_view s);

    template <class F> void NaBiezacym(F&& f);
};

template <class F> void CzytnikDxf::NaBiezacym(F&& f)
{
    if (biezacy == nullptr) {
        return;
    }
    switch (S.BiezacyRodzaj) {
    case 0:
        f(*static_cast<DPoint*>(biezacy));
        break;
    case 1:
        f(*static_cast<DLine*>(biezacy));
        break;
    case 2:
        f(*static_cast<DXLine*>(biezacy));
        break;
    case 3:
        f(*static_cast<DRay*>(biezacy));
        break;
    case 4:
        f(*static_cast<DPolyline*>(biezacy));
        break;
    case 5:
        f(*static_cast<DLWPolyline*>(biezacy));
        break;
    case 6:
        f(*static_cast<DLeader*>(biezacy));
        break;
    case 7:
        f(*static_cast<DSolid*>(biezacy));
        break;
    case 8:
        f(*static_cast<DMLine*>(biezacy));
        break;
    case 9:
        f(*static_cast<DSpline*>(biezacy));
        break;
    case 10:
        f(*static_cast<DArc*>(biezacy));
        break;
    case 11:
        f(*static_cast<DCircle*>(biezacy));
        break;
    case 12:
        f(*static_cast<DEllipse*>(biezacy));
        break;
    case 13:
        f(*static_cast<DText*>(biezacy));
        break;
    case 14:
        f(*static_cast<DMText*>(biezacy));
        break;
    case 15:
        f(*static_cast<DHatch*>(biezacy));
        break;
    case 16:
        f(*static_cast<DDimension*>(biezacy));
        break;
    case 17:
        f(*static_cast<DInsert*>(biezacy));
        break;
    case 18:
        f(*static_cast<DLayer*>(biezacy));
        break;
    case 19:
        f(*static_cast<DBlock*>(biezacy));
        break;
    case 20:
    case 21:
        f(*static_cast<DPunkt*>(biezacy));
        break;
    default:
        break;
    }
}

std::string CzytnikDxf::Dekoduj(std::string_view s)
{
    bool ascii = true;
    for (const char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    std::string w;
    const QByteArrayView bajty(s.data(), static_cast<qsizetype>(s.size()));
    if (ascii || (utf8 && bajty.isValidUtf8())) {
        // As it is: a U+FEFF at the start is the text's own.
        w.assign(s);
    } else {
        // Invalid UTF-8 is replaced rather than carried into the model.
        const QString q = utf8 ? QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                                          QStringDecoder::Flag::ConvertInitialBom)(bajty)
                               : strona.decode(bajty);
        const QByteArray u = q.toUtf8();
        w.assign(u.constData(), static_cast<size_t>(u.size()));
    }
    if (w.find("\\U+") != std::string::npos) {
        w = ZamienEscapeU(w);
    }
    return w;
}

void CzytnikDxf::ZamknijWierzcholek()
{
    // The face records of a polyface mesh (flag 128 without 64) are no vertices.
    const bool sciana = (wierz.flagi & 128) != 0 && (wierz.flagi & 64) == 0;
    if (wierz.polilinia != nullptr && wierz.maX && !sciana) {
        wierz.polilinia->Wierzcholki.push_back(wierz.punkt);
        S.BiezacyWierzcholek = static_cast<int32_t>(wierz.polilinia->Wierzcholki.size() - 1);
    }
    wierz = Wierzcholek{};
}

void CzytnikDxf::UstawWierzcholek(int32_t kod, double v)
{
    // A VERTEX supplies only its point, its bulge (top level) and its flags.
    switch (kod) {
    case 10:
        wierz.punkt.X = v * WspolczynnikDXF;
        wierz.maX = true;
        break;
    case 20:
        if (wierz.maX) {
            wierz.punkt.Y = v * WspolczynnikDXF;
        }
        break;
    case 42:
        if (wierz.maX && !wBloku) {
            wierz.punkt.Z = v;
        }
        break;
    case 70:
        wierz.flagi = static_cast<int32_t>(v);
        break;
    default:
        break;
    }
}

void CzytnikDxf::Wybierz(std::string_view wartosc)
{
    const uint8_t r = RodzajWartosci(wartosc);
    czesciMTekstu.clear();
    wierzcholek = false;
    czekamNaWersje = false;
    biezacy = nullptr;
    if (r == rWierzcholek) {
        // No new entity: the vertex belongs to the current POLYLINE of the scope.
        S.BiezacyRodzaj = 4;
        wierzcholek = true;
        if (!wBloku) {
            biezacy = Element(D.Obiekty.Polilinie, S.LicznikiObiektow[4]);
        } else if (S.BiezacyBlok >= 0 && static_cast<size_t>(S.BiezacyBlok) < D.Bloki.size() &&
                   static_cast<size_t>(S.BiezacyBlok) < S.LicznikiBlokow.size()) {
            const auto b = static_cast<size_t>(S.BiezacyBlok);
            biezacy = Element(D.Bloki[b].Obiekty.Polilinie, S.LicznikiBlokow[b][4]);
        }
        wierz.polilinia = static_cast<DPolyline*>(biezacy);
        return;
    }
    const bool encja = r <= 15;
    const bool tylkoGlowny = r == 16 || r == 17 || r == 18;
    if (!encja && !(tylkoGlowny && !wBloku)) {
        S.BiezacyRodzaj = rInny;
        return;
    }
    S.BiezacyRodzaj = r;
    switch (r) {
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 16:
        S.BiezacyWierzcholek = -1;
        break;
    case 9:
        S.BiezacyWierzcholek = -1;
        S.BiezacyPunktDopasowania = -1;
        break;
    default:
        break;
    }
    if (!wBloku) {
        int32_t& licznik = S.LicznikiObiektow[r];
        if (licznik < INT32_MAX) {
            ++licznik;
        }
        if (r == 16) {
            biezacy = Element(D.Wymiary, licznik);
        } else if (r == 17) {
            biezacy = Element(D.Wstawienia, licznik);
        } else if (r == 18) {
            biezacy = Element(D.Warstwy, licznik);
        } else {
            biezacy = ElementListy(D.Obiekty, r, licznik);
        }
    } else if (S.BiezacyBlok >= 0 && static_cast<size_t>(S.BiezacyBlok) < S.LicznikiBlokow.size()) {
        const auto b = static_cast<size_t>(S.BiezacyBlok);
        int32_t& licznik = S.LicznikiBlokow[b][r];
        if (licznik < INT32_MAX) {
            ++licznik;
        }
        if (b < D.Bloki.size()) {
            biezacy = ElementListy(D.Bloki[b].Obiekty, r, licznik);
        }
    }
}

template <class T> constexpr bool JestPolilinia = std::is_same_v<T, DPolyline>;
template <class T>
constexpr bool DopisujeWierzcholki10 =
    std::is_same_v<T, DLWPolyline> || std::is_same_v<T, DSolid> || std::is_same_v<T, DLeader>;

void CzytnikDxf::UstawTekst(int32_t kod, std::string_view v)
{
    if (wierzcholek) {
        return;
    }
    switch (kod) {
    case 1:
        if (czekamNaWersje) {
            D.WersjaAcad.assign(PierwszySlowo(v));
            return;
        }
        NaBiezacym([&](auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, DText>) {
                o.Tekst = Dekoduj(v);
            } else if constexpr (std::is_same_v<T, DMText>) {
                if (czesciMTekstu.empty()) {
                    o.Tekst = Dekoduj(v);
                } else {
                    czesciMTekstu.append(v);
                    o.Tekst = Dekoduj(czesciMTekstu);
                    czesciMTekstu.clear();
                }
            } else if constexpr (std::is_same_v<T, DDimension>) {
                o.Tekst.assign(v);
            }
        });
        break;
    case 3:
        if (S.BiezacyRodzaj == 14 && biezacy != nullptr) {
            czesciMTekstu.append(v);
        }
        break;
    case 2:
        NaBiezacym([&](auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, DHatch>) {
                o.NazwaWzoru.assign(v);
            } else if constexpr (std::is_same_v<T, DDimension> || std::is_same_v<T, DInsert>) {
                o.NazwaBloku.assign(v);
            } else if constexpr (std::is_same_v<T, DLayer> || std::is_same_v<T, DBlock>) {
                o.Nazwa.assign(v);
            }
        });
        break;
    case 5:
        NaBiezacym([&](auto& o) {
            if constexpr (requires { o.Uchwyt; }) {
                o.Uchwyt.assign(v);
            }
        });
        break;
    case 6:
        NaBiezacym([&](auto& o) {
            if constexpr (requires { o.TypLinii; }) {
                o.TypLinii.assign(v);
            }
        });
        break;
    case 8:
        NaBiezacym([&](auto& o) {
            if constexpr (requires { o.Warstwa; }) {
                o.Warstwa.assign(v);
            }
        });
        break;
    case 330:
        if (S.BiezacyRodzaj == 15 && biezacy != nullptr) {
            auto& h = *static_cast<DHatch*>(biezacy);
            if (h.Granice.empty() || S.BiezacaGranica < 0 ||
                static_cast<size_t>(S.BiezacaGranica) >= h.Granice.size()) {
                return;
            }
            auto& g = h.Granice[static_cast<size_t>(S.BiezacaGranica)];
            // Handles beyond the announced number do not fit the path and are dropped.
            if (S.BiezacyUchwytGranicy + 1 < g.LiczbaObiektow) {
                ++S.BiezacyUchwytGranicy;
                g.Uchwyty.emplace_back(v);
            }
        }
        break;
    default:
        break;
    }
}

// Helpers for arrays of points: X appends, Y fills the element the index names (when it exists).
inline void DopiszX(std::vector<DPunkt>& w, int32_t& indeks, double x)
{
    w.push_back(DPunkt{x, 0, 0});
    indeks = static_cast<int32_t>(w.size() - 1);
}

inline DPunkt* Punkt(std::vector<DPunkt>& w, int32_t indeks)
{
    return Element(w, indeks);
}

void CzytnikDxf::UstawReal(int32_t kod, double v)
{
    if (wierzcholek) {
        return; // the VERTEX records go to UstawWierzcholek
    }
    const double f = WspolczynnikDXF;
    int32_t& bw = S.BiezacyWierzcholek;
    switch (kod) {
    case 10:
        v *= f;
        NaBiezacym([&](auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, DPoint> || std::is_same_v<T, DXLine> || std::is_same_v<T, DRay> ||
                          std::is_same_v<T, DText> || std::is_same_v<T, DMText> || std::is_same_v<T, DInsert>) {
                o.Punkt.X = v;
            } else if constexpr (std::is_same_v<T, DLine>) {
                o.Poczatek.X = v;
            } else if constexpr (JestPolilinia<T>) {
                // The header point of a POLYLINE is no vertex.
            } else if constexpr (DopisujeWierzcholki10<T>) {
                DopiszX(o.Wierzcholki, bw, v);
            } else if constexpr (std::is_same_v<T, DSpline>) {
                DopiszX(o.PunktyKontrolne, bw, v);
            } else if constexpr (std::is_same_v<T, DArc> || std::is_same_v<T, DCircle> || std::is_same_v<T, DEllipse>) {
                o.Srodek.X = v;
            } else if constexpr (std::is_same_v<T, DDimension>) {
                DopiszX(o.Punkty, bw, v);
            } else if constexpr (std::is_same_v<T, DBlock>) {
                o.PunktBazowy.X = v;
            } else if constexpr (std::is_same_v<T, DPunkt>) {
                o.X = v;
                zasiegBity |= S.BiezacyRodzaj == 20 ? 1 : 4;
            }
        });
        break;
    case 20:
        v *= f;
        NaBiezacym([&](auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, DPoint> || std::is_same_v<T, DXLine> || std::is_same_v<T, DRay> ||
                          std::is_same_v<T, DText> || std::is_same_v<T, DMText> || std::is_same_v<T, DInsert>) {
                o.Punkt.Y = v;
            } else if constexpr (std::is_same_v<T, DLine>) {
                o.Poczatek.Y = v;
            } else if constexpr (JestPolilinia<T>) {
                // The header point of a POLYLINE is no vertex.
            } else if constexpr (DopisujeWierzcholki10<T>) {
                if (auto* p = Punkt(o.Wierzcholki, bw)) {
                    p->Y = v;
                }
            } else if constexpr (std::is_same_v<T, DSpline>) {
                if (auto* p = Punkt(o.PunktyKontrolne, bw)) {
                    p->Y = v;
                }
            } else if constexpr (std::is_same_v<T, DArc> || std::is_same_v<T, DCircle> || std::is_same_v<T, DEllipse>) {
                o.Srodek.Y = v;
            } else if constexpr (std::is_same_v<T, DDimension>) {
                if (auto* p = Punkt(o.Punkty, bw)) {
                    p->Y = v;
                }
            } else if constexpr (std::is_same_v<T, DBlock>) {
                o.PunktBazowy.Y = v;
            } else if constexpr (std::is_same_v<T, DPunkt>) {
                o.Y = v;
                zasiegBity |= S.BiezacyRodzaj == 20 ? 2 : 8;
            }
        });
        break;
    case 11:
    case 21: {
        const bool x = kod == 11;
        NaBiezacym([&](auto& o) {
            using T = std::decay_t<decltype(o)>;
            auto ustaw = [&](DPunkt& p, double w) { (x ? p.X : p.Y) = w; };
            auto tablica = [&](std::vector<DPunkt>& w, int32_t& indeks) {
                if (x) {
                    DopiszX(w, indeks, v * f);
                } else if (auto* p = Punkt(w, indeks)) {
                    p->Y = v * f;
                }
            };
            if constexpr (std::is_same_v<T, DLine>) {
                ustaw(o.Koniec, v * f);
            } else if constexpr (std::is_same_v<T, DXLine> || std::is_same_v<T, DRay> || std::is_same_v<T, DMText>) {
                ustaw(o.Kierunek, v);
            } else if constexpr (std::is_same_v<T, DSolid> || std::is_same_v<T, DMLine>) {
                tablica(o.Wierzcholki, bw);
            } else if constexpr (std::is_same_v<T, DSpline>) {
                tablica(o.PunktyDopasowania, S.BiezacyPunktDopasowania);
            } else if constexpr (std::is_same_v<T, DEllipse>) {
                ustaw(o.OsGlowna, v * f);
            } else if constexpr (std::is_same_v<T, DText>) {
                ustaw(o.Punkt2, v * f);
            } else if constexpr (std::is_same_v<T, DDimension>) {
                tablica(o.Punkty, bw);
            }
        });
        break;
    }
    case 12:
    case 22:
        v *= f;
        NaBiezacym([&](auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, DSolid>) {
                if (kod == 12) {
                    DopiszX(o.Wierzcholki, bw, v);
                } else if (auto* p = Punkt(o.Wierzcholki, bw)) {
                    p->Y = v;
                }
            }
        });
        break;
    case 13:
    case 23: {
        const bool x = kod == 13;
        NaBiezacym([&](auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, DSolid>) {
                if (x) {
                    DopiszX(o.Wierzcholki, bw, v * f);
                } else if (auto* p = Punkt(o.Wierzcholki, bw)) {
                    p->Y = v * f;
                }
            } else if constexpr (std::is_same_v<T, DDimension>) {
                if (x) {
                    DopiszX(o.Punkty, bw, v * f);
                } else if (auto* p = Punkt(o.Punkty, bw)) {
                    p->Y = v * f;
                }
            } else if constexpr (std::is_same_v<T, DMLine>) {
                // Miter direction of the current vertex; none before the first vertex.
                if (bw < 0 || static_cast<size_t>(bw) >= o.Wierzcholki.size()) {
                    return;
                }
                if (x) {
                    o.KierunkiUkosu.resize(static_cast<size_t>(bw) + 1);
                    o.KierunkiUkosu[static_cast<size_t>(bw)].X = v;
                } else if (auto* p = Punkt(o.KierunkiUkosu, bw)) {
                    p->Y = v;
                }
            }
        });
        break;
    }
    case 39:
    case 370:
        NaBiezacym([&](auto& o) {
            if constexpr (requires { o.Grubosc; }) {
                o.Grubosc = v / SkalaLinii;
            }
        });
        break;
    case 40:
        NaBiezacym([&](auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, DMLine>) {
                o.Skala = v * f;
            } else if constexpr (std::is_same_v<T, DArc> || std::is_same_v<T, DCircle>) {
                o.Promien = v * f;
            } else if constexpr (std::is_same_v<T, DEllipse>) {
                o.Stosunek = v;
            } else if constexpr (std::is_same_v<T, DText> || std::is_same_v<T, DMText>) {
                o.Wysokosc = v * f;
            }
        });
        break;
    case 41:
        NaBiezacym([&](auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, DEllipse>) {
                o.ParametrPoczatkowy = v;
            } else if constexpr (std::is_same_v<T, DMText>) {
                o.Szerokosc = v * f;
            } else if constexpr (std::is_same_v<T, DInsert>) {
                o.SkalaX = v;
            }
        });
        break;
    case 42:
        NaBiezacym([&](auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, DEllipse>) {
                o.ParametrKoncowy = v;
            } else if constexpr (std::is_same_v<T, DInsert>) {
                o.SkalaY = v;
            } else if constexpr (std::is_same_v<T, DLWPolyline>) {
                // Bulges are kept at top level only; a POLYLINE gets them from its VERTEX records.
                if (!wBloku) {
                    if (auto* p = Punkt(o.Wierzcholki, bw)) {
                        p->Z = v;
                    }
                }
            }
        });
        break;
    case 48:
        NaBiezacym([&](auto& o) {
            if constexpr (requires { o.SkalaTypuLinii; }) {
                o.SkalaTypuLinii = v;
            }
        });
        break;
    case 50:
        NaBiezacym([&](auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, DArc>) {
                o.KatPoczatkowy = v;
            } else if constexpr (std::is_same_v<T, DText> || std::is_same_v<T, DMText>) {
                o.Obrot = v * 10.0;
            } else if constexpr (std::is_same_v<T, DInsert>) {
                o.Obrot = v;
            }
        });
        break;
    case 51:
        NaBiezacym([&](auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, DArc>) {
                o.KatKoncowy = v;
            } else if constexpr (std::is_same_v<T, DText>) {
                if (!wBloku) {
                    o.KatPochylenia = v;
                }
            }
        });
        break;
    case 30:
    case 38:
        // Elevation of the entities given in object coordinates: the Z of their first point, or group 38.
        NaBiezacym([&](auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (requires { o.Ocs; }) {
                if ((kod == 38) == std::is_same_v<T, DLWPolyline>) {
                    if constexpr (std::is_same_v<T, DSolid>) {
                        if (o.Wierzcholki.size() != 1) {
                            return; // only the first corner's
                        }
                    }
                    o.Ocs.Elewacja = v * f;
                }
            }
        });
        break;
    case 210:
    case 220:
    case 230:
        NaBiezacym([&](auto& o) {
            if constexpr (requires { o.Ocs; }) {
                (kod == 210 ? o.Ocs.Wytloczenie.X : (kod == 220 ? o.Ocs.Wytloczenie.Y : o.Ocs.Wytloczenie.Z)) = v;
            }
        });
        break;
    default:
        break;
    }
}

void CzytnikDxf::UstawInt(int32_t kod, int32_t v)
{
    if (wierzcholek) {
        return;
    }
    switch (kod) {
    case 62:
        NaBiezacym([&](auto& o) {
            if constexpr (requires { o.Kolor; }) {
                o.Kolor = v;
            }
        });
        break;
    case 70:
        NaBiezacym([&](auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, DPolyline> || std::is_same_v<T, DLWPolyline> || std::is_same_v<T, DSolid> ||
                          std::is_same_v<T, DSpline>) {
                o.Flagi = static_cast<uint8_t>(v & 0xFF);
            }
        });
        break;
    case 71:
        NaBiezacym([&](auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, DLeader>) {
                o.Strzalka = static_cast<uint8_t>(v & 0xFF);
            } else if constexpr (std::is_same_v<T, DMText>) {
                o.Zaczepienie = static_cast<uint8_t>(v & 0xFF);
            }
        });
        break;
    case 72:
    case 73:
        NaBiezacym([&](auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, DText>) {
                const auto w = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFF));
                (kod == 72 ? o.WyrownaniePoziome : o.WyrownaniePionowe) = w;
            }
        });
        break;
    case 74:
        NaBiezacym([&](auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, DSpline>) {
                o.LiczbaPunktowDopasowania = v;
            }
        });
        break;
    case 75:
    case 91:
    case 92:
    case 97: {
        if (S.BiezacyRodzaj != 15 || biezacy == nullptr) {
            return;
        }
        auto& h = *static_cast<DHatch*>(biezacy);
        if (kod == 75) {
            h.Styl = static_cast<uint8_t>(v & 0xFF);
        } else if (kod == 91) {
            h.LiczbaGranic = v;
            if (v >= 1) {
                // Paths are made as their records come, never more than announced.
                h.Granice.clear();
                S.BiezacaGranica = -1;
            }
        } else if (kod == 92) {
            if (S.BiezacaGranica < INT32_MAX) {
                ++S.BiezacaGranica;
            }
            if (S.BiezacaGranica >= 0 && S.BiezacaGranica < h.LiczbaGranic &&
                static_cast<size_t>(S.BiezacaGranica) == h.Granice.size()) {
                h.Granice.emplace_back();
            }
        } else {
            if (S.BiezacaGranica >= 0 && static_cast<size_t>(S.BiezacaGranica) < h.Granice.size()) {
                auto& g = h.Granice[static_cast<size_t>(S.BiezacaGranica)];
                g.LiczbaObiektow = v;
                g.Uchwyty.clear();
                S.BiezacyUchwytGranicy = -1;
            }
        }
        break;
    }
    default:
        break;
    }
}

bool CzytnikDxf::Czytaj(std::string_view dane)
{
    S.LicznikiObiektow.fill(-1);
    for (auto& l : S.LicznikiBlokow) {
        l.fill(-1);
    }
    S.BiezacyBlok = -1;
    wBloku = false;
    const KodowanieTekstow k = UstalKodowanie(dane);
    utf8 = k.utf8;
    strona = QStringDecoder(k.strona, QStringDecoder::Flag::Stateless);
    if (!strona.isValid()) {
        strona = QStringDecoder("windows-1250", QStringDecoder::Flag::Stateless);
    }
    CzytnikLinii plik(dane);
    std::string_view kodLinia;
    std::string_view wartosc;
    bool ok = true;
    // A file that runs out inside a section was cut short; one that lacks only its EOF record was not.
    bool wSekcji = false;
    bool koniecRysunku = false;
    while (!plik.Koniec()) {
        int32_t kod = 0;
        plik.Nastepna(kodLinia);
        // A file cut short (or a blank line after the last record) is read as far as it goes.
        if (!plik.Nastepna(wartosc)) {
            break;
        }
        if (!CzytajInt(kodLinia, kod)) {
            ok = false;
            break;
        }
        if (kod == 0 || kod == 9 || kod == 101) {
            ZamknijWierzcholek();
        }
        if (kod == 0 && wartosc == "EOF") {
            koniecRysunku = true;
            break; // what follows the end of the drawing is not read
        }
        if (kod == 101) {
            // An embedded object (MTEXT of AutoCAD 2018) repeats 10/20, 11/21, 40...: not the entity's fields.
            S.BiezacyRodzaj = rInny;
            biezacy = nullptr;
            wierzcholek = false;
            continue;
        }
        if (kod == 0) {
            if (wartosc == "SECTION") {
                wSekcji = true;
            } else if (wartosc == "ENDSEC") {
                wSekcji = false;
            }
            if (wartosc == "BLOCK") {
                S.BiezacyRodzaj = 19;
                wBloku = true;
                if (S.BiezacyBlok < INT32_MAX) {
                    ++S.BiezacyBlok;
                }
                biezacy = Element(D.Bloki, S.BiezacyBlok);
                wierzcholek = false;
                czekamNaWersje = false;
                czesciMTekstu.clear();
            } else if (wartosc == "ENDBLK") {
                S.BiezacyRodzaj = rInny;
                wBloku = false;
                biezacy = nullptr;
                wierzcholek = false;
            } else {
                Wybierz(wartosc);
            }
            continue;
        }
        if (kod == 9) {
            wierzcholek = false;
            czekamNaWersje = wartosc == "$ACADVER";
            if (wartosc == "$EXTMIN") {
                S.BiezacyRodzaj = 20;
                biezacy = &D.ExtMin;
            } else if (wartosc == "$EXTMAX") {
                S.BiezacyRodzaj = 21;
                biezacy = &D.ExtMax;
            } else {
                S.BiezacyRodzaj = rInny;
                biezacy = nullptr;
            }
            continue;
        }
        switch (TypKodu(kod)) {
        case tTekst:
            UstawTekst(kod, wartosc);
            break;
        case tReal: {
            double v = 0;
            if (!CzytajReal(wartosc, v)) {
                ok = false;
                break;
            }
            if (wierzcholek) {
                UstawWierzcholek(kod, v);
            } else {
                UstawReal(kod, v);
            }
            break;
        }
        case tRealLagodny: {
            double v = 0;
            if (!wierzcholek && CzytajReal(wartosc, v)) {
                UstawReal(kod, v);
            }
            break;
        }
        case tInt: {
            int32_t v = 0;
            if (!CzytajInt(wartosc, v)) {
                ok = false;
                break;
            }
            if (wierzcholek) {
                UstawWierzcholek(kod, v);
            } else {
                UstawInt(kod, v);
            }
            break;
        }
        default:
            break;
        }
        if (!ok) {
            break;
        }
    }
    ZamknijWierzcholek();
    D.ZasiegZNaglowka = zasiegBity == 15;
    D.Niekompletny = ok && wSekcji && !koniecRysunku;
    return ok;
}

} // namespace

// ---- file ----

bool WczytajPlikDxf(const std::string& NazwaPliku, std::string& Dane)
{
    Dane.clear();
    std::FILE* f = std::fopen(NazwaPliku.c_str(), "rb");
    if (f == nullptr) {
        return false;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> plik(f, &std::fclose);
    if (std::fseek(f, 0, SEEK_END) != 0) {
        return false;
    }
    const long rozmiar = std::ftell(f);
    if (rozmiar < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        return false;
    }
    Dane.resize(static_cast<size_t>(rozmiar));
    if (rozmiar > 0 && std::fread(Dane.data(), 1, Dane.size(), f) != Dane.size()) {
        Dane.clear();
        return false;
    }
    return true;
}

// ---- count pass ----

void DTempDxf::ZliczObiekty(const std::string& NazwaPliku)
{
    std::string dane;
    if (!WczytajPlikDxf(NazwaPliku, dane)) {
        Pokaz("Błąd przy zliczaniu bloków!");
        throw BladImportuDXF("Błąd przy zliczaniu bloków!");
    }
    ZliczObiekty(std::string_view(dane));
}

void DTempDxf::ZliczObiekty(std::string_view Dane)
{
    // First loop: every value line "BLOCK", whatever its group code.
    Stan.LiczbaBlokow = 0;
    {
        CzytnikLinii plik(Dane);
        std::string_view kod;
        std::string_view wartosc;
        while (!plik.Koniec()) {
            plik.Nastepna(kod);
            // Both loops stop at the record 0 "EOF" and at a last group code without its value line.
            if (!plik.Nastepna(wartosc) || (wartosc == "EOF" && PierwszySlowo(kod) == "0")) {
                break;
            }
            if (wartosc == "BLOCK") {
                ++Stan.LiczbaBlokow;
            }
        }
    }
    auto& L = Stan.LicznikiObiektow;
    L.fill(0);
    Stan.LicznikiBlokow.assign(static_cast<size_t>(Stan.LiczbaBlokow), std::array<int32_t, 21>{});
    Stan.BiezacyBlok = -1;
    bool wBloku = false;
    {
        CzytnikLinii plik(Dane);
        std::string_view kodLinia;
        std::string_view wartosc;
        while (!plik.Koniec()) {
            plik.Nastepna(kodLinia);
            if (!plik.Nastepna(wartosc)) {
                break;
            }
            int32_t kod = 0;
            if (!CzytajIntScisle(kodLinia, kod)) {
                throw BladImportuDXF("Kod grupy nie jest liczbą całkowitą");
            }
            if (kod != 0) {
                continue;
            }
            if (wartosc == "EOF") {
                break;
            }
            const uint8_t r = RodzajWartosci(wartosc);
            if (r == 19) {
                wBloku = true;
                ++Stan.BiezacyBlok;
            } else if (r == rKoniecBloku) {
                wBloku = false;
            } else if (wBloku) {
                if ((r <= 16) && Stan.BiezacyBlok >= 0 &&
                    static_cast<size_t>(Stan.BiezacyBlok) < Stan.LicznikiBlokow.size()) {
                    ++Stan.LicznikiBlokow[static_cast<size_t>(Stan.BiezacyBlok)][r];
                }
            } else if (r <= 18) {
                ++L[r];
            }
        }
    }
    UtworzListy(Obiekty, L);
    Wymiary.assign(static_cast<size_t>(L[16]), {});
    Wstawienia.assign(static_cast<size_t>(L[17]), {});
    Warstwy.assign(static_cast<size_t>(L[18]), {});
    Bloki.clear();
    Bloki.resize(static_cast<size_t>(Stan.BiezacyBlok + 1));
    for (size_t b = 0; b < Bloki.size() && b < Stan.LicznikiBlokow.size(); ++b) {
        UtworzListy(Bloki[b].Obiekty, Stan.LicznikiBlokow[b]);
    }
}

// ---- read pass ----

void DTempDxf::OdczytajObiekty(const std::string& NazwaPliku)
{
    std::string dane;
    if (!WczytajPlikDxf(NazwaPliku, dane)) {
        Pokaz("Błąd odczytu pliku .dxf!");
        OdczytajObiekty(std::string_view());
        return;
    }
    OdczytajObiekty(std::string_view(dane));
}

void DTempDxf::OdczytajObiekty(std::string_view Dane)
{
    CzytnikDxf czytnik(*this);
    if (!czytnik.Czytaj(Dane)) {
        Pokaz("Błąd odczytu pliku .dxf!");
    }
    // Slots that were counted but never reached stay out of the drawing.
    PrzytnijListy(Obiekty, Stan.LicznikiObiektow);
    Przytnij(Wymiary, Stan.LicznikiObiektow[16]);
    Przytnij(Wstawienia, Stan.LicznikiObiektow[17]);
    Przytnij(Warstwy, Stan.LicznikiObiektow[18]);
    Przytnij(Bloki, Stan.BiezacyBlok);
    for (size_t b = 0; b < Bloki.size(); ++b) {
        if (b < Stan.LicznikiBlokow.size()) {
            PrzytnijListy(Bloki[b].Obiekty, Stan.LicznikiBlokow[b]);
        }
    }
    DoWspolrzednychSwiata(Obiekty);
    for (auto& b : Bloki) {
        DoWspolrzednychSwiata(b.Obiekty);
    }
}
