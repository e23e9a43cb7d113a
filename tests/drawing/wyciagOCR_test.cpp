// wyciagOCR_test.cpp: the elevation-reading extract painted as a picture: three times larger, moved to the origin,
// the map's y axis up, and refused when it is empty or too large.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "drawing/wyciagOCR.h"
#include "elementy.h"

#include <gtest/gtest.h>

namespace {

// A black filled polygon of the extract.
void Czarny(GGrafika& g, std::vector<DPunkt> punkty)
{
    GElement el = Element(rgWielokat, std::move(punkty), StanWyciaguOCR);
    el.KolorPiora = 0;
    el.GruboscPiora = 1;
    el.StylPedzla = 0;
    el.KolorWypelnienia = 0;
    g.Elementy.push_back(std::make_unique<GElement>(std::move(el)));
}

bool CzarnyPiksel(const QImage& obraz, int x, int y)
{
    return qRed(obraz.pixel(x, y)) < 64;
}

class WyciagOCR : public ::testing::Test {
  protected:
    void SetUp() override
    {
        UstawDomyslne(5);
        UtworzGrafiki(5);
        ZerujGrafiki(5);
    }
};

TEST_F(WyciagOCR, ThreeTimesLargerFromTheOriginWithTheMapsTopAtThePicturesTop)
{
    GGrafika g;
    // A square low on the map, and above it a right triangle with its right angle at the upper left.
    Czarny(g, {{110, 220, 0}, {120, 220, 0}, {120, 225, 0}, {110, 225, 0}});
    Czarny(g, {{130, 260, 0}, {135, 260, 0}, {130, 245, 0}});

    const QImage obraz = NarysujWyciagOCR(g, 8000);

    // Map extent 25 x 40 units: 75 x 120 pixels.
    ASSERT_EQ(obraz.size(), QSize(75, 120));
    EXPECT_EQ(obraz.format(), QImage::Format_RGB16);
    // The drawing keeps the moved elements: the square now starts at the origin.
    EXPECT_DOUBLE_EQ(g.Elementy[0]->Punkty[0].X, 0.0);
    EXPECT_DOUBLE_EQ(g.Elementy[0]->Punkty[0].Y, 0.0);
    EXPECT_DOUBLE_EQ(g.Maksimum.X, 75.0);
    EXPECT_DOUBLE_EQ(g.Maksimum.Y, 120.0);

    // The square: columns 0..30, the bottom 15 rows.
    EXPECT_TRUE(CzarnyPiksel(obraz, 15, 112));
    EXPECT_FALSE(CzarnyPiksel(obraz, 15, 95));
    EXPECT_FALSE(CzarnyPiksel(obraz, 45, 112));
    // The triangle at the top: its upper left corner filled, its lower right corner white (not mirrored).
    EXPECT_TRUE(CzarnyPiksel(obraz, 62, 3));
    EXPECT_TRUE(CzarnyPiksel(obraz, 61, 30));
    EXPECT_TRUE(CzarnyPiksel(obraz, 72, 3));
    EXPECT_FALSE(CzarnyPiksel(obraz, 72, 40));
    // Between them the picture is white.
    EXPECT_EQ(obraz.pixel(40, 70), qRgb(255, 255, 255));
}

TEST_F(WyciagOCR, EmptyOrOversizedExtractGivesNoPicture)
{
    GGrafika wielki;
    Czarny(wielki, {{0, 0, 0}, {100, 0, 0}, {100, 10, 0}});
    // 300 pixels wide: over a cap of 299, within a cap of 300.
    EXPECT_TRUE(NarysujWyciagOCR(wielki, 299).isNull());
    GGrafika drugi;
    Czarny(drugi, {{0, 0, 0}, {100, 0, 0}, {100, 10, 0}});
    EXPECT_EQ(NarysujWyciagOCR(drugi, 300).size(), QSize(300, 30));

    // A flat extent: zero rows.
    GGrafika plaski;
    Czarny(plaski, {{0, 5, 0}, {40, 5, 0}});
    EXPECT_TRUE(NarysujWyciagOCR(plaski, 8000).isNull());
    GGrafika pusty;
    EXPECT_TRUE(NarysujWyciagOCR(pusty, 8000).isNull());
}

} // namespace
