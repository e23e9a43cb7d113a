// mcGrafika_eksport.cpp: the drawing written out for other programs: DXF entities into an ENTITIES section that the
// caller frames, and PDF content operators for a stream that the caller wraps.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

#include <cmath>
#include <numbers>
#include <string>

uint32_t LicznikUchwytowDXF = 0;

// ---- DXF entities ----

namespace {
std::string Hex(uint32_t v)
{
    static constexpr char cyfry[] = "0123456789ABCDEF";
    std::string s;
    do {
        s.insert(s.begin(), cyfry[v & 0xF]);
        v >>= 4;
    } while (v != 0);
    return s;
}

uint32_t NowyUchwyt()
{
    ++LicznikUchwytowDXF;
    if (LicznikUchwytowDXF == UchwytWlascicielaDXF) {
        ++LicznikUchwytowDXF;
    }
    return LicznikUchwytowDXF;
}

// DXF line weight (hundredths of a millimetre) of a pen width, rounded to the weights DXF allows.
int32_t GruboscLiniiDXF(uint8_t grubosc)
{
    const int32_t w = 15 * grubosc;
    switch (w) {
    case 45:
        return 50;
    case 75:
        return 70;
    case 105:
        return 106;
    case 135:
        return 140;
    case 150:
        return 158;
    default:
        return w > 150 ? 200 : w;
    }
}

class ZapisDXF {
  public:
    explicit ZapisDXF(platform::LineWriter& plik) : mPlik(plik) {}

    void Kod(int32_t kod)
    {
        if (kod == 0) {
            mPlik.lineUtf8("  0");
        } else {
            mPlik.integer(kod);
        }
    }
    void Tekst(int32_t kod, std::string_view wartosc)
    {
        Kod(kod);
        mPlik.lineUtf8(wartosc);
    }
    void Calkowita(int32_t kod, int64_t wartosc)
    {
        Kod(kod);
        mPlik.integer(wartosc);
    }
    void Podwojna(int32_t kod, double wartosc)
    {
        Kod(kod);
        mPlik.real(wartosc);
    }
    void Rozszerzona(int32_t kod, long double wartosc)
    {
        Kod(kod);
        mPlik.extended(wartosc);
    }
    void Pojedyncza(int32_t kod, float wartosc)
    {
        Kod(kod);
        mPlik.single(wartosc);
    }

    // Entity name, handle, owner, layer 0 and colour; line type and weight unless it is a text.
    void Naglowek(const char* nazwa, const GElement& el, bool zLinia)
    {
        Tekst(0, nazwa);
        Tekst(5, Hex(NowyUchwyt()));
        Tekst(330, Hex(UchwytWlascicielaDXF));
        Tekst(100, "AcDbEntity");
        Tekst(8, "0");
        if (zLinia && el.StylPiora != 0) {
            Tekst(6, "PRZERYWANA");
        }
        Calkowita(62, IndeksACI(el.KolorPiora));
        if (zLinia) {
            Kod(370);
            mPlik.integer(GruboscLiniiDXF(el.GruboscPiora));
        }
    }

    // An open or closed LWPOLYLINE through the points, each rounded to a whole map unit first.
    void Lamana(const GElement& el, bool zamknieta, double ox, double oy)
    {
        Naglowek("LWPOLYLINE", el, true);
        Tekst(100, "AcDbPolyline");
        Calkowita(90, static_cast<int64_t>(el.Punkty.size()));
        Calkowita(70, zamknieta ? 1 : 0);
        for (const DPunktXY& p : el.Punkty) {
            Rozszerzona(10, static_cast<long double>(platform::rnd(p.X)) / 10 + ox);
            Rozszerzona(20, static_cast<long double>(platform::rnd(p.Y)) / 10 + oy);
        }
    }

