// mcGlobalne.cpp: the global settings, their defaults per product mode and the geometry helpers.
#include "drawing/mcGlobalne.h"

#include <cmath>
#include <optional>

uint8_t RamkaWidoczna = 0;
double WspPowiekszenia = 1.0;
int32_t PrzesuniecieX = 0;
int32_t PrzesuniecieY = 0;
TColor KolorZaznaczenia = 0xFF00FF;
uint8_t GruboscZaznaczenia = 1;

double WspolczynnikTekstu = 0.7;
int32_t SkalaRysunku = 500;
double RozmiarSymbolu = 3.0;
TColor KolorWezla = 255;
TColor KolorOpisu = 255;
uint8_t OpisOdcinkow = 0;

TColor KolorProfilu = 0xFF0000;
uint16_t SkalaProfiluX = 500;
uint16_t SkalaProfiluY = 100;
uint8_t GruboscProfilu = 1;

uint8_t OgraniczeniaFlaga = 0;
double Gestosc = 2650.0;
double MinimalneNaprezenie = 2.2;
double MinimalnePrzykrycie = 1.2;
double Chropowatosc = 0.00025;
double LimitHydrauliczny1 = 7.0;
double LimitHydrauliczny2 = 5.0;
uint8_t LimitNapelnienia1 = 60;
uint8_t LimitNapelnienia2 = 70;
uint8_t LimitNapelnienia3 = 80;
uint8_t LimitNapelnienia4 = 99;

TPoint PoczatekRamki;
TPoint KoniecRamki;
TProstokatRamki ProstokatRamki;

double WspolczynnikSkali = 2.3516;
uint8_t SkalowanieGrubosci = 0;
uint8_t MinimalnyRozmiar = 6;
double WspolczynnikDXF = 10.0;

QString FolderProgramu;
QString FolderRoboczy;

std::unique_ptr<platform::Picture> BitmapaWidoku;

namespace {

// The settings one product mode sets; an empty value leaves the setting as it was.
struct UstawieniaTrybu {
    std::optional<int32_t> Przesuniecie{}; // both pan offsets
    std::optional<int32_t> SkalaRysunku{};
    std::optional<double> RozmiarSymbolu{};
    std::optional<TColor> KolorWezla{};
    std::optional<TColor> KolorOpisu{};
    std::optional<uint8_t> OpisOdcinkow{};
    std::optional<TColor> KolorProfilu{};
    std::optional<uint16_t> SkalaProfiluX{};
    std::optional<uint16_t> SkalaProfiluY{};
    std::optional<uint8_t> GruboscProfilu{};
    std::optional<double> MinimalnePrzykrycie{};
    bool Wymiarowanie = false; // the sewer sizing settings
};

const UstawieniaTrybu& Tryb(uint8_t tryb)
{
    static const UstawieniaTrybu brak{};
    static const UstawieniaTrybu tryby[7] = {
        {},
        {.Przesuniecie = 0, .SkalaRysunku = 1000},
        {.Przesuniecie = 0, .SkalaRysunku = 1000, .KolorProfilu = 0xFF0000},
        {.KolorProfilu = 0xFF0000,
         .SkalaProfiluX = 1000,
         .SkalaProfiluY = 100,
         .GruboscProfilu = 1,
         .MinimalnePrzykrycie = 1.2},
        {.Przesuniecie = 0,
         .SkalaRysunku = 1000,
         .RozmiarSymbolu = 3.0,
         .KolorWezla = 0,
         .KolorOpisu = 0xFF00FF,
         .OpisOdcinkow = 0,
         .SkalaProfiluX = 1000,
         .SkalaProfiluY = 100,
         .GruboscProfilu = 1,
         .MinimalnePrzykrycie = 1.2,
         .Wymiarowanie = true},
        {.Przesuniecie = 0,
         .SkalaRysunku = 500,
         .RozmiarSymbolu = 3.0,
         .KolorWezla = 255,
         .KolorOpisu = 255,
         .OpisOdcinkow = 0,
         .KolorProfilu = 0xFF0000,
         .SkalaProfiluX = 500,
         .SkalaProfiluY = 100,
         .GruboscProfilu = 1},
        {.SkalaRysunku = 250, .RozmiarSymbolu = 4.0},
    };
    return tryb < 7 ? tryby[tryb] : brak;
}

template <typename T> void Ustaw(T& cel, const std::optional<T>& wartosc)
{
    if (wartosc) {
        cel = *wartosc;
    }
}

} // namespace

void UstawDomyslne(uint8_t tryb)
{
    RamkaWidoczna = 0;
    WspPowiekszenia = 1.0;
    GruboscZaznaczenia = 1;
    KolorZaznaczenia = 0xFF00FF;
    WspolczynnikTekstu = 0.7;

    const UstawieniaTrybu& u = Tryb(tryb);
    Ustaw(PrzesuniecieX, u.Przesuniecie);
    Ustaw(PrzesuniecieY, u.Przesuniecie);
    Ustaw(SkalaRysunku, u.SkalaRysunku);
    Ustaw(RozmiarSymbolu, u.RozmiarSymbolu);
    Ustaw(KolorWezla, u.KolorWezla);
    Ustaw(KolorOpisu, u.KolorOpisu);
    Ustaw(OpisOdcinkow, u.OpisOdcinkow);
    Ustaw(KolorProfilu, u.KolorProfilu);
    Ustaw(SkalaProfiluX, u.SkalaProfiluX);
    Ustaw(SkalaProfiluY, u.SkalaProfiluY);
    Ustaw(GruboscProfilu, u.GruboscProfilu);
    Ustaw(MinimalnePrzykrycie, u.MinimalnePrzykrycie);
    if (u.Wymiarowanie) {
        OgraniczeniaFlaga = 0;
        Gestosc = 2650.0;
        MinimalneNaprezenie = 2.2;
        Chropowatosc = 0.00025;
        LimitHydrauliczny1 = 7.0;
        LimitHydrauliczny2 = 5.0;
        LimitNapelnienia1 = 60;
        LimitNapelnienia2 = 70;
        LimitNapelnienia3 = 80;
        LimitNapelnienia4 = 99;
    }
}

double Odleglosc(double x1, double y1, double x2, double y2)
{
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

double OdlegloscPunktow(const DPunkt& a, const DPunkt& b)
{
    return std::sqrt((b.X - a.X) * (b.X - a.X) + (b.Y - a.Y) * (b.Y - a.Y));
}

void UporzadkujProstokat()
{
    if (PoczatekRamki.X > KoniecRamki.X) {
        ProstokatRamki.MaxX = PoczatekRamki.X;
        ProstokatRamki.MinX = KoniecRamki.X;
    } else {
        ProstokatRamki.MinX = PoczatekRamki.X;
        ProstokatRamki.MaxX = KoniecRamki.X;
    }
    if (PoczatekRamki.Y > KoniecRamki.Y) {
        ProstokatRamki.MaxY = PoczatekRamki.Y;
        ProstokatRamki.MinY = KoniecRamki.Y;
    } else {
        ProstokatRamki.MinY = PoczatekRamki.Y;
        ProstokatRamki.MaxY = KoniecRamki.Y;
    }
}
