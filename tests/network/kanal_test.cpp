// kanal_test.cpp: the gravity sewer sizing: Colebrook-White capacities against a published and an independent
// table, the partly filled section, the minimum slope, the inverts, the limits, the choice from a pipe series with its
// message lines, and bad input ending with a message.
#include "network/mcObiekty.h"
#include "platform/numbers.h"

#include <QFile>

#include <cmath>
#include <ctime>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace {

using Linie = std::vector<std::string>;

class Kanal : public ::testing::Test {
  protected:
    void SetUp() override
    {
        InicjujObiekty(5);
        UstawDomyslne(4);
        SpadekMinimalny = 0.0;
        TablicaObliczen.push_back({"PVC", "", {Rura("160", 0.16, 0.1476, 2.0), Rura("400", 0.4, 0.37, 10.0)}});
        o.ozn = "K1";
        o.Poczatek->rzT = 100.0;
        o.Koniec->rzT = 99.5;
        o.Dlugosc = 50.0;
        o.Przeplyw = 0.03;
    }
    void TearDown() override
    {
        InicjujObiekty(5);
        UstawDomyslne(5);
    }

    static TRura Rura(const char* nazwa, double dz, double dw, double smin)
    {
        TRura r;
        r.Nazwa = nazwa;
        r.SrednicaZewnetrzna = dz;
        r.SrednicaWewnetrzna = dw;
        r.SpadekMinimalnyRury = smin;
        return r;
    }

    TOdcinek o;
};

// An independent table of full-pipe flows made by tests/tools/colebrook_white.py: Colebrook's friction law
// (C. F. Colebrook, J. Inst. Civil Eng. 11 (1939) 133-156) solved by iteration with Darcy-Weisbach, for water at
// 10 degC (nu = 1.31e-6 m2/s) as the Prandtl-Colebrook tables of DWA-A 110 take it.
TEST_F(Kanal, FullPipeFlowsMatchColebrookWhiteTable)
{
    QFile plik(KWT_FIXTURES "/network/colebrook_white.csv");
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    plik.readLine();
    int wierszy = 0;
    while (!plik.atEnd()) {
        const QList<QByteArray> pola = plik.readLine().trimmed().split(',');
        ASSERT_EQ(pola.size(), 5);
        const double d = pola[0].toDouble();
        const double s = pola[1].toDouble() / 1000;
        const double k = pola[2].toDouble() / 1000;
        const double q = PrzeplywPelny(d, s, k);
        const double v = q / (std::numbers::pi * d * d / 4);
        EXPECT_NEAR(q * 1000, pola[3].toDouble(), 0.01 * pola[3].toDouble()) << "D " << d << " S " << s << " k " << k;
        EXPECT_NEAR(v, pola[4].toDouble(), 0.01 * pola[4].toDouble()) << "D " << d << " S " << s << " k " << k;
        ++wierszy;
    }
    EXPECT_EQ(wierszy, 45);
}

// A published table: the full-bore capacities of concrete and clay sewers in "Calculation of Drain Pipes Flow Rate &
// Velocity from 300mm dia. To 900mm dia. for Concrete Pipe and Vitrified Clay Pipe on Full Capacity" (Colebrook-White
// as the Sewerage Manual of the Hong Kong Drainage Services Department gives it; Scribd document 678799402), and the
// worked example of a 1.2 m concrete main (k 0.6 mm, 1 in 250, v = 2.363 m/s at nu = 1.005e-6) of holooly.com.
// The sizing takes water at 10 degC, which moves these rough pipes by less than half a per cent.
TEST_F(Kanal, FullPipeFlowsMatchPublishedTable)
{
    QFile plik(KWT_FIXTURES "/network/colebrook_white_opublikowana.csv");
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    int wierszy = 0;
    while (!plik.atEnd()) {
        const QByteArray linia = plik.readLine().trimmed();
        if (linia.startsWith('#') || linia.startsWith("D_mm")) {
            continue;
        }
        const QList<QByteArray> pola = linia.split(',');
        ASSERT_EQ(pola.size(), 5);
        const double d = pola[0].toDouble() / 1000;
        const double s = 1 / pola[1].toDouble();
        const double k = pola[2].toDouble() / 1000;
        const double q = PrzeplywPelny(d, s, k);
        const double v = q / (std::numbers::pi * d * d / 4);
        EXPECT_NEAR(q * 1000, pola[4].toDouble(), 0.01 * pola[4].toDouble()) << linia.toStdString();
        EXPECT_NEAR(v, pola[3].toDouble(), 0.01 * pola[3].toDouble()) << linia.toStdString();
        ++wierszy;
    }
    EXPECT_EQ(wierszy, 20);
    const double q = PrzeplywPelny(1.2, 1.0 / 250, 0.0006);
    EXPECT_NEAR(q / (std::numbers::pi * 1.2 * 1.2 / 4), 2.363, 0.01 * 2.363);
}

