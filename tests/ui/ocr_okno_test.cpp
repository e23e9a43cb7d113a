// ocr_okno_test.cpp: the elevation-reading tool in the window: its check box and sources, a drag read by a fake OCR
// program (distribution, focus, a click, refusals, failures), and labels read end to end by the real tesseract: text
// elements, filled glyph outlines and the map panel's pixels, with a decimal comma or point, and the sample map's
// labels at the fitted zoom.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "drawing/przeksztalcenie.h"
#include "network/mcObiekty.h"
#include "ocr_pomoc.h"
#include "okno_z_mapa.h"
#include "platform/numbers.h"
#include "platform/process.h"
#include "ui/wsNarzedzia.h"
#include "ui/wsOCR.h"
#include "ui/wsWidok.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainterPath>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using Outcome = platform::ProcessResult::Outcome;
using platform::rnd;

namespace {

// The label of the tests: "123.45" over a bar over "121.80", text 30 map units high, its upper left corner at
// (1000, 1100).
constexpr double LewyEtykiety = 1000.0;
constexpr double GoraEtykiety = 1100.0;
constexpr double WysokoscNapisu = 30.0;

std::unique_ptr<GElement> Napis(const char* tekst, double x, double gora, double wysokosc)
{
    auto el = std::make_unique<GElement>();
    ZerujElement(*el);
    el->Rodzaj = rgTekst;
    el->Tekst = tekst;
    el->KolorPiora = 0;
    el->WagaCzcionki = 400;
    el->WysokoscTekstu = wysokosc;
    el->WysokoscZaokraglona = static_cast<uint16_t>(rnd(wysokosc));
    el->Punkty = {{x, gora, 0}};
    UstalRamkeTekstu(*el);
    UstalProstokatElementu(*el);
    return el;
}

std::unique_ptr<GElement> Wielokat(std::vector<DPunkt> punkty)
{
    auto el = std::make_unique<GElement>();
    ZerujElement(*el);
    el->Rodzaj = rgWielokat;
    el->KolorPiora = 0;
    el->KolorWypelnienia = 0;
    el->StylPedzla = 0;
    el->Punkty.assign(punkty.begin(), punkty.end());
    UstalProstokatElementu(*el);
    return el;
}

// The label as text elements with a bar line between them.
std::unique_ptr<GGrafika> EtykietaTekstowa(const char* teren = "123.45", const char* dno = "121.80")
{
    auto g = std::make_unique<GGrafika>();
    g->Elementy.push_back(Napis(teren, LewyEtykiety, GoraEtykiety, WysokoscNapisu));
    const double dol = GoraEtykiety - 2.2 * WysokoscNapisu;
    g->Elementy.push_back(Napis(dno, LewyEtykiety, dol, WysokoscNapisu));
    auto kreska = std::make_unique<GElement>();
    ZerujElement(*kreska);
    kreska->Rodzaj = rgLinia;
    kreska->KolorPiora = 0;
    const double y = GoraEtykiety - 1.6 * WysokoscNapisu;
    kreska->Punkty = {{LewyEtykiety, y, 0}, {g->Elementy[0]->Punkty[2].X, y, 0}};
    UstalProstokatElementu(*kreska);
    g->Elementy.push_back(std::move(kreska));
    g->UstalMinMax();
    return g;
}

// The label as filled glyph outlines, one polygon per contour (the font's outlines, not ours), and a filled bar.
std::unique_ptr<GGrafika> EtykietaObrysowa(const char* teren = "123.45", const char* dno = "121.80")
{
    auto g = std::make_unique<GGrafika>();
    QFont czcionka(QStringLiteral("Liberation Sans"));
    czcionka.setPixelSize(static_cast<int>(WysokoscNapisu));
    double prawy = LewyEtykiety;
    const auto dodaj = [&](const char* tekst, double linia) {
        QPainterPath sciezka;
        sciezka.addText(0, 0, czcionka, QString::fromUtf8(tekst));
        for (const QPolygonF& kontur : sciezka.toSubpathPolygons()) {
            std::vector<DPunkt> punkty;
            for (const QPointF& p : kontur) {
                punkty.push_back({LewyEtykiety + p.x(), linia - p.y(), 0});
            }
            g->Elementy.push_back(Wielokat(std::move(punkty)));
            prawy = std::max(prawy, static_cast<double>(g->Elementy.back()->Ramka.Right));
        }
    };
    dodaj(teren, GoraEtykiety - WysokoscNapisu * 0.8);
    dodaj(dno, GoraEtykiety - WysokoscNapisu * 2.2);
    const double y = GoraEtykiety - 1.45 * WysokoscNapisu;
    g->Elementy.push_back(Wielokat({{LewyEtykiety, y, 0}, {prawy, y, 0}, {prawy, y + 2, 0}, {LewyEtykiety, y + 2, 0}}));
    g->UstalMinMax();
    return g;
}

class OdczytRzednych : public OknoZMapa {
  protected:
    void SetUp() override
    {
        OknoZMapa::SetUp();
        TFORMA::UstawProgramOCR(&program, QStringLiteral("/usr/bin/tesseract"));
    }
    void TearDown() override { TFORMA::UstawProgramOCR(nullptr, QString()); }

