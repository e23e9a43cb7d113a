// wsForma_widok.cpp: the map view: view bitmap, raster placement, the full redraw and the drag redraws.
#include "ui/wsWidok.h"

#include "drawing/kratki.h"
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "drawing/przeksztalcenie.h"
#include "network/mcObiekty.h"
#include "platform/canvas.h"
#include "platform/numbers.h"
#include "platform/parallel.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

using platform::rnd;

TRect ProstokatRastra;
TProstokatGP CelRastra;
TProstokatGP CelOdswiezenia;
TProstokatGP ZrodloRastra;
TObszarZmian ObszarZmian;
QTransform TransformacjaGrafikiWidoku;

namespace {

// The pen, brush and font of the view bitmap's canvas, which last from one redraw to the next.
struct TStanPlotna {
    platform::CanvasPen Pioro;
    platform::CanvasBrush Pedzel;
    platform::CanvasFont Czcionka;
};
TStanPlotna StanPlotna;

// A canvas over BitmapaWidoku that takes over and gives back the lasting state.
class PlotnoWidoku {
  public:
    explicit PlotnoWidoku(QImage& obraz) : mPainter(&obraz), mCanvas(mPainter)
    {
        mCanvas.pen() = StanPlotna.Pioro;
        mCanvas.brush() = StanPlotna.Pedzel;
        mCanvas.font() = StanPlotna.Czcionka;
    }
    ~PlotnoWidoku() { StanPlotna = {mCanvas.pen(), mCanvas.brush(), mCanvas.font()}; }
    platform::Canvas& Canvas() { return mCanvas; }
    QPainter& Painter() { return mPainter; }