TEST_F(Kanal, PartlyFilledSection)
{
    // D 0.3 m, 5 per mille, k 0.25 mm: depth, velocity and filling by area of the stepped depth and angle search.
    struct Przypadek {
        double Q, h, v, procent;
    };
    const TRura r = Rura("300", 0.315, 0.3, 0);
    for (const Przypadek& p :
         {Przypadek{0.010, 0.079, 0.673, 21.0}, {0.030, 0.137, 0.955, 44.5}, {0.050, 0.181, 1.122, 63.0}}) {
        o.Przeplyw = p.Q;
        SpadekOdcinka = 0.005;
        WyliczNapelnienie(o, r);
        EXPECT_NEAR(WysokoscNapelnienia, p.h, 0.002) << p.Q;
        EXPECT_NEAR(PredkoscPrzeplywu, p.v, 0.01) << p.Q;
        EXPECT_NEAR(NapelnienieProcent, p.procent, 0.5) << p.Q;
    }
    // A flow above the capacity fills the pipe.
    o.Przeplyw = 1.0;
    WyliczNapelnienie(o, r);
    EXPECT_NEAR(WysokoscNapelnienia, 0.3, 0.0011);
    EXPECT_GT(NapelnienieProcent, 99.9);
}

TEST_F(Kanal, MinimumSlopeModes)
{
    WyliczSpadek(o, Rura("200", 0.2, 0.19, 4.0), 0);
    EXPECT_DOUBLE_EQ(SpadekMinimalny, 0.005);
    WyliczSpadek(o, Rura("200", 0.2, 0.19, 4.0), 2);
    EXPECT_DOUBLE_EQ(SpadekMinimalny, 0.004);
    WyliczSpadek(o, Rura("200", 0.2, 0.19, 4.0), 7);
    EXPECT_DOUBLE_EQ(SpadekMinimalny, 0.004);
    // Shear stress: D 0.3 m and 10 l/s need about 1.5 per mille with the density 2650, about 4.9 with water's.
    o.Przeplyw = 0.010;
    WyliczSpadek(o, Rura("300", 0.315, 0.3, 0), 1);
    EXPECT_NEAR(SpadekMinimalny, 0.0015, 0.00015);
    Gestosc = 1000;
    WyliczSpadek(o, Rura("300", 0.315, 0.3, 0), 1);
    EXPECT_NEAR(SpadekMinimalny, 0.0049, 0.0002);
}