  private:
    platform::LineWriter& mPlik;
};

// The major axis end of an ellipse relative to its centre (map units): its outline point at 0 or 90 degrees when
// the element holds that outline, else from the radii and the rotation.
DPunkt OsElipsy(const GElement& el)
{
    const bool osX = el.Promienie.X > el.Promienie.Y;
    const size_t indeks = osX ? 0 : 15;
    if (el.Punkty.size() == 60) {
        return {el.Punkty[indeks].X - el.Srodek.X, el.Punkty[indeks].Y - el.Srodek.Y};
    }
    const double t = el.Obrot * std::numbers::pi / 180.0;
    return osX ? DPunkt{el.Promienie.X * std::cos(t), el.Promienie.X * std::sin(t)}
               : DPunkt{-el.Promienie.Y * std::sin(t), el.Promienie.Y * std::cos(t)};
}

double KatStopnie(double dy, double dx)
{
    double k = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
    return k < 0 ? k + 360.0 : k;
}

// Centre, radius and counter-clockwise start and end angles of the circle through the first, middle and last
// points of a sampled arc (a closed run gives a full turn); false when the points lie on one line.
bool LukZPunktow(const GElement& el, DPunkt& srodek, double& promien, double& kat0, double& kat1)
{
    if (el.Punkty.size() < 3) {
        return false;
    }
    const auto& p = el.Punkty;
    const size_t n = p.size();
    // A closed run is a full circle: its circle goes through three points spread over it.
    const bool pelny = std::hypot(p.front().X - p.back().X, p.front().Y - p.back().Y) < 1e-6;
    if (pelny && n < 4) {
        return false;
    }
    const DPunkt a = p.front();
    const DPunkt b = pelny ? p[n / 3] : p[n / 2];
    const DPunkt c = pelny ? p[2 * n / 3] : p.back();
    const double d = 2.0 * (a.X * (b.Y - c.Y) + b.X * (c.Y - a.Y) + c.X * (a.Y - b.Y));
    const double skala = std::max({std::abs(b.X - a.X), std::abs(b.Y - a.Y), std::abs(c.X - a.X), std::abs(c.Y - a.Y)});
    if (!(std::abs(d) > 1e-9 * skala * skala)) {
        return false;
    }
    const double a2 = a.X * a.X + a.Y * a.Y;
    const double b2 = b.X * b.X + b.Y * b.Y;
    const double c2 = c.X * c.X + c.Y * c.Y;
    srodek.X = (a2 * (b.Y - c.Y) + b2 * (c.Y - a.Y) + c2 * (a.Y - b.Y)) / d;
    srodek.Y = (a2 * (c.X - b.X) + b2 * (a.X - c.X) + c2 * (b.X - a.X)) / d;
    promien = std::hypot(a.X - srodek.X, a.Y - srodek.Y);
    kat0 = KatStopnie(a.Y - srodek.Y, a.X - srodek.X);
    if (pelny) {
        kat1 = kat0 + 360.0;
        return true;
    }
    kat1 = KatStopnie(c.Y - srodek.Y, c.X - srodek.X);
    // d > 0: a, b, c turn counter-clockwise, as DXF arcs run; otherwise the arc runs from c to a.
    if (d < 0) {
        std::swap(kat0, kat1);
    }
    return true;
}
} // namespace

