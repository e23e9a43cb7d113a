// rysowanie_test.cpp: the manhole and segment painters: recorded calls, and pixels on the QPainter canvas.
#include "drawing/przeksztalcenie.h"
#include "network/mcObiekty.h"
#include "platform/canvas.h"
#include "platform/numbers.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using platform::RecordingCanvas;

namespace {

// Each test starts from the state that UstawDomyslne(5) and then InicjujObiekty(5) leave; the
// tests below change globals such as RozmiarSymbolu on top of it.
class RysowanieSieci : public ::testing::Test {
  protected:
    void SetUp() override
    {
        UstawDomyslne(5);
        InicjujObiekty(5);
    }
};

// Sets both the floating Punkt and the rounded integer X, Y, because the painters tested here read
// one or the other.
TWezel Studnia(double x, double y)
{
    TWezel w;
    w.Punkt = DPunkt{x, y, 0};
    w.X = platform::rnd(x);
    w.Y = platform::rnd(y);
    return w;
}

// Looser than a pure-black check, so the edge pixels of a ring still count as ink.
bool Tusz(QRgb c)
{
    return qGray(c) < 100;
}

} // namespace

TEST_F(RysowanieSieci, ManholeMarkersRecorded)
{
    TWezel w = Studnia(10.5, -3.5);
    RecordingCanvas c;
    w.NarysujWod(c, 100, 200, 2.0);
    // Worked example: centre 100 + 10.5·2 = 121 and 200 − 3.5·2 = 193, so the 28-pixel box
    // 107..135 by 179..207 has a radius of 14 around it; y is added, not flipped.
    EXPECT_EQ(c.log().at(0), "GpEllipse FF000000 4 - | 107 179 28 28");
    EXPECT_EQ(c.log().at(1), "GpFillEllipse FFFF8000 -1 | 107 179 28 28");
    // Markers paint only when their flag is set.
    w.NarysujWskazane(c, 100, 200, 2.0);
    w.NarysujNajechane(c, 100, 200, 2.0);
    // Both flags are still zero, so these two calls add nothing to the log.
    EXPECT_EQ(c.log().size(), 2u);
    w.Zaznaczona = 1;
    w.Najechana = 1;
    w.NarysujWskazane(c, 100, 200, 2.0);
    // Entry 2 is the selected marker's outline; its magenta fill is entry 3.
    EXPECT_EQ(c.log().at(3), "GpFillEllipse FFFF00FF -1 | 107 179 28 28");
    // The hover marker fills with the brush the painter before it left.
    for (auto [przed, kolor] : {std::pair{&TWezel::NarysujWskazane, "FFFF00FF"}, {&TWezel::NarysujWod, "FFFF8000"}}) {
        c.clear();
        (w.*przed)(c, 0, 0, 1.0);
        w.NarysujNajechane(c, 0, 0, 1.0);
        // With zoom 1 and no offset, the hover ring is a box of 32 with a pen of 10, whichever
        // painter ran before it.
        EXPECT_EQ(c.log().at(2), "GpEllipse FF000000 10 - | -6 -20 32 32");
        EXPECT_EQ(c.log().at(3), std::string("GpFillEllipse ") + kolor + " -1 | -6 -20 32 32");
    }
}

