// textwidth.cpp: text width through the canvas's font for a cell height, measured on a 96 dpi bitmap.
#include "platform/textwidth.h"

#include "platform/canvas.h"
#include "platform/fonts.h"

#include <QFontMetricsF>
#include <QImage>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace platform {

namespace {

constexpr int kScale = 16;

struct LastFont {
    QString face;
    int height = 0;
    bool bold = false;
    bool italic = false;
    std::optional<QFontMetricsF> metrics;
};

} // namespace

int textWidth(const QString& text, const QString& face, int height, int orientation, bool bold, bool italic)
{
    (void)orientation;
    if (text.isEmpty() || height == 0) {
        return 0;
    }
    // The last font is kept: an import measures long runs of texts of one height.
    thread_local LastFont last;
    const int cell = std::abs(height);
    if (!last.metrics || last.face != face || last.height != cell || last.bold != bold || last.italic != italic) {
        static const QImage bitmap = [] {
            QImage b(1, 1, QImage::Format_RGB32);
            b.setDotsPerMeterX(3780); // 96 dpi, as the canvas paints
            b.setDotsPerMeterY(3780);
            return b;
        }();
        LogFont log;
        log.face = face;
        log.height = cell;
        log.weight = bold ? 700 : 400;
        log.italic = italic ? 1 : 0;
        // Measured at a large size and scaled back: the advances without the per-glyph hinting of small sizes,
        // so that the box fits the text as the canvas paints it at any zoom.
        last = LastFont{face, cell, bold, italic, QFontMetricsF(fontForCell(log, cell * kScale, 96.0), &bitmap)};
    }
    return static_cast<int>(std::ceil(last.metrics->horizontalAdvance(text) / kScale - 1e-6));
}

int textWidthUtf8(const std::string& text, const std::string& face, int32_t height, int32_t orientation, bool bold,
                  bool italic)
{
    return textWidth(QString::fromStdString(text), QString::fromStdString(face), height, orientation, bold, italic);
}

} // namespace platform
