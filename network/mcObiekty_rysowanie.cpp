// mcObiekty_rysowanie.cpp: painting of manholes and segments: the manhole symbol, the selection and hover markers,
// the entry tool's direction line with its arrow (GDI+), and the older node and segment drawings with labels (GDI).
#include "drawing/przeksztalcenie.h"
#include "network/mcObiekty.h"
#include "platform/canvas.h"
#include "platform/numbers.h"

#include <QLineF>
#include <QPoint>
#include <QRectF>

#include <array>

using platform::rnd;

namespace {

// Outlines, then fills, the circle of radius r around c with GDI+ made from the canvas pen and brush.
void KoloGP(platform::Canvas& canvas, TPunktLogiczny c, int r)
{
    const QRectF kolo(c.X - r, c.Y - r, 2 * r, 2 * r);
    const platform::GpPen pen{
        KolorGPAlfa(static_cast<TColor>(canvas.pen().color), 255), static_cast<float>(canvas.pen().width), {}};
    const platform::GpBrush brush{KolorGPAlfa(static_cast<TColor>(canvas.brush().color), 255), -1, 0xFFFFFFFF};
    canvas.gpDrawEllipse(pen, kolo);
    canvas.gpFillEllipse(brush, kolo);
}

TPunktLogiczny Pozycja(const DPunkt& p, int32_t offX, int32_t offY, double zoom)
{
    return PunktLogiczny(p.X, p.Y, offX, zoom, offY);
}

// The manhole circle of radius 14 in a black ring of width 4, filled with the colour.
void Symbol(const TWezel& w, platform::Canvas& canvas, int32_t offX, int32_t offY, double zoom, platform::Colour kolor)
{
    canvas.pen() = platform::CanvasPen{0x000000, 4, 0};
    canvas.brush() = platform::CanvasBrush{kolor, 0};
    KoloGP(canvas, Pozycja(w.Punkt, offX, offY, zoom), 14);
}

} // namespace

void TWezel::NarysujWod(platform::Canvas& canvas, int32_t offX, int32_t offY, double zoom) const
{
    Symbol(*this, canvas, offX, offY, zoom, 0x0080FF);
}

void TWezel::NarysujWskazane(platform::Canvas& canvas, int32_t offX, int32_t offY, double zoom) const
{
    if (Zaznaczona != 0) {
        Symbol(*this, canvas, offX, offY, zoom, 0xFF00FF);
    }
}

void TWezel::NarysujNajechane(platform::Canvas& canvas, int32_t offX, int32_t offY, double zoom) const
{
    if (Najechana == 0) {
        return;
    }
    // The brush is left as the painter before set it: its colour fills the marker.
    canvas.pen() = platform::CanvasPen{0x000000, 10, 0};
    KoloGP(canvas, Pozycja(Punkt, offX, offY, zoom), 16);
}

void TOdcinek::NarysujWod(platform::Canvas& canvas, int32_t offX, int32_t offY, double zoom) const
{
    if (!Poczatek || !Koniec) {
        return;
    }
    const TPunktLogiczny a = Pozycja(Poczatek->Punkt, offX, offY, zoom);
    const TPunktLogiczny b = Pozycja(Koniec->Punkt, offX, offY, zoom);
    canvas.pen().width = 2;
    canvas.brush().style = 0;
    if (Zaznaczony != 0) {
        canvas.pen().style = 1;
        canvas.pen().color = 0x000000;
        canvas.brush().color = 0xFFFFFF;
    }
    if (Flaga1 != 0) {
        canvas.pen().style = 1;
        canvas.pen().color = 0x0000FF;
        canvas.brush().color = 0x0000FF;
    }
    if (Zaznaczony == 0 && Flaga1 == 0) {
        canvas.pen().style = 0;
        canvas.pen().color = 0x000000;
        canvas.brush().color = 0x00FF00;
    }
    const platform::GpBrush brush{KolorGPAlfa(static_cast<TColor>(canvas.brush().color), 255), -1, 0xFFFFFFFF};
    platform::GpPen pen{
        KolorGPAlfa(static_cast<TColor>(canvas.pen().color), 255), static_cast<float>(canvas.pen().width), {}};
    if (canvas.pen().style != 0) {
        pen.dash = canvas.pen().width == 2 ? std::vector<float>{6, 2, 6, 2} : std::vector<float>{3, 1, 3, 1};
    }
    const QLineF linia(a.X, a.Y, b.X, b.Y);
    canvas.gpDrawLines(pen, {&linia, 1});

    // The arrow's base corners are scaled by 1.3, not by the zoom: the arrow keeps its size on the screen.
    const TPunktLogiczny t = Pozycja(Strzalka1, offX, offY, zoom);
    const std::array<QPointF, 3> grot = {
        QPointF(t.X, t.Y),
        QPointF(t.X + static_cast<double>(rnd(1.3 * Strzalka2.X)), t.Y + static_cast<double>(rnd(1.3 * Strzalka2.Y))),
        QPointF(t.X + static_cast<double>(rnd(1.3 * Strzalka3.X)), t.Y + static_cast<double>(rnd(1.3 * Strzalka3.Y))),
    };
    canvas.pen().width = Zaznaczony != 0 ? 8 : 4;
    const platform::GpPen obrys{0xFF000000, static_cast<float>(canvas.pen().width), {}};
    canvas.gpDrawPolygon(obrys, grot);
    canvas.gpFillPolygon(brush, grot);
}