TEST_F(Kanal, InvertsBothDirections)
{
    struct Przypadek {
        uint8_t kierunek;
        double rzDoblP, rzDoblK, zadany;
        double rzP, rzK, spadek;
        Linie komunikaty;
    };
    // Dz 0.2 m, minimum slope 5 per mille (0.25 m over 50 m), cover 1.2 m: cover inverts 98.6 and 98.1.
    const std::vector<Przypadek> przypadki = {
        {1, 0, 0, 0, 98.6, 98.1, 0.01, {}},
        {1, 98.0, 0, 0, 98.0, 97.75, 0.005, {}},
        {1, 0, 98.5, 0, 98.6, 98.5, 0.002, {"        Podana rzędna dolotu wymusza zbyt mały spadek!"}},
        {1,
         0,
         98.7,
         0,
         98.6,
         98.7,
         -0.002,
         {"        Podana rzędna dolotu wymusza spadek ujemny!!!", "        ODRZUCONA!"}},
        {1, 0, 0, 3, 98.6, 98.45, 0.003, {"        Podany spadek jest zbyt mały!"}},
        {0, 0, 0, 0, 98.35, 98.1, 0.005, {}},
        {0, 98.2, 0, 0, 98.2, 98.1, 0.002, {"        Podana rzędna wylotu wymusza zbyt mały spadek!"}},
        {0,
         98.0,
         0,
         0,
         98.0,
         98.1,
         -0.002,
         {"        Podana rzędna wylotu wymusza spadek ujemny!!!", "        ODRZUCONA!"}},
        {0, 0, 0, 6, 98.4, 98.1, 0.006, {}},
    };
    for (const Przypadek& p : przypadki) {
        KomunikatyObliczen.clear();
        o.Poczatek->rzDobl = p.rzDoblP;
        o.Koniec->rzDobl = p.rzDoblK;
        o.SpadekZadany = p.zadany;
        SpadekMinimalny = 0.005;
        SpadekOdcinka = 0;
        SprawdzRzedne(o, Rura("200", 0.2, 0.19, 0), p.kierunek);
        EXPECT_NEAR(RzednaPoczatku, p.rzP, 1e-9) << int(p.kierunek) << " " << p.rzDoblP << " " << p.rzDoblK;
        EXPECT_NEAR(RzednaKonca, p.rzK, 1e-9) << int(p.kierunek) << " " << p.rzDoblP << " " << p.rzDoblK;
        EXPECT_NEAR(SpadekOdcinka, p.spadek, 1e-9) << int(p.kierunek) << " " << p.rzDoblP << " " << p.rzDoblK;
        EXPECT_EQ(KomunikatyObliczen, p.komunikaty);
    }
    // Upwards, a begin node too high above the minimum slope cannot keep its cover: the slope stays 0.
    KomunikatyObliczen.clear();
    o.Poczatek->rzDobl = o.Koniec->rzDobl = o.SpadekZadany = 0;
    o.Poczatek->rzT = 99.6;
    SpadekOdcinka = 0;
    SprawdzRzedne(o, Rura("200", 0.2, 0.19, 0), 0);
    EXPECT_EQ(SpadekOdcinka, 0.0);
    EXPECT_EQ(KomunikatyObliczen,
              (Linie{"          Nie można zachować minimalnego przykrycia!", "          ODRZUCONA!"}));
}

TEST_F(Kanal, LimitsByDiameterAndFlag)
{
    struct Przypadek {
        double dz;
        uint8_t flaga;
        double granica;
    };
    for (const Przypadek& p : {Przypadek{0.3, 0, 60}, {0.315, 0, 70}, {0.6, 0, 70}, {0.63, 0, 80}, {0.2, 1, 99}}) {
        OgraniczeniaFlaga = p.flaga;
        const double predkosc = p.flaga ? LimitHydrauliczny1 : LimitHydrauliczny2;
        // Exactly at the limit passes; just above it does not.
        NapelnienieProcent = p.granica;
        PredkoscPrzeplywu = predkosc;
        KomunikatyObliczen.clear();
        SprawdzOgraniczenia(o, Rura("x", p.dz, p.dz, 0));
        EXPECT_EQ(NapelnienieWGranicy, 1) << p.dz;
        EXPECT_EQ(PredkoscWGranicy, 1) << p.dz;
        EXPECT_TRUE(KomunikatyObliczen.empty());
        NapelnienieProcent = std::nextafter(p.granica, 1000.0);
        PredkoscPrzeplywu = std::nextafter(predkosc, 1000.0);
        SprawdzOgraniczenia(o, Rura("x", p.dz, p.dz, 0));
        EXPECT_EQ(NapelnienieWGranicy, 0) << p.dz;
        EXPECT_EQ(PredkoscWGranicy, 0) << p.dz;
        EXPECT_EQ(KomunikatyObliczen,
                  (Linie{"        Jest zbyt duże napełnienie!", "        Jest zbyt duża prędkość przepływu!"}));
    }
}

