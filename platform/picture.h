// picture.h: a raster picture (stands in for the toolkit's bitmap and GDI+ bitmap) that model code can hold
// without seeing the toolkit's picture headers; painters and the UI reach the pixels through picture_qt.h.
#pragma once

#include <QString>

#include <memory>

class QImage;

namespace platform {

class Picture {
  public:
    enum class PixelFormat { Rgb16, Rgb32, Argb32 };

    // A null picture (0 x 0) in the 32-bit format.
    Picture();
    // A picture of the given size, filled white (transparent for Argb32).
    Picture(int width, int height, PixelFormat format);
    Picture(const Picture& other);
    Picture& operator=(const Picture& other);
    Picture(Picture&&) noexcept;
    Picture& operator=(Picture&&) noexcept;
    ~Picture();

    int width() const;
    int height() const;
    bool isNull() const;
    PixelFormat pixelFormat() const;
    // Sets the format that this picture has and that later setSize calls keep; existing pixels are converted.
    void setPixelFormat(PixelFormat format);
    // Gives the picture a new size in its format, filled white; 0 x 0 makes it null.
    void setSize(int width, int height);
    // Loads a picture file (format by content); on failure returns false and leaves the picture as it was.
    bool load(const QString& path);
    // Saves to a file, format by the file name's extension; false on failure.
    bool save(const QString& path) const;

    // The pixels, for painters and the UI (include platform/picture_qt.h).
    QImage& image();
    const QImage& image() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace platform
