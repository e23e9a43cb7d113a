// mcObiekty_profil.cpp: a segment added to the longitudinal profile: the fitting marks of its two nodes (pipe
// section, valve, hydrant, vent, pump, chamber and the node's own symbol drawing) as elements of GrafikaProfilu, in
// profile units from the ground elevations, the depths and the pipe's diameter.
#include "network/mcObiekty.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <numbers>
#include <vector>

int32_t PoczatekProfiluX = 0;
int32_t PoczatekProfiluY = 0;
double PoziomPorownawczy = 0.0;
double DlugoscProfilu = 0.0;

namespace {

using platform::rnd;

constexpr TColor Bialy = 0xFFFFFF;
constexpr TColor Czarny = 0;

// Appends the elements of one mark to the profile, every one on the same layer.
class TZnak {
  public:
    TZnak(GGrafika& profil, int32_t warstwa) : mProfil(profil), mWarstwa(warstwa) {}

    void Linia(double x1, double y1, double x2, double y2, uint8_t grubosc = 1)
    {
        Dodaj(rgLinia, grubosc, 0, {{x1, y1}, {x2, y2}});
    }
    void Lamana(std::vector<DPunkt> punkty) { Dodaj(rgLamana, 1, 0, std::move(punkty)); }
    void Prostokat(double x1, double y1, double x2, double y2, uint8_t grubosc, TColor wypelnienie)
    {
        Dodaj(rgProstokat, grubosc, wypelnienie, {{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}});
    }
    void Wielokat(std::vector<DPunkt> punkty, uint8_t grubosc, TColor wypelnienie)
    {
        Dodaj(rgWielokat, grubosc, wypelnienie, std::move(punkty));
    }
    void Elipsa(double x, double y, double rx, double ry, uint8_t grubosc, TColor wypelnienie)
    {
        std::vector<DPunkt> punkty;
        punkty.reserve(60);
        for (int k = 0; k < 60; ++k) {
            const double kat = 2.0 * std::numbers::pi * k / 60.0;
            punkty.push_back({x + rx * std::cos(kat), y + ry * std::sin(kat)});
        }
        GElement& el = Dodaj(rgElipsa, grubosc, wypelnienie, std::move(punkty));
        el.Srodek = {x, y};
        el.Promienie = {rx, ry};
    }
    void Okrag(double x, double y, double r, TColor wypelnienie) { Elipsa(x, y, r, r, 1, wypelnienie); }

  private:
    GElement& Dodaj(uint8_t rodzaj, uint8_t grubosc, TColor wypelnienie, std::vector<DPunkt> punkty)
    {
        auto el = std::make_unique<GElement>();
        el->Rodzaj = rodzaj;
        el->Warstwa = mWarstwa;
        el->GruboscPiora = grubosc;
        el->KolorPiora = KolorProfilu;
        el->StylPiora = 0;
        if (rodzaj == rgProstokat || rodzaj == rgElipsa || rodzaj == rgWielokat) {
            el->StylPedzla = 0;
            el->KolorWypelnienia = wypelnienie;
        }
        el->Punkty.assign(punkty.begin(), punkty.end());
        UstalProstokatElementu(*el);
        mProfil.Elementy.push_back(std::move(el));
        return *mProfil.Elementy.back();
    }

    GGrafika& mProfil;
    int32_t mWarstwa;
};

// The size unit of the marks for the horizontal scale.
int32_t Jednostka(uint16_t sx)
{
    struct Prog {
        uint16_t Skala;
        int32_t q;
    };
    static constexpr Prog Progi[] = {{100, 16}, {150, 15}, {200, 14}, {250, 13}, {500, 12}, {750, 11}, {1000, 10},
                                     {1500, 9}, {2000, 8}, {2500, 7}, {5000, 6}, {7500, 5}, {10000, 4}};
    for (const Prog& p : Progi) {
        if (sx <= p.Skala) {
            return p.q;
        }
    }
    return 10;
}

// The profile geometry of one call.
struct TGeometria {
    int32_t xb = 0, xe = 0; // begin and end X
    int32_t gb = 0, ge = 0; // ground Y
    int32_t ab = 0, ae = 0; // pipe axis Y
    int32_t n = 0;          // drawn axis length
    int32_t q = 0;          // size unit
    double sx = 1.0, sy = 1.0;

