// pliki_test.cpp: drawings in text files of one value a line: the bytes Free Pascal writes for the same drawing,
// round trips of every kind, the older and MCF layouts, and damaged files that leave the drawing as it was.
#include "common/pliki.h"
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using platform::InOutError;
using platform::LineReader;
using platform::LineWriter;

namespace {

// The Free Pascal file as it reads back: pen style 6 (code 7) comes back as 0.
QByteArray PoOdczycie(QByteArray mgf)
{
    const qsizetype i = mgf.indexOf("\r\n0\r\n7\r\n-3\r\n");
    EXPECT_GE(i, 0);
    mgf[i + 5] = '0';
    return mgf;
}

QString Fixture(const char* nazwa)
{
    return QStringLiteral(KWT_FIXTURES "/drawing/") + QString::fromLatin1(nazwa);
}

GElement& Dodaj(GGrafika& g, uint8_t rodzaj, int32_t warstwa, TRect ramka, uint8_t grubosc, TColor kolor, int32_t styl,
                std::vector<DPunkt> punkty)
{
    auto e = std::make_unique<GElement>();
    e->Rodzaj = rodzaj;
    e->Warstwa = warstwa;
    e->Ramka = ramka;
    e->GruboscPiora = grubosc;
    e->KolorPiora = kolor;
    e->StylPiora = styl;
    e->Punkty.assign(punkty.begin(), punkty.end());
    g.Elementy.push_back(std::move(e));
    return *g.Elementy.back();
}

// The drawing that tests/tools/fpc_mgf/fpc_mgf.pas writes.
void Rysunek(GGrafika& g)
{
    Dodaj(g, rgPunkt, 3, {10, 20, 10, 20}, 1, 255, 0, {{10, 20}});
    GElement& linia = Dodaj(g, rgLinia, -1, {0, 0, 100, 50}, 2, 65280, 1, {{0, 0}, {100, 50}});
    linia.NazwaTypuLinii = "KRESKOWA";
    linia.WzorLinii = {15, 5}; // not stored in this layout
    Dodaj(g, rgLamana, 0, {0, 0, 30, 40}, 1, 0, 2, {{0, 0}, {30, 0}, {30, 40}}).Promien = 12.5;
    GElement& prostokat = Dodaj(g, rgProstokat, 0, {0, 0, 100, 50}, 1, 0, 3, {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    prostokat.SkalaKreskowania = 100;
    prostokat.KolorWypelnienia = 16777215;
    prostokat.StylPedzla = 1;
    prostokat.Srodek = {50, 25};
    GElement& elipsa = Dodaj(g, rgElipsa, 0, {160, 80, 240, 120}, 1, 0, 4, {{1, 1}, {2, 2}});
    elipsa.SkalaKreskowania = 100;
    elipsa.KolorWypelnienia = 33023;
    elipsa.StylPedzla = 5;
    elipsa.Obrot = 30;
    elipsa.Srodek = {200, 100};
    elipsa.Promienie = {40, 20};
    GElement& wielokat = Dodaj(g, rgWielokat, 0, {0, 0, 10, 10}, 1, 0, 6, {{0, 0}, {10, 0}, {5, 10}});
    wielokat.SkalaKreskowania = -3;
    wielokat.KolorWypelnienia = -2147483643;
    wielokat.StylPedzla = 6;
    wielokat.Obrot = 45;
    wielokat.Srodek = {5, 3.3333333333333335};
    GElement& zaokr = Dodaj(g, rgZaokraglonyProstokat, 0, {0, 0, 20, 10}, 1, 0, 7, {{0, 0}, {20, 10}, {4, 4}});
    zaokr.KolorWypelnienia = 12632256;
    zaokr.StylPedzla = 7;
    GElement& luk = Dodaj(g, rgLuk, 2, {0, 0, 30, 30}, 3, 16711680, 0,
                          {{30, 0}, {21.213203435596427, 21.213203435596427}, {0, 30}});
    luk.Promien = 30;
    luk.NazwaTypuLinii = "Łuk";
    GElement& wycinek = Dodaj(g, rgWycinek, 0, {0, 0, 20, 20}, 1, 0, 2, {{0, 0}, {20, 20}, {20, 10}, {10, 20}});
    wycinek.KolorWypelnienia = 255;
    GElement& cieciwa = Dodaj(g, rgCieciwa, 0, {0, 0, 20, 20}, 1, 0, 0, {{0, 0}, {20, 20}, {20, 10}, {10, 20}});
    cieciwa.KolorWypelnienia = 65535;
    cieciwa.StylPedzla = 2;
    GElement& tekst = Dodaj(g, rgTekst, 0, {5, 5, 60, 30}, 1, 128, 0, {{5, 5}, {5, 30}, {60, 30}, {60, 5}});
    tekst.Obrot = 15;
    tekst.KatTekstu = 3450;
    tekst.OrientacjaTekstu = 900;
    tekst.WysokoscTekstu = 24.6;
    tekst.WysokoscZaokraglona = 25;
    tekst.WagaCzcionki = 400;
    tekst.Podkreslenie = 1;
    tekst.Kursywa = 1;
    tekst.ZestawZnakow = 238;
    tekst.TrybTekstu = 1;
    tekst.NazwaCzcionki = "Arial Narrow";
    tekst.Tekst = "Rzędna 118,75 m n.p.m.";
    Dodaj(g, rgEtykieta, 0, {0, 0, 40, 10}, 1, 0, 0, {{0, 0}, {40, 0}, {40, -10}, {0, -10}, {2, -2}});
    GElement& wymiar = Dodaj(g, rgWymiar, 0, {0, 0, 100, 10}, 1, 0, 0,
                             {{0, 0}, {100, 0}, {5, 2}, {5, -2}, {95, 2}, {95, -2}, {50, 10}});
    wymiar.WysokoscZaokraglona = 12;
    wymiar.WagaCzcionki = 800;
    wymiar.Kursywa = 1;
    wymiar.TrybTekstu = 1;
    wymiar.NazwaCzcionki = "Arial Narrow";
    wymiar.Tekst = "100,00";
    Dodaj(g, rgZnacznik, 0, {0, 0, 0, 0}, 1, 0, 0, {});
}

class PlikiTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        UstawDomyslne(5);
        ASSERT_TRUE(katalog.isValid());
    }
    QString Plik(const char* nazwa) const { return katalog.filePath(QString::fromLatin1(nazwa)); }
    QString Zapisz(const char* nazwa, const QByteArray& dane) const
    {
        QFile f(Plik(nazwa));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dane);
        return Plik(nazwa);
    }

