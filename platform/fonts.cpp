// fonts.cpp: cell-height to point-size conversion, measured once per face at a large pixel size.
#include "platform/fonts.h"

#include "platform/canvas.h"

#include <QFontMetricsF>
#include <QHash>
#include <algorithm>

namespace platform {

namespace {

// The ratio is measured with a font of this pixel size: for example, ascent 181 plus descent 42
// gives 223 / 200 = 1.115.
constexpr int kMeasurePixels = 200;

// Cell height per pixel of em size for a face.
double cellRatio(const QString& face)
{
    // One ratio per face name, measured on first use and kept for every later call.
    static QHash<QString, double> cache;
    auto it = cache.constFind(face);
    if (it != cache.constEnd()) {
        return *it;
    }
    QFont f(face);
    f.setPixelSize(kMeasurePixels);
    QFontMetricsF fm(f);
    double ratio = (fm.ascent() + fm.descent()) / kMeasurePixels;
    // A ratio outside 0.1 to 10, or NaN, which fails both tests, falls back to 1.0, treating the
    // cell as the em size.
    if (!(ratio > 0.1 && ratio < 10.0)) {
        ratio = 1.0;
    }
    cache.insert(face, ratio);
    return ratio;
}

} // namespace

void installFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}

double pointSizeForCell(const QString& face, double cellPx, double dpi)
{
    // The cell is floored at 0.01 px, so a zero or negative cell still gives a positive size; for
    // example, a 24 px cell with ratio 1.2 is a 20 px em, and 20 * 72 / 96 = 15 pt.
    const double pixels = std::max(cellPx, 0.01) / cellRatio(face);
    return pixels * 72.0 / dpi;
}

QFont fontForCell(const LogFont& log, double cellPx, double dpi)
{
    QFont f(log.face);
    f.setPointSizeF(pointSizeForCell(log.face, cellPx, dpi));
    // Weight 0 takes 400; other weights are clamped to 1 to 1000.
    f.setWeight(static_cast<QFont::Weight>(std::clamp(log.weight == 0 ? 400 : log.weight, 1, 1000)));
    f.setItalic(log.italic != 0);
    f.setUnderline(log.underline != 0);
    f.setStrikeOut(log.strikeOut != 0);
    if (log.width != 0 && cellPx > 0.0) {
        QFontMetricsF fm(f);
        const double average = fm.averageCharWidth();
        // For example, width 8, height -16 and a 32 px cell want a 16 px average; a measured
        // average of 20 gives stretch 80.
        const double wanted = std::abs(log.width) * cellPx / std::max(std::abs(log.height), 1);
        if (average > 0.0) {
            f.setStretch(std::clamp(static_cast<int>(100.0 * wanted / average), 1, 4000));
        }
    }
    return f;
}

} // namespace platform
