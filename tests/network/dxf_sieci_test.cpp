// dxf_sieci_test.cpp: the network segment as R12 DXF entities: the exact lines of the sewer form, colours, labels,
// node symbols and scale, the water form, and a whole file read back by ezdxf.
#include "network/mcObiekty.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using Linie = std::vector<std::string>;

class DxfSieci : public ::testing::Test {
  protected:
    void SetUp() override
    {
        InicjujObiekty(5);
        UstawDomyslne(4);
        RozmiarSymbolu = 3.0;
        o.Grubosc = 2;
        TWezel& p = *o.Poczatek;
        p.X = 100;
        p.Y = 200;
        p.OpisDX = 10;
        p.OpisDY = 20;
        p.ozn = "S1";
        p.rzT = 123.456;
        p.rzDobl = 120.5;
        TWezel& k = *o.Koniec;
        k.X = 300;
        k.Y = 250;
        k.OpisDX = -5;
        k.OpisDY = 15;
        k.ozn = "S22";
        k.rzT = 122.0;
        k.rzDobl = 119.25;
        o.Strzalka1 = {200, 225, 0};
        o.Strzalka2 = {-10, -3, 0};
        o.Strzalka3 = {-3, -10, 0};
    }
    void TearDown() override
    {
        InicjujObiekty(5);
        UstawDomyslne(5);
    }

    Linie Kan(double skala)
    {
        platform::LineWriter w;
        o.DopiszDoDXFKan(w, skala);
        return Podziel(w.data());
    }
    Linie Wod(double skala)
    {
        platform::LineWriter w;
        o.DopiszDoDXFWod(w, skala);
        return Podziel(w.data());
    }
    static Linie Podziel(const QByteArray& dane)
    {
        Linie l;
        for (const QByteArray& w : dane.split('\n')) {
            if (!w.isEmpty()) {
                EXPECT_TRUE(w.endsWith('\r'));
                l.push_back(w.chopped(1).toStdString());
            }
        }
        return l;
    }

    TOdcinek o;
};

std::string R(double v)
{
    return *platform::formatDouble(v);
}

// Labels print the decimal comma whatever the locale.
std::string Sep()
{
    return ",";
}

// The values that follow each occurrence of a group code.
Linie Wartosci(const Linie& l, const std::string& kod)
{
    Linie w;
    for (size_t i = 0; i + 1 < l.size(); i += 2) {
        if (l[i] == kod) {
            w.push_back(l[i + 1]);
        }
    }
    return w;
}

TEST_F(DxfSieci, SewerFormLinesAtScaleFive)
{
    o.Poczatek->Rodzaj = 0;
    o.Koniec->Rodzaj = 0;
    const Linie l = Kan(5);
    // h = RozmiarSymbolu / (5 / 5) = 3; the begin label's end A = 5 * (110, 220) = (550, 1100).
    const std::string t1 = "S1 - 123" + Sep() + "46";
    const Linie oczekiwane = {
        "0",  "LINE",
        "8",  "0",
        "62", "5",
        "39", "2",
        "10", R(500),
        "20", R(1000),
        "11", R(1500),
        "21", R(1250),
        "0",  "POLYLINE",
        "8",  "0",
        "66", "1",
        "10", "0",
        "20", "0",
        "30", "0",
        "39", "2",
        "62", "5",
        "70", "1",
        "0",  "VERTEX",
        "8",  "0",
        "10", R(1000),
        "20", R(1125),
        "0",  "VERTEX",
        "8",  "0",
        "10", R(950),
        "20", R(1110),
        "0",  "VERTEX",
        "8",  "0",
        "10", R(985),
        "20", R(1075),
        "0",  "SEQEND",
        "0",  "LINE",
        "8",  "0",
        "62", "0",
        "10", R(500),
        "20", R(1000),
        "11", R(550),
        "21", R(1100),
        "0",  "LINE",
        "8",  "0",
        "62", "0",
        "10", R(550),
        "20", R(1100),
        "11", R(550 + 11 * 3.0),
        "21", R(1100),
        "0",  "TEXT",
        "8",  "0",
        "62", "0",
        "10", R(550),
        "20", R(1103),
        "40", R(3),
        "1",  t1,
        "0",  "TEXT",
        "8",  "0",
        "62", "0",
        "10", R(550 + 5 * 3.0),
        "20", R(1100 - 3 - 2),
        "40", R(3),
        "1",  "120" + Sep() + "50",
        "0",  "CIRCLE",
        "8",  "0",
        "62", "0",
        "10", R(500),
        "20", R(1000),
        "40", R(0.75),
    };
    ASSERT_GT(l.size(), oczekiwane.size());
    EXPECT_EQ(Linie(l.begin(), l.begin() + static_cast<long>(oczekiwane.size())), oczekiwane);
    // The end node: its own label, and a circle of radius 6 written as an integer.
    const Linie koniec(l.begin() + static_cast<long>(oczekiwane.size()), l.end());
    EXPECT_EQ(Wartosci(koniec, "1"), (Linie{"S22 - 122" + Sep() + "00", "119" + Sep() + "25"}));
    EXPECT_EQ(Linie(koniec.end() - 12, koniec.end()),
              (Linie{"0", "CIRCLE", "8", "0", "62", "0", "10", R(1500), "20", R(1250), "40", "6"}));
}