  private:
    QPainter mPainter;
    platform::PainterCanvas mCanvas;
};

bool RasterWidoczny()
{
    return PodkladMapy && PodkladMapy->Pokaz && PodkladMapy->JestRaster && PodkladMapy->Raster &&
           !PodkladMapy->Raster->isNull();
}

bool WektorWidoczny()
{
    return PodkladMapy && PodkladMapy->Pokaz && PodkladMapy->JestWektor && PodkladMapy->Wektor;
}

QImage* ObrazWidoku()
{
    if (!BitmapaWidoku || BitmapaWidoku->isNull()) {
        return nullptr;
    }
    return &BitmapaWidoku->image();
}

void WyczyscCalosc(QImage& obraz)
{
    obraz.fill(Qt::white);
}

QRectF Prostokat(const TProstokatGP& r)
{
    return QRectF(r.X, r.Y, r.Width, r.Height);
}

// Working drawing, rubber band, template element (over the vector map).
void RysujRobocza(platform::Canvas& c)
{
    if (GrafikaRobocza) {
        GrafikaRobocza->NarysujWidoczne(c, PrzesuniecieX, WspPowiekszenia, PrzesuniecieY, SzerokoscOkna, WysokoscOkna);
    }
    if (RamkaWidoczna) {
        NarysujRamkeZaznaczenia(c, PrzesuniecieX, PrzesuniecieY, WspPowiekszenia);
    }
    if (ElementWzorcowy && ElementWzorcowy->Pokaz) {
        NarysujElement(*ElementWzorcowy, c, PrzesuniecieX, WspPowiekszenia, PrzesuniecieY);
    }
}

void RysujStudnie(platform::Canvas& c)
{
    for (const std::unique_ptr<TWezel>& w : TablicaStudni) {
        w->NarysujWod(c, PrzesuniecieX, PrzesuniecieY, WspPowiekszenia);
        w->NarysujWskazane(c, PrzesuniecieX, PrzesuniecieY, WspPowiekszenia);
    }
}

// The drag redraws: repaint the raster under the union of the touched areas, or clear everything without one.
void OdswiezRaster(QPainter& p, QImage& obraz, double x1, double y1, double x2, double y2)
{
    if (!RasterWidoczny()) {
        WyczyscCalosc(obraz);
        return;
    }
    auto poszerz = [](double& a, double& b) {
        if (a < b) {
            a -= 1;
            b += 1;
        } else {
            a += 1;
            b -= 1;
        }
    };
    poszerz(x1, x2);
    poszerz(y1, y2);
    for (double x : {x1, x2}) {
        ObszarZmian.MinX = x < ObszarZmian.MinX ? x : ObszarZmian.MinX;
        ObszarZmian.MaxX = x > ObszarZmian.MaxX ? x : ObszarZmian.MaxX;
    }
    for (double y : {y1, y2}) {
        ObszarZmian.MinY = y < ObszarZmian.MinY ? y : ObszarZmian.MinY;
        ObszarZmian.MaxY = y > ObszarZmian.MaxY ? y : ObszarZmian.MaxY;
    }
    CelOdswiezenia = {static_cast<float>(ObszarZmian.MinX), static_cast<float>(ObszarZmian.MinY),
                      static_cast<float>(ObszarZmian.MaxX - ObszarZmian.MinX),
                      static_cast<float>(ObszarZmian.MaxY - ObszarZmian.MinY)};
    UstalZakresWidoku();
    // GDI's rectangle with a white pen: the pixels from the first corner up to, not including, the second.
    const int l = rnd(ObszarZmian.MinX) + 1;
    const int t = rnd(ObszarZmian.MinY) + 1;
    p.fillRect(QRect(QPoint(l, t), QPoint(rnd(ObszarZmian.MaxX) - 1, rnd(ObszarZmian.MaxY) - 1)), Qt::white);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(Prostokat(CelOdswiezenia), PodkladMapy->Raster->image(), Prostokat(ZrodloRastra));
}

// View-bitmap pixel of a world point, for the touched areas of the drag redraws.
QPointF PikselBitmapy(double x, double y, int wysokoscBitmapy)
{
    const double s = WspolczynnikSkali;
    return QPointF(x * WspPowiekszenia / s + PrzesuniecieX / s,
                   wysokoscBitmapy - (y * WspPowiekszenia / s + PrzesuniecieY / s));
}

void Krzyz(platform::Canvas& c)
{
    NarysujKrzyzPrzesuwu(c, PrzesuniecieX, PrzesuniecieY);
}

// ---- the painted map layer (white, raster picture, vector map), kept between redraws ----

// What shapes the layer; a layer painted under another key is painted again.
struct TKluczWarstwy {
    TPrzeksztalcenieWidoku widok{0, 0, 1.0, 1.0, 0, 0};
    platform::Mapping odwzorowanie;
    QSize rozmiar;
    uint64_t wersja = 0;
    bool raster = false;
    bool wektor = false;
    const void* obrazRastra = nullptr;
    qint64 kluczRastra = 0;
    QTransform transformacja;
    double katRastra = 0.0;
    double katWektora = 0.0;
    const GGrafika* mapa = nullptr;
    size_t liczba = 0;
    const void* pierwszy = nullptr;
    const void* ostatni = nullptr;
    uint8_t minimalny = 0;
    bool operator==(const TKluczWarstwy&) const = default;
};

uint64_t WersjaMapy = 0;
uint64_t LicznikMalowan = 0;

TKluczWarstwy BiezacyKlucz(const QImage& obraz)
{
    TKluczWarstwy k;
    k.widok = TPrzeksztalcenieWidoku::Biezace();
    k.odwzorowanie = k.widok.Odwzorowanie(obraz.height());
    k.rozmiar = obraz.size();
    k.wersja = WersjaMapy;
    k.raster = RasterWidoczny();
    k.wektor = WektorWidoczny();
    if (k.raster) {
        k.obrazRastra = PodkladMapy->Raster.get();
        k.kluczRastra = PodkladMapy->Raster->image().cacheKey();
        k.transformacja = TransformacjaGrafikiWidoku;
        k.katRastra = PodkladMapy->KatRastra;
    }
    if (k.wektor) {
        const auto& el = PodkladMapy->Wektor->Elementy;
        k.mapa = PodkladMapy->Wektor.get();
        k.liczba = el.size();
        k.pierwszy = el.empty() ? nullptr : el.front().get();
        k.ostatni = el.empty() ? nullptr : el.back().get();
        k.katWektora = PodkladMapy->KatWektora;
    }
    k.minimalny = MinimalnyRozmiar;
    return k;
}

struct TWarstwaMapy {
    bool wazna = false;
    TKluczWarstwy klucz;
    QImage obraz;
    // Where the elements whose look changed are painted again before their area is copied into the layer.
    QImage robocza;
    // The canvas style the vector map began with and the one it left.
    TStanPlotna przed;
    TStanPlotna po;
    // The painted elements in list order, each with the state it was painted in; the hit side of the last
    // recognition (a polyline under the cursor shows it).
    std::vector<GElement*> narysowane;
    std::vector<uint8_t> stany;
    std::vector<QRectF> piksele;   // their boxes in view-bitmap pixels
    std::vector<float> zasiegi;    // the pixels each reaches past its box
    std::vector<float> najwieksze; // the most pixels each can reach in any state
    std::vector<GElement*> doObszaru;
    // The painted elements by squares of the bitmap (what each reaches), built at the first area painted again:
    // the indices of square k are siatka[poczatki[k]] to siatka[poczatki[k + 1] - 1].
    bool siatkaGotowa = false;
    int kolumny = 0;
    int wiersze = 0;
    std::vector<uint32_t> poczatki;
    std::vector<uint32_t> siatka;
    std::vector<uint32_t> kandydaci;
    DPunkt trafiony1;
    DPunkt trafiony2;
    // Some painted element takes its style from the ones before.
    bool zalezne = false;
};
TWarstwaMapy Warstwa;

// More elements with a new look than this and the layer is painted again whole.
constexpr size_t NajwiecejZmienionych = 32;
// How many elements ahead the search for changed states asks for an element's memory.
constexpr size_t OdczytZWyprzedzeniem = 16;

// Pixels of the pen an element is painted with in a state, as the painter draws it (at least one).
double PioroWStanie(const GElement& el, uint8_t stan, double skala)
{
    int k = el.GruboscPiora;
    switch (stan) {
    case 1:
        k = GruboscZaznaczenia;
        break;
    case 2:
    case 3:
        return 1.0;
    case 4:
        k = el.GruboscPiora > 1 ? el.GruboscPiora : 2;
        break;
    case 5:
        k = 3;
        break;
    default:
        break;
    }
    return std::max(rnd(k * WspolczynnikSkali) * skala, 1.0);
}

// A miter join cut at ten pen widths reaches this many pens from its corner: ten along the side, half across.
const double NajdluzszyUkos = std::sqrt(100.25);

bool Wielokat(const GElement& el)
{
    return el.Rodzaj == rgProstokat || el.Rodzaj == rgElipsa || el.Rodzaj == rgWielokat;
}

bool Linie(const GElement& el)
{
    return el.Rodzaj == rgLinia || el.Rodzaj == rgLamana || el.Rodzaj == rgLuk;
}

// Pens the outline of a polygon reaches past its corners, stroked as the painter strokes it (through the whole
// logical points, the equal neighbours left out, closed, miter joins cut at ten pens): the miter of its sharpest
// corner, at least half a pen.
double UkosWielokata(const GElement& el, const platform::Mapping& m)
{
    thread_local std::vector<QPointF> v;
    v.clear();
    for (const DPunktXY& p : el.Punkty) {
        const TPunktLogiczny l = PunktLogiczny(p.X, p.Y, PrzesuniecieX, WspPowiekszenia, PrzesuniecieY);
        const QPointF d = m.map(l.X, l.Y);
        if (v.empty() || d != v.back()) {
            v.push_back(d);
        }
    }
    while (v.size() > 1 && v.front() == v.back()) {
        v.pop_back();
    }
    if (v.size() < 3) {
        // A side drawn there and back turns on itself: the cut miter.
        return NajdluzszyUkos;
    }
    double ukos = 0.5;
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
        const QPointF a = v[(i + n - 1) % n];
        const QPointF b = v[i];
        const QPointF c = v[(i + 1) % n];
        const double ax = a.x() - b.x();
        const double ay = a.y() - b.y();
        const double cx = c.x() - b.x();
        const double cy = c.y() - b.y();
        const double dlugosci = std::sqrt((ax * ax + ay * ay) * (cx * cx + cy * cy));
        // The sine of half the angle between the two sides at b; the miter is half a pen over it.
        const double sinus = std::sqrt(std::max(0.0, 0.5 * (1.0 - (ax * cx + ay * cy) / dlugosci)));
        ukos = std::max(ukos, sinus * NajdluzszyUkos * 2.0 <= 1.0 ? NajdluzszyUkos : 0.5 / sinus);
    }
    // A hair more for the rounding of the angles.
    return std::min(ukos * 1.001, NajdluzszyUkos);
}