void GGrafika::DopiszDoDXF(platform::LineWriter& PlikDXF, double OffsetX, double OffsetY)
{
    ZapisDXF z(PlikDXF);
    for (const auto& wsk : Elementy) {
        const GElement& el = *wsk;
        const auto& p = el.Punkty;
        switch (el.Rodzaj) {
        case rgLinia:
            if (p.size() < 2) {
                break;
            }
            z.Naglowek("LINE", el, true);
            z.Tekst(100, "AcDbLine");
            z.Podwojna(10, p[0].X / 10 + OffsetX);
            z.Podwojna(20, p[0].Y / 10 + OffsetY);
            z.Podwojna(11, p[1].X / 10 + OffsetX);
            z.Podwojna(21, p[1].Y / 10 + OffsetY);
            break;
        case rgLamana:
        case rgProstokat:
        case rgWielokat:
            if (p.size() >= 2) {
                z.Lamana(el, el.Rodzaj != rgLamana, OffsetX, OffsetY);
            }
            break;
        case rgElipsa: {
            // Both radii are needed for a valid axis ratio.
            if (!(el.Promienie.X > 0 && el.Promienie.Y > 0)) {
                break;
            }
            const DPunkt os = OsElipsy(el);
            z.Naglowek("ELLIPSE", el, true);
            z.Tekst(100, "AcDbEllipse");
            z.Podwojna(10, el.Srodek.X / 10 + OffsetX);
            z.Podwojna(20, el.Srodek.Y / 10 + OffsetY);
            z.Pojedyncza(30, 0.0f);
            z.Podwojna(11, os.X / 10);
            z.Podwojna(21, os.Y / 10);
            z.Pojedyncza(31, 0.0f);
            z.Podwojna(40, el.Promienie.X >= el.Promienie.Y ? el.Promienie.Y / el.Promienie.X
                                                            : el.Promienie.X / el.Promienie.Y);
            z.Pojedyncza(41, 0.0f);
            z.Rozszerzona(42, 2 * std::numbers::pi_v<long double>);
            break;
        }
        case rgLuk: {
            DPunkt srodek = el.Srodek;
            double promien = el.Promien;
            double kat0 = el.Promienie.X;
            double kat1 = el.Promienie.Y;
            if (!(promien > 0) && !LukZPunktow(el, srodek, promien, kat0, kat1)) {
                // A sampled arc on a straight line (or closed on itself) keeps its shape as a polyline.
                if (p.size() >= 2) {
                    z.Lamana(el, false, OffsetX, OffsetY);
                }
                break;
            }
            z.Naglowek("ARC", el, true);
            z.Tekst(100, "AcDbCircle");
            z.Podwojna(10, srodek.X / 10 + OffsetX);
            z.Podwojna(20, srodek.Y / 10 + OffsetY);
            z.Pojedyncza(30, 0.0f);
            z.Podwojna(40, promien / 10);
            z.Tekst(100, "AcDbArc");
            z.Podwojna(50, kat0);
            z.Podwojna(51, kat1);
            break;
        }
        case rgTekst: {
            if (p.empty()) {
                break;
            }
            const double h = el.WysokoscZaokraglona;
            const double x = p[0].X / 10 + OffsetX;
            const double y = p[0].Y / 10 + OffsetY;
            z.Naglowek("TEXT", el, false);
            z.Tekst(100, "AcDbText");
            if (el.OrientacjaTekstu == 0) {
                z.Podwojna(10, x);
                z.Rozszerzona(20, y + h * 0.06 / 3);
            } else {
                z.Rozszerzona(10, el.Warstwa == 0 ? x - h * 0.06 * 0.25 : x - h * 0.06 / 3);
                z.Podwojna(20, y);
            }
            z.Rozszerzona(40, h * 0.06);
            z.Rozszerzona(50, el.OrientacjaTekstu / 10.0L);
            z.Tekst(1, el.Tekst);
            const bool pogrubiona = el.WagaCzcionki >= 800;
            if (el.Kursywa == 1) {
                z.Tekst(7, pogrubiona ? "Pogrubiona kursywa" : "Kursywa");
            } else if (el.WagaCzcionki == 800) {
                z.Tekst(7, "Pogrubiony");
            }
            z.Tekst(100, "AcDbText");
            break;
        }
        default:
            break;
        }
    }
}

// ---- PDF content ----

namespace {
const char* WzorPDF(int32_t styl)
{
    switch (styl) {
    case 0:
        return "[] 0 d";
    case 1:
        return "[30 10] 0 d";
    case 2:
        return "[5 10] 0 d";
    case 3:
        return "[30 10 5 10] 0 d";
    case 4:
        return "[30 10 5 10 5 10] 0 d";
    default:
        return "[10 10] 0 d";
    }
}

TPoint Zaokraglij(const DPunktXY& p)
{
    return {platform::rnd(p.X), platform::rnd(p.Y)};
}

// p turned about c by r degrees, rounded.
TPoint ObrocPunkt(const DPunkt& p, const DPunkt& c, double r)
{
    const double t = r * std::numbers::pi / 180.0;
    return Zaokraglij({std::cos(t) * (p.X - c.X) - std::sin(t) * (p.Y - c.Y) + c.X,
                       std::sin(t) * (p.X - c.X) + std::cos(t) * (p.Y - c.Y) + c.Y});
}

class ZapisPDF {
  public:
    explicit ZapisPDF(platform::LineWriter& plik) : mPlik(plik) {}

