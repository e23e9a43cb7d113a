// ocr_test.cpp: the window-free steps of the elevation reading: the resampled sizes, the two pictures, the line
// removal, the result parser, the distribution into the panel's edits, the label's element choice, and the OCR
// program's runs through a fake runner.
#include "drawing/mcGrafika.h"
#include "ocr_pomoc.h"
#include "platform/textwidth.h"
#include "ui/wsOCR.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Outcome = platform::ProcessResult::Outcome;

namespace {

TEST(RozmiarOCR, SixSourceAndFocusCasesRoundHalvesToEven)
{
    struct Przypadek {
        ZrodloOCR zrodlo;
        bool jedna;
        int W;
        int H;
        QSize rozmiar;
    };
    const Przypadek przypadki[] = {
        {ZrodloOCR::Ekran, true, 300, 40, {225, 30}},   {ZrodloOCR::Ekran, false, 300, 40, {750, 100}},
        {ZrodloOCR::Wektor1, true, 300, 40, {338, 30}}, {ZrodloOCR::Wektor1, false, 300, 40, {750, 70}},
        {ZrodloOCR::Wektor2, true, 300, 40, {188, 20}}, {ZrodloOCR::Wektor2, false, 300, 40, {525, 55}},
        {ZrodloOCR::Wektor2, true, 500, 40, {312, 20}}, {ZrodloOCR::Ekran, false, 7, 200, {4, 100}},
    };
    for (const Przypadek& p : przypadki) {
        EXPECT_EQ(RozmiarOCR(p.zrodlo, p.jedna, p.W, p.H), p.rozmiar)
            << "source " << int(p.zrodlo) << " focus " << p.jedna << " " << p.W << "x" << p.H;
    }
}

// The box of the pixels with red at most 240.
QRect Tusz(const QImage& obraz)
{
    QRect r;
    for (int y = 0; y < obraz.height(); ++y) {
        for (int x = 0; x < obraz.width(); ++x) {
            if (qRed(obraz.pixel(x, y)) <= 240) {
                r |= QRect(x, y, 1, 1);
            }
        }
    }
    return r;
}

// A label's picture: two "numbers" (dark blocks) with a bar at row bar, an underline under the lower one.
QImage Etykieta(int gora, int bar, int dol)
{
    QImage p(200, 120, QImage::Format_ARGB32);
    p.fill(qRgba(255, 255, 255, 255));
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 200; ++x) {
            const bool liczbaG = x >= 20 && x < 80 && y >= gora && y < gora + 20;
            const bool liczbaD = x >= 30 && x < 110 && y >= dol && y < dol + 20;
            const bool kreska = bar >= 0 && x >= 5 && x < 190 && (y == bar || y == bar + 1);
            const bool podkreslenie = x >= 10 && x < 150 && y == 117;
            if (liczbaG || liczbaD || kreska || podkreslenie) {
                p.setPixel(x, y, qRgba(0, 0, 0, 255));
            }
        }
    }
    return p;
}

TEST(ZlozObrazyOCR, NumbersSplitAtTheBarAndCutOutWithAMarginOfTheirHeight)
{
    const int t = WysokoscZnakowOCR;
    // The rectangle dragged high: the bar at row 70, well below the middle; the underline at row 117 is no bar.
    int koniecGory = 0;
    int poczatekDolu = 0;
    PodzialObrazu(Etykieta(40, 70, 85), koniecGory, poczatekDolu);
    EXPECT_EQ(koniecGory, 70);
    EXPECT_EQ(poczatekDolu, 72);
    const TObrazyOCR o = ZlozObrazyOCR(Etykieta(40, 70, 85), false);
    // 60 x 20 scaled to t high; 80 x 20 likewise; the bar and the underline gone.
    EXPECT_EQ(o.G.size(), QSize(3 * t + 2 * t, 3 * t));
    EXPECT_EQ(Tusz(o.G), QRect(t, t, 3 * t, t));
    EXPECT_EQ(o.D.size(), QSize(4 * t + 2 * t, 3 * t));
    EXPECT_EQ(Tusz(o.D), QRect(t, t, 4 * t, t));

    // No bar: split at the middle row.
    PodzialObrazu(Etykieta(20, -1, 70), koniecGory, poczatekDolu);
    EXPECT_EQ(koniecGory, 60);
    EXPECT_EQ(poczatekDolu, 60);

    // One value: the whole picture, both numbers, in D; a blank half gives a blank picture.
    const TObrazyOCR jedna = ZlozObrazyOCR(Etykieta(20, 50, 70), true);
    EXPECT_EQ(Tusz(jedna.D).top(), t);
    EXPECT_EQ(Tusz(jedna.D).height(), t);
    QImage pusty(50, 40, QImage::Format_ARGB32);
    pusty.fill(qRgba(255, 255, 255, 255));
    EXPECT_TRUE(Tusz(ZlozObrazyOCR(pusty, false).G).isEmpty());
}

