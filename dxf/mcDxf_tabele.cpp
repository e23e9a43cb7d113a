// mcDxf_tabele.cpp: the line-type table of a DXF file, layer colours, the AutoCAD Color Index palette,
// the B-spline through the fit points of a SPLINE, the MTEXT and HATCH clean-up and the %%nnn letter codes.
#include "dxf/mcDxf.h"
#include "dxf/mcDxf_linie.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

using namespace mcdxf_wewn;

// ---- line types ----

namespace {

// The entries of TypyLinii by name, in table order; made again whenever the table is another one.
struct IndeksTypowLinii {
    bool aktualny = false;
    const std::vector<std::string>* dane = nullptr;
    size_t rozmiar = 0;
    std::unordered_map<std::string_view, std::vector<size_t>> wpisy;

    const std::vector<size_t>* Znajdz(std::string_view nazwa)
    {
        if (!aktualny || dane != TypyLinii.data() || rozmiar != TypyLinii.size()) {
            wpisy.clear();
            for (size_t i = 0; i < TypyLinii.size(); ++i) {
                if (!TypyLinii[i].empty()) {
                    wpisy[TypyLinii[i][0]].push_back(i);
                }
            }
            dane = TypyLinii.data();
            rozmiar = TypyLinii.size();
            aktualny = true;
        }
        const auto z = wpisy.find(nazwa);
        return z == wpisy.end() ? nullptr : &z->second;
    }
};
IndeksTypowLinii indeksTypowLinii;

} // namespace

void CzytajTypyLinii(const std::string& NazwaPliku, const KomunikatDxf& Komunikat)
{
    std::string dane;
    if (!WczytajPlikDxf(NazwaPliku, dane)) {
        TypyLinii.clear();
        SkalaLinii = 15.0;
        if (Komunikat) {
            Komunikat("Błąd przy odczytywaniu typów linii!");
        }
        return;
    }
    CzytajTypyLiniiZDanych(dane);
}

void CzytajTypyLiniiZDanych(std::string_view Dane)
{
    SkalaLinii = 15.0;
    TypyLinii.clear();
    indeksTypowLinii.aktualny = false;
    // Lines other than "LTYPE" are passed over: jump from one whole line "LTYPE" to the next.
    auto granica = [](char c) { return c == '\n' || c == '\r'; };
    size_t od = 0;
    while (true) {
        const size_t i = Dane.find("LTYPE", od);
        if (i == std::string_view::npos) {
            return;
        }
        const size_t po = i + 5;
        const bool poczatekLinii = i == 0 || granica(Dane[i - 1]) || (i == 3 && Dane.substr(0, 3) == "\xEF\xBB\xBF");
        if (!poczatekLinii || (po < Dane.size() && !granica(Dane[po]))) {
            od = po;
            continue;
        }
        size_t nastepna = po;
        if (po < Dane.size()) {
            nastepna += (Dane[po] == '\r' && po + 1 < Dane.size() && Dane[po + 1] == '\n') ? 2 : 1;
        }
        CzytnikLinii plik(Dane.substr(nastepna), false);
        std::string_view linia;
        TypyLinii.emplace_back(1);
        auto& wpis = TypyLinii.back();
        size_t j = 0;
        // The entry ends at "  0", at "EOF" or at the end of the file.
        while (plik.Nastepna(linia) && linia != "  0" && linia != "EOF") {
            if (linia == "  2") {
                if (!plik.Nastepna(linia)) {
                    return;
                }
                wpis[0].assign(linia);
            } else if (linia == " 49") {
                if (!plik.Nastepna(linia)) {
                    return;
                }
                ++j;
                if (wpis.size() < j + 1) {
                    wpis.resize(j + 1);
                }
                wpis[j].assign(linia);
            }
        }
        od = static_cast<size_t>(plik.Pozycja() - Dane.data());
    }
}

