// drawing_files.cpp: an MGF drawing of 1,000,000 elements written and read back, beside the project member's
// writer and reader on the same elements (a project with the drawing as its map and no manholes). The `pierwszy`
// cases read once per fresh process, as the program reads a drawing or a project.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "network/mcObiekty.h"
#include "platform/textfile.h"
#include "rysunek_syntetyczny.h"
#include "swiezy_proces.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <optional>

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

// The files the fresh processes read, written once.
struct PlikiProbek {
    QTemporaryDir katalog;
    QString mgf = katalog.path() + QStringLiteral("/rysunek.mgf");
    QString projekt = katalog.path() + QStringLiteral("/projekt.kw");

    PlikiProbek()
    {
        InicjujObiekty(5);
        UstawDomyslne(5);
        PodkladMapy->JestWektor = 1;
        PodkladMapy->Wektor = Rysunek();
        PodkladMapy->Wektor->ZapiszMGF(mgf);
        platform::LineWriter w(projekt);
        ZapiszProjekt(w);
        w.commit();
        InicjujObiekty(5);
    }
};

const PlikiProbek& Pliki()
{
    static const PlikiProbek pliki;
    return pliki;
}

void BM_MGF_Pierwszy(benchmark::State& state)
{
    swiezy::Powtorzenie(state, "mgf", {"KWT_BENCH_PLIK=" + Pliki().mgf.toStdString()});
}
BENCHMARK(BM_MGF_Pierwszy)->Name("BM_MGF/czytaj_pierwszy")->Apply(swiezy::Ustaw);

void BM_Projekt_Pierwszy(benchmark::State& state)
{
    swiezy::Powtorzenie(state, "projekt", {"KWT_BENCH_PLIK=" + Pliki().projekt.toStdString()});
}
BENCHMARK(BM_Projekt_Pierwszy)->Name("BM_Projekt/czytaj_pierwszy")->Apply(swiezy::Ustaw);

// One read in this fresh process.
int Probka(const std::string& przypadek)
{
    const QString plik = qEnvironmentVariable("KWT_BENCH_PLIK");
    InicjujObiekty(5);
    UstawDomyslne(5);
    if (przypadek == "mgf") {
        GGrafika wczytany;
        return swiezy::ZmierzRaz([&] {
            wczytany.CzytajMGF(plik);
            benchmark::DoNotOptimize(wczytany.Elementy.size());
        });
    }
    if (przypadek == "projekt") {
        // What was read outlives the timed part, as in the program.
        std::optional<TDaneProjektu> dane;
        return swiezy::ZmierzRaz([&] {
            platform::LineReader r = platform::LineReader::fromFile(plik);
            dane = ParsujProjekt(r);
            benchmark::DoNotOptimize(dane->Wektor->Elementy.size());
        });
    }
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (const std::string p = swiezy::Probka(); !p.empty()) {
        return Probka(p);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
