// okno_z_mapa.h: a test fixture with the main window started headless at 900 x 600, no tool active, its view
// bitmap made and the empty map drawn; maps are imported through the menu with the open dialog scripted.
#pragma once

#include "narzedzia_pomoc.h"
#include "srodowisko.h"

#include <QAction>
#include <QString>
#include <gtest/gtest.h>

// The sample map shipped with the program.
inline const QString MapaPrzykladowa = QStringLiteral(KWT_PROGRAM_DIR "/Mapy/Osiedle przykładowe.dxf");

class OknoZMapa : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(forma.Uruchomiony());
        PokazOknoNarzedzi(forma, 900, 600);
        forma.NarysujMape();
    }

    // Imports a map by the menu command, the open dialog answering with the file.
    void Importuj(const QString& plik)
    {
        srodowisko.dialogi.answerOpenFile(plik);
        forma.MENU_Funkcje_ZaladujPodklad->trigger();
        EXPECT_EQ(srodowisko.dialogi.pendingAnswers(), 0u);
    }

    Srodowisko srodowisko;
    std::unique_ptr<TFORMA> wsk = srodowisko.Uruchom();
    TFORMA& forma = *wsk;
};