    QTemporaryDir katalog;
    void TearDown() override { katalog.setAutoRemove(!HasFailure()); }
};

// The elements' text through the writer, to compare drawings.
QByteArray Tresc(GGrafika& g)
{
    LineWriter w;
    g.DopiszDoPRO(w);
    return w.data();
}

TEST_F(PlikiTest, WritersGiveTheBytesFreePascalWritesForTheSameDrawing)
{
    GGrafika g;
    Rysunek(g);
    g.ZapiszMGF(Plik("r.mgf"));
    EXPECT_EQ(WczytajPlik(Plik("r.mgf")), WczytajPlik(Fixture("rysunek_fpc.mgf")));
    EXPECT_EQ(Tresc(g), WczytajPlik(Fixture("rysunek_fpc.mgf")));
    g.PodkladMGF(Plik("p.mgf"));
    EXPECT_EQ(WczytajPlik(Plik("p.mgf")), WczytajPlik(Fixture("podklad_fpc.mgf")));
}

TEST_F(PlikiTest, ReadingTheFreePascalFileGivesEveryKindBack)
{
    GGrafika g;
    g.CzytajMGF(Fixture("rysunek_fpc.mgf"));
    ASSERT_EQ(g.Elementy.size(), 14u);
    // Written again, the same bytes but for the pen style that does not come back.
    g.ZapiszMGF(Plik("again.mgf"));
    EXPECT_EQ(WczytajPlik(Plik("again.mgf")), PoOdczycie(WczytajPlik(Fixture("rysunek_fpc.mgf"))));

    const GElement& linia = *g.Elementy[1];
    EXPECT_EQ(linia.StylPiora, 1);
    EXPECT_TRUE(linia.WzorLinii.empty()) << "only the open-file reader gives dashes a pattern";
    EXPECT_EQ(linia.NazwaTypuLinii, "KRESKOWA");
    EXPECT_EQ(g.Elementy[2]->StylPiora, 2);
    EXPECT_EQ(g.Elementy[3]->StylPedzla, 1);
    // The ellipse: a 60-point outline about its centre, turned by 30 degrees.
    const GElement& elipsa = *g.Elementy[4];
    ASSERT_EQ(elipsa.Punkty.size(), 60u);
    const double t = 30 * std::numbers::pi / 180;
    EXPECT_NEAR(elipsa.Punkty[0].X, 200 + 40 * std::cos(t), 1e-9);
    EXPECT_NEAR(elipsa.Punkty[0].Y, 100 + 40 * std::sin(t), 1e-9);
    EXPECT_NEAR(elipsa.Punkty[15].X, 200 - 20 * std::sin(t), 1e-9);
    EXPECT_EQ(elipsa.StylPedzla, 5);
    // Pen style 6 is stored as 7 and comes back as 0.
    EXPECT_EQ(g.Elementy[5]->StylPiora, 0);
    EXPECT_EQ(g.Elementy[5]->KolorWypelnienia, -2147483643);
    EXPECT_EQ(g.Elementy[6]->StylPiora, 7);
    const GElement& tekst = *g.Elementy[10];
    EXPECT_EQ(tekst.WysokoscTekstu, 25.0);
    EXPECT_EQ(tekst.StylPedzla, 1);
    EXPECT_EQ(tekst.Tekst, "Rzędna 118,75 m n.p.m.");
    EXPECT_EQ(tekst.ZestawZnakow, 238);
    EXPECT_EQ(g.Elementy[8]->Punkty.size(), 4u);
    EXPECT_TRUE(g.Elementy[13]->Punkty.empty());
}

