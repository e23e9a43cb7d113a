// eksport_test.cpp: the DXF entities and PDF content the drawing writes, line by line, and the colour tables.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "platform/textfile.h"
#include "elementy.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <cmath>
#include <tuple>

// Readable failure output.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// 0xRRGGBB as a Windows colour value.
TColor Rgb(uint32_t rgb)
{
    return static_cast<TColor>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

QStringList Linie(const platform::LineWriter& plik)
{
    QStringList l = QString::fromUtf8(plik.data()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(l.takeLast(), QString());
    return l;
}

// The value lines that follow each occurrence of a group code (the code lines sit at even indices).
QStringList Wartosci(const QStringList& linie, const QString& kod)
{
    QStringList w;
    for (int i = 0; i + 1 < linie.size(); i += 2) {
        if (linie[i].trimmed() == kod) {
            w << linie[i + 1].trimmed();
        }
    }
    return w;
}

double Liczba(const QString& s)
{
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);
    EXPECT_TRUE(ok) << s.toStdString();
    return v;
}

class EksportTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        UstawDomyslne(5);
        LicznikUchwytowDXF = 0;
    }

    GElement& Dodaj(uint8_t rodzaj, std::vector<DPunkt> punkty)
    {
        g.Elementy.push_back(std::make_unique<GElement>(Element(rodzaj, std::move(punkty))));
        return *g.Elementy.back();
    }

    QStringList Dxf(double ox = 0, double oy = 0)
    {
        platform::LineWriter plik;
        g.DopiszDoDXF(plik, ox, oy);
        return Linie(plik);
    }

    QStringList Pdf()
    {
        platform::LineWriter plik;
        g.DopiszDoPDF(plik);
        return Linie(plik);
    }

    GGrafika g;
};

// ---- DXF ----

TEST_F(EksportTest, DxfLineWithOffsetsHeaderAndFormats)
{
    GElement& el = Dodaj(rgLinia, {{100, 200}, {300, 400}});
    el.KolorPiora = Rgb(0xFF0000);
    el.GruboscPiora = 3;
    const QStringList l = Dxf(1000, 2000);
    const QStringList oczekiwane = {
        "  0", "LINE", "5", "1", "330", "1F", "100", "AcDbEntity", "8", "0", "62", "1", "370", "50", "100", "AcDbLine",
        "10", " 1.0100000000000000E+003", "20", " 2.0200000000000000E+003", "11", " 1.0300000000000000E+003", "21",
        " 2.0400000000000000E+003"};
    EXPECT_EQ(l, oczekiwane);
}

TEST_F(EksportTest, DxfLineWeightsAndDashedLineType)
{
    const std::pair<int, int> wagi[] = {{0, 0},   {1, 15},   {2, 30},   {3, 50},   {4, 60},   {5, 70},
                                        {6, 90},  {7, 106},  {8, 120},  {9, 140},  {10, 158}, {11, 200},
                                        {12, 200}, {255, 200}};
    for (const auto& [grubosc, waga] : wagi) {
        g.Elementy.clear();
        GElement& el = Dodaj(rgLinia, {{0, 0}, {10, 10}});
        el.GruboscPiora = static_cast<uint8_t>(grubosc);
        el.StylPiora = grubosc % 2;
        const QStringList l = Dxf();
        EXPECT_EQ(Wartosci(l, "370"), QStringList{QString::number(waga)}) << grubosc;
        EXPECT_EQ(Wartosci(l, "6"), grubosc % 2 ? QStringList{"PRZERYWANA"} : QStringList{}) << grubosc;
    }
}

