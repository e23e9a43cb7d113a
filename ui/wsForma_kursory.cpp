// wsForma_kursory.cpp: the program's 34 map cursors, drawn in code and kept in a table under the numbers 1..34.
#include "ui/wsForma.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <optional>
#include <tuple>

const std::array<const char*, LiczbaKursorow + 1> NazwyKursorow{
    "",         "SIZE",    "LINIA",     "LAMANA",  "PROSTOKAT", "ELIPSA",   "WIELOBOK", "ROUNDRECT",  "LUK",
    "PIE",      "CHORD",   "TEKST",     "GROB",    "WYMIAR",    "WSKAZNIK", "IMPORT",   "SKALOWANIE", "LUPA",
    "FRAGMENT", "LAPA",    "OBCINANIE", "ODCINEK", "RZEDNA",    "KOLIZJA",  "OPIS",     "KURSOR",     "EDYCJA",
    "PRZESUW",  "ROZMIAR", "STRZ1",     "STRZW",   "ZAZNACZ",   "OBROT",    "CELOWNIK", "CELSTUD"};

namespace {

std::array<std::optional<QCursor>, LiczbaKursorow + 1> TabelaKursorow;

// Draws a black line with a white outline, visible on any map.
void Kreska(QPainter& p, QPointF a, QPointF b)
{
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(a, b);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(a, b);
}

void Obrys(QPainter& p, const QPainterPath& sciezka)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 3));
    p.drawPath(sciezka);
    p.setPen(QPen(Qt::black, 1));
    p.drawPath(sciezka);
}

// A cross-hair cursor with the hotspot at (8, 8) and a small sign of the tool in the lower-right corner.
QCursor KrzyzZeZnakiem(int numer)
{
    QPixmap obraz(32, 32);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    Kreska(p, {8, 1}, {8, 6});
    Kreska(p, {8, 10}, {8, 15});
    Kreska(p, {1, 8}, {6, 8});
    Kreska(p, {10, 8}, {15, 8});

    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath znak;
    const QRectF r(17, 17, 12, 10);
    switch (numer) {
    case 2:  // line
    case 21: // segment
        znak.moveTo(r.bottomLeft());
        znak.lineTo(r.topRight());
        break;
    case 3: // polyline
        znak.moveTo(r.bottomLeft());
        znak.lineTo(r.left() + 4, r.top());
        znak.lineTo(r.left() + 8, r.bottom());
        znak.lineTo(r.topRight());
        break;
    case 4:  // rectangle
    case 18: // fragment
        znak.addRect(r);
        break;
    case 5: // ellipse
        znak.addEllipse(r);
        break;
    case 6: // polygon
        znak.moveTo(r.left(), r.bottom());
        znak.lineTo(r.left() + 3, r.top());
        znak.lineTo(r.right(), r.top() + 3);
        znak.lineTo(r.right() - 2, r.bottom());
        znak.closeSubpath();
        break;
    case 7: // round rectangle
        znak.addRoundedRect(r, 3, 3);
        break;
    case 8: // arc
        znak.arcMoveTo(r, 0);
        znak.arcTo(r, 0, 180);
        break;
    case 9: // pie
        znak.moveTo(r.center());
        znak.arcTo(r, 0, 270);
        znak.closeSubpath();
        break;
    case 10: // chord
        znak.arcMoveTo(r, 30);
        znak.arcTo(r, 30, 240);
        znak.closeSubpath();
        break;
    case 13: // dimension
        znak.moveTo(r.left(), r.center().y());
        znak.lineTo(r.right(), r.center().y());
        znak.moveTo(r.left(), r.top());
        znak.lineTo(r.left(), r.bottom());
        znak.moveTo(r.right(), r.top());
        znak.lineTo(r.right(), r.bottom());
        break;
    case 23: // collision
        znak.addEllipse(QRectF(17, 17, 8, 8));
        znak.addEllipse(QRectF(21, 21, 8, 8));
        break;
    case 33: // sight
    case 34: // manhole sight
        znak.addEllipse(QRectF(18, 18, 10, 10));
        break;
    case 32: // rotation
        znak.arcMoveTo(r, 90);
        znak.arcTo(r, 90, 270);
        znak.lineTo(r.right() - 3, r.center().y() - 3);
        break;
    default: {
        // A tool without a shape of its own: its first letter.
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(11);
        f.setBold(true);
        znak.addText(17, 29, f, QString::fromLatin1(NazwyKursorow[static_cast<size_t>(numer)]).left(1));
        break;
    }
    }
    Obrys(p, znak);
    if (numer == 34) {
        p.setPen(QPen(Qt::red, 1.5));
        p.drawEllipse(QPointF(8, 8), 5, 5);
    }
    return QCursor(obraz, 8, 8);
}

