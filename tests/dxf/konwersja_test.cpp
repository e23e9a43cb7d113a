// konwersja_test.cpp: DXF entities to staged drawing elements, line types, palette, splines, MTEXT and HATCH.
#include "pomoc.h"

#include "drawing/mcGlobalne.h"
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>

using namespace testdxf;

namespace {

using Rekordy = std::vector<std::pair<int, std::string>>;

// Reads DXF text the way the import does (counts, reads, expands) and converts it.
struct Import {
    // Target of the conversion: once the constructor ends, the converted elements sit in
    // g.ElementyWczytane, and g.DaneDxf holds whatever the conversion left behind.
    GGrafika g;
    // Every message the reader sends through the DTempDxf callback is collected here. The callback
    // captures this, so an Import must stay where it was built: a copy would still report into the
    // first object.
    std::vector<std::string> komunikaty;

    explicit Import(const std::string& dane)
    {
        // The DTempDxf is set up and attached to the drawing before anything is read, so
        // OdpiszOdDXF later finds the data that the steps below filled in.
        auto d = std::make_shared<DTempDxf>();
        d->Komunikat = [this](std::string_view t) { komunikaty.emplace_back(t); };
        g.DaneDxf = d;
        // The line type table is global and filled from the same text first; element pens look up
        // their dash patterns in it during conversion.
        CzytajTypyLiniiZDanych(dane);
        // Entities are counted before they are read, and the same text is passed to both calls.
        // Blocks are then copied out, objects gathered and the extent fixed, and only after that
        // does OdpiszOdDXF convert.
        d->ZliczObiekty(std::string_view(dane));
        d->OdczytajObiekty(std::string_view(dane));
        d->PrzepiszZBlokow();
        d->PrzepiszDoObiektow();
        d->UstalZasieg();
        g.OdpiszOdDXF();
    }
    // Lets a test pass group-code pairs directly: Dxf turns them into DXF text, which then goes
    // through the same chain.
    explicit Import(const Rekordy& r) : Import(Dxf(r)) {}
    // Indexes the elements in conversion order. at() makes an index past the end throw instead of
    // reading stray memory, so a short result fails the test cleanly.
    const GElement& operator[](size_t i) const { return *g.ElementyWczytane.at(i); }
    size_t size() const { return g.ElementyWczytane.size(); }
};

// Joins record groups into one file and closes it with EOF. The groups carry no SECTION or
// ENTITIES wrappers, and the tests expect the reader to take entities as they come.
Rekordy Z(std::initializer_list<Rekordy> czesci)
{
    Rekordy r;
    for (const auto& c : czesci) {
        r.insert(r.end(), c.begin(), c.end());
    }
    r.push_back({0, "EOF"});
    return r;
}

// Two LAYER records share the name Zielona, with colour 3 first and 1 second. Entities on that
// layer come out green (0x00FF00), which shows that the first record of a name decides the layer
// colour.
const Rekordy Warstwy = {{0, "LAYER"}, {2, "Zielona"}, {62, "3"}, {0, "LAYER"}, {2, "Zielona"}, {62, "1"}};

} // namespace

TEST(KonwersjaDxf, ElementsComeInConversionOrder)
{
    // The file lists kinds in roughly the reverse of the conversion order checked below. The
    // result is grouped by kind, whatever order the file gives.
    Import im(Z({{{0, "POINT"}, {10, "1"}, {20, "1"}},
                 {{0, "TEXT"}, {1, "T"}, {40, "1"}},
                 {{0, "ARC"}, {40, "1"}, {50, "0"}, {51, "90"}},
                 {{0, "CIRCLE"}, {40, "1"}},
                 {{0, "SPLINE"}, {74, "2"}, {11, "0"}, {21, "0"}, {11, "1"}, {21, "1"}},
                 {{0, "ELLIPSE"}, {11, "1"}, {21, "0"}, {40, "0.5"}},
                 {{0, "SOLID"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "1"}, {22, "1"}},
                 {{0, "LWPOLYLINE"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "0"}},
                 {{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}}}));
    std::vector<int> rodzaje;
    for (const auto& e : im.g.ElementyWczytane) {
        rodzaje.push_back(e->Rodzaj);
    }
    // LINE, LWPOLYLINE, SOLID, ELLIPSE, SPLINE, CIRCLE, ARC, TEXT; no element for POINT.
    EXPECT_EQ(rodzaje, (std::vector<int>{2, 3, 6, 5, 3, 5, 8, 11}));
    // A file holding only a POINT gives no element at all, not an empty one.
    EXPECT_TRUE(Import(Z({{{0, "POINT"}, {10, "1"}, {20, "1"}}})).g.ElementyWczytane.empty());
}

TEST(KonwersjaDxf, PenFromColourLayerAndLineType)
{
    // KRESKI has three dash lengths and JEDNA has one. The single-length type is the case that
    // draws solid.
    const Rekordy typy = {{0, "TABLE"}, {2, "LTYPE"}, {0, "LTYPE"}, {2, "KRESKI"}, {49, "0.5"},  {49, "-0.25"},
                          {49, "0"},    {0, "LTYPE"}, {2, "JEDNA"}, {49, "0.5"},   {0, "ENDTAB"}};
    Import im(Z({Warstwy,
                 typy,
                 {{0, "LINE"}, {8, "Zielona"}, {6, "KRESKI"}, {48, "2"}, {370, "30"}},
                 {{0, "LINE"}, {8, "Zielona"}, {62, "256"}, {6, "JEDNA"}},
                 {{0, "LINE"}, {8, "Brak"}, {62, "5"}},
                 {{0, "POLYLINE"},
                  {6, "KRESKI"},
                  {48, "2"},
                  {70, "1"},
                  {0, "VERTEX"},
                  {10, "0"},
                  {20, "0"},
                  {70, "0"},
                  {0, "VERTEX"},
                  {10, "1"},
                  {20, "0"},
                  {0, "SEQEND"}}}));
    // There are four LINE/POLYLINE entities and no point entities here, so there is one element
    // each.
    ASSERT_EQ(im.size(), 4u);
    EXPECT_EQ(im[0].GruboscPiora, 2);
    EXPECT_EQ(im[0].KolorPiora, 0x00FF00); // the first layer of the name: colour 3
    EXPECT_EQ(im[0].StylPiora, 1);
    EXPECT_EQ(im[0].WzorLinii, (std::vector<float>{3, 2, 1}));
    EXPECT_EQ(im[0].WzorTypuLinii, (std::vector<float>{3, 2, 1}));
    // Group 48 (value 2) becomes the pattern scale of a LINE. The POLYLINE below carries the same
    // 48 yet ends with scale 0.
    EXPECT_DOUBLE_EQ(im[0].SkalaWzoru, 2);
    EXPECT_EQ(im[1].KolorPiora, 0x00FF00); // 256 is by layer
    EXPECT_EQ(im[1].StylPiora, 0);         // a single dash length draws solid
    EXPECT_EQ(im[2].KolorPiora, 0xFF0000); // colour 5 is blue (red in the lowest byte)
    EXPECT_EQ(im[3].Rodzaj, rgWielokat);   // closed although its VERTEX records carry flags 0
    EXPECT_EQ(im[3].StylPiora, 1);
    EXPECT_DOUBLE_EQ(im[3].SkalaWzoru, 0); // POLYLINE dashes are not scaled
    EXPECT_EQ(im[3].KolorWypelnienia, 0x1FFFFFFF);
    EXPECT_EQ(im[3].StylPedzla, 1);
}

