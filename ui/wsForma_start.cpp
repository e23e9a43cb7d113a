// wsForma_start.cpp: creation of the main window, its start-up, activation and the close question.
#include "ui/wsForma.h"

#include <QAction>
#include <QEvent>
#include <QPushButton>
#include <QStatusBar>

QString FolderKonfiguracji;
QString FolderTypyStudni;
QString FolderTemp;

uint8_t Rozpoznawanie = 0;
int32_t IndeksRozpoznanego = -1;
QPoint PoczatekOCR;
QPoint KoniecOCR;
double WartoscPodniesienia = 0.0;
QString OstatniaKonfiguracja;

TFORMA::TFORMA(QWidget* parent) : QMainWindow(parent)
{
    UtworzOkno();
    PolaczPolecenia();
}

TFORMA::~TFORMA() = default;

void TFORMA::PolaczPolecenia()
{
    connect(Button1, &QPushButton::clicked, this, &TFORMA::Button1Click);
    connect(OprogramiePasekZamknij, &QToolButton::clicked, this, &TFORMA::OprogramiePasekZamknijClick);
    connect(TypyStudniPanelPasekZamknij, &QToolButton::clicked, this, &TFORMA::TypyStudniPanelPasekZamknijClick);
    connect(PanelSpecPasekZamknij, &QToolButton::clicked, this, &TFORMA::PanelSpecPasekZamknijClick);
    connect(KonfigPasekZamknij, &QToolButton::clicked, this, &TFORMA::KonfigPasekZamknijClick);
    connect(Menu_DaneKontaktowe, &QAction::triggered, this, &TFORMA::Menu_DaneKontaktoweClick);
    connect(Menu_KonfRaportu, &QAction::triggered, this, &TFORMA::Menu_KonfRaportuClick);
    connect(MENU_Pomoc_Przyklad, &QAction::triggered, this, &TFORMA::MENU_Pomoc_PrzykladClick);
    connect(MENU_Plik_Zakoncz, &QAction::triggered, this, &TFORMA::MENU_Plik_ZakonczClick);
}

void TFORMA::changeEvent(QEvent* zdarzenie)
{
    QMainWindow::changeEvent(zdarzenie);
    if (zdarzenie->type() == QEvent::ActivationChange && isActiveWindow()) {
        FormActivate();
    }
}

void TFORMA::FormActivate()
{
    // The view image is recreated for the map's current size and the map redrawn here, once the view exists.
}
