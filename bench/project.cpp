// project.cpp: saving and opening a large project: 1,000 manholes and a synthetic map of 1.5 million elements,
// through the whole ".kwt" archive (text member, configurations, contact data). `otworz_pierwszy` opens it once per
// fresh process, as the program opens a project.
#include "network/mcObiekty.h"
#include "rysunek_syntetyczny.h"
#include "swiezy_proces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kStudnie = 1000;
constexpr int kElementy = 1500000;

// 1,000 manholes on a map like an imported survey.
void ZbudujProjekt()
{
    InicjujObiekty(5);
    UstawDomyslne(5);
    std::mt19937_64 los(12345);
    std::uniform_real_distribution<double> wsp(0.0, 250000.0);
    std::uniform_real_distribution<double> krok(-300.0, 300.0);

    for (int i = 0; i < kStudnie; ++i) {
        auto s = std::make_unique<TWezel>();
        s->Zeruj();
        s->Punkt = DPunkt{wsp(los), wsp(los), 0.0};
        s->X = int32_t(s->Punkt.X);
        s->Y = int32_t(s->Punkt.Y);
        s->rzT = 120.0 + krok(los) / 100.0;
        s->rzD = s->rzT - 2.5;
        s->ozn = "S" + std::to_string(i + 1);
        s->typ = "Studnia DN1000 żelbetowa";
        s->Konfiguracja = "Konfiguracja";
        s->DN = "1000";
        s->WlotyZegar[0] = TWloty{"", "PVC-U lita", 200.0, s->rzD, 0.0};
        s->WlotyZegar[1] = TWloty{"W1", "PVC-U lita", 160.0, s->rzD + 0.3, 135.0};
        TablicaStudni.push_back(std::move(s));
    }

    PodkladMapy->JestWektor = 1;
    PodkladMapy->Wektor = std::make_unique<GGrafika>();
    DodajElementySyntetyczne(*PodkladMapy->Wektor, kElementy, los);
}

struct Foldery {
    QTemporaryDir katalog;
    QString typy;
    QString temp;
    QByteArray kontakty = QByteArray(20000, 'k');
    QString kwt;

    Foldery() : Foldery(QString()) {}

    // In `sciezka` when given (the parent's folder, for a fresh process), else in a new temporary folder.
    explicit Foldery(const QString& sciezka)
    {
        const QString k = (sciezka.isEmpty() ? katalog.path() : sciezka) + u'/';
        typy = k + QStringLiteral("TypyStudni/");
        temp = k + QStringLiteral("Temp/");
        kwt = k + QStringLiteral("Projekt.kwt");
        QDir().mkpath(typy);
        QDir().mkpath(temp);
        for (const QString& n : {QStringLiteral("Konfiguracja.stp"), QStringLiteral("Łódź.stp")}) {
            QFile f(typy + n);
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray(20000, 'k'));
        }
    }
};

void BM_Projekt(benchmark::State& state, bool zapis)
{
    ZbudujProjekt();
    Foldery f;
    ZapiszArchiwumProjektu(f.kwt, f.typy, f.kontakty, f.katalog.path());
    for (auto _ : state) {
        if (zapis) {
            ZapiszArchiwumProjektu(f.kwt, f.typy, f.kontakty, f.katalog.path());
        } else {
            TArchiwumProjektu a = RozpakujProjekt(f.kwt, f.temp);
            UstawProjekt(std::move(a.Dane));
            OproznijFolder(f.temp);
        }
    }
    state.counters["archiwum_MB"] = double(QFileInfo(f.kwt).size()) / 1e6;
    state.counters["elementy"] = double(PodkladMapy->Wektor->Elementy.size());
}
BENCHMARK_CAPTURE(BM_Projekt, zapisz, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Projekt, otworz, false)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ProjektPierwszy(benchmark::State& state)
{
    static const std::unique_ptr<Foldery> f = [] {
        ZbudujProjekt();
        auto f = std::make_unique<Foldery>();
        ZapiszArchiwumProjektu(f->kwt, f->typy, f->kontakty, f->katalog.path());
        InicjujObiekty(5);
        return f;
    }();
    swiezy::Powtorzenie(state, "otworz", {"KWT_BENCH_KATALOG=" + f->katalog.path().toStdString()});
}
BENCHMARK(BM_ProjektPierwszy)->Name("BM_Projekt/otworz_pierwszy")->Apply(swiezy::Ustaw);

// One open in this fresh process, of the archive in the parent's folder.
int Probka()
{
    InicjujObiekty(5);
    UstawDomyslne(5);
    Foldery f(qEnvironmentVariable("KWT_BENCH_KATALOG"));
    QDir(f.temp).removeRecursively();
    QDir().mkpath(f.temp);
    return swiezy::ZmierzRaz([&] {
        TArchiwumProjektu a = RozpakujProjekt(f.kwt, f.temp);
        UstawProjekt(std::move(a.Dane));
        OproznijFolder(f.temp);
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (!swiezy::Probka().empty()) {
        return Probka();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