TEST_F(PlikiTest, OpenFileReaderGivesDashesTheirPatternAndEmptiesTheDrawingFirst)
{
    GGrafika g;
    Rysunek(g);
    LineWriter w;
    w.lineUtf8("przed");
    g.DopiszDoPRO(w);
    w.lineUtf8("po");
    GGrafika h;
    h.Elementy.push_back(std::make_unique<GElement>());
    h.ElementyWczytane.push_back(std::make_unique<GElement>());
    LineReader r = LineReader::fromBytes(w.data());
    EXPECT_EQ(r.line(), "przed");
    h.OdpiszOdPRO(r);
    EXPECT_EQ(r.line(), "po") << "the reader stops at the block's end";
    ASSERT_EQ(h.Elementy.size(), 14u);
    EXPECT_TRUE(h.ElementyWczytane.empty());
    EXPECT_EQ(h.Elementy[1]->WzorLinii, (std::vector<float>{15, 5}));
    EXPECT_EQ(h.Elementy[1]->WzorTypuLinii, (std::vector<float>{15, 5}));
    EXPECT_EQ(h.Elementy[1]->SkalaWzoru, 1.0);
    EXPECT_TRUE(h.Elementy[2]->WzorLinii.empty()) << "dotted, not dashed";

    // An empty drawing: one line; the named-file reader keeps its list, the open-file reader empties it.
    GGrafika pusta;
    pusta.ZapiszMGF(Plik("pusta.mgf"));
    EXPECT_EQ(WczytajPlik(Plik("pusta.mgf")), QByteArray("Brak elementów\r\n"));
    h.CzytajMGF(Plik("pusta.mgf"));
    EXPECT_EQ(h.Elementy.size(), 14u);
    LineReader r2 = LineReader::fromBytes("Brak elementów\r\n");
    h.OdpiszOdPRO(r2);
    EXPECT_TRUE(h.Elementy.empty());
}

TEST_F(PlikiTest, VariantWithOnlyFramedLabelsWritesAnEmptyCount)
{
    GGrafika g;
    Dodaj(g, rgEtykieta, 0, {}, 1, 0, 0, {{0, 0}});
    Dodaj(g, rgEtykieta, 0, {}, 1, 0, 0, {{0, 0}});
    g.PodkladMGF(Plik("p.mgf"));
    EXPECT_EQ(WczytajPlik(Plik("p.mgf")), QByteArray("Elementy\r\n-1\r\n"));
}