    void Mapa(std::unique_ptr<GGrafika> g)
    {
        PodkladMapy->Wektor = std::move(g);
        PodkladMapy->JestWektor = 1;
        PodkladMapy->Pokaz = 1;
        UstalZasieg();
    }
    // The view at a zoom with the label's upper left corner near the panel's pixel (150, 250).
    void Widok(double zoom)
    {
        WspPowiekszenia = zoom;
        PrzesuniecieX = rnd(150 * WspolczynnikSkali - zoom * LewyEtykiety);
        PrzesuniecieY = rnd((WysokoscPanelu - 250) * WspolczynnikSkali - zoom * GoraEtykiety);
        forma.NarysujMape();
    }
    static QPoint Piksel(double x, double y)
    {
        const TPunktEkranu p = TPrzeksztalcenieWidoku::Biezace().NaPiksele(x, y);
        return QPoint(rnd(p.X), rnd(p.Y));
    }
    // The tool on through its check box, with the source chosen.
    void Wlacz(const QString& zrodlo)
    {
        forma.STUDNIA->show();
        forma.ChB_OdczytRzedn->setChecked(false);
        forma.ChB_OdczytRzedn->click();
        ASSERT_EQ(TrybNarzedzia, tnOdczytRzednych);
        forma.CB_RodzajeOCR->setCurrentText(zrodlo);
        ASSERT_EQ(forma.CB_RodzajeOCR->currentText(), zrodlo);
    }
    // A left drag on the map panel from a to b, with one move between.
    void Przeciagnij(QPoint a, QPoint b)
    {
        QTest::mouseMove(forma.MAPA_pbxMapa, a);
        QTest::mousePress(forma.MAPA_pbxMapa, Qt::LeftButton, Qt::NoModifier, a);
        QTest::mouseMove(forma.MAPA_pbxMapa, (a + b) / 2);
        QTest::mouseMove(forma.MAPA_pbxMapa, b);
        QTest::mouseRelease(forma.MAPA_pbxMapa, Qt::LeftButton, Qt::NoModifier, b);
    }
    // A drag around the test label, a margin of map units around it.
    void PrzeciagnijWokolEtykiety(double margines = 12.0)
    {
        const GGrafika& w = *PodkladMapy->Wektor;
        Przeciagnij(Piksel(w.Minimum.X - margines, w.Maksimum.Y + margines),
                    Piksel(w.Maksimum.X + margines, w.Minimum.Y - margines));
    }
    QString Plik(const char* nazwa) const { return FolderRoboczy + QString::fromUtf8(nazwa); }
    QStringList Rzedne() const
    {
        QStringList r = {forma.STUD_rzT->text(), forma.STUD_rzD->text()};
        for (const auto& w : forma.Wiersze) {
            r << w.rzD->text();
        }
        return r;
    }
    void UstawRzedne(const QStringList& r)
    {
        forma.STUD_rzT->setText(r[0]);
        forma.STUD_rzD->setText(r[1]);
        for (size_t i = 0; i < forma.Wiersze.size(); ++i) {
            forma.Wiersze[i].rzD->setText(r[static_cast<int>(i) + 2]);
        }
    }
    QStringList Komunikaty() const { return srodowisko.dialogi.texts(platform::ScriptedDialogs::Kind::Message); }

