// afisz.h: the splash window TAfisz shown while the main window is created.
#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>

// Top-left corner of a window of size okno centred on a screen of size ekran, each half truncated.
QPoint PozycjaAfisza(QSize ekran, QSize okno);

// Frameless 480 x 320 window holding the program's picture; closing it destroys it.
class TAfisz : public QWidget {
    Q_OBJECT
  public:
    TAfisz();

    // Places the splash in the middle of the primary screen, shows it and paints it at once.
    void PokazNaSrodkuEkranu();
};
