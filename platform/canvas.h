// canvas.h: the drawing surface of every painter: GDI-style calls with a pen, brush and font that last between
// painters, GDI+-style calls with their own pens and brushes, and a mapping from logical units to device pixels.
// Two backends: PainterCanvas draws on a QPainter, RecordingCanvas logs every call as a line of text.
#pragma once

#include <QLineF>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class QPainter;

namespace platform {

// Windows colour: red in the lowest byte, then green, then blue.
using Colour = uint32_t;
// ARGB colour of the GDI+ calls: alpha in the highest byte, blue in the lowest.
using Argb = uint32_t;

// Canvas pen: colour, width in logical units, style 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot,
// 5 inside frame (solid), 6 pattern (solid), 7 clear (no outline).
struct CanvasPen {
    Colour color = 0;
    int width = 1;
    int style = 0;
    bool operator==(const CanvasPen&) const = default;
};

// Canvas brush: colour and style 0 solid, 1 none, 2 horizontal, 3 vertical, 4 forward diagonal, 5 backward diagonal,
// 6 cross, 7 diagonal cross hatch (hatches on white).
struct CanvasBrush {
    Colour color = 0xFFFFFF;
    int style = 0;
    bool operator==(const CanvasBrush&) const = default;
};

// GDI font description: height is the cell height in logical units; escapement and orientation in tenths of a degree.
// With a y-up mapping a negative escapement turns the text counter-clockwise on screen, with a y-down one positive.
struct LogFont {
    QString face = QStringLiteral("Arial Narrow");
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    bool operator==(const LogFont&) const = default;
};

struct CanvasFont {
    Colour color = 0;
    LogFont log;
    bool operator==(const CanvasFont&) const = default;
};

// GDI+ pen: ARGB colour, float width in logical units, dash pattern in pen widths (empty: solid), flat caps,
// miter joins.
struct GpPen {
    Argb argb = 0xFF000000;
    float width = 1.0f;
    std::vector<float> dash;
};

// GDI+ brush: solid (hatch -1) or hatch style 0 horizontal, 1 vertical, 2 forward diagonal, 3 backward diagonal,
// 4 cross, 5 diagonal cross, drawn with the colour over an opaque background.
struct GpBrush {
    Argb argb = 0xFF000000;
    int hatch = -1;
    Argb background = 0xFFFFFFFF;
};

// Affine mapping from logical units to device pixels: device = (x * sx + dx, y * sy + dy).
struct Mapping {
    double sx = 1.0;
    double sy = 1.0;
    double dx = 0.0;
    double dy = 0.0;
    bool operator==(const Mapping&) const = default;
    // GDI's isotropic mode with a y axis pointing up: logical (0, 0) at the lower-left corner of a device area
    // deviceHeight pixels high; one scale for both axes, the smaller of width/windowWidth and height/windowHeight.
    static Mapping isotropicYUp(int viewportWidth, int viewportHeight, int windowWidth, int windowHeight,
                                int deviceHeight);
    QPointF map(double x, double y) const { return {x * sx + dx, y * sy + dy}; }
    // Length of one logical unit in device pixels (the mappings used are isotropic).
    double scale() const;
    bool yUp() const { return sy < 0.0; }
};

// ARGB value of a Windows colour with the given alpha.
Argb argbOf(Colour c, uint8_t alpha = 255);

class Canvas {
  public:
    virtual ~Canvas() = default;

    // The state that lasts from one painter to the next.
    CanvasPen& pen() { return mPen; }
    CanvasBrush& brush() { return mBrush; }
    CanvasFont& font() { return mFont; }
    const CanvasPen& pen() const { return mPen; }
    const CanvasBrush& brush() const { return mBrush; }
    const CanvasFont& font() const { return mFont; }

    const Mapping& mapping() const { return mMapping; }
    virtual void setMapping(const Mapping& m) { mMapping = m; }

    // ---- GDI calls: logical integer coordinates, the canvas pen and brush, no anti-aliasing ----
    // The pixel at a logical point.
    virtual void setPixel(int x, int y, Colour c) = 0;
    virtual void moveTo(int x, int y) { mPosition = QPoint(x, y); }
    // Line from the current position to (x, y) in the canvas pen; (x, y) becomes the current position.
    void lineTo(int x, int y);
    // Closed polygon, filled with the brush (alternate rule), outlined with the pen.
    virtual void polygon(std::span<const QPoint> points) = 0;
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    // Ellipse inscribed in the box (x1, y1)-(x2, y2), filled with the brush, outlined with the pen.
    virtual void ellipse(int x1, int y1, int x2, int y2) = 0;
    // Rounded rectangle; ew, eh: width and height of the corner ellipse in logical units.
    virtual void roundRect(int x1, int y1, int x2, int y2, int ew, int eh) = 0;
    // Pie and chord of the ellipse in box (x1, y1)-(x2, y2), from the ray through (x3, y3) counter-clockwise on
    // screen to the ray through (x4, y4).
    virtual void pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    virtual void chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    // Text in the canvas font, the top-left corner of its cell at (x, y), upright whatever the mapping.
    virtual void textOut(int x, int y, const QString& text) = 0;

    // ---- GDI+ calls: logical float coordinates, anti-aliased ----
    // Each line is dashed on its own (the pattern restarts at every line).
    virtual void gpDrawLines(const GpPen& pen, std::span<const QLineF> lines) = 0;
    virtual void gpDrawPolygon(const GpPen& pen, std::span<const QPointF> points) = 0;
    // Fill with the alternate rule.
    virtual void gpFillPolygon(const GpBrush& brush, std::span<const QPointF> points) = 0;
    virtual void gpDrawEllipse(const GpPen& pen, const QRectF& box) = 0;
    virtual void gpFillEllipse(const GpBrush& brush, const QRectF& box) = 0;