    DPunkt P(double f) const
    {
        return {static_cast<double>(rnd(xb + f * (xe - xb))), static_cast<double>(rnd(ab - f * (ab - ae)))};
    }
    // P(f) moved by w along the normal of the axis, to the + or - side.
    DPunkt Bok(double f, int32_t w, int znak) const
    {
        const DPunkt p = P(f);
        const double fi = xb == p.X ? std::numbers::pi / 2.0 : std::numbers::pi - std::atan((ab - p.Y) / (xb - p.X));
        return {p.X + znak * rnd(std::sin(fi) * w), p.Y + znak * rnd(std::cos(fi) * w)};
    }
};

// The whole number a pipe's name gives, as StrToInt reads it; nothing for another text.
std::optional<int64_t> Liczba(const std::string& nazwa)
{
    size_t a = 0;
    while (a < nazwa.size() && nazwa[a] == ' ') {
        ++a;
    }
    return platform::parseInteger(std::string_view(nazwa).substr(a));
}

// A symbol file named relative to the program data folder, or absolute.
QString SciezkaSymbolu(const std::string& plik)
{
    const QString nazwa = QString::fromStdString(plik);
    if (nazwa.isEmpty() || QFileInfo(nazwa).isAbsolute()) {
        return nazwa;
    }
    return QDir(FolderProgramu).filePath(nazwa);
}

class TProfil {
  public:
    TProfil(GGrafika& profil, const TGeometria& g, const TRura& rura)
        : mProfil(profil), G(g), D(rura.SrednicaZewnetrzna), mRura(rura)
    {
    }

    // The marks of one node; x, a, g its profile X, axis Y and ground Y.
    void Znak1(int32_t x, int32_t a)
    {
        int32_t w1 = std::max(rnd(D * 5000 / G.sx), 3);
        const int32_t h1 = rnd(D * 5000 / G.sy);
        if (h1 < w1) {
            w1 = h1;
        }
        TZnak(mProfil, 0).Elipsa(x, a, w1, h1, GruboscProfilu, Bialy);
    }

    void Znak2(const TWezel& wezel, bool poczatek)
    {
        // Along an axis of no length there is nowhere to put the valve.
        if (G.n == 0) {
            return;
        }
        TZnak z = Nowy();
        const int32_t w = rnd(D * 8000 / G.sy);
        const double n = G.n;
        const double q = G.q;
        const double f1 = poczatek ? q / n : (n - 3 * q) / n;
        const double f2 = poczatek ? 2 * q / n : (n - 2 * q) / n;
        const double f3 = poczatek ? 3 * q / n : (n - q) / n;
        z.Wielokat({G.Bok(f1, w, 1), G.Bok(f1, w, -1), G.Bok(f3, w, 1), G.Bok(f3, w, -1)}, GruboscProfilu, Bialy);
        const DPunkt r = G.P(f2);
        const double s = r.Y + rnd(wezel.Wymiar * 10000 / G.sy);
        z.Linia(r.X, r.Y, r.X, s);
        const double haczyk = 100 * q / G.sy;
        z.Lamana({{r.X - q, s - haczyk}, {r.X - q, s}, {r.X + q, s}, {r.X + q, s - haczyk}});
    }

    void Znak3(double x, double g)
    {
        TZnak z = Nowy();
        const double q = G.q;
        z.Linia(x, g, x, g + 6 * q);
        z.Linia(x - q, g + 6 * q, x + q, g + 6 * q);
        z.Okrag(x, g + 2 * q, q, Bialy);
    }

    void Znak4(double x, int32_t a, double g)
    {
        TZnak z = Nowy();
        const double q = G.q;
        const int32_t w = rnd(D * 5000 / G.sy);
        z.Linia(x, a + w, x, g);
        const double haczyk = 100 * q / G.sy;
        z.Lamana({{x - q, g - haczyk}, {x - q, g}, {x + q, g}, {x + q, g - haczyk}});
        z.Okrag(x, a + w + 2 * q, q, Bialy);
    }

