// okno_test.cpp: the main window's controls by name, its layout on resize, panel drags and the small commands.
#include "srodowisko.h"

#include "drawing/mcGlobalne.h"
#include "network/mcObiekty.h"
#include "platform/textfile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Each test gets a fresh environment and a window started from it. Members are initialised in
// declaration order, so srodowisko must stay above wsk and wsk above forma. forma is only a
// reference into the object wsk owns.
class Okno : public ::testing::Test {
  protected:
    // An ASSERT in SetUp skips the test body, so no test runs against a window that reports it did
    // not start.
    void SetUp() override { ASSERT_TRUE(forma.Uruchomiony()); }

    Srodowisko srodowisko;
    std::unique_ptr<TFORMA> wsk = srodowisko.Uruchom();
    TFORMA& forma = *wsk;
};

// Finds a descendant of forma by object name and type T, searching all levels below it, and
// returns nullptr when none matches. The name is converted as Latin-1, so only plain ASCII names
// compare as written.
template <typename T> T* Kontrolka(const QObject& forma, const char* nazwa)
{
    return forma.findChild<T*>(QString::fromLatin1(nazwa));
}

} // namespace

// Checks each menu action's object name and caption, then the titles of the top-level menus in
// their order.
TEST_F(Okno, MenuItemsCarryTheirCaptionsAndNames)
{
    EXPECT_EQ(forma.windowTitle(), QStringLiteral("KWT"));
    struct Pozycja {
        const char* nazwa;
        const char* tekst;
    };
    // Each entry pairs an object name with its expected caption. The captions hold Polish letters
    // and are written as UTF-8, hence the fromUtf8 conversion below.
    const Pozycja pozycje[] = {
        {"MENU_Plik_NowyProjekt", "Nowy projekt"},
        {"MENU_Plik_OtworzProjekt", "Otwórz projekt ..."},
        {"MENU_Plik_ZapiszProjekt", "Zapisz projekt"},
        {"MENU_Plik_ZapiszJako", "Zapisz projekt jako ..."},
        {"MENU_Funkcje_ZaladujPodklad", "Importuj mapę"},
        {"MENU_Plik_Zakoncz", "Zakończ"},
        {"MenuWidok_ObrMPrawo", "Obróć o 90° w prawo"},
        {"MenuWidok_ObrMLewo", "Obróć o 90° w lewo"},
        {"Menu_ObrDowKat", "Obróć o dowolny kąt"},
        {"Menu_UkryjMape", "Ukryj Mapę"},
        {"MenuEdytujTypStudni", "Edytuj konfigurację studni"},
        {"MenuStudTypy", "Konfiguracje studni w projekcie"},
        {"Menu_UtworzStud", "Wprowadź studnię"},
        {"MenuStudnieParam", "Parametry studni"},
        {"MenuStudnieEdytuj", "Zaznacz studnie"},
        {"MenuZaznaczAllStud", "Zaznacz wszystkie studnie"},
        {"Menu_DaneKontaktowe", "Dane kontaktowe"},
        {"Menu_KonfRaportu", "Konfiguracja raportu"},
        {"MenuRaport_ZS", "Raport dla zaznaczonych studni"},
        {"MENU_Powiekszenie_Powieksz", "Powiększ"},
        {"MENU_Powiekszenie_Pomniejsz", "Pomniejsz"},
        {"MENU_Powiekszenie_Dynamiczne", "Powiększanie dynamiczne"},
        {"MENU_Powiekszenie_Dopasuj", "Dopasuj do okna"},
        {"MENU_Powiekszenie_Oryginalne", "Rozmiar oryginalny"},
        {"MENU_Pomoc_Pomoc", "Obsługa programu"},
        {"MENU_Pomoc_Przyklad", "O programie"},
    };
    for (const Pozycja& p : pozycje) {
        const QAction* a = Kontrolka<QAction>(forma, p.nazwa);
        // ASSERT ends the test at the first missing action, so text() is never called through a
        // null pointer. The streamed name tells which entry failed.
        ASSERT_NE(a, nullptr) << p.nazwa;
        EXPECT_EQ(a->text(), QString::fromUtf8(p.tekst)) << p.nazwa;
    }
    QStringList menu;
    // The menu bar's own actions stand for its top-level menus, and their texts are the menu
    // titles. The list comparison below is order-sensitive.
    for (const QAction* a : forma.MENU->actions()) {
        menu << a->text();
    }
    EXPECT_EQ(menu,
              QStringList({"Plik", "Widok", "Konfiguracje Studni", "Narzędzia", "Raport", "Powiększenie", "Pomoc"}));
    // The hide-map entry must be checkable because it toggles;
    // HideMapTogglesTheBackgroundAndBothControls relies on its checked state.
    EXPECT_TRUE(forma.Menu_UkryjMape->isCheckable());
}