// Pixels the grips of the edit states reach past the element's box: a square of eight pixels and its pen.
double ZasiegUchwytow(double skala)
{
    return 4.5 * WspolczynnikSkali * skala + 2.0;
}

// Pixels an element reaches past its box in a state, at the layer's mapping m: its pen (lines and polylines are
// drawn as lines with flat ends; a polygon's corners as miter joins, its thin outline and its fill through whole
// pixels), the grips of the edit states and anti-aliasing. Other kinds: a miter join five pen widths, the grips,
// the overhang of a text's glyphs.
float ZasiegElementu(const GElement& el, uint8_t stan, const platform::Mapping& m)
{
    const double skala = m.scale();
    const bool uchwyty = stan == 4 || stan == 6;
    if (stan < 9 && Linie(el)) {
        double w = PioroWStanie(el, stan, skala);
        if (stan == 5) {
            // Its own pen, and the hit side's over it.
            w = std::max(w, PioroWStanie(el, 0, skala));
        }
        const double z = 0.5 * w + 2.0;
        return static_cast<float>(uchwyty ? std::max(z, ZasiegUchwytow(skala)) : z);
    }
    if (stan < 9 && Wielokat(el)) {
        const double w = PioroWStanie(el, stan, skala);
        const double z = w <= 1.0 ? 3.0 : w * UkosWielokata(el, m) + 2.0;
        return static_cast<float>(uchwyty ? std::max(z, ZasiegUchwytow(skala)) : z);
    }
    const double w =
        stan == 0
            ? std::max<double>(el.GruboscPiora, 1.0)
            : std::max<double>({static_cast<double>(el.GruboscPiora), static_cast<double>(GruboscZaznaczenia), 3.0});
    return static_cast<float>(5.0 * w + (stan == 0 ? 3.0 : 8.0) + (el.Rodzaj == rgTekst ? 4.0 : 0.0));
}

