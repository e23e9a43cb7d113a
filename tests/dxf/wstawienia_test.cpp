// wstawienia_test.cpp: files of one polyline block inserted as many times as it has vertices (made by ezdxf), and
// other files that ask for far more than they hold, are imported in a child process: the copies stop at their share
// with the cap's message, and what is made, the letters measured, peak memory and (loosely) processor time grow with
// the file, not with inserts times block sizes.
#include "dxf/mcDxf.h"

#include "common/w_procesie.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

struct Pomiar {
    double pamiec = 0; // peak resident memory, MB
    double czas = 0;   // processor time, s
    bool pominieto = false;
    long long elementy = -1;
    long long punkty = -1;   // points of the drawing's elements
    long long zmierzone = 0; // letters handed to the text measurer
};

Pomiar Zmierz(const std::function<void(Pomiar&)>& praca)
{
    ZuzycieDziecka zuzycie;
    Pomiar p = WProcesiePotomnym<Pomiar>(
        [&](Pomiar& w) {
            try {
                praca(w);
            } catch (...) {
                w.elementy = -2;
            }
        },
        zuzycie);
    p.pamiec = zuzycie.pamiecMB;
    p.czas = zuzycie.czas;
    return p;
}

std::string Plik(int n)
{
    const QString plik = QStringLiteral(KWT_TEST_OUT "/wstawienia/w%1.dxf").arg(n);
    QDir().mkpath(QFileInfo(plik).path());
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(KWT_FIXTURES "/../tools/dxf_wstawienia.py"), plik, QString::number(n), QString::number(n)});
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
            p.punkty = 0;
            for (const auto& el : g->Elementy) {
                p.punkty += static_cast<long long>(el->Punkty.size());
            }
        });
        const Pomiar& p = pomiary[n];
        std::printf("%d x %d: %.0f MB above the start, %.2f s, %lld elements, %lld points\n", n, n,
                    p.pamiec - baza.pamiec, p.czas, p.elementy, p.punkty);
    }
    // 2000 x 2000 points fit; of 8000 x 8000 the copies make 10 million and 16 per point read (8000 vertices and an
    // entity), each copy an element (weighing 16) of 8000 points: 1263 copies.
    EXPECT_FALSE(pomiary[2000].pominieto);
    EXPECT_EQ(pomiary[2000].elementy, 2000);
    EXPECT_TRUE(pomiary[8000].pominieto);
    EXPECT_EQ(pomiary[8000].elementy, (10000000 + 16 * 8001) / (16 + 8000));
    // The file grows 4 times, the points asked for 16 times: the points made, and the peak memory that holds them,
    // grow about 2.5 times (uncapped, 16 times). Counted rather than timed: the processor time of the same import
    // beside other builds and tests varies more than the margin between the two.
    EXPECT_EQ(pomiary[2000].punkty, 2000LL * 2000);
    EXPECT_LT(pomiary[8000].punkty, 4 * pomiary[2000].punkty);
    EXPECT_LT(pomiary[8000].pamiec - baza.pamiec, 4 * (pomiary[2000].pamiec - baza.pamiec));
}

namespace {

// Hostile files that ask for far more than they hold, at size k (the file grows with k, what it asks for with k
// squared when nothing bounds it).
std::string Wrogi(const std::string& rodzaj, int k)
{
    std::string s;
    auto blok = [&](const std::string& encje, int wstawienia) {
        s += "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n10\n0\n20\n0\n" + encje + "0\nENDBLK\n0\nENDSEC\n";
        s += "0\nSECTION\n2\nENTITIES\n";
        for (int i = 0; i < wstawienia; ++i) {
            s +=
                "0\nINSERT\n2\nB\n10\n" + std::to_string(i % 100 * 50) + "\n20\n" + std::to_string(i / 100 * 50) + "\n";
        }
    };
    if (rodzaj == "MTEXT") {
        // One MTEXT of 10000 k paragraphs inserted 500 k times.
        std::string t = "0\nMTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\n";
        for (int i = 0; i < 10000 * k; ++i) {
            t += "a\\P";
        }
        blok(t + "a\n", 500 * k);
    } else if (rodzaj == "MTEXT TAB" || rodzaj == "MTEXT ^I" || rodzaj == "MTEXT 0x01") {
        // One MTEXT of 10000 k "a" and a tab (written as a byte or as "^I"; 300 k times "a" and byte 1), 0.001 wide,
        // inserted 100 k (300 k) times: the reader makes a tab four blanks and byte 1 one, and the wrap puts every
        // blank on a line of its own.
        const std::string znak = rodzaj == "MTEXT TAB" ? "\t" : rodzaj == "MTEXT ^I" ? "^I" : "\x01";
        std::string t = "0\nMTEXT\n8\n0\n10\n0\n20\n0\n40\n100\n41\n0.001\n1\n";
        for (int i = 0; i < 10000 * k; ++i) {
            t += "a" + znak;
        }
        blok(t + "\n", (znak == "\x01" ? 300 : 100) * k);
    } else if (rodzaj == "MTEXT TABS") {
        // A top-level MTEXT of 700000 k tabs.
        s += "0\nSECTION\n2\nENTITIES\n0\nMTEXT\n8\n0\n10\n0\n20\n0\n40\n100\n41\n0.001\n1\n" +
             std::string(size_t(700000 * k), '\t') + "\n";
    } else if (rodzaj == "CIRCLE") {
        // 500 k circles inserted 1000 k times.
        std::string t;
        for (int i = 0; i < 500 * k; ++i) {
            t += "0\nCIRCLE\n8\n0\n10\n" + std::to_string(i % 40) + "\n20\n0\n40\n1\n";
        }
        blok(t, 1000 * k);
    } else if (rodzaj == "TEXT") {
        // A TEXT of 40000 k letters inserted 1000 k times.
        blok("0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\n" + std::string(size_t(40000 * k), 'x') + "\n", 1000 * k);
    } else if (rodzaj == "HATCH") {
        // A polyline of 4000 k vertices named 5000 k times by one hatch boundary.
        s += "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n5\nAB\n8\n0\n90\n" + std::to_string(4000 * k) + "\n";
        for (int i = 0; i < 4000 * k; ++i) {
            s += "10\n" + std::to_string(i % 100) + "\n20\n" + std::to_string(i / 100) + "\n";
        }
        s += "0\nHATCH\n8\n0\n2\nSOLID\n91\n1\n92\n1\n97\n" + std::to_string(5000 * k) + "\n";
        for (int i = 0; i < 5000 * k; ++i) {
            s += "330\nAB\n";
        }
    } else if (rodzaj == "LTYPE") {
        // 40000 k line types, each used by one line.
        const int n = 40000 * k;
        s += "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLTYPE\n";
        for (int i = 0; i < n; ++i) {
            s += "  0\nLTYPE\n  2\nT" + std::to_string(i) + "\n 49\n1.0\n 49\n-0.5\n";
        }
        s += "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
        for (int i = 0; i < n; ++i) {
            s += "  0\nLINE\n  8\n0\n  6\nT" + std::to_string(i) + "\n 10\n0\n 20\n" + std::to_string(i) +
                 "\n 11\n1\n 21\n" + std::to_string(i) + "\n";
        }
    }
    s += "0\nENDSEC\n0\nEOF\n";
    return s;
}

} // namespace

