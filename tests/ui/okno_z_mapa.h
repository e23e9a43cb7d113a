// okno_z_mapa.h: a test fixture with the main window started headless at 900 x 600, its view bitmap made and the
// empty map drawn.
#pragma once

#include "srodowisko.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

class OknoZMapa : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(forma.Uruchomiony());
        forma.resize(900, 600);
        forma.show();
        QCoreApplication::processEvents();
        forma.FormActivate();
        forma.NarysujMape();
    }

    Srodowisko srodowisko;
    std::unique_ptr<TFORMA> wsk = srodowisko.Uruchom();
    TFORMA& forma = *wsk;
};