// The most pixels an element can reach past its box in any state, without looking at its corners: what it is
// registered with in the grid, so that no change of state outgrows the grid.
float NajwiekszyZasieg(const GElement& el, const platform::Mapping& m)
{
    const double skala = m.scale();
    if (Linie(el) || Wielokat(el)) {
        double w = 1.0;
        for (const uint8_t stan : {0, 1, 4, 5}) {
            w = std::max(w, PioroWStanie(el, stan, skala));
        }
        const double z = Linie(el) ? 0.5 * w + 2.0 : (w <= 1.0 ? 3.0 : w * NajdluzszyUkos + 2.0);
        return static_cast<float>(std::max(z, ZasiegUchwytow(skala)));
    }
    return ZasiegElementu(el, 1, m);
}

// The element's box in view-bitmap pixels.
QRectF PikseleElementu(const GElement& el, const platform::Mapping& m)
{
    const TPunktLogiczny a = PunktLogiczny(el.Ramka.Left, el.Ramka.Top, PrzesuniecieX, WspPowiekszenia, PrzesuniecieY);
    const TPunktLogiczny b =
        PunktLogiczny(el.Ramka.Right, el.Ramka.Bottom, PrzesuniecieX, WspPowiekszenia, PrzesuniecieY);
    return QRectF(m.map(a.X, a.Y), m.map(b.X, b.Y)).normalized();
}

bool StylZalezny(const std::vector<GElement*>& elementy)
{
    return std::any_of(elementy.begin(), elementy.end(),
                       [](const GElement* el) { return StylZaleznyOdPoprzednich(*el); });
}

// The raster picture and the vector map on a white bitmap, as steps 2 to 5 of the full redraw paint them; the
// canvas takes the style the vector map leaves.
void NamalujWarstwe(QImage& obraz, QPainter& p, platform::Canvas& c)
{
    WyczyscCalosc(obraz);
    if (RasterWidoczny()) {
        UstalZakresWidoku();
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.setTransform(TransformacjaGrafikiWidoku);
        p.drawImage(Prostokat(CelRastra), PodkladMapy->Raster->image());
        p.resetTransform();
    }
    const platform::Mapping poprzednie = c.mapping();
    c.setMapping(TPrzeksztalcenieWidoku::Biezace().Odwzorowanie(obraz.height()));
    Warstwa.przed = {c.pen(), c.brush(), c.font()};
    Warstwa.narysowane.clear();
    Warstwa.stany.clear();
    Warstwa.piksele.clear();
    Warstwa.zasiegi.clear();
    Warstwa.najwieksze.clear();
    Warstwa.siatkaGotowa = false;
    if (WektorWidoczny()) {
        PodkladMapy->Wektor->NarysujWidoczne(c, PrzesuniecieX, WspPowiekszenia, PrzesuniecieY, SzerokoscOkna,
                                             WysokoscOkna, &Warstwa.narysowane);
        // The states the elements were painted in, by parts in parallel; their boxes wait for the first area
        // painted again.
        const size_t n = Warstwa.narysowane.size();
        Warstwa.stany.resize(n);
        const unsigned procesory = platform::usableProcessors();
        const size_t czesci = n < 32768 || procesory < 2 ? 1 : std::min<size_t>(n / 16384, size_t{procesory} * 2);
        platform::runParallel(czesci, procesory, [&](size_t czesc, unsigned) {
            for (size_t i = n * czesc / czesci; i < n * (czesc + 1) / czesci; ++i) {
                Warstwa.stany[i] = Warstwa.narysowane[i]->Stan;
            }
        });
    }
    Warstwa.po = {c.pen(), c.brush(), c.font()};
    c.setMapping(poprzednie);
    Warstwa.zalezne = StylZalezny(Warstwa.narysowane);
    Warstwa.trafiony1 = TrafionyPunkt1;
    Warstwa.trafiony2 = TrafionyPunkt2;
}

constexpr int BokKratki = 64;

// The squares (first and last column and row) that a box widened by z covers, clamped to the grid.
std::array<int, 4> Kratki(const QRectF& e, double z)
{
    const auto kratka = [](double v, int n) {
        return std::clamp(static_cast<int>(std::floor(v / BokKratki)), 0, n - 1);
    };
    return {kratka(e.left() - z, Warstwa.kolumny), kratka(e.right() + z + 1, Warstwa.kolumny),
            kratka(e.top() - z, Warstwa.wiersze), kratka(e.bottom() + z + 1, Warstwa.wiersze)};
}

