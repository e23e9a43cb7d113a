// wsRysunki.cpp: the program's own pictures, drawn in code so that no image files need to ship: tool-button
// icons, a manhole clock used by the About panel and the splash window.
#include "ui/wsRysunki.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Icons are 18 by 18 pixels; every coordinate in the drawing table below assumes this size.
constexpr int RozmiarIkony = 18;

// The lens is a circle of radius 5 centred at (6.5, 6.5), with a handle from just past its lower
// right out to (16, 16). The zoom icons centre their marks at 6.5 so the marks sit inside it.
void Lupa(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 40), 1.6));
    p.setBrush(QColor(220, 240, 255));
    p.drawEllipse(QRectF(1.5, 1.5, 10, 10));
    p.setPen(QPen(QColor(120, 80, 20), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(16, 16));
}

// Draws an unfilled ring; the brush is cleared so a fill set earlier by the icon does not leak
// into it.
void Studzienka(QPainter& p, const QPointF& srodek, double r, const QColor& kolor)
{
    p.setPen(QPen(kolor, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(srodek, r, r);
}

using Rysownik = void (*)(QPainter&);

// Each entry pairs a name that IkonaPrzycisku is asked for with a captureless lambda, which
// converts to the plain function pointer Rysownik. A new icon needs only a new row here.
const std::pair<const char*, Rysownik> Ikony[] = {
    {"TOLM_btnPlikNowyProjekt",
     [](QPainter& p) {
         // A sheet with its top-right corner cut from (11, 1) to (15, 5); the polyline draws the
         // fold.
         QPolygonF kartka({{3, 1}, {11, 1}, {15, 5}, {15, 17}, {3, 17}});
         p.setPen(QPen(Qt::black, 1));
         p.setBrush(Qt::white);
         p.drawPolygon(kartka);
         p.drawPolyline(QPolygonF({{11, 1}, {11, 5}, {15, 5}}));
     }},
    {"TOLM_btnPlikOtworzProjekt",
     [](QPainter& p) {
         p.setPen(QPen(QColor(120, 90, 0), 1));
         p.setBrush(QColor(240, 200, 60));
         // The folder's back with its tab comes first, then a lighter front flap skewed over it.
         p.drawPolygon(QPolygonF({{1, 4}, {6, 4}, {8, 6}, {16, 6}, {16, 15}, {1, 15}}));
         p.setBrush(QColor(255, 225, 110));
         p.drawPolygon(QPolygonF({{3, 8}, {17, 8}, {15, 15}, {1, 15}}));
     }},
    {"TOLM_btnPlikZapiszProjekt",
     [](QPainter& p) {
         p.setPen(QPen(QColor(0, 0, 80), 1));
         p.setBrush(QColor(40, 70, 170));
         p.drawRect(QRectF(1.5, 1.5, 15, 15));
         p.setBrush(Qt::white);
         p.drawRect(QRectF(4.5, 1.5, 9, 6));
         p.setBrush(QColor(200, 200, 200));
         p.drawRect(QRectF(4.5, 10.5, 9, 6));
     }},
    {"TOLM_ImportujMape",
     [](QPainter& p) {
         p.setPen(QPen(QColor(60, 60, 60), 1));
         p.setBrush(QColor(230, 245, 220));
         p.drawRect(QRectF(1.5, 3.5, 15, 12));
         p.setPen(QPen(QColor(30, 130, 30), 1.2));
         p.drawPolyline(QPolygonF({{2, 12}, {6, 8}, {9, 11}, {16, 5}}));
         // A red arrow points down into the framed sheet from above it.
         p.setPen(QPen(QColor(200, 0, 0), 1.4));
         p.drawLine(QPointF(9, 0.5), QPointF(9, 7));
         p.drawPolyline(QPolygonF({{6.5, 4.5}, {9, 7}, {11.5, 4.5}}));
     }},
    {"TOLM_btnWskaznikiEdycjaOdcinka",
     [](QPainter& p) {
         Studzienka(p, {7, 9}, 5.5, QColor(200, 0, 0));
         p.setPen(QPen(QColor(90, 60, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(9, 13), QPointF(16, 3));
     }},
    {"TOLM_btnUkryjMape",
     [](QPainter& p) {
         QPainterPath oko;
         oko.moveTo(1, 9);
         // Two quadratic curves from (1, 9) to (17, 9), one bowed up and one down, make the eye's
         // outline; the pupil is drawn on top.
         oko.quadTo(9, 1, 17, 9);
         oko.quadTo(9, 17, 1, 9);
         p.setPen(QPen(Qt::black, 1.2));
         p.setBrush(Qt::white);
         p.drawPath(oko);
         p.setBrush(QColor(40, 100, 180));
         p.drawEllipse(QPointF(9, 9), 3, 3);
     }},
    {"TOLM_btnZoomPowieksz",
     [](QPainter& p) {
         Lupa(p);
         p.setPen(QPen(Qt::black, 1.4));
         p.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
         p.drawLine(QPointF(6.5, 4), QPointF(6.5, 9));
     }},
    {"TOLM_btnZoomPomniejsz",
     [](QPainter& p) {
         Lupa(p);
         p.setPen(QPen(Qt::black, 1.4));
         p.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
     }},
    {"TOLM_ZoomDynamiczne",
     [](QPainter& p) {
         Lupa(p);
         p.setPen(QPen(Qt::black, 1));
         p.drawPolyline(QPolygonF({{4.5, 5.5}, {6.5, 3.5}, {8.5, 5.5}}));
         p.drawPolyline(QPolygonF({{4.5, 7.5}, {6.5, 9.5}, {8.5, 7.5}}));
     }},
    {"TOLM_btnZoomDopasuj",
     [](QPainter& p) {
         p.setPen(QPen(Qt::black, 1.4));
         // Four corner brackets, one at each corner of the icon, surround a small ring.
         for (const QPolygonF& naroznik :
              {QPolygonF({{1, 5}, {1, 1}, {5, 1}}), QPolygonF({{13, 1}, {17, 1}, {17, 5}}),
               QPolygonF({{17, 13}, {17, 17}, {13, 17}}), QPolygonF({{5, 17}, {1, 17}, {1, 13}})}) {
             p.drawPolyline(naroznik);
         }
         Studzienka(p, {9, 9}, 4, QColor(200, 0, 0));
     }},
    {"TOLM_btnZoomOryginal",
     [](QPainter& p) {
         QFont f(QStringLiteral("Arial"));
         f.setPixelSize(10);
         f.setBold(true);
         p.setFont(f);
         p.setPen(Qt::black);
         // The text is centred in the whole icon square.
         p.drawText(QRectF(0, 0, RozmiarIkony, RozmiarIkony), Qt::AlignCenter, QStringLiteral("1:1"));
     }},
    {"TOLM_btnZaznaczS",
     [](QPainter& p) {
         p.setPen(QPen(Qt::black, 1, Qt::DashLine));
         p.setBrush(Qt::NoBrush);
         p.drawRect(QRectF(1.5, 1.5, 15, 15));
         Studzienka(p, {6, 7}, 2.5, QColor(200, 0, 0));
         Studzienka(p, {12, 12}, 2.5, QColor(200, 0, 0));
     }},
    {"TOLM_btn_WprowStud",
     [](QPainter& p) {
         Studzienka(p, {9, 9}, 6, QColor(200, 0, 0));
         p.setPen(QPen(Qt::black, 1));
         p.drawLine(QPointF(9, 0), QPointF(9, 18));
         p.drawLine(QPointF(0, 9), QPointF(18, 9));
     }},
    {"TOLM_Rozpozn",
     [](QPainter& p) {
         // A dotted green circle is drawn first, with a bold "R" centred over it.
         p.setPen(QPen(QColor(0, 120, 0), 1.2, Qt::DotLine));
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(QPointF(9, 9), 7.5, 7.5);
         QFont f(QStringLiteral("Arial"));
         f.setPixelSize(11);
         f.setBold(true);
         p.setFont(f);
         p.setPen(QColor(0, 90, 0));
         p.drawText(QRectF(0, 0, RozmiarIkony, RozmiarIkony), Qt::AlignCenter, QStringLiteral("R"));
     }},
};

} // namespace

QIcon IkonaPrzycisku(const QString& nazwa)
{
    // A linear search by name: the first match is painted into a new pixmap on each call, and an
    // unknown name gives a null QIcon.
    for (const auto& [n, rysuj] : Ikony) {
        if (nazwa == QLatin1String(n)) {
            QPixmap obraz(RozmiarIkony, RozmiarIkony);
            // A new QPixmap's contents are undefined, so it is cleared to transparent before
            // painting.
            obraz.fill(Qt::transparent);
            QPainter p(&obraz);
            p.setRenderHint(QPainter::Antialiasing);
            rysuj(p);
            return QIcon(obraz);
        }
    }
    return {};
}

void RysujZegarStudni(QPainter& p, const QRectF& prostokat)
{
    // r is 30% of the shorter side and the pipes reach 1.6 r, which is 48%, so they end inside the
    // rectangle. A 170 by 120 rectangle gives r = 36 and pipes out to 57.6 of the 60 available.
    const double r = std::min(prostokat.width(), prostokat.height()) * 0.30;
    const QPointF s = prostokat.center();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Pipes: the outlet at the bottom, inlets at 90, 180 and 270 degrees from it.
    const double katy[] = {0, 90, 180, 270};
    for (double kat : katy) {
        // Adding 90 turns angle 0 into (0, 1), straight down on the painter's y-down axis. Then 90
        // points left, 180 up and 270 right.
        const double a = qDegreesToRadians(kat + 90.0);
        const QPointF kierunek(std::cos(a), std::sin(a));
        p.setPen(QPen(kat == 0 ? QColor(200, 0, 0) : QColor(0, 90, 170), r * 0.22, Qt::SolidLine, Qt::FlatCap));
        // Pipes are drawn before the ring so the ring's outline and fill cover their inner ends.
        p.drawLine(s + kierunek * r, s + kierunek * (r * 1.6));
    }
    p.setPen(QPen(QColor(40, 40, 40), r * 0.12));
    p.setBrush(QColor(235, 235, 235));
    p.drawEllipse(s, r, r);
    // Clock ticks every 30 degrees.
    p.setPen(QPen(QColor(40, 40, 40), std::max(1.0, r * 0.04)));
    for (int i = 0; i < 12; ++i) {
        const double a = qDegreesToRadians(30.0 * i);
        const QPointF k(std::cos(a), std::sin(a));
        // Each tick runs from 0.78 r to 0.94 r, inside the ring's outline.
        p.drawLine(s + k * (r * 0.78), s + k * (r * 0.94));
    }
    p.setBrush(QColor(0, 128, 128));
    p.setPen(Qt::NoPen);
    p.drawEllipse(s, r * 0.12, r * 0.12);
    // save and restore leave the caller's pen, brush and render hints as they were.
    p.restore();
}

QPixmap ObrazekOProgramie()
{
    QPixmap obraz(170, 120);
    obraz.fill(Qt::white);
    QPainter p(&obraz);
    // The clock fills the whole white pixmap, with r = 36.
    RysujZegarStudni(p, QRectF(0, 0, 170, 120));
    return obraz;
}

QPixmap ObrazekAfisza()
{
    QPixmap obraz(480, 320);
    QPainter p(&obraz);
    QLinearGradient tlo(0, 0, 0, 320);
    tlo.setColorAt(0.0, QColor(0, 128, 128));
    tlo.setColorAt(1.0, QColor(0, 70, 80));
    // The gradient covers the whole pixmap, so no fill beforehand is needed.
    p.fillRect(QRect(0, 0, 480, 320), tlo);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(120, 160), 105, 105);
    // The clock's rectangle is centred on the white disc at (120, 160): r = 60, and the pipe ends
    // at 96 stay inside the disc's radius of 105.
    RysujZegarStudni(p, QRectF(20, 60, 200, 200));

    p.setPen(Qt::white);
    QFont tytul(QStringLiteral("Arial"));
    tytul.setPixelSize(64);
    tytul.setBold(true);
    p.setFont(tytul);
    // The text takes the right-hand column from x = 240, clear of the disc, which ends at 225.
    p.drawText(QRectF(240, 70, 230, 80), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KWT"));
    QFont opis(QStringLiteral("Arial"));
    opis.setPixelSize(15);
    p.setFont(opis);
    p.drawText(QRectF(240, 160, 225, 80), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Program wspomagający tworzenie zegarów studni kanalizacyjnych"));
    opis.setPixelSize(12);
    p.setFont(opis);
    p.drawText(QRectF(240, 270, 225, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tarbolin  ·  KWT 1.0"));
    return obraz;
}
