// wsKontrolki.h: the small widget kinds the main window is built from: labelled edits, the floating panels with
// their draggable title bars, and the map's paint box.
#pragma once

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <functional>

class QComboBox;

// The item of a configuration chooser that the name tekst stands for: the item spelled exactly so, otherwise the one
// equal to it case aside (a configuration file is found whatever its case); -1 for none.
int IndeksKonfiguracji(const QComboBox* lista, const QString& tekst);
// An editable configuration chooser completes a typed name only into a longer one when no item equals what was
// typed (case aside): the completion runs over the items sorted ignoring case, where an equal item comes first.
void UstawUzupelnianieKonfiguracji(QComboBox* lista);

// The caption that belongs to a labelled edit. A class of its own, so that code walking a panel's children tells it
// apart from the panel's own labels (the contact and configuration files record only those).
class EtykietaEdycji : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;
};

// An edit with its caption beside it (left) or above it. Position and width are those of the edit; the caption is a
// sibling in the same parent that follows the edit's moves, visibility and lifetime.
class EdycjaZEtykieta : public QLineEdit {
    Q_OBJECT
  public:
    enum class Polozenie { Lewo, Gora };

    explicit EdycjaZEtykieta(QWidget* rodzic, Polozenie polozenie = Polozenie::Lewo);
    ~EdycjaZEtykieta() override;

    EtykietaEdycji* EditLabel() const { return mEtykieta; }
    void UstawPolozenieEtykiety(Polozenie polozenie);
    void setVisible(bool widoczna) override;
    // Places the caption beside the edit again (also done on every move, resize and show of the edit; a hidden edit
    // gets its move events only when shown).
    void DopasujEtykiete();

  protected:
    void moveEvent(QMoveEvent* zdarzenie) override;
    void resizeEvent(QResizeEvent* zdarzenie) override;
    void showEvent(QShowEvent* zdarzenie) override;

  private:
    QPointer<EtykietaEdycji> mEtykieta;
    Polozenie mPolozenie;
};

// Title bar of a floating panel: teal, 25 pixels high, white caption, optional close button "×" at its right end.
// Its mouse handlers stay unbound until the start-up binds them; they receive plain values.
class PasekTytulu : public QFrame {
    Q_OBJECT
  public:
    using ObslugaPrzycisku = std::function<void(QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int, QPoint)>;
    using ObslugaRuchu = std::function<void(QWidget*, Qt::KeyboardModifiers, int, int, QPoint)>;

    PasekTytulu(QWidget* panel, const QString& nazwa, const QString& tytul, int szerokosc);

    QLabel* Tytul() const { return mTytul; }
    // Adds the close button "×" (25 x 21, hint "Zamknij panel"); empty name leaves it unnamed.
    QToolButton* DodajZamknij(const QString& nazwa);
    QToolButton* Zamknij() const { return mZamknij; }

    ObslugaPrzycisku OnMouseDown;
    ObslugaRuchu OnMouseMove;
    ObslugaPrzycisku OnMouseUp;

  protected:
    void mousePressEvent(QMouseEvent* zdarzenie) override;
    void mouseMoveEvent(QMouseEvent* zdarzenie) override;
    void mouseReleaseEvent(QMouseEvent* zdarzenie) override;

  private:
    QLabel* mTytul = nullptr;
    QToolButton* mZamknij = nullptr;
};

// A floating panel: a raised frame of fixed size laid over the map, hidden until a command shows it.
class PanelPlywajacy : public QFrame {
    Q_OBJECT
  public:
    PanelPlywajacy(QWidget* rodzic, const QString& nazwa, int szerokosc, int wysokosc);

    PasekTytulu* Pasek() const { return mPasek; }
    PasekTytulu* DodajPasek(const QString& nazwa, const QString& tytul);

  private:
    PasekTytulu* mPasek = nullptr;
};

// The map's paint box. It only copies the view image it is given (white while there is none) and keeps the number
// of its cursor in the program's cursor table.
class PoleMapy : public QWidget {
    Q_OBJECT
  public:
    explicit PoleMapy(QWidget* rodzic);

    // The image to show; nullptr shows white. The image must outlive its use here or be unset first.
    void UstawObraz(const QImage* obraz);
    const QImage* Obraz() const { return mObraz; }

    int NumerKursora() const { return mNumerKursora; }
    void UstawKursor(int numer);

  signals:
    // The paint box has a new size (the view bitmap must follow it).
    void ZmienionoRozmiar();

  protected:
    void paintEvent(QPaintEvent* zdarzenie) override;
    void resizeEvent(QResizeEvent* zdarzenie) override;

  private:
    const QImage* mObraz = nullptr;
    int mNumerKursora = 0;
};

// Creates a child widget of the given kind, named; the parent owns it (Qt ownership).
template <typename T, typename... Argumenty>
T* UtworzKontrolke(QWidget* rodzic, const QString& nazwa, Argumenty&&... argumenty)
{
    T* kontrolka = new T(std::forward<Argumenty>(argumenty)..., rodzic);
    if (!nazwa.isEmpty()) {
        kontrolka->setObjectName(nazwa);
    }
    return kontrolka;
}