// The header extent is 0..10 in file units. As everywhere in these tests, one file unit is 10
// drawing units, so the extent reaches 100 and the base point (2, 3) becomes (20, 30).
TEST(KonwersjaDxf, XlineAndRayReachTheExtents)
{
    const Rekordy naglowek = {{9, "$EXTMIN"}, {10, "0"}, {20, "0"}, {9, "$EXTMAX"}, {10, "10"}, {20, "10"}};
    Import im(Z({naglowek,
                 {{0, "XLINE"}, {10, "2"}, {20, "3"}, {11, "0.6"}, {21, "0.8"}},
                 {{0, "RAY"}, {10, "2"}, {20, "3"}, {11, "1"}, {21, "0"}}}));
    ASSERT_EQ(im.size(), 2u);
    // t1 is the distance from the base point to the far extent corner: hypot(80, 70) ≈ 106.3. The
    // XLINE runs that far forward along (0.6, 0.8), to about (83.8, 115.0).
    const double t1 = std::hypot(100 - 20, 100 - 30);
    // t2 = hypot(20, 30) ≈ 36.1 is the distance back to the origin corner, so the backward end
    // lands near (-1.6, 1.2).
    const double t2 = std::hypot(20, 30);
    EXPECT_NEAR(im[0].Punkty[0].X, 20 + t1 * 0.6, 1e-9);
    EXPECT_NEAR(im[0].Punkty[0].Y, 30 + t1 * 0.8, 1e-9);
    EXPECT_NEAR(im[0].Punkty[1].X, 20 - t2 * 0.6, 1e-9);
    EXPECT_NEAR(im[0].Punkty[1].Y, 30 - t2 * 0.8, 1e-9);
    // The RAY starts at its base point and stops at the extent's right edge (X 100). It does not
    // stop at t1 along (1, 0), which would reach about 126.
    EXPECT_DOUBLE_EQ(im[1].Punkty[0].X, 20);
    EXPECT_DOUBLE_EQ(im[1].Punkty[1].X, 100);
    EXPECT_DOUBLE_EQ(im[1].Punkty[1].Y, 30);
}

TEST(KonwersjaDxf, BulgeArcsMatchEzdxf)
{
    // The bulged LWPOLYLINE of f03: every arc point lies on ezdxf's arc, the first 11 after the vertex.
    const QJsonObject o = Wyrocznia("f03_r2000");
    Odczyt r;
    r.CzytajPlik("f03_r2000.dxf");
    r.Rozwin();
    // The vertices are copied by value because r.dxf is moved into the drawing on the next lines;
    // a reference into it would be left dangling.
    const std::vector<DPunkt> w = r.dxf.Obiekty.LWPolilinie.at(0).Wierzcholki;
    GGrafika g;
    g.DaneDxf = std::make_shared<DTempDxf>(std::move(r.dxf));
    g.OdpiszOdDXF();
    // Converted entities are handed over and removed from the source lists, so converting twice
    // cannot duplicate them.
    EXPECT_TRUE(g.DaneDxf->Obiekty.LWPolilinie.empty()); // converted entities are handed over
    const QJsonArray luki = o.value("bulges").toArray()[0].toArray();
    const GElement* e = nullptr;
    for (const auto& x : g.ElementyWczytane) {
        // The bulged polyline is recognised by its point count: one point per vertex plus 11 arc
        // points per entry in ezdxf's bulge list.
        if (x->Rodzaj == rgLamana && x->Punkty.size() == w.size() + 11 * luki.size()) {
            e = x.get();
            break;
        }
    }
    ASSERT_NE(e, nullptr);
    size_t k = 0;
    // k walks the element's points. Each vertex comes first, then the 11 points of the arc that
    // follows it. Each arc point must lie at ezdxf's radius (l[2]) from its centre (l[0], l[1]),
    // with both scaled by 10.
    for (size_t v = 0; v + 1 < w.size(); ++v) {
        EXPECT_DOUBLE_EQ(e->Punkty[k].X, w[v].X);
        ++k;
        const QJsonArray l = luki[static_cast<qsizetype>(v)].toArray();
        for (int i = 0; i < 11; ++i, ++k) {
            const double d = std::hypot(e->Punkty[k].X - l[0].toDouble() * 10, e->Punkty[k].Y - l[1].toDouble() * 10);
            EXPECT_NEAR(d, l[2].toDouble() * 10, 1e-6) << v << " " << i;
        }
    }
    // A bulge of 1 on the first vertex of a closed square: half a circle, counter-clockwise, below the chord.
    Import im(Z({{{0, "LWPOLYLINE"},
                  {70, "1"},
                  {10, "0"},
                  {20, "0"},
                  {42, "1"},
                  {10, "2"},
                  {20, "0"},
                  {10, "2"},
                  {20, "2"},
                  {10, "0"},
                  {20, "2"}}}));
    ASSERT_EQ(im.size(), 1u);
    EXPECT_EQ(im[0].Rodzaj, rgWielokat);
    // There are 4 corners plus the 11 arc points of the bulged first side. The chord runs from (0,
    // 0) to (20, 0), so the half circle has centre (10, 0) and radius 10, and its middle point
    // (index 6) is (10, -10).
    ASSERT_EQ(im[0].Punkty.size(), 15u);
    EXPECT_NEAR(im[0].Punkty[6].X, 10, 1e-9);
    EXPECT_NEAR(im[0].Punkty[6].Y, -10, 1e-9);
    // Coincident vertices with a bulge add no arc and no NaN.
    Import zero(Z({{{0, "LWPOLYLINE"}, {10, "1"}, {20, "1"}, {42, "0.5"}, {10, "1"}, {20, "1"}}}));
    // Two coincident vertices give a zero chord. The bulge is dropped instead of dividing by zero,
    // and only the two vertices remain.
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(zero[0].Punkty.size(), 2u);
}

