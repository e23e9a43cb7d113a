// mcGrafika_model.cpp: element reset and copy, element box and centre, drawing extents and the global drawings.
#include "drawing/mcGrafika.h"
#include "platform/numbers.h"
#include "platform/parallel.h"

#include <algorithm>
#include <mutex>

using platform::rnd;

std::unique_ptr<GElement> ElementWzorcowy;
std::unique_ptr<GGrafika> GrafikaRobocza;
std::unique_ptr<GGrafika> GrafikaProfilu;
std::unique_ptr<GGrafika> GrafikaDodatkowa1;
std::unique_ptr<GGrafika> GrafikaDodatkowa2;

GGrafika::GGrafika() = default;
GGrafika::~GGrafika() = default;

void ZerujElement(GElement& el)
{
    el.Pokaz = 0;
    el.Rodzaj = 0;
    el.Warstwa = 0;
    el.Stan = 0;
    el.GruboscPiora = 1;
    el.KolorPiora = 0;
    el.StylPiora = 0;
    el.KolorWypelnienia = 0xFFFFFF;
    el.StylPedzla = 0;
    el.Obrot = 0;
    el.Punkty.clear();
    el.Srodek.X = 0.0;
    el.Srodek.Y = 0.0;
    el.Promienie.X = 0.0;
    el.Promienie.Y = 0.0;
    el.Ramka = TRect{};
    el.TrybTekstu = 1;
    el.KatTekstu = 0;
    el.OrientacjaTekstu = 0;
    el.WysokoscZaokraglona = 2;
    el.WysokoscTekstu = el.WysokoscZaokraglona;
    el.SzerokoscZnaku = 0;
    el.WagaCzcionki = 100;
    el.Podkreslenie = 0;
    el.Przekreslenie = 0;
    el.Kursywa = 0;
    el.ZestawZnakow = 0;
    el.NazwaCzcionki = "Arial Narrow";
    el.Tekst.clear();
    el.Promien = 0.0;
}

void KopiujElement(GElement& cel, const GElement& zrodlo)
{
    if (&cel == &zrodlo) {
        cel.Pokaz = 0;
        return;
    }
    cel.Rodzaj = zrodlo.Rodzaj;
    cel.Warstwa = zrodlo.Warstwa;
    cel.Stan = zrodlo.Stan;
    cel.Pokaz = 0;

    cel.WzorLinii = zrodlo.WzorLinii;
    cel.SkalaWzoru = zrodlo.SkalaWzoru;
    cel.WzorTypuLinii = zrodlo.WzorTypuLinii;
    cel.SkalaTypuLinii = zrodlo.SkalaTypuLinii;
    cel.GruboscPiora = zrodlo.GruboscPiora;
    cel.KolorPiora = zrodlo.KolorPiora;
    cel.StylPiora = zrodlo.StylPiora;
    cel.KolorWypelnienia = zrodlo.KolorWypelnienia;
    cel.StylPedzla = zrodlo.StylPedzla;
    cel.SkalaKreskowania = zrodlo.SkalaKreskowania;
    cel.TrybTekstu = zrodlo.TrybTekstu;
    cel.KatTekstu = zrodlo.KatTekstu;
    cel.OrientacjaTekstu = zrodlo.OrientacjaTekstu;
    cel.WysokoscTekstu = zrodlo.WysokoscTekstu;
    cel.WysokoscZaokraglona = zrodlo.WysokoscZaokraglona;
    cel.SzerokoscZnaku = zrodlo.SzerokoscZnaku;
    cel.WagaCzcionki = zrodlo.WagaCzcionki;
    cel.Podkreslenie = zrodlo.Podkreslenie;
    cel.Przekreslenie = zrodlo.Przekreslenie;
    cel.Kursywa = zrodlo.Kursywa;
    cel.ZestawZnakow = zrodlo.ZestawZnakow;
    cel.NazwaCzcionki = zrodlo.NazwaCzcionki;
    cel.Tekst = zrodlo.Tekst;
    cel.Ramka = zrodlo.Ramka;
    cel.Srodek.X = zrodlo.Srodek.X;
    cel.Srodek.Y = zrodlo.Srodek.Y;
    cel.Promienie.X = zrodlo.Promienie.X;
    cel.Promienie.Y = zrodlo.Promienie.Y;
    cel.Obrot = zrodlo.Obrot;

    // A source without points leaves the copy's points; points that already existed keep their Z.
    if (!zrodlo.Punkty.empty()) {
        cel.Punkty.resize(zrodlo.Punkty.size());
        for (size_t i = 0; i < zrodlo.Punkty.size(); ++i) {
            cel.Punkty[i].X = zrodlo.Punkty[i].X;
            cel.Punkty[i].Y = zrodlo.Punkty[i].Y;
        }
    }
    cel.Promien = zrodlo.Promien;
}

