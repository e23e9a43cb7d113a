// canvas.cpp: the mapping, the QPainter backend (GDI and GDI+ semantics on Qt) and the recording backend.
#include "platform/canvas.h"
#include "platform/hairline.h"

#include "platform/fonts.h"
#include "platform/numbers.h"
#include "platform/parallel.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <utility>

namespace platform {

// ---- mapping and colours ----

Mapping Mapping::isotropicYUp(int viewportWidth, int viewportHeight, int windowWidth, int windowHeight,
                              int deviceHeight)
{
    double s = 0.0;
    if (windowWidth > 0 && viewportWidth > 0) {
        s = static_cast<double>(viewportWidth) / windowWidth;
    }
    if (windowHeight > 0 && viewportHeight > 0) {
        const double sy = static_cast<double>(viewportHeight) / windowHeight;
        s = s > 0.0 ? std::min(s, sy) : sy;
    }
    if (!(s > 0.0)) {
        s = 1.0;
    }
    Mapping m;
    m.sx = s;
    m.sy = -s;
    m.dx = 0.0;
    m.dy = deviceHeight;
    return m;
}

double Mapping::scale() const
{
    return std::sqrt(std::abs(sx * sy));
}

Argb argbOf(Colour c, uint8_t alpha)
{
    const uint32_t r = c & 0xFF;
    const uint32_t g = (c >> 8) & 0xFF;
    const uint32_t b = (c >> 16) & 0xFF;
    return (static_cast<uint32_t>(alpha) << 24) | (r << 16) | (g << 8) | b;
}

void Canvas::lineTo(int x, int y)
{
    drawLine(mPosition, QPoint(x, y));
    mPosition = QPoint(x, y);
}

// ---- QPainter backend ----

namespace {

QColor colourOf(Colour c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QColor colourOfArgb(Argb a)
{
    return QColor((a >> 16) & 0xFF, (a >> 8) & 0xFF, a & 0xFF, (a >> 24) & 0xFF);
}

// Clips the segment a-b to r (Liang-Barsky); t0, t1 give the visible part as fractions of the segment.
bool clipSegment(QPointF a, QPointF b, const QRectF& r, double& t0, double& t1)
{
    t0 = 0.0;
    t1 = 1.0;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            return false;
        }
    }
    return std::isfinite(t0) && std::isfinite(t1);
}

// Sutherland-Hodgman clip of a closed polygon to a rectangle; the edges it adds run along the rectangle.
QPolygonF clipPolygon(const QPolygonF& in, const QRectF& r)
{
    QPolygonF poly = in;
    for (int edge = 0; edge < 4 && !poly.isEmpty(); ++edge) {
        auto inside = [&](const QPointF& p) {
            switch (edge) {
            case 0:
                return p.x() >= r.left();
            case 1:
                return p.x() <= r.right();
            case 2:
                return p.y() >= r.top();
            default:
                return p.y() <= r.bottom();
            }
        };
        auto cross = [&](const QPointF& a, const QPointF& b) {
            double t = 0.0;
            switch (edge) {
            case 0:
                t = (r.left() - a.x()) / (b.x() - a.x());
                break;
            case 1:
                t = (r.right() - a.x()) / (b.x() - a.x());
                break;
            case 2:
                t = (r.top() - a.y()) / (b.y() - a.y());
                break;
            default:
                t = (r.bottom() - a.y()) / (b.y() - a.y());
                break;
            }
            return a + (b - a) * t;
        };
        QPolygonF out;
        out.reserve(poly.size() + 4);
        for (qsizetype i = 0; i < poly.size(); ++i) {
            const QPointF& cur = poly[i];
            const QPointF& prev = poly[(i + poly.size() - 1) % poly.size()];
            const bool ci = inside(cur);
            const bool pi = inside(prev);
            if (ci) {
                if (!pi) {
                    out << cross(prev, cur);
                }
                out << cur;
            } else if (pi) {
                out << cross(prev, cur);
            }
        }
        poly = out;
    }
    return poly;
}

// The lines of a hatch family inside a polygon (alternate rule), in device pixels: lines a x + b y = c for c on
// an 8-pixel grid through pixel centres, running along (dx, dy).
void hatchFamily(const QPolygonF& poly, double a, double b, double offset, QPointF dir, std::vector<QLineF>& out)
{
    double sMin = 1e300;
    double sMax = -1e300;
    for (const QPointF& q : poly) {
        const double v = a * q.x() + b * q.y();
        sMin = std::min(sMin, v);
        sMax = std::max(sMax, v);
    }
    std::vector<double> cuts;
    const qsizetype n = poly.size();
    for (double k = std::ceil((sMin - offset) / 8.0); k * 8.0 + offset <= sMax; k += 1.0) {
        const double c = k * 8.0 + offset;
        cuts.clear();
        for (qsizetype i = 0; i < n; ++i) {
            const QPointF& p0 = poly[i];
            const QPointF& p1 = poly[(i + 1) % n];
            const double s0 = a * p0.x() + b * p0.y();
            const double s1 = a * p1.x() + b * p1.y();
            if ((s0 <= c) == (s1 <= c)) {
                continue;
            }
            const QPointF x = p0 + (p1 - p0) * ((c - s0) / (s1 - s0));
            cuts.push_back(x.x() * dir.x() + x.y() * dir.y());
        }
        std::sort(cuts.begin(), cuts.end());
        // A point of the line at parameter 0: c along the normal.
        const QPointF base = QPointF(a, b) * (c / (a * a + b * b));
        for (size_t i = 0; i + 1 < cuts.size(); i += 2) {
            out.emplace_back(base + dir * cuts[i], base + dir * cuts[i + 1]);
        }
    }
}

// Writes the pixels of hatch lines (horizontal, vertical or diagonal through pixel centres) straight into a
// 32-bit image: Qt spends some ten nanoseconds a pixel on one-pixel lines, this one.
void setHatchPixels(QImage& image, const std::vector<QLineF>& lines, QRgb colour)
{
    const int w = image.width();
    const int h = image.height();
    uchar* bits = image.bits();
    const qsizetype bpl = image.bytesPerLine();
    auto row = [&](int j) { return reinterpret_cast<QRgb*>(bits + j * bpl); };
    auto put = [&](int i, int j) {
        if (i >= 0 && i < w && j >= 0 && j < h) {
            row(j)[i] = colour;
        }
    };
    for (const QLineF& l : lines) {
        const double dx = l.x2() - l.x1();
        const double dy = l.y2() - l.y1();
        if (dx == 0.0 && dy == 0.0) {
            continue;
        }
        if (dx == 0.0) {
            const int i = static_cast<int>(std::floor(l.x1()));
            const double ya = std::min(l.y1(), l.y2());
            const double yb = std::max(l.y1(), l.y2());
            const int j0 = std::max(static_cast<int>(std::ceil(ya - 0.5)), 0);
            const int j1 = std::min(static_cast<int>(std::ceil(yb - 0.5)), h);
            for (int j = j0; j < j1; ++j) {
                put(i, j);
            }
            continue;
        }
        const double xa = std::min(l.x1(), l.x2());
        const double xb = std::max(l.x1(), l.x2());
        const int i0 = std::max(static_cast<int>(std::ceil(xa - 0.5)), 0);
        const int i1 = std::min(static_cast<int>(std::ceil(xb - 0.5)), w);
        if (dy == 0.0) {
            const int j = static_cast<int>(std::floor(l.y1()));
            if (j >= 0 && j < h) {
                QRgb* r = row(j);
                for (int i = i0; i < i1; ++i) {
                    r[i] = colour;
                }
            }
        } else if ((dx > 0) == (dy > 0)) {
            // x - y = c through pixel centres: row = column - c.
            const int c = static_cast<int>(std::lround(l.x1() - l.y1()));
            for (int i = i0; i < i1; ++i) {
                put(i, i - c);
            }
        } else {
            // x + y = c through pixel centres: row = c - 1 - column.
            const int c = static_cast<int>(std::lround(l.x1() + l.y1()));
            for (int i = i0; i < i1; ++i) {
                put(i, c - 1 - i);
            }
        }
    }
}

// The lines of GDI+ hatch style 0..5 inside a polygon.
void hatchLines(const QPolygonF& poly, int hatch, std::vector<QLineF>& lines)
{
    const double d = std::sqrt(0.5);
    if (hatch == 0 || hatch == 4) {
        hatchFamily(poly, 0, 1, 0.5, QPointF(1, 0), lines);
    }
    if (hatch == 1 || hatch == 4) {
        hatchFamily(poly, 1, 0, 0.5, QPointF(0, 1), lines);
    }
    if (hatch == 2 || hatch == 5) {
        hatchFamily(poly, 1, -1, 0.0, QPointF(d, d), lines);
    }
    if (hatch == 3 || hatch == 5) {
        hatchFamily(poly, 1, 1, 1.0, QPointF(d, -d), lines);
    }
}

// floor(v + 0.5) without a library call for the coordinates a device polygon can have.
double nearestWhole(double v)
{
    const double t = v + 0.5;
    if (!(std::abs(t) < 1e15)) {
        return std::floor(t);
    }
    const double i = static_cast<double>(static_cast<int64_t>(t));
    return i > t ? i - 1.0 : i;
}

// A GDI+ call held back by a batch.
struct BatchCommand {
    enum class Kind : uint8_t { Lines, Outline, Fill, Hatch };
    Kind kind;
    uint32_t pen; // index into pens (Lines, Outline)
    QRgb colour;  // Fill, Hatch
    size_t first; // into points (Outline, Fill) or lines (Lines, Hatch)
    size_t count;
    float top; // device rows the call can touch, pen and anti-aliasing included
    float bottom;
    // Lines or Outline of a one-pixel opaque solid pen, written by the hairline writer (colour holds the pen's).
    bool hairline = false;
};

// The held calls of a batch and the pixels of its bands. The store is kept for the next batch on the same thread,
// since fresh memory costs more than the drawing (every page faults in on its first touch); the calls held at once
// stay near heldBudget, so what is kept stays small whatever the size of the map.
struct BatchStore {
    std::vector<BatchCommand> commands;
    std::vector<QPointF> points;
    std::vector<QLineF> lines;
    std::vector<QPen> pens;
    // Rows of the tallest held line or outline.
    float tallestStroke = 0.0f;
    std::vector<std::vector<uchar>> bands;
    // The stores of the copies that paint items in parallel (paintItems), one per worker.
    std::vector<std::unique_ptr<BatchStore>> copies;