// Black boxes (x, y, width, height) on a white picture.
QImage Bloki(int szerokosc, int wysokosc, std::initializer_list<QRect> bloki)
{
    QImage p(szerokosc, wysokosc, QImage::Format_ARGB32);
    p.fill(qRgba(255, 255, 255, 255));
    for (const QRect& b : bloki) {
        for (int y = b.top(); y <= b.bottom(); ++y) {
            for (int x = b.left(); x <= b.right(); ++x) {
                p.setPixel(x, y, qRgba(0, 0, 0, 255));
            }
        }
    }
    return p;
}

TEST(ZlozObrazyOCR, EachPartCountsItsLinesOfTextAndGlyphs)
{
    // Above the bar (rows 60-61): "1", "=" (two strokes over the same columns), "2", a comma's dot and a speck.
    // Below it: two lines of three glyphs, and beside the second a thin stroke four glyphs long (a bar turned with
    // its label), which is no glyph.
    const QImage p = Bloki(220, 150,
                           {{20, 20, 8, 30},
                            {40, 28, 14, 3},
                            {40, 38, 14, 3},
                            {60, 20, 16, 30},
                            {80, 46, 4, 6},
                            {100, 30, 1, 1},
                            {5, 60, 210, 2},
                            {20, 70, 16, 30},
                            {40, 70, 16, 30},
                            {60, 70, 16, 30},
                            {20, 105, 16, 30},
                            {40, 105, 16, 30},
                            {60, 105, 16, 30},
                            {90, 120, 120, 2}});
    const TObrazyOCR o = ZlozObrazyOCR(p, false);
    EXPECT_EQ(o.CzescG.Linie, 1);
    EXPECT_EQ(o.CzescG.Znaki, 4);
    EXPECT_EQ(o.CzescD.Linie, 2);
    EXPECT_EQ(o.CzescD.Znaki, 3);
    // One value: the whole picture holds three lines.
    EXPECT_EQ(ZlozObrazyOCR(p, true).CzescD.Linie, 3);

    // The value read accounts for the glyphs, and its part holds one line.
    EXPECT_TRUE(OdczytPelny(QStringLiteral("12,5"), o.CzescG));
    EXPECT_FALSE(OdczytPelny(QStringLiteral("1,2"), o.CzescG));
    EXPECT_FALSE(OdczytPelny(QString(), o.CzescG));
    EXPECT_FALSE(OdczytPelny(QStringLiteral("123,45"), o.CzescD));
}

TEST(ZlozObrazyOCR, AMinusRunIntoTheFirstDigitIsAGlyphOfItsOwn)
{
    // One value: a digit 30 high, 20 wide, and what stands at its left.
    const QRect cyfra(18, 20, 20, 30);
    struct Przypadek {
        const char* opis;
        std::initializer_list<QRect> bloki;
        int znaki;
    };
    const Przypadek przypadki[] = {
        {"a minus touching the digit at mid height", {{8, 33, 10, 4}, cyfra}, 2},
        {"a minus apart from the digit", {{4, 33, 10, 4}, cyfra}, 2},
        {"a digit alone", {cyfra}, 1},
        {"two digits run together", {{8, 20, 30, 30}}, 1},
        {"a \"4\": its bar at the left, its stroke rising from the bar's end",
         {{8, 40, 30, 4}, {30, 20, 5, 30}, {8, 28, 4, 12}, {12, 24, 4, 6}, {16, 20, 14, 4}},
         1},
        {"a serif \"4\": its bar's thin end, then its stroke rising step by step",
         {{8, 40, 32, 4},
          {10, 37, 3, 3},
          {13, 34, 3, 3},
          {16, 31, 3, 3},
          {19, 28, 3, 3},
          {22, 25, 3, 3},
          {25, 22, 3, 3},
          {28, 20, 5, 30}},
         1},
        {"a low stroke run into the digit, an underscore", {{8, 46, 10, 4}, cyfra}, 1},
    };
    for (const Przypadek& p : przypadki) {
        EXPECT_EQ(ZlozObrazyOCR(Bloki(60, 70, p.bloki), true).CzescD.Znaki, p.znaki) << p.opis;
    }
}

