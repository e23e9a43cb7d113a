// wsForma_narzedzia.cpp: the map tools of the main window: the mouse handlers of the map panel and the key preview
// dispatching on the tool mode, the temporary pan, Esc and Delete, the tool commands and ZerujZaznaczenie.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "drawing/przeksztalcenie.h"
#include "network/mcObiekty.h"
#include "platform/dialogs.h"
#include "ui/wsForma.h"
#include "ui/wsLiczby.h"
#include "ui/wsNarzedzia.h"
#include "ui/wsWidok.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

// Kept as a QPointer, so it reads null once the label is destroyed, and also before
// PodlaczNarzedzia has made the label.
QPointer<QLabel> EtykietaKataOkna;

// Turns the map panel's mouse events into calls of the window's handlers with plain values.
class MyszMapy : public QObject {
  public:
    // Parented to the map panel, so the filter is destroyed with the panel.
    explicit MyszMapy(TFORMA& forma) : QObject(forma.MAPA_pbxMapa), mForma(forma) {}

  protected:
    // Only the four mouse event types are taken; they are consumed (true), so the panel's own
    // handlers never see them. Every other event passes on.
    bool eventFilter(QObject*, QEvent* zdarzenie) override
    {
        const QEvent::Type t = zdarzenie->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease &&
            t != QEvent::MouseButtonDblClick) {
            return false;
        }
        const auto* m = static_cast<QMouseEvent*>(zdarzenie);
        // The position in the panel's own pixels, truncated to whole pixels.
        const QPoint p = m->position().toPoint();
        // Each handler call goes through platform::runHandler with the window's dialogs, as key
        // handling and WykonajPolecenie do.
        platform::runHandler(mForma.Dialogi(), [&] {
            if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick) {
                // A double click arrives as a second press, so it reaches MouseDown twice: once as
                // a press, once as a double click.
                mForma.MAPA_pbxMapaMouseDown(m->button(), m->modifiers(), p.x(), p.y());
            } else if (t == QEvent::MouseMove) {
                // A move passes every held button (buttons()), while a press or release passes
                // only the button that changed (button()).
                mForma.MAPA_pbxMapaMouseMove(m->buttons(), m->modifiers(), p.x(), p.y());
            } else {
                mForma.MAPA_pbxMapaMouseUp(m->button(), m->modifiers(), p.x(), p.y());
            }
        });
        return true;
    }

  private:
    TFORMA& mForma;
};

// The window's key preview: sees every key pressed in the window before the focused control, once, and lets it on.
class PodgladKlawiszy : public QObject {
  public:
    // Installed on the whole application, so it sees key presses aimed at any widget, not just the
    // window.
    explicit PodgladKlawiszy(TFORMA& forma) : QObject(&forma), mForma(forma) {}

  protected:
    bool eventFilter(QObject* cel, QEvent* zdarzenie) override
    {
        if (zdarzenie->type() != QEvent::KeyPress || !cel->isWidgetType()) {
            return false;
        }
        auto* w = static_cast<QWidget*>(cel);
        // Keys pressed in other windows, such as dialogs, are not previewed.
        if (w->window() != &mForma) {
            return false;
        }
        // A key the focused control ignores travels on to its parents: preview it only on its first stop.
        QWidget* fokus = QApplication::focusWidget();
        // Example: with a line edit focused, a key the edit ignores goes next to its parent; the
        // parent is not the focus widget, so it is skipped. With nothing focused, only the window
        // itself counts.
        if (fokus ? w != fokus : w != &mForma) {
            return false;
        }
        const auto* k = static_cast<QKeyEvent*>(zdarzenie);
        platform::runHandler(mForma.Dialogi(), [&] { mForma.FormKeyDown(k->key(), k->modifiers()); });
        // Always false, so the key still reaches the focused control after the preview.
        return false;
    }

  private:
    TFORMA& mForma;
};

// True for widgets in which Delete edits text; the Delete handler uses it so that deleting a
// character does not delete manholes. A combo box counts only when it is editable.
bool PoleTekstowe(const QWidget* w)
{
    if (!w) {
        return false;
    }
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
        qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)) {
        return true;
    }
    const auto* lista = qobject_cast<const QComboBox*>(w);
    return lista && lista->isEditable();
}