TEST_F(RysowanieSieci, SelectedAndHoveredManholePixels)
{
    QImage img(200, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    TWezel w = Studnia(100, 100);
    w.Zaznaczona = 1;
    w.Najechana = 1;
    {
        QPainter p(&img);
        platform::PainterCanvas c(p);
        w.NarysujWod(c, 0, 0, 1.0);
        w.NarysujWskazane(c, 0, 0, 1.0);
        w.NarysujNajechane(c, 0, 0, 1.0);
    }
    // A magenta disc of radius 16 inside a black ring of width 10 (outline first, so only its outer half shows).
    EXPECT_EQ(img.pixel(100, 100), qRgb(255, 0, 255));
    EXPECT_EQ(img.pixel(100 + 10, 100), qRgb(255, 0, 255));
    // The ring's outer half lies between 16 and 21 pixels from the centre, so 19 is ink and 23 is
    // background.
    EXPECT_TRUE(Tusz(img.pixel(100 + 19, 100)));
    EXPECT_EQ(img.pixel(100 + 23, 100), qRgb(255, 255, 255));
    // Wipes the first picture so that the plain, unflagged marker is measured alone.
    img.fill(Qt::white);
    {
        QPainter p(&img);
        platform::PainterCanvas c(p);
        Studnia(100, 100).NarysujWod(c, 0, 0, 1.0);
    }
    EXPECT_EQ(img.pixel(100, 100), qRgb(255, 128, 0));
    // Ink at 15 and white at 18 bound the outer edge of the plain marker's outline.
    EXPECT_TRUE(Tusz(img.pixel(100 + 15, 100)));
    EXPECT_EQ(img.pixel(100 + 18, 100), qRgb(255, 255, 255));
}

TEST_F(RysowanieSieci, DirectionLineAndArrowAtTwoZooms)
{
    for (double zoom : {0.5, 2.0}) {
        TOdcinek o;
        o.Poczatek->Punkt = DPunkt{0, 0, 0};
        o.Koniec->Punkt = DPunkt{200, 0, 0};
        // The expected arrow below is built from Strzalka1..3 as they stand after this call, so it
        // must come before painting.
        o.UstalZwrot(zoom);
        RecordingCanvas c;
        o.NarysujWod(c, 10, 20, zoom);
        ASSERT_EQ(c.log().size(), 3u);
        // Both ends lie at y 0, so the line stays on row 20; its end is 110 at zoom 0.5 and 410 at
        // zoom 2.
        EXPECT_EQ(c.log().at(0),
                  "GpLines FF000000 2 - | 10 20 " + std::to_string(10 + platform::rnd(200 * zoom)) + " 20");
        // The arrow's base corners are 1.3 times Strzalka2/3, whatever the zoom.
        const TPunktLogiczny t = PunktLogiczny(o.Strzalka1.X, o.Strzalka1.Y, 10, zoom, 20);
        const std::string grot = std::to_string(t.X) + " " + std::to_string(t.Y) + " " +
                                 std::to_string(t.X + platform::rnd(1.3 * o.Strzalka2.X)) + " " +
                                 std::to_string(t.Y + platform::rnd(1.3 * o.Strzalka2.Y)) + " " +
                                 std::to_string(t.X + platform::rnd(1.3 * o.Strzalka3.X)) + " " +
                                 std::to_string(t.Y + platform::rnd(1.3 * o.Strzalka3.Y));
        EXPECT_EQ(c.log().at(1), "GpPolygon FF000000 4 - | " + grot);
        EXPECT_EQ(c.log().at(2), "GpFillPolygon FF00FF00 -1 | " + grot);
    }
    // Selected: dashed 6,2,6,2 in black, white arrow with a ring of 8; marked: red over everything.
    TOdcinek o;
    o.Zaznaczony = 1;
    RecordingCanvas c;
    o.NarysujWod(c, 0, 0, 1.0);
    EXPECT_EQ(c.log().at(0).substr(0, 26), "GpLines FF000000 2 6,2,6,2");
    EXPECT_EQ(c.log().at(1).substr(0, 21), "GpPolygon FF000000 8 ");
    EXPECT_EQ(c.log().at(2).substr(0, 23), "GpFillPolygon FFFFFFFF ");
    o.Flaga1 = 1;
    c.clear();
    o.NarysujWod(c, 0, 0, 1.0);
    EXPECT_EQ(c.log().at(0).substr(0, 26), "GpLines FFFF0000 2 6,2,6,2");
    EXPECT_EQ(c.log().at(2).substr(0, 23), "GpFillPolygon FFFF0000 ");
}

TEST_F(RysowanieSieci, LabelledNodesAndSegments)
{
    RozmiarSymbolu = 3.0;
    TWezel w = Studnia(100, 50);
    w.ozn = "S1";
    w.rzT = 123.456;
    w.OpisDX = 10;
    w.OpisDY = -5;
    RecordingCanvas c;
    w.NarysujKan(c, 0, 0, 1.0);
    // t1 = "S1 - 123.46" (11 bytes): leader m = rnd(11 * 3 * 4.6) = 152; symbol size rnd(2.3516 * 3) = 7.
    ASSERT_EQ(c.log().size(), 4u);
    // The leader starts at the node, bends at the node plus (OpisDX, OpisDY) = (110, 45), then
    // runs 152 to x 262.
    EXPECT_EQ(c.log().at(0), "MoveTo 100 50");
    EXPECT_EQ(c.log().at(1).substr(0, 14), "LineTo 110 45 ");
    EXPECT_EQ(c.log().at(2).substr(0, 14), "LineTo 262 45 ");
    // Box 93..107 is the node ±7, the symbol size from the comment above.
    EXPECT_EQ(c.log().at(3), "Ellipse 93 43 107 57 [pen $000000 1 0] [brush $FFFFFF 0]");
    // Rodzaj 1 and 3 both end with one blue pixel at the node instead of the ellipse.
    for (auto [rodzaj, wywolanie] : {std::pair{1, "Pixel 100 50 $0000FF"}, {3, "Pixel 100 50 $0000FF"}}) {
        w.Rodzaj = static_cast<uint8_t>(rodzaj);
        c.clear();
        w.NarysujKan(c, 0, 0, 1.0);
        EXPECT_EQ(c.log().back(), wywolanie);
    }
    w.Rodzaj = 4;
    c.clear();
    w.NarysujKan(c, 0, 0, 1.0);
    // Rodzaj 4 leaves only the three leader calls.
    EXPECT_EQ(c.log().size(), 3u) << "no symbol";

    TOdcinek o;
    o.Poczatek->X = 0;
    o.Koniec->X = 100;
    o.Poczatek->Zaznaczona = 1;
    o.Dlugosc = 8;
    c.clear();
    o.NarysujKan(c, 0, 0, 1.0);
    EXPECT_EQ(c.calls("Polygon").size(), 0u) << "no arrow up to 8 m";
    // Painting the segment clears its start node's Zaznaczona, whether or not an arrow was drawn.
    EXPECT_EQ(o.Poczatek->Zaznaczona, 0);
    o.Dlugosc = 9;
    o.Zaznaczony = 1;
    c.clear();
    o.NarysujKan(c, 0, 0, 1.0);
    EXPECT_EQ(c.calls("Polygon").size(), 1u);
    // The selected segment rings its start node at X 0 with a blue pen and a hollow brush.
    EXPECT_EQ(c.calls("Ellipse").at(0), "Ellipse -7 -7 7 7 [pen $0000FF 1 0] [brush $FFFFFF 1]");
    EXPECT_EQ(o.Poczatek->Zaznaczona, 0);
    EXPECT_EQ(o.Koniec->Zaznaczona, 0);
}
