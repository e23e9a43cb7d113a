// narzedzia_pomoc.h: the map tool tests' window set-up: a Polish locale for the test's life and a shown window with
// no tool active.
#pragma once

#include "drawing/mcGlobalne.h"
#include "ui/wsForma.h"
#include "ui/wsNarzedzia.h"

#include <QCoreApplication>
#include <QLocale>

// The default locale set to Polish (decimal comma) until the end of the scope.
class LokalizacjaPolska {
  public:
    LokalizacjaPolska() { QLocale::setDefault(QLocale(QLocale::Polish)); }
    ~LokalizacjaPolska() { QLocale::setDefault(mPoprzednia); }
    LokalizacjaPolska(const LokalizacjaPolska&) = delete;
    LokalizacjaPolska& operator=(const LokalizacjaPolska&) = delete;

  private:
    QLocale mPoprzednia;
};

// Shows the window at the given size with its view bitmap, and starts the tools' state afresh (it lives in globals
// that outlast a window).
inline void PokazOknoNarzedzi(TFORMA& forma, int szerokosc, int wysokosc)
{
    forma.resize(szerokosc, wysokosc);
    forma.show();
    QCoreApplication::processEvents();
    forma.FormActivate();
    TrybNarzedzia = tnBrak;
    LicznikKlikniec = 0;
    Rozpoznawanie = 0;
    IndeksEdytowanej = -1;
    PowrotDoEdycji = 0;
    OstatniaKonfiguracja.clear();
}
