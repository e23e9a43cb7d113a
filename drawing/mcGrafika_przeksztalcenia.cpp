// mcGrafika_przeksztalcenia.cpp: moving, scaling and cutting the elements of a drawing in place, selected by layer
// or by display state. None of them updates the drawing's extents; callers call UstalMinMax when they need them.
#include "drawing/mcGrafika.h"
#include "platform/numbers.h"

#include <algorithm>

using platform::rnd;

namespace {

// How many leading points a move or a cut shifts: the round rectangle's point 2 is its corner size, not a place.
size_t PunktyPrzesuwane(const GElement& el)
{
    if (el.Rodzaj == rgZaokraglonyProstokat) {
        return std::min<size_t>(el.Punkty.size(), 2);
    }
    return el.Punkty.size();
}

void PrzesunPunkty(GElement& el, double dx, double dy)
{
    const size_t ile = PunktyPrzesuwane(el);
    for (size_t i = 0; i < ile; ++i) {
        el.Punkty[i].X += dx;
        el.Punkty[i].Y += dy;
    }
}

// Scales every point (the corner size too), the text height, the radii and the centre about the map origin.
void PowiekszElement(GElement& el, double wspolczynnik)
{
    for (DPunktXY& p : el.Punkty) {
        p.X *= wspolczynnik;
        p.Y *= wspolczynnik;
    }
    el.WysokoscTekstu *= wspolczynnik;
    el.WysokoscZaokraglona = platform::lowWord(rnd(el.WysokoscTekstu));
    el.Promienie.X *= wspolczynnik;
    el.Promienie.Y *= wspolczynnik;
    el.Srodek.X *= wspolczynnik;
    el.Srodek.Y *= wspolczynnik;
    UstalProstokatElementu(el);
}

} // namespace

void GGrafika::Obetnij(double dx, double dy)
{
    ++PrzebiegRysowania;
    PoCzesciach(Elementy.size(), [&](size_t od, size_t doElementu) {
        for (size_t i = od; i < doElementu; ++i) {
            GElement& el = *Elementy[i];
            if (el.Punkty.empty()) {
                continue;
            }
            PrzesunPunkty(el, -dx, -dy);
            UstalProstokatElementu(el);
        }
    });
}

void GGrafika::Przesun(int32_t dx, int32_t dy, uint8_t warstwa)
{
    ++PrzebiegRysowania;
    for (const auto& el : Elementy) {
        if (el->Punkty.empty()) {
            continue;
        }
        // A byte layer never equals a layer above 255.
        if (el->Warstwa == warstwa) {
            PrzesunPunkty(*el, dx, dy);
        }
        UstalProstokatElementu(*el);
    }
}

void GGrafika::PrzesunStan(int32_t dx, int32_t dy, uint8_t stan)
{
    ++PrzebiegRysowania;
    for (const auto& el : Elementy) {
        if (el->Punkty.empty()) {
            continue;
        }
        if (el->Stan == stan) {
            PrzesunPunkty(*el, dx, dy);
        }
        UstalProstokatElementu(*el);
    }
}

void GGrafika::Powieksz(uint8_t warstwa, double wspolczynnik)
{
    ++PrzebiegRysowania;
    for (const auto& el : Elementy) {
        if (!el->Punkty.empty() && el->Warstwa == warstwa) {
            PowiekszElement(*el, wspolczynnik);
        }
    }
}

void GGrafika::PowiekszStan(uint8_t stan, double wspolczynnik)
{
    ++PrzebiegRysowania;
    for (const auto& el : Elementy) {
        if (!el->Punkty.empty() && el->Stan == stan) {
            PowiekszElement(*el, wspolczynnik);
        }
    }
}

void GGrafika::Wytnij(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    ++PrzebiegRysowania;
    for (const auto& el : Elementy) {
        const TRect& r = el->Ramka;
        el->Stan = (x2 >= r.Left && y2 >= r.Top && x1 <= r.Right && y1 <= r.Bottom) ? 1 : 0;
    }
    std::vector<std::unique_ptr<GElement>> kopie;
    for (const auto& el : Elementy) {
        if (el->Stan != 1) {
            continue;
        }
        auto kopia = std::make_unique<GElement>();
        KopiujElement(*kopia, *el);
        kopia->Stan = 0;
        kopia->Pokaz = 0;
        if (!kopia->Punkty.empty()) {
            // Whatever the kind, the copy's box and centre are taken over all its points.
            double sx = 0.0;
            double sy = 0.0;
            for (DPunktXY& p : kopia->Punkty) {
                p.X -= x1;
                p.Y -= y1;
                sx += p.X;
                sy += p.Y;
            }
            TRect r{rnd(kopia->Punkty[0].X), rnd(kopia->Punkty[0].Y), rnd(kopia->Punkty[0].X), rnd(kopia->Punkty[0].Y)};
            for (const DPunktXY& p : kopia->Punkty) {
                const int32_t x = rnd(p.X);
                const int32_t y = rnd(p.Y);
                r.Left = std::min(r.Left, x);
                r.Right = std::max(r.Right, x);
                r.Top = std::min(r.Top, y);
                r.Bottom = std::max(r.Bottom, y);
            }
            kopia->Ramka = r;
            const double n = static_cast<double>(kopia->Punkty.size());
            kopia->Srodek.X = sx / n;
            kopia->Srodek.Y = sy / n;
        }
        kopie.push_back(std::move(kopia));
    }
    Elementy = std::move(kopie);
}
