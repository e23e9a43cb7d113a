// picture_qt.h: the toolkit side of platform::Picture, for painters and the UI only (model code stays off it).
#pragma once

#include "platform/picture.h"

#include <QImage>

namespace platform {

// Wraps an existing image; the picture's format follows the image when it is one of the three, else Argb32.
Picture pictureFromImage(const QImage& image);

} // namespace platform