// Toolbar buttons are looked up only under TOLM. Each one must carry its tooltip and a non-null
// icon.
TEST_F(Okno, ToolBarButtonsCarryTheirHints)
{
    struct Przycisk {
        const char* nazwa;
        const char* podpowiedz;
    };
    const Przycisk przyciski[] = {
        {"TOLM_btnPlikNowyProjekt", "Nowy projekt"},
        {"TOLM_btnPlikOtworzProjekt", "Otwórz projekt"},
        {"TOLM_btnPlikZapiszProjekt", "Zapisz projekt"},
        {"TOLM_ImportujMape", "Importuj mapę"},
        {"TOLM_btnWskaznikiEdycjaOdcinka", "Parametry studni"},
        {"TOLM_btnUkryjMape", "Ukryj / Pokaż mapę"},
        {"TOLM_btnZoomPowieksz", "Powiększ"},
        {"TOLM_btnZoomPomniejsz", "Pomniejsz"},
        {"TOLM_ZoomDynamiczne", "Powiększanie dynamiczne"},
        {"TOLM_btnZoomDopasuj", "Dopasuj do okna"},
        {"TOLM_btnZoomOryginal", "Rozmiar oryginalny"},
        {"TOLM_btnZaznaczS", "Zaznacz studnie"},
        {"TOLM_btn_WprowStud", "Wprowadź studnię"},
        {"TOLM_Rozpozn", "Rozpoznawaj obiekty na mapie"},
    };
    for (const Przycisk& p : przyciski) {
        const QToolButton* b = Kontrolka<QToolButton>(*forma.TOLM, p.nazwa);
        ASSERT_NE(b, nullptr) << p.nazwa;
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(p.podpowiedz)) << p.nazwa;
        EXPECT_FALSE(b->icon().isNull()) << p.nazwa;
    }
    // The zoom combo has 19 entries, from "5%" at index 0 to "2000%" at index 18. It starts at
    // index 9, "100%", and is editable so that a value can be typed.
    ASSERT_NE(Kontrolka<QComboBox>(*forma.TOLM, "TOLM_cmbZoom"), nullptr);
    EXPECT_TRUE(forma.TOLM_cmbZoom->isEditable());
    ASSERT_EQ(forma.TOLM_cmbZoom->count(), 19);
    EXPECT_EQ(forma.TOLM_cmbZoom->itemText(0), QStringLiteral("5%"));
    EXPECT_EQ(forma.TOLM_cmbZoom->itemText(18), QStringLiteral("2000%"));
    EXPECT_EQ(forma.TOLM_cmbZoom->currentIndex(), 9);
    EXPECT_EQ(forma.TOLM_cmbZoom->currentText(), QStringLiteral("100%"));
    bool etykieta = false;
    // Any QLabel below the toolbar may carry the caption. The caption is compared exactly, two
    // leading spaces included.
    for (const QLabel* l : forma.TOLM->findChildren<QLabel*>()) {
        etykieta = etykieta || l->text() == QStringLiteral("  Powiększenie:");
    }
    EXPECT_TRUE(etykieta);
}

TEST_F(Okno, ToolButtonRunsTheMenuCommandOfTheSameMeaning)
{
    forma.Panel_Kontakt->hide();
    int uruchomienia = 0;
    // The counter rises once per triggered signal, so a count of exactly 1 shows that one click of
    // the button fires the menu action once.
    QObject::connect(forma.MENU_Powiekszenie_Powieksz, &QAction::triggered, [&] { ++uruchomienia; });
    forma.TOLM_btnZoomPowieksz->click();
    EXPECT_EQ(uruchomienia, 1);
}

TEST_F(Okno, StatusBarMapAndPanelsAsDesigned)
{
    // The window is shown and events are processed so that layouts are applied and widths are the
    // real ones.
    forma.show();
    QCoreApplication::processEvents();
    ASSERT_NE(Kontrolka<QStatusBar>(forma, "STAN"), nullptr);
    // The 23-pixel status bar height is the same 23 that the resize tests subtract from the window
    // height for the map.
    EXPECT_EQ(forma.STAN->height(), 23);
    // Only direct QLabel children count, in creation order. Panel 0 takes the help hints, panel 1
    // the object details and panel 2 the angles, as the texts below show.
    const QList<QLabel*> panele = forma.STAN->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panele.size(), 3);
    EXPECT_EQ(panele[0]->width(), 550);
    EXPECT_EQ(panele[1]->width(), 300);
    EXPECT_GE(panele[2]->width(), 100);
    EXPECT_TRUE(panele[0]->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(panele[1]->alignment() & Qt::AlignHCenter);
    // UstawStan(i, text) writes the text of panel i. A text shorter than the panel leaves its
    // 300-pixel width unchanged.
    forma.UstawStan(1, QStringLiteral("LPM - lewy przycisk myszki"));
    EXPECT_EQ(panele[1]->text(), QStringLiteral("LPM - lewy przycisk myszki"));
    EXPECT_EQ(panele[1]->width(), 300);
    // Each panel is wide enough for the text it shows, the angle panel for every angle, so it keeps its width.
    const int szerokoscKata = panele[2]->width();
    const struct {
        int panel;
        const char* tekst;
    } teksty[] = {
        {2, "Kąt obrotu mapy: 0°"},
        {2, "Kąt obrotu mapy: -270°"},
        {2, "Kąt wlotu: 315°"},
        {0,
         "POMOC: Umieść kursor w pierwszym narożniku, naciśnij LPM i przeciągnij kursor do przeciwległego narożnika"},
        {1, "Studnia: S12345678901234567890  Rz. terenu: 101,25  Rz. dna: 99,75  Konfiguracja: DN1200"},
    };
    for (const auto& t : teksty) {
        SCOPED_TRACE(t.tekst);
        QLabel* p = panele[t.panel];
        forma.UstawStan(t.panel, QString::fromUtf8(t.tekst));
        // The usable width is the contents rectangle minus the margin on both sides. It must be at
        // least the advance of the text in the label's font, so panels 0 and 1 may widen for long
        // texts, while panel 2 must also keep its width.
        EXPECT_GE(p->contentsRect().width() - 2 * p->margin(), p->fontMetrics().horizontalAdvance(p->text()));
        if (t.panel == 2) {
            EXPECT_EQ(p->width(), szerokoscKata);
        }
    }
    // A short text again: the panel goes back to its own width.
    forma.UstawStan(0, QStringLiteral("Projekt został zapisany: A.kwt"));
    // Panel 0 widened for the long help text above and must shrink back to 550.
    EXPECT_EQ(panele[0]->width(), 550);

    // The map frame holds the drawing widget as a direct child and the two scroll bars, one
    // horizontal and one vertical.
    ASSERT_NE(Kontrolka<QFrame>(forma, "MAPA"), nullptr);
    EXPECT_EQ(forma.MAPA_pbxMapa->parent(), forma.MAPA);
    EXPECT_EQ(Kontrolka<QScrollBar>(*forma.MAPA, "MAPA_scbPoz")->orientation(), Qt::Horizontal);
    EXPECT_EQ(Kontrolka<QScrollBar>(*forma.MAPA, "MAPA_scbPio")->orientation(), Qt::Vertical);

    // Each entry gives a panel's name, its designed size, its title bar's name and its title. A
    // null title bar marks the three 284 x 68 panels, which have none.
    struct Panel {
        const char* nazwa;
        int w, h;
        const char* pasek;
        const char* tytul;
    };
    const Panel panele2[] = {
        {"STUDNIA", 385, 358, "STUDNIA_Pasek", "Parametry studni"},
        {"EdycStudni", 295, 116, "EdycStud_Pasek", "Zaznaczone studnie"},
        {"TypyStudniPanel", 386, 214, "TypyStudniPanel_Pasek", "Konfiguracje studni w projekcie"},
        {"PanelSpecyfikacja", 620, 420, "PanelSpec_Pasek", "Konfiguracja studni"},
        {"Panel_Kontakt", 560, 296, "Kontakt_Pasek", "Dane kontaktowe zamówienia"},
        {"Panel_Konfig", 216, 201, "Konfig_Pasek1", "Raport"},
        {"OPRO", 560, 249, "OprogramiePasek", "O programie"},
        {"Panel_ImportDXF", 284, 68, nullptr, nullptr},
        {"Panel_OtwPliku", 284, 68, nullptr, nullptr},
        {"Panel_AktuaProj", 284, 68, nullptr, nullptr},
    };
    for (const Panel& p : panele2) {
        const PanelPlywajacy* panel = Kontrolka<PanelPlywajacy>(forma, p.nazwa);
        ASSERT_NE(panel, nullptr) << p.nazwa;
        EXPECT_EQ(panel->size(), QSize(p.w, p.h)) << p.nazwa;
        // Every floating panel starts hidden. isHidden reports an explicit hide, whether or not
        // the window is shown.
        EXPECT_TRUE(panel->isHidden()) << p.nazwa;
        if (p.pasek == nullptr) {
            EXPECT_EQ(panel->Pasek(), nullptr) << p.nazwa;
            continue;
        }
        const PasekTytulu* pasek = Kontrolka<PasekTytulu>(*panel, p.pasek);
        ASSERT_NE(pasek, nullptr) << p.pasek;
        // The title bar spans the panel's full width, 25 pixels high, at its top. For STUDNIA it
        // is QRect(0, 0, 385, 25).
        EXPECT_EQ(pasek->geometry(), QRect(0, 0, p.w, 25)) << p.pasek;
        EXPECT_EQ(pasek->Tytul()->text(), QString::fromUtf8(p.tytul)) << p.pasek;
        ASSERT_NE(pasek->Zamknij(), nullptr) << p.pasek;
        EXPECT_EQ(pasek->Zamknij()->text(), QStringLiteral("×"));
        EXPECT_EQ(pasek->Zamknij()->toolTip(), QStringLiteral("Zamknij panel"));
        EXPECT_EQ(pasek->Zamknij()->size(), QSize(25, 21));
    }
}

