// wsForma_panele.cpp: dragging the floating panels by their title bars, the panels' close buttons and the small
// commands that show panels or close the window.
#include "ui/wsForma.h"
#include "ui/wsNarzedzia.h"

#include "drawing/mcGlobalne.h"
#include "network/mcObiekty.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>

// ---- title-bar drags ----

void TFORMA::ControlMouseDown(QWidget* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int, QPoint PozycjaEkranu)
{
    // A press with no sender starts no drag, so the moves and the release that follow it are
    // ignored as well.
    if (Sender == nullptr) {
        return;
    }
    // A real press grabs the mouse for the title bar implicitly until the release.
    PrzeciaganiePanelu = true;
    // The screen position is used rather than the local x, y because the title bar moves with its
    // panel, so local coordinates would shift under the cursor during the drag.
    PunktKursora = PozycjaEkranu;
}

// Moves the title bar's parent panel by the cursor's screen delta since the last event. For
// example, a press at (100,50) and a move to (112,47) shift the panel by (12,-3).
void TFORMA::ControlMouseMove(QWidget* Sender, Qt::KeyboardModifiers, int, int, QPoint PozycjaEkranu)
{
    if (!PrzeciaganiePanelu || Sender == nullptr || Sender->parentWidget() == nullptr) {
        return;
    }
    QWidget* panel = Sender->parentWidget();
    // Panels are not kept inside the window: one dragged partly out stays there.
    panel->move(panel->pos() + (PozycjaEkranu - PunktKursora));
    // Resetting the anchor makes each move add only its own delta, so the offsets do not pile up.
    PunktKursora = PozycjaEkranu;
    if (panel->isVisible()) {
        // repaint paints at once rather than scheduling a later update.
        panel->repaint();
    }
}

void TFORMA::ControlMouseUp(QWidget* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int, QPoint)
{
    // A release with no drag running changes nothing.
    if (!PrzeciaganiePanelu) {
        return;
    }
    if (Sender != nullptr) {
        Sender->unsetCursor();
    }
    PrzeciaganiePanelu = false;
}

// All six title bars share PrzeciaganiePanelu and PunktKursora, so only one drag is tracked at a
// time.
void TFORMA::PodlaczPrzeciaganie()
{
    // Every listed bar must already exist, because each one is dereferenced without a check.
    for (PasekTytulu* pasek :
         {TypyStudniPanel_Pasek, STUDNIA_Pasek, PanelSpec_Pasek, EdycStud_Pasek, Kontakt_Pasek, Konfig_Pasek1}) {
        pasek->OnMouseMove = [this](QWidget* s, Qt::KeyboardModifiers sh, int x, int y, QPoint e) {
            ControlMouseMove(s, sh, x, y, e);
        };
        pasek->OnMouseDown = [this](QWidget* s, Qt::MouseButton b, Qt::KeyboardModifiers sh, int x, int y, QPoint e) {
            ControlMouseDown(s, b, sh, x, y, e);
        };
        pasek->OnMouseUp = [this](QWidget* s, Qt::MouseButton b, Qt::KeyboardModifiers sh, int x, int y, QPoint e) {
            ControlMouseUp(s, b, sh, x, y, e);
        };
    }
}

// ---- close buttons and small commands ----

void TFORMA::Button1Click()
{
    // This and OprogramiePasekZamknijClick both hide the same panel.
    OPRO->hide();
}

void TFORMA::OprogramiePasekZamknijClick()
{
    OPRO->hide();
}

void TFORMA::TypyStudniPanelPasekZamknijClick()
{
    TypyStudniPanel->hide();
}

void TFORMA::PanelSpecPasekZamknijClick()
{
    PanelSpecyfikacja->hide();
}

void TFORMA::KonfigPasekZamknijClick()
{
    Panel_Konfig->hide();
}

void TFORMA::Menu_DaneKontaktoweClick()
{
    PokazNaSrodku(Panel_Kontakt);
}

void TFORMA::Menu_KonfRaportuClick()
{
    PokazNaSrodku(Panel_Konfig);
}

void TFORMA::MENU_Pomoc_PrzykladClick()
{
    // Shown where the last resize placed it.
    OPRO->raise();
    OPRO->show();
}

void TFORMA::MENU_Plik_ZakonczClick()
{
    close();
}

void TFORMA::MENU_Pomoc_PomocClick()
{
    // FolderProgramu is joined directly to the file name, so it must end with a separator.
    const QString pomoc = FolderProgramu + QStringLiteral("Pomoc.pdf");
    // The native form is used only in the message; the existence check and the open use the path
    // as built.
    const QString sciezka = QDir::toNativeSeparators(pomoc);
    if (!QFileInfo::exists(pomoc)) {
        mDialogi.message(QStringLiteral("Nie znaleziono pliku pomocy Pomoc.pdf:\n") + sciezka);
        return;
    }
    mDialogi.openDocument(pomoc, [this, pomoc] { mDialogi.message(platform::noPdfProgramText(pomoc)); });
}

void TFORMA::Menu_UkryjMapeClick()
{
    if (!PodkladMapy) {
        return;
    }
    // A nonzero Pokaz means the map is shown, so this press hides it; for example, Pokaz 1 becomes
    // 0 and both check marks are set.
    const bool ukryj = PodkladMapy->Pokaz != 0;
    if (ukryj) {
        // Nothing on a hidden map can be recognised.
        OdznaczRozpoznany();
    }
    PodkladMapy->Pokaz = ukryj ? 0 : 1;
    Menu_UkryjMape->setChecked(ukryj);
    TOLM_btnUkryjMape->setChecked(ukryj);
    UstalZasieg();
    UstawSuwaki();
    NarysujMape();
}

void TFORMA::MenuWidok_PrzesunMWClick()
{
    TrybNarzedzia = 27;
    MAPA_pbxMapa->UstawKursor(27);
    UstawStan(0, QStringLiteral("POMOC: Naciśnij LPM i przesuwaj kursor"));
}

// Sets every other box to the opposite of the clicked one. With three boxes, checking box 1
// unchecks boxes 0 and 2, and unchecking it checks both.
void TFORMA::ChG_ZapiszItemClick(const QList<QCheckBox*>& Pozycje, int Index)
{
    // An index outside the list does nothing.
    if (Index < 0 || Index >= Pozycje.size()) {
        return;
    }
    const bool zaznaczona = Pozycje[Index]->isChecked();
    for (int i = 0; i < Pozycje.size(); ++i) {
        if (i != Index) {
            Pozycje[i]->setChecked(!zaznaczona);
        }
    }
}
