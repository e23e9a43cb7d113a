// wstawienia_test.cpp: files of one polyline block inserted as many times as it has vertices (made by ezdxf) are
// imported in a child process: the copies stop at their share with the cap's message, and time and peak memory
// grow with the file, not with inserts times vertices.
#include "dxf/mcDxf.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Pomiar {
    double pamiec = 0; // peak resident memory, MB
    double czas = 0;   // processor time, s
    bool pominieto = false;
    long long elementy = -1;
};

Pomiar Zmierz(const std::function<void(Pomiar&)>& praca)
{
    int rura[2];
    EXPECT_EQ(::pipe(rura), 0);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(rura[0]);
        Pomiar p;
        try {
            praca(p);
        } catch (...) {
            p.elementy = -2;
        }
        const ssize_t n = ::write(rura[1], &p, sizeof p);
        ::_exit(n == ssize_t(sizeof p) ? 0 : 1);
    }
    ::close(rura[1]);
    Pomiar p;
    const ssize_t n = ::read(rura[0], &p, sizeof p);
    ::close(rura[0]);
    int status = 0;
    rusage r{};
    ::wait4(pid, &status, 0, &r);
    EXPECT_TRUE(n == ssize_t(sizeof p) && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    p.pamiec = double(r.ru_maxrss) / 1024.0;
    p.czas = double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    return p;
}

std::string Plik(int n)
{
    const QString plik = QStringLiteral(KWT_TEST_OUT "/wstawienia/w%1.dxf").arg(n);
    QDir().mkpath(QFileInfo(plik).path());
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KWT_FIXTURES "/../tools/dxf_wstawienia.py"), plik,
                                                 QString::number(n), QString::number(n)});
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QFile::encodeName(plik).toStdString();
}

} // namespace

TEST(Wstawienia, ImportOfABlockInsertedAsOftenAsItHasVerticesGrowsWithTheFile)
{
    const Pomiar baza = Zmierz([](Pomiar&) {});
    std::map<int, Pomiar> pomiary;
    for (const int n : {2000, 8000}) {
        const std::string plik = Plik(n);
        pomiary[n] = Zmierz([&](Pomiar& p) {
            WynikImportuDXF wynik;
            const auto g = CzytajMapeDXF(plik, {}, &wynik);
            p.pominieto = wynik.PominietoWstawienia;
            p.elementy = static_cast<long long>(g->Elementy.size());
        });
        const Pomiar& p = pomiary[n];
        std::printf("%d x %d: %.0f MB above the start, %.2f s, %lld elements\n", n, n, p.pamiec - baza.pamiec, p.czas,
                    p.elementy);
    }
    // 2000 x 2000 points fit; of 8000 x 8000 the copies hold 10 million and 16 per point read (8000 vertices and an
    // entity): 1265 copies of 8001.
    EXPECT_FALSE(pomiary[2000].pominieto);
    EXPECT_EQ(pomiary[2000].elementy, 2000);
    EXPECT_TRUE(pomiary[8000].pominieto);
    EXPECT_EQ(pomiary[8000].elementy, (10000000 + 16 * 8001) / 8001);
    // The file grows 4 times, the points asked for 16 times: what is made grows about 2.5 times (uncapped copies
    // took 25 times the time). Processor time varies with the load of the tests beside, hence the wider bound.
    EXPECT_LT(pomiary[8000].pamiec - baza.pamiec, 4 * (pomiary[2000].pamiec - baza.pamiec));
    EXPECT_LT(pomiary[8000].czas, 8 * pomiary[2000].czas + 1.0);
}
