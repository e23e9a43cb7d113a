// mcGrafika_rysunek.cpp: painting of whole drawings (all elements, or the visible and large enough ones), the move
// cross of the view's origin and the rubber-band rectangle.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "drawing/przeksztalcenie.h"
#include "platform/canvas.h"
#include "platform/parallel.h"

#include <QPoint>

#include <algorithm>
#include <array>
#include <vector>

void GGrafika::NarysujWszystko(platform::Canvas& canvas, int32_t offX, double zoom, int32_t offY)
{
    const platform::CanvasBatch batch(canvas);
    for (const std::unique_ptr<GElement>& el : Elementy) {
        NarysujElement(*el, canvas, offX, zoom, offY);
    }
}

void GGrafika::NarysujWszystko2(platform::Canvas& canvas, int32_t offX, double zoom, int32_t offY)
{
    const platform::CanvasBatch batch(canvas);
    for (const std::unique_ptr<GElement>& el : Elementy) {
        NarysujElement2(*el, canvas, offX, zoom, offY);
    }
}

void GGrafika::NarysujWidoczne(platform::Canvas& canvas, int32_t offX, double zoom, int32_t offY, int32_t width,
                               int32_t height, std::vector<GElement*>* narysowane)
{
    const double xMin = -offX / zoom;
    const double yMin = -offY / zoom;
    const double xMax = width / zoom + xMin;
    const double yMax = height / zoom + yMin;
    const double minimalny = MinimalnyRozmiar;
    ++PrzebiegRysowania;
    OknoRysowania[0] = xMin;
    OknoRysowania[1] = yMin;
    OknoRysowania[2] = xMax;
    OknoRysowania[3] = yMax;
    OknoRysowania[4] = width;
    OknoRysowania[5] = height;
    // The elements to paint, in list order; found first, so that the painting can be shared out.
    thread_local std::vector<GElement*> lista;
    std::vector<GElement*>& widoczne = lista; // the painters of other threads read this thread's list
    widoczne.clear();
    // Found by parts of the list in parallel on a big map (a serial pass over every element would hold up the
    // painting threads), the parts' finds joined in list order.
    const size_t n = Elementy.size();
    const unsigned procesory = platform::usableProcessors();
    const size_t czesci = n < 65536 || procesory < 2 ? 1 : std::min<size_t>(n / 16384, size_t{procesory} * 4);
    thread_local std::vector<std::vector<GElement*>> wyniki;
    std::vector<std::vector<GElement*>>& znalezione = wyniki; // filled by the other threads
    znalezione.resize(czesci);
    std::vector<char> zalezneCzesci(czesci, 0);
    auto szukaj = [&](size_t czesc, unsigned) {
        std::vector<GElement*>& wynik = czesci == 1 ? widoczne : znalezione[czesc];
        wynik.clear();
        for (size_t i = n * czesc / czesci; i < n * (czesc + 1) / czesci; ++i) {
            GElement* el = Elementy[i].get();
            el->Narysowany = 0;
            const TRect& r = el->Ramka;
            if (xMax < r.Left || yMax < r.Top || xMin > r.Right || yMin > r.Bottom) {
                continue;
            }
            if (zoom * r.Right - zoom * r.Left < minimalny && zoom * r.Bottom - zoom * r.Top < minimalny) {
                continue;
            }
            wynik.push_back(el);
            zalezneCzesci[czesc] = zalezneCzesci[czesc] || StylZaleznyOdPoprzednich(*el);
        }
    };
    platform::runParallel(czesci, procesory, szukaj);
    if (czesci > 1) {
        size_t razem = 0;
        for (const std::vector<GElement*>& z : znalezione) {
            razem += z.size();
        }
        widoczne.reserve(razem);
        for (std::vector<GElement*>& z : znalezione) {
            widoczne.insert(widoczne.end(), z.begin(), z.end());
            z.clear();
        }
    }
    const bool zalezne = std::find(zalezneCzesci.begin(), zalezneCzesci.end(), 1) != zalezneCzesci.end();
    const platform::CanvasBatch batch(canvas);
    auto rysuj = [&](size_t i, platform::Canvas& c) {
        NarysujElement(*widoczne[i], c, offX, zoom, offY);
        widoczne[i]->Narysowany = 1;
    };
    if (zalezne) {
        for (size_t i = 0; i < widoczne.size(); ++i) {
            rysuj(i, canvas);
        }
    } else {
        // The style the painting leaves is the one the last elements set: from the last one that sets the whole
        // style on (painting already did what setting the style does to the elements).
        const size_t od = OdOstatniegoPelnegoStylu(widoczne, zoom);
        canvas.paintItems(
            widoczne.size(), rysuj,
            [&](size_t i, platform::Canvas& c) {
                if (i >= od) {
                    StylPoNarysowaniu(*widoczne[i], c, zoom);
                }
            },
            [&](size_t i) { return widoczne[i]->Punkty.size() + 2; });
    }
    if (narysowane) {
        narysowane->swap(widoczne);
    }
    widoczne.clear();
}

void GGrafika::NarysujWidoczne2(platform::Canvas& canvas, int32_t minX, int32_t minY, int32_t maxX, int32_t maxY)
{
    const platform::CanvasBatch batch(canvas);
    for (const std::unique_ptr<GElement>& el : Elementy) {
        const TRect& r = el->Ramka;
        if (minY > r.Bottom || maxY < r.Top || minX > r.Right || maxX < r.Left) {
            continue;
        }
        NarysujElement2(*el, canvas, 0, 1.0, 0);
    }
}

void NarysujKrzyzPrzesuwu(platform::Canvas& canvas, int32_t x, int32_t y)
{
    static constexpr std::array<std::array<int, 2>, 24> ksztalt = {{
        {0, 90},    {30, 50},   {10, 50},  {10, 10},  {50, 10},  {50, 30},   {90, 0},    {50, -30},
        {50, -10},  {10, -10},  {10, -50}, {30, -50}, {0, -90},  {-30, -50}, {-10, -50}, {-10, -10},
        {-50, -10}, {-50, -30}, {-90, 0},  {-50, 30}, {-50, 10}, {-10, 10},  {-10, 50},  {-30, 50},
    }};
    canvas.pen() = platform::CanvasPen{0x808080, 1, 0};
    canvas.brush().style = 1;
    std::array<QPoint, 24> punkty;
    for (size_t i = 0; i < ksztalt.size(); ++i) {
        punkty[i] = QPoint(x + ksztalt[i][0], y + ksztalt[i][1]);
    }
    canvas.polygon(punkty);
    canvas.moveTo(x - 10, y);
    canvas.lineTo(x + 10, y);
    canvas.moveTo(x, y - 10);
    canvas.lineTo(x, y + 10);
}

void NarysujRamkeZaznaczenia(platform::Canvas& canvas, int32_t offX, int32_t offY, double zoom)
{
    canvas.pen() = platform::CanvasPen{0, 1, 2};
    canvas.brush().style = 1;
    const TPunktLogiczny a = PunktLogiczny(PoczatekRamki.X, PoczatekRamki.Y, offX, zoom, offY);
    const TPunktLogiczny b = PunktLogiczny(KoniecRamki.X, KoniecRamki.Y, offX, zoom, offY);
    canvas.rectangle(a.X, a.Y, b.X, b.Y);
}