    void Stan(const char* opis, const GElement& el)
    {
        mPlik.lineUtf8(opis);
        mPlik.lineUtf8(WzorPDF(el.StylPiora));
        mPlik.lineUtf8(std::to_string(el.GruboscPiora) + " w");
        mPlik.lineUtf8(KolorPDF(el.KolorPiora));
    }
    void Odcinek(TPoint a, TPoint b)
    {
        mPlik.lineUtf8(std::to_string(a.X) + ' ' + std::to_string(a.Y) + " m");
        mPlik.lineUtf8(std::to_string(b.X) + ' ' + std::to_string(b.Y) + " l");
        mPlik.lineUtf8("S");
    }
    // A segment from each point to the next, and back to the first when closed.
    void Lamana(const std::vector<DPunktXY>& punkty, bool zamknieta)
    {
        for (size_t i = 1; i < punkty.size(); ++i) {
            Odcinek(Zaokraglij(punkty[i - 1]), Zaokraglij(punkty[i]));
        }
        if (zamknieta && punkty.size() >= 2) {
            Odcinek(Zaokraglij(punkty.back()), Zaokraglij(punkty.front()));
        }
    }

  private:
    platform::LineWriter& mPlik;
};

// Points each kind needs before it is written.
size_t PunktyPotrzebnePDF(uint8_t rodzaj)
{
    switch (rodzaj) {
    case rgTekst:
        return 1;
    case rgWycinek:
    case rgCieciwa:
    case rgEtykieta:
        return 4;
    case rgWymiar:
        return 7;
    default:
        return 2;
    }
}

void ProbkujElipse(GElement& el)
{
    const auto& p = el.Punkty;
    el.Srodek = {(p[0].X + p[1].X) / 2, (p[0].Y + p[1].Y) / 2, 0.0};
    el.Promienie = {std::abs(p[1].X - el.Srodek.X), std::abs(p[1].Y - el.Srodek.Y), 0.0};
    DPunkt probki[62];
    for (int j = 0; j < 62; ++j) {
        probki[j] = {el.Srodek.X + el.Promienie.X * std::cos(j / 10.0),
                     el.Srodek.Y + el.Promienie.Y * std::sin(j / 10.0), 0.0};
    }
    auto najblizsza = [&probki](const DPunkt& cel) {
        int32_t najlepsza = 0;
        int32_t odleglosc = 50000;
        for (int j = 0; j < 62; ++j) {
            const int32_t d = platform::rnd(std::abs(probki[j].X - cel.X) + std::abs(probki[j].Y - cel.Y));
            if (d < odleglosc) {
                odleglosc = d;
                najlepsza = j;
            }
        }
        return najlepsza;
    };
    const int32_t s = najblizsza(p[2]);
    const int32_t e = najblizsza(p[3]);
    std::vector<DPunktXY> przebieg;
    if (s < e) {
        przebieg.assign(probki + s, probki + e + 1);
    } else {
        przebieg.assign(probki + s, probki + 62);
        przebieg.insert(przebieg.end(), probki, probki + e + 1);
    }
    el.Punkty = std::move(przebieg);
    el.Pokaz = 1;
}
} // namespace

void PunktyElipsyPDF(GElement& el)
{
    if (el.Punkty.size() < 4) {
        return;
    }
    ProbkujElipse(el);
    el.Rodzaj = rgLamana;
}

void PunktyWycinkaPDF(GElement& el)
{
    if (el.Punkty.size() < 4) {
        return;
    }
    ProbkujElipse(el);
    el.Punkty.push_back(el.Srodek);
    el.Rodzaj = rgWielokat;
}

void PunktyCieciwyPDF(GElement& el)
{
    if (el.Punkty.size() < 4) {
        return;
    }
    ProbkujElipse(el);
    el.Rodzaj = rgWielokat;
}

