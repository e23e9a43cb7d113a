// afisz.cpp: the splash window.
#include "app/afisz.h"

#include "ui/wsRysunki.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

QPoint PozycjaAfisza(QSize ekran, QSize okno)
{
    return {ekran.width() / 2 - okno.width() / 2, ekran.height() / 2 - okno.height() / 2};
}

TAfisz::TAfisz() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Afisz"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(480, 320);
    QLabel* obraz = new QLabel(this);
    obraz->setGeometry(0, 0, 480, 320);
    obraz->setPixmap(ObrazekAfisza());
}

void TAfisz::PokazNaSrodkuEkranu()
{
    if (const QScreen* ekran = QGuiApplication::primaryScreen()) {
        move(PozycjaAfisza(ekran->geometry().size(), size()));
    }
    show();
    repaint();
}
