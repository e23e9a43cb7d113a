// ocr_test.cpp: the window-free steps of the elevation reading: the resampled sizes, the two pictures, the line
// removal, the result parser, the distribution into the panel's edits, the label's element choice, and the OCR
// program's runs through a fake runner.
#include "drawing/mcGrafika.h"
#include "ocr_pomoc.h"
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

// A picture whose every pixel tells its own position: red 0, green the row, blue the column.
QImage Wzor(int w, int h)
{
    QImage p(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            p.setPixel(x, y, qRgba(0, y, x, 255));
        }
    }
    return p;
}

TEST(ZlozObrazyOCR, HalvesGoToTheirPicturesAtTheOffsetsOfTheSource)
{
    const QRgb bialy = qRgba(255, 255, 255, 255);
    // Height 55: the upper half is rnd(27.5) = 28 rows.
    const QImage P = Wzor(10, 55);
    struct Przypadek {
        ZrodloOCR zrodlo;
        QPoint g;
        QPoint d;
    };
    for (const Przypadek& p :
         {Przypadek{ZrodloOCR::Wektor2, {20, 20}, {20, 10}}, Przypadek{ZrodloOCR::Ekran, {20, 10}, {20, 5}}}) {
        const TObrazyOCR o = ZlozObrazyOCR(P, p.zrodlo, false);
        ASSERT_EQ(o.G.size(), QSize(50, 75));
        ASSERT_EQ(o.D.size(), QSize(50, 65));
        EXPECT_EQ(o.G.pixel(p.g), P.pixel(0, 0));
        EXPECT_EQ(o.G.pixel(p.g + QPoint(9, 27)), P.pixel(9, 27));
        EXPECT_EQ(o.G.pixel(p.g + QPoint(0, 28)), bialy) << "the upper half ends at row 27";
        EXPECT_EQ(o.G.pixel(p.g - QPoint(1, 0)), bialy);
        EXPECT_EQ(o.D.pixel(p.d), P.pixel(0, 28));
        EXPECT_EQ(o.D.pixel(p.d + QPoint(9, 26)), P.pixel(9, 54));
        EXPECT_EQ(o.D.pixel(p.d - QPoint(0, 1)), bialy);
    }

    // One value: the whole picture in D, h + 35 high; a transparent pixel replaces the white one under it.
    QImage Q = Wzor(10, 30);
    Q.setPixel(3, 3, qRgba(0, 0, 0, 0));
    const TObrazyOCR o = ZlozObrazyOCR(Q, ZrodloOCR::Ekran, true);
    ASSERT_EQ(o.D.size(), QSize(50, 65));
    EXPECT_EQ(o.D.pixel(20, 15), Q.pixel(0, 0));
    EXPECT_EQ(o.D.pixel(29, 44), Q.pixel(9, 29));
    EXPECT_EQ(o.D.pixel(23, 18), qRgba(0, 0, 0, 0));
    EXPECT_EQ(o.G.size(), QSize(50, 75));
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

TEST(RzednaZWyniku, PointsAndBlanksBecomeCommasAndOnlyNumbersPass)
{
    const std::pair<const char*, const char*> przypadki[] = {
        {"123.45", "123,45"}, {"123 45", "123,45"}, {"104", "104"},    {"-5.5", "-5,5"}, {".5", ",5"}, {"", ""},
        {"1.2.3", ""},        {"12a", ""},          {"Rz=104.37", ""}, {" 123.45", ""},  {"-", ""},    {"1..2", ""},
        {"12.", "12,"},
    };
    for (const auto& [wynik, rzedna] : przypadki) {
        EXPECT_EQ(RzednaZWyniku(QString::fromUtf8(wynik)), QString::fromUtf8(rzedna)) << wynik;
    }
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
    const std::array<QString, 6> oczekiwane = {"121,80", "121,80", "121,80", "", "", ""};
    EXPECT_EQ(pola.rzDWlotow, oczekiwane);

    // A bottom that is not a number empties the edits meant for it; the others stay.
    pola.rzDWlotow = {"a", "b", "c", "d", "e", "f"};
    RozdzielRzedne(pola, QString(), QString());
    EXPECT_EQ(pola.rzT, "");
    EXPECT_EQ(pola.rzD, "");
    const std::array<QString, 6> poNieliczbie = {"", "", "", "d", "e", "f"};
    EXPECT_EQ(pola.rzDWlotow, poNieliczbie);

    // No outlet entered (its angle edit empty): its edit is emptied by a number.
    pola.katy = {"", "", "", "", "", "45"};
    pola.rzDWlotow = {"a", "b", "c", "d", "e", "f"};
    RozdzielRzedne(pola, QString(), QStringLiteral("7"));
    const std::array<QString, 6> bezWylotu = {"", "", "", "", "", "7"};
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

    ASSERT_EQ(WybierzWyciagOCR(wektor, r, QStringLiteral("OCRvec2"), robocza), 3u);
    ASSERT_EQ(robocza.Elementy.size(), 3u);
    EXPECT_EQ(robocza.Elementy[2]->Rodzaj, rgLinia);
    for (const auto& g : robocza.Elementy) {
        EXPECT_EQ(g->Stan, 7);
        EXPECT_EQ(g->GruboscPiora, 2);
        EXPECT_EQ(g->KolorPiora, 0);
        EXPECT_EQ(g->StylPedzla, 1);
    }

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