namespace {

// Kinds whose box, extents and moves take every point.
bool WszystkiePunkty(uint8_t rodzaj)
{
    switch (rodzaj) {
    case rgLamana:
    case rgProstokat:
    case rgElipsa:
    case rgWielokat:
    case rgLuk:
    case rgWymiar:
        return true;
    default:
        return false;
    }
}

} // namespace

void UstalProstokatElementu(GElement& el)
{
    const size_t n = el.Punkty.size();
    if (n == 0) {
        return;
    }
    // The points that make the box: every point, the text's four corners, the line's two ends, or point 0.
    size_t ile = 1;
    if (WszystkiePunkty(el.Rodzaj)) {
        ile = n;
    } else if (el.Rodzaj == rgTekst) {
        ile = std::min<size_t>(n, 4);
    } else if (el.Rodzaj == rgLinia) {
        ile = std::min<size_t>(n, 2);
    }
    // The box is taken from rounded copies; the stored points stay as they are.
    TRect r;
    r.Left = r.Right = rnd(el.Punkty[0].X);
    r.Top = r.Bottom = rnd(el.Punkty[0].Y);
    for (size_t i = 1; i < ile; ++i) {
        const int32_t x = rnd(el.Punkty[i].X);
        const int32_t y = rnd(el.Punkty[i].Y);
        if (x > r.Right) {
            r.Right = x;
        }
        if (y > r.Bottom) {
            r.Bottom = y;
        }
        if (x < r.Left) {
            r.Left = x;
        }
        if (y < r.Top) {
            r.Top = y;
        }
    }
    el.Ramka = r;
}

void UstalSrodek(GElement& el)
{
    const size_t n = el.Punkty.size();
    if (n < 2) {
        return;
    }
    double sx = 0.0;
    double sy = 0.0;
    for (const DPunktXY& p : el.Punkty) {
        sx += p.X;
        sy += p.Y;
    }
    el.Srodek.X = sx / static_cast<double>(n);
    el.Srodek.Y = sy / static_cast<double>(n);
}

void GGrafika::Inicjuj()
{
    ++PrzebiegRysowania;
    Szerokosc = 0;
    Wysokosc = 0;
    Minimum.X = 0.0;
    Minimum.Y = 0.0;
    Maksimum.X = 0.0;
    Maksimum.Y = 0.0;
    ElementyWczytane.clear();
    Elementy.clear();
}

namespace {

// How many leading points of an element count for the extents: the round rectangle's two corners (point 2 is a
// size), the four corners of a text or framed label, every point otherwise.
size_t PunktyZasiegu(const GElement& el)
{
    const size_t n = el.Punkty.size();
    if (el.Rodzaj == rgZaokraglonyProstokat) {
        return std::min<size_t>(n, 2);
    }
    if (el.Rodzaj == rgTekst || el.Rodzaj == rgEtykieta) {
        return std::min<size_t>(n, 4);
    }
    return n;
}

} // namespace

void PoCzesciach(size_t ile, const std::function<void(size_t, size_t)>& czesc)
{
    const unsigned procesory = platform::usableProcessors();
    const size_t czesci = ile < 65536 || procesory < 2 ? 1 : std::min<size_t>(ile / 16384, size_t{procesory} * 4);
    platform::runParallel(czesci, procesory,
                          [&](size_t c, unsigned) { czesc(ile * c / czesci, ile * (c + 1) / czesci); });
}