void GGrafika::DopiszDoPDF(platform::LineWriter& PlikPDF)
{
    ZapisPDF z(PlikPDF);
    for (const auto& wsk : Elementy) {
        GElement& el = *wsk;
        auto& p = el.Punkty;
        if (el.Rodzaj < rgLinia || el.Rodzaj > rgWymiar || p.size() < PunktyPotrzebnePDF(el.Rodzaj)) {
            continue;
        }
        switch (el.Rodzaj) {
        case rgLinia:
            z.Stan("% Linia", el);
            z.Odcinek(Zaokraglij(p[0]), Zaokraglij(p[1]));
            break;
        case rgLamana:
        case rgLuk:
            // Arcs are stored as their sampled curve.
            z.Stan("% Łamana", el);
            z.Lamana(p, false);
            break;
        case rgProstokat:
        case rgWielokat:
        case rgElipsa:
            // The stored points are already turned with the element.
            z.Stan("% Łamana", el);
            z.Lamana(p, true);
            break;
        case rgZaokraglonyProstokat: {
            const TPoint a = Zaokraglij(p[0]);
            const TPoint b = Zaokraglij(p[1]);
            z.Stan("% Łamana", el);
            z.Odcinek({a.X, a.Y}, {b.X, a.Y});
            z.Odcinek({b.X, a.Y}, {b.X, b.Y});
            z.Odcinek({b.X, b.Y}, {a.X, b.Y});
            z.Odcinek({a.X, b.Y}, {a.X, a.Y});
            break;
        }
        case rgWycinek:
        case rgCieciwa: {
            GElement kopia;
            KopiujElement(kopia, el);
            if (el.Rodzaj == rgWycinek) {
                PunktyWycinkaPDF(kopia);
            } else {
                PunktyCieciwyPDF(kopia);
            }
            z.Stan("% Łamana", el);
            z.Lamana(kopia.Punkty, true);
            break;
        }
        case rgTekst:
            z.Stan("% Tekst", el);
            NapiszTekstPDF(el.Tekst, Zaokraglij(p[0]), el.WysokoscZaokraglona / 10.0, el.OrientacjaTekstu / 10.0);
            break;
        case rgEtykieta: {
            const double k = SkalaRysunku / 500.0;
            const double r = el.Obrot;
            p.resize(std::max<size_t>(p.size(), 5));
            if (r > 180) {
                p[4] = {p[2].X - k, p[2].Y + k};
                if (el.TrybTekstu == 1) {
                    p[4].X -= el.WysokoscZaokraglona;
                }
            } else {
                p[4] = {p[0].X + k, p[0].Y - k};
                if (el.TrybTekstu == 1) {
                    p[4].X += el.WysokoscZaokraglona;
                }
            }
            TPoint rogi[5];
            for (int i = 0; i < 5; ++i) {
                rogi[i] = Zaokraglij(p[i]);
            }
            el.OrientacjaTekstu = 2700;
            if (r != 0) {
                const DPunkt os{static_cast<double>(rogi[0].X), static_cast<double>(rogi[0].Y), 0.0};
                for (int i = 1; i < 5; ++i) {
                    rogi[i] = ObrocPunkt({static_cast<double>(rogi[i].X), static_cast<double>(rogi[i].Y), 0.0}, os, r);
                }
                el.OrientacjaTekstu = static_cast<uint16_t>(r > 180 ? 10 * r + 900 : 10 * r + 2700);
            }
            z.Stan("% Łamana", el);
            z.Odcinek(rogi[0], rogi[1]);
            z.Odcinek(rogi[1], rogi[2]);
            z.Odcinek(rogi[2], rogi[3]);
            z.Stan("% Tekst", el);
            NapiszTekstPDF(el.Tekst, rogi[4], el.WysokoscZaokraglona / 10.0, el.OrientacjaTekstu / 10.0);
            break;
        }
        case rgWymiar: {
            TPoint q[7];
            for (int i = 0; i < 7; ++i) {
                q[i] = Zaokraglij(p[i]);
            }
            z.Stan("% Linia", el);
            z.Odcinek(q[0], q[1]);
            z.Stan("% Łamana", el);
            z.Odcinek(q[0], q[2]);
            z.Odcinek(q[2], q[3]);
            z.Odcinek(q[3], q[0]);
            z.Stan("% Łamana", el);
            z.Odcinek(q[1], q[4]);
            z.Odcinek(q[4], q[5]);
            z.Odcinek(q[5], q[1]);
            z.Stan("% Tekst", el);
            NapiszTekstPDF(el.Tekst, q[6], el.WysokoscZaokraglona / 10.0, el.OrientacjaTekstu / 10.0);
            break;
        }
        default:
            break;
        }
    }
}