    FakeTesseract program;
    LokalizacjaPolska lokalizacja;
};

TEST_F(OdczytRzednych, CheckBoxTurnsTheToolOnAndOffAndListsTheSources)
{
    forma.STUDNIA->show();
    forma.ChB_OdczytRzedn->click();
    EXPECT_EQ(TrybNarzedzia, tnOdczytRzednych);
    EXPECT_EQ(forma.MAPA_pbxMapa->NumerKursora(), 24);
    EXPECT_EQ(Pozycje(forma.CB_RodzajeOCR), QStringList({"OCRrast"}));

    forma.ChB_OdczytRzedn->click();
    EXPECT_EQ(TrybNarzedzia, tnBrak);
    EXPECT_EQ(forma.MAPA_pbxMapa->NumerKursora(), 0);

    Mapa(EtykietaTekstowa());
    forma.ChB_OdczytRzedn->click();
    EXPECT_EQ(Pozycje(forma.CB_RodzajeOCR), QStringList({"OCRvec1", "OCRvec2", "OCRrast"}));
    EXPECT_EQ(forma.CB_RodzajeOCR->currentIndex(), 0);
    PowrotDoEdycji = 1;
    forma.ChB_OdczytRzedn->click();
    EXPECT_EQ(TrybNarzedzia, tnEdycja);
    EXPECT_EQ(forma.MAPA_pbxMapa->NumerKursora(), 26);

    // Set by the program (the panel's filling), the check box does not switch the tool.
    forma.ChB_OdczytRzedn->setChecked(true);
    EXPECT_EQ(TrybNarzedzia, tnEdycja);
}

TEST_F(OdczytRzednych, DragFillsTheManholeTheOutletAndTheEnteredInlets)
{
    Mapa(EtykietaTekstowa());
    Widok(1.0);
    Wlacz(QStringLiteral("OCRvec2"));
    forma.Wiersze[0].kat->setText(QStringLiteral("0"));
    forma.Wiersze[1].kat->setText(QStringLiteral("270"));
    forma.Wiersze[2].kat->setText(QStringLiteral("90"));
    for (size_t i = 3; i < 6; ++i) {
        forma.Wiersze[i].kat->clear();
    }
    UstawRzedne({"1", "2", "3", "4", "5", "6", "7", "8"});
    program.Przygotuj(QStringLiteral("ocr_g"), QByteArray("123.45\n"));
    program.Przygotuj(QStringLiteral("ocr_d"), QByteArray("121 80\n"));
    program.CzekajNaRazem(2);

    forma.MAPA_pbxMapa->setFocus(); // never takes it: no elevation edit has the focus
    PrzeciagnijWokolEtykiety();

    // The inlets not entered keep the bottoms typed into them.
    EXPECT_EQ(Rzedne(), QStringList({"123,45", "121,80", "121,80", "121,80", "121,80", "6", "7", "8"}));
    EXPECT_EQ(program.Bazy(), QStringList({"ocr_d", "ocr_g"}));
    EXPECT_EQ(program.RazemNajwiecej(), 2) << "the two pictures are read side by side";
    EXPECT_EQ(program.KursorPodczasOdczytu(), Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(TrybNarzedzia, tnOdczytRzednych) << "the tool stays on";
    EXPECT_EQ(RamkaWidoczna, 0);
    EXPECT_TRUE(GrafikaRobocza->Elementy.empty());
    // The pictures the program was given: 24-bit, the two-value heights, the extract painted.
    QImage g(Plik("ocr_g.bmp"));
    QImage d(Plik("ocr_d.bmp"));
    EXPECT_TRUE(QFile::exists(Plik("ocr.bmp")));
    EXPECT_EQ(g.height(), 3 * WysokoscZnakowOCR);
    EXPECT_EQ(d.height(), 3 * WysokoscZnakowOCR);
    EXPECT_EQ(g.depth(), 32);
    EXPECT_FALSE(g.hasAlphaChannel());
    EXPECT_EQ(forma.TekstStanu(0), QString());

    // A reading that is no manhole's pair writes neither value, changes no edit and says why: letters, a bare
    // integer (a lost comma), a fragment, the ground below the bottom, a depth over 30 m, and a pair that accounts
    // for five glyphs of the label's six (a digit dropped).
    const std::pair<const char*, const char*> niepewne[] = {
        {"12a", ""},          {"12348", "121.80"}, {"123.45", ",1"},    {"101.80", "104.20"},
        {"141.80", "101.80"}, {"123.45", "121.8"}, {"123.4", "121.80"},
    };
    const QStringList wpisane = {"1", "2", "3", "4", "5", "6", "7", "8"};
    for (const auto& [teren, dno] : niepewne) {
        UstawRzedne(wpisane);
        program.Przygotuj(QStringLiteral("ocr_g"), QByteArray(teren) + '\n');
        program.Przygotuj(QStringLiteral("ocr_d"), QByteArray(dno) + '\n');
        PrzeciagnijWokolEtykiety();
        EXPECT_EQ(Rzedne(), wpisane) << teren << " / " << dno;
        EXPECT_EQ(forma.TekstStanu(0), QStringLiteral("Odczyt niepewny: powiększ mapę i zaznacz etykietę ponownie"));
    }
}

TEST_F(OdczytRzednych, DragShowsTheBandAndReadsTheOrderedRectangle)
{
    Mapa(EtykietaTekstowa());
    Widok(1.0);
    Wlacz(QStringLiteral("OCRvec2"));
    program.Przygotuj(QStringLiteral("ocr_g"), QByteArray("104.10\n"));
    program.Przygotuj(QStringLiteral("ocr_d"), QByteArray("101.20\n"));
    // From the lower right to the upper left of the label.
    const GGrafika& w = *PodkladMapy->Wektor;
    const QPoint a = Piksel(w.Maksimum.X + 12, w.Minimum.Y - 12);
    const QPoint b = Piksel(w.Minimum.X - 12, w.Maksimum.Y + 12);
    const TPozycjaMyszy pa = TPrzeksztalcenieWidoku::Biezace().ZPikseli(a.x(), a.y());
    const TPozycjaMyszy pb = TPrzeksztalcenieWidoku::Biezace().ZPikseli(b.x(), b.y());

    QTest::mousePress(forma.MAPA_pbxMapa, Qt::LeftButton, Qt::NoModifier, a);
    EXPECT_EQ(KoniecRamki, (TPoint{-100000, -100000}));
    EXPECT_EQ(PoczatekRamki, (TPoint{rnd(pa.xw), rnd(pa.yw)}));
    QTest::mouseMove(forma.MAPA_pbxMapa, b);
    EXPECT_EQ(RamkaWidoczna, 1);
    EXPECT_EQ(KoniecRamki, (TPoint{rnd(pb.xw), rnd(pb.yw)}));
    QTest::mouseRelease(forma.MAPA_pbxMapa, Qt::LeftButton, Qt::NoModifier, b);

    EXPECT_EQ(RamkaWidoczna, 0);
    EXPECT_EQ(ProstokatRamki, (TProstokatRamki{rnd(pb.xw), rnd(pa.xw), rnd(pa.yw), rnd(pb.yw)}));
    // All three elements lay inside: the extract is the label, read as two values.
    EXPECT_TRUE(QFile::exists(Plik("ocr.bmp")));
    EXPECT_EQ(forma.STUD_rzT->text(), "104,10");
    EXPECT_EQ(forma.STUD_rzD->text(), "101,20");
}

TEST_F(OdczytRzednych, FocusInOneElevationEditReadsTheWholeRectangleIntoItOnly)
{
    Mapa(EtykietaTekstowa());
    Widok(1.0);
    Wlacz(QStringLiteral("OCRvec2"));
    forma.Wiersze[1].kat->setText(QStringLiteral("90"));
    const QStringList wpisane = {"1", "2", "3", "4", "5", "6", "7", "8"};
    UstawRzedne(wpisane);
    program.Przygotuj(QStringLiteral("ocr_d"), QByteArray("104.37\n"));
    forma.activateWindow();
    forma.Wiersze[3].rzD->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(forma.IndeksFokusuRzednej(), 5);

    // Around the lower number.
    const TRect& r = PodkladMapy->Wektor->Elementy[1]->Ramka;
    Przeciagnij(Piksel(r.Left - 8, r.Bottom + 6), Piksel(r.Right + 8, r.Top - 6));

    EXPECT_EQ(Rzedne(), QStringList({"1", "2", "3", "4", "5", "104,37", "7", "8"}));
    EXPECT_EQ(program.Bazy(), QStringList({"ocr_d"}));
    // One value: the whole picture in the bottom picture, cut out with its margin.
    EXPECT_EQ(QImage(Plik("ocr_d.bmp")).height(), 3 * WysokoscZnakowOCR);
    EXPECT_EQ(QApplication::focusWidget(), forma.Wiersze[3].rzD);

    // Around the whole label: two lines of text are no one value. Nothing is run, the edit keeps its value.
    UstawRzedne(wpisane);
    PrzeciagnijWokolEtykiety();
    EXPECT_EQ(program.Bazy(), QStringList({"ocr_d"}));
    EXPECT_EQ(Rzedne(), wpisane);
    EXPECT_EQ(forma.TekstStanu(0), QStringLiteral("Odczyt niepewny: powiększ mapę i zaznacz etykietę ponownie"));
}

TEST_F(OdczytRzednych, ClickWithoutDragAndTooSmallRectangleReadNothing)
{
    Mapa(EtykietaTekstowa());
    Widok(1.0);
    Wlacz(QStringLiteral("OCRrast"));
    UstawRzedne({"1", "2", "3", "4", "5", "6", "7", "8"});
    const QPoint p(200, 200);
    QTest::mouseMove(forma.MAPA_pbxMapa, p);
    EXPECT_EQ(forma.TekstStanu(0), QStringLiteral("Przeciągnij kursor z wciśniętym LPM aby wskazać rzędne do odczytu"));
    EXPECT_EQ(forma.TekstStanu(1), QStringLiteral("LPM - lewy przycisk myszki"));
    QTest::mousePress(forma.MAPA_pbxMapa, Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseRelease(forma.MAPA_pbxMapa, Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_TRUE(program.Wywolania().empty());
    EXPECT_FALSE(QFile::exists(Plik("ocr_g.bmp")));

    // One pixel high on the screen: refused with a hint, nothing run.
    Przeciagnij(QPoint(100, 200), QPoint(300, 201));
    EXPECT_TRUE(program.Wywolania().empty());
    EXPECT_TRUE(forma.TekstStanu(0).startsWith(QStringLiteral("Zaznaczony obszar jest za mały lub za duży")));
    EXPECT_EQ(Rzedne(), QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_TRUE(Komunikaty().isEmpty());
}

TEST_F(OdczytRzednych, ExtractOverTheSizeCapIsRefused)
{
    // A line 3000 units long becomes a picture 9000 pixels wide: refused before anything is run.
    auto g = EtykietaTekstowa();
    g->Elementy[2]->Punkty[1].X = LewyEtykiety + 3000;
    UstalProstokatElementu(*g->Elementy[2]);
    g->UstalMinMax();
    Mapa(std::move(g));
    Widok(0.2);
    Wlacz(QStringLiteral("OCRvec2"));
    PrzeciagnijWokolEtykiety(60.0);
    EXPECT_TRUE(program.Wywolania().empty());
    EXPECT_TRUE(forma.TekstStanu(0).startsWith(QStringLiteral("Zaznaczony obszar jest za mały lub za duży")));
    EXPECT_TRUE(GrafikaRobocza->Elementy.empty());
    EXPECT_TRUE(Komunikaty().isEmpty());
}

TEST_F(OdczytRzednych, OutlinesWithoutClosedPolygonsReadTheScreenPixels)
{
    Mapa(EtykietaTekstowa()); // texts and a line only
    Widok(2.0);
    Wlacz(QStringLiteral("OCRvec1"));
    program.Przygotuj(QStringLiteral("ocr_g"), QByteArray("104.10\n"));
    program.Przygotuj(QStringLiteral("ocr_d"), QByteArray("101.20\n"));
    PrzeciagnijWokolEtykiety();
    EXPECT_FALSE(QFile::exists(Plik("ocr.bmp")));
    EXPECT_EQ(forma.STUD_rzT->text(), "104,10");
    EXPECT_EQ(forma.STUD_rzD->text(), "101,20");

    // Digits a few pixels high on the screen are not read at all: the program is not run, the status says why.
    Widok(0.4);
    const size_t przed = program.Wywolania().size();
    UstawRzedne({"1", "2", "3", "4", "5", "6", "7", "8"});
    PrzeciagnijWokolEtykiety();
    EXPECT_EQ(program.Wywolania().size(), przed);
    EXPECT_EQ(Rzedne(), QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(forma.TekstStanu(0), QStringLiteral("Odczyt niepewny: powiększ mapę i zaznacz etykietę ponownie"));
}

TEST_F(OdczytRzednych, MissingOrFailingProgramShowsAMessageAndChangesNoEdit)
{
    Mapa(EtykietaTekstowa());
    Widok(1.0);
    Wlacz(QStringLiteral("OCRvec2"));
    forma.Wiersze[1].kat->setText(QStringLiteral("90"));
    const QStringList przed = {"1", "2", "3", "4", "5", "6", "7", "8"};
    UstawRzedne(przed);

    TFORMA::UstawProgramOCR(&program, QString());
    PrzeciagnijWokolEtykiety();
    EXPECT_EQ(Komunikaty(), QStringList({"Nie znaleziono programu tesseract, który odczytuje rzędne!"}));
    EXPECT_TRUE(program.Wywolania().empty());
    EXPECT_EQ(Rzedne(), przed);

    // The ground reads, the bottom fails: nothing is written.
    srodowisko.dialogi.clearLog();
    TFORMA::UstawProgramOCR(&program, QStringLiteral("/usr/bin/tesseract"));
    program.Przygotuj(QStringLiteral("ocr_g"), QByteArray("123.45\n"));
    program.Przygotuj(QStringLiteral("ocr_d"), FakeTesseract::Odpowiedz{{Outcome::Finished, 1}, std::nullopt});
    PrzeciagnijWokolEtykiety();
    EXPECT_EQ(Komunikaty(), QStringList({"Program tesseract zakończył się błędem!"}));
    EXPECT_EQ(Rzedne(), przed);

    // A real run of a program that is not there.
    srodowisko.dialogi.clearLog();
    platform::QtProcessRunner prawdziwy;
    TFORMA::UstawProgramOCR(&prawdziwy, QDir::temp().filePath(QStringLiteral("brak/tesseract")));
    PrzeciagnijWokolEtykiety();
    EXPECT_EQ(Komunikaty(), QStringList({"Nie można uruchomić programu tesseract!"}));
    EXPECT_EQ(Rzedne(), przed);

    // A real program that ends with a failure status and writes no result.
    srodowisko.dialogi.clearLog();
    const QString falsz = QStandardPaths::findExecutable(QStringLiteral("false"));
    ASSERT_FALSE(falsz.isEmpty());
    TFORMA::UstawProgramOCR(&prawdziwy, falsz);
    PrzeciagnijWokolEtykiety();
    EXPECT_EQ(Komunikaty(), QStringList({"Program tesseract zakończył się błędem!"}));
    EXPECT_EQ(Rzedne(), przed);
}

// ---- the real tesseract ----

class OdczytTesseractem : public OdczytRzednych {
  protected:
    void SetUp() override
    {
        OdczytRzednych::SetUp();
        tesseract = platform::findProgram(QStringLiteral("tesseract"));
        ASSERT_FALSE(tesseract.isEmpty()) << "tesseract is installed by scripts/setup";
        TFORMA::UstawProgramOCR(&UruchamianieOCR(), tesseract);
    }

    QString tesseract;
};

TEST_F(OdczytTesseractem, CommaAndPointLabelsFromEverySource)
{
    // Text elements (OCRvec2), filled glyph outlines (OCRvec1) and the map panel's pixels (OCRrast); a label printed
    // with a decimal comma must not come back a hundred times too large.
    struct Przypadek {
        const char* zrodlo;
        bool obrysy;
        double zoom;
        double margines;
        const char* teren;
        const char* dno;
    };
    const Przypadek przypadki[] = {
        {"OCRvec2", false, 1.0, 12.0, "134,62", "131,07"}, {"OCRvec2", false, 1.0, 12.0, "123.45", "121.80"},
        {"OCRvec1", true, 1.0, 12.0, "134,62", "131,07"},  {"OCRvec1", true, 1.0, 12.0, "123.45", "121.80"},
        {"OCRrast", false, 2.0, 6.0, "134,62", "131,07"},  {"OCRrast", false, 2.0, 6.0, "123.45", "121.80"},
    };
    for (const Przypadek& p : przypadki) {
        const std::string opis = std::string(p.zrodlo) + " " + p.teren + " / " + p.dno;
        Mapa(p.obrysy ? EtykietaObrysowa(p.teren, p.dno) : EtykietaTekstowa(p.teren, p.dno));
        Widok(p.zoom);
        Wlacz(QString::fromUtf8(p.zrodlo));
        UstawRzedne({"", "", "", "", "", "", "", ""});
        PrzeciagnijWokolEtykiety(p.margines);
        EXPECT_TRUE(Komunikaty().isEmpty()) << Komunikaty().join(u'\n').toStdString();
        EXPECT_EQ(forma.STUD_rzT->text(), QString::fromUtf8(p.teren).replace(u'.', u',')) << opis;
        EXPECT_EQ(forma.STUD_rzD->text(), QString::fromUtf8(p.dno).replace(u'.', u',')) << opis;
    }
}

TEST_F(OdczytTesseractem, OneNumberIntoTheFocusedEdit)
{
    Mapa(EtykietaTekstowa());
    Widok(1.5);
    for (const char* zrodlo : {"OCRvec2", "OCRrast"}) {
        Wlacz(QString::fromUtf8(zrodlo));
        UstawRzedne({"", "", "", "", "", "", "", ""});
        forma.activateWindow();
        forma.STUD_rzD->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(forma.IndeksFokusuRzednej(), 1);
        // Around the lower number only.
        const TRect& r = PodkladMapy->Wektor->Elementy[1]->Ramka;
        Przeciagnij(Piksel(r.Left - 8, r.Bottom + 6), Piksel(r.Right + 8, r.Top - 6));
        EXPECT_TRUE(Komunikaty().isEmpty()) << Komunikaty().join(u'\n').toStdString();
        EXPECT_EQ(Rzedne(), QStringList({"", "121,80", "", "", "", "", "", ""})) << zrodlo;
    }
}

TEST_F(OdczytTesseractem, SampleMapLabelsReadAtTheFittedZoom)
{
    // Each label of the sample map, ground elevation over a bar over bottom elevation, read from the text elements
    // and from the panel's pixels at the zoom the import fits the map to a 1600 x 1000 window. The map is only
    // panned, so that the manhole panel leaves the label uncovered; the rectangle has a small margin, as a user's.
    PokazOknoNarzedzi(forma, 1600, 1000);
    Importuj(MapaPrzykladowa);
    ASSERT_TRUE(PodkladMapy->JestWektor && PodkladMapy->Wektor);
    const double zoom = WspPowiekszenia;
    ASSERT_LT(zoom, 2.0);
    static const QRegularExpression liczba(QStringLiteral("^[0-9]+,[0-9]{2}$"));
    std::vector<std::pair<const GElement*, const GElement*>> etykiety;
    for (const auto& gora : PodkladMapy->Wektor->Elementy) {
        if (gora->Rodzaj != rgTekst || !liczba.match(QString::fromStdString(gora->Tekst)).hasMatch()) {
            continue;
        }
        for (const auto& dol : PodkladMapy->Wektor->Elementy) {
            if (dol->Rodzaj == rgTekst && dol.get() != gora.get() && dol->Ramka.Left == gora->Ramka.Left &&
                dol->Ramka.Bottom < gora->Ramka.Bottom && gora->Ramka.Bottom - dol->Ramka.Bottom < 60) {
                etykiety.emplace_back(gora.get(), dol.get());
            }
        }
    }
    ASSERT_EQ(etykiety.size(), 6u);
    for (const auto& [gora, dol] : etykiety) {
        // The bar is a little longer than the numbers.
        const double lewy = gora->Ramka.Left - 8;
        const double prawy = std::max(gora->Ramka.Right, dol->Ramka.Right) + 14;
        const double gorny = gora->Ramka.Bottom + 6;
        const double dolny = dol->Ramka.Top - 6;
        WspPowiekszenia = zoom;
        PrzesuniecieX = rnd(400 * WspolczynnikSkali - zoom * lewy);
        PrzesuniecieY = rnd((WysokoscPanelu - 400) * WspolczynnikSkali - zoom * gorny);
        forma.NarysujMape();
        for (const char* zrodlo : {"OCRvec2", "OCRrast"}) {
            Wlacz(QString::fromUtf8(zrodlo));
            UstawRzedne({"", "", "", "", "", "", "", ""});
            Przeciagnij(Piksel(lewy, gorny), Piksel(prawy, dolny));
            EXPECT_TRUE(Komunikaty().isEmpty()) << Komunikaty().join(u'\n').toStdString();
            EXPECT_EQ(forma.STUD_rzT->text(), QString::fromStdString(gora->Tekst)) << zrodlo;
            EXPECT_EQ(forma.STUD_rzD->text(), QString::fromStdString(dol->Tekst)) << zrodlo;
        }
    }
}

} // namespace

namespace {

// A label of a table written by tests/tools/dxf_etykiety_rzednych*.py: what the reading must give, the label's
// extents in the file's metres and how the test's rectangle cuts it ("prawa": through the last digits, "dolna":
// through the bottom number, empty: not at all).
struct TEtykietaTabeli {
    QString id;
    bool obrysy = false;
    QString teren;
    QString dno;
    double lewy = 0, prawy = 0, dolny = 0, gorny = 0;
    QString ciecie;
};

std::vector<TEtykietaTabeli> TabelaEtykiet(const QString& nazwa)
{
    std::vector<TEtykietaTabeli> wynik;
    QFile plik(QStringLiteral(KWT_FIXTURES "/ui/") + nazwa + QStringLiteral(".tsv"));
    if (!plik.open(QIODevice::ReadOnly)) {
        return wynik;
    }
    for (const QByteArray& wiersz : plik.readAll().split('\n')) {
        const QStringList p = QString::fromUtf8(wiersz).split(u'\t');
        if (p.size() != 9 || p[0].startsWith(u'#')) {
            continue;
        }
        wynik.push_back({p[0], p[1] == QStringLiteral("obrys"), p[2], p[3], p[4].toDouble(), p[5].toDouble(),
                         p[6].toDouble(), p[7].toDouble(), p[8]});
    }
    return wynik;
}

} // namespace

// Each label of a table read by the real tesseract: TEXT labels from OCRvec2 and the panel's pixels, glyph outlines
// from all three sources, each at two zooms, in a loose rectangle (a little high) and in one drawn tight around the
// label's pixels. The edits hold typed values before every reading, the outlet and the first inlet entered: every
// value written must be right, and a reading that writes nothing must leave every edit as it was.
class OdczytTabeli : public OdczytTesseractem {
  protected:
    void CzytajTabele(const QString& nazwa, size_t etykiet, int dobrychNajmniej)
    {
        PokazOknoNarzedzi(forma, 1600, 1000);
        Importuj(QStringLiteral(KWT_FIXTURES "/ui/") + nazwa + QStringLiteral(".dxf"));
        ASSERT_TRUE(PodkladMapy->JestWektor && PodkladMapy->Wektor);
        const std::vector<TEtykietaTabeli> tabela = TabelaEtykiet(nazwa);
        ASSERT_EQ(tabela.size(), etykiet);
        // The file's frame is 160 m wide and starts at its origin, which the import moves to the map's.
        const double k = PodkladMapy->Wektor->Maksimum.X / 160.0;
        ASSERT_GT(k, 0.0);
        WspPowiekszenia = 1.0;
        forma.NarysujMape();
        const double pikseleNaJednostke = Piksel(1000, 0).x() / 1000.0 - Piksel(0, 0).x() / 1000.0;
        ASSERT_GT(pikseleNaJednostke, 0.0);
        forma.Wiersze[0].kat->setText(QStringLiteral("0"));
        forma.Wiersze[1].kat->setText(QStringLiteral("90"));
        for (size_t i = 2; i < 6; ++i) {
            forma.Wiersze[i].kat->clear();
        }
        const QStringList wpisane = {"150,00", "148,00", "148,00", "148,00", "", "", "", ""};

        int dobre = 0;
        int puste = 0;
        QStringList bledne;
        QStringList wyczyszczone;
        QStringList przebieg;
        for (const TEtykietaTabeli& e : tabela) {
            for (const double wysokoscPikseli : {13.0, 34.0}) {
                // The digits are 2 m high.
                const double zoom = wysokoscPikseli / (2.0 * k * pikseleNaJednostke);
                const double m = 0.6;
                const double lewy = (e.lewy - m) * k;
                const double prawy = (e.prawy + m) * k;
                const double dolny = (e.dolny - m) * k;
                const double gorny = (e.gorny + 2 * m) * k;
                WspPowiekszenia = zoom;
                PrzesuniecieX = rnd(400 * WspolczynnikSkali - zoom * lewy);
                PrzesuniecieY = rnd((WysokoscPanelu - 400) * WspolczynnikSkali - zoom * gorny);
                forma.NarysujMape();
                QRect luzny(Piksel(lewy, gorny), Piksel(prawy, dolny));
                // The tight rectangle: 2 pixels around the label's dark pixels. The glyphs' right end leaves out the
                // rows of the bar, which may run past them.
                const QImage& panel = ObrazPanelu();
                QRect ciasny;
                int prawyZnakow = -1;
                for (int y = luzny.top(); y <= luzny.bottom(); ++y) {
                    QRect wiersz;
                    int ciemne = 0;
                    for (int x = luzny.left(); x <= luzny.right(); ++x) {
                        if (panel.rect().contains(x, y) && qGray(panel.pixel(x, y)) < 160) {
                            wiersz |= QRect(x, y, 1, 1);
                            ++ciemne;
                        }
                    }
                    ciasny |= wiersz;
                    if (ciemne > 0 && ciemne < luzny.width() / 2) {
                        prawyZnakow = std::max(prawyZnakow, wiersz.right());
                    }
                }
                ASSERT_FALSE(ciasny.isEmpty()) << e.id.toStdString();
                ciasny.adjust(-2, -2, 3, 3);
                if (e.ciecie == QStringLiteral("prawa")) {
                    // Through the middle of the last digits.
                    const int x = prawyZnakow - rnd(0.3 * wysokoscPikseli);
                    luzny.setRight(x);
                    ciasny.setRight(x);
                } else if (e.ciecie == QStringLiteral("dolna")) {
                    // Through the lower third of the bottom number's digits (below them hangs the comma's tail).
                    const int y = ciasny.bottom() - 3 - rnd(0.45 * wysokoscPikseli);
                    luzny.setBottom(y);
                    ciasny.setBottom(y);
                }
                const QStringList zrodla =
                    e.obrysy ? QStringList{"OCRvec1", "OCRvec2", "OCRrast"} : QStringList{"OCRvec2", "OCRrast"};
                for (const QString& zrodlo : zrodla) {
                    for (const QRect& r : {luzny, ciasny}) {
                        Wlacz(zrodlo);
                        UstawRzedne(wpisane);
                        Przeciagnij(r.topLeft(), r.bottomRight());
                        EXPECT_TRUE(Komunikaty().isEmpty()) << Komunikaty().join(u'\n').toStdString();
                        const QStringList po = Rzedne();
                        const QString opis = QStringLiteral("%1 %2 %3px %4:")
                                                 .arg(e.id, zrodlo)
                                                 .arg(wysokoscPikseli)
                                                 .arg(r == luzny ? QStringLiteral("loose") : QStringLiteral("tight"));
                        const QString tekst = opis + QStringLiteral(" %1 / %2").arg(po[0], po[1]);
                        przebieg << tekst;
                        if (po == wpisane) {
                            puste += 2;
                            continue;
                        }
                        for (const QString& pole : po.mid(0, 4)) {
                            if (pole.isEmpty()) {
                                wyczyszczone << tekst;
                                break;
                            }
                        }
                        for (const auto& [odczyt, wzor] : {std::pair{po[0], e.teren}, std::pair{po[1], e.dno}}) {
                            if (odczyt.isEmpty()) {
                                ++puste;
                            } else if (odczyt == wzor) {
                                ++dobre;
                            } else {
                                bledne << tekst;
                            }
                        }
                        // The outlet and the entered inlet take the bottom elevation; the other inlets keep theirs.
                        EXPECT_EQ(po.mid(2), QStringList({po[1], po[1], "", "", "", ""})) << tekst.toStdString();
                    }
                }
            }
        }
        std::printf("%s\nright %d, empty %d, wrong %lld, wiped %lld\n", qPrintable(przebieg.join(u'\n')), dobre, puste,
                    static_cast<long long>(bledne.size()), static_cast<long long>(wyczyszczone.size()));
        EXPECT_TRUE(bledne.isEmpty()) << bledne.join(u'\n').toStdString();
        EXPECT_TRUE(wyczyszczone.isEmpty()) << wyczyszczone.join(u'\n').toStdString();
        EXPECT_GE(dobre, dobrychNajmniej);
    }
};

TEST_F(OdczytTabeli, LabelsNobodyTunedForReadRightOrChangeNothing)
{
    // Labels written by ezdxf: TEXT and glyph outlines with a decimal comma or point, sans and serif, one turned 4
    // degrees; texts that are no elevations, three stacked values, values with a prefix or a unit, and labels cut by
    // the rectangle. Of the 176 elevation values of the first twelve labels, the reading that wrote every number it
    // got read 146 right (and 27 values wrong); the one that writes only elevations read 164 right, and so does this
    // one.
    CzytajTabele(QStringLiteral("etykiety_rzednych"), 23, 164);
}

TEST_F(OdczytTabeli, LabelsOfOtherFontsSizesSignsAndNeighboursReadRightOrChangeNothing)
{
    // Other fonts and heights, one decimal, four digits, negative values, leader lines and texts beside the label
    // (tests/tools/dxf_etykiety_rzednych_inne.py). On the panel's pixels a small "-0,35" runs its minus into the
    // zero, and tesseract reads "0,35": such a reading stays empty. 416 of the 488 values read right.
    CzytajTabele(QStringLiteral("etykiety_inne"), 24, 416);
}