void GGrafika::UstalMinMax()
{
    if (Elementy.empty()) {
        return;
    }
    // Each part's extremes from the same start values, then the extremes of those: the same as one pass.
    struct Zasieg {
        DPunkt min{1.0e9, 1.0e9, 0.0};
        DPunkt max{0.0, 0.0, 0.0};
        void dodaj(double x, double y)
        {
            if (x < min.X) {
                min.X = x;
            }
            if (x > max.X) {
                max.X = x;
            }
            if (y < min.Y) {
                min.Y = y;
            }
            if (y > max.Y) {
                max.Y = y;
            }
        }
    };
    std::mutex blokada;
    Zasieg razem;
    PoCzesciach(Elementy.size(), [&](size_t od, size_t doElementu) {
        Zasieg z;
        for (size_t e = od; e < doElementu; ++e) {
            const GElement& el = *Elementy[e];
            const size_t ile = PunktyZasiegu(el);
            for (size_t i = 0; i < ile; ++i) {
                z.dodaj(el.Punkty[i].X, el.Punkty[i].Y);
            }
        }
        const std::lock_guard<std::mutex> g(blokada);
        razem.min.X = std::min(razem.min.X, z.min.X);
        razem.min.Y = std::min(razem.min.Y, z.min.Y);
        razem.max.X = std::max(razem.max.X, z.max.X);
        razem.max.Y = std::max(razem.max.Y, z.max.Y);
    });
    Minimum.X = razem.min.X;
    Minimum.Y = razem.min.Y;
    Maksimum.X = razem.max.X;
    Maksimum.Y = razem.max.Y;
    Szerokosc = rnd(Maksimum.X);
    Wysokosc = rnd(Maksimum.Y);
    Srodek.X = (Maksimum.X + Minimum.X) * 0.5;
    Srodek.Y = (Maksimum.Y + Minimum.Y) * 0.5;
}

void GGrafika::ObetnijMinimum()
{
    ++PrzebiegRysowania;
    if (Elementy.empty()) {
        return;
    }
    const double dx = Minimum.X > 0.0 ? Minimum.X : 0.0;
    const double dy = Minimum.Y > 0.0 ? Minimum.Y : 0.0;
    if (dx == 0.0 && dy == 0.0) {
        return;
    }
    Obetnij(dx, dy);
}

void UtworzGrafiki(uint8_t tryb)
{
    ElementWzorcowy = std::make_unique<GElement>();
    const bool robocza = tryb == 1 || tryb == 2 || tryb == 4 || tryb == 5;
    const bool profilu = tryb >= 3 && tryb <= 6;
    const bool dodatkowe = tryb == 6;
    GrafikaRobocza = robocza ? std::make_unique<GGrafika>() : nullptr;
    GrafikaDodatkowa1 = dodatkowe ? std::make_unique<GGrafika>() : nullptr;
    GrafikaProfilu = profilu ? std::make_unique<GGrafika>() : nullptr;
    GrafikaDodatkowa2 = dodatkowe ? std::make_unique<GGrafika>() : nullptr;
}

namespace {

void InicjujJesli(const std::unique_ptr<GGrafika>& grafika)
{
    if (grafika) {
        grafika->Inicjuj();
    }
}

} // namespace

void ZerujGrafiki(uint8_t tryb)
{
    if (ElementWzorcowy) {
        ZerujElement(*ElementWzorcowy);
    }
    switch (tryb) {
    case 1:
    case 2:
    case 4:
    case 5:
        InicjujJesli(GrafikaRobocza);
        break;
    case 3:
        InicjujJesli(GrafikaProfilu);
        break;
    case 6:
        InicjujJesli(GrafikaDodatkowa1);
        InicjujJesli(GrafikaProfilu);
        InicjujJesli(GrafikaDodatkowa2);
        break;
    default:
        break;
    }
}
