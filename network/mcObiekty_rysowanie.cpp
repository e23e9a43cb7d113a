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
    const platform::GpPen pen{KolorGPAlfa(static_cast<TColor>(canvas.pen().color), 255),
                              static_cast<float>(canvas.pen().width), {}};
    const platform::GpBrush brush{KolorGPAlfa(static_cast<TColor>(canvas.brush().color), 255), -1, 0xFFFFFFFF};
    canvas.gpDrawEllipse(pen, kolo);
    canvas.gpFillEllipse(brush, kolo);
}

TPunktLogiczny Pozycja(const DPunkt& p, int32_t offX, int32_t offY, double zoom)
{
    return PunktLogiczny(p.X, p.Y, offX, zoom, offY);
}

} // namespace

void TWezel::NarysujWod(platform::Canvas& canvas, int32_t offX, int32_t offY, double zoom) const
{
    canvas.pen() = platform::CanvasPen{0x000000, 4, 0};
    canvas.brush() = platform::CanvasBrush{0x0080FF, 0};
    KoloGP(canvas, Pozycja(Punkt, offX, offY, zoom), 14);
}

void TWezel::NarysujWskazane(platform::Canvas& canvas, int32_t offX, int32_t offY, double zoom) const
{
    if (Zaznaczona == 0) {
        return;
    }
    canvas.pen() = platform::CanvasPen{0x000000, 4, 0};
    canvas.brush() = platform::CanvasBrush{0xFF00FF, 0};
    KoloGP(canvas, Pozycja(Punkt, offX, offY, zoom), 14);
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
    platform::GpPen pen{KolorGPAlfa(static_cast<TColor>(canvas.pen().color), 255),
                        static_cast<float>(canvas.pen().width), {}};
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