// Every control the panels' designs name, with its kind and caption where the design gives one.
TEST_F(Okno, PanelControlsExistByName)
{
    // Each entry gives a control's panel, its name, a class name checked with inherits (so
    // subclasses also pass) and its expected text, or null when no text is checked.
    struct Nazwana {
        const char* panel;
        const char* nazwa;
        const char* rodzaj;
        const char* tekst;
    };
    const Nazwana kontrolki[] = {
        {"STUDNIA", "STUD_ozn", "QLineEdit", nullptr},
        {"STUDNIA", "EdycStud_CBTypStud1", "QComboBox", nullptr},
        {"STUDNIA", "STUD_rzD", "QLineEdit", nullptr},
        {"STUDNIA", "STUD_rzT", "QLineEdit", nullptr},
        {"STUDNIA", "WYLOT_typ", "QLineEdit", nullptr},
        {"STUDNIA", "WYLOT_kat", "QLineEdit", "0"},
        {"STUDNIA", "WLOT5_sred", "QLineEdit", nullptr},
        {"STUDNIA", "WLOT3_rzD", "QLineEdit", nullptr},
        {"STUDNIA", "L7", "QLabel", "Kineta:"},
        {"STUDNIA", "KinetaRodzaj1", "QComboBox", "zgodna z zegarem"},
        {"STUDNIA", "CB_KinetyStand", "QComboBox", nullptr},
        {"STUDNIA", "LE_DomysTypRury", "EdycjaZEtykieta", "lita PVC-U SN8"},
        {"STUDNIA", "LE_DomysDN", "EdycjaZEtykieta", "200"},
        {"STUDNIA", "ChB_OdczytRzedn", "QCheckBox", "Odczytywanie rzędnych"},
        {"STUDNIA", "CB_RodzajeOCR", "QComboBox", nullptr},
        {"STUDNIA", "STUDNIA_Anuluj", "QPushButton", "Anuluj"},
        {"STUDNIA", "STUDNIA_Wpr_Zmiany", "QPushButton", "Zapisz"},
        {"STUDNIA", "But_PodgladStudni", "QPushButton", "Podgląd"},
        {"STUDNIA", "STUDNIA_Zamknij", "QPushButton", "Zamknij"},
        {"STUDNIA", "STUDNIA_Pasek_Zamknij", "QToolButton", "×"},
        {"EdycStudni", "L17", "QLabel", "Konfiguracja:"},
        {"EdycStudni", "EdycStud_CBTypStud", "QComboBox", nullptr},
        {"EdycStudni", "EdycStud_Zmien", "QPushButton", "Zmień"},
        {"EdycStudni", "EdycStud_Usun", "QPushButton", "Usuń"},
        {"EdycStudni", "EdycStud_Zest", "QPushButton", "Raport"},
        {"EdycStudni", "EdycStud_Zamknij", "QPushButton", "Zamknij"},
        {"EdycStudni", "EdycStud_Pasek_Zamknij", "QToolButton", "×"},
        {"TypyStudniPanel", "CLB_Typy", "QListWidget", nullptr},
        {"TypyStudniPanel", "ButWczytajTypy", "QPushButton", "Wczytaj konfiguracje"},
        {"TypyStudniPanel", "ButUsunTypy", "QPushButton", "Usuń wybrane konfiguracje"},
        {"TypyStudniPanel", "ButZamknijTypy", "QPushButton", "Zapisz"},
        {"PanelSpecyfikacja", "L14", "QLabel", "UWAGI:"},
        {"PanelSpecyfikacja", "LE_Bet_TypStud", "EdycjaZEtykieta", nullptr},
        {"PanelSpecyfikacja", "Mem_Beton_Uwagi", "QPlainTextEdit", nullptr},
        {"PanelSpecyfikacja", "zCB1", "QComboBox", "DN600 jednowarstwowa SN4"},
        {"PanelSpecyfikacja", "CB2", "QComboBox", "teleskopowy adapter pod właz żeliwny 770/600"},
        {"PanelSpecyfikacja", "Lab1", "QLabel", "KRÓĆCE KINETY: rury gładkościenne KG"},
        {"PanelSpecyfikacja", "Lab4", "QLabel", "WŁAZ ŻELIWNY KLASA:"},
        {"PanelSpecyfikacja", "Check2", "QCheckBox", "Żelbetowy pierścień odciążający 1100/610 H=170"},
        {"PanelSpecyfikacja", "Check6", "QCheckBox", "D400"},
        {"PanelSpecyfikacja", "KinetyPrefabrykowane", "QComboBox", nullptr},
        {"PanelSpecyfikacja", "ButZapiszSpec", "QPushButton", "Zapisz"},
        {"PanelSpecyfikacja", "ButWyczyscSpec", "QPushButton", "Wyczyść"},
        {"PanelSpecyfikacja", "ButZamknijSpec", "QPushButton", "Zamknij"},
        {"Panel_Kontakt", "L38", "QLabel", "NUMER ZAMÓWIENIA:"},
        {"Panel_Kontakt", "L33", "QLabel", "ZAMAWIAJĄCY:"},
        {"Panel_Kontakt", "L36", "QLabel", "E-MAIL:"},
        {"Panel_Kontakt", "LE_Bet_TypStud15", "EdycjaZEtykieta", nullptr},
        {"Panel_Kontakt", "LE_Bet_TypStud22", "EdycjaZEtykieta", nullptr},
        {"Panel_Kontakt", "ButZpiszKontakt", "QPushButton", "Zapisz"},
        {"Panel_Kontakt", "ButZamknijKontakt", "QPushButton", "Zamknij"},
        {"Panel_Kontakt", "ButWyczyscKontakt", "QPushButton", "Wyczyść"},
        {"Panel_Konfig", "GB_SkladoweRaportu", "QGroupBox", "Wybierz składowe raportu"},
        {"Panel_Konfig", "CB_DaneKont", "QCheckBox", "Dane kontaktowe"},
        {"Panel_Konfig", "CB_TypyStud", "QCheckBox", "Konfiguracje studni"},
        {"Panel_Konfig", "CB_ZegaryStud", "QCheckBox", "Zegary studni"},
        {"Panel_Konfig", "ButZamknijKonfig", "QPushButton", "Zamknij"},
        {"OPRO", "Button1", "QPushButton", "Przejdź do programu"},
    };
    for (const Nazwana& k : kontrolki) {
        // The control is searched only inside its own panel, so a control of the same name in
        // another panel does not satisfy the entry.
        const QWidget* panel = Kontrolka<QWidget>(forma, k.panel);
        ASSERT_NE(panel, nullptr) << k.panel;
        const QWidget* w = Kontrolka<QWidget>(*panel, k.nazwa);
        ASSERT_NE(w, nullptr) << k.nazwa;
        // On a mismatch, the control's actual class name is printed beside its name.
        EXPECT_TRUE(w->inherits(k.rodzaj)) << k.nazwa << " is " << w->metaObject()->className();
        if (k.tekst == nullptr) {
            continue;
        }
        const QString tekst = QString::fromUtf8(k.tekst);
        QString jest;
        // The text is read according to the widget's kind. Combos give their current item, and
        // every QAbstractButton (push, check and tool buttons) gives its text. A kind matched by
        // no branch leaves jest empty, so an expected text then fails.
        if (auto* l = qobject_cast<const QLabel*>(w)) {
            jest = l->text();
        } else if (auto* e = qobject_cast<const QLineEdit*>(w)) {
            jest = e->text();
        } else if (auto* c = qobject_cast<const QComboBox*>(w)) {
            jest = c->currentText();
        } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
            jest = b->text();
        } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
            jest = g->title();
        }
        EXPECT_EQ(jest, tekst) << k.nazwa;
    }
    // The prefabricated-channel combo holds 32 entries and starts hidden. The lines after it check
    // the other designed starting states.
    EXPECT_EQ(Kontrolka<QComboBox>(forma, "KinetyPrefabrykowane")->count(), 32);
    EXPECT_TRUE(Kontrolka<QWidget>(forma, "KinetyPrefabrykowane")->isHidden());
    EXPECT_TRUE(forma.ButZpiszKontakt->isHidden());
    // All three report parts start checked.
    EXPECT_TRUE(forma.CB_DaneKont->isChecked() && forma.CB_TypyStud->isChecked() && forma.CB_ZegaryStud->isChecked());
    EXPECT_TRUE(forma.LB_DodaneDoZest->isHidden());
}