    void clear()
    {
        commands.clear();
        points.clear();
        lines.clear();
        pens.clear();
        tallestStroke = 0.0f;
    }
    bool empty() const { return commands.empty(); }
    size_t heldBytes() const
    {
        return commands.size() * sizeof(BatchCommand) + points.size() * sizeof(QPointF) +
               lines.size() * sizeof(QLineF) + pens.size() * sizeof(QPen);
    }
};

// Bytes of held calls after which a batch draws what it holds before it holds more (a map of millions of lines
// would otherwise hold a copy of all of them at once). Twice as much saves a few milliseconds of a dense map's
// redraw and costs some 17 MB more at the peak of its import.
constexpr size_t heldBudget = size_t{6} << 20;

// Thrown by a copy that paints in parallel when it meets a call it cannot hold: the items are painted in order
// on the canvas itself instead.
struct NotHeld {};

// Bands of the last batch drawn on this thread.
thread_local unsigned lastBandsOnThread = 0;

// The store of the last batch that ended on this thread, for the next one.
thread_local std::unique_ptr<BatchStore> spareStore;

} // namespace

struct PainterCanvas::Impl {
    QPainter& p;
    double dpi;
    QRectF device;

    Impl(QPainter& painter, double d, BatchStore* shared = nullptr)
        : p(painter), dpi(d), ownStore(shared ? nullptr : takeStore()), store(shared ? shared : ownStore.get()),
          copy(shared != nullptr)
    {
        if (QPaintDevice* dev = painter.device()) {
            device = QRectF(0, 0, dev->width(), dev->height());
        }
    }

    QRectF clipRect(double margin) const { return device.adjusted(-margin, -margin, margin, margin); }

    // GDI pen: at most one device pixel wide it is cosmetic and styled; wider it is solid with round ends.
    QPen gdiPen(const CanvasPen& cp, double scale) const
    {
        if (cp.style == 7) {
            return QPen(Qt::NoPen);
        }
        const double w = cp.width * scale;
        QPen pen(colourOf(cp.color));
        if (w <= 1.0) {
            pen.setWidth(0);
            pen.setCosmetic(true);
            pen.setCapStyle(Qt::FlatCap);
            switch (cp.style) {
            case 1:
                pen.setDashPattern({18, 6});
                break;
            case 2:
                pen.setDashPattern({3, 3});
                break;
            case 3:
                pen.setDashPattern({9, 6, 3, 6});
                break;
            case 4:
                pen.setDashPattern({9, 3, 3, 3, 3, 3});
                break;
            default:
                break;
            }
        } else {
            pen.setWidthF(w);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
        }
        return pen;
    }

    // The QPen of a GDI+ pen, kept while the pen and scale stay the same: consecutive elements mostly share one
    // pen, and building a QPen (and the painter's pen update it triggers) costs more than drawing a small element.
    const QPen& gpPenCached(const GpPen& gp, double scale)
    {
        if (!cachedValid || scale != cachedScale || gp.argb != cachedGp.argb || gp.width != cachedGp.width ||
            gp.dash != cachedGp.dash) {
            cachedPen = gpPen(gp, scale);
            cachedGp = gp;
            cachedScale = scale;
            cachedValid = true;
        }
        return cachedPen;
    }

    // Changing a render hint makes the raster engine recompute its state even when the hint does not change.
    void antialias(bool on)
    {
        if (p.testRenderHint(QPainter::Antialiasing) != on) {
            p.setRenderHint(QPainter::Antialiasing, on);
        }
    }

    GpPen cachedGp;
    double cachedScale = 0.0;
    QPen cachedPen;
    bool cachedValid = false;

    QPen gpPen(const GpPen& gp, double scale) const
    {
        // Thinner than a pixel is drawn one pixel wide; the dashes keep the lengths of the given width.
        const double w = std::max(static_cast<double>(gp.width) * scale, 0.0);
        const double drawn = std::max(w, 1.0);
        QPen pen(colourOfArgb(gp.argb), drawn, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10.0);
        if (!gp.dash.empty()) {
            QList<qreal> pattern;
            for (float v : gp.dash) {
                pattern << std::max(static_cast<qreal>(v) * w / drawn, 0.001);
            }
            if (pattern.size() % 2 != 0) {
                pattern << pattern.back();
            }
            pen.setDashPattern(pattern);
        }
        return pen;
    }