bool ZnajdzTypLinii(std::string_view Nazwa)
{
    bool wynik = false;
    const std::vector<size_t>* numery = indeksTypowLinii.Znajdz(Nazwa);
    if (numery == nullptr) {
        return false;
    }
    for (const size_t numer : *numery) {
        const auto& wpis = TypyLinii[numer];
        if (wpis.size() < 3 || wpis[0] != Nazwa) {
            continue;
        }
        std::vector<float> wzor;
        wzor.reserve(wpis.size() - 1);
        for (size_t k = 1; k < wpis.size(); ++k) {
            std::string_view s = wpis[k];
            while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) {
                s.remove_prefix(1);
            }
            while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) {
                s.remove_suffix(1);
            }
            double v = 0;
            if (!SlowoNaReal(s, v)) {
                throw BladImportuDXF("Długość kreski typu linii nie jest liczbą");
            }
            int32_t d = platform::rnd(std::fabs(v * 100.0 / SkalaLinii));
            if (d == 0) {
                d = 1;
            }
            wzor.push_back(static_cast<float>(d));
        }
        OstatniWzorLinii = std::move(wzor);
        wynik = true;
    }
    return wynik;
}

// ---- colours ----

int32_t KolorWarstwy(std::string_view Nazwa, const DTempDxf& Dxf)
{
    for (const auto& w : Dxf.Warstwy) {
        if (w.Nazwa == Nazwa) {
            return w.Kolor;
        }
    }
    return 0;
}

// ---- B-spline through the fit points ----

namespace {
size_t LiczbaDopasowania(const DSpline& s)
{
    return std::min(static_cast<size_t>(std::max(s.LiczbaPunktowDopasowania, 0)), s.PunktyDopasowania.size());
}
} // namespace

void UstalKonceSplajnu(DSpline& Splajn)
{
    auto& C = Splajn.PunktyBSpline;
    const int32_t m = Splajn.IndeksPunktu;
    if (m < 3 || static_cast<size_t>(m) + 1 >= C.size()) {
        return;
    }
    const auto mm = static_cast<size_t>(m);
    C[0] = DPunkt{2 * C[1].X - C[2].X, 2 * C[1].Y - C[2].Y, 0};
    C[mm + 1] = DPunkt{2 * C[mm].X - C[mm - 1].X, 2 * C[mm].Y - C[mm - 1].Y, 0};
}

void DopiszPunktSplajnu(DSpline& Splajn)
{
    const int32_t i = Splajn.IndeksPunktu;
    if (i < 1 || static_cast<size_t>(i) > Splajn.PunktyDopasowania.size() ||
        static_cast<size_t>(i) + 1 >= Splajn.PunktyBSpline.size()) {
        return;
    }
    const DPunkt& p = Splajn.PunktyDopasowania[static_cast<size_t>(i) - 1];
    Splajn.PunktyBSpline[static_cast<size_t>(i)] = DPunkt{p.X, p.Y, 0};
    UstalKonceSplajnu(Splajn);
}

