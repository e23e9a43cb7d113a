// report.cpp: the report of 200 selected manholes with 4 configurations (1 contact page, 4 configuration pages,
// 67 clock pages): preparing the pages from the shipped templates, and exporting them to PDF.
#include "platform/report.h"
#include "network/mcKonfiguracje.h"
#include "network/mcObiekty.h"
#include "platform/fonts.h"
#include "ui/wsRaport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString Raporty = QStringLiteral(KWT_PROGRAM_DIR "/Raporty/");

struct Dane {
    QTemporaryDir folder;
    QStringList konfiguracje;
    TKontaktyRaportu kontakty = CzytajKontaktyRaportu(Raporty + QStringLiteral("Kontakty.stp"));
    std::vector<std::unique_ptr<TWezel>> studnie;
    std::vector<const TWezel*> wskazania;

    Dane()
    {
        for (int i = 1; i <= 4; ++i) {
            TKonfiguracjaStudni k = KonfiguracjaWbudowana();
            k.Nazwa = QStringLiteral("Studnia %1").arg(i);
            k.Uwagi = {QStringLiteral("Uwaga pierwsza"), QStringLiteral("Uwaga druga")};
            ZapiszPlikKonfiguracji(folder.filePath(k.Nazwa + QStringLiteral(".stp")), k);
            konfiguracje.append(k.Nazwa);
        }
        for (int i = 0; i < 200; ++i) {
            auto w = std::make_unique<TWezel>();
            w->ozn = "S" + std::to_string(i + 1);
            w->Konfiguracja = konfiguracje[i % 4].toStdString();
            w->typ = w->Konfiguracja;
            w->rzT = 101.5 + i * 0.01;
            w->rzD = 98.25;
            w->WlotyZegar[0] = {"", "lita PVC-U SN8", 200, 98.25, 0};
            for (size_t j = 1; j <= 3; ++j) {
                w->WlotyZegar[j] = {"", "lita PVC-U SN8", 160, 98.4, 60.0 * j + i % 7};
            }
            wskazania.push_back(w.get());
            studnie.push_back(std::move(w));
        }
    }

    void przygotuj(platform::Report& raport)
    {
        PrzygotujRaport(raport, wskazania, {}, kontakty, konfiguracje, folder.path() + u'/', Raporty);
    }
};

Dane& WspolneDane()
{
    static Dane dane;
    return dane;
}

void BM_Raport_przygotuj(benchmark::State& state)
{
    Dane& dane = WspolneDane();
    platform::Report raport;
    for (auto _ : state) {
        dane.przygotuj(raport);
        benchmark::DoNotOptimize(raport.pages().data());
    }
    state.counters["strony"] = static_cast<double>(raport.pages().size());
}
BENCHMARK(BM_Raport_przygotuj)->Name("BM_Raport/przygotuj")->Unit(benchmark::kMillisecond);

void BM_Raport_pdf(benchmark::State& state)
{
    Dane& dane = WspolneDane();
    platform::Report raport;
    dane.przygotuj(raport);
    const QString pdf = QStringLiteral(KWT_BENCH_OUT "/Raport.pdf");
    for (auto _ : state) {
        if (!platform::writeReportPdf(raport.pages(), pdf)) {
            state.SkipWithError("the PDF was not written");
            break;
        }
    }
    state.counters["strony"] = static_cast<double>(raport.pages().size());
    state.counters["bajty"] = static_cast<double>(QFileInfo(pdf).size());
}
BENCHMARK(BM_Raport_pdf)->Name("BM_Raport/pdf")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication aplikacja(argc, argv);
    platform::installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