// The boxes and reaches of the painted elements (in the states they were painted in) and the grid over them.
void ZbudujSiatke()
{
    TWarstwaMapy& w = Warstwa;
    const size_t n = w.narysowane.size();
    w.piksele.resize(n);
    w.zasiegi.resize(n);
    w.najwieksze.resize(n);
    const platform::Mapping m = w.klucz.odwzorowanie;
    const unsigned procesory = platform::usableProcessors();
    const size_t czesci = n < 32768 || procesory < 2 ? 1 : std::min<size_t>(n / 16384, size_t{procesory} * 2);
    platform::runParallel(czesci, procesory, [&](size_t czesc, unsigned) {
        for (size_t i = n * czesc / czesci; i < n * (czesc + 1) / czesci; ++i) {
            const GElement& el = *w.narysowane[i];
            w.piksele[i] = PikseleElementu(el, m);
            w.zasiegi[i] = ZasiegElementu(el, w.stany[i], m);
            w.najwieksze[i] = NajwiekszyZasieg(el, m);
        }
    });
    w.kolumny = std::max(1, (w.obraz.width() + BokKratki - 1) / BokKratki);
    w.wiersze = std::max(1, (w.obraz.height() + BokKratki - 1) / BokKratki);
    // Registered with the reach of the widest look, so that no change of state outgrows the grid.
    RozlozNaKratki(
        w.piksele.size(), w.kolumny, w.wiersze, [&](size_t i) { return Kratki(w.piksele[i], w.najwieksze[i]); },
        w.poczatki, w.siatka);
    w.siatkaGotowa = true;
}

// Paints again, in list order over white and the raster picture, every painted element that can reach the given
// area of the layer, on the working bitmap (whole, so that nothing is cut differently than in a full redraw), and
// copies the area into the layer.
void OdswiezObszar(const QRect& obszar)
{
    QImage& w = Warstwa.obraz;
    QImage& r = Warstwa.robocza;
    std::vector<uint32_t>& kandydaci = Warstwa.kandydaci;
    kandydaci.clear();
    const QRectF o(obszar);
    const auto [x0, x1, y0, y1] = Kratki(o, 0.0);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const size_t k = static_cast<size_t>(y) * static_cast<size_t>(Warstwa.kolumny) + static_cast<size_t>(x);
            for (uint32_t j = Warstwa.poczatki[k]; j < Warstwa.poczatki[k + 1]; ++j) {
                const uint32_t i = Warstwa.siatka[j];
                // Boxes of no width or height (level lines) count too.
                const QRectF& e = Warstwa.piksele[i];
                const float z = Warstwa.zasiegi[i];
                if (e.left() - z <= o.right() + 1 && o.left() <= e.right() + z && e.top() - z <= o.bottom() + 1 &&
                    o.top() <= e.bottom() + z) {
                    kandydaci.push_back(i);
                }
            }
        }
    }
    std::sort(kandydaci.begin(), kandydaci.end());
    kandydaci.erase(std::unique(kandydaci.begin(), kandydaci.end()), kandydaci.end());
    {
        QPainter p(&r);
        p.fillRect(obszar, Qt::white);
        if (RasterWidoczny()) {
            UstalZakresWidoku();
            p.setClipRect(obszar);
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            p.setTransform(TransformacjaGrafikiWidoku);
            p.drawImage(Prostokat(CelRastra), PodkladMapy->Raster->image());
            p.resetTransform();
            p.setClipping(false);
        }
        platform::PainterCanvas c(p);
        c.pen() = Warstwa.przed.Pioro;
        c.brush() = Warstwa.przed.Pedzel;
        c.font() = Warstwa.przed.Czcionka;
        c.setMapping(TPrzeksztalcenieWidoku::Biezace().Odwzorowanie(r.height()));
        // Painted as the full redraw paints the map (the same batch, so the same pixels); none of them takes its
        // style from the ones before.
        c.limitRows(obszar.top(), obszar.bottom() + 1);
        const platform::CanvasBatch batch(c);
        c.paintItems(
            kandydaci.size(),
            [&](size_t i, platform::Canvas& k) {
                NarysujElement(*Warstwa.narysowane[kandydaci[i]], k, PrzesuniecieX, WspPowiekszenia, PrzesuniecieY);
            },
            [](size_t, platform::Canvas&) {});
    }
    for (int y = obszar.top(); y <= obszar.bottom(); ++y) {
        std::memcpy(w.scanLine(y) + obszar.left() * 4, r.constScanLine(y) + obszar.left() * 4,
                    static_cast<size_t>(obszar.width()) * 4);
    }
}

// The given areas of the layer painted again, one by one (areas that meet together, as one box around them): two
// far apart are not painted as the rows between them.
void OdswiezObszary(std::vector<QRect> obszary)
{
    QImage& w = Warstwa.obraz;
    if (Warstwa.robocza.size() != w.size() || Warstwa.robocza.format() != w.format()) {
        Warstwa.robocza = QImage(w.size(), w.format());
    }
    for (bool polaczone = true; polaczone;) {
        polaczone = false;
        for (size_t i = 0; i < obszary.size() && !polaczone; ++i) {
            for (size_t j = i + 1; j < obszary.size(); ++j) {
                if (obszary[i].intersects(obszary[j])) {
                    obszary[i] = obszary[i].united(obszary[j]);
                    obszary.erase(obszary.begin() + static_cast<std::ptrdiff_t>(j));
                    polaczone = true;
                    break;
                }
            }
        }
    }
    for (const QRect& obszar : obszary) {
        OdswiezObszar(obszar);
    }
}