TEST(OdczytPelny, GlyphsMuchWiderThanTheValueReadHoldMoreThanIt)
{
    // Widths measured on labels of the screen at 13 pixels: glyphs that touch count as one, and only the width
    // shows what the reading dropped.
    struct Przypadek {
        const char* opis;
        const char* odczyt;
        TCzescOCR czesc;
        double rozciagniecie;
        bool pelny;
    };
    const Przypadek przypadki[] = {
        {"\"i=1,2%\" read as \"-1,2\"", "-1,2", {1, 4, 3.43}, 1.0, false},
        {"\"rz d 140,85\" read as \"2140,85\"", "2140,85", {1, 6, 6.53}, 1.0, false},
        {"a fixed-pitch \"85,10\"", "85,10", {1, 5, 4.2}, 1.0, true},
        {"the same in a picture made 1.43 times wider", "85,10", {1, 5, 6.0}, 1.43, true},
        {"that width in a proportional picture", "85,10", {1, 5, 6.0}, 1.0, false},
    };
    for (const Przypadek& p : przypadki) {
        EXPECT_EQ(OdczytPelny(QString::fromUtf8(p.odczyt), p.czesc, p.rozciagniecie), p.pelny) << p.opis;
    }
}

TEST(ObrazPrzeciety, GlyphInkOnTheBorderCutsTheLabelALineDoesNot)
{
    const QRect glyph1(20, 10, 12, 20);
    const QRect glyph2(40, 10, 12, 20);
    struct Przypadek {
        const char* opis;
        std::initializer_list<QRect> bloki;
        bool przeciety;
    };
    const Przypadek przypadki[] = {
        {"glyphs inside", {glyph1, glyph2}, false},
        {"the last glyph cut by the right border", {glyph1, glyph2, {64, 10, 6, 20}}, true},
        {"a glyph cut by the lower border", {glyph1, {40, 20, 12, 20}}, true},
        {"a glyph touching the upper border", {glyph1, {40, 0, 12, 20}}, true},
        {"a thin line across the picture", {glyph1, glyph2, {0, 35, 70, 2}}, false},
        {"a pipe along the left border, long and thin", {glyph1, {0, 0, 2, 40}}, false},
        {"a short stroke on the border", {glyph1, glyph2, {0, 35, 20, 2}}, true},
        {"a line and no glyph", {{0, 35, 70, 2}}, true},
        {"blank", {}, false},
    };
    for (const Przypadek& p : przypadki) {
        EXPECT_EQ(ObrazPrzeciety(Bloki(70, 40, p.bloki)), p.przeciety) << p.opis;
    }
}

TEST(UsunLinie, LongFirstDarkRunIsWhitenedToTheRowsEnd)
{
    QImage obraz(20, 5, QImage::Format_ARGB32);
    obraz.fill(qRgba(255, 255, 255, 255));
    const QRgb ciemny = qRgba(0, 0, 0, 128);
    for (int x = 3; x < 13; ++x) {
        obraz.setPixel(x, 0, ciemny); // run of 10 = half the width: whitened
    }
    obraz.setPixel(16, 0, ciemny); // after the run: whitened with it
    for (int x = 3; x < 12; ++x) {
        obraz.setPixel(x, 1, ciemny); // run of 9: kept
    }
    obraz.setPixel(15, 1, ciemny);
    for (int x = 5; x < 15; ++x) {
        obraz.setPixel(x, 3, qRgba(240, 0, 0, 255)); // red 240 still counts as dark
        obraz.setPixel(x, 4, qRgba(241, 0, 0, 255)); // red 241 is background
    }
    const QImage przed = obraz;

    UsunLinie(obraz);

    for (int x = 0; x < 20; ++x) {
        EXPECT_EQ(qRed(obraz.pixel(x, 0)), 255) << x;
        EXPECT_EQ(qAlpha(obraz.pixel(x, 0)), (x >= 3 && x < 13) || x == 16 ? 128 : 255) << "alpha kept at " << x;
        EXPECT_EQ(obraz.pixel(x, 1), przed.pixel(x, 1)) << x;
        EXPECT_EQ(obraz.pixel(x, 2), przed.pixel(x, 2)) << x;
        EXPECT_EQ(qRed(obraz.pixel(x, 3)), 255) << x;
        EXPECT_EQ(obraz.pixel(x, 4), przed.pixel(x, 4)) << x;
    }
}