void TWezel::NarysujKan(platform::Canvas& canvas, int32_t offX, int32_t offY, double zoom) const
{
    const TPunktLogiczny p = PunktLogiczny(X, Y, offX, zoom, offY);
    const TPoint L{p.X + rnd(zoom * OpisDX), p.Y + rnd(zoom * OpisDY)};
    const int32_t s = rnd(WspolczynnikSkali * RozmiarSymbolu * zoom);
    canvas.pen() = platform::CanvasPen{static_cast<platform::Colour>(Zaznaczona != 0 ? KolorOpisu : Kolor), 1, 0};
    canvas.brush().color = 0xFFFFFF;

    const std::string poczatek = ozn + " - ";
    const std::string t1 = poczatek + platform::formatPattern(rzT, "0.00");
    const std::string t2 = platform::formatPattern(Rodzaj == 2 || Rodzaj == 3 ? rzDobl : rzD, "0.00");
    const double wysokosc = zoom * RozmiarSymbolu;
    NapiszTekst(canvas, t1, TPoint{L.X, L.Y + rnd(2 * RozmiarSymbolu * zoom)}, wysokosc, 0);
    NapiszTekst(canvas, t2,
                TPoint{L.X + rnd(static_cast<double>(poczatek.size()) * RozmiarSymbolu * 4.5 * zoom),
                       L.Y - rnd(8 * RozmiarSymbolu * zoom)},
                wysokosc, 0);

    const int32_t m = rnd(static_cast<double>(t1.size()) * RozmiarSymbolu * 4.6 * zoom);
    canvas.moveTo(p.X, p.Y);
    canvas.lineTo(L.X, L.Y);
    canvas.lineTo(L.X + m, L.Y);

    switch (Rodzaj) {
    case 0:
        canvas.ellipse(p.X - s, p.Y - s, p.X + s, p.Y + s);
        break;
    case 1:
    case 3:
        canvas.setPixel(p.X, p.Y, static_cast<platform::Colour>(KolorOpisu));
        break;
    case 2: {
        std::array<QPoint, 4> rogi;
        for (size_t i = 0; i < rogi.size(); ++i) {
            const TPunktLogiczny r = PunktLogiczny(Wpust[i].X, Wpust[i].Y, offX, zoom, offY);
            rogi[i] = QPoint(r.X, r.Y);
        }
        canvas.polygon(rogi);
        break;
    }
    default:
        break;
    }
}

void TOdcinek::NarysujKan(platform::Canvas& canvas, int32_t offX, int32_t offY, double zoom)
{
    if (!Poczatek || !Koniec) {
        return;
    }
    const TPunktLogiczny a = PunktLogiczny(Poczatek->X, Poczatek->Y, offX, zoom, offY);
    const TPunktLogiczny b = PunktLogiczny(Koniec->X, Koniec->Y, offX, zoom, offY);
    const auto kolor = static_cast<platform::Colour>(Zaznaczony != 0 ? KolorOpisu : Kolor);
    canvas.pen() = platform::CanvasPen{kolor, Grubosc, 0};
    canvas.brush() = platform::CanvasBrush{kolor, 0};
    canvas.moveTo(a.X, a.Y);
    canvas.lineTo(b.X, b.Y);

    if (Dlugosc > 8) {
        const TPunktLogiczny opis = PunktLogiczny(OpisX, OpisY, offX, zoom, offY);
        const TPunktLogiczny t = Pozycja(Strzalka1, offX, offY, zoom);
        const std::array<QPoint, 3> grot = {
            QPoint(t.X, t.Y),
            QPoint(t.X + rnd(zoom * Strzalka2.X), t.Y + rnd(zoom * Strzalka2.Y)),
            QPoint(t.X + rnd(zoom * Strzalka3.X), t.Y + rnd(zoom * Strzalka3.Y)),
        };
        canvas.polygon(grot);
        canvas.pen().width = 1;
        canvas.pen().color = 0x000000;
        canvas.brush().style = 1;
        if (OpisOdcinkow != 0) {
            NapiszTekst(canvas, Opis, TPoint{opis.X, opis.Y}, zoom * RozmiarSymbolu, KatOpisu);
        }
    }

    if (Zaznaczony != 0) {
        Poczatek->Zaznaczona = 1;
        Koniec->Zaznaczona = 1;
    }
    Poczatek->NarysujKan(canvas, offX, offY, zoom);
    Koniec->NarysujKan(canvas, offX, offY, zoom);
    Poczatek->Zaznaczona = 0;
    Koniec->Zaznaczona = 0;
}
