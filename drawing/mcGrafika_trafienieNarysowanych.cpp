// mcGrafika_trafienieNarysowanych.cpp: the search of the painted elements under the cursor: boxes first, then the
// element hit test, through an index of the painted elements by cells of the painted window.
#include "drawing/kratki.h"
#include "drawing/mcGrafika.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

using platform::rnd;

namespace {

// About this many logical units a cell (some 17 view pixels); at most this many cells a side.
constexpr double BokKomorki = 40.0;
constexpr int NajwiecejKomorek = 512;

// The box of the element's points as the hit test rounds them; false without points (never hit).
bool PudelkoPunktow(const GElement& el, TRect& r)
{
    const auto& p = el.Punkty;
    if (p.empty()) {
        return false;
    }
    r.Left = r.Right = rnd(p[0].X);
    r.Top = r.Bottom = rnd(p[0].Y);
    for (size_t i = 1; i < p.size(); ++i) {
        const int32_t x = rnd(p[i].X);
        const int32_t y = rnd(p[i].Y);
        r.Left = std::min(r.Left, x);
        r.Right = std::max(r.Right, x);
        r.Top = std::min(r.Top, y);
        r.Bottom = std::max(r.Bottom, y);
    }
    return true;
}

// Whether (x, y) lies in the box grown by m.
bool WPudelku(const TRect& r, int64_t x, int64_t y, int64_t m)
{
    return x >= r.Left - m && x <= r.Right + m && y >= r.Top - m && y <= r.Bottom + m;
}

// The cell of a coordinate, kept to the grid (a monotone map, so boxes that meet keep meeting cells in common).
int Komorka(double v, double v0, double k, int n)
{
    const double c = std::floor((v - v0) * k);
    return c < 0.0 ? 0 : c >= n - 1 ? n - 1 : static_cast<int>(c);
}

} // namespace

void GGrafika::ZbudujIndeksTrafien()
{
    if (!IndeksTrafien) {
        IndeksTrafien = std::make_unique<TIndeksTrafien>();
    }
    TIndeksTrafien& ix = *IndeksTrafien;
    ix.lista = Elementy.data();
    ix.liczba = Elementy.size();
    ix.elementy.clear();
    ix.pudelka.clear();
    for (size_t i = 0; i < Elementy.size(); ++i) {
        const GElement& el = *Elementy[i];
        TRect r;
        if (el.Narysowany == 1 && PudelkoPunktow(el, r)) {
            ix.elementy.push_back(static_cast<uint32_t>(i));
            ix.pudelka.push_back(r);
        }
    }
    // The window of the pass in cells of about BokKomorki logical units; cursors and boxes outside it fall in the
    // edge cells.
    const double szer = OknoRysowania[2] - OknoRysowania[0];
    const double wys = OknoRysowania[3] - OknoRysowania[1];
    const auto liczba = [](double dlugosc, double logiczne) {
        if (!(dlugosc > 0.0) || !std::isfinite(dlugosc) || !(logiczne > 0.0) || !std::isfinite(logiczne)) {
            return 1;
        }
        return static_cast<int>(std::clamp(std::ceil(logiczne / BokKomorki), 1.0, double{NajwiecejKomorek}));
    };
    ix.x0 = std::isfinite(OknoRysowania[0]) ? OknoRysowania[0] : 0.0;
    ix.y0 = std::isfinite(OknoRysowania[1]) ? OknoRysowania[1] : 0.0;
    ix.kolumny = liczba(szer, OknoRysowania[4]);
    ix.wiersze = liczba(wys, OknoRysowania[5]);
    ix.kx = ix.kolumny > 1 ? ix.kolumny / szer : 0.0;
    ix.ky = ix.wiersze > 1 ? ix.wiersze / wys : 0.0;
    // Each cell lists its elements in list order.
    RozlozNaKratki(
        ix.pudelka.size(), ix.kolumny, ix.wiersze,
        [&](size_t j) {
            const TRect& r = ix.pudelka[j];
            return std::array<int, 4>{
                Komorka(r.Left, ix.x0, ix.kx, ix.kolumny), Komorka(r.Right, ix.x0, ix.kx, ix.kolumny),
                Komorka(r.Top, ix.y0, ix.ky, ix.wiersze), Komorka(r.Bottom, ix.y0, ix.ky, ix.wiersze)};
        },
        ix.poczatki, ix.komorki);
}

void GGrafika::OdwiedzTrafioneNarysowane(int32_t x, int32_t y,
                                         const std::function<bool(size_t indeks, GElement& el)>& odwiedz)
{
    // Every corner of a side's band lies within the tolerance of the side's rounded ends, a text's corners are its
    // rounded points, and a region covers no pixel outside its corners' box.
    const int64_t m = int64_t{TolerancjaTrafienia} + 1;
    const bool innaLista =
        IndeksTrafien && (IndeksTrafien->lista != Elementy.data() || IndeksTrafien->liczba != Elementy.size());
    if (PrzebiegSzukania != PrzebiegRysowania || innaLista) {
        // The first search after a pass visits every element: a pass per move (a drag over a raster picture)
        // would pay for an index it used once.
        PrzebiegSzukania = PrzebiegRysowania;
        IndeksTrafien.reset();
        for (size_t i = Elementy.size(); i-- > 0;) {
            GElement& el = *Elementy[i];
            if (el.Narysowany == 1 && TrafionyElement(el, x, y) && odwiedz(i, el)) {
                return;
            }
        }
        return;
    }
    if (!IndeksTrafien) {
        ZbudujIndeksTrafien();
    }
    TIndeksTrafien& ix = *IndeksTrafien;
    const int c0 = Komorka(static_cast<double>(x - m), ix.x0, ix.kx, ix.kolumny);
    const int c1 = Komorka(static_cast<double>(x + m), ix.x0, ix.kx, ix.kolumny);
    const int w0 = Komorka(static_cast<double>(y - m), ix.y0, ix.ky, ix.wiersze);
    const int w1 = Komorka(static_cast<double>(y + m), ix.y0, ix.ky, ix.wiersze);
    std::vector<uint32_t>& kandydaci = ix.kandydaci;
    kandydaci.clear();
    for (int w = w0; w <= w1; ++w) {
        for (int c = c0; c <= c1; ++c) {
            const size_t k = static_cast<size_t>(w) * static_cast<size_t>(ix.kolumny) + static_cast<size_t>(c);
            for (uint32_t j = ix.poczatki[k]; j < ix.poczatki[k + 1]; ++j) {
                if (WPudelku(ix.pudelka[ix.komorki[j]], x, y, m)) {
                    kandydaci.push_back(ix.komorki[j]);
                }
            }
        }
    }
    // From the last to the first, each once.
    std::sort(kandydaci.begin(), kandydaci.end(), std::greater<>());
    kandydaci.erase(std::unique(kandydaci.begin(), kandydaci.end()), kandydaci.end());
    for (const uint32_t j : kandydaci) {
        const size_t i = ix.elementy[j];
        if (i >= Elementy.size()) {
            continue;
        }
        GElement& el = *Elementy[i];
        if (el.Narysowany == 1 && TrafionyElement(el, x, y) && odwiedz(i, el)) {
            return;
        }
    }
}