TEST(Wstawienia, HostileFilesTakeMemoryAndTimeThatGrowWithTheFile)
{
    // MTEXT paragraphs, tabs and control bytes, circles and long texts copied by inserts, a top-level MTEXT of
    // tabs, one outline named again and again, many line types: at four times the file, the import takes at most
    // about four times the memory, makes about four times the elements and points and measures about four times the
    // letters (unbounded, sixteen times or more; gigabytes at the larger size), and never takes a gigabyte. Line types
    // looked up one by one cost time alone: processor time is bounded loosely, well under sixteen times, with slack for
    // the load of other programs.
    const Pomiar baza = Zmierz([](Pomiar&) {});
    const QString folder = QStringLiteral(KWT_TEST_OUT "/wrogie");
    QDir().mkpath(folder);
    for (const std::string rodzaj :
         {"MTEXT", "MTEXT TAB", "MTEXT ^I", "MTEXT 0x01", "MTEXT TABS", "CIRCLE", "TEXT", "HATCH", "LTYPE"}) {
        SCOPED_TRACE(rodzaj);
        Pomiar pomiary[5];
        for (const int k : {1, 4}) {
            const std::string plik =
                QFile::encodeName(folder).toStdString() + "/" + rodzaj + std::to_string(k) + ".dxf";
            const std::string dane = Wrogi(rodzaj, k);
            std::ofstream(plik, std::ios::binary) << dane;
            pomiary[k] = Zmierz([&](Pomiar& p) {
                // A measurer that reads the whole text, as a font does.
                MiernikTekstu = [&p](const std::string& t, const std::string&, int32_t h, int32_t, bool, bool) {
                    p.zmierzone += static_cast<long long>(t.size());
                    int32_t w = 0;
                    for (const char c : t) {
                        w += (c & 7) + h;
                    }
                    return w;
                };
                WynikImportuDXF wynik;
                const auto g = CzytajMapeDXF(plik, {}, &wynik);
                p.pominieto = wynik.PominietoWstawienia || wynik.PominietoGranice || wynik.PominietoLinie;
                p.elementy = static_cast<long long>(g->Elementy.size());
                p.punkty = 0;
                for (const auto& el : g->Elementy) {
                    p.punkty += static_cast<long long>(el->Punkty.size());
                }
            });
            const Pomiar& p = pomiary[k];
            std::printf("%s x%d (%zu KB): %.0f MB above the start, %.2f s, %lld elements, %lld points, %lld letters "
                        "measured%s\n",
                        rodzaj.c_str(), k, dane.size() / 1024, p.pamiec - baza.pamiec, p.czas, p.elementy, p.punkty,
                        p.zmierzone, p.pominieto ? ", copies cut" : "");
            EXPECT_GT(p.elementy, 0);
            EXPECT_LT(p.pamiec - baza.pamiec, 1024.0);
            // Every element weighing 16 points: within the allowance and what the file holds.
            EXPECT_LE(16 * p.elementy + p.punkty, 10'000'000 + 100 * static_cast<long long>(dane.size()));
        }
        const Pomiar& maly = pomiary[1];
        const Pomiar& duzy = pomiary[4];
        EXPECT_LT(duzy.pamiec - baza.pamiec, 5 * (maly.pamiec - baza.pamiec) + 64.0);
        EXPECT_LE(duzy.elementy, 5 * maly.elementy);
        EXPECT_LE(duzy.punkty, 5 * maly.punkty);
        EXPECT_LE(duzy.zmierzone, 5 * maly.zmierzone);
        EXPECT_LT(duzy.czas, 8 * maly.czas + 5.0);
        // The larger inputs ask for more than the allowance: the import says it left some out.
        EXPECT_EQ(duzy.pominieto, rodzaj != "LTYPE");
    }
}