// The style the vector map leaves, as the painting of its items sets it (see GGrafika::NarysujWidoczne).
void UstalStylPo(platform::Canvas& c)
{
    const TStanPlotna zachowany{c.pen(), c.brush(), c.font()};
    c.pen() = Warstwa.przed.Pioro;
    c.brush() = Warstwa.przed.Pedzel;
    c.font() = Warstwa.przed.Czcionka;
    for (size_t i = OdOstatniegoPelnegoStylu(Warstwa.narysowane, WspPowiekszenia); i < Warstwa.narysowane.size(); ++i) {
        StylPoNarysowaniu(*Warstwa.narysowane[i], c, WspPowiekszenia);
    }
    Warstwa.po = {c.pen(), c.brush(), c.font()};
    c.pen() = zachowany.Pioro;
    c.brush() = zachowany.Pedzel;
    c.font() = zachowany.Czcionka;
}

// Brings the kept layer up to date with the view, the map and its elements' states: reused as it is, with the
// areas of the elements whose look changed painted again, or painted again whole. The canvas begins with the
// style the last redraw left and ends with the one the vector map leaves.
void UaktualnijWarstwe(QImage& obraz, QPainter& p, platform::Canvas& c)
{
    const TKluczWarstwy klucz = BiezacyKlucz(obraz);
    const TStanPlotna stan{c.pen(), c.brush(), c.font()};
    bool wazna = Warstwa.wazna && Warstwa.klucz == klucz && Warstwa.obraz.size() == obraz.size() &&
                 (!Warstwa.zalezne || (Warstwa.przed.Pioro == stan.Pioro && Warstwa.przed.Pedzel == stan.Pedzel &&
                                       Warstwa.przed.Czcionka == stan.Czcionka));
    std::vector<size_t> zmienione;
    if (wazna) {
        const bool inneTrafienie =
            !(Warstwa.trafiony1.X == TrafionyPunkt1.X && Warstwa.trafiony1.Y == TrafionyPunkt1.Y &&
              Warstwa.trafiony2.X == TrafionyPunkt2.X && Warstwa.trafiony2.Y == TrafionyPunkt2.Y);
        // The elements are read by parts in parallel: one pass over a quarter of a million elements spread over
        // the memory would take longer than the painting it saves.
        const size_t n = Warstwa.narysowane.size();
        const unsigned procesory = platform::usableProcessors();
        const size_t czesci = n < 32768 || procesory < 2 ? 1 : std::min<size_t>(n / 16384, size_t{procesory} * 2);
        std::vector<std::vector<size_t>> znalezione(czesci);
        platform::runParallel(czesci, procesory, [&](size_t czesc, unsigned) {
            std::vector<size_t>& wynik = znalezione[czesc];
            const size_t koniec = n * (czesc + 1) / czesci;
            for (size_t i = n * czesc / czesci; i < koniec; ++i) {
                // The elements lie apart in memory: each is asked for some ahead, so that the reads overlap.
                if (i + OdczytZWyprzedzeniem < koniec) {
                    __builtin_prefetch(&Warstwa.narysowane[i + OdczytZWyprzedzeniem]->Stan);
                }
                const GElement& el = *Warstwa.narysowane[i];
                const bool boki = inneTrafienie && el.Stan == 5 && (el.Rodzaj == rgLamana || el.Rodzaj == rgLuk);
                if (el.Stan != Warstwa.stany[i] || boki) {
                    wynik.push_back(i);
                    if (wynik.size() > NajwiecejZmienionych) {
                        return;
                    }
                }
            }
        });
        for (const std::vector<size_t>& z : znalezione) {
            zmienione.insert(zmienione.end(), z.begin(), z.end());
        }
        // A changed element that now takes its style from the ones before makes the whole layer be painted again.
        const bool zalezny = std::any_of(zmienione.begin(), zmienione.end(),
                                         [](size_t i) { return StylZaleznyOdPoprzednich(*Warstwa.narysowane[i]); });
        if (zmienione.size() > NajwiecejZmienionych || (!zmienione.empty() && (Warstwa.zalezne || zalezny))) {
            wazna = false;
        }
    }
    if (!wazna) {
        ++LicznikMalowan;
        NamalujWarstwe(obraz, p, c);
        Warstwa.klucz = klucz;
        // Into the layer's own memory when it has the size: fresh memory costs its first touch.
        if (Warstwa.obraz.size() != obraz.size() || Warstwa.obraz.format() != obraz.format()) {
            Warstwa.obraz = QImage(obraz.size(), obraz.format());
        }
        std::memcpy(Warstwa.obraz.bits(), obraz.constBits(), static_cast<size_t>(obraz.sizeInBytes()));
        Warstwa.wazna = true;
    } else {
        if (!zmienione.empty()) {
            if (!Warstwa.siatkaGotowa) {
                ZbudujSiatke();
            }
            const QRect caly(QPoint(0, 0), obraz.size());
            std::vector<QRect> obszary;
            for (const size_t i : zmienione) {
                const GElement& el = *Warstwa.narysowane[i];
                const double z = std::max(Warstwa.zasiegi[i], ZasiegElementu(el, el.Stan, Warstwa.klucz.odwzorowanie));
                const QRect obszar = Warstwa.piksele[i].adjusted(-z, -z, z, z).toAlignedRect().intersected(caly);
                if (!obszar.isEmpty()) {
                    obszary.push_back(obszar);
                }
            }
            for (const size_t i : zmienione) {
                const GElement& el = *Warstwa.narysowane[i];
                Warstwa.zasiegi[i] =
                    std::max(Warstwa.zasiegi[i], ZasiegElementu(el, el.Stan, Warstwa.klucz.odwzorowanie));
            }
            if (!obszary.empty()) {
                OdswiezObszary(std::move(obszary));
            }
            for (const size_t i : zmienione) {
                Warstwa.stany[i] = Warstwa.narysowane[i]->Stan;
            }
            Warstwa.trafiony1 = TrafionyPunkt1;
            Warstwa.trafiony2 = TrafionyPunkt2;
            UstalStylPo(c);
        }
        std::memcpy(obraz.bits(), Warstwa.obraz.constBits(), static_cast<size_t>(obraz.sizeInBytes()));
    }
    c.pen() = Warstwa.po.Pioro;
    c.brush() = Warstwa.po.Pedzel;
    c.font() = Warstwa.po.Czcionka;
}

} // namespace

