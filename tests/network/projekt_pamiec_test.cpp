// projekt_pamiec_test.cpp: project members whose few bytes make much (ellipses, points, elements without points,
// manholes, dash patterns, one long text), packed at two sizes and opened in a child process: what the opening takes
// grows with the member's text, and a member that would make more than its budget is refused before it is made. The
// budget also holds when the member is read on several threads. A map of a million equal lines, whose archive packs
// its text more than 200 times, is saved and opens again.
#include "network/mcObiekty.h"

#include "common/w_procesie.h"

#include "platform/memory.h"
#include "platform/textfile.h"
#include "platform/zip.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <malloc.h>
#include <map>
#include <sys/resource.h>
#include <unistd.h>

using platform::InOutError;

namespace {

struct Pomiar {
    double pamiec = 0; // peak resident memory above the child's start, MB
    double czas = 0;   // processor time, s
    int wynik = -1;    // 0 read, 1 refused with InOutError, 2 any other error
};

double RezydentnaMB()
{
    long strony = 0;
    long rezydentne = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (f != nullptr) {
        if (std::fscanf(f, "%ld %ld", &strony, &rezydentne) != 2) {
            rezydentne = 0;
        }
        std::fclose(f);
    }
    return double(rezydentne) * double(::sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// Runs praca in a child process; gives its peak memory above what it held at its start (the parent's pages), its
// processor time and how it ended.
Pomiar Zmierz(const std::function<void()>& praca)
{
    ZuzycieDziecka zuzycie;
    Pomiar p = WProcesiePotomnym<Pomiar>(
        [&](Pomiar& w) {
            // Free memory the parent's heap held resident would be taken again unseen.
            ::malloc_trim(0);
            const double start = RezydentnaMB();
            w.wynik = 0;
            try {
                praca();
            } catch (const InOutError&) {
                w.wynik = 1;
            } catch (...) {
                w.wynik = 2;
            }
            rusage r{};
            ::getrusage(RUSAGE_SELF, &r);
            w.pamiec = double(r.ru_maxrss) / 1024.0 - start;
        },
        zuzycie);
    p.czas = zuzycie.czas;
    return p;
}

const QByteArray Poczatek = "KWT-NV : Projekt\r\nStudnie\r\n";
const QByteArray BezManholi = Poczatek + "0\r\nPodklad\r\nJest\r\n0\r\n";

QByteArray Zera(int n)
{
    return QByteArrayLiteral("0\r\n").repeated(n);
}

// Nine common lines, the two pattern scales and two empty patterns.
QByteArray Glowa(int rodzaj)
{
    return QByteArray::number(rodzaj) + "\r\n" + Zera(12);
}

QByteArray Elementy(int n, const QByteArray& rekord)
{
    return BezManholi + "Elementy\r\n" + QByteArray::number(n - 1) + "\r\n" + rekord.repeated(n);
}

// The hostile members, n records each.
struct Rodzaj {
    const char* nazwa;
    std::function<QByteArray(int)> czlon;
};

const Rodzaj Rodzaje[] = {
    // 66 bytes of text, 60 points.
    {"elipsy", [](int n) { return Elementy(n, Glowa(5) + Zera(8) + "B\r\n"); }},
    // An element of one point in 56 bytes.
    {"punkty", [](int n) { return Elementy(n, Glowa(1) + "Punkty\r\n0\r\n0\r\n0\r\n"); }},
    // One polyline of n points.
    {"lamana",
     [](int n) {
         return Elementy(1, Glowa(3) + Zera(1) + "L\r\nPunkty\r\n" + QByteArray::number(n - 1) + "\r\n" + Zera(2 * n));
     }},
    // A dash pattern of n values.
    {"wzor",
     [](int n) { return Elementy(1, "1\r\n" + Zera(10) + QByteArray::number(n) + "\r\n" + Zera(n) + "0\r\nB\r\n"); }},
    // Manholes of 85 lines each.
    {"studnie",
     [](int n) {
         return Poczatek + QByteArray::number(n) + "\r\n" + Zera(85).repeated(n) + "Podklad\r\nBrak\r\n0\r\n";
     }},
    // One manhole whose label is n bytes long.
    {"napis",
     [](int n) {
         return Poczatek + "1\r\n" + Zera(7) + QByteArray(n, 'x') + "\r\n" + Zera(77) + "Podklad\r\nBrak\r\n0\r\n";
     }},
};

QString Archiwum(const QString& folder, const QString& nazwa, const QByteArray& czlon)
{
    const QString sciezka = folder + u'/' + nazwa + QStringLiteral(".kwt");
    platform::writeZip(sciezka, {platform::ZipMember::fromBytes(QStringLiteral("Projekt.kw"), czlon)});
    return sciezka;
}

} // namespace

TEST(PamiecProjektu, WhatAMemberMayTakeGrowsWithItsTextAndStaysWithinTheMachine)
{
    const uint64_t MiB = uint64_t(1) << 20;
    EXPECT_EQ(PamiecProjektu(0), std::min<uint64_t>(256 * MiB, platform::usableMemory() / 2));
    EXPECT_EQ(PamiecProjektu(64 * MiB), std::min<uint64_t>(448 * MiB, platform::usableMemory() / 2));
    EXPECT_EQ(PamiecProjektu(UINT64_MAX), platform::usableMemory() / 2);
}

TEST(PamiecProjektu, HostileMembersAreRefusedBeforeTheyOutgrowTheirText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString temp = dir.filePath(QStringLiteral("Temp"));
    QDir().mkpath(temp);
    // Ellipses and manholes of zeros make more than 7 bytes for each byte of their text: at the small size they fit
    // the least budget of 256 MiB and are read; at 16 times as many records (1.0 and 0.3 GB) they are refused within
    // their budget. The others make less for each byte than a map of ellipses the program writes and are read at
    // both sizes, taking memory that grows no faster than their text.
    struct Przypadek {
        int male;
        bool odmowa;
    };
    const std::map<std::string, Przypadek> Przypadki = {{"elipsy", {50000, true}},   {"punkty", {100000, false}},
                                                        {"lamana", {500000, false}}, {"wzor", {1000000, false}},
                                                        {"studnie", {10000, true}},  {"napis", {10000000, false}}};
    for (const Rodzaj& r : Rodzaje) {
        const Przypadek& p = Przypadki.at(r.nazwa);
        std::map<int, Pomiar> pomiary;
        std::map<int, double> teksty;
        for (const int mnoznik : {1, 16}) {
            const int n = p.male * mnoznik;
            const QByteArray czlon = r.czlon(n);
            teksty[mnoznik] = double(czlon.size());
            const QString plik = Archiwum(dir.path(), QString::fromLatin1(r.nazwa) + QString::number(n), czlon);
            pomiary[mnoznik] = Zmierz([&] { RozpakujProjekt(plik, temp); });
            std::printf("%-8s %9d records: text %7.1f MB, archive %5.0f KB, %6.0f MB above the start, %.2f s, %s\n",
                        r.nazwa, n, teksty[mnoznik] / 1048576, double(QFileInfo(plik).size()) / 1024,
                        pomiary[mnoznik].pamiec, pomiary[mnoznik].czas,
                        pomiary[mnoznik].wynik == 0 ? "read" : "refused");
        }
        SCOPED_TRACE(r.nazwa);
        EXPECT_EQ(pomiary[1].wynik, 0);
        EXPECT_EQ(pomiary[16].wynik, p.odmowa ? 1 : 0);
        // What the member may take, the text included, and the noise of measuring.
        const double budzet = double(PamiecProjektu(uint64_t(teksty[16]))) / 1048576 + 64;
        EXPECT_LT(pomiary[16].pamiec, budzet);
        EXPECT_LT(pomiary[16].pamiec, 1.5 * pomiary[1].pamiec * teksty[16] / teksty[1]);
    }
}

TEST(PamiecProjektu, ReadingOnSeveralThreadsKeepsToTheBudget)
{
    // A project written in parts, as the save writes it: the elements are read on several threads.
    InicjujObiekty(5);
    UstawDomyslne(5);
    PodkladMapy->JestWektor = 1;
    PodkladMapy->Wektor = std::make_unique<GGrafika>();
    for (int i = 0; i < 40000; ++i) {
        auto el = std::make_unique<GElement>();
        el->Rodzaj = i % 2 ? rgElipsa : rgLamana;
        el->Srodek = DPunkt{double(i), 2.0 * i, 0.0};
        el->Promienie = DPunkt{3.0, 4.0, 0.0};
        if (el->Rodzaj == rgLamana) {
            el->Punkty.assign(20, DPunktXY{double(i), 1.0});
        }
        PodkladMapy->Wektor->Elementy.push_back(std::move(el));
    }
    const TCzesciProjektu czesci = PodzielProjekt(64 << 10);
    ASSERT_GT(czesci.Liczba(), 8u);
    QByteArray tekst;
    std::vector<uint64_t> poczatki;
    for (size_t i = 0; i < czesci.Liczba(); ++i) {
        platform::LineWriter plik;
        czesci.Zapisz(i, plik);
        if (i > 0) {
            poczatki.push_back(uint64_t(tekst.size()));
        }
        tekst += plik.data();
    }
    // 20,000 ellipses of 60 points and 20,000 polylines of 20 make 1.6 million points: 26 MB and more.
    EXPECT_THROW(ParsujProjekt(tekst, poczatki, uint64_t(16) << 20), InOutError);
    const TDaneProjektu dane = ParsujProjekt(tekst, poczatki, uint64_t(64) << 20);
    ASSERT_TRUE(dane.Wektor);
    EXPECT_EQ(dane.Wektor->Elementy.size(), 40000u);
    EXPECT_EQ(dane.Wektor->Elementy[1]->Punkty.size(), 60u);
    // The same through one reader.
    platform::LineReader plik = platform::LineReader::fromBytes(tekst);
    EXPECT_THROW(ParsujProjekt(plik, uint64_t(16) << 20), InOutError);
}

TEST(PamiecProjektu, AMillionEqualLinesSavedOpenAgain)
{
    // Equal lines pack more than 200 times: a member of 230 MB in an archive of about 1 MB, beyond any budget
    // counted from the archive.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString kwt = dir.filePath(QStringLiteral("Linie.kwt"));
    const QString typy = dir.filePath(QStringLiteral("TypyStudni"));
    const QString temp = dir.filePath(QStringLiteral("Temp"));
    QDir().mkpath(typy);
    QDir().mkpath(temp);
    constexpr size_t Linie = 1000000;
    const Pomiar p = Zmierz([&] {
        InicjujObiekty(5);
        UstawDomyslne(5);
        PodkladMapy->JestWektor = 1;
        PodkladMapy->Wektor = std::make_unique<GGrafika>();
        auto& elementy = PodkladMapy->Wektor->Elementy;
        elementy.reserve(Linie);
        for (size_t i = 0; i < Linie; ++i) {
            auto el = std::make_unique<GElement>();
            el->Rodzaj = rgLinia;
            el->Punkty = {DPunktXY{10.0, 20.0}, DPunktXY{110.0, 70.0}};
            elementy.push_back(std::move(el));
        }
        ZapiszArchiwumProjektu(kwt, typy, std::nullopt, dir.path());
        InicjujObiekty(5);
        const TArchiwumProjektu a = RozpakujProjekt(kwt, temp);
        if (!a.Dane.Wektor || a.Dane.Wektor->Elementy.size() != Linie ||
            a.Dane.Wektor->Elementy.back()->Punkty.size() != 2 ||
            a.Dane.Wektor->Elementy.back()->Punkty[1].X != 110.0) {
            throw std::runtime_error("not the lines saved");
        }
    });
    std::printf("%zu lines: archive %.0f KB, %.0f MB above the start, %.2f s\n", Linie,
                double(QFileInfo(kwt).size()) / 1024, p.pamiec, p.czas);
    EXPECT_EQ(p.wynik, 0);
}