// False when there is no map, no vector map, or a vector map with no elements.
bool WektorZElementami()
{
    return PodkladMapy && PodkladMapy->JestWektor && PodkladMapy->Wektor && !PodkladMapy->Wektor->Elementy.empty();
}

void WyczyscStan(TFORMA& forma)
{
    // All three status fields, 0 to 2, are cleared.
    for (int i = 0; i < 3; ++i) {
        forma.UstawStan(i, QString());
    }
}

// Esc and a second "Wprowadź studnię": the status texts, the click counter, the direction line and its label go.
void PrzerwijWprowadzanie(TFORMA& forma)
{
    WyczyscStan(forma);
    // With the counter back at 0, the next click starts a new entry, and a move hides the angle
    // label.
    LicznikKlikniec = 0;
    if (LiniaKierunku) {
        LiniaKierunku->Rysowany = 0;
    }
    forma.EtykietaKata()->hide();
}

} // namespace

QLabel* TFORMA::EtykietaKata() const
{
    return EtykietaKataOkna;
}

void TFORMA::PodlaczNarzedzia()
{
    // Mouse tracking makes moves arrive with no button held, which hovering over manholes and the
    // angle label need.
    MAPA_pbxMapa->setMouseTracking(true);
    MAPA_pbxMapa->installEventFilter(new MyszMapy(*this));
    qApp->installEventFilter(new PodgladKlawiszy(*this));

    // The angle label: black text written beside the cursor over the map.
    QLabel* etykieta = UtworzKontrolke<QLabel>(MAPA_pbxMapa, QStringLiteral("EtykietaKata"));
    // The label lies over the map, so it must let clicks through to the panel below it.
    etykieta->setAttribute(Qt::WA_TransparentForMouseEvents);
    etykieta->setContentsMargins(0, 0, 0, 0);
    etykieta->setMargin(0);
    QPalette paleta = etykieta->palette();
    paleta.setColor(QPalette::WindowText, Qt::black);
    etykieta->setPalette(paleta);
    etykieta->hide();
    EtykietaKataOkna = etykieta;

    Podlacz(Menu_UtworzStud, &QAction::triggered, &TFORMA::Menu_UtworzStudClick);
    Podlacz(MenuStudnieParam, &QAction::triggered, &TFORMA::MENU_Wskazniki_EdycjaClick);
    Podlacz(STUDNIA_Wpr_Zmiany, &QPushButton::clicked, &TFORMA::STUDNIA_Wpr_ZmianyClick);
    Podlacz(STUDNIA_Anuluj, &QPushButton::clicked, &TFORMA::STUDNIA_AnulujClick);
    Podlacz(STUDNIA_Zamknij, &QPushButton::clicked, &TFORMA::STUDNIA_ZamknijClick);
    Podlacz(STUDNIA_Pasek_Zamknij, &QToolButton::clicked, &TFORMA::STUDNIA_Pasek_ZamknijClick);

    // The first row's angle field gets no filter; the angle fields of all later rows accept
    // numbers.
    PodlaczFiltrLiczby(STUD_rzD, RodzajFiltra::Rzedna);
    PodlaczFiltrLiczby(STUD_rzT, RodzajFiltra::Rzedna);
    for (size_t i = 0; i < Wiersze.size(); ++i) {
        PodlaczFiltrLiczby(Wiersze[i].rzD, RodzajFiltra::Rzedna);
        PodlaczFiltrLiczby(Wiersze[i].sred, RodzajFiltra::Liczba);
        PodlaczFiltrLiczby(Wiersze[i].kat, i == 0 ? RodzajFiltra::Zadnych : RodzajFiltra::Liczba);
    }
    PodlaczFiltrLiczby(LE_DomysDN, RodzajFiltra::Liczba);
    PodlaczFiltrNazwy(LE_Bet_TypStud);
}

// Runs a menu or button command through runHandler, the same way the mouse and key handlers are
// run.
void TFORMA::WykonajPolecenie(void (TFORMA::*polecenie)())
{
    platform::runHandler(mDialogi, [&] { (this->*polecenie)(); });
}

// ---- mouse ----

