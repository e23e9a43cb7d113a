// textwidth.h: the width of a text on a bitmap's canvas, in pixels, for a GDI font of a given cell height; the
// text boxes of the map import use it, with the same font the canvas paints with.
#pragma once

#include <QString>

#include <cstdint>
#include <string>

namespace platform {

// Width in whole pixels (rounded up) of text in face with a cell of height pixels, drawn at 96 dots per inch;
// orientation in tenths of a degree turns the characters and does not change the width. 0 for an empty text.
int textWidth(const QString& text, const QString& face, int height, int orientation, bool bold, bool italic);
// The same for UTF-8 text and face name: the form the drawing model's text measurer takes.
int textWidthUtf8(const std::string& text, const std::string& face, int32_t height, int32_t orientation, bool bold,
                  bool italic);

} // namespace platform
