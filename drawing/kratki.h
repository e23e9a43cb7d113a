// kratki.h: items sorted into the squares of a grid by counting: the items of square k are
// indeksy[poczatki[k]] to indeksy[poczatki[k + 1] - 1], each square's in the items' order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// zakres(i) gives the squares item i covers, inclusive and within the grid: {first column, last column, first row,
// last row}.
template <class Zakres>
void RozlozNaKratki(size_t pozycji, int kolumny, int wiersze, Zakres zakres, std::vector<uint32_t>& poczatki,
                    std::vector<uint32_t>& indeksy)
{
    const size_t kratek = static_cast<size_t>(kolumny) * static_cast<size_t>(wiersze);
    poczatki.assign(kratek + 1, 0);
    // Counted, then filled in the items' order.
    for (int przebieg = 0; przebieg < 2; ++przebieg) {
        for (size_t i = 0; i < pozycji; ++i) {
            const std::array<int, 4> z = zakres(i);
            for (int y = z[2]; y <= z[3]; ++y) {
                for (int x = z[0]; x <= z[1]; ++x) {
                    const size_t k = static_cast<size_t>(y) * static_cast<size_t>(kolumny) + static_cast<size_t>(x);
                    if (przebieg == 0) {
                        ++poczatki[k + 1];
                    } else {
                        indeksy[poczatki[k]++] = static_cast<uint32_t>(i);
                    }
                }
            }
        }
        if (przebieg == 0) {
            for (size_t k = 0; k < kratek; ++k) {
                poczatki[k + 1] += poczatki[k];
            }
            indeksy.resize(poczatki[kratek]);
        } else {
            // The fill moved every start to the next square's start.
            for (size_t k = kratek; k > 0; --k) {
                poczatki[k] = poczatki[k - 1];
            }
            poczatki[0] = 0;
        }
    }
}