// An arrow with the hotspot at its tip, for the pointer-like tools.
QCursor Strzalka(int numer)
{
    QPixmap obraz(32, 32);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath strzalka;
    strzalka.moveTo(1, 1);
    strzalka.lineTo(1, 17);
    strzalka.lineTo(5, 13);
    strzalka.lineTo(8, 20);
    strzalka.lineTo(11, 19);
    strzalka.lineTo(8, 12);
    strzalka.lineTo(13, 12);
    strzalka.closeSubpath();
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::black);
    p.drawPath(strzalka);
    QPainterPath znak;
    switch (numer) {
    case 26: // edit: a small pencil
        znak.moveTo(18, 29);
        znak.lineTo(28, 19);
        znak.moveTo(19, 30);
        znak.lineTo(29, 20);
        break;
    case 31: // select: a dashed box
        znak.addRect(QRectF(17, 19, 12, 10));
        break;
    case 24: // label
        znak.addText(17, 29, QFont(QStringLiteral("Arial"), 8, QFont::Bold), QStringLiteral("A"));
        break;
    default:
        break;
    }
    if (!znak.isEmpty()) {
        Obrys(p, znak);
    }
    return QCursor(obraz, 1, 1);
}

// A four-way arrow (pan, move, size), hotspot in the centre.
QCursor Cztery(int numer)
{
    QPixmap obraz(32, 32);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    QPainterPath s;
    const double c = 15.5;
    s.moveTo(c, 2);
    s.lineTo(c, 29);
    s.moveTo(2, c);
    s.lineTo(29, c);
    for (const auto& [a, b, d] : {std::tuple{QPointF(c, 2), QPointF(c - 4, 6), QPointF(c + 4, 6)},
                                  std::tuple{QPointF(c, 29), QPointF(c - 4, 25), QPointF(c + 4, 25)},
                                  std::tuple{QPointF(2, c), QPointF(6, c - 4), QPointF(6, c + 4)},
                                  std::tuple{QPointF(29, c), QPointF(25, c - 4), QPointF(25, c + 4)}}) {
        s.moveTo(b);
        s.lineTo(a);
        s.lineTo(d);
    }
    if (numer == 19) { // hand: a palm circle in the middle
        s.addEllipse(QPointF(c, c), 4, 4);
    }
    Obrys(p, s);
    return QCursor(obraz, 15, 15);
}

QCursor Narysuj(int numer)
{
    switch (numer) {
    case 1:  // SIZE
    case 19: // LAPA
    case 27: // PRZESUW
    case 28: // ROZMIAR
        return Cztery(numer);
    case 14: // WSKAZNIK
    case 24: // OPIS
    case 25: // KURSOR
    case 26: // EDYCJA
    case 29: // STRZ1
    case 30: // STRZW
    case 31: // ZAZNACZ
        return Strzalka(numer);
    default:
        return KrzyzZeZnakiem(numer);
    }
}

// Pictures must not outlive the application object: the table is emptied when it goes.
void ZwolnijKursory()
{
    for (auto& k : TabelaKursorow) {
        k.reset();
    }
}

} // namespace

void WczytajKursory()
{
    static bool zarejestrowane = false;
    if (!zarejestrowane) {
        qAddPostRoutine(ZwolnijKursory);
        zarejestrowane = true;
    }
    for (int n = 1; n <= LiczbaKursorow; ++n) {
        TabelaKursorow[static_cast<size_t>(n)] = Narysuj(n);
    }
}

QCursor Kursor(int n)
{
    if (n >= 1 && n <= LiczbaKursorow && TabelaKursorow[static_cast<size_t>(n)]) {
        return *TabelaKursorow[static_cast<size_t>(n)];
    }
    return QCursor(Qt::ArrowCursor);
}
