// wsForma_mapa.cpp: the map panel's drag redraws and its picture.
#include "drawing/mcGlobalne.h"
#include "network/mcObiekty.h"
#include "ui/wsForma.h"
#include "ui/wsWidok.h"

void TFORMA::MAPA_pbxMapaPaint()
{
    MAPA_pbxMapa->UstawObraz(&ObrazPanelu());
}

void TFORMA::NarysujMapeRamka()
{
    // Neither drag redraw runs before the window has started or after it has closed; otherwise the
    // frame is drawn into the bitmap first, then handed to the panel.
    if (!mUruchomiony || mZamkniety) {
        return;
    }
    NarysujMapeRamkaBitmapa();
    MAPA_pbxMapaPaint();
}

void TFORMA::NarysujMapeLinia()
{
    if (!mUruchomiony || mZamkniety) {
        return;
    }
    NarysujMapeLiniaBitmapa();
    MAPA_pbxMapaPaint();
}