    // Fills a device polygon with a GDI brush description (style 1 none, 2-7 hatch on white).
    void fillGdi(const QPolygonF& poly, const CanvasBrush& b, Qt::FillRule rule)
    {
        if (b.style == 1 || poly.size() < 3) {
            return;
        }
        QPainterPath path;
        path.setFillRule(rule);
        path.addPolygon(poly);
        path.closeSubpath();
        const bool hatched = b.style >= 2 && b.style <= 7;
        p.fillPath(path, hatched ? QColor(Qt::white) : colourOf(b.color));
        if (hatched) {
            drawHatch(poly, b.style - 2, colourOf(b.color));
        }
    }

    // The hatch as one-pixel lines on the 8-pixel grid of the device: far cheaper than a pattern brush and the
    // same pixels inside the shape.
    void drawHatch(const QPolygonF& poly, int hatch, const QColor& colour)
    {
        lines.clear();
        hatchLines(poly, hatch, lines);
        if (lines.empty()) {
            return;
        }

        QImage* image = dynamic_cast<QImage*>(p.device());
        // Only an image nobody shares: writing into a shared one would detach it from the painter.
        if (image && image->isDetached() && p.transform().isIdentity() && !p.hasClipping() &&
            (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32 ||
             image->format() == QImage::Format_ARGB32_Premultiplied)) {
            setHatchPixels(*image, lines, colour.rgb());
            return;
        }
        QPen pen(colour);
        pen.setWidth(0);
        pen.setCosmetic(true);
        const bool aa = p.testRenderHint(QPainter::Antialiasing);
        antialias(false);
        p.setPen(pen);
        p.drawLines(lines.data(), static_cast<int>(lines.size()));
        antialias(aa);
    }

    // A GDI shape: filled with the brush, outlined with the pen. One reaching far beyond the device is drawn as a
    // polygon clipped to it, so the rasteriser never sees its far coordinates.
    void gdiShape(const QPainterPath& path, const CanvasPen& cp, const CanvasBrush& b, double scale)
    {
        const QPen pen = gdiPen(cp, scale);
        const double margin = pen.widthF() * 4 + 4;
        const QRectF bounds = path.boundingRect();
        const QRectF clip = clipRect(margin);
        if (!clip.intersects(bounds) && bounds.width() > 0 && bounds.height() > 0) {
            return;
        }
        antialias(false);
        if (clip.contains(bounds)) {
            fillGdi(path.toFillPolygon(), b, Qt::WindingFill);
            p.strokePath(path, pen);
            return;
        }
        const QPolygonF poly = tame(path.toFillPolygon(), margin);
        if (poly.size() < 2) {
            return;
        }
        fillGdi(poly, b, Qt::WindingFill);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(poly);
    }

    // Maps into a buffer kept between calls (the painters call this for every element).
    // Vertices closer than 0.7 pixel to the last one kept are dropped (a chord that short strays less than a tenth
    // of a pixel from a curve of two pixels radius): they change nothing visible and
    // cost the rasteriser as much as long edges (a small ellipse has 60 of them).
    const QPolygonF& mapPolygon(const Mapping& m, std::span<const QPointF> pts, bool merge = true)
    {
        buffer.resize(static_cast<qsizetype>(pts.size()));
        QPointF* out = buffer.data();
        QPointF* kept = nullptr;
        for (size_t i = 0; i < pts.size(); ++i) {
            const QPointF d = m.map(pts[i].x(), pts[i].y());
            if (merge && kept != nullptr && i + 1 < pts.size()) {
                const double dx = d.x() - kept->x();
                const double dy = d.y() - kept->y();
                if (dx * dx + dy * dy < 0.49) {
                    continue;
                }
            }
            *out = d;
            kept = out++;
        }
        buffer.resize(out - buffer.data());
        return buffer;
    }

    QPolygonF buffer;
    std::vector<QLineF> lines;

    // Rounds the vertices of a polygon to fill to whole device pixels: Qt fills such polygons with anti-aliasing
    // about four times faster; nothing moves by more than half a pixel.
    const QPolygonF& wholePixels(const QPolygonF& poly)
    {
        rounded.resize(poly.size());
        qsizetype n = 0;
        for (qsizetype i = 0; i < poly.size(); ++i) {
            const QPointF q(nearestWhole(poly[i].x()), nearestWhole(poly[i].y()));
            if (n > 0 && q == rounded[n - 1]) {
                continue;
            }
            if (n >= 2) {
                // A vertex in the middle of a straight run goes: the same shape with one edge less to stroke.
                const QPointF a = rounded[n - 1] - rounded[n - 2];
                const QPointF b = q - rounded[n - 1];
                if (a.x() * b.y() == a.y() * b.x() && a.x() * b.x() + a.y() * b.y() > 0) {
                    rounded[n - 1] = q;
                    continue;
                }
            }
            rounded[n++] = q;
        }
        rounded.resize(n);
        return rounded;
    }

    QPolygonF rounded;
    QPolygonF clipped;

    // ---- batch: GDI+ calls held back and painted by bands of rows in parallel ----
    using Command = BatchCommand;

    static std::unique_ptr<BatchStore> takeStore()
    {
        return spareStore ? std::move(spareStore) : std::make_unique<BatchStore>();
    }
    bool batching = false;
    // A band is painted with the rows of the tallest held line or outline to spare on either side, so that no
    // stroke reaching its rows is cut (the stroker would start a cut line at the cut, moving its pixels slightly).
    // Tall strokes make fewer and taller bands: the bands together hold at most this many times the image's rows.
    static constexpr int bandRowsPerImage = 5;
    QImage* target = nullptr; // the painter's image, checked by bandImage when the batch began
    int rowFrom = 0;          // the rows a batch paints (limitRows)
    int rowTo = std::numeric_limits<int>::max();
    std::unique_ptr<BatchStore> ownStore;
    BatchStore* store;
    // A copy holds its calls for the canvas it was made from and never draws.
    bool copy;
    std::vector<Command>& commands = store->commands;
    std::vector<QPointF>& points = store->points;
    std::vector<QLineF>& batchLines = store->lines;
    std::vector<QPen>& pens = store->pens;
    float& tallestStroke = store->tallestStroke;
    // Calls held by copies, drawn after this canvas's own, in this order: a store and the range of its commands.
    struct Held {
        BatchStore* store;
        size_t first;
        size_t end;
    };
    std::vector<Held> after;

    ~Impl()
    {
        if (ownStore) {
            ownStore->clear();
            if (!spareStore) {
                spareStore = std::move(ownStore);
            }
        }
    }

    // The image a batch can paint by bands: a 32-bit image nobody shares, drawn plainly (no transform, clip,
    // opacity or composition mode of its own), tall enough for bands to pay.
    QImage* bandImage() const
    {
        QImage* image = dynamic_cast<QImage*>(p.device());
        if (!image || !image->isDetached() || image->height() < 256 || !p.transform().isIdentity() || p.hasClipping() ||
            p.opacity() != 1.0 || p.compositionMode() != QPainter::CompositionMode_SourceOver) {
            return nullptr;
        }
        const QImage::Format f = image->format();
        return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied ? image : nullptr;
    }

    uint32_t penIndex(const QPen& pen)
    {
        if (pens.empty() || pens.back() != pen) {
            pens.push_back(pen);
        }
        return static_cast<uint32_t>(pens.size() - 1);
    }