    void Znak5(const TWezel& koniec)
    {
        TZnak z = Nowy();
        const double w = rnd(480 / G.sy);
        const double O = PoczatekProfiluY + rnd((koniec.rzT - PoziomPorownawczy - 0.5) * 10000 / G.sy);
        const double F = G.ae - rnd(10000 / G.sy);
        const double xe = G.xe;
        const double q = G.q;
        const double u = xe + q;
        z.Prostokat(u, O - 0.5 * w, u + 19 * w, O + 0.5 * w, 1, KolorProfilu);
        z.Prostokat(xe - q, F + 4 * w, xe + q, G.ge, GruboscProfilu, Bialy);
        z.Prostokat(xe - 2 * q, F + 4 * w, xe + 2 * q, F, GruboscProfilu, Bialy);
        z.Okrag(u + 10 * w, O, 2.7 * w, Bialy);
        z.Linia(u + 7 * w, O - 3 * w, u + 13 * w, O + 4 * w);
        z.Linia(u + 11 * w, O + 4 * w, u + 13 * w, O + 4 * w);
        z.Linia(u + 13 * w, O + 4 * w, u + 13 * w, O + 2 * w);
        z.Okrag(u + 16 * w, O, 1.6 * w, Czarny);
        z.Linia(u + 16 * w, O + 1.6 * w, u + 16 * w, O + 4 * w);
        z.Linia(u + 14.4 * w, O + 4 * w, u + 17.6 * w, O + 4 * w);
        z.Okrag(u + 4 * w, O, 1.6 * w, Czarny);
        z.Linia(u + 4 * w, O + 1.6 * w, u + 4 * w, O + 4 * w);
        z.Linia(u + 2.4 * w, O + 4 * w, u + 5.6 * w, O + 4 * w);
    }

    void Znak6()
    {
        TZnak z = Nowy();
        // The chamber's size follows the pipe's nominal size; a name that is no number takes the outer diameter.
        const std::optional<int64_t> k = Liczba(mRura.Nazwa);
        double Z = D * 1000;
        if (k && *k >= 0 && *k <= 100) {
            Z = 375;
        } else if (k && *k >= 101 && *k <= 250) {
            Z = 600;
        } else if (k && *k >= 251 && *k <= 500) {
            Z = 700;
        } else if (k && *k >= 501 && *k <= 800) {
            Z = 975;
        }
        const double w = rnd(Z / G.sy);
        const double xe = G.xe;
        const double ae = G.ae;
        const double F = G.ae - 7 * w;
        z.Prostokat(xe - 10 * w, F, xe + 10 * w, G.ge, GruboscProfilu, Bialy);
        z.Prostokat(xe - 9 * w, F + w, xe + 9 * w, G.ge, GruboscProfilu, Bialy);
        z.Prostokat(xe - 9 * w, ae - 0.7 * w, xe + 9 * w, ae + 0.7 * w, GruboscProfilu, Bialy);
        z.Okrag(xe, ae, 2.7 * w, Bialy);
        z.Linia(xe - 3 * w, ae - 3 * w, xe + 4 * w - 2, ae + 4 * w - 2);
        z.Linia(xe + 2 * w, ae + 4 * w - 2, xe + 4 * w - 2, ae + 4 * w - 2);
        z.Linia(xe + 4 * w - 2, ae + 4 * w - 2, xe + 4 * w - 2, ae + 2 * w);
        z.Okrag(xe - 6 * w, ae, 1.6 * w, Czarny);
        z.Linia(xe - 6 * w, ae + 1.6 * w, xe - 6 * w, ae + 4 * w);
        z.Linia(xe - 7.6 * w, ae + 4 * w, xe - 4.4 * w, ae + 4 * w);
        z.Okrag(xe + 6 * w, ae, 1.6 * w, Czarny);
        z.Linia(xe + 6 * w, ae + 1.6 * w, xe + 6 * w, ae + 4 * w);
        z.Linia(xe + 4.4 * w, ae + 4 * w, xe + 7.6 * w, ae + 4 * w);
    }

