// hairline.h: one-pixel anti-aliased lines of an opaque solid pen, written straight into a 32-bit picture with the
// pixels Qt's raster engine gives them, but without its per-call costs, and limited to a band of rows without
// moving a pixel (the painter would cut a line at the band's edge and start it elsewhere).
#pragma once

#include <QLineF>
#include <QPointF>
#include <QRgb>

#include <cstddef>
#include <cstdint>

namespace platform {

// Where hairlines go: rows firstRow to endRow of a device width x height pixels, of which bits holds the rows from
// bitsRow on (stride pixels apart). Lines are clipped to the whole device as a painter on it would clip them.
struct HairlineTarget {
    QRgb* bits;
    int64_t stride;
    int bitsRow;
    int width;
    int height;
    int firstRow;
    int endRow;
};

// The lines from[i] (device pixels) for i below count in colour (opaque), each as QPainter::drawLine draws it with a
// one-pixel solid pen and anti-aliasing: a zero-length line is one pixel.
void drawHairlines(const HairlineTarget& t, QRgb colour, const QLineF* from, size_t count);

// The closed outline through the points, as QPainter::drawPolygon draws it with that pen and no brush.
void drawHairlinePolygon(const HairlineTarget& t, QRgb colour, const QPointF* points, int count);

} // namespace platform