TEST_F(PlikiTest, ReadersTakeLineEndsOfEveryKindEmptyLinesBeforeNumbersAndWidePointLists)
{
    const QByteArray wzor = WczytajPlik(Fixture("rysunek_fpc.mgf"));
    QByteArray lf = wzor;
    lf.replace("\r\n", "\n");
    QByteArray cr = wzor;
    cr.replace("\r\n", "\r");
    QByteArray puste = wzor;
    puste.replace("\r\n1\r\n", "\r\n\r\n \t\r\n1\r\n");
    for (const QByteArray& dane : {lf, cr, puste}) {
        GGrafika g;
        g.CzytajMGF(Zapisz("x.mgf", dane));
        EXPECT_EQ(Tresc(g), PoOdczycie(wzor));
    }
    // More points than a 16-bit index holds.
    GGrafika duzy;
    std::vector<DPunkt> punkty(70000);
    for (size_t i = 0; i < punkty.size(); ++i) {
        punkty[i] = {double(i), -double(i)};
    }
    Dodaj(duzy, rgLamana, 0, {}, 1, 0, 0, punkty);
    duzy.ZapiszMGF(Plik("duzy.mgf"));
    GGrafika z;
    z.CzytajMGF(Plik("duzy.mgf"));
    ASSERT_EQ(z.Elementy.size(), 1u);
    ASSERT_EQ(z.Elementy[0]->Punkty.size(), 70000u);
    EXPECT_EQ(z.Elementy[0]->Punkty[69999].Y, -69999.0);
}

TEST_F(PlikiTest, DamagedFilesRaiseAndLeaveTheDrawingAsItWas)
{
    const QByteArray wzor = WczytajPlik(Fixture("rysunek_fpc.mgf"));
    GGrafika g;
    Rysunek(g);
    const QByteArray przed = Tresc(g);
    QByteArray zlaLiczba = wzor;
    zlaLiczba.replace("\r\n65280\r\n", "\r\n65x80\r\n");
    QByteArray duzyLicznik = wzor;
    duzyLicznik.replace("Elementy\r\n13\r\n", "Elementy\r\n4000000000\r\n");
    const QByteArray przypadki[] = {wzor.left(wzor.size() / 2), wzor.left(wzor.indexOf("Punkty") + 8), zlaLiczba,
                                    duzyLicznik, QByteArray("Elementy\r\n")};
    for (const QByteArray& dane : przypadki) {
        const QString plik = Zapisz("zly.mgf", dane);
        EXPECT_THROW(g.CzytajMGF(plik), InOutError);
        EXPECT_THROW(g.CzytajMGFold(plik), InOutError);
        LineReader r = LineReader::fromBytes(dane);
        EXPECT_THROW(g.OdpiszOdPRO(r), InOutError);
        LineReader r2 = LineReader::fromBytes(dane);
        EXPECT_THROW(g.OdpiszOdPROold(r2), InOutError);
        EXPECT_EQ(Tresc(g), przed);
    }
    EXPECT_THROW(g.CzytajMGF(Plik("brak.mgf")), InOutError);
    // A first line other than "Elementy", an empty file, a negative count.
    g.CzytajMGF(Zapisz("inny.mgf", "Rysunek\r\n3\r\n"));
    g.CzytajMGF(Zapisz("pusty.mgf", ""));
    EXPECT_EQ(Tresc(g), przed);
    g.CzytajMGF(Zapisz("ujemny.mgf", "Elementy\r\n-5\r\n"));
    EXPECT_TRUE(g.Elementy.empty());
}