// The contact panel's children in the order its data file records them, at the designed places.
TEST_F(Okno, ContactPanelChildOrderAndGeometry)
{
    QStringList kolejnosc;
    // children() lists the panel's children in insertion order. The exact class-name test admits
    // plain QLabels only, not subclasses, while labelled edits are admitted through qobject_cast.
    for (const QObject* o : forma.Panel_Kontakt->children()) {
        if (o->metaObject()->className() == QByteArray("QLabel") || qobject_cast<const EdycjaZEtykieta*>(o)) {
            kolejnosc << o->objectName();
        }
    }
    EXPECT_EQ(kolejnosc, QStringList({"L33", "LE_Bet_TypStud15", "L32", "LE_Bet_TypStud17", "L34", "LE_Bet_TypStud16",
                                      "L31", "LE_Bet_TypStud19", "L35", "LE_Bet_TypStud18", "LE_Bet_TypStud20", "L36",
                                      "L37", "LE_Bet_TypStud21", "LE_Bet_TypStud22", "L38"}));
    const auto* e = Kontrolka<EdycjaZEtykieta>(forma, "LE_Bet_TypStud15");
    EXPECT_EQ(e->x(), 108);
    EXPECT_EQ(e->y(), 99);
    EXPECT_EQ(e->width(), 438);
    // The caption of LE_Bet_TypStud15 is a single space.
    EXPECT_EQ(e->EditLabel()->text(), QStringLiteral(" "));
    EXPECT_EQ(Kontrolka<QLabel>(forma, "L36")->x(), 202);
    EXPECT_EQ(Kontrolka<QLabel>(forma, "L33")->x(), 22);
}