void RozwiazSplajn(DSpline& Splajn)
{
    auto& C = Splajn.PunktyBSpline;
    if (C.size() < 2) {
        return;
    }
    const size_t n = C.size() - 2;
    if (n <= 2) {
        if (n == 2) {
            // Two fit points: extending the ends makes the curve the straight segment between them.
            C[0] = DPunkt{2 * C[1].X - C[2].X, 2 * C[1].Y - C[2].Y, 0};
            C[3] = DPunkt{2 * C[2].X - C[1].X, 2 * C[2].Y - C[1].Y, 0};
        }
        return;
    }
    // The matrix is tridiagonal: sub, diagonal and super-diagonal of rows 1..n.
    std::vector<double> pod(n + 1, 0.0), prz(n + 1, 0.0), nad(n + 1, 0.0);
    for (size_t r = 2; r + 1 <= n; ++r) {
        pod[r] = 1.0 / 6.0;
        prz[r] = 2.0 / 3.0;
        nad[r] = 1.0 / 6.0;
    }
    prz[1] = 1.0;
    prz[n] = 1.0;
    auto jednostkowy = [&](size_t r) {
        pod[r] = 0.0;
        prz[r] = 1.0;
        nad[r] = 0.0;
    };
    auto blisko = [](const DPunkt& a, const DPunkt& b) {
        return std::fabs(a.X - b.X) <= 1e-5 && std::fabs(a.Y - b.Y) <= 1e-5;
    };
    for (size_t c = 2; c + 1 <= n; ++c) {
        if (blisko(C[c], C[c - 1]) && blisko(C[c], C[c + 1])) {
            jednostkowy(c - 1);
            jednostkowy(c);
            jednostkowy(c + 1);
        }
    }
    for (size_t r = 1; r <= n; ++r) {
        if (std::fabs(prz[r]) < 1e-6) {
            return;
        }
    }
    std::vector<double> bx(n + 2, 0.0), by(n + 2, 0.0);
    for (size_t r = 1; r <= n; ++r) {
        bx[r] = C[r].X;
        by[r] = C[r].Y;
    }
    for (size_t r = 1; r < n; ++r) {
        const double f = pod[r + 1] / prz[r];
        prz[r + 1] -= f * nad[r];
        bx[r + 1] -= f * bx[r];
        by[r + 1] -= f * by[r];
    }
    std::vector<DPunkt> Q(C.size());
    Q[n].X = bx[n] / prz[n];
    Q[n].Y = by[n] / prz[n];
    for (size_t r = n - 1; r >= 1; --r) {
        Q[r].X = (bx[r] - nad[r] * Q[r + 1].X) / prz[r];
        Q[r].Y = (by[r] - nad[r] * Q[r + 1].Y) / prz[r];
    }
    C = std::move(Q);
    Splajn.IndeksPunktu = static_cast<int32_t>(n);
    UstalKonceSplajnu(Splajn);
}

void PrzygotujSplajn(DSpline& Splajn)
{
    const size_t n = LiczbaDopasowania(Splajn);
    Splajn.PunktyBSpline.assign(n + 2, DPunkt{});
    for (size_t i = 0; i < n; ++i) {
        Splajn.IndeksPunktu = static_cast<int32_t>(i + 1);
        DopiszPunktSplajnu(Splajn);
    }
    Splajn.IndeksPunktu = static_cast<int32_t>(n);
    RozwiazSplajn(Splajn);
}

DPunkt WyliczSplajn(const DSpline& Splajn, double t)
{
    const auto& C = Splajn.PunktyBSpline;
    DPunkt w{};
    if (C.size() < 3) {
        return w;
    }
    const auto n = static_cast<int64_t>(C.size()) - 2;
    const double u = static_cast<double>(n - 1) * t;
    const auto b = static_cast<int64_t>(u);
    for (int64_t i = b - 2; i <= b + 3; ++i) {
        const double d = std::fabs(u - static_cast<double>(i - 1));
        if (d >= 2 || i < 0 || i >= static_cast<int64_t>(C.size())) {
            continue;
        }
        const double waga = d >= 1 ? (2 - d) * (2 - d) * (2 - d) / 6.0 : d * d * d / 2.0 - d * d + 2.0 / 3.0;
        w.X += waga * C[static_cast<size_t>(i)].X;
        w.Y += waga * C[static_cast<size_t>(i)].Y;
    }
    return w;
}

std::vector<DPunkt> PunktySplajnu(DSpline& Splajn)
{
    std::vector<DPunkt> w;
    const size_t n = LiczbaDopasowania(Splajn);
    if (n >= 2) {
        PrzygotujSplajn(Splajn);
        const size_t N = 10 * n;
        w.reserve(N + 1);
        for (size_t p = 0; p <= N; ++p) {
            const DPunkt q = WyliczSplajn(Splajn, static_cast<double>(p) / static_cast<double>(N));
            w.push_back(DPunkt{q.X, q.Y, 0});
        }
    } else if (n == 1) {
        const DPunkt& p = Splajn.PunktyDopasowania[0];
        w.push_back(DPunkt{p.X, p.Y, 0});
    } else {
        // Without fit points the control polygon stands for the curve.
        for (const auto& p : Splajn.PunktyKontrolne) {
            w.push_back(DPunkt{p.X, p.Y, 0});
        }
    }
    return w;
}

// ---- MTEXT and HATCH ----

