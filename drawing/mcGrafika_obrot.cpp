// mcGrafika_obrot.cpp: turning the elements of one display state of a drawing about the centre of their box.
#include "drawing/mcGrafika.h"
#include "platform/parallel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Large maps are turned in runs of elements on several threads; every element is handled on its own, so the result
// does not depend on the split.
constexpr size_t ElementowWCzesci = 8192;

struct TRamka {
    double minX = 1.0e7;
    double minY = 1.0e7;
    double maxX = -1.0e7;
    double maxY = -1.0e7;
};

template <typename F> void PoCzesciach(size_t liczba, F&& f)
{
    const size_t czesci = (liczba + ElementowWCzesci - 1) / ElementowWCzesci;
    const unsigned watki = czesci > 1 ? platform::usableProcessors() : 1;
    platform::runParallel(czesci, watki, [&](size_t k, unsigned) {
        f(k, k * ElementowWCzesci, std::min(liczba, (k + 1) * ElementowWCzesci));
    });
}

} // namespace

DPunkt GGrafika::Obroc(uint16_t kat, uint8_t stan)
{
    ++PrzebiegRysowania;
    // The box of the selection; the element's own turn is counted on the way.
    const size_t n = Elementy.size();
    std::vector<TRamka> ramki((n + ElementowWCzesci - 1) / ElementowWCzesci);
    PoCzesciach(n, [&](size_t k, size_t od, size_t do_) {
        TRamka r;
        for (size_t i = od; i < do_; ++i) {
            GElement& el = *Elementy[i];
            if (el.Stan != stan || el.Punkty.empty()) {
                continue;
            }
            int32_t obrot = el.Obrot + kat;
            if (obrot > 360) {
                obrot -= 360;
            }
            el.Obrot = static_cast<uint16_t>(obrot);
            for (const DPunktXY& p : el.Punkty) {
                r.minX = p.X < r.minX ? p.X : r.minX;
                r.maxX = p.X > r.maxX ? p.X : r.maxX;
                r.minY = p.Y < r.minY ? p.Y : r.minY;
                r.maxY = p.Y > r.maxY ? p.Y : r.maxY;
            }
        }
        ramki[k] = r;
    });
    TRamka r;
    for (const TRamka& c : ramki) {
        r.minX = std::min(r.minX, c.minX);
        r.minY = std::min(r.minY, c.minY);
        r.maxX = std::max(r.maxX, c.maxX);
        r.maxY = std::max(r.maxY, c.maxY);
    }
    const double cx = (r.maxX + r.minX) * 0.5;
    const double cy = (r.maxY + r.minY) * 0.5;
    const double fi = std::numbers::pi / 180.0 * kat;
    const double c = std::cos(fi);
    const double s = std::sin(fi);
    PoCzesciach(n, [&](size_t, size_t od, size_t do_) {
        for (size_t i = od; i < do_; ++i) {
            GElement& el = *Elementy[i];
            if (el.Stan != stan || el.Punkty.empty()) {
                continue;
            }
            if (el.Rodzaj == rgTekst) {
                int32_t katTekstu = el.KatTekstu + 10 * static_cast<int32_t>(kat);
                if (katTekstu >= 3600) {
                    katTekstu -= 3600;
                }
                el.KatTekstu = static_cast<uint16_t>(katTekstu);
                el.OrientacjaTekstu = el.KatTekstu;
            }
            // Every point, also the corner size of a round rectangle; Srodek and Promienie stay.
            for (DPunktXY& p : el.Punkty) {
                const double u = p.X - cx;
                const double v = p.Y - cy;
                p.X = c * u + cx - s * v;
                p.Y = s * u + cy + c * v;
            }
            UstalProstokatElementu(el);
        }
    });
    return {cx, cy, 0.0};
}
