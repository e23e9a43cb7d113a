// mcGlobalne_test.cpp: defaults per product mode, distances and the ordered rubber-band rectangle.
#include "drawing/mcGlobalne.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// One setting that UstawDomyslne may touch: a sentinel that no mode uses, and its value as text.
struct Ustawienie {
    std::string nazwa;
    std::function<void()> zmien;
    std::function<std::string()> odczyt;
};

template <typename T> Ustawienie U(const char* nazwa, T& zmienna, T straznik)
{
    return {nazwa, [&zmienna, straznik] { zmienna = straznik; }, [&zmienna] { return std::to_string(zmienna); }};
}

std::vector<Ustawienie> Wszystkie()
{
    return {U("RamkaWidoczna", RamkaWidoczna, uint8_t(7)),
            U("WspPowiekszenia", WspPowiekszenia, 7.5),
            U("PrzesuniecieX", PrzesuniecieX, 777),
            U("PrzesuniecieY", PrzesuniecieY, -777),
            U("KolorZaznaczenia", KolorZaznaczenia, 7),
            U("GruboscZaznaczenia", GruboscZaznaczenia, uint8_t(7)),
            U("WspolczynnikTekstu", WspolczynnikTekstu, 7.5),
            U("SkalaRysunku", SkalaRysunku, 7),
            U("RozmiarSymbolu", RozmiarSymbolu, 7.5),
            U("KolorWezla", KolorWezla, 7),
            U("KolorOpisu", KolorOpisu, 7),
            U("OpisOdcinkow", OpisOdcinkow, uint8_t(7)),
            U("KolorProfilu", KolorProfilu, 7),
            U("SkalaProfiluX", SkalaProfiluX, uint16_t(7)),
            U("SkalaProfiluY", SkalaProfiluY, uint16_t(7)),
            U("GruboscProfilu", GruboscProfilu, uint8_t(7)),
            U("OgraniczeniaFlaga", OgraniczeniaFlaga, uint8_t(7)),
            U("Gestosc", Gestosc, 7.5),
            U("MinimalneNaprezenie", MinimalneNaprezenie, 7.5),
            U("MinimalnePrzykrycie", MinimalnePrzykrycie, 7.5),
            U("Chropowatosc", Chropowatosc, 7.5),
            U("LimitHydrauliczny1", LimitHydrauliczny1, 7.5),
            U("LimitHydrauliczny2", LimitHydrauliczny2, 7.5),
            U("LimitNapelnienia1", LimitNapelnienia1, uint8_t(7)),
            U("LimitNapelnienia2", LimitNapelnienia2, uint8_t(7)),
            U("LimitNapelnienia3", LimitNapelnienia3, uint8_t(7)),
            U("LimitNapelnienia4", LimitNapelnienia4, uint8_t(7))};
}

std::string D(double v)
{
    return std::to_string(v);
}

class UstawDomyslneTest : public ::testing::Test {
  protected:
    void TearDown() override
    {
        UstawDomyslne(4); // the sizing settings back to their start values
        UstawDomyslne(5);
    }
};

} // namespace

