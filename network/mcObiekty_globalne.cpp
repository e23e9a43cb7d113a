// mcObiekty_globalne.cpp: the unit's global objects and arrays, their creation per product mode, their release
// at the window's close and the extent of the map content.
#include "network/mcObiekty.h"
#include "platform/numbers.h"

#include <algorithm>

using platform::rnd;

std::vector<std::unique_ptr<TWezel>> TablicaStudni;
std::vector<std::unique_ptr<TWezel>> ZaznaczoneStudnie;
std::vector<std::unique_ptr<TOdcinek>> TablicaOdcinkow;
std::unique_ptr<TWezel> StudniaBiezaca;
std::unique_ptr<TWezel> StudniaNajechana;
std::unique_ptr<TOdcinek> LiniaKierunku;
std::unique_ptr<CPodklad> PodkladMapy;

std::vector<std::string> KomunikatyObliczen;
std::vector<TTyposzereg> TablicaObliczen;
int32_t LicznikProfili = 0;

int32_t ZasiegX = 0;
int32_t ZasiegY = 0;
int32_t ZasiegOknaX = 0;
int32_t ZasiegOknaY = 0;

namespace {

std::unique_ptr<platform::Picture> NowaBitmapa()
{
    auto b = std::make_unique<platform::Picture>();
    b->setPixelFormat(platform::Picture::PixelFormat::Rgb16);
    return b;
}

} // namespace

void InicjujObiekty(uint8_t tryb)
{
    // Start as a fresh run does: no objects of an earlier call, no manholes, no segments.
    ZwolnijObiektyRobocze();
    GrafikaProfilu.reset();
    GrafikaDodatkowa1.reset();
    GrafikaDodatkowa2.reset();
    TablicaStudni.clear();
    ZaznaczoneStudnie.clear();
    TablicaOdcinkow.clear();
    KomunikatyObliczen.clear();
    TablicaObliczen.clear();

    // Modes 1 to 4 belong to other products of the same units; they create the objects this program knows by
    // name (their product files, string lists and second bitmap are not part of this program).
    switch (tryb) {
    case 1:
    case 2:
        UtworzGrafiki(tryb);
        ZerujGrafiki(tryb);
        BitmapaWidoku = NowaBitmapa();
        PodkladMapy = std::make_unique<CPodklad>();
        break;
    case 3:
        UtworzGrafiki(tryb);
        ZerujGrafiki(tryb);
        LiniaKierunku = std::make_unique<TOdcinek>();
        break;
    case 4:
        UtworzGrafiki(tryb);
        ZerujGrafiki(tryb);
        BitmapaWidoku = NowaBitmapa();
        PodkladMapy = std::make_unique<CPodklad>();
        StudniaNajechana = std::make_unique<TWezel>();
        LiniaKierunku = std::make_unique<TOdcinek>();
        break;
    case 5:
        UtworzGrafiki(5);
        ZerujGrafiki(5);
        BitmapaWidoku = NowaBitmapa();
        PodkladMapy = std::make_unique<CPodklad>();
        PodkladMapy->JestObraz2 = 0;
        StudniaNajechana = std::make_unique<TWezel>();
        StudniaBiezaca = std::make_unique<TWezel>();
        LiniaKierunku = std::make_unique<TOdcinek>();
        break;
    default:
        break;
    }
}

void ZwolnijObiektyRobocze()
{
    PodkladMapy.reset();
    BitmapaWidoku.reset();
    GrafikaRobocza.reset();
    ElementWzorcowy.reset();
    if (LiniaKierunku) {
        LiniaKierunku->Poczatek.reset();
        LiniaKierunku->Koniec.reset();
    }
    LiniaKierunku.reset();
    StudniaNajechana.reset();
    StudniaBiezaca.reset();
}

namespace {

// Width and height of a picture in map units; a missing picture counts as size 0.
void RozmiarObrazu(const std::unique_ptr<platform::Picture>& obraz, double& mx, double& my)
{
    const bool jest = obraz && !obraz->isNull();
    mx = jest ? rnd(obraz->width() * WspolczynnikSkali) : 0;
    my = jest ? rnd(obraz->height() * WspolczynnikSkali) : 0;
}

} // namespace

void UstalZasieg()
{
    double mx = 0.0;
    double my = 0.0;
    if (PodkladMapy) {
        if (PodkladMapy->JestRaster) {
            RozmiarObrazu(PodkladMapy->Raster, mx, my);
        }
        if (PodkladMapy->JestObraz2) {
            RozmiarObrazu(PodkladMapy->Obraz2, mx, my);
        }
        if (PodkladMapy->JestWektor && PodkladMapy->Wektor && !PodkladMapy->Wektor->Elementy.empty()) {
            GGrafika& w = *PodkladMapy->Wektor;
            w.UstalMinMax();
            mx = std::max<double>(mx, w.Szerokosc);
            my = std::max<double>(my, w.Wysokosc);
        }
    }
    for (const auto& odcinek : TablicaOdcinkow) {
        if (odcinek->Poczatek) {
            mx = std::max<double>(mx, odcinek->Poczatek->X);
            my = std::max<double>(my, odcinek->Poczatek->Y);
        }
        if (odcinek->Koniec) {
            mx = std::max<double>(mx, odcinek->Koniec->X);
            my = std::max<double>(my, odcinek->Koniec->Y);
        }
    }
    if (GrafikaRobocza && !GrafikaRobocza->Elementy.empty()) {
        GrafikaRobocza->UstalMinMax();
        mx = std::max<double>(mx, GrafikaRobocza->Szerokosc);
        my = std::max<double>(my, GrafikaRobocza->Wysokosc);
    }
    ZasiegX = rnd(mx);
    ZasiegY = rnd(my);
    ZasiegOknaX = rnd(ZasiegX / WspolczynnikSkali);
    ZasiegOknaY = rnd(ZasiegY / WspolczynnikSkali);
}
