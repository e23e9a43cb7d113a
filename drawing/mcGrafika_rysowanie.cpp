// mcGrafika_rysowanie.cpp: the element painters NarysujElement and NarysujElement2: the canvas style from the
// display state, then the element by kind (GDI+ for lines, polygons, grips and the marker; GDI for the rest).
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "drawing/przeksztalcenie.h"
#include "platform/canvas.h"
#include "platform/numbers.h"

#include <QLineF>
#include <QRectF>

#include <array>
#include <vector>

using platform::rnd;

namespace {

constexpr TColor KolorCzerwony = 255;
constexpr TColor KolorZielonyUchwytu = 0x008000;

// Smallest number of points each kind needs; an element with fewer is not painted.
size_t MinimumPunktow(uint8_t rodzaj)
{
    switch (rodzaj) {
    case rgPunkt:
    case rgProstokat:
    case rgWielokat:
        return 1;
    case rgLinia:
    case rgLamana:
    case rgLuk:
        return 2;
    case rgZaokraglonyProstokat:
        return 3;
    case rgWycinek:
    case rgCieciwa:
    case rgTekst:
        return 4;
    case rgEtykieta:
        return 5;
    case rgWymiar:
        return 7;
    case rgElipsa:
        return 46;
    default:
        return 0;
    }
}

struct Widok {
    int32_t offX;
    double zoom;
    int32_t offY;
    TPunktLogiczny operator()(const DPunkt& p) const { return PunktLogiczny(p.X, p.Y, offX, zoom, offY); }
    QPointF F(const DPunkt& p) const
    {
        const TPunktLogiczny l = (*this)(p);
        return QPointF(l.X, l.Y);
    }
};

// Width in logical units of k view pixels.
int32_t Szerokosc(double k)
{
    return rnd(k * WspolczynnikSkali);
}

void WzorStanu0(GElement& el)
{
    if (el.StylPiora == 0) {
        return;
    }
    if (!el.WzorTypuLinii.empty()) {
        el.WzorLinii = el.WzorTypuLinii;
        el.SkalaWzoru = el.SkalaTypuLinii;
    } else {
        el.WzorLinii = {15.0f, 5.0f};
        el.SkalaWzoru = 1.0;
    }
}

void UstawStyl(GElement& el, platform::Canvas& c, bool drugi)
{
    platform::CanvasPen& pen = c.pen();
    platform::CanvasBrush& brush = c.brush();
    platform::CanvasFont& font = c.font();
    const auto kolor = [](TColor k) { return static_cast<platform::Colour>(k); };
    const auto wlasne = [&] {
        brush = {kolor(el.KolorWypelnienia), el.StylPedzla};
        pen = {kolor(el.KolorPiora), Szerokosc(el.GruboscPiora), el.StylPiora};
        font.color = kolor(el.KolorPiora);
    };
    switch (el.Stan) {
    case 0:
        wlasne();
        WzorStanu0(el);
        break;
    case 1:
        brush = {kolor(KolorZaznaczenia), 1};
        pen = {kolor(el.KolorPiora), Szerokosc(GruboscZaznaczenia), 0};
        font.color = kolor(el.KolorPiora);
        break;
    case 2:
        brush = {0x808080, 0};
        pen = {0x0000FF, 1, 2};
        font.color = 0xFFFFFF;
        break;
    case 3:
        brush = {0x1FFFFFFF, 1};
        pen = {0xC0C0C0, 1, 2};
        font.color = 0xC0C0C0;
        break;
    case 4:
        brush = {kolor(KolorCzerwony), el.StylPedzla};
        pen = {kolor(KolorCzerwony), el.GruboscPiora > 1 ? Szerokosc(el.GruboscPiora) : Szerokosc(2), 1};
        font.color = kolor(KolorCzerwony);
        el.WzorLinii = el.Rodzaj == rgLuk ? std::vector<float>{1.0f, 3.0f} : std::vector<float>{2.0f, 1.0f};
        el.SkalaWzoru = 1.0;
        break;
    case 5:
        brush = {el.KolorWypelnienia == 0xA4A0A0 ? 0xC0DCC0u : 0xA4A0A0u, el.StylPedzla};
        pen = {kolor(KolorCzerwony), Szerokosc(drugi ? 4 : 3), 0};
        break;
    case 6:
        wlasne();
        WzorStanu0(el);
        break;
    case 7:
        wlasne();
        break;
    case 8:
        brush = {0, 0};
        pen = {0, Szerokosc(el.GruboscPiora), 0};
        font.color = kolor(el.KolorPiora);
        break;
    default:
        break;
    }
}

// The GDI+ pen made from the canvas pen: its colour and width, the element's pattern when the style is not solid.
platform::GpPen PioroGP(const GElement& el, const platform::Canvas& c)
{
    platform::GpPen gp{KolorGDIPlus(static_cast<TColor>(c.pen().color), 255), static_cast<float>(c.pen().width), {}};
    if (c.pen().style != 0) {
        // An empty pattern would make the graphics layer refuse the pen: paint with the default pattern instead.
        gp.dash = el.WzorLinii.empty() ? std::vector<float>{15.0f, 5.0f} : el.WzorLinii;
    }
    return gp;
}

platform::GpBrush PedzelGP(const platform::Canvas& c)
{
    platform::GpBrush b{KolorGDIPlus(static_cast<TColor>(c.brush().color), 255), -1, 0xFFFFFFFF};
    if (c.brush().style >= 2 && c.brush().style <= 7) {
        b.hatch = c.brush().style - 2;
    }
    return b;
}

void Uchwyt(platform::Canvas& c, const Widok& w, const DPunkt& p, TColor kolor, bool kolo)
{
    const double s = WspolczynnikSkali;
    const QPointF q = w.F(p);
    const QRectF kwadrat(q.x() - 4 * s, q.y() - 4 * s, 8 * s, 8 * s);
    const platform::GpPen pen{KolorGDIPlus(kolor, 255), 1.0f, {}};
    const platform::GpBrush bialy{0xFFFFFFFF, -1, 0xFFFFFFFF};
    if (kolo) {
        c.gpDrawEllipse(pen, kwadrat);
        c.gpFillEllipse(bialy, kwadrat);
    } else {
        const std::array<QPointF, 4> rogi = {kwadrat.topLeft(), kwadrat.topRight(), kwadrat.bottomRight(),
                                             kwadrat.bottomLeft()};
        c.gpDrawPolygon(pen, rogi);
        c.gpFillPolygon(bialy, rogi);
    }
}

void Uchwyty(GElement& el, platform::Canvas& c, const Widok& w)
{
    if (el.Stan == 4) {
        UstalPunktyGP(el);
        for (const DPunkt& p : el.PunktyCharakterystyczne) {
            Uchwyt(c, w, p, KolorCzerwony, false);
        }
    } else if (el.Stan == 6) {
        UstalPunktySrodkowe(el);
        for (const DPunkt& p : el.PunktySrodkowe) {
            Uchwyt(c, w, p, KolorZielonyUchwytu, true);
        }
        UstalPunktyGP(el);
        for (const DPunkt& p : el.PunktyCharakterystyczne) {
            Uchwyt(c, w, p, KolorZielonyUchwytu, false);
        }
    }
}

void RysujLamana(GElement& el, platform::Canvas& c, const Widok& w, bool drugi)
{
    const std::vector<DPunktXY>& p = el.Punkty;
    const size_t n = p.size() - 1;
    // Buffers kept between elements: a redraw paints tens of thousands of them.
    thread_local std::vector<QPointF> v;
    thread_local std::vector<QLineF> odcinki;
    v.resize(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        v[i] = w.F(p[i]);
    }
    odcinki.clear();
    platform::GpPen pen = PioroGP(el, c);
    if (el.Rodzaj == rgLuk && c.pen().style == 1 && el.Stan == 0) {
        // A dashed arc is dashed by its samples: every fourth segment is left out.
        pen.dash.clear();
        for (size_t i = 1; i <= n; ++i) {
            if (i % 4 != 0 || i == n) {
                odcinki.emplace_back(v[i - 1], v[i]);
            }
        }
        c.gpDrawLines(pen, odcinki);
    } else if (el.Stan == 5 && !drugi) {
        platform::GpPen wlasne = pen;
        wlasne.argb = KolorGDIPlus(el.KolorPiora, 255);
        wlasne.width = static_cast<float>(Szerokosc(el.GruboscPiora));
        for (size_t i = 0; i < n; ++i) {
            odcinki.emplace_back(v[i], v[i + 1]);
        }
        c.gpDrawLines(wlasne, odcinki);
        const QLineF trafiony(w.F(TrafionyPunkt1), w.F(TrafionyPunkt2));
        c.gpDrawLines(pen, {&trafiony, 1});
    } else {
        for (size_t i = 0; i < n; ++i) {
            odcinki.emplace_back(v[i], v[i + 1]);
        }
        c.gpDrawLines(pen, odcinki);
    }
}

void RysujTekst(GElement& el, platform::Canvas& c, const Widok& w)
{
    std::array<QPoint, 4> rogi;
    for (size_t i = 0; i < 4; ++i) {
        const TPunktLogiczny l = w(el.Punkty[i]);
        rogi[i] = QPoint(l.X, l.Y);
    }
    if (el.Stan == 1) {
        c.polygon(rogi);
    } else if (el.Stan == 4) {
        Uchwyt(c, w, el.Punkty[0], KolorCzerwony, false);
    }
    if (el.TrybTekstu != 1) {
        return;
    }
    const uint16_t h = static_cast<uint16_t>(rnd(w.zoom * el.WysokoscTekstu));
    if (h <= 10) {
        return;
    }
    platform::LogFont& f = c.font().log;
    f.face = QString::fromStdString(el.NazwaCzcionki);
    f.escapement = -static_cast<int>(el.KatTekstu);
    f.orientation = el.OrientacjaTekstu;
    f.height = h;
    f.width = rnd(w.zoom * el.SzerokoscZnaku);
    f.weight = el.WagaCzcionki;
    f.italic = el.Kursywa;
    f.underline = el.Podkreslenie;
    f.strikeOut = el.Przekreslenie;
    f.charSet = el.ZestawZnakow;
    c.textOut(rogi[1].x(), rogi[1].y(), QString::fromStdString(el.Tekst));
}

void RysujWymiar(GElement& el, platform::Canvas& c, const Widok& w)
{
    std::array<QPoint, 7> v;
    for (size_t i = 0; i < 7; ++i) {
        const TPunktLogiczny l = w(el.Punkty[i]);
        v[i] = QPoint(l.X, l.Y);
    }
    c.moveTo(v[0].x(), v[0].y());
    c.lineTo(v[1].x(), v[1].y());
    const std::array<QPoint, 3> grot1 = {v[0], v[2], v[3]};
    const std::array<QPoint, 3> grot2 = {v[1], v[4], v[5]};
    c.polygon(grot1);
    c.polygon(grot2);
    const uint16_t h = static_cast<uint16_t>(rnd(w.zoom * el.WysokoscZaokraglona / 10.0));
    if (h >= 2) {
        c.pen().width = el.WagaCzcionki >= 600 ? Szerokosc(3) : 1;
        FlagaTekstu = el.Kursywa == 1 ? 1 : 0;
        NapiszTekst(c, el.Tekst, TPoint{v[6].x(), v[6].y()}, h, el.Obrot);
    }
}

// Whether the painter gets past its size test and the point count, to set the style and draw.
bool Rysowany(const GElement& el, double zoom, bool drugi)
{
    if (!drugi) {
        const TRect& r = el.Ramka;
        if (zoom * r.Right - zoom * r.Left <= 5.0 && zoom * r.Bottom - zoom * r.Top <= 5.0) {
            return false;
        }
    }
    return el.Punkty.size() >= MinimumPunktow(el.Rodzaj);
}

void Narysuj(GElement& el, platform::Canvas& c, int32_t offX, double zoom, int32_t offY, bool drugi)
{
    if (!Rysowany(el, zoom, drugi)) {
        return;
    }
    UstawStyl(el, c, drugi);
    const Widok w{offX, zoom, offY};
    const std::vector<DPunktXY>& p = el.Punkty;
    switch (el.Rodzaj) {
    case rgPunkt: {
        const TPunktLogiczny l = w(p[0]);
        c.setPixel(l.X, l.Y, c.pen().color);
        break;
    }
    case rgLinia: {
        const QLineF linia(w.F(p[0]), w.F(p[1]));
        c.gpDrawLines(PioroGP(el, c), {&linia, 1});
        Uchwyty(el, c, w);
        break;
    }
    case rgLamana:
    case rgLuk:
        RysujLamana(el, c, w, drugi);
        Uchwyty(el, c, w);
        break;
    case rgProstokat:
    case rgElipsa:
    case rgWielokat: {
        thread_local std::vector<QPointF> wielokat;
        wielokat.clear();
        for (const DPunktXY& q : p) {
            // The extract's painter hands GDI+ the unrounded positions: at its scale a glyph outline's fine curves
            // rounded to whole units turn back on themselves, and the wide pens' miter joins shoot spikes there.
            const QPointF f = drugi ? QPointF(w.zoom * q.X + w.offX, w.zoom * q.Y + w.offY) : w.F(q);
            wielokat.push_back(PunktGP(static_cast<float>(f.x()), static_cast<float>(f.y())));
        }
        c.gpDrawPolygon(PioroGP(el, c), wielokat);
        if (c.brush().style != 1) {
            c.gpFillPolygon(PedzelGP(c), wielokat);
        }
        Uchwyty(el, c, w);
        break;
    }
    case rgZaokraglonyProstokat: {
        const TPunktLogiczny a = w(p[0]);
        const TPunktLogiczny b = w(p[1]);
        c.roundRect(a.X, a.Y, b.X, b.Y, rnd(zoom * p[2].X), rnd(zoom * p[2].Y));
        break;
    }
    case rgWycinek:
    case rgCieciwa: {
        const TPunktLogiczny a = w(p[0]);
        const TPunktLogiczny b = w(p[1]);
        const TPunktLogiczny s1 = w(p[2]);
        const TPunktLogiczny s2 = w(p[3]);
        if (el.Rodzaj == rgWycinek) {
            c.pie(a.X, a.Y, b.X, b.Y, s1.X, s1.Y, s2.X, s2.Y);
        } else {
            c.chord(a.X, a.Y, b.X, b.Y, s1.X, s1.Y, s2.X, s2.Y);
        }
        break;
    }
    case rgTekst:
        RysujTekst(el, c, w);
        break;
    case rgWymiar:
        RysujWymiar(el, c, w);
        break;
    case rgZnacznik: {
        const TPunktLogiczny s = w(el.Srodek);
        const QRectF kolo(s.X - 14, s.Y - 14, 28, 28);
        c.gpDrawEllipse(platform::GpPen{0xFF000000, 6.0f, {}}, kolo);
        c.gpFillEllipse(platform::GpBrush{0xFF000000, -1, 0xFFFFFFFF}, kolo);
        break;
    }
    default:
        break;
    }
}

} // namespace

void NarysujElement(GElement& el, platform::Canvas& canvas, int32_t offX, double zoom, int32_t offY)
{
    Narysuj(el, canvas, offX, zoom, offY, false);
}

void NarysujElement2(GElement& el, platform::Canvas& canvas, int32_t offX, double zoom, int32_t offY)
{
    Narysuj(el, canvas, offX, zoom, offY, true);
}

void StylPoNarysowaniu(GElement& el, platform::Canvas& canvas, double zoom)
{
    if (Rysowany(el, zoom, false)) {
        UstawStyl(el, canvas, false);
    }
}

size_t OdOstatniegoPelnegoStylu(const std::vector<GElement*>& elementy, double zoom)
{
    for (size_t i = elementy.size(); i-- > 0;) {
        // State 5 leaves the font colour as it was.
        if (elementy[i]->Stan != 5 && Rysowany(*elementy[i], zoom, false)) {
            return i;
        }
    }
    return 0;
}

bool StylZaleznyOdPoprzednich(const GElement& el)
{
    return el.Stan >= 9 || (el.Stan == 5 && el.Rodzaj == rgTekst);
}