void TFORMA::MAPA_pbxMapaMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
    const TPozycjaMyszy p = TPrzeksztalcenieWidoku::Biezace().ZPikseli(X, Y);
    // The press is kept in panel pixels, truncated to uint16_t.
    PozycjaWcisnieciaX = static_cast<uint16_t>(X);
    PozycjaWcisnieciaY = static_cast<uint16_t>(Y);
    // Resetting the last position at a press makes the first drag step measure from the press
    // point.
    OstatniaPozycjaX = p.Lx;
    OstatniaPozycjaY = p.Ly;
    if (Button == Qt::LeftButton) {
        switch (TrybNarzedzia) {
        case tnEdycja:
            WybierzStudnieDoEdycji(p.xw, p.yw);
            break;
        case tnWprowadzanie:
            KliknijWprowadzanie(p.xw, p.yw);
            break;
        case tnZaznaczanie:
            ZaznaczanieWcisniecie(p.xw, p.yw);
            break;
        case tnOdczytRzednych:
            PoczatekOdczytuRzednych(X, Y, p.xw, p.yw);
            break;
        default:
            break;
        }
    } else if (Button == Qt::RightButton || Button == Qt::MiddleButton) {
        // The mode is saved only when not already panning; otherwise pressing a second button
        // during a pan would save tnPrzesuwanie and the pan could never end.
        if (TrybNarzedzia != tnPrzesuwanie) {
            TrybPrzedPrzesunieciem = TrybNarzedzia;
        }
        TrybNarzedzia = tnPrzesuwanie;
        // The same rule for the cursor: the four-way cursor 1 is never saved as the one to
        // restore.
        if (MAPA_pbxMapa->NumerKursora() != 1) {
            KursorPrzedPrzesunieciem = static_cast<uint8_t>(MAPA_pbxMapa->NumerKursora());
        }
        MAPA_pbxMapa->UstawKursor(1);
    }
}

void TFORMA::MAPA_pbxMapaMouseMove(Qt::MouseButtons Przyciski, Qt::KeyboardModifiers Shift, int X, int Y)
{
    const TPozycjaMyszy p = TPrzeksztalcenieWidoku::Biezace().ZPikseli(X, Y);
    // The angle label stays only while entering a manhole after at least one click.
    if (TrybNarzedzia != tnWprowadzanie || LicznikKlikniec < 1) {
        EtykietaKata()->hide();
    }
    switch (TrybNarzedzia) {
    case tnBrak:
        WyczyscStan(*this);
        break;
    case tnEdycja:
        // Hovering is tested only with no button and no modifier held. A hit returns early, so the
        // last position is not updated on that move.
        if (Przyciski == Qt::NoButton && Shift == Qt::NoModifier && !TablicaStudni.empty() &&
            NajedzNaStudnie(p.xw, p.yw)) {
            return;
        }
        break;
    case tnWprowadzanie:
        RuchWprowadzania(X, Y, p.xw, p.yw);
        break;
    case tnZaznaczanie:
        if (ZaznaczanieRuch(Przyciski, Shift, p.xw, p.yw)) {
            return;
        }
        break;
    case tnOdczytRzednych:
        RuchOdczytuRzednych(Przyciski, Shift, p.xw, p.yw);
        break;
    default:
        break;
    }
    if (Przyciski & Qt::LeftButton) {
        // Dynamic zoom (17) and rotation (62) drag here.
        if (TrybNarzedzia == tnLupa) {
            PrzeciagnijLupe(p.Lx, p.Ly);
        } else if (TrybNarzedzia == tnObrot) {
            PrzeciagnijObrot(p.Ly);
        }
    }
    // Example: Lx goes from 100 to 110, so PrzesuniecieX grows by 10 and the horizontal bar is set
    // to its negation. Ly goes from 50 to 40, so PrzesuniecieY grows by 10. The pan reaches the
    // map only through the scroll bar values.
    if ((Przyciski & (Qt::RightButton | Qt::MiddleButton)) && TrybNarzedzia == tnPrzesuwanie) {
        PrzesuniecieX = PrzesuniecieX + p.Lx - OstatniaPozycjaX;
        PrzesuniecieY = PrzesuniecieY - p.Ly + OstatniaPozycjaY;
        const int32_t y = PrzesuniecieY;
        MAPA_scbPoz->setValue(-PrzesuniecieX);
        MAPA_scbPio->setValue(y);
    }
    // Updated after every move that did not return early, so each pan or zoom step is relative to
    // the previous move.
    OstatniaPozycjaX = p.Lx;
    OstatniaPozycjaY = p.Ly;
}

