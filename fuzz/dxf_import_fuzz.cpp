// dxf_import_fuzz.cpp: libFuzzer target over the whole DXF import chain, from file bytes to drawing elements: line
// types, count pass, read pass, block expansion, conversion, transfer with text boxes. Run it as fuzz/README.md says.
#include "drawing/mcGrafika.h"
#include "dxf/mcDxf.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const std::string& PlikRoboczy()
{
    static const std::string plik = "/tmp/kwt_dxf_fuzz_" + std::to_string(::getpid()) + ".dxf";
    return plik;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar)
{
    const std::string& plik = PlikRoboczy();
    std::FILE* f = std::fopen(plik.c_str(), "wb");
    if (f == nullptr) {
        std::abort();
    }
    if (rozmiar > 0) {
        std::fwrite(dane, 1, rozmiar, f);
    }
    std::fclose(f);

    // A lower allowance for the copies keeps each run small; what is made must stay within it.
    ZapasKopiiWstawien = 1'000'000;
    MiernikTekstu = [](const std::string& t, const std::string&, int32_t h, int32_t, bool, bool) {
        return static_cast<int32_t>(t.size() % 100000) * h;
    };
    CzytajTypyLinii(plik);
    GGrafika g;
    try {
        g.CzytajDXF(plik, [](std::string_view) {});
        g.OdpiszOdDXF();
    } catch (const BladImportuDXF&) {
        return 0;
    }
    // What reaches the drawing is finite, and bounded by the allowance and the file's own entities (none of which
    // makes more than about 20 points, an element weighing 16, for each byte it takes).
    size_t zrobione = 0;
    for (const auto& e : g.ElementyWczytane) {
        zrobione += 16 + e->Punkty.size();
        for (const auto& p : e->Punkty) {
            if (!std::isfinite(p.X) || !std::isfinite(p.Y)) {
                std::abort();
            }
        }
    }
    if (zrobione > ZapasKopiiWstawien + 100 * rozmiar) {
        std::abort();
    }
    g.PrzepiszDXF();
    return 0;
}
