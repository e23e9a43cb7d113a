// mcDxf_tabele.cpp: the line-type table of a DXF file, layer colours, the AutoCAD Color Index palette,
// the B-spline through the fit points of a SPLINE, the MTEXT and HATCH clean-up and the %%nnn letter codes.
#include "dxf/mcDxf.h"
#include "dxf/mcDxf_linie.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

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

void DMText::Konwertuj()
{
    const size_t sr = Tekst.rfind(';');
    if (sr != std::string::npos) {
        Tekst.erase(0, sr + 1);
    }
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