    // Rows a - margin to b + margin, where a and b run over the y of the points.
    template <typename It, typename Y> static std::pair<float, float> rows(It from, It to, Y y, double margin)
    {
        double top = 1e300;
        double bottom = -1e300;
        for (It i = from; i != to; ++i) {
            for (const double v : y(*i)) {
                top = std::min(top, v);
                bottom = std::max(bottom, v);
            }
        }
        return {static_cast<float>(top - margin), static_cast<float>(bottom + margin)};
    }

    static std::pair<float, float> lineRows(std::span<const QLineF> l, double margin)
    {
        return rows(
            l.begin(), l.end(),
            [](const QLineF& x) {
                return std::array<double, 2>{x.y1(), x.y2()};
            },
            margin);
    }

    // Maps the lines (logical units) to the device and clips them to clip, appending the visible parts to out; with
    // dashed, a part cut at its start goes to phased instead, with the dash offset that keeps the phase of its whole
    // line.
    void mapLines(const Mapping& m, const QRectF& clip, const QPen& pen, bool dashed, std::span<const QLineF> l,
                  std::vector<QLineF>& out)
    {
        phased.clear();
        for (const QLineF& line : l) {
            const QPointF a = m.map(line.x1(), line.y1());
            const QPointF b = m.map(line.x2(), line.y2());
            double t0 = 0.0;
            double t1 = 1.0;
            // Most lines lie wholly inside: no clipping arithmetic for them.
            const bool inside = a.x() > clip.left() && a.x() < clip.right() && a.y() > clip.top() &&
                                a.y() < clip.bottom() && b.x() > clip.left() && b.x() < clip.right() &&
                                b.y() > clip.top() && b.y() < clip.bottom();
            if (!inside && !clipSegment(a, b, clip, t0, t1)) {
                continue;
            }
            const QLineF part(a + (b - a) * t0, a + (b - a) * t1);
            if (dashed && t0 > 0.0) {
                phased.emplace_back(part, t0 * std::hypot(b.x() - a.x(), b.y() - a.y()) / pen.widthF());
                continue;
            }
            out.push_back(part);
        }
    }

    std::vector<std::pair<QLineF, double>> phased;

    // Holds the lines (logical units) mapped and clipped as gpDrawLines draws them: the dashed lines cut at their
    // start, each with the phase of its whole line, then the rest as one call.
    void holdLines(const QPen& pen, const QRectF& clip, bool dashed, const Mapping& m, std::span<const QLineF> l)
    {
        const size_t first = batchLines.size();
        mapLines(m, clip, pen, dashed, l, batchLines);
        const size_t plain = batchLines.size() - first;
        for (const auto& [part, offset] : phased) {
            QPen phasedPen = pen;
            phasedPen.setDashOffset(offset);
            batchLines.push_back(part);
            holdLineCommand(phasedPen, batchLines.size() - 1, 1);
        }
        if (plain > 0) {
            holdLineCommand(pen, first, plain);
        }
        drawWhenFull();
    }

    // The canvas itself draws what it holds once the budget is reached; a copy cannot (its calls follow others').
    void drawWhenFull()
    {
        if (!copy && store->heldBytes() > heldBudget) {
            flush();
        }
    }

    // Whether the hairline writer draws with the pen: one pixel wide, solid and opaque.
    static bool hairlinePen(const QPen& pen)
    {
        return pen.style() == Qt::SolidLine && pen.widthF() == 1.0 && pen.brush().style() == Qt::SolidPattern &&
               pen.color().alpha() == 255;
    }

    // A Lines command over the count held lines from first.
    void holdLineCommand(const QPen& pen, size_t first, size_t count)
    {
        const auto [top, bottom] = lineRows(std::span(batchLines).subspan(first, count), pen.widthF() * 4 + 3);
        const bool hairline = hairlinePen(pen);
        // The hairline writer cuts nothing at a band's edge: its lines need no rows to spare.
        if (!hairline) {
            tallestStroke = std::max(tallestStroke, bottom - top);
        }
        commands.push_back({Command::Kind::Lines, penIndex(pen), hairline ? pen.color().rgba() : 0, first, count, top,
                            bottom, hairline});
    }

    void holdPolygon(Command::Kind kind, const QPen* pen, QRgb colour, const QPolygonF& poly)
    {
        // A miter join reaches up to miterLimit pen widths past its corner.
        const double reach =
            pen == nullptr ? 0.0
                           : pen->widthF() * std::max(4.0, pen->joinStyle() == Qt::MiterJoin ? pen->miterLimit() : 0.0);
        const auto [top, bottom] = rows(
            poly.begin(), poly.end(), [](const QPointF& x) { return std::array{x.y()}; }, reach + 3);
        const bool hairline = pen != nullptr && hairlinePen(*pen);
        if (pen != nullptr && !hairline) {
            tallestStroke = std::max(tallestStroke, bottom - top);
        }
        commands.push_back({kind, pen ? penIndex(*pen) : 0, hairline ? pen->color().rgba() : colour, points.size(),
                            static_cast<size_t>(poly.size()), top, bottom, hairline});
        points.insert(points.end(), poly.begin(), poly.end());
        drawWhenFull();
    }

    void holdHatch(QRgb colour)
    {
        const auto [top, bottom] = lineRows(lines, 2);
        commands.push_back({Command::Kind::Hatch, 0, colour, batchLines.size(), lines.size(), top, bottom});
        batchLines.insert(batchLines.end(), lines.begin(), lines.end());
        drawWhenFull();
    }

    // Bands for an image of h rows when each needs margin rows to spare on either side: two per worker, fewer
    // while their rows together exceed bandRowsPerImage images (one when a single band would hold them all).
    static size_t bandCount(int h, int margin, unsigned workers)
    {
        if (workers < 2 || h <= 0) {
            return 1;
        }
        size_t bands = size_t{workers} * 2;
        const auto rowsOf = [&](size_t n) {
            const size_t step = (static_cast<size_t>(h) + n - 1) / n;
            return n * std::min(static_cast<size_t>(h), step + 2 * static_cast<size_t>(margin));
        };
        while (bands > 2 && rowsOf(bands) > static_cast<size_t>(bandRowsPerImage) * static_cast<size_t>(h)) {
            --bands;
        }
        return bands;
    }

