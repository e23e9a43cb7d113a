// pliki_rysunku_fuzz.cpp: libFuzzer target over the readers of line-per-value drawings. The first input byte chooses
// the reader (MGF, older MGF, MCF, the project block, the older project block); the rest is the file. A refused file
// must leave the drawing as it was; an accepted one holds finite points, and an accepted MGF writes back and reads
// again to as many elements. Run it as fuzz/README.md says.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "platform/textfile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cmath>
#include <cstdlib>
#include <unistd.h>

namespace {

const QString& Folder()
{
    static const QString folder = [] {
        const QString f = QStringLiteral("/tmp/kwt_pliki_fuzz_%1").arg(::getpid());
        QDir().mkpath(f);
        return f;
    }();
    return folder;
}

void Zapisz(const QString& sciezka, const QByteArray& bajty)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bajty) != bajty.size()) {
        std::abort();
    }
}

void SprawdzPunkty(const GGrafika& g)
{
    for (const auto& e : g.Elementy) {
        for (const auto& p : e->Punkty) {
            if (!std::isfinite(p.X) || !std::isfinite(p.Y)) {
                std::abort();
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar)
{
    if (rozmiar < 1) {
        return 0;
    }
    static const bool gotowe = [] {
        UstawDomyslne(5);
        return true;
    }();
    (void)gotowe;

    const int czytnik = dane[0] % 5;
    const QByteArray tekst(reinterpret_cast<const char*>(dane + 1), static_cast<qsizetype>(rozmiar - 1));
    const QString plik = Folder() + QStringLiteral("/wejscie");
    Zapisz(plik, tekst);

    GGrafika g;
    g.Elementy.push_back(std::make_unique<GElement>());
    const GElement* poprzedni = g.Elementy.front().get();
    try {
        switch (czytnik) {
        case 0:
            g.CzytajMGF(plik);
            break;
        case 1:
            g.CzytajMGFold(plik);
            break;
        case 2:
            g.CzytajMCF(plik);
            break;
        case 3: {
            platform::LineReader r = platform::LineReader::fromBytes(tekst);
            g.OdpiszOdPRO(r);
            break;
        }
        default: {
            platform::LineReader r = platform::LineReader::fromBytes(tekst);
            g.OdpiszOdPROold(r);
            break;
        }
        }
    } catch (const platform::InOutError&) {
        // Refused: the drawing is the one it was.
        if (g.Elementy.size() != 1 || g.Elementy.front().get() != poprzedni) {
            std::abort();
        }
        return 0;
    }
    SprawdzPunkty(g);
    if (czytnik == 0 && !(g.Elementy.size() == 1 && g.Elementy.front().get() == poprzedni)) {
        const QString kopia = Folder() + QStringLiteral("/kopia.mgf");
        g.ZapiszMGF(kopia);
        GGrafika h;
        h.CzytajMGF(kopia);
        if (h.Elementy.size() != g.Elementy.size()) {
            std::abort();
        }
    }
    return 0;
}
