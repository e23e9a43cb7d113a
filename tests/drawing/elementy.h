// elementy.h: building elements for the painter tests.
#pragma once

#include "drawing/mcGrafika.h"

#include <vector>

// A reset element of a kind with its points, its box computed.
inline GElement Element(uint8_t rodzaj, std::vector<DPunkt> punkty, uint8_t stan = 0)
{
    GElement el;
    ZerujElement(el);
    el.Rodzaj = rodzaj;
    el.Punkty.assign(punkty.begin(), punkty.end());
    el.Stan = stan;
    UstalProstokatElementu(el);
    return el;
}