    // Paints the held calls: every band paints all of them, in order, clipped to its rows, so each pixel sees the
    // same sequence of operations as on one painter.
    void flush()
    {
        if (copy) {
            throw NotHeld{};
        }
        // Every other call of the canvas comes here first: nothing held costs no allocation.
        if (store->empty() && std::all_of(after.begin(), after.end(), [](const Held& b) { return b.first == b.end; })) {
            return;
        }
        std::vector<Held> sequence{{store, 0, store->commands.size()}};
        float tallest = tallestStroke;
        for (const Held& b : after) {
            sequence.push_back(b);
            tallest = std::max(tallest, b.store->tallestStroke);
        }
        QImage* image = target;
        const unsigned workers = usableProcessors();
        const int h = image->height();
        // Only the rows asked for are painted (all of them unless limitRows said otherwise).
        const int from = std::clamp(rowFrom, 0, h);
        const int to = std::clamp(rowTo, from, h);
        const int margin = std::isfinite(tallest) ? static_cast<int>(std::min<float>(std::ceil(tallest), h)) + 2 : h;
        const size_t bands = bandCount(to - from, margin, workers);
        lastBandsOnThread = static_cast<unsigned>(bands);
        if (bands < 2 && from == 0 && to == h) {
            for (const Held& b : sequence) {
                paintCommands(p, 0, h, *image, -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::infinity(), b);
            }
        } else {
            uchar* bits = image->bits();
            const qsizetype bpl = image->bytesPerLine();
            const int step = static_cast<int>((static_cast<size_t>(to - from) + bands - 1) / bands);
            // Every band paints on a copy of its rows with rows to spare on either side; only its own rows need the
            // picture (no call reads a pixel of another row), and only they are written back.
            store->bands.resize(bands);
            runParallel(bands, workers, [&](size_t band, unsigned) {
                const int y0 = from + static_cast<int>(band) * step;
                const int y1 = std::min(to, y0 + step);
                if (y1 <= y0) {
                    return;
                }
                const int top = std::max(0, y0 - margin);
                const int end = std::min(h, y1 + margin);
                std::vector<uchar>& pixels = store->bands[band];
                pixels.resize(static_cast<size_t>(bpl) * static_cast<size_t>(end - top));
                const size_t own = static_cast<size_t>(bpl) * static_cast<size_t>(y1 - y0);
                uchar* ownRows = pixels.data() + static_cast<size_t>(bpl) * static_cast<size_t>(y0 - top);
                std::memcpy(ownRows, bits + y0 * bpl, own);
                QImage part(pixels.data(), image->width(), end - top, bpl, image->format());
                {
                    QPainter bp(&part);
                    for (const Held& b : sequence) {
                        paintCommands(bp, top, h, part, static_cast<float>(y0), static_cast<float>(y1), b);
                    }
                }
                std::memcpy(bits + y0 * bpl, ownRows, own);
            });
        }
        for (const Held& b : sequence) {
            b.store->clear();
        }
        after.clear();
    }

    // Replays the held calls on painter q of image, whose row 0 is device row y0 of a device deviceRows high.
    // Only calls that can touch rows first to end are painted.
    static void paintCommands(QPainter& q, int y0, int deviceRows, QImage& image, float first, float end,
                              const Held& held)
    {
        const BatchStore& b = *held.store;
        // Hairlines go straight into the rows first to end (the others come from the band's rows to spare).
        const HairlineTarget hair{reinterpret_cast<QRgb*>(image.bits()),
                                  image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb)),
                                  y0,
                                  image.width(),
                                  deviceRows,
                                  std::isfinite(first) ? static_cast<int>(first) : 0,
                                  std::isfinite(end) ? static_cast<int>(end) : deviceRows};
        const std::vector<QLineF>& batchLines = b.lines;
        const std::vector<QPointF>& points = b.points;
        const std::vector<QPen>& pens = b.pens;
        const bool aa = q.testRenderHint(QPainter::Antialiasing);
        q.setRenderHint(QPainter::Antialiasing, true);
        // A shift by whole rows: the rasteriser adds it to every coordinate, as the held values would have it
        // added here, so the pixels stay the same and nothing is copied.
        q.translate(0.0, -y0);
        const QPointF shift(0.0, -y0);
        std::vector<QLineF> moved;
        // The painter's pen and brush are set only when a call needs others than the last call left: setting them
        // costs more than drawing most held calls.
        const QPen noPen(Qt::NoPen);
        const QPen* pen = nullptr;
        enum class Brush : uint8_t { Unknown, None, Solid } brush = Brush::Unknown;
        QRgb brushColour = 0;
        const auto usePen = [&](const QPen& wanted) {
            if (pen != &wanted) {
                q.setPen(wanted);
                pen = &wanted;
            }
        };
        // The lines of a polyline reaching past these rows: only those that reach them are stroked here.
        std::vector<QLineF> reaching;
        for (size_t k = held.first; k < held.end; ++k) {
            const Command& c = b.commands[k];
            if (c.bottom < first || c.top >= end) {
                continue;
            }
            if (c.hairline) {
                if (c.kind == Command::Kind::Lines) {
                    // The writer passes over the lines that do not reach these rows.
                    drawHairlines(hair, c.colour, batchLines.data() + c.first, c.count);
                } else {
                    drawHairlinePolygon(hair, c.colour, points.data() + c.first, static_cast<int>(c.count));
                }
                continue;
            }
            switch (c.kind) {
            case Command::Kind::Lines: {
                usePen(pens[c.pen]);
                const QLineF* l = batchLines.data() + c.first;
                int n = static_cast<int>(c.count);
                if (c.count > 1 && (c.top < first || c.bottom >= end)) {
                    const double reach = pens[c.pen].widthF() * 4 + 3;
                    reaching.clear();
                    for (size_t i = c.first; i < c.first + c.count; ++i) {
                        const QLineF& k = batchLines[i];
                        if (std::max(k.y1(), k.y2()) + reach >= first && std::min(k.y1(), k.y2()) - reach < end) {
                            reaching.push_back(k);
                        }
                    }
                    l = reaching.data();
                    n = static_cast<int>(reaching.size());
                }
                if (n > 0) {
                    q.drawLines(l, n);
                }
                break;
            }
            case Command::Kind::Outline:
                usePen(pens[c.pen]);
                if (brush != Brush::None) {
                    q.setBrush(Qt::NoBrush);
                    brush = Brush::None;
                }
                q.drawPolygon(points.data() + c.first, static_cast<int>(c.count));
                break;
            case Command::Kind::Fill:
                usePen(noPen);
                if (brush != Brush::Solid || brushColour != c.colour) {
                    q.setBrush(QColor::fromRgba(c.colour));
                    brush = Brush::Solid;
                    brushColour = c.colour;
                }
                q.drawPolygon(points.data() + c.first, static_cast<int>(c.count), Qt::OddEvenFill);
                break;
            case Command::Kind::Hatch:
                moved.assign(batchLines.begin() + c.first, batchLines.begin() + c.first + c.count);
                for (QLineF& l : moved) {
                    l.translate(shift);
                }
                setHatchPixels(image, moved, c.colour);
                break;
            }
        }
        q.translate(0.0, y0);
        q.setRenderHint(QPainter::Antialiasing, aa);
    }

    // Keeps far coordinates away from the rasteriser: a polygon reaching beyond the device by more than margin is
    // clipped to the widened device rectangle (the added edges stay outside the visible area).
    const QPolygonF& tame(const QPolygonF& poly, double margin)
    {
        const QRectF bounds = poly.boundingRect();
        const QRectF r = clipRect(margin);
        if (r.contains(bounds)) {
            return poly;
        }
        if (!r.intersects(bounds) && !(bounds.width() == 0 || bounds.height() == 0)) {
            clipped.clear();
            return clipped;
        }
        clipped = clipPolygon(poly, r);
        return clipped;
    }
};

PainterCanvas::PainterCanvas(QPainter& painter, double dpi) : mImpl(std::make_unique<Impl>(painter, dpi)) {}

PainterCanvas::PainterCanvas(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}

PainterCanvas::~PainterCanvas()
{
    if (!mImpl->copy) {
        mImpl->flush();
    }
}

