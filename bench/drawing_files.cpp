// drawing_files.cpp: an MGF drawing of 1,000,000 elements written and read back, beside the project member's
// writer and reader on the same elements (a project with the drawing as its map and no manholes).
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "network/mcObiekty.h"
#include "platform/textfile.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kElementy = 1000000;

// The element mix of an imported survey, at real-looking coordinates.
std::unique_ptr<GGrafika> Rysunek()
{
    auto g = std::make_unique<GGrafika>();
    std::mt19937_64 los(2024);
    std::uniform_real_distribution<double> wsp(0.0, 250000.0);
    std::uniform_real_distribution<double> krok(-300.0, 300.0);
    g->Elementy.reserve(kElementy);
    for (int i = 0; i < kElementy; ++i) {
        auto el = std::make_unique<GElement>();
        const int r = i % 20;
        el->Rodzaj = r < 12 ? rgLamana : r < 16 ? rgLinia : r < 18 ? rgTekst : r < 19 ? rgWielokat : rgElipsa;
        el->GruboscPiora = 1;
        el->KolorPiora = 0x00FF00;
        el->SkalaWzoru = 1.0;
        el->SkalaTypuLinii = 1.0;
        const double x = wsp(los);
        const double y = wsp(los);
        const int punkty = el->Rodzaj == rgLamana ? 4 : el->Rodzaj == rgLinia ? 2 : el->Rodzaj == rgElipsa ? 0 : 4;
        for (int k = 0; k < punkty; ++k) {
            el->Punkty.push_back(DPunkt{x + krok(los), y + krok(los), 0.0});
        }
        if (el->Rodzaj == rgTekst) {
            el->Tekst = "123.45";
            el->NazwaCzcionki = "Arial Narrow";
            el->WysokoscZaokraglona = 25;
            el->TrybTekstu = 1;
        }
        el->Srodek = DPunkt{x, y, 0.0};
        el->Promienie = DPunkt{12.5, 7.25, 0.0};
        UstalProstokatElementu(*el);
        g->Elementy.push_back(std::move(el));
    }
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
