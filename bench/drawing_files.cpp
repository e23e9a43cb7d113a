// drawing_files.cpp: an MGF drawing of 1,000,000 elements written and read back, beside the project member's
// writer and reader on the same elements (a project with the drawing as its map and no manholes).
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "network/mcObiekty.h"
#include "platform/textfile.h"
#include "rysunek_syntetyczny.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kElementy = 1000000;

std::unique_ptr<GGrafika> Rysunek()
{
    auto g = std::make_unique<GGrafika>();
    std::mt19937_64 los(2024);
    DodajElementySyntetyczne(*g, kElementy, los);
    return g;
}

void BM_MGF(benchmark::State& state, bool zapis)
{
    UstawDomyslne(5);
    QTemporaryDir katalog;
    const QString plik = katalog.path() + QStringLiteral("/rysunek.mgf");
    auto g = Rysunek();
    g->ZapiszMGF(plik);
    for (auto _ : state) {
        if (zapis) {
            g->ZapiszMGF(plik);
        } else {
            GGrafika wczytany;
            wczytany.CzytajMGF(plik);
            benchmark::DoNotOptimize(wczytany.Elementy.size());
        }
    }
    state.SetItemsProcessed(state.iterations() * kElementy);
    state.counters["plik_MB"] = double(QFileInfo(plik).size()) / 1e6;
}
BENCHMARK_CAPTURE(BM_MGF, zapisz, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_MGF, czytaj, false)->Unit(benchmark::kMillisecond)->Iterations(3);

// The project member with the same drawing as its map, written and read by one thread like the MGF.
void BM_Projekt(benchmark::State& state, bool zapis)
{
    InicjujObiekty(5);
    UstawDomyslne(5);
    QTemporaryDir katalog;
    const QString plik = katalog.path() + QStringLiteral("/projekt.kw");
    PodkladMapy->JestWektor = 1;
    PodkladMapy->Wektor = Rysunek();
    const auto zapisz = [&] {
        platform::LineWriter w(plik);
        ZapiszProjekt(w);
        w.commit();
    };
    zapisz();
    for (auto _ : state) {
        if (zapis) {
            zapisz();
        } else {
            platform::LineReader r = platform::LineReader::fromFile(plik);
            TDaneProjektu dane = ParsujProjekt(r);
            benchmark::DoNotOptimize(dane.Wektor->Elementy.size());
        }
    }
    state.SetItemsProcessed(state.iterations() * kElementy);
    state.counters["plik_MB"] = double(QFileInfo(plik).size()) / 1e6;
}
BENCHMARK_CAPTURE(BM_Projekt, zapisz, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Projekt, czytaj, false)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
BENCHMARK_MAIN();