namespace {

// The text of an MTEXT without its inline codes, read as DXF readers read them: lines end at \P, \N, \X and "^J";
// \~ is a blank and a tab four; braces group; \\, \{ and \} are the characters; %%c, %%d and %%p are Ø, ° and ±;
// the numeric codes (\H \W \T \Q \C \c) end after their number and an optional ";", \A after one character, \f \F
// \p at their ";"; \L \l \O \o \K \k have no argument; an unknown code stays as written. A stacked fraction
// "\Sa^b;" (also a/b, a#b) alone on its line gives a above b, beside other text "a/b".
class CzyszczenieMTekstu {
  public:
    explicit CzyszczenieMTekstu(std::string_view t) : z(ZdejmijDaszki(t)), s(z) {}

    std::string Wynik()
    {
        while (i < s.size()) {
            const char c = s[i];
            if (c == '\\') {
                Kod();
            } else if (static_cast<unsigned char>(c) < 0x20) {
                ++i;
                if (c == '\t') {
                    Dopisz("    ");
                } else if (c == '\n') {
                    KoniecAkapitu();
                } else {
                    Dopisz(" ");
                }
            } else if (c == '{' || c == '}') {
                ++i;
            } else if (c == '%' && i + 2 < s.size() && s[i + 1] == '%' && ZnakProcentowy(s[i + 2]) != nullptr) {
                Dopisz(ZnakProcentowy(s[i + 2]));
                i += 3;
            } else {
                Dopisz(std::string_view(&s[i], 1));
                ++i;
            }
        }
        if (maTresc) {
            KoniecAkapitu();
        }
        if (!wynik.empty()) {
            wynik.pop_back(); // the separator after the last line
        }
        return wynik;
    }

  private:
    struct Ulamek {
        size_t pozycja; // in akapit
        std::string gora;
        std::string dol;
        bool kreska; // a/b, a^b or a#b (not a bare \Sa;)
    };

    std::string z;
    std::string_view s;
    size_t i = 0;
    std::string wynik;
    std::string akapit;
    std::vector<Ulamek> ulamki;
    bool maTresc = false;

    // DXF writes control characters as "^" and a letter ("^I" a tab, "^J" a line break) and "^" itself as "^ ";
    // a "^" before anything else is the character (a stacked "a^b").
    static std::string ZdejmijDaszki(std::string_view t)
    {
        std::string w;
        w.reserve(t.size());
        for (size_t k = 0; k < t.size(); ++k) {
            const char c = k + 1 < t.size() ? t[k + 1] : '\0';
            if (t[k] == '^' && c == ' ') {
                w += '^';
                ++k;
            } else if (t[k] == '^' && c >= '@' && c <= '_') {
                w += static_cast<char>(c - '@');
                ++k;
            } else {
                w += t[k];
            }
        }
        return w;
    }

    static const char* ZnakProcentowy(char k)
    {
        switch (k) {
        case 'c':
        case 'C':
            return "Ø";
        case 'd':
        case 'D':
            return "°";
        case 'p':
        case 'P':
            return "±";
        default:
            return nullptr;
        }
    }

    void Dopisz(std::string_view t)
    {
        akapit += t;
        maTresc = true;
    }

    void KoniecAkapitu()
    {
        const bool samUlamek = ulamki.size() == 1 && ulamki[0].kreska && !ulamki[0].gora.empty() &&
                               !ulamki[0].dol.empty() && akapit.find_first_not_of(' ') == std::string::npos;
        if (samUlamek) {
            wynik += ulamki[0].gora + '\n' + ulamki[0].dol + '\n';
        } else {
            size_t p = 0;
            for (const auto& u : ulamki) {
                wynik.append(akapit, p, u.pozycja - p);
                wynik += u.gora;
                if (u.kreska && !u.gora.empty() && !u.dol.empty()) {
                    wynik += '/';
                }
                wynik += u.dol;
                p = u.pozycja;
            }
            wynik.append(akapit, p);
            wynik += '\n';
        }
        akapit.clear();
        ulamki.clear();
        maTresc = false;
    }

    // One code point from position i (a UTF-8 sequence is taken whole).
    size_t DlugoscZnaku() const
    {
        size_t k = 1;
        while (i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80) {
            ++k;
        }
        return k;
    }