TEST_F(EksportTest, DxfPolylinesRoundToWholeUnitsAndCloseRectanglesAndPolygons)
{
    Dodaj(rgWielokat, {{12.6, 7.4}, {20, 0}, {20, 20}, {0, 20}});
    Dodaj(rgLamana, {{0, 0}, {10, 0}, {10, 10}});
    Dodaj(rgProstokat, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const QStringList l = Dxf(5, 0);
    EXPECT_EQ(Wartosci(l, "0"), (QStringList{"LWPOLYLINE", "LWPOLYLINE", "LWPOLYLINE"}));
    EXPECT_EQ(Wartosci(l, "90"), (QStringList{"4", "3", "4"}));
    EXPECT_EQ(Wartosci(l, "70"), (QStringList{"1", "0", "1"}));
    const int i = l.indexOf("AcDbPolyline");
    // Extended arithmetic: 13 / 10 + 5 and 7 / 10 as the 80-bit reals give them.
    EXPECT_EQ(l[i + 5], "10");
    EXPECT_EQ(l[i + 6], " 6.30000000000000000017E+0000");
    EXPECT_EQ(l[i + 8], " 6.99999999999999999989E-0001");
}

TEST_F(EksportTest, DxfEllipseRatioAndAxisFromOutlinePoint0Or15)
{
    for (const auto& [rx, ry, os] : {std::tuple{40.0, 20.0, 0}, std::tuple{20.0, 40.0, 15}}) {
        g.Elementy.clear();
        std::vector<DPunkt> obrys;
        for (int j = 0; j < 60; ++j) {
            // Turned by 30 degrees, centred at (500, 300).
            const double t = j * 6.0 * M_PI / 180, r = 30 * M_PI / 180;
            const double x = rx * std::cos(t), y = ry * std::sin(t);
            obrys.push_back({500 + x * std::cos(r) - y * std::sin(r), 300 + x * std::sin(r) + y * std::cos(r)});
        }
        GElement& el = Dodaj(rgElipsa, obrys);
        el.Srodek = {500, 300};
        el.Promienie = {rx, ry};
        el.Obrot = 30;
        const QStringList l = Dxf(7, 8);
        ASSERT_EQ(Wartosci(l, "0"), QStringList{"ELLIPSE"});
        EXPECT_DOUBLE_EQ(Liczba(Wartosci(l, "40")[0]), 0.5);
        EXPECT_NEAR(Liczba(Wartosci(l, "11")[0]), (obrys[os].X - 500) / 10, 1e-12);
        EXPECT_NEAR(Liczba(Wartosci(l, "21")[0]), (obrys[os].Y - 300) / 10, 1e-12);
        // The centre takes the offsets like every other coordinate.
        EXPECT_DOUBLE_EQ(Liczba(Wartosci(l, "10")[0]), 57);
        EXPECT_DOUBLE_EQ(Liczba(Wartosci(l, "20")[0]), 38);
        EXPECT_EQ(Wartosci(l, "42"), QStringList{"6.28318530717958647703E+0000"});
    }
    g.Elementy.clear();
    Dodaj(rgElipsa, {{0, 0}, {1, 1}}).Promienie = {0, 10};
    EXPECT_TRUE(Dxf().isEmpty()) << "a flat ellipse has no valid ratio";
}

TEST_F(EksportTest, DxfArcFromItsOwnRadiusOrFromTheSampledCurve)
{
    GElement& wlasny = Dodaj(rgLuk, {{0, 0}});
    wlasny.Srodek = {100, 200};
    wlasny.Promien = 50;
    wlasny.Promienie = {30, 120};
    // A clockwise quarter circle about (1000, 0) of radius 500, from 90 down to 0 degrees.
    std::vector<DPunkt> probki;
    for (int j = 0; j <= 9; ++j) {
        const double t = (90 - 10 * j) * M_PI / 180;
        probki.push_back({1000 + 500 * std::cos(t), 500 * std::sin(t)});
    }
    Dodaj(rgLuk, probki);
    Dodaj(rgLuk, {{0, 0}, {10, 0}, {20, 0}});
    const QStringList l = Dxf();
    EXPECT_EQ(Wartosci(l, "0"), (QStringList{"ARC", "ARC", "LWPOLYLINE"}));
    const QStringList promienie = Wartosci(l, "40");
    EXPECT_DOUBLE_EQ(Liczba(promienie[0]), 5);
    EXPECT_NEAR(Liczba(promienie[1]), 50, 1e-9);
    EXPECT_DOUBLE_EQ(Liczba(Wartosci(l, "50")[0]), 30);
    EXPECT_DOUBLE_EQ(Liczba(Wartosci(l, "51")[0]), 120);
    // DXF arcs run counter-clockwise: from 0 to 90 degrees.
    EXPECT_NEAR(Liczba(Wartosci(l, "10")[1]), 100, 1e-9);
    EXPECT_NEAR(Liczba(Wartosci(l, "50")[1]), 0, 1e-9);
    EXPECT_NEAR(Liczba(Wartosci(l, "51")[1]), 90, 1e-9);
}

TEST_F(EksportTest, DxfTextPositionHeightAndStyles)
{
    struct Przypadek {
        uint16_t waga;
        uint8_t kursywa;
        QStringList styl;
    };
    const Przypadek przypadki[] = {
        {800, 0, {"Pogrubiony"}},         {400, 1, {"Kursywa"}},
        {800, 1, {"Pogrubiona kursywa"}}, {900, 1, {"Pogrubiona kursywa"}},
        {400, 0, {}},                     {900, 0, {}},
    };
    for (const auto& p : przypadki) {
        g.Elementy.clear();
        GElement& el = Dodaj(rgTekst, {{1000, 2000}});
        el.Tekst = "Zażółć";
        el.WysokoscZaokraglona = 50;
        el.WagaCzcionki = p.waga;
        el.Kursywa = p.kursywa;
        const QStringList l = Dxf();
        EXPECT_EQ(Wartosci(l, "7"), p.styl) << p.waga << ' ' << int(p.kursywa);
        EXPECT_EQ(Wartosci(l, "1"), QStringList{"Zażółć"});
        EXPECT_TRUE(Wartosci(l, "370").isEmpty());
        EXPECT_EQ(Wartosci(l, "100"), (QStringList{"AcDbEntity", "AcDbText", "AcDbText"}));
        EXPECT_DOUBLE_EQ(Liczba(Wartosci(l, "10")[0]), 100);
        EXPECT_NEAR(Liczba(Wartosci(l, "20")[0]), 200 + 1.0, 1e-12);
        EXPECT_NEAR(Liczba(Wartosci(l, "40")[0]), 3.0, 1e-12);
    }
    g.Elementy.clear();
    GElement& obrocony = Dodaj(rgTekst, {{1000, 2000}});
    obrocony.WysokoscZaokraglona = 100;
    obrocony.OrientacjaTekstu = 900;
    obrocony.Warstwa = 3;
    const QStringList l = Dxf();
    EXPECT_NEAR(Liczba(Wartosci(l, "10")[0]), 100 - 2.0, 1e-12);
    EXPECT_DOUBLE_EQ(Liczba(Wartosci(l, "20")[0]), 200);
    EXPECT_DOUBLE_EQ(Liczba(Wartosci(l, "50")[0]), 90);
}

TEST_F(EksportTest, DxfHandlesCountOverCallsSkipTheOwnerAndShortElementsAreSkipped)
{
    Dodaj(rgLinia, {{0, 0}});
    Dodaj(rgLamana, {{0, 0}});
    Dodaj(rgTekst, {});
    Dodaj(rgPunkt, {{0, 0}});
    Dodaj(rgZaokraglonyProstokat, {{0, 0}, {1, 1}});
    Dodaj(rgWymiar, std::vector<DPunkt>(7));
    EXPECT_TRUE(Dxf().isEmpty());
    g.Elementy.clear();
    Dodaj(rgLinia, {{0, 0}, {1, 1}});
    QStringList uchwyty;
    for (int i = 0; i < 32; ++i) {
        uchwyty << Wartosci(Dxf(), "5");
    }
    EXPECT_EQ(uchwyty[0], "1");
    EXPECT_EQ(uchwyty[9], "A");
    EXPECT_EQ(uchwyty[29], "1E");
    EXPECT_EQ(uchwyty[30], "20") << "the owner's handle is never given to an entity";
    EXPECT_EQ(uchwyty[31], "21");
}

TEST(KoloryTest, IndeksACIInvertsThePaletteWithTheFixedChoices)
{
    for (int i = 1; i <= 255; ++i) {
        EXPECT_EQ(KolorACI(IndeksACI(KolorACI(i))), KolorACI(i)) << i;
    }
    const std::pair<uint32_t, int> przypadki[] = {
        {0xFF0000, 1},   {0xFFFF00, 2},   {0x00FF00, 3},   {0x00FFFF, 4},   {0x0000FF, 5},   {0xFF00FF, 6},
        {0x000000, 7},   {0x808080, 251}, {0xA0A0A4, 252}, {0xC0C0C0, 9},   {0x800000, 16},  {0x4C0000, 16},
        {0x134C00, 86},  {0x2D2D2D, 251}, {0x7F7F3F, 55},  {0x4C004C, 216}, {0x5B5B5B, 252}, {0x001F7F, 164},
        {0x007F7F, 134}, {0xFFDF7F, 41},  {0x52A591, 123}, {0x527CA5, 153}, {0x7FDFFF, 141}, {0xFFFFFF, 7},
        {0x123456, 7},
    };
    for (const auto& [rgb, indeks] : przypadki) {
        EXPECT_EQ(IndeksACI(Rgb(rgb)), indeks) << std::hex << rgb;
    }
    EXPECT_EQ(IndeksACI(-1), 7);
    // Wherever a colour has one index only, the index comes back.
    for (int i = 1; i <= 255; ++i) {
        int ile = 0;
        for (int j = 1; j <= 255; ++j) {
            ile += KolorACI(j) == KolorACI(i);
        }
        if (ile == 1) {
            EXPECT_EQ(IndeksACI(KolorACI(i)), i);
        }
    }
}

// ---- PDF ----

TEST_F(EksportTest, PdfLineRoundsHalvesToEven)
{
    GElement& el = Dodaj(rgLinia, {{10.4, 20.6}, {30.5, 40.5}});
    el.KolorPiora = 0;
    el.GruboscPiora = 1;
    EXPECT_EQ(Pdf(), (QStringList{"% Linia", "[] 0 d", "1 w", "0.0 0.0 0.0 RG", "10 21 m", "30 40 l", "S"}));
}

TEST_F(EksportTest, PdfPolygonClosesPolylineDoesNot)
{
    GElement& wielokat = Dodaj(rgWielokat, {{0, 0}, {100, 0}, {100, 100}});
    wielokat.KolorPiora = Rgb(0xFF0000);
    wielokat.StylPiora = 1;
    wielokat.GruboscPiora = 2;
    wielokat.Obrot = 90; // already turned into its points
    const QStringList l = Pdf();
    EXPECT_EQ(l.mid(0, 4), (QStringList{"% Łamana", "[30 10] 0 d", "2 w", "1.0 0.0 0.0 RG"}));
    EXPECT_EQ(l.mid(4), (QStringList{"0 0 m", "100 0 l", "S", "100 0 m", "100 100 l", "S", "100 100 m", "0 0 l",
                                      "S"}));
    wielokat.Rodzaj = rgLamana;
    EXPECT_EQ(Pdf().size(), 4 + 6);
}

TEST(KoloryTest, PdfColoursAndDashes)
{
    EXPECT_EQ(KolorPDF(Rgb(0xA0A0A4)), "0.25 0.25 0.25 RG");
    EXPECT_EQ(KolorPDF(Rgb(0xC0DCC0)), "0.5 1.0 0.0 RG");
    EXPECT_EQ(KolorPDF(Rgb(0x00FFFF)), "0.0 1.0 1.0 RG");
    EXPECT_EQ(KolorPDF(Rgb(0xFFFFFF)), "0.0 0.0 0.0 RG");
    EXPECT_EQ(KolorPDF(-5), "0.0 0.0 0.0 RG");
    GGrafika g;
    const char* wzory[] = {"[] 0 d", "[30 10] 0 d", "[5 10] 0 d", "[30 10 5 10] 0 d", "[30 10 5 10 5 10] 0 d",
                           "[10 10] 0 d", "[10 10] 0 d"};
    for (int styl = 0; styl <= 7; styl += (styl == 5 ? 2 : 1)) {
        g.Elementy.clear();
        g.Elementy.push_back(std::make_unique<GElement>(Element(rgLinia, {{0, 0}, {1, 1}})));
        g.Elementy.back()->StylPiora = styl;
        platform::LineWriter plik;
        g.DopiszDoPDF(plik);
        EXPECT_EQ(Linie(plik)[1], wzory[std::min(styl, 6)]) << styl;
    }
}

TEST(PdfProbkiTest, ArcPieAndChordRuns)
{
    GElement luk = Element(rgLuk, {{-100, 100}, {100, -100}, {100, 0}, {0, 100}});
    PunktyElipsyPDF(luk);
    EXPECT_EQ(luk.Rodzaj, rgLamana);
    EXPECT_EQ(luk.Pokaz, 1);
    ASSERT_EQ(luk.Punkty.size(), 17u);
    EXPECT_NEAR(luk.Punkty[16].X, 100 * std::cos(1.6), 1e-9);
    EXPECT_EQ(luk.Srodek.X, 0);
    EXPECT_EQ(luk.Promienie.X, 100);

    // Start nearest sample 60, end nearest sample 2: the run wraps, then the centre closes the pie.
    const DPunkt s60{100 * std::cos(6.0), 100 * std::sin(6.0)};
    const DPunkt s2{100 * std::cos(0.2), 100 * std::sin(0.2)};
    GElement wycinek = Element(rgWycinek, {{-100, -100}, {100, 100}, s60, s2});
    PunktyWycinkaPDF(wycinek);
    EXPECT_EQ(wycinek.Rodzaj, rgWielokat);
    ASSERT_EQ(wycinek.Punkty.size(), 6u);
    EXPECT_NEAR(wycinek.Punkty[0].X, s60.X, 1e-9);
    EXPECT_NEAR(wycinek.Punkty[2].X, 100, 1e-9);
    EXPECT_NEAR(wycinek.Punkty[4].Y, s2.Y, 1e-9);
    EXPECT_EQ(wycinek.Punkty[5].X, 0);

    GElement cieciwa = Element(rgCieciwa, {{-100, -100}, {100, 100}, s60, s2});
    PunktyCieciwyPDF(cieciwa);
    EXPECT_EQ(cieciwa.Rodzaj, rgWielokat);
    EXPECT_EQ(cieciwa.Punkty.size(), 5u);
}

TEST_F(EksportTest, PdfPieIsClosedThroughTheCentreAndTheDrawingKeepsItsPoints)
{
    const DPunkt s60{100 * std::cos(6.0), 100 * std::sin(6.0)};
    const DPunkt s2{100 * std::cos(0.2), 100 * std::sin(0.2)};
    GElement& el = Dodaj(rgWycinek, {{-100, -100}, {100, 100}, s60, s2});
    const QStringList l = Pdf();
    EXPECT_EQ(l.size(), 4 + 6 * 3);
    EXPECT_EQ(l.mid(l.size() - 3), (QStringList{"0 0 m", QStringLiteral("%1 %2 l").arg(std::lround(s60.X)).arg(
                                                             std::lround(s60.Y)),
                                                "S"}));
    EXPECT_EQ(el.Punkty.size(), 4u);
    EXPECT_EQ(el.Rodzaj, rgWycinek);
}

TEST_F(EksportTest, PdfFramedLabelGetsItsLabelPointAndOrientation)
{
    SkalaRysunku = 1000; // k = 2
    GElement& el = Dodaj(rgEtykieta, {{100, 100}, {200, 100}, {200, 50}, {100, 50}});
    el.TrybTekstu = 0;
    el.WysokoscZaokraglona = 30;
    QStringList l = Pdf();
    EXPECT_EQ(el.OrientacjaTekstu, 2700);
    ASSERT_EQ(el.Punkty.size(), 5u);
    EXPECT_EQ(el.Punkty[4].X, 102);
    EXPECT_EQ(el.Punkty[4].Y, 98);
    EXPECT_EQ(l.mid(0, 4), (QStringList{"% Łamana", "[] 0 d", "1 w", "0.0 0.0 0.0 RG"}));
    EXPECT_EQ(l.mid(4, 9), (QStringList{"100 100 m", "200 100 l", "S", "200 100 m", "200 50 l", "S", "200 50 m",
                                        "100 50 l", "S"}));
    EXPECT_EQ(l.mid(13), (QStringList{"% Tekst", "[] 0 d", "1 w", "0.0 0.0 0.0 RG"}));

    el.TrybTekstu = 1;
    el.Obrot = 90;
    l = Pdf();
    EXPECT_EQ(el.Punkty[4].X, 132);
    EXPECT_EQ(el.OrientacjaTekstu, 3600);
    // Corner 1 turned about corner 0 by 90 degrees.
    EXPECT_EQ(l[4 + 1], "100 200 l");

    el.Obrot = 270;
    Pdf();
    EXPECT_EQ(el.Punkty[4].X, 200 - 2 - 30);
    EXPECT_EQ(el.Punkty[4].Y, 52);
    EXPECT_EQ(el.OrientacjaTekstu, 3600);
}

TEST_F(EksportTest, PdfTextDimensionRoundRectangleAndShortElements)
{
    Dodaj(rgTekst, {{5, 5}});
    EXPECT_EQ(Pdf(), (QStringList{"% Tekst", "[] 0 d", "1 w", "0.0 0.0 0.0 RG"}));
    g.Elementy.clear();
    Dodaj(rgWymiar, {{0, 0}, {100, 0}, {10, 10}, {20, 0}, {90, 10}, {80, 0}, {50, 10}});
    QStringList l = Pdf();
    EXPECT_EQ(l.filter(QStringLiteral("%")), (QStringList{"% Linia", "% Łamana", "% Łamana", "% Tekst"}));
    EXPECT_EQ(l.count("S"), 7);
    g.Elementy.clear();
    Dodaj(rgZaokraglonyProstokat, {{0, 0}, {10, 20}});
    l = Pdf();
    EXPECT_EQ(l.mid(4, 3), (QStringList{"0 0 m", "10 0 l", "S"}));
    EXPECT_EQ(l.count("S"), 4);
    g.Elementy.clear();
    Dodaj(rgLinia, {{0, 0}});
    Dodaj(rgWielokat, {});
    Dodaj(rgWycinek, {{0, 0}, {1, 1}, {1, 0}});
    Dodaj(rgWymiar, std::vector<DPunkt>(6));
    Dodaj(rgEtykieta, {{0, 0}, {1, 1}, {1, 0}});
    Dodaj(rgPunkt, {{0, 0}, {1, 1}});
    Dodaj(rgZnacznik, {{0, 0}, {1, 1}});
    EXPECT_TRUE(Pdf().isEmpty());
}

} // namespace
