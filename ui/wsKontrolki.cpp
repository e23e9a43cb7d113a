// wsKontrolki.cpp: labelled edits, floating panels with their title bars, and the map's paint box.
#include "ui/wsKontrolki.h"

#include "ui/wsForma.h"

#include <QComboBox>
#include <QCompleter>
#include <QMouseEvent>
#include <QPainter>
#include <QSortFilterProxyModel>

// An empty name returns -1 before any search, so it never matches an empty item. For example, with
// the items "Beton" and "BETON", "BETON" finds 1 by the exact search, while "beton" finds 0
// through the case-insensitive fallback.
int IndeksKonfiguracji(const QComboBox* lista, const QString& tekst)
{
    if (tekst.isEmpty()) {
        return -1;
    }
    const int dokladny = lista->findText(tekst, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return dokladny >= 0 ? dokladny : lista->findText(tekst, Qt::MatchFixedString);
}

void UstawUzupelnianieKonfiguracji(QComboBox* lista)
{
    // A non-editable combo box has no completer, so it is left as it is.
    QCompleter* uzupelnianie = lista->completer();
    if (!uzupelnianie) {
        return;
    }
    // The items come in the order of the file names, where "Studnia DN600 SN8.stp" stands before "Studnia
    // DN600.stp": the first item beginning with the typed "Studnia DN600" would be the longer name.
    auto* posortowane = new QSortFilterProxyModel(uzupelnianie);
    posortowane->setSourceModel(lista->model());
    posortowane->setSortCaseSensitivity(Qt::CaseInsensitive);
    posortowane->setDynamicSortFilter(true);
    posortowane->sort(0);
    uzupelnianie->setModel(posortowane);
}

// ---- labelled edit ----

namespace {
constexpr int OdstepEtykiety = 3;
}

// The caption is created in the edit's parent, not inside the edit, so it can sit outside the
// edit's rectangle.
EdycjaZEtykieta::EdycjaZEtykieta(QWidget* rodzic, Polozenie polozenie)
    : QLineEdit(rodzic), mEtykieta(new EtykietaEdycji(rodzic)), mPolozenie(polozenie)
{
    DopasujEtykiete();
}

EdycjaZEtykieta::~EdycjaZEtykieta()
{
    // The caption is a sibling owned by the same parent; it goes with its edit (the guard knows whether the parent
    // already deleted it).
    delete mEtykieta.data();
}

void EdycjaZEtykieta::UstawPolozenieEtykiety(Polozenie polozenie)
{
    mPolozenie = polozenie;
    DopasujEtykiete();
}

// Hiding or showing the edit hides or shows its caption as well.
void EdycjaZEtykieta::setVisible(bool widoczna)
{
    QLineEdit::setVisible(widoczna);
    if (mEtykieta) {
        mEtykieta->setVisible(widoczna);
    }
}

void EdycjaZEtykieta::moveEvent(QMoveEvent* zdarzenie)
{
    QLineEdit::moveEvent(zdarzenie);
    DopasujEtykiete();
}

void EdycjaZEtykieta::resizeEvent(QResizeEvent* zdarzenie)
{
    QLineEdit::resizeEvent(zdarzenie);
    DopasujEtykiete();
}

void EdycjaZEtykieta::showEvent(QShowEvent* zdarzenie)
{
    QLineEdit::showEvent(zdarzenie);
    DopasujEtykiete();
}

// On the left, the caption's right edge is 3 pixels before the edit and it is centred vertically.
// For an edit at (100,50), 20 high, with a 40 by 14 caption, the caption goes to (57,53). Above,
// it is aligned left with its bottom 3 pixels over the edit, at (100,33).
void EdycjaZEtykieta::DopasujEtykiete()
{
    if (!mEtykieta) {
        return;
    }
    mEtykieta->adjustSize();
    const QRect g = geometry();
    if (mPolozenie == Polozenie::Lewo) {
        mEtykieta->move(g.left() - OdstepEtykiety - mEtykieta->width(),
                        g.top() + (g.height() - mEtykieta->height()) / 2);
    } else {
        mEtykieta->move(g.left(), g.top() - OdstepEtykiety - mEtykieta->height());
    }
}

// ---- title bar ----

PasekTytulu::PasekTytulu(QWidget* panel, const QString& nazwa, const QString& tytul, int szerokosc) : QFrame(panel)
{
    setObjectName(nazwa);
    setGeometry(0, 0, szerokosc, 25);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, QColor(0, 128, 128));
    paleta.setColor(QPalette::WindowText, Qt::white);
    setPalette(paleta);

    mTytul = new QLabel(tytul, this);
    QFont czcionka(QStringLiteral("Arial"));
    czcionka.setPixelSize(15);
    mTytul->setFont(czcionka);
    // The caption leaves 40 pixels at the right for the close button. It passes mouse events
    // through so that presses on it still reach the bar's handlers.
    mTytul->setGeometry(6, 0, szerokosc - 40, 25);
    mTytul->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QToolButton* PasekTytulu::DodajZamknij(const QString& nazwa)
{
    mZamknij = UtworzKontrolke<QToolButton>(this, nazwa);
    mZamknij->setText(QStringLiteral("×"));
    mZamknij->setToolTip(QStringLiteral("Zamknij panel"));
    QFont czcionka(QStringLiteral("Times New Roman"));
    czcionka.setPixelSize(25);
    mZamknij->setFont(czcionka);
    // The button sits 30 pixels from the bar's right edge, measured at the time it is added.
    mZamknij->setGeometry(width() - 30, 1, 25, 21);
    return mZamknij;
}

void PasekTytulu::mousePressEvent(QMouseEvent* zdarzenie)
{
    // An unbound handler drops the event. The handler receives the position local to the bar
    // together with the global position.
    if (OnMouseDown) {
        const QPoint p = zdarzenie->position().toPoint();
        OnMouseDown(this, zdarzenie->button(), zdarzenie->modifiers(), p.x(), p.y(),
                    zdarzenie->globalPosition().toPoint());
    }
}

void PasekTytulu::mouseMoveEvent(QMouseEvent* zdarzenie)
{
    if (OnMouseMove) {
        const QPoint p = zdarzenie->position().toPoint();
        OnMouseMove(this, zdarzenie->modifiers(), p.x(), p.y(), zdarzenie->globalPosition().toPoint());
    }
}

void PasekTytulu::mouseReleaseEvent(QMouseEvent* zdarzenie)
{
    if (OnMouseUp) {
        const QPoint p = zdarzenie->position().toPoint();
        OnMouseUp(this, zdarzenie->button(), zdarzenie->modifiers(), p.x(), p.y(),
                  zdarzenie->globalPosition().toPoint());
    }
}

// ---- floating panel ----

PanelPlywajacy::PanelPlywajacy(QWidget* rodzic, const QString& nazwa, int szerokosc, int wysokosc) : QFrame(rodzic)
{
    setObjectName(nazwa);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    setGeometry(0, 0, szerokosc, wysokosc);
    hide();
}

PasekTytulu* PanelPlywajacy::DodajPasek(const QString& nazwa, const QString& tytul)
{
    // The bar takes the panel's width at this moment and does not follow later resizes of the
    // panel.
    mPasek = new PasekTytulu(this, nazwa, tytul, width());
    return mPasek;
}

// ---- map paint box ----

PoleMapy::PoleMapy(QWidget* rodzic) : QWidget(rodzic)
{
    // Painting is opaque because paintEvent fills the whole area. Mouse tracking delivers moves
    // with no button held, which the hover code relies on.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void PoleMapy::UstawObraz(const QImage* obraz)
{
    // Only the pointer is stored; the image is read again at each paint.
    mObraz = obraz;
    update();
}

void PoleMapy::UstawKursor(int numer)
{
    mNumerKursora = numer;
    setCursor(Kursor(numer));
}

void PoleMapy::resizeEvent(QResizeEvent* zdarzenie)
{
    QWidget::resizeEvent(zdarzenie);
    emit ZmienionoRozmiar();
}

void PoleMapy::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Where the image is smaller than the box, the white fill stays visible around it.
    p.fillRect(rect(), Qt::white);
    if (mObraz != nullptr && !mObraz->isNull()) {
        p.drawImage(0, 0, *mObraz);
    }
}
