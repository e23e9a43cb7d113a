// picture.cpp: platform::Picture over QImage.
#include "platform/picture.h"
#include "platform/picture_qt.h"

namespace platform {

namespace {

QImage::Format toQt(Picture::PixelFormat f)
{
    switch (f) {
    case Picture::PixelFormat::Rgb16:
        return QImage::Format_RGB16;
    case Picture::PixelFormat::Rgb32:
        return QImage::Format_RGB32;
    case Picture::PixelFormat::Argb32:
        break;
    }
    return QImage::Format_ARGB32_Premultiplied;
}

Picture::PixelFormat fromQt(QImage::Format f)
{
    switch (f) {
    case QImage::Format_RGB16:
        return Picture::PixelFormat::Rgb16;
    case QImage::Format_RGB32:
        return Picture::PixelFormat::Rgb32;
    default:
        return Picture::PixelFormat::Argb32;
    }
}

} // namespace

struct Picture::Impl {
    QImage image;
    PixelFormat format = PixelFormat::Rgb32;
};

Picture::Picture() : mImpl(std::make_unique<Impl>()) {}

Picture::Picture(int width, int height, PixelFormat format) : mImpl(std::make_unique<Impl>())
{
    mImpl->format = format;
    setSize(width, height);
}

Picture::Picture(const Picture& other) : mImpl(std::make_unique<Impl>(*other.mImpl)) {}

Picture& Picture::operator=(const Picture& other)
{
    if (this != &other) {
        *mImpl = *other.mImpl;
    }
    return *this;
}

Picture::Picture(Picture&& other) noexcept : mImpl(std::make_unique<Impl>())
{
    std::swap(mImpl, other.mImpl);
}

Picture& Picture::operator=(Picture&& other) noexcept
{
    std::swap(mImpl, other.mImpl);
    return *this;
}

Picture::~Picture() = default;

int Picture::width() const
{
    return mImpl->image.width();
}

int Picture::height() const
{
    return mImpl->image.height();
}

bool Picture::isNull() const
{
    return mImpl->image.isNull();
}

Picture::PixelFormat Picture::pixelFormat() const
{
    return mImpl->format;
}

void Picture::setPixelFormat(PixelFormat format)
{
    mImpl->format = format;
    if (!mImpl->image.isNull() && mImpl->image.format() != toQt(format)) {
        mImpl->image = mImpl->image.convertToFormat(toQt(format));
    }
}

void Picture::setSize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        mImpl->image = QImage();
        return;
    }
    mImpl->image = QImage(width, height, toQt(mImpl->format));
    mImpl->image.fill(mImpl->format == PixelFormat::Argb32 ? Qt::transparent : Qt::white);
}

bool Picture::load(const QString& path)
{
    QImage loaded;
    if (!loaded.load(path)) {
        return false;
    }
    mImpl->format = fromQt(loaded.format());
    mImpl->image = loaded.convertToFormat(toQt(mImpl->format));
    return true;
}

bool Picture::save(const QString& path) const
{
    return !mImpl->image.isNull() && mImpl->image.save(path);
}

QImage& Picture::image()
{
    return mImpl->image;
}

const QImage& Picture::image() const
{
    return mImpl->image;
}

Picture pictureFromImage(const QImage& image)
{
    Picture p;
    p.image() = image;
    p.setPixelFormat(fromQt(image.format()));
    return p;
}

} // namespace platform