TEST(RzednaZWyniku, OnlyElevationsAsMapsPrintThemPass)
{
    // Points and blanks become commas; one to three decimals; no bare integer, fragment or other text.
    const std::pair<const char*, const char*> przypadki[] = {
        {"123.45", "123,45"},
        {"123 45", "123,45"},
        {"98,7", "98,7"},
        {"-5.5", "-5,5"},
        {"1234.567", "1234,567"},
        {"104", ""},
        {"12348", ""},
        {",1", ""},
        {"4,", ""},
        {".5", ""},
        {"12.3456", ""},
        {"1.2.3", ""},
        {"12a", ""},
        {"Rz=104.37", ""},
        {" 123.45", ""},
        {"-", ""},
        {"", ""},
        {"12345,6", ""},
        {"K12", ""},
        {"-34,2m", ""},
    };
    for (const auto& [wynik, rzedna] : przypadki) {
        EXPECT_EQ(RzednaZWyniku(QString::fromUtf8(wynik)), QString::fromUtf8(rzedna)) << wynik;
    }
}

TEST(ParaRzednych, GroundAboveTheBottomByAtMostThirtyMetres)
{
    EXPECT_TRUE(ParaRzednych("104,20", "101,80"));
    EXPECT_TRUE(ParaRzednych("130,5", "100,5"));
    EXPECT_FALSE(ParaRzednych("130,51", "100,5"));
    EXPECT_FALSE(ParaRzednych("101,80", "104,20"));
    EXPECT_FALSE(ParaRzednych("101,80", "101,80"));
    EXPECT_FALSE(ParaRzednych("", "101,80"));
    EXPECT_FALSE(ParaRzednych("104,20", ""));
    EXPECT_TRUE(ParaRzednych("-1,5", "-3,25"));
}

TEST(RozdzielRzedne, BottomGoesToTheManholeTheOutletAndTheEnteredInlets)
{
    TPolaRzednych pola;
    pola.katy = {"0", "270", "90", "", "", ""};
    pola.rzDWlotow.fill(QStringLiteral("1,00"));
    pola.rzT = QStringLiteral("9,99");

    RozdzielRzedne(pola, QStringLiteral("123,45"), QStringLiteral("121,80"));

    EXPECT_EQ(pola.rzT, "123,45");
    EXPECT_EQ(pola.rzD, "121,80");
    // The connections not entered keep the bottoms typed into them.
    const std::array<QString, 6> oczekiwane = {"121,80", "121,80", "121,80", "1,00", "1,00", "1,00"};
    EXPECT_EQ(pola.rzDWlotow, oczekiwane);

    // A value missing: nothing read, nothing changes.
    pola.rzDWlotow = {"a", "b", "c", "d", "e", "f"};
    for (const auto& [t, d] : {std::pair{QString(), QString()}, std::pair{QString(), QStringLiteral("7")},
                               std::pair{QStringLiteral("9"), QString()}}) {
        RozdzielRzedne(pola, t, d);
        EXPECT_EQ(pola.rzT, "123,45");
        EXPECT_EQ(pola.rzD, "121,80");
        const std::array<QString, 6> bezZmian = {"a", "b", "c", "d", "e", "f"};
        EXPECT_EQ(pola.rzDWlotow, bezZmian);
    }

    // No outlet entered (its angle edit empty): its edit keeps what it holds.
    pola.katy = {"", "", "", "", "", "45"};
    RozdzielRzedne(pola, QStringLiteral("9"), QStringLiteral("7"));
    const std::array<QString, 6> bezWylotu = {"a", "b", "c", "d", "e", "7"};
    EXPECT_EQ(pola.rzDWlotow, bezWylotu);

    EXPECT_EQ(&PoleRzednej(pola, 0), &pola.rzT);
    EXPECT_EQ(&PoleRzednej(pola, 1), &pola.rzD);
    EXPECT_EQ(&PoleRzednej(pola, 5), &pola.rzDWlotow[3]);
}