void TFORMA::MAPA_pbxMapaMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
    if (Button == Qt::LeftButton) {
        // End of the elevation reading (50), of the rotation (62) and of the selection (100).
        if (TrybNarzedzia == tnOdczytRzednych) {
            OdczytajRzedne(X, Y);
        } else if (TrybNarzedzia == tnObrot) {
            ZakonczObrot();
        } else if (TrybNarzedzia == tnZaznaczanie) {
            ZaznaczanieZwolnienie();
        }
        // A left release never ends a pan, even during one.
        return;
    }
    // Releasing either of two held pan buttons ends the pan, restoring the cursor and mode saved
    // at the press.
    if ((Button == Qt::RightButton || Button == Qt::MiddleButton) && TrybNarzedzia == tnPrzesuwanie) {
        MAPA_pbxMapa->UstawKursor(KursorPrzedPrzesunieciem);
        TrybNarzedzia = TrybPrzedPrzesunieciem;
    }
}

// ---- keys ----

void TFORMA::PrzejdzDoOdczytuRzednych()
{
    // This is where a manhole entry falls back to, both on Esc and on a second use of the entry
    // command: cursor 24, reading box on, entry button off.
    TrybNarzedzia = tnOdczytRzednych;
    MAPA_pbxMapa->UstawKursor(24);
    UstawZrodlaOCR();
    ChB_OdczytRzedn->setChecked(true);
    TOLM_btn_WprowStud->setChecked(false);
}

void TFORMA::FormKeyDown(int Key, Qt::KeyboardModifiers)
{
    // Esc acts only while the map panel is visible.
    if (Key == Qt::Key_Escape && MAPA->isVisible()) {
        PrzerwijWprowadzanie(*this);
        // Esc during entry ends in elevation reading, not in no tool.
        if (TrybNarzedzia == tnWprowadzanie) {
            PrzejdzDoOdczytuRzednych();
        } else if (TrybNarzedzia == tnZaznaczanie && !TablicaStudni.empty() && !ZaznaczoneStudnie.empty()) {
            ZaznaczoneStudnie.clear();
            for (const auto& w : TablicaStudni) {
                w->Zaznaczona = 0;
            }
            if (StudniaNajechana) {
                StudniaNajechana->Zaznaczona = 0;
            }
            EdycStudni->hide();
        }
        // The mode is read after the entry fallback above. So Esc during entry, now in reading
        // mode, also clears the highlight of every vector element.
        if ((TrybNarzedzia == tnZaznaczanie || TrybNarzedzia == tnOdczytRzednych) && WektorZElementami()) {
            for (const auto& e : PodkladMapy->Wektor->Elementy) {
                e->Stan = 0;
            }
        }
        NarysujMape();
    } else if (Key == Qt::Key_Delete && !TablicaStudni.empty() && !PoleTekstowe(QApplication::focusWidget())) {
        UsunZaznaczoneStudnie();
    }
}

void TFORMA::UsunZaznaczoneStudnie()
{
    if (!TablicaStudni.empty()) {
        // The edited manhole is remembered by pointer, because erasing shifts the indices of the
        // manholes after it.
        const TWezel* edytowana = IndeksEdytowanej >= 0 && static_cast<size_t>(IndeksEdytowanej) < TablicaStudni.size()
                                      ? TablicaStudni[static_cast<size_t>(IndeksEdytowanej)].get()
                                      : nullptr;
        // erase_if returns the number removed. Example: manholes A, B, C with C edited at index 2
        // and B selected; after the erase C sits at index 1, so IndeksEdytowanej becomes 1. If the
        // edited manhole itself went, no pointer matches and it stays -1.
        if (std::erase_if(TablicaStudni, [](const std::unique_ptr<TWezel>& w) { return w->Zaznaczona != 0; }) > 0) {
            // The indices after a removed manhole moved.
            IndeksEdytowanej = -1;
            for (size_t i = 0; i < TablicaStudni.size(); ++i) {
                if (TablicaStudni[i].get() == edytowana) {
                    IndeksEdytowanej = static_cast<int32_t>(i);
                }
            }
        }
        // Runs before the copies are pruned. It matches the current manhole by its X and Y
        // position among those left.
        ZamknijPanelUsunietejStudni();
        // The copies of the removed manholes go with them.
        std::erase_if(ZaznaczoneStudnie, [](const std::unique_ptr<TWezel>& kopia) {
            return std::none_of(TablicaStudni.begin(), TablicaStudni.end(),
                                [&](const std::unique_ptr<TWezel>& w) { return w->ozn == kopia->ozn; });
        });
        // The selected-manholes panel shows what is left of the selection: with nothing left it closes.
        if (!EdycStudni->isHidden()) {
            AktualizujPanelZaznaczonych();
        }
    }
    // The hovered manhole is unmarked and the map redrawn even when nothing was removed.
    if (StudniaNajechana) {
        StudniaNajechana->Zaznaczona = 0;
    }
    NarysujMape();
}

