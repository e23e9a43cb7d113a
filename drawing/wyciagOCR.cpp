// wyciagOCR.cpp: painting of the elevation-reading extract.
#include "drawing/wyciagOCR.h"

#include "drawing/mcGrafika.h"
#include "platform/canvas.h"
#include "platform/numbers.h"

#include <QPainter>

using platform::rnd;

QImage NarysujWyciagOCR(GGrafika& grafika, int maksBok)
{
    grafika.PowiekszStan(StanWyciaguOCR, 3.0);
    grafika.UstalMinMax();
    grafika.PrzesunStan(-rnd(grafika.Minimum.X), -rnd(grafika.Minimum.Y), StanWyciaguOCR);
    grafika.UstalMinMax();
    const int32_t szerokosc = rnd(grafika.Maksimum.X);
    const int32_t wysokosc = rnd(grafika.Maksimum.Y);
    if (szerokosc < 1 || wysokosc < 1 || szerokosc > maksBok || wysokosc > maksBok) {
        return QImage();
    }
    QImage obraz(szerokosc, wysokosc, QImage::Format_RGB16);
    if (obraz.isNull()) {
        return obraz;
    }
    obraz.fill(Qt::white);
    {
        QPainter painter(&obraz);
        platform::PainterCanvas plotno(painter);
        // Map y grows upwards and picture rows downwards: painted through a y-up mapping, texts stay readable.
        plotno.setMapping(platform::Mapping{1.0, -1.0, 0.0, static_cast<double>(wysokosc)});
        grafika.NarysujWszystko2(plotno, 0, 1.0, 0);
    }
    return obraz;
}
