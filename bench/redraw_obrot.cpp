// redraw_obrot.cpp: a quarter turn of the imported 100 MB synthetic DXF site map of bench/dxf_import with 1,000
// manholes on it, as "Obróć o 90° w prawo" does it with a vector map (map, manholes, extents, element centres, the
// map's extent), its full redraw into the 1600 x 1000 view included.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "dxf/mcDxf.h"
#include "network/mcObiekty.h"
#include "platform/numbers.h"
#include "ui/wsObrot.h"
#include "ui/wsWidok.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

std::string PlikMapy()
{
    if (const char* p = std::getenv("KWT_BENCH_DXF"); p != nullptr && *p != '\0') {
        return p;
    }
    return std::string(KWT_BENCH_OUT) + "/mapa_syntetyczna.dxf";
}

// 1,000 manholes on vertices of the map's elements, spread over the element list.
void PostawStudnie(const GGrafika& mapa)
{
    TablicaStudni.clear();
    std::mt19937 los(4711);
    std::uniform_int_distribution<size_t> ktory(0, mapa.Elementy.size() - 1);
    while (TablicaStudni.size() < 1000) {
        const GElement& el = *mapa.Elementy[ktory(los)];
        if (el.Punkty.empty()) {
            continue;
        }
        auto w = std::make_unique<TWezel>();
        w->Punkt = el.Punkty.front();
        w->X = platform::rnd(w->Punkt.X);
        w->Y = platform::rnd(w->Punkt.Y);
        w->ozn = "S" + std::to_string(TablicaStudni.size() + 1);
        TablicaStudni.push_back(std::move(w));
    }
}

void BM_ObrocMape(benchmark::State& state)
{
    const std::string plik = PlikMapy();
    if (!std::filesystem::exists(plik)) {
        state.SkipWithError(("no " + plik + ": run build/bench/dxf_import first").c_str());
        return;
    }
    std::unique_ptr<GGrafika> poprzedni = std::move(PodkladMapy->Wektor);
    PodkladMapy->Wektor = CzytajMapeDXF(plik);
    PodkladMapy->JestWektor = 1;
    PodkladMapy->Pokaz = 1;
    PostawStudnie(*PodkladMapy->Wektor);
    // Fitted to the view as "Dopasuj do okna" does.
    UstalZasieg();
    WspPowiekszenia =
        std::min(static_cast<double>(SzerokoscPanelu) / ZasiegOknaX, static_cast<double>(WysokoscPanelu) / ZasiegOknaY);
    PrzesuniecieX = platform::rnd(SzerokoscPanelu * WspolczynnikSkali * 0.5) -
                    platform::rnd(ZasiegOknaX * WspolczynnikSkali * WspPowiekszenia * 0.5);
    PrzesuniecieY = 0;
    const bool wLewo = state.range(0) < 0;
    // The turn's own share of the time, beside the redraw's.
    double obrot = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        ObrocWektorOCwierc(wLewo);
        obrot += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        NarysujMapeBitmapa();
    }
    int narysowane = 0;
    for (const auto& el : PodkladMapy->Wektor->Elementy) {
        narysowane += el->Narysowany;
    }
    state.counters["turn_ms"] = obrot / static_cast<double>(state.iterations());
    state.counters["painted"] = narysowane;
    state.counters["elements"] = static_cast<double>(PodkladMapy->Wektor->Elementy.size());
    state.counters["manholes"] = static_cast<double>(TablicaStudni.size());
    TablicaStudni.clear();
    PodkladMapy->KatWektora = 0.0;
    PodkladMapy->Wektor = std::move(poprzedni);
}

} // namespace

// 90: a quarter turn to the right.
BENCHMARK(BM_ObrocMape)->Arg(90)->Unit(benchmark::kMillisecond);