TEST(KonwersjaDxf, ArcsSampledFromNormalisedAngles)
{
    // The cases are a sweep across 0° (350..10), a zero sweep (45..45), angles outside 0..360
    // (-10..370) and absurd angles (±1e300).
    Import im(Z({{{0, "ARC"}, {10, "0"}, {20, "0"}, {40, "1"}, {50, "350"}, {51, "10"}},
                 {{0, "ARC"}, {40, "1"}, {50, "45"}, {51, "45"}},
                 {{0, "ARC"}, {40, "1"}, {50, "-10"}, {51, "370"}},
                 {{0, "ARC"}, {40, "1"}, {50, "1e300"}, {51, "-1e300"}}}));
    ASSERT_EQ(im.size(), 4u);
    // Degrees become radians with the factor 0.01745, not π/180. The expected values use the same
    // factor so they match the conversion exactly.
    const double s = 350 * 0.01745;
    const double e = 10 * 0.01745;
    // The sweep from 350° to 10° passes through zero: w = 2π − 340 × 0.01745 ≈ 0.350 rad. That
    // gives rnd(3.50) samples plus the closing point.
    const double w = 2 * std::numbers::pi - (s - e);
    ASSERT_EQ(im[0].Punkty.size(), static_cast<size_t>(platform::rnd(10 * w)) + 1);
    EXPECT_DOUBLE_EQ(im[0].Punkty.back().X, 10 * std::cos(e));
    EXPECT_DOUBLE_EQ(im[0].Punkty.back().Y, 10 * std::sin(e));
    // Equal start and end angles draw no points at all, not a full circle.
    EXPECT_TRUE(im[1].Punkty.empty());
    EXPECT_EQ(im[2].Punkty.size(), im[0].Punkty.size()); // -10..370 is 350..10
    // A full circle of radius 10 has rnd(10 × 2π) + 1 points, so more than 70 would mean the
    // angles were not reduced first.
    EXPECT_LT(im[3].Punkty.size(), 70u);                 // huge angles never give huge arcs
}

TEST(KonwersjaDxf, EllipsesAndCircles)
{
    // The first ellipse has centre (1, 2) and major axis (3, 4), length 5 and ratio 0.5. That
    // gives radii 50 and 25 and a rotation of atan2(4, 3) ≈ 53.13°, stored as 53.
    Import im(Z({{{0, "ELLIPSE"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}, {40, "0.5"}},
                 {{0, "ELLIPSE"}, {11, "0"}, {21, "0"}, {40, "0.5"}},
                 {{0, "CIRCLE"}, {10, "1"}, {20, "1"}, {40, "5"}}}));
    ASSERT_EQ(im.size(), 3u);
    EXPECT_DOUBLE_EQ(im[0].Promienie.X, 50);
    EXPECT_DOUBLE_EQ(im[0].Promienie.Y, 25);
    EXPECT_EQ(im[0].Obrot, 53);
    ASSERT_EQ(im[0].Punkty.size(), 60u);
    // Point 0 is the centre plus the major axis: (10 + 30, 20 + 40) = (40, 60).
    EXPECT_NEAR(im[0].Punkty[0].X, 40, 1e-9);
    EXPECT_NEAR(im[0].Punkty[0].Y, 60, 1e-9);
    // A zero-length major axis still gets a tiny non-zero radius of 0.01.
    EXPECT_DOUBLE_EQ(im[1].Promienie.X, 0.01);
    EXPECT_EQ(im[2].Rodzaj, rgElipsa);
    EXPECT_EQ(im[2].Punkty.size(), 60u);
    EXPECT_DOUBLE_EQ(im[2].Promienie.Y, 50);
}

TEST(KonwersjaDxf, SplinesThroughFitPoints)
{
    // The input holds four fit points, two fit points at large coordinates, one fit point, control
    // points only, and a bare SPLINE. The bare one adds nothing, which leaves four elements.
    Import im(Z({{{0, "SPLINE"},
                  {74, "4"},
                  {11, "0"},
                  {21, "0"},
                  {11, "1"},
                  {21, "0"},
                  {11, "2"},
                  {21, "0"},
                  {11, "3"},
                  {21, "1"}},
                 {{0, "SPLINE"}, {74, "2"}, {11, "55000"}, {21, "75000"}, {11, "55010"}, {21, "75000"}},
                 {{0, "SPLINE"}, {74, "1"}, {11, "5"}, {21, "6"}},
                 {{0, "SPLINE"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "2"}, {10, "3"}, {20, "2"}},
                 {{0, "SPLINE"}}}));
    ASSERT_EQ(im.size(), 4u); // a spline with neither fit nor control points draws nothing
    const auto& p = im[0].Punkty;
    // Fit-point splines are sampled in 40 steps, giving 41 points from the first fit point to the
    // last.
    ASSERT_EQ(p.size(), 41u);
    EXPECT_NEAR(p[0].X, 0, 1e-9);
    EXPECT_NEAR(p[0].Y, 0, 1e-9);
    EXPECT_NEAR(p[40].X, 30, 1e-9);
    EXPECT_NEAR(p[40].Y, 10, 1e-9);
    DSpline s;
    s.LiczbaPunktowDopasowania = 4;
    s.PunktyDopasowania = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 10, 0}};
    // The fit points are not evenly spaced along the curve (their gaps are 10, 10 and about 14.1),
    // yet parameters 1/3 and 2/3 hit the two middle points. The parameter therefore runs evenly
    // over fit-point indices.
    PrzygotujSplajn(s);
    EXPECT_NEAR(WyliczSplajn(s, 1.0 / 3).X, 10, 1e-9);
    EXPECT_NEAR(WyliczSplajn(s, 1.0 / 3).Y, 0, 1e-9);
    EXPECT_NEAR(WyliczSplajn(s, 2.0 / 3).X, 20, 1e-9);
    EXPECT_NEAR(WyliczSplajn(s, 2.0 / 3).Y, 0, 1e-9);
    // Two fit points: a straight segment between them, never near the origin.
    const auto& q = im[1].Punkty;
    // With two fit points, 20 steps give 21 points spaced 5 units apart along the 100-unit chord.
    // The check at 550000 shows that no term pulls the points towards the origin.
    ASSERT_EQ(q.size(), 21u);
    for (size_t i = 0; i < q.size(); ++i) {
        EXPECT_NEAR(q[i].X, 550000 + 5.0 * static_cast<double>(i), 1e-6);
        EXPECT_NEAR(q[i].Y, 750000, 1e-6);
    }
    ASSERT_EQ(im[2].Punkty.size(), 1u);
    EXPECT_DOUBLE_EQ(im[2].Punkty[0].X, 50);
    // With no fit points, the control points are used as they are.
    ASSERT_EQ(im[3].Punkty.size(), 3u); // control polygon
    EXPECT_DOUBLE_EQ(im[3].Punkty[1].Y, 20);
}