// ---- tool commands ----

void TFORMA::ZerujNarzedzia()
{
    // The hide-map button stays down while the map is hidden; recognition stays on.
    const bool mapaUkryta = PodkladMapy && PodkladMapy->Pokaz == 0 && TOLM_btnUkryjMape->isChecked();
    // Every checkable button of the toolbar is released, except the hide-map button while the map
    // stays hidden.
    for (QToolButton* przycisk : TOLM->findChildren<QToolButton*>()) {
        if (przycisk->isCheckable() && !(przycisk == TOLM_btnUkryjMape && mapaUkryta)) {
            przycisk->setChecked(false);
        }
    }
    // The recognition button is put back in step with Rozpoznawanie after the loop released it.
    TOLM_Rozpozn->setChecked(Rozpoznawanie != 0);
    STUDNIA->hide();
    EdycStudni->hide();
    TrybNarzedzia = tnBrak;
    MAPA_pbxMapa->UstawKursor(0);
    // Leaving any tool clears the return-to-edit flag that the edit command sets.
    PowrotDoEdycji = 0;
    NarysujMape();
}

void TFORMA::Menu_UtworzStudClick()
{
    // A second use of the command while entering works as a toggle: it cancels the entry and falls
    // back to elevation reading.
    if (TrybNarzedzia == tnWprowadzanie) {
        TOLM_btn_WprowStud->setChecked(false);
        PrzerwijWprowadzanie(*this);
        PrzejdzDoOdczytuRzednych();
        NarysujMape();
        return;
    }
    // ZerujZaznaczenie drops an unsaved manhole before ZerujNarzedzia redraws, so the redraw no
    // longer shows it.
    ZerujZaznaczenie();
    ZerujNarzedzia();
    // With no vector elements there is nothing to recognise, so recognition is turned off and its
    // button disabled.
    if (!WektorZElementami()) {
        Rozpoznawanie = 0;
        ZerujRozpoznanie();
        TOLM_Rozpozn->setChecked(false);
        TOLM_Rozpozn->setEnabled(false);
    }
    TOLM_btn_WprowStud->setChecked(true);
    TrybNarzedzia = tnWprowadzanie;
    // Cursor 34: the cross-hair with a red circle around its hotspot.
    MAPA_pbxMapa->UstawKursor(34);
    STUDNIA->hide();
    LicznikKlikniec = 0;
    // The hint depends on whether recognition is on: with it, clicking when the circle turns red;
    // without it, clicking the circle's centre.
    UstawStan(0, Rozpoznawanie ? QStringLiteral("Najedź kursorem na okrąg wyznaczający studnię, gdy zmieni kolor na "
                                                "czerwony kliknij LPM.")
                               : QStringLiteral("Ustaw kursor w środku okręgu wyznaczającego studnię i kliknij LPM"));
    UstawStan(1, QStringLiteral("LPM - lewy przycisk myszki"));
}