TEST_F(Kanal, SeriesRejectsThenAccepts)
{
    o.Poczatek->rzD = 97.0;
    o.ObliczKan(1, 1, 0);
    EXPECT_EQ(KomunikatyObliczen, (Linie{"Odcinek - K1", "    Rura - PVC - 160", "        Jest zbyt duże napełnienie!",
                                         "            ODRZUCONA!", "    Rura - PVC - 400", "            DOBRANA!"}));
    EXPECT_EQ(WynikDoboru, 1);
    EXPECT_EQ(o.Rura.Nazwa, "400");
    EXPECT_EQ(o.NrRury, 1);
    // 98.4 at the begin node's cover; the end node goes down to its own cover, 97.9: 10 per mille.
    EXPECT_NEAR(o.Spadek, 10.0, 1e-9);
    EXPECT_NEAR(o.Poczatek->rzDobl, 98.4, 1e-9);
    EXPECT_NEAR(o.Koniec->rzDobl, 97.9, 1e-9);
    EXPECT_EQ(o.Poczatek->rzD, 97.0); // set already: kept
    EXPECT_NEAR(o.Koniec->rzD, 97.9, 1e-9);
    EXPECT_DOUBLE_EQ(o.Chropowatosc, 0.25);
    EXPECT_DOUBLE_EQ(o.Napelnienie, NapelnienieProcent);
    EXPECT_DOUBLE_EQ(o.Wynik1, WysokoscNapelnienia * 1000);
    EXPECT_GT(o.Napelnienie, 5.0);
    EXPECT_LT(o.Napelnienie, 40.0);
    EXPECT_NEAR(o.Predkosc, o.Przeplyw / (NapelnienieProcent / 100 * std::numbers::pi * 0.37 * 0.37 / 4), 1e-9);
    EXPECT_EQ(o.Opis, "L=50,00m. Ø400");
    // Messages accumulate over calls.
    o.ObliczKan(1, 1, 0);
    EXPECT_EQ(KomunikatyObliczen.size(), 12u);
}

TEST_F(Kanal, NegativeSlopeStopsDownwardsAndTriesNextUpwards)
{
    o.Poczatek->rzDobl = 98.0;
    o.Koniec->rzDobl = 98.2;
    o.ObliczKan(1, 1, 0);
    EXPECT_EQ(KomunikatyObliczen,
              (Linie{"Odcinek - K1", "    Rura - PVC - 160", "        Podana rzędna dolotu wymusza spadek ujemny!!!",
                     "        ODRZUCONA!"}));
    EXPECT_EQ(WynikDoboru, 0);
    KomunikatyObliczen.clear();
    o.ObliczKan(0, 1, 0);
    const std::string ujemny = "        Podana rzędna wylotu wymusza spadek ujemny!!!";
    EXPECT_EQ(KomunikatyObliczen, (Linie{"Odcinek - K1", "    Rura - PVC - 160", ujemny, "        ODRZUCONA!",
                                         "    Rura - PVC - 400", ujemny, "        ODRZUCONA!"}));
    EXPECT_EQ(WynikDoboru, 0);
}

TEST_F(Kanal, LostCoverRejectsEvenAfterAnEarlierPipeSetTheSlope)
{
    // Upwards with the pipes' own minimum slopes: the 160 pipe (2 per mille) keeps its cover but is too full; the
    // 400 pipe (10 per mille over 50 m) would lift the begin node above its cover and is rejected, not sized with
    // the slope of the pipe before it.
    o.Poczatek->rzT = 99.8;
    o.ObliczKan(0, 1, 2);
    EXPECT_EQ(KomunikatyObliczen,
              (Linie{"Odcinek - K1", "    Rura - PVC - 160", "        Jest zbyt duże napełnienie!",
                     "            ODRZUCONA!", "    Rura - PVC - 400",
                     "          Nie można zachować minimalnego przykrycia!", "          ODRZUCONA!"}));
    EXPECT_EQ(WynikDoboru, 0);
    EXPECT_TRUE(o.Opis.empty());
}

