// redraw.cpp: the full map redraw of a synthetic map of 100,000 elements (lines, polylines, 60-point circles,
// texts, hatched polygons) into a 1600 x 1000 view, fitted to the window and at eight times that zoom; and of the
// 100 MB synthetic DXF site map of bench/dxf_import, imported: fitted to the window, one zoom step in from there,
// and scrolled by a tenth of the window at four times the fitted zoom.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "dxf/mcDxf.h"
#include "network/mcObiekty.h"
#include "platform/fonts.h"
#include "platform/numbers.h"
#include "platform/textwidth.h"
#include "ui/wsForma.h"
#include "ui/wsWidok.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <time.h>

namespace {

constexpr double SzerokoscMapy = 200000.0; // map units (20 km)
constexpr double WysokoscMapy = 125000.0;

std::unique_ptr<GElement> Nowy(uint8_t rodzaj, std::vector<DPunkt> punkty)
{
    auto el = std::make_unique<GElement>();
    ZerujElement(*el);
    el->Rodzaj = rodzaj;
    el->Punkty.assign(punkty.begin(), punkty.end());
    UstalProstokatElementu(*el);
    return el;
}

void ZbudujMape()
{
    UstawDomyslne(5);
    InicjujObiekty(5);
    UtworzGrafiki(5);
    ZerujGrafiki(5);
    PodkladMapy->Wektor = std::make_unique<GGrafika>();
    std::mt19937 los(12345);
    std::uniform_real_distribution<double> x(0, SzerokoscMapy);
    std::uniform_real_distribution<double> y(0, WysokoscMapy);
    std::uniform_real_distribution<double> rozmiar(50, 2000);
    std::uniform_real_distribution<double> kat(0, 2 * 3.14159265358979);
    auto& el = PodkladMapy->Wektor->Elementy;
    for (int i = 0; i < 100000; ++i) {
        const double cx = x(los);
        const double cy = y(los);
        const double r = rozmiar(los);
        switch (i % 5) {
        case 0: {
            const double a = kat(los);
            el.push_back(Nowy(rgLinia, {{cx, cy, 0}, {cx + r * std::cos(a), cy + r * std::sin(a), 0}}));
            if (i % 10 == 0) {
                el.back()->StylPiora = 1;
            }
            break;
        }
        case 1: {
            std::vector<DPunkt> p;
            for (int k = 0; k < 8; ++k) {
                p.push_back({cx + k * r / 8, cy + (k % 2) * r / 5, 0});
            }
            el.push_back(Nowy(rgLamana, std::move(p)));
            break;
        }
        case 2: {
            std::vector<DPunkt> p;
            for (int k = 0; k < 60; ++k) {
                p.push_back({cx + r / 4 * std::cos(k * 3.14159265358979 / 30),
                             cy + r / 4 * std::sin(k * 3.14159265358979 / 30), 0});
            }
            el.push_back(Nowy(rgElipsa, std::move(p)));
            el.back()->StylPedzla = 1;
            break;
        }
        case 3: {
            el.push_back(Nowy(rgTekst, {{cx, cy, 0}, {cx, cy + 40, 0}, {cx + 200, cy + 40, 0}, {cx + 200, cy, 0}}));
            el.back()->Tekst = "123.45";
            el.back()->NazwaCzcionki = "Arial Narrow";
            el.back()->WysokoscTekstu = 40;
            el.back()->StylPedzla = 1;
            break;
        }
        default:
            el.push_back(Nowy(rgWielokat, {{cx, cy, 0}, {cx + r, cy, 0}, {cx + r / 2, cy + r, 0}}));
            el.back()->StylPedzla = 2 + i % 6;
            el.back()->KolorWypelnienia = 0x808000;
            break;
        }
    }
    PodkladMapy->JestWektor = 1;
    PodkladMapy->Pokaz = 1;
    UtworzBuforWidoku(1600, 1000);
}

void Ustaw(double powiekszenie)
{
    const double dopasowanie = std::min(SzerokoscOkna / SzerokoscMapy, WysokoscOkna / WysokoscMapy);
    WspPowiekszenia = dopasowanie * powiekszenie;
    // Centre the map's middle in the view.
    PrzesuniecieX = static_cast<int32_t>(SzerokoscOkna / 2.0 - WspPowiekszenia * SzerokoscMapy / 2.0);
    PrzesuniecieY = static_cast<int32_t>(WysokoscOkna / 2.0 - WspPowiekszenia * WysokoscMapy / 2.0);
}

// Redraws the current view; counts the elements painted.
// CPU time of the whole process (all threads), ms.
double CzasProcesora()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The CPU time of all threads per redraw, beside the benchmark's own columns (wall time and the calling thread's).
void PoliczProcesor(benchmark::State& state, double poczatek)
{
    state.counters["cpu_all_ms"] = (CzasProcesora() - poczatek) / static_cast<double>(state.iterations());
}

void Rysuj(benchmark::State& state)
{
    const double poczatek = CzasProcesora();
    for (auto _ : state) {
        NarysujMapeBitmapa();
    }
    PoliczProcesor(state, poczatek);
    int narysowane = 0;
    for (const auto& el : PodkladMapy->Wektor->Elementy) {
        narysowane += el->Narysowany;
    }
    state.counters["painted"] = narysowane;
}