    void Srednik()
    {
        if (i < s.size() && s[i] == ';') {
            ++i;
        }
    }

    void Cyfry()
    {
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
        }
    }

    // [+-]digits[.digits][e[+-]digits][x]: the number of a code; false when it is no number.
    bool Liczba(bool wzgledna)
    {
        size_t j = i;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            ++j;
        }
        const size_t cyfry = j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            ++j;
        }
        if (j == cyfry) {
            return true; // nothing taken
        }
        bool dwukropek = false;
        auto czesc = [&](auto&& znak) {
            size_t k = j;
            const bool d = k < s.size() && s[k] == ':';
            if (d) {
                ++k;
            }
            if (k < s.size() && znak(k)) {
                j = k;
                dwukropek = dwukropek || d;
            }
        };
        czesc([&](size_t& k) {
            if (s[k] != '.') {
                return false;
            }
            ++k;
            while (k < s.size() && s[k] >= '0' && s[k] <= '9') {
                ++k;
            }
            return true;
        });
        czesc([&](size_t& k) {
            if (s[k] != 'e' && s[k] != 'E') {
                return false;
            }
            ++k;
            if (k < s.size() && (s[k] == '+' || s[k] == '-')) {
                ++k;
            }
            const size_t p = k;
            while (k < s.size() && s[k] >= '0' && s[k] <= '9') {
                ++k;
            }
            return k > p;
        });
        if (wzgledna && j < s.size() && s[j] == 'x') {
            ++j;
        }
        i = j;
        return !dwukropek;
    }

    // The argument up to ";" (or the end), the ";" taken; with escapes, "\;" does not end it.
    std::string_view DoSrednika(bool zEscape)
    {
        size_t j = i;
        while (j < s.size() && s[j] != ';') {
            j += zEscape && s[j] == '\\' && j + 1 < s.size() && s[j + 1] == ';' ? 2 : 1;
        }
        const std::string_view w = s.substr(i, j - i);
        i = j < s.size() ? j + 1 : j;
        return w;
    }

    void Stos()
    {
        const std::string_view w = DoSrednika(true);
        Ulamek u{akapit.size(), {}, {}, false};
        std::string* cel = &u.gora;
        size_t j = 0;
        while (j < w.size()) {
            bool escape = false;
            if (w[j] == '\\' && j + 1 < w.size()) {
                escape = true;
                ++j;
            } else if (w[j] == '\\') {
                break;
            }
            const char c = w[j++];
            if (!escape && !u.kreska && (c == '^' || c == '/' || c == '#')) {
                u.kreska = true;
                cel = &u.dol;
                continue;
            }
            *cel += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
        ulamki.push_back(std::move(u));
        maTresc = true;
    }

    void Kod()
    {
        if (i + 1 >= s.size()) {
            Dopisz(" "); // a backslash that ends the text reads as a blank
            ++i;
            return;
        }
        const char k = s[i + 1];
        if (k == '\\' || k == '{' || k == '}') {
            Dopisz(std::string_view(&s[i + 1], 1));
            i += 2;
            return;
        }
        i += 2;
        switch (k) {
        case '~':
            Dopisz(" ");
            break;
        case 'P':
        case 'N':
        case 'X':
            KoniecAkapitu();
            break;
        case 'S':
            Stos();
            break;
        case 'L':
        case 'l':
        case 'O':
        case 'o':
        case 'K':
        case 'k':
            break;
        case 'A':
            if (i < s.size()) {
                i += DlugoscZnaku();
            }
            Srednik();
            break;
        case 'C':
        case 'c':
            Cyfry();
            Srednik();
            break;
        case 'H':
        case 'W':
        case 'T':
        case 'Q':
            if (Liczba(k != 'Q')) {
                Srednik();
            } else {
                Dopisz(std::string{'\\', k}); // a malformed number: the code stays, the number is gone
            }
            break;
        case 'f':
        case 'F':
        case 'p':
            DoSrednika(false);
            break;
        default:
            Dopisz(std::string{'\\', k}); // unknown: the backslash and the letter stay
            break;
        }
    }
};

} // namespace