// A labelled edit keeps its caption as a separate widget to the left of itself, and the caption
// must follow the edit when it moves.
TEST_F(Okno, LabelledEditCaptionFollowsItsEdit)
{
    EdycjaZEtykieta* e = forma.LE_Bet_TypStud;
    forma.show();
    forma.PanelSpecyfikacja->show();
    EXPECT_EQ(e->EditLabel()->text(), QStringLiteral("Nazwa konfiguracji:"));
    EXPECT_TRUE(e->EditLabel()->font().bold());
    EXPECT_LT(e->EditLabel()->geometry().right(), e->x());
    e->move(300, 200);
    // After the move to x = 300, the caption's right edge must lie between 296 and 299, a gap of 1
    // to 4 pixels.
    EXPECT_LT(e->EditLabel()->geometry().right(), 300);
    EXPECT_GE(e->EditLabel()->geometry().right(), 300 - 4);
    // QPointer turns null when its object is destroyed, so this shows that deleting the edit also
    // deletes its caption.
    QPointer<EtykietaEdycji> etykieta = e->EditLabel();
    delete e;
    EXPECT_TRUE(etykieta.isNull());
}

// FormResize(W, H) lays the window out for a given size directly, without showing it. The last
// size, 300 x 200, is smaller than every checked panel.
TEST_F(Okno, ResizeLaysOutMapAndPanels)
{
    const QSize rozmiary[] = {{1240, 699}, {1366, 720}, {800, 577}, {1921, 1057}, {300, 200}};
    for (const QSize r : rozmiary) {
        const int W = r.width();
        const int H = r.height();
        forma.FormResize(W, H);
        // The map fills everything above the 23-pixel status bar; at 1240 x 699 that is QRect(0,
        // 0, 1240, 676).
        EXPECT_EQ(forma.MAPA->geometry(), QRect(0, 0, W, H - 23)) << W << "x" << H;
        EXPECT_EQ(forma.TOLM->pos(), QPoint(0, 0));
        // A panel larger than the client area keeps its title bar inside, so that it can be dragged.
        for (const PanelPlywajacy* p : {forma.OPRO, forma.TypyStudniPanel, forma.Panel_Kontakt, forma.Panel_Konfig}) {
            // The panels are centred and clamped at 0. OPRO, 560 x 249, at 1240 x 699 lands at
            // (620 - 280, 349 - 124) = (340, 225). At 300 x 200 both coordinates go negative and
            // are clamped to 0.
            EXPECT_EQ(p->pos(), QPoint(std::max(0, W / 2 - p->width() / 2), std::max(0, H / 2 - p->height() / 2)))
                << p->objectName().toStdString();
        }
        // STUDNIA is right-aligned with a 20-pixel margin at y = 26: 1240 - 385 - 20 = 835. At a
        // width of 300 it clamps to 0.
        EXPECT_EQ(forma.STUDNIA->pos(), QPoint(std::max(0, W - 385 - 20), 26));
        EXPECT_EQ(forma.EdycStudni->pos(), QPoint(std::max(0, W - 295 - 20), 26));
    }
}

TEST_F(Okno, StatusBarKeepsItsWidthsWhereTheyFitAndNeverWidensTheWindow)
{
    // The long help text set below is what could push the status bar's minimum width, and so the
    // window's, past 800.
    const QList<QLabel*> panele = forma.STAN->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panele.size(), 3);
    forma.UstawStan(0, QStringLiteral("Najedź kursorem na okrąg wyznaczający studnię, gdy zmieni kolor na czerwony "
                                      "kliknij LPM"));
    // A screen of 800 x 500 (1600 x 1000 at scale 2) takes the whole window.
    EXPECT_LE(forma.minimumSizeHint().width(), 800);
    EXPECT_LE(forma.minimumSize().width(), 800);
    forma.resize(1024, 700);
    forma.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(forma.width(), 1024);
    EXPECT_EQ(panele[0]->width(), 550);
    EXPECT_EQ(panele[1]->width(), 300);
    const int kat = panele[2]->width();
    EXPECT_GE(kat, 100);
    forma.resize(800, 480);
    QCoreApplication::processEvents();
    EXPECT_EQ(forma.width(), 800);
    // At 800 pixels the angle panel must still end inside the status bar, which is achieved by
    // narrowing panel 0 below 550.
    EXPECT_LE(panele[2]->geometry().right(), forma.STAN->width());
    EXPECT_LT(panele[0]->width(), 550);
    // Widening the window again restores panel 0's 550 and the angle panel's earlier width.
    forma.resize(1024, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(panele[0]->width(), 550);
    EXPECT_EQ(panele[2]->width(), kat);
}