void TFORMA::MENU_Wskazniki_EdycjaClick()
{
    ZerujZaznaczenie();
    ZerujNarzedzia();
    TOLM_btnWskaznikiEdycjaOdcinka->setChecked(true);
    MAPA_pbxMapa->UstawKursor(26);
    TrybNarzedzia = tnEdycja;
    if (GrafikaProfilu) {
        GrafikaProfilu->Inicjuj();
    }
    // ZerujNarzedzia has just cleared this flag; it is set again only for the edit tool.
    PowrotDoEdycji = 1;
    // -1 means no manhole is being edited until one is clicked.
    IndeksEdytowanej = -1;
    UstawStan(0, QStringLiteral("Umieść kursor nad studnią - kliknij LPM aby edytować parametry studni"));
    UstawStan(1, QStringLiteral("LPM - lewy przycisk myszki"));
}

void TFORMA::MENU_Wskazniki_FragmentClick()
{
    UstawStan(0, QStringLiteral("POMOC: Umieść kursor w pierwszym narożniku, naciśnij LPM i przeciągnij kursor do "
                                "drugiego narożnika"));
    ZerujNarzedzia();
    MAPA_pbxMapa->UstawKursor(18);
    TrybNarzedzia = tnFragment;
}

void TFORMA::MENU_Wskazniki_OpisWezlaClick()
{
    UstawStan(0, QStringLiteral("POMOC: Umieść kursor nad węzłem - gdy zmieni kolor na czerwony wciśnij LPM i "
                                "przesuwaj kursor"));
    // MENU_Odcinki_UsunClick deletes the segments whose Flaga1 is set, so this tool starts with no
    // segment marked.
    for (const auto& o : TablicaOdcinkow) {
        o->Flaga1 = 0;
    }
    if (LiniaKierunku) {
        LiniaKierunku->Zeruj();
    }
    ZerujNarzedzia();
    MAPA_pbxMapa->UstawKursor(14);
    TrybNarzedzia = tnOpisWezla;
    NarysujMape();
}

void TFORMA::MENU_Odcinki_UsunClick()
{
    if (TablicaOdcinkow.empty()) {
        return;
    }
    // Marked segments are removed, then the rest are renumbered by position. Example: segments 0,
    // 1, 2 with 1 removed leave the old 2 with Parametr2 = 1.
    std::erase_if(TablicaOdcinkow, [](const std::unique_ptr<TOdcinek>& o) { return o->Flaga1 != 0; });
    for (size_t i = 0; i < TablicaOdcinkow.size(); ++i) {
        TablicaOdcinkow[i]->Parametr2 = static_cast<int32_t>(i);
    }
    NarysujMape();
}

void TFORMA::ZamknijPanelUsunietejStudni()
{
    // Only a visible panel showing a current manhole is checked.
    if (!STUDNIA->isVisible() || !StudniaBiezaca) {
        return;
    }
    // A manhole counts as present when one sits on the same whole-unit X and Y, so another manhole
    // on that spot keeps the panel open.
    const bool jest = std::any_of(TablicaStudni.begin(), TablicaStudni.end(), [](const std::unique_ptr<TWezel>& w) {
        return w->X == StudniaBiezaca->X && w->Y == StudniaBiezaca->Y;
    });
    if (!jest) {
        // The panel must not show, nor offer to save, a manhole that is gone.
        STUDNIA->hide();
        WyczyscPanelStudni();
        StudniaBiezaca->Zeruj();
        if (StudniaNajechana) {
            StudniaNajechana->Zeruj();
        }
        IndeksEdytowanej = -1;
        LicznikKlikniec = 0;
        if (LiniaKierunku) {
            LiniaKierunku->Rysowany = 0;
        }
    }
}

void TFORMA::ZerujZaznaczenie()
{
    // Every manhole loses its selection and hover marks, and so does the separate hovered manhole.
    for (const auto& w : TablicaStudni) {
        w->Zaznaczona = 0;
        w->Najechana = 0;
    }
    if (StudniaNajechana) {
        StudniaNajechana->Zaznaczona = 0;
        StudniaNajechana->Najechana = 0;
    }
    if (LiniaKierunku) {
        LiniaKierunku->Rysowany = 0;
    }
    // The label may not exist yet, so it is checked for null here.
    if (EtykietaKata()) {
        EtykietaKata()->hide();
    }
    WyczyscStan(*this);
    // The unsaved manhole of an interrupted entry is always the last one.
    if (!TablicaStudni.empty() && TablicaStudni.back()->ozn.empty()) {
        TablicaStudni.pop_back();
    }
}
