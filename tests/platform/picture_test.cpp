// picture_test.cpp: platform::Picture: null start, size and format, file round trip, failed loads.
#include "platform/picture.h"
#include "platform/picture_qt.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(PictureTest, StartsNullAndKeepsItsFormatAcrossResizes)
{
    platform::Picture p;
    EXPECT_TRUE(p.isNull());
    EXPECT_EQ(p.width(), 0);
    // A format set while the picture is null is kept and used once setSize gives it pixels. New
    // pixels start white, and a zero dimension makes the picture null again.
    p.setPixelFormat(platform::Picture::PixelFormat::Rgb16);
    EXPECT_TRUE(p.isNull());
    p.setSize(30, 20);
    EXPECT_FALSE(p.isNull());
    EXPECT_EQ(p.width(), 30);
    EXPECT_EQ(p.height(), 20);
    EXPECT_EQ(p.image().format(), QImage::Format_RGB16);
    EXPECT_EQ(p.image().pixel(5, 5), qRgb(255, 255, 255));
    p.setSize(0, 7);
    EXPECT_TRUE(p.isNull());
}

TEST(PictureTest, SavesAndLoadsAndRefusesAMissingFile)
{
    QDir().mkpath(KWT_TEST_OUT);
    const QString path = QString(KWT_TEST_OUT) + "/picture_test.png";
    platform::Picture p(4, 3, platform::Picture::PixelFormat::Rgb32);
    p.image().setPixel(1, 2, qRgb(10, 20, 30));
    ASSERT_TRUE(p.save(path));

    platform::Picture q;
    ASSERT_TRUE(q.load(path));
    EXPECT_EQ(q.width(), 4);
    EXPECT_EQ(q.height(), 3);
    EXPECT_EQ(q.image().pixel(1, 2), qRgb(10, 20, 30));

    EXPECT_FALSE(q.load(QString(KWT_TEST_OUT) + "/no such picture.png"));
    EXPECT_EQ(q.width(), 4) << "a failed load leaves the picture as it was";
    // A null picture has nothing to write, so save fails.
    EXPECT_FALSE(platform::Picture().save(QString(KWT_TEST_OUT) + "/empty.png"));
}

TEST(PictureTest, CopiesAreIndependent)
{
    platform::Picture a(2, 2, platform::Picture::PixelFormat::Rgb32);
    // The copy is changed while the original must stay white. pictureFromImage takes its size and
    // pixel format from the QImage, with RGB16 mapping to Rgb16.
    platform::Picture b = a;
    b.image().setPixel(0, 0, qRgb(0, 0, 0));
    EXPECT_EQ(a.image().pixel(0, 0), qRgb(255, 255, 255));
    const platform::Picture c = platform::pictureFromImage(QImage(5, 6, QImage::Format_RGB16));
    EXPECT_EQ(c.pixelFormat(), platform::Picture::PixelFormat::Rgb16);
    EXPECT_EQ(c.height(), 6);
}