TEST_F(Okno, ShownWindowMapFillsAllButTheStatusBar)
{
    forma.resize(1000, 700);
    forma.show();
    QCoreApplication::processEvents();
    const QWidget* klient = forma.centralWidget();
    // WysokoscKlienta counts the status bar: it is the central widget's height plus 23.
    EXPECT_EQ(forma.WysokoscKlienta(), klient->height() + 23);
    EXPECT_EQ(forma.MAPA->geometry(), QRect(0, 0, klient->width(), klient->height()));
    EXPECT_EQ(forma.STAN->geometry().top(), klient->geometry().bottom() + 1);
    // STUDNIA's x is the client width less its own 385 and the 20-pixel margin.
    EXPECT_EQ(forma.STUDNIA->x(), klient->width() - 405);
}

TEST_F(Okno, DragMovesThePanelByTheCursorDelta)
{
    forma.FormResize(1240, 699);
    PanelPlywajacy* panel = forma.Panel_Kontakt;
    const QPoint start = panel->pos();
    // The last argument is the cursor's screen position, and the drag follows it rather than the
    // local x and y. The press at (500, 400) and the move to (507, 395) give the delta (7, -5).
    forma.ControlMouseDown(forma.Kontakt_Pasek, Qt::LeftButton, {}, 10, 10, QPoint(500, 400));
    forma.ControlMouseMove(forma.Kontakt_Pasek, {}, 17, 5, QPoint(507, 395));
    EXPECT_EQ(panel->pos(), start + QPoint(7, -5));
    // Far out of the window: panels are not kept inside it.
    forma.ControlMouseMove(forma.Kontakt_Pasek, {}, 0, 0, QPoint(-400, -300));
    // The delta is measured from the press point, not from the previous move: (-400, -300) - (500,
    // 400) = (-900, -700). The local 0, 0 would have given only (-10, -10).
    EXPECT_EQ(panel->pos(), start + QPoint(-900, -700));
    forma.ControlMouseUp(forma.Kontakt_Pasek, Qt::LeftButton, {}, 0, 0, QPoint(-400, -300));
    // No drag after the release.
    forma.ControlMouseMove(forma.Kontakt_Pasek, {}, 0, 0, QPoint(0, 0));
    EXPECT_EQ(panel->pos(), start + QPoint(-900, -700));
    // A move without a press does nothing either.
    forma.ControlMouseMove(forma.STUDNIA_Pasek, {}, 0, 0, QPoint(50, 50));
    // STUDNIA stays at its resize position (835, 26) because its title bar was never pressed.
    EXPECT_EQ(forma.STUDNIA->pos(), QPoint(1240 - 405, 26));
}

