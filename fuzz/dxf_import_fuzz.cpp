// dxf_import_fuzz.cpp: libFuzzer target over the whole DXF import chain, from file bytes to staged drawing
// elements: line types, count pass, read pass, block expansion, conversion. Run it as fuzz/README.md says.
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

    CzytajTypyLinii(plik);
    GGrafika g;
    try {
        g.CzytajDXF(plik, [](std::string_view) {});
        g.OdpiszOdDXF();
    } catch (const BladImportuDXF&) {
        return 0;
    }
    // What reaches the drawing is finite.
    for (const auto& e : g.ElementyWczytane) {
        for (const auto& p : e->Punkty) {
            if (!std::isfinite(p.X) || !std::isfinite(p.Y)) {
                std::abort();
            }
        }
    }
    return 0;
}