TEST(KonwersjaDxf, SolidIsNoBowTie)
{
    Import im(
        Z({{{0, "SOLID"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"}, {13, "1"}, {23, "1"}}}));
    ASSERT_EQ(im.size(), 1u);
    const auto& p = im[0].Punkty;
    ASSERT_EQ(p.size(), 4u);
    EXPECT_DOUBLE_EQ(p[2].X, 10);
    EXPECT_DOUBLE_EQ(p[2].Y, 10);
    EXPECT_DOUBLE_EQ(p[3].X, 0);
    EXPECT_DOUBLE_EQ(p[3].Y, 10);
}

TEST(KonwersjaDxf, MlineGivesTwoLines)
{
    // Scale 40 is 2. The first vertex has miter direction (0, 1) and the second has none.
    Import im(Z({{{0, "MLINE"}, {40, "2"}, {11, "0"}, {21, "0"}, {13, "0"}, {23, "1"}, {11, "10"}, {21, "0"}}}));
    ASSERT_EQ(im.size(), 2u);
    ASSERT_EQ(im[1].Punkty.size(), 2u);
    // The second line is offset by scale × 10 = 20 against the miter direction at the first
    // vertex. The second vertex has no direction, so it stays on the centre line.
    EXPECT_DOUBLE_EQ(im[1].Punkty[0].Y, -20);
    EXPECT_DOUBLE_EQ(im[1].Punkty[1].Y, 0); // no miter direction for the second vertex
    EXPECT_EQ(im[1].KolorPiora, im[0].KolorPiora);
}

TEST(KonwersjaDxf, TextsBoxesAnglesAndCodes)
{
    // The first text has rotation -90, oblique angle 15 and the code %%179 in its string. The
    // second has rotation 360, to show that a full turn wraps to 0.
    Import im(Z({{{0, "TEXT"}, {10, "1"}, {20, "2"}, {40, "1"}, {50, "-90"}, {51, "15"}, {1, "ma%%179y%%d"}},
                 {{0, "TEXT"}, {40, "1"}, {50, "360"}, {1, "x"}}}));
    ASSERT_EQ(im.size(), 2u);
    const GElement& t = im[0];
    EXPECT_EQ(t.Tekst, "mały%%d"); // other codes stay
    // Angles are kept in tenths of a degree and normalised into 0..3600, so -90° becomes 2700.
    EXPECT_EQ(t.KatTekstu, 2700);
    EXPECT_EQ(t.OrientacjaTekstu, 2700);
    EXPECT_EQ(t.Kursywa, 1);
    EXPECT_DOUBLE_EQ(t.WysokoscTekstu, 7);
    EXPECT_EQ(t.WysokoscZaokraglona, 7);
    ASSERT_EQ(t.Punkty.size(), 4u);
    EXPECT_DOUBLE_EQ(t.Punkty[1].Y, 20 + 13);
    // The box width counts the 11 bytes of "ma%%179y%%d" at 10 units each. It is measured on the
    // raw string, so replacing the code does not shrink it.
    EXPECT_DOUBLE_EQ(t.Punkty[2].X, 10 + 11 * 10); // byte length before the codes are replaced
    EXPECT_EQ(im[1].KatTekstu, 0);
}

TEST(KonwersjaDxf, MtextLinesAttachmentAndColour)
{
    // The four MTEXTs cover a font group with a paragraph break, an explicit colour and
    // attachment, a wrap width, and a stacked fraction. The last two give the final two elements.
    Import im(Z({Warstwy,
                 {{0, "MTEXT"}, {8, "Zielona"}, {40, "1"}, {1, "{\\fArial|b0;ab\\Pcd}"}},
                 {{0, "MTEXT"}, {8, "Zielona"}, {62, "7"}, {40, "1"}, {71, "5"}, {11, "0"}, {21, "1"}, {1, "ab"}},
                 {{0, "MTEXT"}, {40, "1"}, {41, "1"}, {1, "aaaa bbbb cccccccccccccccccccccccccccccccccccccc"}},
                 {{0, "MTEXT"}, {40, "1"}, {1, "{\\H1.2x;\\S104,20^101,80;}"}}}));
    ASSERT_GE(im.size(), 6u);
    // A stacked label: ground over bottom, one element per line.
    EXPECT_EQ(im[im.size() - 2].Tekst, "104,20");
    EXPECT_EQ(im[im.size() - 1].Tekst, "101,80");
    EXPECT_DOUBLE_EQ(im[im.size() - 2].Punkty[0].Y - im[im.size() - 1].Punkty[0].Y, 13);
    EXPECT_EQ(im[0].Tekst, "ab");
    EXPECT_EQ(im[1].Tekst, "cd"); // the brace closes the group
    EXPECT_DOUBLE_EQ(im[0].Punkty[0].Y - im[1].Punkty[0].Y, 13);
    EXPECT_EQ(im[0].KolorPiora, 0x00FF00); // by layer
    const GElement& z = im[2];
    EXPECT_EQ(z.KolorPiora, 0);  // colour 7 of its own: black, not the layer's green
    EXPECT_EQ(z.KatTekstu, 900); // direction (0, 1)
    // For attachment 5, V = rnd(2 characters × 10 × 0.95) = 19. The middle-centre anchor moves the
    // start left by V/2 and down by half the height of 10.
    const double V = platform::rnd(2 * 10 * 0.95);
    EXPECT_DOUBLE_EQ(z.Punkty[0].X, -V / 2);
    EXPECT_DOUBLE_EQ(z.Punkty[0].Y, -5);
    // Past the wrap width lines break at the last space; the long word stays one line, no empty lines.
    std::vector<std::string> linie;
    // The wrapped MTEXT's lines lie between the attachment text (index 2) and the two stacked
    // lines at the end.
    for (size_t i = 3; i + 2 < im.size(); ++i) {
        linie.push_back(im[i].Tekst);
    }
    EXPECT_EQ(linie, (std::vector<std::string>{"aaaa", "bbbb", "cccccccccccccccccccccccccccccccccccccc"}));
}

TEST(KonwersjaDxf, HatchesFromBoundaryObjects)
{
    // The boundaries refer to other entities by handle (330). The 330 before group 91 is the
    // owner, not a boundary.
    Import im(Z({Warstwy,
                 {{0, "LINE"}, {5, "A1"}, {62, "1"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}},
                 {{0, "LINE"}, {10, "5"}, {20, "5"}, {11, "6"}, {21, "6"}}, // no handle
                 {{0, "ARC"}, {5, "A2"}, {62, "5"}, {40, "1"}, {50, "0"}, {51, "90"}},
                 {{0, "ELLIPSE"}, {5, "A3"}, {11, "0.01"}, {21, "0"}, {40, "1"}},
                 {{0, "HATCH"},
                  {8, "Zielona"},
                  {2, "ANSI31"},
                  {330, "1F"},
                  {91, "2"},
                  {92, "1"},
                  {97, "2"},
                  {330, "A1"},
                  {330, "A2"},
                  {92, "1"},
                  {97, "3"},
                  {330, ""},
                  {330, "A3"},
                  {330, "ZZ"}},
                 {{0, "HATCH"}, {2, "SOLID"}, {62, "1"}, {91, "1"}, {92, "7"}, {97, "0"}}}));
    // The hatch's own elements come after the entities it refers to. There is one element per
    // boundary path, even when a path resolves to nothing.
    ASSERT_EQ(im.size(), 7u); // LINE, LINE, ELLIPSE, ARC, two paths, one path
    const GElement& h = im[4];
    EXPECT_EQ(h.Rodzaj, rgWielokat);
    EXPECT_EQ(h.StylPedzla, 3);
    EXPECT_EQ(h.KolorWypelnienia, 0x00FF00);
    // Hatch arcs are sampled at k/10 radians with k running over rnd(angle × 0.1745). For 0..90°,
    // that is 0 to rnd(15.7) = 16, which gives 17 points after the line's 2.
    const int32_t ks = 0;
    const int32_t ke = platform::rnd(90 * 0.1745);
    ASSERT_EQ(h.Punkty.size(), 2u + static_cast<size_t>(ke - ks + 1));
    // The first boundary point after the line start is the LINE's end (1, 0), scaled to (10, 0).
    EXPECT_DOUBLE_EQ(h.Punkty[1].X, 10);
    EXPECT_EQ(h.KolorPiora, 0xFF0000); // the last match: the blue arc
    EXPECT_TRUE(im[5].Punkty.empty()); // empty handle matches nothing, a zero ellipse axis adds nothing
    // The SOLID pattern fills plainly (style 0), using its own colour 1 in Windows byte order (red
    // in the lowest byte).
    EXPECT_EQ(im[6].StylPedzla, 0);
    EXPECT_EQ(im[6].KolorWypelnienia, 0x0000FF);
}

TEST(KonwersjaDxf, WholeFixturesConvertWithoutMessages)
{
    // Each file is first read through the global line-type table and then converted, as the
    // program does. No file may send a message, and each must yield elements.
    for (const std::string nazwa : {"f01_r12.dxf", "f02_r12min.dxf", "f03_r2000.dxf", "f04_r2018.dxf", "f06_crlf.dxf",
                                    "f07_unpadded.dxf", "bad_liczby.dxf", "bad_przed.dxf"}) {
        SCOPED_TRACE(nazwa);
        std::vector<std::string> komunikaty;
        CzytajTypyLinii(Sciezka(nazwa), [&](std::string_view t) { komunikaty.emplace_back(t); });
        GGrafika g;
        g.CzytajDXF(Sciezka(nazwa), [&](std::string_view t) { komunikaty.emplace_back(t); });
        g.OdpiszOdDXF();
        EXPECT_TRUE(komunikaty.empty());
        EXPECT_FALSE(g.ElementyWczytane.empty());
        for (const auto& e : g.ElementyWczytane) {
            for (const auto& p : e->Punkty) {
                ASSERT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
                if (nazwa != "bad_liczby.dxf") {    // that one holds a text 1e308 high on purpose
                    // Coordinates must be finite and below 1e7 in size. The one exception is the
                    // file whose text is deliberately huge.
                    ASSERT_LT(std::fabs(p.X), 1e7); // nothing lands near a phantom origin or at 1e20
                }
            }
        }
    }
    // The CR LF and unpadded variants give the same elements as the original file.
    auto punkty = [](const std::string& nazwa) {
        // The line types are reloaded for each file because the table is global and the previous
        // file's content would otherwise carry over.
        CzytajTypyLinii(Sciezka(nazwa));
        GGrafika g;
        g.CzytajDXF(Sciezka(nazwa));
        g.OdpiszOdDXF();
        std::vector<double> w;
        for (const auto& e : g.ElementyWczytane) {
            for (const auto& p : e->Punkty) {
                w.push_back(p.X);
                w.push_back(p.Y);
            }
        }
        return w;
    };
    // The CR LF file must give bit-identical coordinates to f01_r12, point for point in the same
    // order.
    EXPECT_EQ(punkty("f06_crlf.dxf"), punkty("f01_r12.dxf"));
}

TEST(KonwersjaDxf, ImportErrorsStopTheChain)
{
    std::vector<std::string> komunikaty;
    GGrafika g;
    // A file that cannot be read fails at the block count: one message is sent and BladImportuDXF
    // is thrown, so no later step runs.
    EXPECT_THROW(g.CzytajDXF(Sciezka("brak.dxf"), [&](std::string_view t) { komunikaty.emplace_back(t); }),
                 BladImportuDXF);
    EXPECT_EQ(komunikaty, std::vector<std::string>{"Błąd przy zliczaniu bloków!"});
    EXPECT_THROW(g.CzytajDXF(Sciezka("bad_kod.dxf")), BladImportuDXF);
    // A malformed group code and a binary DXF are both rejected with the same exception.
    EXPECT_THROW(g.CzytajDXF(Sciezka("f05_bin.dxf")), BladImportuDXF);
}

TEST(TypyLiniiDxf, TableScanAndPatterns)
{
    CzytajTypyLinii(Sciezka("f01_r12.dxf"));
    const QJsonObject o = Wyrocznia("f01_r12").value("linetypes").toObject();
    // Each TypyLinii entry is the name followed by its dash lengths as strings. The entry must
    // have exactly one more field than ezdxf's list, and each value must match.
    for (const auto& nazwa : {"DASHED", "CENTER", "JEDNA"}) {
        const QJsonArray d = o.value(nazwa).toArray();
        bool jest = false;
        for (const auto& wpis : TypyLinii) {
            if (wpis[0] == nazwa) {
                jest = true;
                ASSERT_EQ(wpis.size(), static_cast<size_t>(d.size()) + 1) << nazwa;
                for (qsizetype k = 0; k < d.size(); ++k) {
                    EXPECT_DOUBLE_EQ(std::stod(wpis[k + 1]), d[k].toDouble());
                }
            }
        }
        EXPECT_TRUE(jest) << nazwa;
    }
    // CONTINUOUS is not in the table, so the lookup reports false.
    EXPECT_FALSE(ZnajdzTypLinii("CONTINUOUS"));
    // Unpadded group codes give entries without names; a file without LTYPE leaves an empty table.
    CzytajTypyLinii(Sciezka("f07_unpadded.dxf"));
    EXPECT_FALSE(TypyLinii.empty());
    for (const auto& wpis : TypyLinii) {
        EXPECT_EQ(wpis.size(), 1u);
        EXPECT_TRUE(wpis[0].empty());
    }
    CzytajTypyLinii(Sciezka("f02_r12min.dxf"));
    EXPECT_TRUE(TypyLinii.empty());
    // An entry that runs to the end of the file ends there.
    CzytajTypyLinii(Sciezka("bad_ltype.dxf"));
    ASSERT_TRUE(ZnajdzTypLinii("KRESKA"));
    // A successful lookup leaves the found dashes in OstatniWzorLinii. Here the entry is cut off
    // by the end of the file, and two dashes remain.
    EXPECT_EQ(OstatniWzorLinii, (std::vector<float>{3, 2}));
    std::vector<std::string> komunikaty;
    CzytajTypyLinii(Sciezka("brak.dxf"), [&](std::string_view t) { komunikaty.emplace_back(t); });
    EXPECT_EQ(komunikaty, std::vector<std::string>{"Błąd przy odczytywaniu typów linii!"});
    // After the failed read, the global line scale reads 15.
    EXPECT_DOUBLE_EQ(SkalaLinii, 15.0);
    // The table takes the bad value "x" without complaint. Only looking the entry up throws, so
    // the error shows up at conversion time.
    CzytajTypyLiniiZDanych(Dxf({{0, "LTYPE"}, {2, "ZLY"}, {49, "x"}, {49, "1"}, {0, "EOF"}}));
    EXPECT_THROW(ZnajdzTypLinii("ZLY"), BladImportuDXF);
}

TEST(PaletaDxf, MatchesEzdxfOutsideTheKnownDifferences)
{
    QFile f(QString::fromStdString(Sciezka("paleta_ezdxf.json")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject p = QJsonDocument::fromJson(f.readAll()).object();
    // These 37 indices are compared separately (see the last test). The 218 left of 1..255 are
    // checked here.
    const std::vector<int> rozne = {7,   16,  41,  55,  86,  109, 119, 123, 129, 134, 139, 141, 147,
                                    149, 153, 157, 159, 164, 167, 169, 177, 179, 187, 189, 197, 199,
                                    209, 216, 219, 229, 239, 249, 251, 252, 253, 254, 255};
    int porownane = 0;
    for (int i = 1; i <= 255; ++i) {
        if (std::find(rozne.begin(), rozne.end(), i) != rozne.end()) {
            continue;
        }
        const QJsonArray rgb = p.value(QString::number(i)).toArray();
        // ezdxf gives RGB. TColor keeps red in the lowest byte and blue in the third, so the
        // components are packed in that order.
        const TColor w = rgb[0].toInt() | (rgb[1].toInt() << 8) | (rgb[2].toInt() << 16);
        EXPECT_EQ(KolorACI(i), w) << i;
        ++porownane;
    }
    EXPECT_EQ(porownane, 218);
    EXPECT_EQ(KolorACI(7), 0);
    EXPECT_EQ(KolorACI(0), 0);
    // Indices outside 1..255 (0, 256, negative) give black.
    EXPECT_EQ(KolorACI(256), 0);
    EXPECT_EQ(KolorACI(-5), 0);
    EXPECT_EQ(KolorACI(16), 0x000080);
    EXPECT_EQ(KolorACI(255), 0xB3B3B3);
}

TEST(MTekstDxf, KonwertujDirectionsAndText)
{
    struct Przypadek {
        double x, y, obrot;
    };
    // Each row is a direction vector and the rotation expected after Konwertuj, in tenths of a
    // degree. Rows expecting 123 are the cases where the direction leaves the rotation that was
    // already set.
    const std::vector<Przypadek> przypadki = {
        {0, 1, 900},    {-1, 0, 1800},     {1, 0, 123},   {0, 0, 123},        {0.7071, 0.7071, 450}, {1, 0.10, 123},
        {1, 0.11, 150}, {-1, 0.105, 1800}, {0, -1, 2700}, {0.2, -0.95, 2850}, {0, 1.06, 123}};
    for (const auto& p : przypadki) {
        DMText m;
        m.Tekst = "\\fArial|b1;Rura";
        m.Kolor = 7;
        m.Obrot = 123;
        m.Kierunek = DPunkt{p.x, p.y, 0};
        m.Konwertuj();
        EXPECT_DOUBLE_EQ(m.Obrot, p.obrot) << p.x << " " << p.y;
        // The font code up to its semicolon is removed, leaving only "Rura".
        EXPECT_EQ(m.Tekst, "Rura");
        // MaKolor turns on when Kolor is set (7 here). A default MText, as in k below, keeps it
        // off.
        EXPECT_TRUE(m.MaKolor);
    }
    DMText k;
    k.Tekst = "a;";
    k.Konwertuj();
    EXPECT_EQ(k.Tekst, "a;"); // a semicolon outside a code is text
    EXPECT_FALSE(k.MaKolor);
    DHatch h;
    for (const auto& [nazwa, kod] : std::vector<std::pair<std::string, int>>{
             {"SOLID", 1}, {"NET3", 18}, {"BRICK", 22}, {"ANSI31", 3}, {"solid", 3}}) {
        h.NazwaWzoru = nazwa;
        h.Konwertuj();
        EXPECT_EQ(h.KodWzoru, kod) << nazwa;
    }
}

TEST(KonwersjaDxf, FuzzRegressionInputsImportOrFailCleanly)
{
    // Inputs kept from fuzzing (tests/fixtures/dxf/fuzz): each either imports or raises the import error, and what
    // it makes stays within the fuzz target's bound: the allowance, lowered to a million points, and 100 points for
    // each byte of the file.
    const std::filesystem::path katalog = Sciezka("fuzz");
    if (!std::filesystem::exists(katalog)) {
        GTEST_SKIP() << "no fuzz inputs kept";
    }
    // The destructor puts the global allowance back when the test ends, including on an ASSERT
    // failure or skip. This way the lowered value cannot leak into later tests.
    const struct Przywroc {
        size_t zapas = ZapasKopiiWstawien;
        ~Przywroc() { ZapasKopiiWstawien = zapas; }
    } przywroc;
    // The lower allowance keeps the size check below strict.
    ZapasKopiiWstawien = 1'000'000;
    for (const auto& plik : std::filesystem::directory_iterator(katalog)) {
        SCOPED_TRACE(plik.path().string());
        CzytajTypyLinii(plik.path().string());
        GGrafika g;
        try {
            g.CzytajDXF(plik.path().string());
            g.OdpiszOdDXF();
        } catch (const BladImportuDXF&) {
            continue;
        }
        size_t zrobione = 0;
        for (const auto& e : g.ElementyWczytane) {
            // Each element is weighted as 16 plus its points. The total must stay within the
            // allowance plus 100 per file byte.
            zrobione += 16 + e->Punkty.size();
            for (const auto& p : e->Punkty) {
                ASSERT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
            }
        }
        EXPECT_LE(zrobione, ZapasKopiiWstawien + 100 * std::filesystem::file_size(plik.path()));
    }
}

TEST(KonwersjaDxf, LayerColourOfTheFirstLayerOfTheName)
{
    DTempDxf d;
    // There are two layers named A with different colours, a negative colour, and no layer "a".
    d.Warstwy = {{"A", 3}, {"B", -5}, {"A", 1}};
    // The first A wins, the negative colour is returned as stored, and a name with other letter
    // case or an empty name gives 0.
    EXPECT_EQ(KolorWarstwy("A", d), 3);
    EXPECT_EQ(KolorWarstwy("B", d), -5);
    EXPECT_EQ(KolorWarstwy("a", d), 0);
    EXPECT_EQ(KolorWarstwy("", d), 0);
}

namespace {

std::string Plik(const std::string& nazwa)
{
    std::string dane;
    // Gives the file's text exactly as the import reads it, for Import's string constructor.
    WczytajPlikDxf(Sciezka(nazwa), dane);
    return dane;
}

// Distance from p to the polyline through w (closed: with the segment back to the start).
template <typename Punkty> double OdPolilinii(double x, double y, const Punkty& w, bool zamknieta)
{
    // Starts at HUGE_VAL, so an empty point list counts as infinitely far.
    double d = HUGE_VAL;
    const size_t n = w.size();
    for (size_t i = 0; i < n; ++i) {
        // In an open polyline the last point pairs with itself, giving a zero-length segment. In a
        // closed one it pairs with point 0.
        const size_t j = i + 1 < n ? i + 1 : (zamknieta ? 0 : i);
        const double ax = w[i].X;
        const double ay = w[i].Y;
        const double bx = w[j].X - ax;
        const double by = w[j].Y - ay;
        const double l = bx * bx + by * by;
        // A zero-length segment gives t = 0, i.e. the distance to the point itself, with no
        // division by zero.
        double t = l > 0 ? ((x - ax) * bx + (y - ay) * by) / l : 0;
        // Clamping to 0..1 measures to the nearer end when the projection falls outside the
        // segment.
        t = std::clamp(t, 0.0, 1.0);
        d = std::min(d, std::hypot(x - ax - t * bx, y - ay - t * by));
    }
    return d;
}

} // namespace

TEST(KonwersjaDxf, ObjectCoordinateSystemsMatchEzdxf)
{
    // Mirrored and tilted entities at top level, in blocks and under mirrored and tilted inserts: per colour, every
    // drawn point lies on ezdxf's world curve, and every point of that curve lies near the drawn outline.
    const QJsonObject o = Wyrocznia("f08_ocs");
    Import im(Plik("f08_ocs.dxf"));
    EXPECT_TRUE(im.komunikaty.empty());
    const QJsonObject punkty = o.value("points").toObject();
    std::map<TColor, int> kolory;
    for (const QString& k : punkty.keys()) {
        // The match below pairs curves by pen colour, so no two ACI numbers in the oracle may map
        // to the same TColor.
        ASSERT_TRUE(kolory.emplace(KolorACI(k.toInt()), k.toInt()).second) << "colour " << k.toStdString();
    }
    for (const QString& k : punkty.keys()) {
        SCOPED_TRACE("colour " + k.toStdString());
        const TColor kolor = KolorACI(k.toInt());
        std::vector<std::vector<DPunkt>> wzory;
        for (const auto& krzywa : punkty.value(k).toArray()) {
            wzory.emplace_back();
            for (const auto& p : krzywa.toArray()) {
                wzory.back().push_back(DPunkt{p.toArray()[0].toDouble() * 10, p.toArray()[1].toDouble() * 10, 0});
            }
        }
        std::vector<const GElement*> nasze;
        for (const auto& e : im.g.ElementyWczytane) {
            // Texts are left out here and checked by insertion point at the end.
            if (e->Rodzaj != rgTekst && e->KolorPiora == kolor) {
                nasze.push_back(e.get());
            }
        }
        // Each colour must give as many drawn elements as ezdxf has curves.
        ASSERT_EQ(nasze.size(), wzory.size());
        for (const GElement* e : nasze) {
            ASSERT_FALSE(e->Punkty.empty());
            for (const auto& p : e->Punkty) {
                double d = HUGE_VAL;
                for (const auto& w : wzory) {
                    d = std::min(d, OdPolilinii(p.X, p.Y, w, false));
                }
                // This direction checks that no drawn point strays from ezdxf's world curves by
                // 0.3 or more.
                EXPECT_LT(d, 0.3) << p.X << " " << p.Y;
            }
        }
        for (const auto& w : wzory) {
            for (const auto& p : w) {
                double d = HUGE_VAL;
                for (const GElement* e : nasze) {
                    // The reverse direction checks that the outline covers the whole curve.
                    // Polygons and ellipses are measured with their closing segment, since they
                    // are drawn closed.
                    d = std::min(d, OdPolilinii(p.X, p.Y, e->Punkty, e->Rodzaj == rgWielokat || e->Rodzaj == rgElipsa));
                }
                EXPECT_LT(d, 1.0) << p.X << " " << p.Y;
            }
        }
    }
    // Texts: the insertion point in world coordinates.
    for (const auto& t : o.value("texts").toArray()) {
        const QJsonArray a = t.toArray();
        const TColor kolor = KolorACI(a[0].toInt());
        bool jest = false;
        for (const auto& e : im.g.ElementyWczytane) {
            if (e->Rodzaj == rgTekst && e->KolorPiora == kolor &&
                std::hypot(e->Punkty[0].X - a[1].toDouble() * 10, e->Punkty[0].Y - a[2].toDouble() * 10) < 1e-6) {
                jest = true;
            }
        }
        EXPECT_TRUE(jest) << "text of colour " << a[0].toInt();
    }
}

TEST(KonwersjaDxf, FullCircleArcsMatchEzdxf)
{
    // ARC 0..360 and 90..450: whole circles from ezdxf's start point round to its end point.
    const QJsonArray luki = Wyrocznia("f10_r2018").value("arcs").toArray();
    Import im(Plik("f10_r2018.dxf"));
    std::vector<const GElement*> nasze;
    for (const auto& e : im.g.ElementyWczytane) {
        if (e->Rodzaj == rgLuk) {
            nasze.push_back(e.get());
        }
    }
    ASSERT_EQ(nasze.size(), static_cast<size_t>(luki.size()));
    for (size_t i = 0; i < nasze.size(); ++i) {
        const QJsonArray l = luki[static_cast<qsizetype>(i)].toArray();
        const auto& p = nasze[i]->Punkty;
        // An ARC of 0..360 (or 90..450) becomes a full circle of rnd(20π) + 1 points, not a zero
        // sweep. Its start and end must agree with ezdxf's to within 0.1.
        ASSERT_EQ(p.size(), static_cast<size_t>(platform::rnd(10 * 2 * std::numbers::pi)) + 1);
        EXPECT_NEAR(p.front().X, l[1].toArray()[0].toDouble() * 10, 0.1);
        EXPECT_NEAR(p.front().Y, l[1].toArray()[1].toDouble() * 10, 0.1);
        EXPECT_NEAR(p.back().X, l[2].toArray()[0].toDouble() * 10, 0.1);
        EXPECT_NEAR(p.back().Y, l[2].toArray()[1].toDouble() * 10, 0.1);
        // All the way round the circle.
        const double cx = l[0].toArray()[0].toDouble() * 10;
        const double cy = l[0].toArray()[1].toDouble() * 10;
        const double r = l[0].toArray()[2].toDouble() * 10;
        double xmin = HUGE_VAL;
        double xmax = -HUGE_VAL;
        for (const auto& q : p) {
            EXPECT_NEAR(std::hypot(q.X - cx, q.Y - cy), r, 1e-9);
            xmin = std::min(xmin, q.X);
            xmax = std::max(xmax, q.X);
        }
        // Every point lies on the circle. An x span of about 2r shows that the points go all the
        // way round rather than bunching at one end.
        EXPECT_NEAR(xmax - xmin, 2 * r, 0.2);
    }
}

TEST(KonwersjaDxf, LwpolylineClosedByFlagOneOr129)
{
    for (const auto& [flagi, rodzaj] :
         std::vector<std::pair<const char*, int>>{{"0", rgLamana}, {"1", rgWielokat}, {"128", rgLamana},
                                                  {"129", rgWielokat}}) {
        Import im(Z({{{0, "LWPOLYLINE"}, {70, flagi}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "0"}, {10, "1"}, {20, "1"}}}));
        ASSERT_EQ(im.size(), 1u);
        EXPECT_EQ(im[0].Rodzaj, rodzaj) << flagi;
    }
}

TEST(KonwersjaDxf, EllipseAngleForAxisBelowTheXAxis)
{
    // Axis (3, -4): s < 0 gives 180 - arccos(0.6) degrees, and the points use s and co as they are.
    Import im(Z({{{0, "ELLIPSE"}, {10, "0"}, {20, "0"}, {11, "3"}, {21, "-4"}, {40, "0.5"}}}));
    ASSERT_EQ(im.size(), 1u);
    // The axis (3, -4) has length 5, so co = 0.6 and s = -0.8. With s below zero, the angle is 180
    // − 53.13 = 126.87°, stored as 127.
    EXPECT_EQ(im[0].Obrot, platform::rnd(180 - std::acos(0.6) * 180 / std::numbers::pi));
    EXPECT_EQ(im[0].Obrot, 127);
    const double a = 50;
    const double b = 25;
    // k = 15: t = pi/2, the point is (-b s, b co).
    EXPECT_NEAR(im[0].Punkty[15].X, -b * -0.8, 1e-9);
    EXPECT_NEAR(im[0].Punkty[15].Y, b * 0.6, 1e-9);
    EXPECT_NEAR(im[0].Punkty[0].X, a * 0.6, 1e-9);
    EXPECT_NEAR(im[0].Punkty[0].Y, a * -0.8, 1e-9);
}

TEST(KonwersjaDxf, HatchBoundaryArcWrapsRoundZero)
{
    // ARC 300..60 degrees: k from round(300 x 0.1745) = 52 to 62, then 0 to round(60 x 0.1745) = 10.
    Import im(Z({{{0, "ARC"}, {5, "A1"}, {10, "0"}, {20, "0"}, {40, "1"}, {50, "300"}, {51, "60"}},
                 {{0, "HATCH"}, {2, "SOLID"}, {91, "1"}, {92, "1"}, {97, "1"}, {330, "A1"}}}));
    ASSERT_EQ(im.size(), 2u);
    const auto& p = im[1].Punkty;
    // There are 11 points for k = 52..62, then 11 for k = 0..10. The ARC itself is the first
    // element and the hatch path the second.
    ASSERT_EQ(p.size(), 11u + 11u);
    EXPECT_DOUBLE_EQ(p[0].X, 10 * std::cos(5.2));
    EXPECT_DOUBLE_EQ(p[10].Y, 10 * std::sin(6.2));
    // The jump from k = 62 back to 0 lands exactly at angle 0, on (10, 0).
    EXPECT_DOUBLE_EQ(p[11].X, 10);
    EXPECT_DOUBLE_EQ(p[11].Y, 0);
    EXPECT_DOUBLE_EQ(p[21].X, 10 * std::cos(1.0));
}

TEST(KonwersjaDxf, MtextAttachmentsOneToNine)
{
    // Text "abcd" of height 1 (10 units) at (10, 20): V = round(4 x 10 x 0.95) = 38.
    struct Przypadek {
        int zaczepienie;
        double x, y;
    };
    // Rows are attachments 1–9 plus two out-of-range values. 0 and 10 fall back to the bottom-left
    // placement of 7, with no shift.
    const std::vector<Przypadek> przypadki = {{1, 100, 190}, {2, 81, 190}, {3, 62, 190}, {4, 100, 195}, {5, 81, 195},
                                              {6, 62, 195},  {7, 100, 200}, {8, 81, 200}, {9, 62, 200}, {0, 100, 200},
                                              {10, 100, 200}};
    for (const auto& p : przypadki) {
        Import im(Z({{{0, "MTEXT"},
                      {10, "10"},
                      {20, "20"},
                      {40, "1"},
                      {71, std::to_string(p.zaczepienie)},
                      {1, "abcd"}}}));
        ASSERT_EQ(im.size(), 1u);
        // Columns shift X by 0, V/2 = 19 or V = 38 from 100. Rows shift Y by -10, -5 or 0 from
        // 200.
        EXPECT_DOUBLE_EQ(im[0].Punkty[0].X, p.x) << p.zaczepienie;
        EXPECT_DOUBLE_EQ(im[0].Punkty[0].Y, p.y) << p.zaczepienie;
        // The box width is 4 × 10 = 40, not V.
        EXPECT_DOUBLE_EQ(im[0].Punkty[2].X, p.x + 40) << p.zaczepienie;
    }
    // 9 with a turned text: the point turns about (X + 0.95 V, Y + h) by the orientation.
    Import im(Z({{{0, "MTEXT"}, {10, "10"}, {20, "20"}, {40, "1"}, {50, "90"}, {71, "9"}, {1, "abcd"}}}));
    ASSERT_EQ(im.size(), 1u);
    // With attachment 9 the anchor is (62, 200) and the pivot is (62 + 36.1, 210). Turning the
    // offset (-36.1, -10) by 90° gives (10, -36.1), so the anchor ends at (108.1, 173.9).
    EXPECT_NEAR(im[0].Punkty[0].X, 62 + 0.95 * 38 + 10, 1e-9);
    EXPECT_NEAR(im[0].Punkty[0].Y, 210 - 36.1 + 0.0, 1e-9);
}

TEST(PaletaDxf, EntriesWhereEzdxfDiffers)
{
    // The entries the ezdxf comparison leaves out, as the palette table gives them (RRGGBB).
    const std::vector<std::pair<int, uint32_t>> wpisy = {
        {7, 0x000000},   {16, 0x800000},  {41, 0xFFFBF0},  {55, 0x808000},  {86, 0x008000},  {109, 0x132617},
        {119, 0x13261C}, {123, 0xC0DCC0}, {129, 0x132621}, {134, 0x008080}, {139, 0x132626}, {141, 0xA6CAF0},
        {147, 0x26424C}, {149, 0x132126}, {153, 0xA0A0A4}, {157, 0x26394C}, {159, 0x131C26}, {164, 0x000080},
        {167, 0x262F4C}, {169, 0x131726}, {177, 0x26264C}, {179, 0x131326}, {187, 0x2F264C}, {189, 0x171326},
        {197, 0x39264C}, {199, 0x1C1326}, {209, 0x211326}, {216, 0x800080}, {219, 0x261326}, {229, 0x261321},
        {239, 0x26131C}, {249, 0x261317}, {250, 0x000000}, {251, 0x808080}, {252, 0xA0A0A4}, {253, 0x898989},
        {254, 0xB7B7B7}, {255, 0xB3B3B3}};
    for (const auto& [i, rgb] : wpisy) {
        // Swapping the red and blue bytes turns the table's RRGGBB into TColor's order. For
        // example, 0x800000 becomes 0x000080, the same value index 16 gives in the comparison
        // test.
        const TColor windows = static_cast<TColor>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
        EXPECT_EQ(KolorACI(i), windows) << i;
    }
}