uint64_t MalowaniaWarstwy()
{
    return LicznikMalowan;
}

void UniewaznijWarstweMapy()
{
    ++WersjaMapy;
    Warstwa.wazna = false;
}

void UtworzBuforWidoku(int szerokoscPanelu, int wysokoscPanelu)
{
    SzerokoscPanelu = static_cast<uint16_t>(std::clamp(szerokoscPanelu, 0, 65535));
    WysokoscPanelu = static_cast<uint16_t>(std::clamp(wysokoscPanelu, 0, 65535));
    SzerokoscOkna = static_cast<uint16_t>(rnd(SzerokoscPanelu * WspolczynnikSkali));
    WysokoscOkna = static_cast<uint16_t>(rnd(WysokoscPanelu * WspolczynnikSkali));
    NadmiarWysokosci = static_cast<uint16_t>(rnd(WysokoscPanelu / WspolczynnikSkali));
    if (!BitmapaWidoku) {
        BitmapaWidoku = std::make_unique<platform::Picture>();
    }
    BitmapaWidoku->setPixelFormat(platform::Picture::PixelFormat::Rgb32);
    BitmapaWidoku->setSize(SzerokoscPanelu, WysokoscPanelu + NadmiarWysokosci);
}

int PrzesuniecieKopiiWidoku()
{
    return NadmiarWysokosci;
}

const QImage& ObrazPanelu()
{
    static QImage panel;
    const QImage* obraz = ObrazWidoku();
    if (!obraz || obraz->height() < NadmiarWysokosci + WysokoscPanelu || WysokoscPanelu == 0) {
        panel = QImage();
        return panel;
    }
    if (panel.size() != QSize(obraz->width(), WysokoscPanelu) || panel.format() != obraz->format()) {
        panel = QImage(obraz->width(), WysokoscPanelu, obraz->format());
    }
    // Row by row into the same storage: no allocation per redraw.
    const qsizetype dlugosc = std::min(panel.bytesPerLine(), obraz->bytesPerLine());
    for (int y = 0; y < WysokoscPanelu; ++y) {
        std::memcpy(panel.scanLine(y), obraz->constScanLine(y + NadmiarWysokosci), static_cast<size_t>(dlugosc));
    }
    return panel;
}

void UstalZakresWidoku()
{
    if (!PodkladMapy || !PodkladMapy->Raster || PodkladMapy->Raster->isNull() || !BitmapaWidoku) {
        return;
    }
    const double w = PodkladMapy->Raster->width();
    const double h = PodkladMapy->Raster->height();
    const int32_t H = BitmapaWidoku->height();
    const double z = WspPowiekszenia;
    ProstokatRastra.Left = rnd(PrzesuniecieX / WspolczynnikSkali);
    ProstokatRastra.Top = H - rnd(h * z) - rnd(PrzesuniecieY / WspolczynnikSkali);
    ProstokatRastra.Right = ProstokatRastra.Left + rnd(w * z);
    ProstokatRastra.Bottom = ProstokatRastra.Top + rnd(h * z);
    CelRastra = {static_cast<float>(ProstokatRastra.Left), static_cast<float>(ProstokatRastra.Top),
                 static_cast<float>(std::abs(ProstokatRastra.Right - ProstokatRastra.Left)),
                 static_cast<float>(std::abs(ProstokatRastra.Bottom - ProstokatRastra.Top))};
    ZrodloRastra = {static_cast<float>((CelOdswiezenia.X - ProstokatRastra.Left) / z),
                    static_cast<float>((CelOdswiezenia.Y - ProstokatRastra.Top) / z),
                    static_cast<float>(CelOdswiezenia.Width / z), static_cast<float>(CelOdswiezenia.Height / z)};
}

