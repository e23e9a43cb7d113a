// wsLiczby.cpp: text to number with either decimal separator, and the key filters of the numeric and name edits.
#include "ui/wsLiczby.h"

#include "platform/numbers.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVariant>

#include <cmath>

BladKonwersji::BladKonwersji(const QString& tekst)
    : std::runtime_error(QStringLiteral("\"%1\" nie jest poprawną liczbą.").arg(tekst).toStdString())
{
}

QChar SeparatorDziesietny()
{
    return QChar(platform::decimalSeparator);
}

QString FormatujLiczbe(double v, const char* wzorzec)
{
    return QString::fromStdString(platform::formatPattern(v, wzorzec));
}

QString FormatujPodana(double v, const char* wzorzec)
{
    return v == 0 ? QString() : FormatujLiczbe(v, wzorzec);
}

std::optional<double> SprobujNaLiczbe(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty()) {
        return tekst.isEmpty() ? std::optional<double>(0.0) : std::nullopt;
    }
    // Either separator goes; the locale-free reader then takes a point.
    QString s = t;
    s.replace(QChar(','), QChar('.'));
    for (QChar c : s) {
        if (c.unicode() > 127) {
            return std::nullopt;
        }
    }
    return platform::parseReal(s.toStdString());
}

double NaLiczbe(const QString& tekst)
{
    const std::optional<double> v = SprobujNaLiczbe(tekst);
    if (!v) {
        throw BladKonwersji(tekst);
    }
    return *v;
}

namespace {

const char* const PokazanaLiczba = "kwtPokazanaLiczba";
const char* const PokazanyTekst = "kwtPokazanyTekst";
const char* const Sledzona = "kwtSledzonaLiczba";

} // namespace

void PokazLiczbe(QLineEdit* edycja, double v, const char* wzorzec)
{
    if (!edycja->property(Sledzona).toBool()) {
        // Any other change of the text (typed, cleared, written by a tool) ends what was kept, even when the same
        // text comes back later for another manhole.
        QObject::connect(edycja, &QLineEdit::textChanged, edycja,
                         [edycja] { edycja->setProperty(PokazanyTekst, QVariant()); });
        edycja->setProperty(Sledzona, true);
    }
    const QString tekst = FormatujPodana(v, wzorzec);
    edycja->setText(tekst);
    edycja->setProperty(PokazanaLiczba, v);
    edycja->setProperty(PokazanyTekst, tekst);
}

std::optional<double> SprobujLiczbeZPola(const QLineEdit* edycja)
{
    const QVariant pokazany = edycja->property(PokazanyTekst);
    if (pokazany.isValid() && pokazany.toString() == edycja->text()) {
        return edycja->property(PokazanaLiczba).toDouble();
    }
    return SprobujNaLiczbe(edycja->text());
}

double LiczbaZPola(const QLineEdit* edycja)
{
    const std::optional<double> v = SprobujLiczbeZPola(edycja);
    if (!v) {
        throw BladKonwersji(edycja->text());
    }
    return *v;
}

bool LiczbaWZakresie(RodzajLiczby rodzaj, double v)
{
    if (!std::isfinite(v)) {
        return false;
    }
    switch (rodzaj) {
    // A value just below the bound may still round up to a fifth digit; a huge one prints with an exponent.
    case RodzajLiczby::Rzedna:
        return std::fabs(v) < 10000 && FormatujLiczbe(std::fabs(v), "0.00").indexOf(SeparatorDziesietny()) <= 4;
    case RodzajLiczby::Srednica:
        return v >= 0 && v < 10000 && FormatujLiczbe(v, "0").size() <= 4;
    case RodzajLiczby::Kat:
        return v >= 0 && v <= 360;
    }
    return false;
}

void FiltrujZnakLiczby(RodzajFiltra rodzaj, const QString& tekst, QChar& c)
{
    if (rodzaj == RodzajFiltra::Zadnych) {
        c = QChar(0);
        return;
    }
    if (c == QChar(8) || (c >= QChar('0') && c <= QChar('9'))) {
        return;
    }
    if (c == QChar('-') && rodzaj == RodzajFiltra::Rzedna) {
        return;
    }
    if (c == QChar(',') || c == QChar('.')) {
        // One separator, whichever was typed or pasted before.
        c = tekst.contains(QChar(',')) || tekst.contains(QChar('.')) ? QChar(0) : SeparatorDziesietny();
        return;
    }
    c = QChar(0);
}

