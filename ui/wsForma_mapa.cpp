// wsForma_mapa.cpp: the map panel's drag redraws, its picture, and ZerujNarzedzia, which ends every tool.
#include "drawing/mcGlobalne.h"
#include "network/mcObiekty.h"
#include "ui/wsForma.h"
#include "ui/wsWidok.h"

#include <QToolBar>
#include <QToolButton>

uint8_t PowrotDoEdycji = 0;

void TFORMA::MAPA_pbxMapaPaint()
{
    MAPA_pbxMapa->UstawObraz(&ObrazPanelu());
}

void TFORMA::NarysujMapeRamka()
{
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

void TFORMA::ZerujNarzedzia()
{
    const bool mapaUkryta = PodkladMapy && PodkladMapy->Pokaz == 0 && TOLM_btnUkryjMape->isChecked();
    for (QToolButton* przycisk : TOLM->findChildren<QToolButton*>()) {
        if (przycisk->isCheckable() && !(przycisk == TOLM_btnUkryjMape && mapaUkryta)) {
            przycisk->setChecked(false);
        }
    }
    if (Rozpoznawanie) {
        TOLM_Rozpozn->setChecked(true);
    }
    STUDNIA->hide();
    EdycStudni->hide();
    TrybNarzedzia = 0;
    MAPA_pbxMapa->UstawKursor(0);
    PowrotDoEdycji = 0;
    NarysujMape();
}