    void Znak7(const TWezel& wezel, int32_t x, int32_t a, int32_t g)
    {
        // The layer is taken before the file is read, as for every other mark.
        const int32_t warstwa = ++LicznikProfili;
        const int32_t w = rnd(D * 5000 / G.sy);
        GGrafika symbol;
        symbol.CzytajMGF(SciezkaSymbolu(wezel.PlikSymbolu));
        symbol.UstalMinMax();
        double K = rnd(symbol.Minimum.Y);
        if (wezel.ZaczepSymbolu == "G") {
            K = rnd(symbol.Maksimum.Y);
        } else if (wezel.ZaczepSymbolu == "S") {
            K = rnd(symbol.Srodek.Y);
        }
        double J = rnd(a) + w;
        if (wezel.OdniesienieSymbolu == "Teren") {
            J = g;
        } else if (wezel.OdniesienieSymbolu == "OR") {
            J = rnd(a);
        } else if (wezel.OdniesienieSymbolu == "DR") {
            J = rnd(a) - w;
        }
        const int32_t dx = rnd(rnd(x) - rnd(symbol.Srodek.X) + wezel.PrzesuniecieSymboluX);
        const int32_t dy = rnd(J - K + wezel.PrzesuniecieSymboluY);
        symbol.Przesun(dx, dy, 0);
        for (const auto& el : symbol.Elementy) {
            auto kopia = std::make_unique<GElement>();
            KopiujElement(*kopia, *el);
            kopia->Warstwa = warstwa;
            mProfil.Elementy.push_back(std::move(kopia));
        }
    }

  private:
    TZnak Nowy() { return TZnak(mProfil, ++LicznikProfili); }

    GGrafika& mProfil;
    const TGeometria& G;
    double D;
    const TRura& mRura;
};

} // namespace

void TOdcinek::PrzepiszDoProfiluArm(uint8_t, uint8_t, platform::Dialogs& okna)
{
    if (!Poczatek || !Koniec) {
        return;
    }
    if (!GrafikaProfilu) {
        GrafikaProfilu = std::make_unique<GGrafika>();
    }
    const TWezel& pocz = *Poczatek;
    const TWezel& kon = *Koniec;
    TGeometria G;
    G.sx = SkalaProfiluX;
    G.sy = SkalaProfiluY;
    const auto Y = [&](double rzedna) { return PoczatekProfiluY + rnd((rzedna - PoziomPorownawczy) * 10000 / G.sy); };
    G.xb = PoczatekProfiluX;
    G.xe = PoczatekProfiluX + rnd(Dlugosc * 10000 / G.sx);
    G.gb = Y(pocz.rzT);
    G.ge = Y(kon.rzT);
    G.ab = G.gb - rnd(pocz.Wymiar * 10000 / G.sy);
    G.ae = G.ge - rnd(kon.Wymiar * 10000 / G.sy);
    G.n = rnd(std::sqrt(double(G.xe - G.xb) * (G.xe - G.xb) + double(G.ae - G.ab) * (G.ae - G.ab)));
    G.q = Jednostka(SkalaProfiluX);

    if (LiniaKierunku) {
        LiniaKierunku->ozn = pocz.ozn + "-" + kon.ozn;
    }
    TProfil profil(*GrafikaProfilu, G, Rura);

    if (pocz.Profil1 == 1) {
        profil.Znak1(G.xb, G.ab);
    }
    if (pocz.Profil2 == 1) {
        profil.Znak2(pocz, true);
    }
    if (pocz.Profil3 == 1) {
        profil.Znak3(G.xb, G.gb);
    }
    if (pocz.Profil4 == 1) {
        profil.Znak4(G.xb, G.ab, G.gb);
    }
    if (pocz.Profil7 == 1) {
        try {
            profil.Znak7(pocz, G.xb, G.ab, G.gb);
        } catch (const std::exception&) {
            okna.message(QString::fromStdString("Początek odcinka " + ozn +
                                                ". Błąd odczytu pliku z wstawionym rysunkiem! Sprawdź czy plik "
                                                "znajduje się w podanej lokalizacji."));
            return;
        }
    }

    if (kon.Profil1 == 1) {
        profil.Znak1(G.xe, G.ae);
    }
    if (kon.Profil2 == 1) {
        profil.Znak2(kon, false);
    }
    if (kon.Profil3 == 1) {
        profil.Znak3(G.xe, G.ge);
    }
    if (kon.Profil4 == 1) {
        profil.Znak4(G.xe, G.ae, G.ge);
    }
    if (kon.Profil5 == 1) {
        profil.Znak5(kon);
    }
    if (kon.Profil6 == 1) {
        profil.Znak6();
    }
    if (kon.Profil7 == 1) {
        profil.Znak7(kon, G.xe, G.ae, G.ge);
    }

    PoczatekProfiluX = G.xe;
    DlugoscProfilu += Dlugosc;
}
