// region_bench.cpp: cost of one segment-band hit test, computed directly and through a QRegion.
#include "drawing/mcGrafika.h"
#include "platform/region.h"

#include <QPolygon>
#include <QRegion>
#include <benchmark/benchmark.h>

#include <array>

namespace {

// A long diagonal band like a pipe line of a map at a small zoom (tolerance 40 map units).
const std::array<QPoint, 4> kPas = {QPoint(28, -28), QPoint(-28, 28), QPoint(20000 - 28, 15000 + 28),
                                    QPoint(20000 + 28, 15000 - 28)};

void BM_PasBezposrednio(benchmark::State& state)
{
    int y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            platform::polygonRegionContains(kPas, QPoint(7500, 5600 + (y++ & 63)), platform::PolyFillMode::Winding));
    }
}
BENCHMARK(BM_PasBezposrednio);

void BM_PasPrzezQRegion(benchmark::State& state)
{
    int y = 0;
    for (auto _ : state) {
        const QRegion r(QPolygon(QList<QPoint>(kPas.begin(), kPas.end())), Qt::WindingFill);
        benchmark::DoNotOptimize(r.contains(QPoint(7500, 5600 + (y++ & 63))));
    }
}
BENCHMARK(BM_PasPrzezQRegion);

void BM_TrafionyOdcinek(benchmark::State& state)
{
    TolerancjaTrafienia = 40;
    int y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TrafionyOdcinek(TPoint{0, 0}, TPoint{20000, 15000}, 7500, 5600 + (y++ & 63)));
    }
}
BENCHMARK(BM_TrafionyOdcinek);

} // namespace

BENCHMARK_MAIN();
