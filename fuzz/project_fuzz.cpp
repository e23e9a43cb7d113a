// project_fuzz.cpp: libFuzzer target over the project reader: each input is read as a text member (whole, and in
// runs as a member written in parts is read, also with a small memory budget) and as a ".kwt" archive that is
// checked, unpacked and read.
// Run it as fuzz/README.md says.
#include "network/mcObiekty.h"
#include "platform/textfile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const QString& Folder()
{
    static const QString folder = [] {
        const QString f = QStringLiteral("/tmp/kwt_project_fuzz_%1").arg(::getpid());
        QDir().mkpath(f + QStringLiteral("/temp"));
        return f;
    }();
    return folder;
}

// What a reader gave is finite (number lines refuse "nan" and "inf").
void SprawdzDane(const TDaneProjektu& dane)
{
    for (const auto& w : dane.Studnie) {
        if (!std::isfinite(w->Punkt.X) || !std::isfinite(w->Punkt.Y)) {
            std::abort();
        }
    }
    if (dane.JestWektor && !dane.Wektor) {
        std::abort();
    }
    if (dane.Wektor) {
        for (const auto& e : dane.Wektor->Elementy) {
            for (const auto& p : e->Punkty) {
                if (!std::isfinite(p.X) || !std::isfinite(p.Y)) {
                    std::abort();
                }
            }
        }
    }
}

// Run starts of a member written in parts: every krok-th line start from line od on. The last two bytes choose
// them, so the fuzzer can find the line where the map's elements begin.
std::vector<uint64_t> PoczatkiCzesci(const QByteArray& tekst)
{
    std::vector<uint64_t> linie{0};
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        if (tekst[i] == '\n') {
            linie.push_back(static_cast<uint64_t>(i + 1));
        }
    }
    if (tekst.size() < 2) {
        return linie;
    }
    const size_t od = static_cast<uint8_t>(tekst[tekst.size() - 2]) % 128;
    const size_t krok = 1 + static_cast<uint8_t>(tekst[tekst.size() - 1]) % 16;
    std::vector<uint64_t> wynik;
    for (size_t i = od; i < linie.size(); i += krok) {
        wynik.push_back(linie[i]);
    }
    return wynik;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar)
{
    const QByteArray bajty(reinterpret_cast<const char*>(dane), static_cast<qsizetype>(rozmiar));

    // The bytes as a text member.
    try {
        platform::LineReader plik = platform::LineReader::fromBytes(bajty);
        SprawdzDane(ParsujProjekt(plik));
    } catch (const platform::InOutError&) {
    }
    try {
        SprawdzDane(ParsujProjekt(bajty, PoczatkiCzesci(bajty)));
    } catch (const platform::InOutError&) {
    }
    // Again with a budget so small that many inputs run out of it, in the runs as well as after them.
    try {
        SprawdzDane(ParsujProjekt(bajty, PoczatkiCzesci(bajty), 64 * rozmiar));
    } catch (const platform::InOutError&) {
    }

    // The bytes as a project archive: the names checked, the files unpacked, the member read from the archive.
    const QString archiwum = Folder() + QStringLiteral("/p.kwt");
    const QString temp = Folder() + QStringLiteral("/temp");
    std::FILE* f = std::fopen(QFile::encodeName(archiwum).constData(), "wb");
    if (f == nullptr) {
        std::abort();
    }
    if (rozmiar > 0) {
        std::fwrite(dane, 1, rozmiar, f);
    }
    std::fclose(f);
    try {
        const TArchiwumProjektu a = RozpakujProjekt(archiwum, temp);
        SprawdzDane(a.Dane);
        // Whatever was unpacked lies directly in the unpacking folder.
        for (const QString& p : a.Konfiguracje + QStringList{a.PlikKontaktow, a.Mapka, a.TempJpg}) {
            if (!p.isEmpty() && QFileInfo(p).absolutePath() != temp) {
                std::abort();
            }
        }
    } catch (const platform::InOutError&) {
        // A refused archive leaves the unpacking folder empty.
        if (!QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty()) {
            std::abort();
        }
    }
    // Anything unpacked stays inside the unpacking folder: the fuzz folder holds only the archive and that folder.
    const QStringList obok = QDir(Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    if (obok != QStringList({QStringLiteral("p.kwt"), QStringLiteral("temp")})) {
        std::abort();
    }
    OproznijFolder(temp);
    return 0;
}