void NarysujMapeBitmapa()
{
    QImage* obraz = ObrazWidoku();
    if (!obraz) {
        ObszarZmian = TObszarZmian{};
        return;
    }
    PlotnoWidoku plotno(*obraz);
    QPainter& p = plotno.Painter();
    platform::Canvas& c = plotno.Canvas();
    UaktualnijWarstwe(*obraz, p, c);
    const platform::Mapping poprzednie = c.mapping();
    c.setMapping(TPrzeksztalcenieWidoku::Biezace().Odwzorowanie(obraz->height()));
    RysujRobocza(c);
    RysujStudnie(c);
    if (LiniaKierunku && LiniaKierunku->Rysowany) {
        LiniaKierunku->NarysujWod(c, PrzesuniecieX, PrzesuniecieY, WspPowiekszenia);
    }
    if (StudniaNajechana && StudniaNajechana->Zaznaczona) {
        StudniaNajechana->NarysujWskazane(c, PrzesuniecieX, PrzesuniecieY, WspPowiekszenia);
        StudniaNajechana->NarysujNajechane(c, PrzesuniecieX, PrzesuniecieY, WspPowiekszenia);
    }
    Krzyz(c);
    c.setMapping(poprzednie);
    ObszarZmian = TObszarZmian{};
}

namespace {

// The drag redraws: the rubber band (ramka) or the direction line (linia) is what moves.
void NarysujMapePrzeciagania(bool linia)
{
    QImage* obraz = ObrazWidoku();
    if (!obraz) {
        return;
    }
    PlotnoWidoku plotno(*obraz);
    platform::Canvas& c = plotno.Canvas();
    // Without a raster picture the drag redraw starts from the cleared bitmap and the vector map: the kept layer.
    const bool warstwa = !RasterWidoczny();
    if (warstwa) {
        UaktualnijWarstwe(*obraz, plotno.Painter(), c);
    } else if (!linia) {
        const QPointF a = PikselBitmapy(PoczatekRamki.X, PoczatekRamki.Y, obraz->height());
        const QPointF b = PikselBitmapy(KoniecRamki.X, KoniecRamki.Y, obraz->height());
        OdswiezRaster(plotno.Painter(), *obraz, a.x(), a.y(), b.x(), b.y());
    } else if (LiniaKierunku && LiniaKierunku->Poczatek && LiniaKierunku->Koniec) {
        const QPointF a = PikselBitmapy(LiniaKierunku->Poczatek->X, LiniaKierunku->Poczatek->Y, obraz->height());
        const QPointF b = PikselBitmapy(LiniaKierunku->Koniec->X, LiniaKierunku->Koniec->Y, obraz->height());
        OdswiezRaster(plotno.Painter(), *obraz, a.x(), a.y(), b.x(), b.y());
    } else {
        WyczyscCalosc(*obraz);
    }
    const platform::Mapping poprzednie = c.mapping();
    c.setMapping(TPrzeksztalcenieWidoku::Biezace().Odwzorowanie(obraz->height()));
    if (!warstwa && WektorWidoczny()) {
        PodkladMapy->Wektor->NarysujWidoczne(c, PrzesuniecieX, WspPowiekszenia, PrzesuniecieY, SzerokoscOkna,
                                             WysokoscOkna);
    }
    RysujStudnie(c);
    if (GrafikaRobocza) {
        GrafikaRobocza->NarysujWidoczne(c, PrzesuniecieX, WspPowiekszenia, PrzesuniecieY, SzerokoscOkna, WysokoscOkna);
    }
    if (!linia && RamkaWidoczna) {
        NarysujRamkeZaznaczenia(c, PrzesuniecieX, PrzesuniecieY, WspPowiekszenia);
    }
    if (ElementWzorcowy && ElementWzorcowy->Pokaz) {
        NarysujElement(*ElementWzorcowy, c, PrzesuniecieX, WspPowiekszenia, PrzesuniecieY);
    }
    if (linia && LiniaKierunku && LiniaKierunku->Rysowany) {
        LiniaKierunku->NarysujWod(c, PrzesuniecieX, PrzesuniecieY, WspPowiekszenia);
    }
    // The plain manhole circle, not the selection circle of the full redraw.
    if (StudniaNajechana && StudniaNajechana->Zaznaczona) {
        StudniaNajechana->NarysujWod(c, PrzesuniecieX, PrzesuniecieY, WspPowiekszenia);
        StudniaNajechana->NarysujNajechane(c, PrzesuniecieX, PrzesuniecieY, WspPowiekszenia);
    }
    Krzyz(c);
    c.setMapping(poprzednie);
}

} // namespace

void NarysujMapeRamkaBitmapa()
{
    NarysujMapePrzeciagania(false);
}

void NarysujMapeLiniaBitmapa()
{
    NarysujMapePrzeciagania(true);
}

int MaksimumSuwakaPoziomego()
{
    return rnd(ZasiegX * WspPowiekszenia);
}

int MinimumSuwakaPionowego()
{
    return -rnd(ZasiegY * WspPowiekszenia);
}