std::unique_ptr<GElement> Obrys(uint8_t rodzaj, double x1, double y1, double x2, double y2)
{
    auto el = std::make_unique<GElement>();
    ZerujElement(*el);
    el->Rodzaj = rodzaj;
    el->Punkty = {{x1, y1, 0}, {x2, y1, 0}, {x2, y2, 0}, {x1, y2, 0}};
    if (rodzaj == rgLinia) {
        el->Punkty.resize(2);
    }
    UstalProstokatElementu(*el);
    return el;
}

TEST(WybierzWyciagOCR, OutlinesChooseClosedPolygonsInsideAndCopyTheirCounters)
{
    GGrafika wektor;
    wektor.Elementy.push_back(Obrys(rgWielokat, 0, 0, 100, 100));  // a glyph
    wektor.Elementy.push_back(Obrys(rgWielokat, 20, 20, 40, 40));  // its counter
    wektor.Elementy.push_back(Obrys(rgWielokat, 120, 0, 150, 50)); // touches the largest X: outside
    wektor.Elementy.push_back(Obrys(rgLinia, 10, 110, 90, 110));   // the bar, a line
    wektor.Elementy.push_back(Obrys(rgWielokat, -1, 0, 50, 50));   // starts left of the rectangle
    wektor.Elementy.back()->KolorPiora = 0x123456;
    const TProstokatRamki r{0, 150, 0, 150};
    GGrafika robocza;
    robocza.Elementy.push_back(Obrys(rgLinia, 0, 0, 1, 1)); // left over: emptied first

    ASSERT_EQ(WybierzWyciagOCR(wektor, r, QStringLiteral("OCRvec1"), robocza), 2u);
    ASSERT_EQ(robocza.Elementy.size(), 3u);
    for (size_t i = 0; i < 2; ++i) {
        const GElement& g = *robocza.Elementy[i];
        EXPECT_EQ(g.Stan, 7);
        EXPECT_EQ(g.GruboscPiora, 2);
        EXPECT_EQ(g.KolorPiora, 0xFFFFFF);
        EXPECT_EQ(g.StylPedzla, 0);
        EXPECT_EQ(g.KolorWypelnienia, 0);
    }
    EXPECT_EQ(robocza.Elementy[0]->Ramka, wektor.Elementy[0]->Ramka);
    const GElement& dziura = *robocza.Elementy[2];
    EXPECT_EQ(dziura.Ramka, wektor.Elementy[1]->Ramka);
    EXPECT_EQ(dziura.Stan, 7);
    EXPECT_EQ(dziura.StylPedzla, 0);
    EXPECT_EQ(dziura.KolorWypelnienia, 0xFFFFFF);
    EXPECT_EQ(dziura.GruboscPiora, 3);
    EXPECT_EQ(dziura.KolorPiora, 0);
    // The map keeps its own elements as they were.
    EXPECT_EQ(wektor.Elementy[0]->Stan, 0);
    EXPECT_EQ(wektor.Elementy[0]->KolorWypelnienia, 0xFFFFFF);

    // Every kind: the polygons filled as glyphs with their counter, the bar drawn black.
    ASSERT_EQ(WybierzWyciagOCR(wektor, r, QStringLiteral("OCRvec2"), robocza), 3u);
    ASSERT_EQ(robocza.Elementy.size(), 4u);
    EXPECT_EQ(robocza.Elementy[0]->KolorWypelnienia, 0);
    EXPECT_EQ(robocza.Elementy[0]->StylPedzla, 0);
    const GElement& bar = *robocza.Elementy[2];
    EXPECT_EQ(bar.Rodzaj, rgLinia);
    EXPECT_EQ(bar.GruboscPiora, 2);
    EXPECT_EQ(bar.KolorPiora, 0);
    EXPECT_EQ(bar.StylPedzla, 1);
    EXPECT_EQ(robocza.Elementy[3]->KolorWypelnienia, 0xFFFFFF);

    // A counter reaching the glyph's last decimetre: the exact points tell it is inside. A polygon in a counter
    // is black again; a box inside another's box but outside its outline is no counter.
    GGrafika obrysy;
    obrysy.Elementy.push_back(Obrys(rgWielokat, 0, 0, 10.9, 20));
    obrysy.Elementy.push_back(Obrys(rgWielokat, 2, 2, 10.6, 18));
    obrysy.Elementy.push_back(Obrys(rgWielokat, 4, 4, 6, 6));
    auto litera = Obrys(rgWielokat, 30, 0, 50, 20);
    litera->Punkty = {{30, 0, 0}, {50, 0, 0}, {30, 20, 0}};
    UstalProstokatElementu(*litera);
    obrysy.Elementy.push_back(std::move(litera));
    obrysy.Elementy.push_back(Obrys(rgWielokat, 45, 15, 48, 18));
    ASSERT_EQ(obrysy.Elementy[1]->Ramka.Right, obrysy.Elementy[0]->Ramka.Right);
    ASSERT_EQ(WybierzWyciagOCR(obrysy, TProstokatRamki{0, 60, 0, 30}, QStringLiteral("OCRvec1"), robocza), 5u);
    ASSERT_EQ(robocza.Elementy.size(), 7u);
    EXPECT_EQ(robocza.Elementy[5]->Ramka, obrysy.Elementy[1]->Ramka);
    EXPECT_EQ(robocza.Elementy[5]->KolorWypelnienia, 0xFFFFFF);
    EXPECT_EQ(robocza.Elementy[6]->Ramka, obrysy.Elementy[2]->Ramka);
    EXPECT_EQ(robocza.Elementy[6]->KolorWypelnienia, 0);

    // Cut by the rectangle: a glyph-sized polygon crossing its border (for OCRvec1 and OCRvec2), a text whose glyphs
    // do (OCRvec2 only); not a line, nor a polygon larger than the rectangle (a parcel around the label).
    bool przeciety = false;
    WybierzWyciagOCR(wektor, r, QStringLiteral("OCRvec1"), robocza, &przeciety);
    EXPECT_TRUE(przeciety) << "the polygon starting left of the rectangle";
    GGrafika mapa;
    mapa.Elementy.push_back(Obrys(rgWielokat, 10, 10, 40, 40));
    mapa.Elementy.push_back(Obrys(rgLinia, -50, 20, 300, 20));
    mapa.Elementy.push_back(Obrys(rgWielokat, -50, -50, 100, 120));
    const TProstokatRamki ramka{0, 60, 0, 50};
    for (const char* zrodlo : {"OCRvec1", "OCRvec2"}) {
        EXPECT_EQ(WybierzWyciagOCR(mapa, ramka, QString::fromUtf8(zrodlo), robocza, &przeciety), 1u);
        EXPECT_FALSE(przeciety) << zrodlo;
    }
    mapa.Elementy.push_back(Obrys(rgWielokat, 55, 10, 65, 40));
    WybierzWyciagOCR(mapa, ramka, QStringLiteral("OCRvec2"), robocza, &przeciety);
    EXPECT_TRUE(przeciety) << "a glyph across the right border";
    mapa.Elementy.pop_back();
    MiernikTekstu = platform::textWidthUtf8;
    auto napis = std::make_unique<GElement>();
    ZerujElement(*napis);
    napis->Rodzaj = rgTekst;
    napis->Tekst = "143,27";
    napis->WysokoscTekstu = 10;
    napis->WysokoscZaokraglona = 10;
    napis->Punkty = {{40, 30, 0}};
    UstalRamkeTekstu(*napis);
    UstalProstokatElementu(*napis);
    mapa.Elementy.push_back(std::move(napis));
    WybierzWyciagOCR(mapa, ramka, QStringLiteral("OCRvec2"), robocza, &przeciety);
    EXPECT_TRUE(przeciety) << "a text running out of the rectangle";
    WybierzWyciagOCR(mapa, ramka, QStringLiteral("OCRvec1"), robocza, &przeciety);
    EXPECT_FALSE(przeciety) << "texts are not drawn from outlines";
    // Wide enough for the text: the glyph and the text chosen, nothing cut.
    EXPECT_EQ(WybierzWyciagOCR(mapa, TProstokatRamki{0, 200, 0, 50}, QStringLiteral("OCRvec2"), robocza, &przeciety),
              2u);
    EXPECT_FALSE(przeciety);
    MiernikTekstu = nullptr;

    EXPECT_EQ(WybierzWyciagOCR(wektor, r, QStringLiteral("OCRrast"), robocza), 0u);
    EXPECT_TRUE(robocza.Elementy.empty());
    EXPECT_EQ(WybierzWyciagOCR(wektor, TProstokatRamki{200, 300, 200, 300}, QStringLiteral("OCRvec1"), robocza), 0u);
    EXPECT_TRUE(robocza.Elementy.empty());
}