TEST_F(Okno, BoundTitleBarsDragOnRealMouseEvents)
{
    // PodlaczPrzeciaganie makes the title bars handle real mouse events. The helper sends each
    // event synchronously with local point (5, 5) and the given screen point.
    forma.PodlaczPrzeciaganie();
    auto wyslij = [](QWidget* w, QEvent::Type typ, QPoint ekran, Qt::MouseButtons przyciski) {
        // A move event carries no button of its own. The held buttons travel in przyciski, which
        // is Left during the move and NoButton on release.
        const Qt::MouseButton przycisk = typ == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(typ, QPointF(5, 5), QPointF(5, 5), QPointF(ekran), przycisk, przyciski, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    for (PasekTytulu* pasek : {forma.TypyStudniPanel_Pasek, forma.STUDNIA_Pasek, forma.PanelSpec_Pasek,
                               forma.EdycStud_Pasek, forma.Kontakt_Pasek, forma.Konfig_Pasek1}) {
        QWidget* panel = pasek->parentWidget();
        const QPoint start = panel->pos();
        wyslij(pasek, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
        wyslij(pasek, QEvent::MouseMove, {130, 90}, Qt::LeftButton);
        wyslij(pasek, QEvent::MouseButtonRelease, {130, 90}, Qt::NoButton);
        // Press at (100, 100) and move to (130, 90) shift each panel by (30, -10).
        EXPECT_EQ(panel->pos(), start + QPoint(30, -10)) << pasek->objectName().toStdString();
    }
    // The About panel is not draggable.
    const QPoint start = forma.OPRO->pos();
    wyslij(forma.OprogramiePasek, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
    wyslij(forma.OprogramiePasek, QEvent::MouseMove, {130, 90}, Qt::LeftButton);
    wyslij(forma.OprogramiePasek, QEvent::MouseButtonRelease, {130, 90}, Qt::NoButton);
    // The same event sequence on the About panel's title bar must leave the panel where it was.
    EXPECT_EQ(forma.OPRO->pos(), start);
}

TEST_F(Okno, SmallCommandsShowAndHidePanels)
{
    forma.resize(1240, 699);
    forma.show();
    QCoreApplication::processEvents();
    // "Dane kontaktowe" centres the panel again even after a drag.
    forma.Panel_Kontakt->move(3, 4);
    forma.Menu_DaneKontaktowe->trigger();
    EXPECT_FALSE(forma.Panel_Kontakt->isHidden());
    const int W = forma.SzerokoscKlienta();
    const int H = forma.WysokoscKlienta();
    // The contact panel is 560 x 296, so its centred position is half the client size minus (280,
    // 148).
    EXPECT_EQ(forma.Panel_Kontakt->pos(), QPoint(W / 2 - 280, H / 2 - 148));
    forma.Panel_Konfig->move(3, 4);
    forma.Menu_KonfRaportu->trigger();
    EXPECT_FALSE(forma.Panel_Konfig->isHidden());
    // The report panel is 216 x 201; integer division makes its half-height 100.
    EXPECT_EQ(forma.Panel_Konfig->pos(), QPoint(W / 2 - 108, H / 2 - 100));
    // Clicking a title bar's close button hides its panel.
    forma.KonfigPasekZamknij->click();
    EXPECT_TRUE(forma.Panel_Konfig->isHidden());

    // "O programie" shows the panel where the last resize put it, not re-centred.
    forma.OPRO->move(5, 6);
    forma.MENU_Pomoc_Przyklad->trigger();
    EXPECT_FALSE(forma.OPRO->isHidden());
    EXPECT_EQ(forma.OPRO->pos(), QPoint(5, 6));
    // The About panel closes both through its button and through its title bar's close button.
    forma.Button1->click();
    EXPECT_TRUE(forma.OPRO->isHidden());
    forma.MENU_Pomoc_Przyklad->trigger();
    forma.OprogramiePasekZamknij->click();
    EXPECT_TRUE(forma.OPRO->isHidden());

    forma.TypyStudniPanel->show();
    forma.TypyStudniPanelPasekZamknij->click();
    EXPECT_TRUE(forma.TypyStudniPanel->isHidden());
    forma.PanelSpecyfikacja->show();
    forma.PanelSpecPasekZamknij->click();
    EXPECT_TRUE(forma.PanelSpecyfikacja->isHidden());
}

TEST_F(Okno, PanToolSetsItsModeCursorAndHint)
{
    // The pan tool sets the global TrybNarzedzia and the map cursor both to 27, and puts its hint
    // into status panel 0.
    forma.MenuWidok_PrzesunMWClick();
    EXPECT_EQ(TrybNarzedzia, 27);
    EXPECT_EQ(forma.MAPA_pbxMapa->NumerKursora(), 27);
    EXPECT_EQ(forma.TekstStanu(0), QStringLiteral("POMOC: Naciśnij LPM i przesuwaj kursor"));
    // TrybNarzedzia is a global that outlives the fixture, so it is reset to keep later tests from
    // seeing the pan mode.
    TrybNarzedzia = 0;
}

TEST_F(Okno, ScrollBarsMoveTheViewWithinTheirRanges)
{
    EXPECT_EQ(forma.MAPA_scbPoz->minimum(), -2600);
    EXPECT_EQ(forma.MAPA_scbPoz->maximum(), 5000);
    EXPECT_EQ(forma.MAPA_scbPio->minimum(), -5000);
    EXPECT_EQ(forma.MAPA_scbPio->maximum(), 1700);
    // The horizontal scroll value maps to the negated offset: a value of 100 gives PrzesuniecieX =
    // -100.
    forma.MAPA_scbPoz->setValue(100);
    EXPECT_EQ(PrzesuniecieX, -100);
    // setValue clamps to the maximum of 5000, so the offset becomes -5000.
    forma.MAPA_scbPoz->setValue(99999);
    EXPECT_EQ(PrzesuniecieX, -5000);
    // The vertical value maps to PrzesuniecieY unnegated.
    forma.MAPA_scbPio->setValue(-300);
    EXPECT_EQ(PrzesuniecieY, -300);
    // ZerujSuwaki brings both offsets back to 0.
    forma.ZerujSuwaki();
    EXPECT_EQ(PrzesuniecieX, 0);
    EXPECT_EQ(PrzesuniecieY, 0);

    ZasiegX = 1234;
    ZasiegY = 501;
    WspPowiekszenia = 2.0;
    // UstawSuwaki scales the ranges by the zoom. The horizontal maximum is 1234 * 2 = 2468 and the
    // vertical minimum is -(501 * 2) = -1002.
    forma.UstawSuwaki();
    EXPECT_EQ(forma.MAPA_scbPoz->maximum(), 2468);
    EXPECT_EQ(forma.MAPA_scbPio->minimum(), -1002);
    // The range and zoom globals are restored so that later tests start from the defaults.
    WspPowiekszenia = 1.0;
    ZasiegX = 0;
    ZasiegY = 0;
}

TEST_F(Okno, HideMapTogglesTheBackgroundAndBothControls)
{
    PodkladMapy->Pokaz = 1;
    // Hiding the map clears PodkladMapy->Pokaz, and the menu entry and toolbar button stay checked
    // together whichever of them is used.
    forma.TOLM_btnUkryjMape->click();
    EXPECT_EQ(PodkladMapy->Pokaz, 0);
    EXPECT_TRUE(forma.Menu_UkryjMape->isChecked());
    EXPECT_TRUE(forma.TOLM_btnUkryjMape->isChecked());
    forma.Menu_UkryjMape->trigger();
    EXPECT_EQ(PodkladMapy->Pokaz, 1);
    EXPECT_FALSE(forma.Menu_UkryjMape->isChecked());
    EXPECT_FALSE(forma.TOLM_btnUkryjMape->isChecked());
}

// ChG_ZapiszItemClick is called without a window and acts on the item at the given index. If that
// item is checked, every other item is unchecked; if it is unchecked, every other item is checked.
// An index outside the group changes nothing, as shown with 7 on a group of three.
TEST(GrupaPol, CheckingOneUnchecksTheOthersAndUncheckingChecksThem)
{
    QCheckBox a, b, c;
    const QList<QCheckBox*> grupa{&a, &b, &c};
    b.setChecked(true);
    TFORMA::ChG_ZapiszItemClick(grupa, 1);
    EXPECT_FALSE(a.isChecked());
    EXPECT_TRUE(b.isChecked());
    EXPECT_FALSE(c.isChecked());
    b.setChecked(false);
    TFORMA::ChG_ZapiszItemClick(grupa, 1);
    EXPECT_TRUE(a.isChecked());
    EXPECT_FALSE(b.isChecked());
    EXPECT_TRUE(c.isChecked());
    TFORMA::ChG_ZapiszItemClick(grupa, 7); // no such item: nothing changes
    EXPECT_TRUE(a.isChecked());
}

TEST(Kursory, ThirtyFourCursorsUnderTheirNumbers)
{
    // The names are indexed from 1: 1 is SIZE, 17 is LUPA and 34 is CELSTUD.
    WczytajKursory();
    EXPECT_EQ(QString::fromLatin1(NazwyKursorow[1]), QStringLiteral("SIZE"));
    EXPECT_EQ(QString::fromLatin1(NazwyKursorow[17]), QStringLiteral("LUPA"));
    EXPECT_EQ(QString::fromLatin1(NazwyKursorow[34]), QStringLiteral("CELSTUD"));
    // Every number from 1 to LiczbaKursorow must give a bitmap cursor with a non-null picture.
    for (int n = 1; n <= LiczbaKursorow; ++n) {
        const QCursor k = Kursor(n);
        EXPECT_EQ(k.shape(), Qt::BitmapCursor) << n;
        EXPECT_FALSE(k.pixmap().isNull()) << n;
    }
    // The numbers on both sides of the range, 0 and 35, fall back to the arrow cursor.
    EXPECT_EQ(Kursor(0).shape(), Qt::ArrowCursor);
    EXPECT_EQ(Kursor(35).shape(), Qt::ArrowCursor);
    // Distinct pictures for the tools' cursors.
    EXPECT_NE(Kursor(17).pixmap().toImage(), Kursor(18).pixmap().toImage());
    EXPECT_NE(Kursor(26).pixmap().toImage(), Kursor(31).pixmap().toImage());

    // A map widget without a parent keeps the last number set, and number 0 gives the arrow
    // cursor.
    PoleMapy pole(nullptr);
    pole.UstawKursor(27);
    EXPECT_EQ(pole.NumerKursora(), 27);
    pole.UstawKursor(0);
    EXPECT_EQ(pole.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Okno, HandlersNoControlReaches)
{
    // The Ghostscript notice: hidden from the start, both buttons hide it.
    EXPECT_TRUE(forma.Panel_GhostS->isHidden());
    EXPECT_TRUE(forma.PSTP->isHidden());
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(forma.But_Zamknij_GhostS),
                               static_cast<QAbstractButton*>(forma.GhostS_btnZamknij)}) {
        forma.Panel_GhostS->show();
        b->click();
        EXPECT_TRUE(forma.Panel_GhostS->isHidden());
    }
    // These two handlers have no control to reach them. They are called only to show that they run
    // without throwing.
    forma.RZEDWEZ_Pas();
    forma.Lab_GhostS_linkClick();

    // The largest handle of DXF.txt, up to "KONIECPLIKU".
    QTemporaryDir folder;
    // FolderProgramu is a global, so it is saved and restored at the end. The trailing slash is
    // needed because file names are appended to it directly.
    const QString poprzedni = FolderProgramu;
    FolderProgramu = folder.path() + QLatin1Char('/');
    // Each call rewrites DXF.txt from scratch, since WriteOnly truncates it. The file is closed
    // when f goes out of scope, so the data is on disk before the handler reads it.
    auto zapisz = [&](const char* tresc) {
        QFile f(FolderProgramu + QStringLiteral("DXF.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tresc);
    };
    // No DXF.txt exists yet in the empty folder, so the handler throws.
    EXPECT_THROW(forma.wyliczmaxhandleClick(), platform::InOutError);
    // Only values after a "  5" code line count as handles: 1A, ff and 2B give a maximum of 0xff,
    // with lower-case hex accepted. The value after code 8 is ignored, and FFFF after KONIECPLIKU
    // is never read.
    zapisz("  0\r\nLINE\r\n  5\r\n1A\r\n  8\r\n0\r\n  5\r\nff\r\n  5\r\n2B\r\nKONIECPLIKU\r\n  5\r\nFFFF\r\n");
    EXPECT_EQ(forma.wyliczmaxhandleClick(), 0xff);
    zapisz("  5\r\n1A\r\n  5\r\n"); // no end line: the reading ends with the file
    EXPECT_EQ(forma.wyliczmaxhandleClick(), 0x1a);
    // A handle that is not hex makes the handler throw.
    zapisz("  5\r\nxyz\r\n");
    EXPECT_THROW(forma.wyliczmaxhandleClick(), platform::InOutError);
    FolderProgramu = poprzedni;
}

TEST_F(Okno, ScaleKeyFilterPassesDigitsAndBackspaceAndMovesOnWithEnter)
{
    // The window is shown and the contact panel centred so that an edit inside it can actually
    // take focus.
    forma.resize(900, 600);
    forma.show();
    forma.PokazNaSrodku(forma.Panel_Kontakt);
    QCoreApplication::processEvents();
    QList<QLineEdit*> pola = forma.Panel_Kontakt->findChildren<QLineEdit*>();
    ASSERT_GE(pola.size(), 2);
    QLineEdit* pole = pola[0];
    pole->setFocus();
    ASSERT_EQ(forma.focusWidget(), pole);
    const struct {
        char16_t klawisz;
        char16_t wynik;
    } przypadki[] = {{u'0', u'0'}, {u'7', u'7'}, {u'9', u'9'}, {u'\b', u'\b'}, {u'a', 0},
                     {u',', 0},    {u'-', 0},    {u' ', 0},    {u'\x1b', 0}};
    for (const auto& p : przypadki) {
        QChar k(p.klawisz);
        forma.SKAL_edtSkalaKeyPress(pole, k);
        EXPECT_EQ(k, QChar(p.wynik)) << int(p.klawisz);
    }
    // Enter is swallowed as well, but it moves focus away from the field to another widget.
    QChar enter(u'\r');
    forma.SKAL_edtSkalaKeyPress(pole, enter);
    EXPECT_EQ(enter, QChar(0));
    const QWidget* fokus = forma.focusWidget();
    EXPECT_NE(fokus, pole);
    EXPECT_NE(fokus, nullptr);
}