std::string TekstBezKodowMTekstu(std::string_view Tekst)
{
    return CzyszczenieMTekstu(Tekst).Wynik();
}

void DMText::Konwertuj()
{
    Tekst = TekstBezKodowMTekstu(Tekst);
    MaKolor = Kolor != 0 && Kolor != 256;
    Kolor = KolorACI(Kolor);
    const int32_t a = platform::rnd(Kierunek.X * 100);
    const int32_t b = platform::rnd(Kierunek.Y * 100);
    const bool dodatni = a > 0;
    int kat = 0;
    if (b < -105 || b > 105) {
        kat = 0;
    } else if (b <= -99) {
        kat = 270;
    } else if (b <= -89) {
        kat = dodatni ? 285 : 255;
    } else if (b <= -75) {
        kat = dodatni ? 300 : 240;
    } else if (b <= -60) {
        kat = dodatni ? 315 : 225;
    } else if (b <= -35) {
        kat = dodatni ? 330 : 210;
    } else if (b <= -11) {
        kat = dodatni ? 345 : 195;
    } else if (b <= 10) {
        kat = a < 0 ? 180 : 0;
    } else if (b <= 34) {
        kat = dodatni ? 15 : 165;
    } else if (b <= 59) {
        kat = dodatni ? 30 : 150;
    } else if (b <= 74) {
        kat = dodatni ? 45 : 135;
    } else if (b <= 88) {
        kat = dodatni ? 60 : 120;
    } else if (b <= 98) {
        kat = dodatni ? 75 : 105;
    } else {
        kat = 90;
    }
    if (kat != 0) {
        Obrot = kat * 10.0;
    }
}

void DHatch::Konwertuj()
{
    struct Wzor {
        const char* nazwa;
        uint8_t kod;
    };
    static constexpr Wzor wzory[] = {
        {"SOLID", 1},  {"LINE", 2},  {"NET", 4},    {"STEEL", 5},   {"DASH", 8},    {"BRASS", 9},   {"MUDST", 10},
        {"TRANS", 11}, {"DOTS", 12}, {"SWAMP", 13}, {"SACNCR", 14}, {"ZIGZAG", 15}, {"ANGLE", 16},  {"CROSS", 17},
        {"NET3", 18},  {"HEX", 19},  {"HONEY", 20}, {"STARS", 21},  {"BRICK", 22},  {"SQUARE", 23},
    };
    KodWzoru = 3;
    for (const auto& w : wzory) {
        if (NazwaWzoru == w.nazwa) {
            KodWzoru = w.kod;
            return;
        }
    }
}

// ---- texts ----

std::string ZamienKodyTekstuDXF(std::string_view Tekst)
{
    struct Kod {
        const char* cyfry;
        const char* litera;
    };
    static constexpr Kod kody[] = {
        {"165", "Ą"}, {"198", "Ć"}, {"202", "Ę"}, {"163", "Ł"}, {"209", "Ń"}, {"211", "Ó"},
        {"140", "Ś"}, {"143", "Ź"}, {"175", "Ż"}, {"185", "ą"}, {"230", "ć"}, {"234", "ę"},
        {"179", "ł"}, {"241", "ń"}, {"243", "ó"}, {"156", "ś"}, {"159", "ź"}, {"191", "ż"},
    };
    if (Tekst.find("%%") == std::string_view::npos) {
        return std::string(Tekst);
    }
    std::string w;
    w.reserve(Tekst.size());
    size_t i = 0;
    while (i < Tekst.size()) {
        if (Tekst[i] == '%' && i + 4 < Tekst.size() && Tekst[i + 1] == '%') {
            const std::string_view cyfry = Tekst.substr(i + 2, 3);
            const Kod* k = nullptr;
            for (const auto& kod : kody) {
                if (cyfry == kod.cyfry) {
                    k = &kod;
                    break;
                }
            }
            if (k != nullptr) {
                w += k->litera;
                i += 5;
                continue;
            }
        }
        w += Tekst[i];
        ++i;
    }
    return w;
}