class CzytajOCRTest : public ::testing::Test {
  protected:
    QString Plik(const QString& nazwa) const { return folder + nazwa; }

    QTemporaryDir katalog;
    QString folder = katalog.path() + QStringLiteral("/");
    FakeTesseract program;
};

TEST_F(CzytajOCRTest, BothPicturesRunSideBySideAsOneLineOfDigitsAndSeparators)
{
    program.Przygotuj(QStringLiteral("ocr_g"), QByteArray("123.45\r\nszum\n"));
    program.Przygotuj(QStringLiteral("ocr_d"), QByteArray("121.80\n"));
    program.CzekajNaRazem(2);

    const auto wyniki = CzytajOCR(program, QStringLiteral("/usr/bin/tesseract"), folder, {"ocr_g", "ocr_d"});

    ASSERT_EQ(wyniki.size(), 2u);
    EXPECT_TRUE(wyniki[0].Udany);
    EXPECT_EQ(wyniki[0].Linia, "123.45");
    EXPECT_TRUE(wyniki[1].Udany);
    EXPECT_EQ(wyniki[1].Linia, "121.80");
    EXPECT_EQ(program.RazemNajwiecej(), 2);
    for (const FakeTesseract::Wywolanie& w : program.Wywolania()) {
        EXPECT_EQ(w.program, "/usr/bin/tesseract");
        EXPECT_EQ(w.limit, 30s);
        const QString baza = QFileInfo(w.argumenty.value(1)).fileName();
        EXPECT_EQ(w.argumenty, QStringList({Plik(baza + ".bmp"), Plik(baza), "--psm", "7", "-c",
                                            "tessedit_char_whitelist=0123456789,.-"}));
    }
    EXPECT_EQ(program.Bazy(), QStringList({"ocr_d", "ocr_g"}));
}