TEST_F(UstawDomyslneTest, EachModeSetsExactlyItsSettingsAndLeavesTheRest)
{
    const std::map<std::string, std::string> wspolne = {{"RamkaWidoczna", "0"},
                                                        {"WspPowiekszenia", D(1.0)},
                                                        {"GruboscZaznaczenia", "1"},
                                                        {"KolorZaznaczenia", "16711935"},
                                                        {"WspolczynnikTekstu", D(0.7)}};
    const std::map<int, std::map<std::string, std::string>> tryby = {
        {0, {}},
        {1, {{"PrzesuniecieX", "0"}, {"PrzesuniecieY", "0"}, {"SkalaRysunku", "1000"}}},
        {2, {{"PrzesuniecieX", "0"}, {"PrzesuniecieY", "0"}, {"SkalaRysunku", "1000"}, {"KolorProfilu", "16711680"}}},
        {3,
         {{"KolorProfilu", "16711680"},
          {"SkalaProfiluX", "1000"},
          {"SkalaProfiluY", "100"},
          {"GruboscProfilu", "1"},
          {"MinimalnePrzykrycie", D(1.2)}}},
        {4,
         {{"PrzesuniecieX", "0"},
          {"PrzesuniecieY", "0"},
          {"SkalaRysunku", "1000"},
          {"RozmiarSymbolu", D(3.0)},
          {"KolorWezla", "0"},
          {"KolorOpisu", "16711935"},
          {"OpisOdcinkow", "0"},
          {"SkalaProfiluX", "1000"},
          {"SkalaProfiluY", "100"},
          {"GruboscProfilu", "1"},
          {"MinimalnePrzykrycie", D(1.2)},
          {"OgraniczeniaFlaga", "0"},
          {"Gestosc", D(2650.0)},
          {"MinimalneNaprezenie", D(2.2)},
          {"Chropowatosc", D(0.00025)},
          {"LimitHydrauliczny1", D(7.0)},
          {"LimitHydrauliczny2", D(5.0)},
          {"LimitNapelnienia1", "60"},
          {"LimitNapelnienia2", "70"},
          {"LimitNapelnienia3", "80"},
          {"LimitNapelnienia4", "99"}}},
        {5,
         {{"KolorOpisu", "255"},
          {"KolorWezla", "255"},
          {"KolorProfilu", "16711680"},
          {"PrzesuniecieX", "0"},
          {"PrzesuniecieY", "0"},
          {"SkalaProfiluX", "500"},
          {"SkalaProfiluY", "100"},
          {"GruboscProfilu", "1"},
          {"RozmiarSymbolu", D(3.0)},
          {"SkalaRysunku", "500"},
          {"OpisOdcinkow", "0"}}},
        {6, {{"SkalaRysunku", "250"}, {"RozmiarSymbolu", D(4.0)}}},
        {7, {}},
    };
    for (const auto& [tryb, wlasne] : tryby) {
        std::vector<Ustawienie> wszystkie = Wszystkie();
        std::map<std::string, std::string> oczekiwane;
        for (Ustawienie& u : wszystkie) {
            u.zmien();
            oczekiwane[u.nazwa] = u.odczyt();
        }
        for (const auto& [k, v] : wspolne) {
            oczekiwane[k] = v;
        }
        for (const auto& [k, v] : wlasne) {
            ASSERT_TRUE(oczekiwane.count(k)) << k;
            oczekiwane[k] = v;
        }
        UstawDomyslne(static_cast<uint8_t>(tryb));
        for (Ustawienie& u : wszystkie) {
            EXPECT_EQ(u.odczyt(), oczekiwane[u.nazwa]) << "mode " << tryb << ", " << u.nazwa;
        }
    }
}

TEST(GeometriaTest, DistancesIgnoreOrderAndZ)
{
    EXPECT_EQ(Odleglosc(3, 4, 3, 4), 0.0);
    EXPECT_EQ(Odleglosc(0, 0, 3, 4), 5.0);
    EXPECT_EQ(Odleglosc(3, 4, 0, 0), 5.0);
    EXPECT_EQ(Odleglosc(-1.5, 2, 1.5, -2), 5.0);
    EXPECT_EQ(OdlegloscPunktow(DPunkt{1, 1, 100}, DPunkt{4, 5, -7}), 5.0);
    EXPECT_EQ(OdlegloscPunktow(DPunkt{4, 5, 0}, DPunkt{1, 1, 0}), 5.0);
}

TEST(GeometriaTest, RubberBandGivesTheSameRectangleForBothDragDirections)
{
    PoczatekRamki = {120, 80};
    KoniecRamki = {-30, -40};
    UporzadkujProstokat();
    const TProstokatRamki r1 = ProstokatRamki;
    EXPECT_EQ(r1, (TProstokatRamki{-30, 120, -40, 80}));
    std::swap(PoczatekRamki, KoniecRamki);
    ProstokatRamki = {};
    UporzadkujProstokat();
    EXPECT_EQ(ProstokatRamki, r1);

    PoczatekRamki = {5, 90};
    KoniecRamki = {5, 10};
    UporzadkujProstokat();
    EXPECT_EQ(ProstokatRamki, (TProstokatRamki{5, 5, 10, 90}));
}
