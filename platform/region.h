// region.h: point-in-region tests with the integer rules of GDI regions, computed directly (no region object):
// a region covers the pixels of its scan lines from a left edge (in) to a right edge (out), top in, bottom out.
#pragma once

#include <QPoint>

#include <span>

namespace platform {

enum class PolyFillMode { Alternate, Winding };

// CreatePolygonRgn + PtInRegion: true when the pixel lies in the polygon region of the vertices. Each scan line y
// takes, from every edge that spans it (top end in, bottom end out), the smallest whole x at or right of the
// edge; the pixels from such an x (in) to the next one (out) are inside by the fill mode. Fewer than three
// vertices, or a polygon without area, give an empty region.
bool polygonRegionContains(std::span<const QPoint> vertices, QPoint pixel, PolyFillMode mode);

// CreateRectRgn + PtInRegion: left and top in, right and bottom out; the corners may come in any order.
bool rectRegionContains(int left, int top, int right, int bottom, QPoint pixel);

// CreateEllipticRgn + PtInRegion: the ellipse inscribed in the box from (left, top) to (right, bottom), right and
// bottom out; a pixel is inside when its centre lies in the ellipse or on it. The corners may come in any order.
bool ellipseRegionContains(int left, int top, int right, int bottom, QPoint pixel);

} // namespace platform
