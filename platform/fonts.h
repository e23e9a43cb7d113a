// fonts.h: GDI font heights for Qt: the cell height (ascent + descent) of a GDI font turned into a Qt font of the
// same cell, shared by the canvas, the text boxes of the map import and the report; the font substitutions.
#pragma once

#include <QFont>
#include <QString>

namespace platform {

struct LogFont;

// Maps the Windows faces the drawings name to the fonts installed here ("Arial Narrow" -> Liberation Sans Narrow).
void installFontSubstitutions();

// Qt point size at dpi dots per inch whose font has a cell (ascent + descent) of cellPx device pixels.
double pointSizeForCell(const QString& face, double cellPx, double dpi = 96.0);

// Qt font for a GDI description drawn with a cell of cellPx device pixels (weight, italic, underline, strike-out;
// a non-zero width narrows or widens the average character).
QFont fontForCell(const LogFont& log, double cellPx, double dpi = 96.0);

} // namespace platform