void FiltrujKlawiszNazwy(uint16_t& Key, bool shiftSam)
{
    if (shiftSam) {
        switch (Key) {
        case 0xBC:
        case 0xBE:
        case 0xBA:
        case 0xDE:
        case 0xDC:
        case 0xE2:
        case 0xBF:
        case 0x38:
            Key = 0;
            return;
        default:
            return;
        }
    }
    switch (Key) {
    case 0x6A:
    case 0x6F:
    case 0xBF:
    case 0xDC:
    case 0xE2:
        Key = 0;
        return;
    default:
        return;
    }
}

bool ZnakZabronionyWNazwie(QChar c)
{
    return QStringLiteral("<>:\"|?*/\\").contains(c) || c.unicode() < 32;
}

namespace {

bool Skrot(const QKeyEvent* k)
{
    return (k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
}

class FiltrLiczby : public QObject {
  public:
    FiltrLiczby(QLineEdit* edycja, RodzajFiltra rodzaj) : QObject(edycja), mEdycja(edycja), mRodzaj(rodzaj) {}

  protected:
    bool eventFilter(QObject*, QEvent* zdarzenie) override
    {
        if (zdarzenie->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* k = static_cast<QKeyEvent*>(zdarzenie);
        // Only a character the edit would insert is judged. Editing and navigation keys pass whatever text the
        // platform gives them (under X11 Delete carries "\x7f", Tab "\t", Return "\r"), and so do shortcuts; the saved
        // value is checked anyway.
        if (k->text().size() != 1 || Skrot(k) || !k->text().at(0).isPrint()) {
            return false;
        }
        const QChar wpisany = k->text().at(0);
        QChar c = wpisany;
        FiltrujZnakLiczby(mRodzaj, mEdycja->text(), c);
        if (c == wpisany) {
            return false;
        }
        if (!c.isNull() && !mEdycja->isReadOnly()) {
            mEdycja->insert(QString(c));
        }
        return true;
    }

  private:
    QLineEdit* mEdycja;
    RodzajFiltra mRodzaj;
};

// Windows virtual-key code of the keys the name filter knows; 0 for the others.
uint16_t KodKlawisza(const QKeyEvent* k)
{
    const bool numeryczna = (k->modifiers() & Qt::KeypadModifier) != 0;
    switch (k->key()) {
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 0xBC;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 0xBE;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 0xBA;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 0xDE;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 0xDC;
    case Qt::Key_Slash:
        return numeryczna ? 0x6F : 0xBF;
    case Qt::Key_Question:
        return 0xBF;
    case Qt::Key_Asterisk:
        return numeryczna ? 0x6A : 0x38;
    case Qt::Key_8:
        return 0x38;
    default:
        return 0;
    }
}

class FiltrNazwy : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject*, QEvent* zdarzenie) override
    {
        if (zdarzenie->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* k = static_cast<QKeyEvent*>(zdarzenie);
        uint16_t kod = KodKlawisza(k);
        if (kod != 0) {
            const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
            FiltrujKlawiszNazwy(kod, m == Qt::ShiftModifier);
            if (kod == 0) {
                return true;
            }
        }
        // Keyboard layouts differ: whatever key produced a character a file name cannot hold, it is dropped.
        return k->text().size() == 1 && ZnakZabronionyWNazwie(k->text().at(0)) && k->text().at(0).unicode() >= 32;
    }
};

} // namespace

void PodlaczFiltrLiczby(QLineEdit* edycja, RodzajFiltra rodzaj)
{
    edycja->installEventFilter(new FiltrLiczby(edycja, rodzaj));
}

void PodlaczFiltrNazwy(QLineEdit* edycja)
{
    edycja->installEventFilter(new FiltrNazwy(edycja));
}
