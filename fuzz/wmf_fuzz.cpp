// wmf_fuzz.cpp: libFuzzer target over the metafile reader. Each input is read as a metafile; a file refused whole must
// leave the staging list and the element count as they were; what was read (all of it, or up to a damaged record)
// holds as many elements as the count says and moves into the drawing with finite points. Run it as fuzz/README.md
// says.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cmath>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar)
{
    static const QString plik = [] {
        UstawDomyslne(5);
        const QString f = QStringLiteral("/tmp/kwt_wmf_fuzz_%1").arg(::getpid());
        QDir().mkpath(f);
        return f + QStringLiteral("/wejscie.wmf");
    }();
    {
        QFile f(plik);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(reinterpret_cast<const char*>(dane), static_cast<qint64>(rozmiar)) !=
                static_cast<qint64>(rozmiar)) {
            std::abort();
        }
    }

    GGrafika g;
    LicznikWMF = 7;
    bool blad = false;
    g.CzytajWMF(plik, [&](std::string_view) { blad = true; });
    if (blad && LicznikWMF == 7 && g.ElementyWczytane.empty()) {
        return 0;
    }
    if (LicznikWMF != g.ElementyWczytane.size()) {
        std::abort();
    }
    g.PrzepiszWMF();
    for (const auto& e : g.Elementy) {
        for (const auto& p : e->Punkty) {
            if (!std::isfinite(p.X) || !std::isfinite(p.Y)) {
                std::abort();
            }
        }
    }
    return 0;
}