    // Between beginBatch and endBatch a backend may hold back the GDI+ calls and draw them later, all at once and in
    // order, before any other call draws and at endBatch at the latest; the pixels are the same.
    virtual void beginBatch() {}
    virtual void endBatch() {}

    // Paints items 0 to count-1 as calling paint(i, *this) for each in order would. A backend may paint runs of
    // them at once on copies of this canvas (its style, font and mapping), holding their calls and drawing them all
    // in item order; it then calls restyle(i, *this) for every item in order, which must leave the style that
    // paint(i) leaves. So no item's drawing may depend on the style an earlier item left. weight(i), when given,
    // is about how much item i draws (its points, say): the backend then holds runs of like weight at once. It may
    // be asked for several items at once from several threads.
    virtual void paintItems(std::size_t count, const std::function<void(std::size_t, Canvas&)>& paint,
                            const std::function<void(std::size_t, Canvas&)>& restyle,
                            const std::function<std::size_t(std::size_t)>& weight = {})
    {
        (void)restyle;
        (void)weight;
        for (std::size_t i = 0; i < count; ++i) {
            paint(i, *this);
        }
    }

  protected:
    virtual void drawLine(QPoint from, QPoint to) = 0;

    CanvasPen mPen;
    CanvasBrush mBrush;
    CanvasFont mFont;
    Mapping mMapping;
    QPoint mPosition;
};

// Holds a canvas in batch mode for its lifetime.
class CanvasBatch {
  public:
    explicit CanvasBatch(Canvas& canvas) : mCanvas(canvas) { mCanvas.beginBatch(); }
    ~CanvasBatch() { mCanvas.endBatch(); }
    CanvasBatch(const CanvasBatch&) = delete;
    CanvasBatch& operator=(const CanvasBatch&) = delete;

  private:
    Canvas& mCanvas;
};

// Draws on a QPainter whose transform it keeps at identity; points are mapped by the canvas itself so that long
// lines are clipped to the device before dashing and far coordinates do not overflow.
class PainterCanvas : public Canvas {
  public:
    // dpi: resolution handed to the font-height helper (96 on the screen and in tests).
    explicit PainterCanvas(QPainter& painter, double dpi = 96.0);
    ~PainterCanvas() override;

    void setPixel(int x, int y, Colour c) override;
    void polygon(std::span<const QPoint> points) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void roundRect(int x1, int y1, int x2, int y2, int ew, int eh) override;
    void pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void textOut(int x, int y, const QString& text) override;
    void gpDrawLines(const GpPen& pen, std::span<const QLineF> lines) override;
    void gpDrawPolygon(const GpPen& pen, std::span<const QPointF> points) override;
    void gpFillPolygon(const GpBrush& brush, std::span<const QPointF> points) override;
    void gpDrawEllipse(const GpPen& pen, const QRectF& box) override;
    void gpFillEllipse(const GpBrush& brush, const QRectF& box) override;
    // In a batch the GDI+ lines, outlines and fills drawn on a tall 32-bit image are painted at endBatch (or before
    // the next other call) by several threads, each on its own band of rows (taller bands for taller strokes).
    void beginBatch() override;
    void endBatch() override;
    // In a batch on a tall 32-bit image, thousands of items are painted by runs on copies in several threads; an
    // item that draws a call no batch holds (text, GDI shapes, ellipses) makes all of them be painted here in order.
    void paintItems(std::size_t count, const std::function<void(std::size_t, Canvas&)>& paint,
                    const std::function<void(std::size_t, Canvas&)>& restyle,
                    const std::function<std::size_t(std::size_t)>& weight = {}) override;
    // A batch then paints only the device rows top to bottom - 1 (by bands, as the whole image); the other rows
    // keep what they had or get some of the calls.
    void limitRows(int top, int bottom);
    // Bands of rows the last batch drawn on this thread was painted by (1: on the painter itself, 0: none yet).
    static unsigned lastBatchBands();

  protected:
    void drawLine(QPoint from, QPoint to) override;

  private:
    struct Impl;
    explicit PainterCanvas(std::unique_ptr<Impl> impl);
    void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, bool pie);

    std::unique_ptr<Impl> mImpl;
};

// Logs every call as one line ("LineTo 120 -40", "GpLines ff000000 5 15,5 | 0 0 10 0"), the GDI calls with the
// canvas pen and brush they use; painter tests compare the log.
class RecordingCanvas : public Canvas {
  public:
    const std::vector<std::string>& log() const { return mLog; }
    void clear() { mLog.clear(); }
    // The logged lines that start with the given call name.
    std::vector<std::string> calls(std::string_view name) const;
    std::string text() const;

    void moveTo(int x, int y) override;
    void setPixel(int x, int y, Colour c) override;
    void polygon(std::span<const QPoint> points) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void roundRect(int x1, int y1, int x2, int y2, int ew, int eh) override;
    void pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void textOut(int x, int y, const QString& text) override;
    void gpDrawLines(const GpPen& pen, std::span<const QLineF> lines) override;
    void gpDrawPolygon(const GpPen& pen, std::span<const QPointF> points) override;
    void gpFillPolygon(const GpBrush& brush, std::span<const QPointF> points) override;
    void gpDrawEllipse(const GpPen& pen, const QRectF& box) override;
    void gpFillEllipse(const GpBrush& brush, const QRectF& box) override;

  protected:
    void drawLine(QPoint from, QPoint to) override;

  private:
    std::string gdiStyle() const;
    std::vector<std::string> mLog;
};

} // namespace platform
