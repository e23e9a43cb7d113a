// wsForma_zerowanie.cpp: the two resets the commands start with: the end of the current tool and the end of an
// interrupted manhole entry.
#include "drawing/mcGlobalne.h"
#include "network/mcObiekty.h"
#include "ui/wsForma.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

void TFORMA::ZerujNarzedzia()
{
    // The hide-map button stays down while the map is hidden.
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
    NarysujMape();
}

void TFORMA::ZerujZaznaczenie()
{
    bool niezapisana = false;
    for (const std::unique_ptr<TWezel>& w : TablicaStudni) {
        w->Zaznaczona = 0;
        w->Najechana = 0;
        niezapisana = niezapisana || w->ozn.empty();
    }
    if (StudniaNajechana) {
        StudniaNajechana->Zaznaczona = 0;
        StudniaNajechana->Najechana = 0;
    }
    if (LiniaKierunku) {
        LiniaKierunku->Rysowany = 0;
    }
    for (int i = 0; i < 3; ++i) {
        UstawStan(i, QString());
    }
    // Only the unsaved manhole of an interrupted entry, always the last one, is dropped.
    if (niezapisana && !TablicaStudni.empty() && TablicaStudni.back()->ozn.empty()) {
        TablicaStudni.pop_back();
    }
}