TEST_F(DxfSieci, NodeKindsColourAndScale)
{
    // A kind-2 begin node gets the polygon through its inlet square and no circle; a kind-2 end node neither.
    o.Poczatek->Rodzaj = 2;
    o.Poczatek->Wpust = {TPoint{1, 2}, TPoint{3, 4}, TPoint{5, 6}, TPoint{7, 8}};
    o.Koniec->Rodzaj = 2;
    o.Kolor = 0x0000FF; // red
    Linie l = Kan(10);
    EXPECT_EQ(Wartosci(l, "0"),
              (Linie{"LINE",     "POLYLINE", "VERTEX", "VERTEX", "VERTEX", "SEQEND", "LINE", "LINE", "TEXT", "TEXT",
                     "POLYLINE", "VERTEX",   "VERTEX", "VERTEX", "VERTEX", "SEQEND", "LINE", "LINE", "TEXT", "TEXT"}));
    EXPECT_EQ(Wartosci(l, "62"), (Linie{"1", "1", "0", "0", "0", "0", "0", "0", "0", "0"}));
    // The polygon's header holds single-form zeros, then 70 1; its vertices are the square times the scale.
    const auto naglowek = std::find(l.begin() + 40, l.end(), "POLYLINE");
    ASSERT_NE(naglowek, l.end());
    EXPECT_EQ(Linie(naglowek + 1, naglowek + 13), (Linie{"8", "0", "66", "1", "10", " 0.000000000E+00", "20",
                                                         " 0.000000000E+00", "30", " 0.000000000E+00", "70", "1"}));
    const Linie x = Wartosci(l, "10");
    EXPECT_EQ(Linie(x.end() - 8, x.end() - 4), (Linie{R(10), R(30), R(50), R(70)}));
    // At scale 10 the coordinates double against scale 5 and the text height halves.
    EXPECT_EQ(Wartosci(l, "40"), (Linie{R(1.5), R(1.5), R(1.5), R(1.5)}));
    EXPECT_EQ(x.front(), R(1000));
    // An empty label still writes " - " and the ground elevation, with an underline of that text's length.
    o.Poczatek->ozn.clear();
    l = Kan(5);
    EXPECT_EQ(Wartosci(l, "1").front(), " - 123" + Sep() + "46");
    EXPECT_EQ(Wartosci(l, "11").at(2), R(550 + 9 * 3.0));
}

TEST_F(DxfSieci, WaterForm)
{
    const Linie l = Wod(5);
    EXPECT_EQ(Wartosci(l, "0"), (Linie{"LINE", "POLYLINE", "VERTEX", "VERTEX", "VERTEX", "SEQEND", "LINE", "LINE",
                                       "TEXT", "LINE", "LINE", "TEXT"}));
    EXPECT_EQ(Wartosci(l, "1"), (Linie{"S1", "S22"}));
    EXPECT_EQ(Wartosci(l, "40"), (Linie{R(12), R(12)}));
    // Underlines: the begin node's is n * 4 * RozmiarSymbolu long, the end node's a quarter of that rule.
    const Linie x11 = Wartosci(l, "11");
    EXPECT_EQ(x11.at(2), R(550 + 2 * 12.0));
    EXPECT_EQ(x11.at(4), R(1475 + 3 * 3.0));
    const Linie y20 = Wartosci(l, "20");
    EXPECT_EQ(y20.back(), R(1325 + 2));
    EXPECT_EQ(y20.at(y20.size() - 4), R(1100 + 3));
    // An empty name: an underline of length 0 and an empty text line.
    o.Koniec->ozn.clear();
    const Linie pusty = Wod(5);
    EXPECT_EQ(Wartosci(pusty, "1").back(), "");
    EXPECT_EQ(Wartosci(pusty, "11").back(), R(1475));
}

TEST_F(DxfSieci, ZeroScaleWritesNothing)
{
    platform::LineWriter w;
    EXPECT_THROW(o.DopiszDoDXFKan(w, 0.0), std::invalid_argument);
    EXPECT_THROW(o.DopiszDoDXFWod(w, std::nan("")), std::invalid_argument);
    EXPECT_TRUE(w.data().isEmpty());
}