TEST_F(PlikiTest, OlderLayoutReadersDifferInLineTypesPolygonRotationCentresAndLabelFrames)
{
    SkalaRysunku = 1000; // k = 2
    const QByteArray starszy = "Elementy\r\n5\r\n"
                               // line: real and line type
                               "2\r\n1\r\n0\r\n0\r\n10\r\n10\r\n1\r\n0\r\n2\r\n 7.5E+000\r\nKRESKA\r\n"
                               "Punkty\r\n1\r\n0\r\n0\r\n10\r\n10\r\n"
                               // rectangle and ellipse: no lines of their own
                               "4\r\n0\r\n0\r\n0\r\n4\r\n4\r\n1\r\n0\r\n0\r\nPunkty\r\n1\r\n0\r\n0\r\n4\r\n4\r\n"
                               "5\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\nBrak punktów\r\n"
                               // polygon: fill, brush code, rotation
                               "6\r\n0\r\n0\r\n0\r\n4\r\n4\r\n1\r\n0\r\n0\r\n255\r\n7\r\n45\r\n"
                               "Punkty\r\n2\r\n0\r\n0\r\n4\r\n0\r\n2\r\n3\r\n"
                               // text
                               "11\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n"
                               "0\r\n0\r\n0\r\n30\r\n0\r\n400\r\n0\r\n0\r\n0\r\n238\r\n1\r\nArial\r\nT\r\n"
                               "Brak punktów\r\n"
                               // framed label: fill, brush, text lines, three points
                               "12\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n16777215\r\n0\r\n"
                               "0\r\n0\r\n0\r\n10\r\n0\r\n400\r\n0\r\n0\r\n0\r\n238\r\n1\r\nArial\r\nS1\r\n"
                               "Punkty\r\n2\r\n100\r\n100\r\n150\r\n100\r\n150\r\n80\r\n";
    GGrafika a;
    a.CzytajMGFold(Zapisz("old.mgf", starszy));
    ASSERT_EQ(a.Elementy.size(), 6u);
    EXPECT_EQ(a.Elementy[0]->Promien, 7.5);
    EXPECT_EQ(a.Elementy[0]->NazwaTypuLinii, "Warstwa");
    EXPECT_EQ(a.Elementy[0]->Srodek.X, 5);
    EXPECT_EQ(a.Elementy[2]->Punkty.size(), 0u) << "the older ellipse is not rebuilt";
    EXPECT_EQ(a.Elementy[3]->Obrot, 0);
    EXPECT_EQ(a.Elementy[3]->StylPedzla, 1);
    EXPECT_EQ(a.Elementy[3]->Srodek.Y, 1);
    EXPECT_EQ(a.Elementy[4]->WysokoscTekstu, 30.0);
    EXPECT_EQ(a.Elementy[4]->StylPedzla, 0);
    EXPECT_EQ(a.Elementy[5]->Punkty.size(), 3u) << "only the open-file reader rebuilds label frames";

    GGrafika b;
    LineReader r = LineReader::fromBytes(starszy);
    b.OdpiszOdPROold(r);
    ASSERT_EQ(b.Elementy.size(), 6u);
    EXPECT_EQ(b.Elementy[0]->NazwaTypuLinii, "KRESKA");
    EXPECT_TRUE(b.Elementy[0]->WzorLinii.empty());
    EXPECT_EQ(b.Elementy[3]->Obrot, 45);
    const GElement& e = *b.Elementy[5];
    EXPECT_EQ(e.KatTekstu, 2700);
    EXPECT_EQ(e.OrientacjaTekstu, 2700);
    ASSERT_EQ(e.Punkty.size(), 5u);
    const DPunkt oczekiwane[] = {{100, 100}, {150, 100}, {150, 80}, {100, 80}, {102 + 10, 98}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(e.Punkty[i].X, oczekiwane[i].X) << i;
        EXPECT_EQ(e.Punkty[i].Y, oczekiwane[i].Y) << i;
    }
}

