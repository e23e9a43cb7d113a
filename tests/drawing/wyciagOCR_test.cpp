// wyciagOCR_test.cpp: the elevation-reading extract painted as a picture: three times larger, moved to the origin,
// the map's y axis up, and refused when it is empty or too large; glyph outlines drawn with its wide pens grow no
// spikes.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "drawing/wyciagOCR.h"
#include "elementy.h"

#include <QFont>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <gtest/gtest.h>

#include <cmath>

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

// A label drawn as glyph outlines (Liberation Sans, as a CAD program explodes a text), painted at the extract's
// size with a 7-pixel pen: every dark pixel lies on the outline's stroke (miter joins with limit 10 included), none
// on a spike shot from a corner that rounding turned back on itself.
TEST_F(WyciagOCR, GlyphOutlinesWithAWidePenGrowNoSpikes)
{
    QFont czcionka(QStringLiteral("Liberation Sans"));
    czcionka.setPixelSize(30);
    QPainterPath tekst;
    tekst.addText(0, 0, czcionka, QStringLiteral("44.44 / 99.99"));
    GGrafika g;
    for (const QPolygonF& kontur : tekst.toSubpathPolygons()) {
        // Sampled finely, as an outline exploded from a text is: a point every third of a pixel of the extract.
        std::vector<DPunkt> punkty;
        for (qsizetype i = 0; i + 1 < kontur.size(); ++i) {
            const QPointF a = kontur[i];
            const QPointF b = kontur[i + 1];
            const int n = std::max(1, static_cast<int>(std::ceil(QLineF(a, b).length() * 3.0)));
            for (int k = 0; k < n; ++k) {
                const QPointF q = a + (b - a) * (static_cast<double>(k) / n);
                // Map units, y up: the extract makes them three times larger.
                punkty.push_back({q.x() / 3.0 + 100.0, -q.y() / 3.0 + 200.0, 0.0});
            }
        }
        GElement el = Element(rgWielokat, std::move(punkty), StanWyciaguOCR);
        el.KolorPiora = 0;
        el.GruboscPiora = 3;
        el.StylPedzla = 1;
        g.Elementy.push_back(std::make_unique<GElement>(std::move(el)));
    }
    const QImage obraz = NarysujWyciagOCR(g, 8000);
    ASSERT_FALSE(obraz.isNull());

    // The outlines in picture pixels as the extract moved them, stroked as GDI+ strokes them.
    const double szerokosc = std::round(3 * WspolczynnikSkali);
    QPainterPath kontury;
    for (const auto& el : g.Elementy) {
        QPolygonF w;
        for (const auto& p : el->Punkty) {
            w << QPointF(p.X, obraz.height() - p.Y);
        }
        w << w.front();
        kontury.addPolygon(w);
    }
    QPainterPathStroker obrys;
    obrys.setWidth(szerokosc);
    obrys.setJoinStyle(Qt::MiterJoin);
    obrys.setMiterLimit(10.0);
    obrys.setCapStyle(Qt::FlatCap);
    const QPainterPath pociagniecie = obrys.createStroke(kontury);
    int ciemne = 0;
    int poza = 0;
    for (int y = 0; y < obraz.height(); ++y) {
        for (int x = 0; x < obraz.width(); ++x) {
            if (qRed(obraz.pixel(x, y)) >= 128) {
                continue;
            }
            ++ciemne;
            // The pixel's square widened by half a pixel for the rounding of the painter's view positions.
            poza += !pociagniecie.intersects(QRectF(x - 0.5, y - 0.5, 2.0, 2.0));
        }
    }
    EXPECT_GT(ciemne, 1000);
    EXPECT_EQ(poza, 0) << "dark pixels off the outlines' stroke";
}

} // namespace
