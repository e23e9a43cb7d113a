// wsForma_uklad.cpp: the main window's frame (menu, tool bar, status bar, map panel) and its layout on resize.
#include "ui/wsForma.h"
#include "ui/wsRysunki.h"

#include "platform/assert.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

// The client area above the status bar: the map, the tool bar and the floating panels are its children. Its resize
// lays the window out.
class TFORMA::ObszarKlienta : public QWidget {
  public:
    // Keeps the window so that each resize of this area can lay out the window's own controls; the
    // area is also the window's central widget.
    ObszarKlienta(TFORMA* forma) : QWidget(forma), mForma(forma) {}

  protected:
    // The map, tool bar and panels are placed only here, so the window must have created all of
    // them before the client area first gets a size.
    void resizeEvent(QResizeEvent* zdarzenie) override
    {
        // The base handler runs first, so the area has its new size when FormResize reads it back
        // through SzerokoscKlienta and WysokoscKlienta.
        QWidget::resizeEvent(zdarzenie);
        mForma->FormResize(mForma->SzerokoscKlienta(), mForma->WysokoscKlienta());
    }

  private:
    TFORMA* mForma;
};

namespace {
// The status bar gets this fixed height, and the client height arithmetic adds and subtracts the
// same value, so the two must stay equal.
constexpr int WysokoscPaskaStanu = 23;

// The width a status panel needs for a text: its own width at least.
int SzerokoscPaneluStanu(const QLabel* panel, const QString& tekst)
{
    // The needed width is the text's pixel advance plus the contents margins, the frame on both
    // sides, the label margin on both sides and 8 pixels of slack. For example, a 200 pixel text
    // with a 1 pixel frame and no margins needs 210, but a panel whose "szerokosc" property is 550
    // still gets 550.
    const QMargins m = panel->contentsMargins();
    const int potrzebna = panel->fontMetrics().horizontalAdvance(tekst) + m.left() + m.right() +
                          2 * panel->frameWidth() + 2 * panel->margin() + 8;
    return std::max(panel->property("szerokosc").toInt(), potrzebna);
}

// A status bar panel: its width where the window has room for it, narrower where the window has not, so that the
// status bar never holds the window wider than the screen.
class PanelStanu : public QLabel {
  public:
    explicit PanelStanu(QWidget* rodzic) : QLabel(rodzic)
    {
        // With the Maximum policy the size hint is the widest the panel grows, and the layout may
        // shrink it down to the minimum size hint when the window is narrow.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    }

    // Stores the width for sizeHint and also caps the maximum width; updateGeometry makes the
    // status bar's layout ask for the new hints.
    void UstawSzerokosc(int szerokosc)
    {
        mSzerokosc = szerokosc;
        setMaximumWidth(szerokosc);
        updateGeometry();
    }
    QSize sizeHint() const override { return {mSzerokosc, QLabel::sizeHint().height()}; }
    // The minimum width is at most 16 pixels, so a panel set to 550 can shrink to 16, and a panel
    // set to 10 stays at 10.
    QSize minimumSizeHint() const override { return {std::min(mSzerokosc, 16), QLabel::minimumSizeHint().height()}; }

  private:
    // Stays 0 until UstawSzerokosc is called.
    int mSzerokosc = 0;
};

// Adds a menu item with the given text and gives its action the object name it is stored under.
QAction* DodajPozycje(QMenu* menu, const QString& nazwa, const QString& tekst)
{
    QAction* a = menu->addAction(tekst);
    a->setObjectName(nazwa);
    return a;
}
} // namespace

// The order matters. The client area comes first because the map, tool bar and panels are its
// children. The menu comes before the tool bar because each tool bar button connects to a menu
// action that must already exist.
void TFORMA::UtworzOkno()
{
    setObjectName(QStringLiteral("FORMA"));
    setWindowTitle(QStringLiteral("KWT"));
    // An 11 pixel Arial font for the window, and so for every child that does not set its own.
    QFont czcionka(QStringLiteral("Arial"));
    czcionka.setPixelSize(11);
    setFont(czcionka);

    mKlient = new ObszarKlienta(this);
    mKlient->setObjectName(QStringLiteral("Klient"));
    setCentralWidget(mKlient);

    UtworzMenu();
    UtworzPasekStanu();
    UtworzMape();
    UtworzPasekNarzedzi();
    UtworzPanele();
    // Resizing last means the resize event finds every control in place. The height adds the menu
    // bar's preferred height, so the area below the menu is 676 pixels whatever height the menu
    // takes.
    resize(1240, 676 + MENU->sizeHint().height());
}

void TFORMA::UtworzMenu()
{
    MENU = new QMenuBar(this);
    MENU->setObjectName(QStringLiteral("MENU"));
    setMenuBar(MENU);

    // Each item is kept in a member, so the tool bar buttons and the handlers can reach the same
    // action.
    QMenu* plik = MENU->addMenu(QStringLiteral("Plik"));
    plik->setObjectName(QStringLiteral("MENU_Plik"));
    MENU_Plik_NowyProjekt = DodajPozycje(plik, QStringLiteral("MENU_Plik_NowyProjekt"), QStringLiteral("Nowy projekt"));
    MENU_Plik_OtworzProjekt =
        DodajPozycje(plik, QStringLiteral("MENU_Plik_OtworzProjekt"), QStringLiteral("Otwórz projekt ..."));
    MENU_Plik_ZapiszProjekt =
        DodajPozycje(plik, QStringLiteral("MENU_Plik_ZapiszProjekt"), QStringLiteral("Zapisz projekt"));
    MENU_Plik_ZapiszJako =
        DodajPozycje(plik, QStringLiteral("MENU_Plik_ZapiszJako"), QStringLiteral("Zapisz projekt jako ..."));
    plik->addSeparator();
    MENU_Funkcje_ZaladujPodklad =
        DodajPozycje(plik, QStringLiteral("MENU_Funkcje_ZaladujPodklad"), QStringLiteral("Importuj mapę"));
    plik->addSeparator();
    MENU_Plik_Zakoncz = DodajPozycje(plik, QStringLiteral("MENU_Plik_Zakoncz"), QStringLiteral("Zakończ"));

    QMenu* widok = MENU->addMenu(QStringLiteral("Widok"));
    widok->setObjectName(QStringLiteral("MenuWidok"));
    MenuWidok_ObrMPrawo =
        DodajPozycje(widok, QStringLiteral("MenuWidok_ObrMPrawo"), QStringLiteral("Obróć o 90° w prawo"));
    MenuWidok_ObrMLewo =
        DodajPozycje(widok, QStringLiteral("MenuWidok_ObrMLewo"), QStringLiteral("Obróć o 90° w lewo"));
    Menu_ObrDowKat = DodajPozycje(widok, QStringLiteral("Menu_ObrDowKat"), QStringLiteral("Obróć o dowolny kąt"));
    Menu_UkryjMape = DodajPozycje(widok, QStringLiteral("Menu_UkryjMape"), QStringLiteral("Ukryj Mapę"));
    // It is checkable so it holds the hidden state; the configuration list's close button clears
    // it together with the tool bar toggle and shows the map again.
    Menu_UkryjMape->setCheckable(true);

    QMenu* konfiguracje = MENU->addMenu(QStringLiteral("Konfiguracje Studni"));
    konfiguracje->setObjectName(QStringLiteral("MenuKonfiguracjeStudni"));
    MenuEdytujTypStudni =
        DodajPozycje(konfiguracje, QStringLiteral("MenuEdytujTypStudni"), QStringLiteral("Edytuj konfigurację studni"));
    MenuStudTypy =
        DodajPozycje(konfiguracje, QStringLiteral("MenuStudTypy"), QStringLiteral("Konfiguracje studni w projekcie"));

    QMenu* narzedzia = MENU->addMenu(QStringLiteral("Narzędzia"));
    narzedzia->setObjectName(QStringLiteral("MenuNarzedzia"));
    Menu_UtworzStud = DodajPozycje(narzedzia, QStringLiteral("Menu_UtworzStud"), QStringLiteral("Wprowadź studnię"));
    MenuStudnieParam = DodajPozycje(narzedzia, QStringLiteral("MenuStudnieParam"), QStringLiteral("Parametry studni"));
    MenuStudnieEdytuj = DodajPozycje(narzedzia, QStringLiteral("MenuStudnieEdytuj"), QStringLiteral("Zaznacz studnie"));
    MenuZaznaczAllStud =
        DodajPozycje(narzedzia, QStringLiteral("MenuZaznaczAllStud"), QStringLiteral("Zaznacz wszystkie studnie"));

    QMenu* raport = MENU->addMenu(QStringLiteral("Raport"));
    raport->setObjectName(QStringLiteral("MenuRaport"));
    Menu_DaneKontaktowe =
        DodajPozycje(raport, QStringLiteral("Menu_DaneKontaktowe"), QStringLiteral("Dane kontaktowe"));
    Menu_KonfRaportu = DodajPozycje(raport, QStringLiteral("Menu_KonfRaportu"), QStringLiteral("Konfiguracja raportu"));
    MenuRaport_ZS =
        DodajPozycje(raport, QStringLiteral("MenuRaport_ZS"), QStringLiteral("Raport dla zaznaczonych studni"));

    QMenu* powiekszenie = MENU->addMenu(QStringLiteral("Powiększenie"));
    powiekszenie->setObjectName(QStringLiteral("MENU_Powiekszenie"));
    MENU_Powiekszenie_Powieksz =
        DodajPozycje(powiekszenie, QStringLiteral("MENU_Powiekszenie_Powieksz"), QStringLiteral("Powiększ"));
    MENU_Powiekszenie_Pomniejsz =
        DodajPozycje(powiekszenie, QStringLiteral("MENU_Powiekszenie_Pomniejsz"), QStringLiteral("Pomniejsz"));
    MENU_Powiekszenie_Dynamiczne = DodajPozycje(powiekszenie, QStringLiteral("MENU_Powiekszenie_Dynamiczne"),
                                                QStringLiteral("Powiększanie dynamiczne"));
    MENU_Powiekszenie_Dopasuj =
        DodajPozycje(powiekszenie, QStringLiteral("MENU_Powiekszenie_Dopasuj"), QStringLiteral("Dopasuj do okna"));
    MENU_Powiekszenie_Oryginalne = DodajPozycje(powiekszenie, QStringLiteral("MENU_Powiekszenie_Oryginalne"),
                                                QStringLiteral("Rozmiar oryginalny"));

    QMenu* pomoc = MENU->addMenu(QStringLiteral("Pomoc"));
    pomoc->setObjectName(QStringLiteral("MENU_Pomoc"));
    MENU_Pomoc_Pomoc = DodajPozycje(pomoc, QStringLiteral("MENU_Pomoc_Pomoc"), QStringLiteral("Obsługa programu"));
    MENU_Pomoc_Przyklad = DodajPozycje(pomoc, QStringLiteral("MENU_Pomoc_Przyklad"), QStringLiteral("O programie"));
}

void TFORMA::UtworzPasekNarzedzi()
{
    // The tool bar floats over the map's top-left corner: a child of the client area, not a docked bar.
    TOLM = UtworzKontrolke<QToolBar>(mKlient, QStringLiteral("TOLM"));
    TOLM->setWindowTitle(QStringLiteral("Pasek mapy"));
    TOLM->setMovable(false);
    TOLM->setFloatable(false);
    TOLM->setIconSize(QSize(18, 18));
    TOLM->setAutoFillBackground(true);

    // Makes a 24 by 24 auto-raise button whose icon is looked up by its object name and appends it
    // to TOLM. A toggle button is checkable; a null action leaves the button unconnected.
    auto przycisk = [this](const QString& nazwa, const QString& podpowiedz, QAction* polecenie, bool przelacznik) {
        QToolButton* b = UtworzKontrolke<QToolButton>(TOLM, nazwa);
        b->setToolTip(podpowiedz);
        b->setIcon(IkonaPrzycisku(nazwa));
        b->setFixedSize(24, 24);
        b->setAutoRaise(true);
        b->setCheckable(przelacznik);
        TOLM->addWidget(b);
        if (polecenie != nullptr) {
            // Each button does what the menu item of the same meaning does.
            connect(b, &QToolButton::clicked, polecenie, &QAction::trigger);
        }
        return b;
    };

    TOLM_btnPlikNowyProjekt = przycisk(QStringLiteral("TOLM_btnPlikNowyProjekt"), QStringLiteral("Nowy projekt"),
                                       MENU_Plik_NowyProjekt, false);
    TOLM_btnPlikOtworzProjekt = przycisk(QStringLiteral("TOLM_btnPlikOtworzProjekt"), QStringLiteral("Otwórz projekt"),
                                         MENU_Plik_OtworzProjekt, false);
    TOLM_btnPlikZapiszProjekt = przycisk(QStringLiteral("TOLM_btnPlikZapiszProjekt"), QStringLiteral("Zapisz projekt"),
                                         MENU_Plik_ZapiszProjekt, false);
    TOLM->addSeparator();
    TOLM_ImportujMape = przycisk(QStringLiteral("TOLM_ImportujMape"), QStringLiteral("Importuj mapę"),
                                 MENU_Funkcje_ZaladujPodklad, false);
    TOLM_btnWskaznikiEdycjaOdcinka = przycisk(QStringLiteral("TOLM_btnWskaznikiEdycjaOdcinka"),
                                              QStringLiteral("Parametry studni"), MenuStudnieParam, true);
    TOLM_btnUkryjMape =
        przycisk(QStringLiteral("TOLM_btnUkryjMape"), QStringLiteral("Ukryj / Pokaż mapę"), Menu_UkryjMape, true);
    TOLM->addSeparator();

    QLabel* etykietaZoom = new QLabel(QStringLiteral("  Powiększenie:"), TOLM);
    TOLM->addWidget(etykietaZoom);
    TOLM_cmbZoom = UtworzKontrolke<QComboBox>(TOLM, QStringLiteral("TOLM_cmbZoom"));
    // The field is editable so a zoom can be typed, and NoInsert keeps typed values out of the
    // list.
    TOLM_cmbZoom->setEditable(true);
    TOLM_cmbZoom->setInsertPolicy(QComboBox::NoInsert);
    TOLM_cmbZoom->addItems({QStringLiteral("5%"), QStringLiteral("10%"), QStringLiteral("15%"), QStringLiteral("20%"),
                            QStringLiteral("25%"), QStringLiteral("30%"), QStringLiteral("40%"), QStringLiteral("50%"),
                            QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"),
                            QStringLiteral("200%"), QStringLiteral("250%"), QStringLiteral("300%"),
                            QStringLiteral("400%"), QStringLiteral("500%"), QStringLiteral("750%"),
                            QStringLiteral("1000%"), QStringLiteral("2000%")});
    // Index 9 is "100%", counting 5, 10, 15, 20, 25, 30, 40, 50, 75 and 100 from index 0.
    TOLM_cmbZoom->setCurrentIndex(9);
    TOLM_cmbZoom->setFixedWidth(70);
    TOLM->addWidget(TOLM_cmbZoom);

    TOLM_btnZoomPowieksz =
        przycisk(QStringLiteral("TOLM_btnZoomPowieksz"), QStringLiteral("Powiększ"), MENU_Powiekszenie_Powieksz, false);
    TOLM_btnZoomPomniejsz = przycisk(QStringLiteral("TOLM_btnZoomPomniejsz"), QStringLiteral("Pomniejsz"),
                                     MENU_Powiekszenie_Pomniejsz, false);
    TOLM_ZoomDynamiczne = przycisk(QStringLiteral("TOLM_ZoomDynamiczne"), QStringLiteral("Powiększanie dynamiczne"),
                                   MENU_Powiekszenie_Dynamiczne, true);
    TOLM_btnZoomDopasuj = przycisk(QStringLiteral("TOLM_btnZoomDopasuj"), QStringLiteral("Dopasuj do okna"),
                                   MENU_Powiekszenie_Dopasuj, false);
    TOLM_btnZoomOryginal = przycisk(QStringLiteral("TOLM_btnZoomOryginal"), QStringLiteral("Rozmiar oryginalny"),
                                    MENU_Powiekszenie_Oryginalne, false);
    TOLM->addSeparator();
    TOLM_btnZaznaczS =
        przycisk(QStringLiteral("TOLM_btnZaznaczS"), QStringLiteral("Zaznacz studnie"), MenuStudnieEdytuj, true);
    TOLM_btn_WprowStud =
        przycisk(QStringLiteral("TOLM_btn_WprowStud"), QStringLiteral("Wprowadź studnię"), Menu_UtworzStud, true);
    // This is the only button with no menu action, so here it only toggles its own checked state.
    TOLM_Rozpozn =
        przycisk(QStringLiteral("TOLM_Rozpozn"), QStringLiteral("Rozpoznawaj obiekty na mapie"), nullptr, true);

    // The bar is sized to fit its buttons and pinned to the top-left corner; FormResize pins it
    // there again on every resize.
    TOLM->adjustSize();
    TOLM->move(0, 0);
}

void TFORMA::UtworzPasekStanu()
{
    STAN = new QStatusBar(this);
    STAN->setObjectName(QStringLiteral("STAN"));
    // There is no size grip, and the height is fixed to WysokoscPaskaStanu so that WysokoscKlienta
    // stays exact.
    STAN->setSizeGripEnabled(false);
    STAN->setFixedHeight(WysokoscPaskaStanu);
    // These are the starting widths of status panels 0, 1 and 2, taken by index.
    const std::array<int, 3> szerokosci{550, 300, 100};
    for (size_t i = 0; i < mPanelStanu.size(); ++i) {
        auto* panel = new PanelStanu(STAN);
        panel->setObjectName(QStringLiteral("STAN_Panel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The "szerokosc" property is the floor that SzerokoscPaneluStanu never goes below.
        panel->setProperty("szerokosc", szerokosci[i]);
        panel->UstawSzerokosc(szerokosci[i]);
        // Panels 0 and 1 are centred; panel 2 is left-aligned.
        panel->setAlignment(i < 2 ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
        STAN->addWidget(panel);
        mPanelStanu[i] = panel;
    }
    // The angle panel fits the longest angle it shows, so it keeps one width.
    mPanelStanu[2]->setProperty("szerokosc",
                                SzerokoscPaneluStanu(mPanelStanu[2], QStringLiteral("Kąt obrotu mapy: -360°")));
    // The cast is valid because each entry was created as a PanelStanu in the loop above.
    static_cast<PanelStanu*>(mPanelStanu[2])->UstawSzerokosc(mPanelStanu[2]->property("szerokosc").toInt());
    setStatusBar(STAN);
}

void TFORMA::UtworzMape()
{
    MAPA = UtworzKontrolke<QFrame>(mKlient, QStringLiteral("MAPA"));
    MAPA->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    MAPA->setLineWidth(2);
    MAPA->setAutoFillBackground(true);
    // The map frame's background is filled with the palette's Light colour.
    QPalette paleta = MAPA->palette();
    paleta.setColor(QPalette::Window, paleta.color(QPalette::Light));
    MAPA->setPalette(paleta);

    MAPA_pbxMapa = new PoleMapy(MAPA);
    MAPA_pbxMapa->setObjectName(QStringLiteral("MAPA_pbxMapa"));
    MAPA_scbPoz = UtworzKontrolke<QScrollBar>(MAPA, QStringLiteral("MAPA_scbPoz"), Qt::Horizontal);
    MAPA_scbPio = UtworzKontrolke<QScrollBar>(MAPA, QStringLiteral("MAPA_scbPio"), Qt::Vertical);
    // Only the vertical bar is kept out of keyboard focus.
    MAPA_scbPio->setFocusPolicy(Qt::NoFocus);
    MAPA_scbPoz->setRange(-2600, 5000);
    MAPA_scbPio->setRange(-5000, 1700);
    for (QScrollBar* suwak : {MAPA_scbPoz, MAPA_scbPio}) {
        // A page step equals ten single steps.
        suwak->setSingleStep(100);
        suwak->setPageStep(1000);
    }

    // The picture fills cell (0,0), with the vertical bar to its right and the horizontal bar
    // below it. The 2 pixel margins match the frame's line width.
    auto* uklad = new QGridLayout(MAPA);
    uklad->setContentsMargins(2, 2, 2, 2);
    uklad->setSpacing(0);
    uklad->addWidget(MAPA_pbxMapa, 0, 0);
    uklad->addWidget(MAPA_scbPio, 0, 1);
    uklad->addWidget(MAPA_scbPoz, 1, 0);
}

int TFORMA::SzerokoscKlienta() const
{
    return mKlient->width();
}

int TFORMA::WysokoscKlienta() const
{
    // This counts the status bar, which lies outside the client area. A 600 pixel client gives
    // 623.
    return mKlient->height() + WysokoscPaskaStanu;
}

void TFORMA::FormResize(int W, int H)
{
    // Subtracting the status bar height again gives the map exactly the client area. With W = 1240
    // and H = 623, the map is 1240 by 600.
    MAPA->setGeometry(0, 0, W, H - WysokoscPaskaStanu);
    TOLM->move(0, 0);
    // These panels are centred over H, which includes the status bar. A 200 pixel high panel with
    // H = 623 gets y = 311 - 100 = 211.
    for (QWidget* panel : {static_cast<QWidget*>(OPRO), static_cast<QWidget*>(TypyStudniPanel),
                           static_cast<QWidget*>(Panel_Kontakt), static_cast<QWidget*>(Panel_Konfig)}) {
        UmiescPanel(panel, W / 2 - panel->width() / 2, H / 2 - panel->height() / 2);
    }
    // These panels sit 20 pixels from the right edge and 26 pixels down. With W = 1240 and a 300
    // pixel panel, x = 920.
    for (QWidget* panel : {static_cast<QWidget*>(STUDNIA), static_cast<QWidget*>(EdycStudni)}) {
        UmiescPanel(panel, W - panel->width() - 20, 26);
    }
}

void TFORMA::UstawStan(int panel, const QString& tekst)
{
    // Only panels 0 to 2 exist.
    KWT_ASSERT(panel >= 0 && panel < 3, "status bar panel out of range");
    QLabel* p = mPanelStanu[static_cast<size_t>(panel)];
    p->setText(tekst);
    // Its own width at least and wide enough for the text it shows, where the window has room.
    static_cast<PanelStanu*>(p)->UstawSzerokosc(SzerokoscPaneluStanu(p, tekst));
    // Activating the layout applies the new width now, rather than on a later pass of the event
    // loop.
    STAN->layout()->activate();
}

QString TFORMA::TekstStanu(int panel) const
{
    KWT_ASSERT(panel >= 0 && panel < 3, "status bar panel out of range");
    return mPanelStanu[static_cast<size_t>(panel)]->text();
}

// Negative positions are clamped to 0, so a panel larger than the client keeps its top-left corner
// visible. An 900 pixel panel in an 800 pixel area gives x = -50, which becomes 0.
void TFORMA::UmiescPanel(QWidget* panel, int x, int y)
{
    panel->move(std::max(x, 0), std::max(y, 0));
}

// The panel is centred the same way FormResize centres it, so a later resize keeps it in place.
void TFORMA::PokazNaSrodku(QWidget* panel)
{
    const int W = SzerokoscKlienta();
    const int H = WysokoscKlienta();
    UmiescPanel(panel, W / 2 - panel->width() / 2, H / 2 - panel->height() / 2);
    // Raising comes before showing, so the panel appears above the map and the tool bar, which are
    // its siblings.
    panel->raise();
    panel->show();
}

void TFORMA::PokazPanelCzekania(QWidget* panel)
{
    PokazNaSrodku(panel);
    // The window gets its pending events (the closed file dialog's area exposed), then paints at once; the sync
    // sends the painted picture to the display server, which would otherwise wait in the connection's buffer until
    // the event loop runs again, after the work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
    QGuiApplication::sync();
}
