// rysunek_syntetyczny.h: the element mix of an imported survey for the file benchmarks: mostly polylines and lines,
// some texts, polygons and ellipses, at real-looking coordinates (map units, every digit used).
#pragma once

#include "drawing/mcGrafika.h"

#include <random>

inline void DodajElementySyntetyczne(GGrafika& g, int liczba, std::mt19937_64& los)
{
    std::uniform_real_distribution<double> wsp(0.0, 250000.0);
    std::uniform_real_distribution<double> krok(-300.0, 300.0);
    g.Elementy.reserve(g.Elementy.size() + static_cast<size_t>(liczba));
    for (int i = 0; i < liczba; ++i) {
        auto el = std::make_unique<GElement>();
        const int r = i % 20;
        el->Rodzaj = r < 12 ? rgLamana : r < 16 ? rgLinia : r < 18 ? rgTekst : r < 19 ? rgWielokat : rgElipsa;
        el->GruboscPiora = 1;
        el->KolorPiora = 0x00FF00;
        el->SkalaWzoru = 1.0;
        el->SkalaTypuLinii = 1.0;
        const double x = wsp(los);
        const double y = wsp(los);
        const int punkty = el->Rodzaj == rgLamana ? 4 : el->Rodzaj == rgLinia ? 2 : el->Rodzaj == rgElipsa ? 0 : 4;
        for (int k = 0; k < punkty; ++k) {
            el->Punkty.push_back(DPunkt{x + krok(los), y + krok(los), 0.0});
        }
        if (el->Rodzaj == rgTekst) {
            el->Tekst = "123.45";
            el->NazwaCzcionki = "Arial Narrow";
            el->WysokoscZaokraglona = 25;
            el->TrybTekstu = 1;
        }
        el->Srodek = DPunkt{x, y, 0.0};
        el->Promienie = DPunkt{12.5, 7.25, 0.0};
        UstalProstokatElementu(*el);
        g.Elementy.push_back(std::move(el));
    }
}
