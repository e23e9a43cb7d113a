// okno_z_mapa.h: a test fixture with the main window started headless at 900 x 600, no tool active, its view
// bitmap made and the empty map drawn.
#pragma once

#include "narzedzia_pomoc.h"
#include "srodowisko.h"

#include <gtest/gtest.h>

class OknoZMapa : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(forma.Uruchomiony());
        PokazOknoNarzedzi(forma, 900, 600);
        forma.NarysujMape();
    }

    Srodowisko srodowisko;
    std::unique_ptr<TFORMA> wsk = srodowisko.Uruchom();
    TFORMA& forma = *wsk;
};
