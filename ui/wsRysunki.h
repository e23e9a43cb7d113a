// wsRysunki.h: the program's own pictures drawn in code: tool-button icons, the About picture, the splash picture.
#pragma once

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <QString>

// Icon of the tool button with the given objectName (an empty icon for an unknown name).
QIcon IkonaPrzycisku(const QString& nazwa);
// A manhole clock (ring, outlet and inlets with their angles) drawn into the rectangle.
void RysujZegarStudni(QPainter& p, const QRectF& prostokat);
// The About panel's picture, 170 x 120.
QPixmap ObrazekOProgramie();
// The splash window's picture, 480 x 320.
QPixmap ObrazekAfisza();