TEST(RamkaTekstuTest, TurnedLabelFramesAndShortPointLists)
{
    UstawDomyslne(5);
    SkalaRysunku = 500; // k = 1
    GElement el;
    el.Rodzaj = rgEtykieta;
    el.Srodek = {10, 10};
    el.Promienie = {20, 5};
    el.Obrot = 200;
    el.TrybTekstu = 1;
    el.WysokoscZaokraglona = 3;
    UstalRamkeTekstuPRO(el);
    ASSERT_EQ(el.Punkty.size(), 5u);
    EXPECT_EQ(el.KatTekstu, 2900);
    EXPECT_EQ(el.OrientacjaTekstu, 2900);
    // Point 4 before the turn: (30 - 1 - 3, 5 + 1); every point but 0 turned by 200 degrees about the centre.
    const double t = 200 * std::numbers::pi / 180;
    EXPECT_EQ(el.Punkty[0].X, 10);
    EXPECT_NEAR(el.Punkty[4].X, 10 + 16 * std::cos(t) - (-4) * std::sin(t), 1e-9);
    EXPECT_NEAR(el.Punkty[4].Y, 10 + 16 * std::sin(t) + (-4) * std::cos(t), 1e-9);
}

TEST_F(PlikiTest, McfLayoutMapsKindsAndSkipsItsIgnoredLines)
{
    auto rekord = [](int kod, const char* punkty, const char* pointy) {
        return QByteArray::number(kod) +
               "\r\n2\r\n255\r\n2\r\n65535\r\n7\r\nnic\r\n"
               "900\r\n900\r\n25\r\n0\r\n800\r\n1\r\n0\r\n0\r\n238\r\nArial\r\nOpis\r\n"
               "1\r\n2\r\n3\r\n4\r\nx\r\ny\r\nz\r\nw\r\n 2.5E+000\r\n" +
               punkty + pointy;
    };
    const QByteArray mcf = "Elementy\r\n3\r\n" + rekord(12, "Punkty\r\n0\r\n1\r\n2\r\n", "koniec\r\n") +
                           rekord(3, "Punkty\r\n-1\r\n", "Pointy\r\n1\r\na\r\nb\r\nc\r\nd\r\n") +
                           rekord(5, "cokolwiek\r\n", "Pointy\r\n-3\r\n") + rekord(11, "x\r\n", "y\r\n");
    GGrafika g;
    g.CzytajMCF(Zapisz("m.mcf", mcf));
    ASSERT_EQ(g.Elementy.size(), 4u);
    const GElement& t = *g.Elementy[0];
    EXPECT_EQ(t.Rodzaj, rgTekst);
    EXPECT_EQ(t.GruboscPiora, 2);
    EXPECT_EQ(t.StylPiora, 1);
    EXPECT_EQ(t.StylPedzla, 1);
    EXPECT_EQ(t.KolorWypelnienia, 65535);
    EXPECT_EQ(t.WagaCzcionki, 800);
    EXPECT_EQ(t.Tekst, "Opis");
    EXPECT_EQ(t.Ramka, (TRect{1, 2, 3, 4}));
    EXPECT_EQ(t.Promien, 2.5);
    EXPECT_EQ(t.WysokoscTekstu, 0.0);
    EXPECT_EQ(t.Warstwa, 0);
    ASSERT_EQ(t.Punkty.size(), 1u);
    EXPECT_EQ(t.Punkty[0].Y, 2);
    EXPECT_EQ(g.Elementy[1]->Rodzaj, rgElipsa);
    EXPECT_TRUE(g.Elementy[1]->Punkty.empty());
    EXPECT_EQ(g.Elementy[2]->Rodzaj, rgLamana);
    EXPECT_EQ(g.Elementy[3]->Rodzaj, rgBrak);
    // Cut short in its last record: nothing changes.
    EXPECT_THROW(g.CzytajMCF(Zapisz("m2.mcf", mcf.left(mcf.size() - 10))), InOutError);
    EXPECT_EQ(g.Elementy.size(), 4u);
}

TEST_F(PlikiTest, StringsWithLineBreaksStayOnOneLine)
{
    GGrafika g;
    GElement& t = Dodaj(g, rgTekst, 0, {}, 1, 0, 0, {{0, 0}});
    t.Tekst = "dwa\r\nwiersze";
    g.ZapiszMGF(Plik("t.mgf"));
    GGrafika h;
    h.CzytajMGF(Plik("t.mgf"));
    ASSERT_EQ(h.Elementy.size(), 1u);
    EXPECT_EQ(h.Elementy[0]->Tekst, "dwa  wiersze");
    EXPECT_EQ(h.Elementy[0]->Punkty.size(), 1u);
}

} // namespace