void PainterCanvas::paintItems(size_t count, const std::function<void(size_t, Canvas&)>& paint,
                               const std::function<void(size_t, Canvas&)>& restyle,
                               const std::function<size_t(size_t)>& weight)
{
    const unsigned workers = usableProcessors();
    // Below some hundreds of items the copies cost more than they save.
    if (!mImpl->batching || mImpl->copy || workers < 2 || count < 512) {
        Canvas::paintItems(count, paint, restyle);
        return;
    }
    mImpl->flush();
    // Windows of items, each held by the copies and drawn before the next one is painted, so that a window holds
    // about heldBudget: the first window is small, the next ones are sized from the bytes the items before held,
    // by item or, with weights, by weight (items of one map differ tenfold and more, and lie in runs).
    std::vector<std::unique_ptr<BatchStore>>& stores = mImpl->store->copies;
    std::vector<Impl::Held> ranges;
    // Run r of a window starts at item starts[r].
    std::vector<size_t> starts;
    // With weights: the weight of the items before item i, their weights asked in parallel (one item's costs
    // about as much to ask as to hold).
    std::vector<uint64_t> before;
    if (weight) {
        before.assign(count + 1, 0);
        runParallel(workers, workers, [&](size_t part, unsigned) {
            for (size_t i = count * part / workers; i < count * (part + 1) / workers; ++i) {
                before[i + 1] = weight(i);
            }
        });
        for (size_t i = 0; i < count; ++i) {
            before[i + 1] += before[i];
        }
    }
    size_t from = 0;
    size_t window = std::min<size_t>(count, 2048);
    double bytesPerWeight = 0.0;
    while (from < count) {
        size_t to = std::min(count, from + window);
        if (weight && bytesPerWeight > 0.0) {
            // Up to the first item that reaches the budget, and at least one item.
            const auto most = static_cast<uint64_t>(heldBudget / bytesPerWeight);
            const auto reach = std::lower_bound(before.begin() + static_cast<std::ptrdiff_t>(from) + 1, before.end(),
                                                before[from] + most);
            to = std::min(count, std::max(from + 1, static_cast<size_t>(reach - before.begin())));
        }
        const size_t n = to - from;
        // Runs of consecutive items, several per worker so that a run of large ones does not hold the others up.
        const size_t runs = std::max<size_t>(1, std::min<size_t>(n / 128, workers * 4));
        // Runs of like weight, or of as many items.
        starts.resize(runs + 1);
        const uint64_t windowWeight = weight ? before[to] - before[from] : 0;
        for (size_t r = 0; r <= runs; ++r) {
            if (weight) {
                const uint64_t target = before[from] + windowWeight * r / runs;
                starts[r] = static_cast<size_t>(std::lower_bound(before.begin() + static_cast<std::ptrdiff_t>(from),
                                                                 before.begin() + static_cast<std::ptrdiff_t>(to) + 1,
                                                                 target) -
                                                before.begin());
            } else {
                starts[r] = from + n * r / runs;
            }
        }
        starts[0] = from;
        starts[runs] = to;
        // A store per worker, each run's calls a range of its worker's store: the stores together keep little more
        // than a window's calls (a store per run would keep the largest share each run ever held).
        while (stores.size() < workers) {
            stores.push_back(std::make_unique<BatchStore>());
        }
        ranges.assign(runs, Impl::Held{nullptr, 0, 0});
        try {
            runParallel(runs, workers, [&](size_t run, unsigned worker) {
                BatchStore* own = stores[worker].get();
                ranges[run] = {own, own->commands.size(), own->commands.size()};
                auto impl = std::make_unique<Impl>(mImpl->p, mImpl->dpi, own);
                impl->batching = true;
                impl->target = mImpl->target;
                PainterCanvas copy(std::move(impl));
                copy.mPen = mPen;
                copy.mBrush = mBrush;
                copy.mFont = mFont;
                copy.mMapping = mMapping;
                copy.mPosition = mPosition;
                for (size_t i = starts[run]; i < starts[run + 1]; ++i) {
                    paint(i, copy);
                }
                ranges[run].end = own->commands.size();
            });
        } catch (const NotHeld&) {
            // The windows before were drawn in order: the rest is painted here, in order, leaving its own style.
            for (const auto& st : stores) {
                st->clear();
            }
            for (size_t i = from; i < count; ++i) {
                paint(i, *this);
            }
            return;
        }
        size_t held = 0;
        for (const auto& st : stores) {
            held += st->heldBytes();
        }
        mImpl->after.insert(mImpl->after.end(), ranges.begin(), ranges.end());
        mImpl->flush();
        from = to;
        const double perItem = static_cast<double>(held) / static_cast<double>(n);
        window = held == 0 ? count : std::max<size_t>(512, static_cast<size_t>(heldBudget / perItem));
        if (windowWeight > 0 && held > 0) {
            bytesPerWeight = std::max(bytesPerWeight, static_cast<double>(held) / static_cast<double>(windowWeight));
        }
    }
    for (size_t i = 0; i < count; ++i) {
        restyle(i, *this);
    }
}

void PainterCanvas::limitRows(int top, int bottom)
{
    mImpl->rowFrom = top;
    mImpl->rowTo = bottom;
}

unsigned PainterCanvas::lastBatchBands()
{
    return lastBandsOnThread;
}

void PainterCanvas::beginBatch()
{
    mImpl->target = mImpl->bandImage();
    mImpl->batching = mImpl->target != nullptr;
}

void PainterCanvas::endBatch()
{
    mImpl->flush();
    mImpl->batching = false;
    mImpl->target = nullptr;
}

void PainterCanvas::setPixel(int x, int y, Colour c)
{
    mImpl->flush();
    const QPointF d = mMapping.map(x, y);
    if (!mImpl->device.adjusted(-1, -1, 1, 1).contains(d)) {
        return;
    }
    mImpl->antialias(false);
    mImpl->p.fillRect(QRect(rnd(d.x()), rnd(d.y()), 1, 1), colourOf(c));
}

void PainterCanvas::drawLine(QPoint from, QPoint to)
{
    mImpl->flush();
    const QPen pen = mImpl->gdiPen(mPen, mMapping.scale());
    if (pen.style() == Qt::NoPen) {
        return;
    }
    const QPointF a = mMapping.map(from.x(), from.y());
    const QPointF b = mMapping.map(to.x(), to.y());
    double t0 = 0.0;
    double t1 = 1.0;
    if (!clipSegment(a, b, mImpl->clipRect(pen.widthF() + 2.0), t0, t1)) {
        return;
    }
    QPen clipped = pen;
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (pen.style() == Qt::CustomDashLine && t0 > 0.0) {
        clipped.setDashOffset(t0 * length / std::max(pen.widthF(), 1.0));
    }
    mImpl->antialias(false);
    mImpl->p.setPen(clipped);
    mImpl->p.drawLine(a + (b - a) * t0, a + (b - a) * t1);
}

void PainterCanvas::polygon(std::span<const QPoint> points)
{
    mImpl->flush();
    if (points.empty()) {
        return;
    }
    std::vector<QPointF> pf(points.begin(), points.end());
    const QPen pen = mImpl->gdiPen(mPen, mMapping.scale());
    const QPolygonF poly = mImpl->tame(mImpl->mapPolygon(mMapping, pf), pen.widthF() * 4 + 4);
    if (poly.isEmpty()) {
        return;
    }
    mImpl->antialias(false);
    mImpl->fillGdi(poly, mBrush, Qt::OddEvenFill);
    mImpl->p.setPen(pen);
    mImpl->p.setBrush(Qt::NoBrush);
    mImpl->p.drawPolygon(poly);
}

void PainterCanvas::rectangle(int x1, int y1, int x2, int y2)
{
    const std::array<QPoint, 4> corners = {QPoint(x1, y1), QPoint(x2, y1), QPoint(x2, y2), QPoint(x1, y2)};
    polygon(corners);
}