TEST_F(DxfSieci, EzdxfReadsTheNetworkFile)
{
    QDir().mkpath(KWT_TEST_OUT "/siec");
    const QString plik = QStringLiteral(KWT_TEST_OUT "/siec/siec.dxf");
    {
        platform::LineWriter w(plik);
        for (const char* l : {"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1009", "0", "ENDSEC", "0",
                              "SECTION", "2", "ENTITIES"}) {
            w.lineUtf8(l);
        }
        o.Poczatek->Rodzaj = 2;
        o.Poczatek->UstalWpust(TPoint{o.Koniec->X, o.Koniec->Y});
        o.Koniec->Rodzaj = 0;
        o.DopiszDoDXFKan(w, 5);
        TOdcinek wod;
        wod.Poczatek->X = 300;
        wod.Poczatek->Y = 250;
        wod.Poczatek->ozn = "H1";
        wod.Koniec->X = 500;
        wod.Koniec->Y = 100;
        wod.Koniec->ozn = "H2";
        wod.Kolor = 0x00FF00;
        wod.UstalZwrot(1.0);
        wod.DopiszDoDXFWod(w, 5);
        for (const char* l : {"0", "ENDSEC", "0", "EOF"}) {
            w.lineUtf8(l);
        }
        w.commit();
    }
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KWT_FIXTURES "/../tools/dxf_sieci_ezdxf.py"), plik});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonObject wynik = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    ASSERT_FALSE(wynik.isEmpty());
    EXPECT_EQ(wynik["wersja"].toString(), "AC1009");
    EXPECT_EQ(wynik["bledy"].toInt(), 0);
    EXPECT_EQ(wynik["poprawki"].toInt(), 0);
    EXPECT_TRUE(wynik["warstwy"].toArray().contains("0"));
    const QJsonArray encje = wynik["encje"].toArray();
    const QStringList typy = {"LINE", "POLYLINE", "LINE", "LINE", "TEXT",   "TEXT", "POLYLINE",
                              "LINE", "LINE",     "TEXT", "TEXT", "CIRCLE", "LINE", "POLYLINE",
                              "LINE", "LINE",     "TEXT", "LINE", "LINE",   "TEXT"};
    ASSERT_EQ(encje.size(), typy.size());
    for (int i = 0; i < encje.size(); ++i) {
        EXPECT_EQ(encje[i]["typ"].toString(), typy[i]) << i;
        EXPECT_EQ(encje[i]["warstwa"].toString(), "0") << i;
    }
    // The sewer segment: blue, thickness 2, from 5 * (100, 200) to 5 * (300, 250), with its closed arrow.
    EXPECT_EQ(encje[0]["kolor"].toInt(), 5);
    EXPECT_DOUBLE_EQ(encje[0]["grubosc"].toDouble(), 2);
    EXPECT_DOUBLE_EQ(encje[0]["punkty"][1][0].toDouble(), 1500);
    EXPECT_DOUBLE_EQ(encje[0]["punkty"][1][1].toDouble(), 1250);
    EXPECT_EQ(encje[1]["punkty"].toArray().size(), 3);
    EXPECT_TRUE(encje[1]["zamknieta"].toBool());
    EXPECT_DOUBLE_EQ(encje[1]["punkty"][1][0].toDouble(), 950);
    EXPECT_EQ(encje[4]["tekst"].toString(), QString::fromStdString("S1 - 123" + Sep() + "46"));
    EXPECT_DOUBLE_EQ(encje[4]["wysokosc"].toDouble(), 3);
    // The begin node's square: four vertices, closed, five times the inlet corners.
    EXPECT_EQ(encje[6]["punkty"].toArray().size(), 4);
    EXPECT_TRUE(encje[6]["zamknieta"].toBool());
    EXPECT_DOUBLE_EQ(encje[6]["punkty"][0][0].toDouble(), 5.0 * o.Poczatek->Wpust[0].X);
    EXPECT_DOUBLE_EQ(encje[11]["promien"].toDouble(), 6);
    EXPECT_EQ(encje[11]["kolor"].toInt(), 0);
    // The water segment: green, names only, text height 4 * RozmiarSymbolu.
    EXPECT_EQ(encje[12]["kolor"].toInt(), 3);
    EXPECT_EQ(encje[16]["tekst"].toString(), "H1");
    EXPECT_EQ(encje[19]["tekst"].toString(), "H2");
    EXPECT_DOUBLE_EQ(encje[19]["wysokosc"].toDouble(), 12);
}

} // namespace