void BM_NarysujMape(benchmark::State& state, double powiekszenie)
{
    Ustaw(powiekszenie);
    Rysuj(state);
}

// The imported map, read once and shared by the imported cases.
std::string PlikMapy;
std::unique_ptr<GGrafika> MapaZaimportowana;

// The synthetic DXF map imported as the map command does, put in as the vector map and fitted to the 1600 x 1000
// view as "Dopasuj do okna" does (zoom from the extent, horizontally centred, bottom edge on the view's bottom).
void Dopasuj()
{
    if (!MapaZaimportowana) {
        MapaZaimportowana = CzytajMapeDXF(PlikMapy);
    }
    std::swap(PodkladMapy->Wektor, MapaZaimportowana);
    UstalZasieg();
    const double kx = static_cast<double>(SzerokoscPanelu) / ZasiegOknaX;
    const double ky = static_cast<double>(WysokoscPanelu) / ZasiegOknaY;
    WspPowiekszenia = kx <= ky ? kx : ky;
    PrzesuniecieX = platform::rnd(SzerokoscPanelu * WspolczynnikSkali * 0.5) -
                    platform::rnd(ZasiegOknaX * WspolczynnikSkali * WspPowiekszenia * 0.5);
    PrzesuniecieY = 0;
}

// The scroll positions as the bars clamp them to their ranges after a zoom change.
void PrzytnijDoSuwakow()
{
    PrzesuniecieX = -std::clamp(-PrzesuniecieX, -2600, std::max(-2600, MaksimumSuwakaPoziomego()));
    PrzesuniecieY = std::clamp(PrzesuniecieY, std::min(1700, MinimumSuwakaPionowego()), 1700);
}

// A new zoom keeping the logical window centre on the same world point, as the zoom commands do.
void ZmienPowiekszenie(double nowy)
{
    const double r = nowy / WspPowiekszenia;
    const int32_t cx = SzerokoscOkna / 2;
    const int32_t cy = WysokoscOkna / 2;
    WspPowiekszenia = nowy;
    PrzesuniecieX = cx - platform::rnd((cx - PrzesuniecieX) * r);
    PrzesuniecieY = cy - platform::rnd((cy - PrzesuniecieY) * r);
    PrzytnijDoSuwakow();
}

void Zakoncz(benchmark::State& state)
{
    state.counters["elements"] = static_cast<double>(PodkladMapy->Wektor->Elementy.size());
    std::swap(PodkladMapy->Wektor, MapaZaimportowana);
}

void BM_ZaimportowanaDopasowana(benchmark::State& state)
{
    Dopasuj();
    Rysuj(state);
    Zakoncz(state);
}

// One step of "Powiększ" from the fitted view.
void BM_ZaimportowanaPowiekszona(benchmark::State& state)
{
    Dopasuj();
    ZmienPowiekszenie(TFORMA::KrokPowiekszenia(WspPowiekszenia, true));
    Rysuj(state);
    Zakoncz(state);
}

// At four times the fitted zoom about the view's middle, every picture after the horizontal bar moved by a tenth of
// the window, to the right and back in turn.
void BM_ZaimportowanaPrzewijana(benchmark::State& state)
{
    Dopasuj();
    ZmienPowiekszenie(4.0 * WspPowiekszenia);
    const int32_t krok = SzerokoscOkna / 10;
    int32_t kierunek = -1;
    int narysowane = 0;
    const double poczatek = CzasProcesora();
    for (auto _ : state) {
        PrzesuniecieX += kierunek * krok;
        kierunek = -kierunek;
        NarysujMapeBitmapa();
    }
    PoliczProcesor(state, poczatek);
    for (const auto& el : PodkladMapy->Wektor->Elementy) {
        narysowane += el->Narysowany;
    }
    state.counters["painted"] = narysowane;
    Zakoncz(state);
}

} // namespace

BENCHMARK_CAPTURE(BM_NarysujMape, fit, 1.0)->Name("BM_NarysujMape/fit")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NarysujMape, zoom8, 8.0)->Name("BM_NarysujMape/zoom8")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    platform::installFontSubstitutions();
    MiernikTekstu = platform::textWidthUtf8;
    ZbudujMape();
    // The map that bench/dxf_import generates (or the file KWT_BENCH_DXF names).
    PlikMapy = std::string(KWT_BENCH_OUT) + "/mapa_syntetyczna.dxf";
    if (const char* p = std::getenv("KWT_BENCH_DXF"); p != nullptr && *p != '\0') {
        PlikMapy = p;
    }
    if (std::filesystem::exists(PlikMapy)) {
        benchmark::RegisterBenchmark("BM_NarysujMape/imported_fit", BM_ZaimportowanaDopasowana)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_NarysujMape/imported_zoom_in", BM_ZaimportowanaPowiekszona)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_NarysujMape/imported_scroll", BM_ZaimportowanaPrzewijana)
            ->Unit(benchmark::kMillisecond);
    } else {
        std::fprintf(stderr, "No %s: run build/bench/dxf_import first for the imported map's redraw\n",
                     PlikMapy.c_str());
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