void PainterCanvas::ellipse(int x1, int y1, int x2, int y2)
{
    mImpl->flush();
    QPainterPath path;
    path.addEllipse(QRectF(mMapping.map(x1, y1), mMapping.map(x2, y2)).normalized());
    mImpl->gdiShape(path, mPen, mBrush, mMapping.scale());
}

void PainterCanvas::roundRect(int x1, int y1, int x2, int y2, int ew, int eh)
{
    mImpl->flush();
    const double sc = mMapping.scale();
    QPainterPath path;
    path.addRoundedRect(QRectF(mMapping.map(x1, y1), mMapping.map(x2, y2)).normalized(), std::abs(ew) * sc / 2.0,
                        std::abs(eh) * sc / 2.0, Qt::AbsoluteSize);
    mImpl->gdiShape(path, mPen, mBrush, sc);
}

namespace {

// Start angle and span (degrees, counter-clockwise on screen) of a GDI arc from the ray through a to the ray through b.
void arcAngles(const QRectF& box, QPointF a, QPointF b, double& start, double& span)
{
    const QPointF c = box.center();
    // Device y grows downwards: negate it to measure angles counter-clockwise on screen.
    start = std::atan2(-(a.y() - c.y()), a.x() - c.x()) * 180.0 / std::numbers::pi;
    const double end = std::atan2(-(b.y() - c.y()), b.x() - c.x()) * 180.0 / std::numbers::pi;
    span = std::fmod(end - start + 720.0, 360.0);
    if (span <= 1e-9) {
        span = 360.0;
    }
}

} // namespace

namespace {

// Pie (from the centre) or chord of the ellipse in the box, from the ray through a to the ray through b.
QPainterPath arcPath(const QRectF& box, QPointF a, QPointF b, bool fromCentre)
{
    double start = 0.0;
    double span = 0.0;
    arcAngles(box, a, b, start, span);
    QPainterPath path;
    if (fromCentre) {
        path.moveTo(box.center());
    } else {
        path.arcMoveTo(box, start);
    }
    path.arcTo(box, start, span);
    path.closeSubpath();
    return path;
}

} // namespace

void PainterCanvas::pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    arc(x1, y1, x2, y2, x3, y3, x4, y4, true);
}

void PainterCanvas::chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    arc(x1, y1, x2, y2, x3, y3, x4, y4, false);
}

void PainterCanvas::arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, bool pie)
{
    mImpl->flush();
    const QRectF box = QRectF(mMapping.map(x1, y1), mMapping.map(x2, y2)).normalized();
    mImpl->gdiShape(arcPath(box, mMapping.map(x3, y3), mMapping.map(x4, y4), pie), mPen, mBrush, mMapping.scale());
}

void PainterCanvas::textOut(int x, int y, const QString& text)
{
    mImpl->flush();
    const double cell = std::abs(mFont.log.height) * mMapping.scale();
    if (text.isEmpty() || !(cell > 0.5)) {
        return;
    }
    const QPointF anchor = mMapping.map(x, y);
    if (!mImpl->clipRect(cell * (text.size() + 2)).contains(anchor)) {
        return;
    }
    const QFont f = fontForCell(mFont.log, cell, mImpl->dpi);
    const QFontMetricsF fm(f, mImpl->p.device());
    // Counter-clockwise on screen; the y-up mapping reverses the sense of GDI's escapement.
    const double ccw = (mMapping.yUp() ? -mFont.log.escapement : mFont.log.escapement) / 10.0;
    QPainter& p = mImpl->p;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.translate(anchor);
    p.rotate(-ccw);
    if (mBrush.style != 1) {
        p.fillRect(QRectF(0, 0, fm.horizontalAdvance(text), fm.ascent() + fm.descent()), colourOf(mBrush.color));
    }
    p.setFont(f);
    p.setPen(colourOf(mFont.color));
    p.drawText(QPointF(0, fm.ascent()), text);
    p.restore();
}

void PainterCanvas::gpDrawLines(const GpPen& gp, std::span<const QLineF> lines)
{
    const QPen& pen = mImpl->gpPenCached(gp, mMapping.scale());
    const QRectF clip = mImpl->clipRect(pen.widthF() * 10 + 2.0);
    const bool dashed = !gp.dash.empty();
    if (mImpl->batching) {
        mImpl->holdLines(pen, clip, dashed, mMapping, lines);
        return;
    }
    QPainter& p = mImpl->p;
    mImpl->antialias(true);
    std::vector<QLineF>& visible = mImpl->lines;
    visible.clear();
    mImpl->mapLines(mMapping, clip, pen, dashed, lines, visible);
    for (const auto& [part, offset] : mImpl->phased) {
        QPen phased = pen;
        phased.setDashOffset(offset);
        p.setPen(phased);
        p.drawLine(part);
    }
    p.setPen(pen);
    if (!visible.empty()) {
        p.drawLines(visible.data(), static_cast<int>(visible.size()));
    }
}

void PainterCanvas::gpDrawPolygon(const GpPen& gp, std::span<const QPointF> points)
{
    if (points.size() < 2) {
        return;
    }
    const QPen& pen = mImpl->gpPenCached(gp, mMapping.scale());
    // A pen of a pixel draws through whole pixels, as the fill (it strokes them as fast and stays on the fill's
    // edge). A wider one draws through the float points, as GDI+ does: whole pixels would turn the short sides of
    // small curves (glyph outlines) back on themselves, and its miter joins would shoot spikes there; nor do its
    // close vertices merge.
    const bool thin = pen.widthF() <= 1.0;
    const QPolygonF& mapped = mImpl->tame(mImpl->mapPolygon(mMapping, points, thin), pen.widthF() * 10 + 4);
    const QPolygonF& poly = thin ? mImpl->wholePixels(mapped) : mapped;
    if (poly.isEmpty()) {
        return;
    }
    if (mImpl->batching) {
        mImpl->holdPolygon(Impl::Command::Kind::Outline, &pen, 0, poly);
        return;
    }
    QPainter& p = mImpl->p;
    mImpl->antialias(true);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(poly);
}

void PainterCanvas::gpFillPolygon(const GpBrush& brush, std::span<const QPointF> points)
{
    if (points.size() < 3) {
        return;
    }
    const QPolygonF& poly = mImpl->wholePixels(mImpl->tame(mImpl->mapPolygon(mMapping, points), 4));
    if (poly.size() < 3) {
        return;
    }
    const bool hatched = brush.hatch >= 0 && brush.hatch <= 5;
    const QColor fill = colourOfArgb(hatched ? brush.background : brush.argb);
    if (mImpl->batching) {
        mImpl->holdPolygon(Impl::Command::Kind::Fill, nullptr, fill.rgba(), poly);
    } else {
        QPainter& p = mImpl->p;
        mImpl->antialias(true);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPolygon(poly, Qt::OddEvenFill);
    }
    if (!hatched) {
        return;
    }
    if (mImpl->batching) {
        mImpl->lines.clear();
        hatchLines(poly, brush.hatch, mImpl->lines);
        if (!mImpl->lines.empty()) {
            mImpl->holdHatch(colourOfArgb(brush.argb).rgb());
        }
        return;
    }
    mImpl->drawHatch(poly, brush.hatch, colourOfArgb(brush.argb));
}