TEST_F(CzytajOCRTest, FailedRunsAndMissingResultsGiveMessages)
{
    struct Przypadek {
        platform::ProcessResult wynik;
        bool piszeWynik;
        const char* blad;
    };
    const Przypadek przypadki[] = {
        {{Outcome::FailedToStart, -1}, false, "Nie można uruchomić programu tesseract!"},
        {{Outcome::TimedOut, -1}, false, "Program tesseract nie odczytał rzędnych w ciągu 30 s!"},
        {{Outcome::Crashed, -1}, true, "Program tesseract zakończył się błędem!"},
        {{Outcome::Finished, 1}, true, "Program tesseract zakończył się błędem!"},
        {{Outcome::Finished, 0}, false, "Brak wyniku odczytu rzędnych (ocr_d.txt)!"},
    };
    for (const Przypadek& p : przypadki) {
        // A result file of an earlier reading never passes for this run's.
        QFile stary(Plik("ocr_d.txt"));
        ASSERT_TRUE(stary.open(QIODevice::WriteOnly));
        stary.write("99.99\n");
        stary.close();
        program.Przygotuj(
            QStringLiteral("ocr_d"),
            FakeTesseract::Odpowiedz{p.wynik, p.piszeWynik ? std::optional<QByteArray>("1.5\n") : std::nullopt});
        const auto wyniki = CzytajOCR(program, QStringLiteral("/usr/bin/tesseract"), folder, {"ocr_d"});
        ASSERT_EQ(wyniki.size(), 1u);
        EXPECT_FALSE(wyniki[0].Udany) << p.blad;
        EXPECT_EQ(wyniki[0].Blad, QString::fromUtf8(p.blad));
    }

    // An empty result file (a blank picture) is a result: an empty line.
    program.Przygotuj(QStringLiteral("ocr_d"), QByteArray());
    const auto puste = CzytajOCR(program, QStringLiteral("/usr/bin/tesseract"), folder, {"ocr_d"});
    EXPECT_TRUE(puste[0].Udany);
    EXPECT_EQ(puste[0].Linia, "");
}

} // namespace
