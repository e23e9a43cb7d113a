// dxf_import.cpp: the DXF map import chain (line types, count pass, read pass, block expansion, conversion) and
// the whole import without the window (also the transfer with text boxes, extents, shift and element centres)
// against dxflib's parse of the same file with an empty handler. The file is a synthetic site map of about
// 100 MB made by tests/tools/dxf_mapa_syntetyczna.py, or the file KWT_BENCH_DXF names. The `pierwszy` cases run
// once per fresh process: the import a user makes is always the first in its process.
#include "drawing/mcGrafika.h"
#include "dxf/mcDxf.h"
#include "platform/fonts.h"
#include "platform/memory.h"
#include "platform/textwidth.h"
#include "swiezy_proces.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef KWT_BENCH_DXFLIB
#include <dl_creationadapter.h>
#include <dl_dxf.h>
#endif

namespace {

std::string PlikMapy;

// The import chain as the map import command runs it; the DXF content is released at its end, as the
// transfer step does.
void Importuj(GGrafika& g, const std::string& plik)
{
    CzytajTypyLinii(plik);
    g.Inicjuj();
    g.CzytajDXF(plik);
    g.OdpiszOdDXF();
    g.DaneDxf.reset();
    benchmark::DoNotOptimize(g.ElementyWczytane.data());
}

// The whole import of the map command without the window: the chain, the transfer into the element list with
// text boxes in the real font, extents, shift to the origin and the element centres.
void ImportujCalosc(GGrafika& g, const std::string& plik)
{
    std::unique_ptr<GGrafika> nowa = CzytajMapeDXF(plik);
    g.Elementy = std::move(nowa->Elementy);
    benchmark::DoNotOptimize(g.Elementy.data());
}

void BM_KwtCalosc(benchmark::State& state)
{
    size_t elementy = 0;
    for (auto _ : state) {
        auto g = std::make_unique<GGrafika>();
        ImportujCalosc(*g, PlikMapy);
        state.PauseTiming();
        elementy = g->Elementy.size();
        g.reset();
        state.ResumeTiming();
    }
    state.counters["elements"] = static_cast<double>(elementy);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(PlikMapy)));
}

void BM_Kwt(benchmark::State& state)
{
    size_t elementy = 0;
    for (auto _ : state) {
        auto g = std::make_unique<GGrafika>();
        Importuj(*g, PlikMapy);
        // The drawing outlives the import in the program: freeing it is not import work.
        state.PauseTiming();
        elementy = g->ElementyWczytane.size();
        g.reset();
        state.ResumeTiming();
    }
    state.counters["elements"] = static_cast<double>(elementy);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(PlikMapy)));
}

#ifdef KWT_BENCH_DXFLIB
void BM_Dxflib(benchmark::State& state)
{
    for (auto _ : state) {
        DL_CreationAdapter pusty;
        DL_Dxf dxf;
        benchmark::DoNotOptimize(dxf.in(PlikMapy, &pusty));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(PlikMapy)));
}
#endif

// Peak resident memory (MB) of one import run in a child process, so the benchmark's own allocations and the
// peer's do not count.
double SzczytPamieci(const std::string& plik, void (*import)(GGrafika&, const std::string&))
{
    const pid_t pid = fork();
    if (pid == 0) {
        GGrafika g;
        import(g, plik);
        _exit(0);
    }
    int status = 0;
    rusage r{};
    wait4(pid, &status, 0, &r);
    return static_cast<double>(r.ru_maxrss) / 1024.0;
}

double PamiecBazowa()
{
    const pid_t pid = fork();
    if (pid == 0) {
        _exit(0);
    }
    int status = 0;
    rusage r{};
    wait4(pid, &status, 0, &r);
    return static_cast<double>(r.ru_maxrss) / 1024.0;
}

void BM_Pierwszy(benchmark::State& state, const char* przypadek)
{
    swiezy::Powtorzenie(state, przypadek, {"KWT_BENCH_DXF=" + PlikMapy});
}

// One run in this fresh process.
int Probka(const std::string& przypadek)
{
    if (przypadek == "kwt_whole") {
        auto g = std::make_unique<GGrafika>();
        return swiezy::ZmierzRaz([&] { ImportujCalosc(*g, PlikMapy); });
    }
#ifdef KWT_BENCH_DXFLIB
    if (przypadek == "dxflib") {
        return swiezy::ZmierzRaz([&] {
            DL_CreationAdapter pusty;
            DL_Dxf dxf;
            benchmark::DoNotOptimize(dxf.in(PlikMapy, &pusty));
        });
    }
#endif
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Text boxes are measured in the real font, as in the program.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    platform::installFontSubstitutions();
    MiernikTekstu = platform::textWidthUtf8;
    if (const char* p = std::getenv("KWT_BENCH_DXF"); p != nullptr && *p != '\0') {
        PlikMapy = p;
    } else {
        PlikMapy = std::string(KWT_BENCH_OUT) + "/mapa_syntetyczna.dxf";
        if (!std::filesystem::exists(PlikMapy)) {
            const std::string polecenie = std::string("python3 '") + KWT_BENCH_GENERATOR + "' '" + PlikMapy + "' 100";
            if (std::system(polecenie.c_str()) != 0) {
                std::fprintf(stderr, "Cannot generate %s\n", PlikMapy.c_str());
                return 1;
            }
        }
    }
    if (!std::filesystem::exists(PlikMapy)) {
        std::fprintf(stderr, "No file %s\n", PlikMapy.c_str());
        return 1;
    }
    if (const std::string p = swiezy::Probka(); !p.empty()) {
        return Probka(p);
    }
    std::printf("allocator's huge pages: %s\n", platform::allocatorHugePages() ? "on" : "off");
    const double rozmiar = static_cast<double>(std::filesystem::file_size(PlikMapy)) / (1024.0 * 1024.0);
    const double szczyt = SzczytPamieci(PlikMapy, Importuj);
    const double szczytCalosci = SzczytPamieci(PlikMapy, ImportujCalosc);
    const double baza = PamiecBazowa();
    std::printf("file %s: %.1f MB; peak RSS of one kwt import %.1f MB (process baseline %.1f MB), %.2f x file\n",
                PlikMapy.c_str(), rozmiar, szczyt, baza, szczyt / rozmiar);
    std::printf("peak RSS of the whole import (transfer, extents, centres) %.1f MB, %.2f x file\n", szczytCalosci,
                szczytCalosci / rozmiar);

    benchmark::RegisterBenchmark("BM_ImportDXF/kwt", BM_Kwt)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ImportDXF/kwt_whole", BM_KwtCalosc)->Unit(benchmark::kMillisecond);
#ifdef KWT_BENCH_DXFLIB
    benchmark::RegisterBenchmark("BM_ImportDXF/dxflib", BM_Dxflib)->Unit(benchmark::kMillisecond);
#endif
    benchmark::RegisterBenchmark("BM_ImportDXF/kwt_whole_pierwszy", BM_Pierwszy, "kwt_whole")->Apply(swiezy::Ustaw);
#ifdef KWT_BENCH_DXFLIB
    benchmark::RegisterBenchmark("BM_ImportDXF/dxflib_pierwszy", BM_Pierwszy, "dxflib")->Apply(swiezy::Ustaw);
#endif
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