void PainterCanvas::gpDrawEllipse(const GpPen& gp, const QRectF& box)
{
    mImpl->flush();
    const QRectF r = QRectF(mMapping.map(box.left(), box.top()), mMapping.map(box.right(), box.bottom())).normalized();
    const QPen& pen = mImpl->gpPenCached(gp, mMapping.scale());
    if (!mImpl->clipRect(pen.widthF() + 2).intersects(r) || r.width() > 1e6 || r.height() > 1e6) {
        return;
    }
    mImpl->antialias(true);
    mImpl->p.setPen(pen);
    mImpl->p.setBrush(Qt::NoBrush);
    mImpl->p.drawEllipse(r);
}

void PainterCanvas::gpFillEllipse(const GpBrush& brush, const QRectF& box)
{
    mImpl->flush();
    const QRectF r = QRectF(mMapping.map(box.left(), box.top()), mMapping.map(box.right(), box.bottom())).normalized();
    if (!mImpl->clipRect(2).intersects(r) || r.width() > 1e6 || r.height() > 1e6) {
        return;
    }
    QPainterPath path;
    path.addEllipse(r);
    QPainter& p = mImpl->p;
    mImpl->antialias(true);
    const bool hatched = brush.hatch >= 0 && brush.hatch <= 5;
    p.fillPath(path, colourOfArgb(hatched ? brush.background : brush.argb));
    if (hatched) {
        mImpl->drawHatch(path.toFillPolygon(), brush.hatch, colourOfArgb(brush.argb));
    }
}

// ---- recording backend ----

namespace {

std::string num(double v)
{
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 9);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

std::string hex(uint32_t v, int digits)
{
    static const char* d = "0123456789ABCDEF";
    std::string s(static_cast<size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i) {
        s[static_cast<size_t>(i)] = d[v & 0xF];
        v >>= 4;
    }
    return s;
}

// A Windows colour as the recorder writes it: "$" and six hex digits.
std::string colourText(uint32_t c)
{
    std::string s("$");
    s.append(hex(c, 6));
    return s;
}

// A text in double quotes.
std::string quoted(const QString& text)
{
    std::string s("\"");
    s.append(text.toStdString());
    s.push_back('"');
    return s;
}

void put(std::string& s, std::string_view v)
{
    s.append(v);
}

void put(std::string& s, int v)
{
    s.append(std::to_string(v));
}

void put(std::string& s, double v)
{
    s.append(num(v));
}

// The parts joined by single blanks.
template <typename... Parts> std::string joined(const Parts&... parts)
{
    std::string s;
    ((put(s, parts), s.push_back(' ')), ...);
    s.pop_back();
    return s;
}

std::string dashText(const std::vector<float>& dash)
{
    if (dash.empty()) {
        return "-";
    }
    std::string s;
    for (size_t i = 0; i < dash.size(); ++i) {
        if (i > 0) {
            s.push_back(',');
        }
        s.append(num(dash[i]));
    }
    return s;
}

std::string penText(const GpPen& gp)
{
    return joined(hex(gp.argb, 8), static_cast<double>(gp.width), dashText(gp.dash));
}

std::string brushText(const GpBrush& b)
{
    return joined(hex(b.argb, 8), b.hatch);
}

} // namespace

std::vector<std::string> RecordingCanvas::calls(std::string_view name) const
{
    std::vector<std::string> out;
    for (const std::string& l : mLog) {
        if (l.size() >= name.size() && std::string_view(l).substr(0, name.size()) == name &&
            (l.size() == name.size() || l[name.size()] == ' ')) {
            out.push_back(l);
        }
    }
    return out;
}

std::string RecordingCanvas::text() const
{
    std::string s;
    for (const std::string& l : mLog) {
        s.append(l);
        s.push_back('\n');
    }
    return s;
}

std::string RecordingCanvas::gdiStyle() const
{
    std::string s = joined("", "[pen", colourText(mPen.color), mPen.width, mPen.style);
    s.append("] [brush ");
    s.append(joined(colourText(mBrush.color), mBrush.style));
    s.push_back(']');
    return s;
}

void RecordingCanvas::moveTo(int x, int y)
{
    Canvas::moveTo(x, y);
    mLog.push_back(joined("MoveTo", x, y));
}

void RecordingCanvas::drawLine(QPoint, QPoint to)
{
    mLog.push_back(joined("LineTo", to.x(), to.y()) + gdiStyle());
}

void RecordingCanvas::setPixel(int x, int y, Colour c)
{
    mLog.push_back(joined("Pixel", x, y, colourText(c)));
}

void RecordingCanvas::polygon(std::span<const QPoint> points)
{
    std::string s = "Polygon";
    for (const QPoint& p : points) {
        s.append(joined("", p.x(), p.y()));
    }
    mLog.push_back(s + gdiStyle());
}

void RecordingCanvas::rectangle(int x1, int y1, int x2, int y2)
{
    mLog.push_back(joined("Rectangle", x1, y1, x2, y2) + gdiStyle());
}

void RecordingCanvas::ellipse(int x1, int y1, int x2, int y2)
{
    mLog.push_back(joined("Ellipse", x1, y1, x2, y2) + gdiStyle());
}

void RecordingCanvas::roundRect(int x1, int y1, int x2, int y2, int ew, int eh)
{
    mLog.push_back(joined("RoundRect", x1, y1, x2, y2, ew, eh) + gdiStyle());
}

void RecordingCanvas::pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    mLog.push_back(joined("Pie", x1, y1, x2, y2, x3, y3, x4, y4) + gdiStyle());
}

void RecordingCanvas::chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    mLog.push_back(joined("Chord", x1, y1, x2, y2, x3, y3, x4, y4) + gdiStyle());
}

void RecordingCanvas::textOut(int x, int y, const QString& text)
{
    const LogFont& f = mFont.log;
    std::string flags = std::to_string(f.italic);
    flags.append(std::to_string(f.underline));
    flags.append(std::to_string(f.strikeOut));
    flags.push_back(']');
    mLog.push_back(joined("TextOut", x, y, quoted(text), "[font", colourText(mFont.color), f.face.toStdString(),
                          f.height, f.width, f.escapement, f.orientation, f.weight, flags));
}

void RecordingCanvas::gpDrawLines(const GpPen& pen, std::span<const QLineF> lines)
{
    std::string s = joined("GpLines", penText(pen));
    for (const QLineF& l : lines) {
        s.append(joined("", "|", l.x1(), l.y1(), l.x2(), l.y2()));
    }
    mLog.push_back(s);
}

void RecordingCanvas::gpDrawPolygon(const GpPen& pen, std::span<const QPointF> points)
{
    std::string s = joined("GpPolygon", penText(pen), "|");
    for (const QPointF& p : points) {
        s.append(joined("", p.x(), p.y()));
    }
    mLog.push_back(s);
}

void RecordingCanvas::gpFillPolygon(const GpBrush& brush, std::span<const QPointF> points)
{
    std::string s = joined("GpFillPolygon", brushText(brush), "|");
    for (const QPointF& p : points) {
        s.append(joined("", p.x(), p.y()));
    }
    mLog.push_back(s);
}

void RecordingCanvas::gpDrawEllipse(const GpPen& pen, const QRectF& box)
{
    mLog.push_back(joined("GpEllipse", penText(pen), "|", box.x(), box.y(), box.width(), box.height()));
}

void RecordingCanvas::gpFillEllipse(const GpBrush& brush, const QRectF& box)
{
    mLog.push_back(joined("GpFillEllipse", brushText(brush), "|", box.x(), box.y(), box.width(), box.height()));
}

} // namespace platform