TEST_F(Kanal, OwnPipeSkipsLimitsAndGivenSlopeIsReported)
{
    o.Rura = Rura("160", 0.16, 0.1476, 0);
    o.NrRury = 7;
    o.SpadekZadany = 3;
    o.ObliczKan(1, 0, 0);
    EXPECT_EQ(KomunikatyObliczen,
              (Linie{"Odcinek - K1", "        Podany spadek jest zbyt mały!", "            DOBRANA!"}));
    EXPECT_EQ(WynikDoboru, 1);
    EXPECT_GT(o.Napelnienie, 99.0); // over every limit, accepted all the same
    EXPECT_NEAR(o.Spadek, 3.0, 1e-9);
    EXPECT_EQ(o.NrRury, 7);
    EXPECT_NEAR(o.Koniec->rzDobl, 98.64 - 0.15, 1e-9);
}

TEST_F(Kanal, BadInputEndsWithMessage)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Przypadek {
        const char* opis;
        std::function<void(TOdcinek&)> zepsuj;
        uint8_t dobor;
        uint8_t tryb;
    };
    const std::vector<Przypadek> przypadki = {
        {"length 0", [](TOdcinek& s) { s.Dlugosc = 0; }, 1, 0},
        {"length NaN", [nan](TOdcinek& s) { s.Dlugosc = nan; }, 1, 0},
        {"flow 0", [](TOdcinek& s) { s.Przeplyw = 0; }, 1, 1},
        {"flow infinite", [](TOdcinek& s) { s.Przeplyw = HUGE_VAL; }, 0, 0},
        {"own pipe inner 0", [](TOdcinek& s) { s.Rura = Rura("x", 0.2, 0, 0); }, 0, 1},
        {"own pipe outer 0", [](TOdcinek& s) { s.Rura = Rura("x", 0, 0.2, 0); }, 0, 0},
        {"own pipe inner 1 km", [](TOdcinek& s) { s.Rura = Rura("x", 1000, 1000, 0); }, 0, 1},
        {"series pipe inner NaN", [nan](TOdcinek&) { TablicaObliczen[0].Rury[0].SrednicaWewnetrzna = nan; }, 1, 1},
        {"no such series", [](TOdcinek& s) { s.NrTyposzeregu = 1; }, 1, 0},
        {"no end node", [](TOdcinek& s) { s.Koniec.reset(); }, 1, 0},
        {"shear stress never reached", [nan](TOdcinek&) { Gestosc = nan; }, 1, 1},
        {"no capacity", [](TOdcinek&) { Chropowatosc = 10.0; }, 1, 0},
    };
    for (const Przypadek& p : przypadki) {
        SetUp();
        KomunikatyObliczen.clear();
        TOdcinek s;
        s.ozn = "K7";
        s.Poczatek->rzT = 100;
        s.Koniec->rzT = 99;
        s.Dlugosc = 50;
        s.Przeplyw = 0.03;
        s.Rura = Rura("200", 0.2, 0.19, 5);
        p.zepsuj(s);
        // Processor time, which the load of other programs does not stretch: an iteration that never ends shows.
        const std::clock_t start = std::clock();
        s.ObliczKan(1, p.dobor, p.tryb);
        EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, 5.0) << p.opis;
        ASSERT_FALSE(KomunikatyObliczen.empty()) << p.opis;
        EXPECT_EQ(KomunikatyObliczen.back(), "Błąd danych odcinka K7") << p.opis;
        EXPECT_EQ(WynikDoboru, 0) << p.opis;
        EXPECT_TRUE(s.Opis.empty()) << p.opis;
    }
}

} // namespace
