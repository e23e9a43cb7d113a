// liczby_test.cpp: text to number and the key filters of the numeric and name edits, under a Polish (decimal comma)
// and an English (decimal point) locale: the program's own separator is the comma under both.
#include "ui/wsLiczby.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

class Jezyk : public ::testing::TestWithParam<QLocale::Language> {
  protected:
    void SetUp() override
    {
        mPoprzedni = QLocale();
        QLocale::setDefault(QLocale(GetParam()));
    }
    void TearDown() override { QLocale::setDefault(mPoprzedni); }
    static QChar Separator() { return QChar(','); }

  private:
    QLocale mPoprzedni;
};

} // namespace

TEST_P(Jezyk, NaLiczbeTakesEitherSeparatorAndRefusesTheRest)
{
    ASSERT_EQ(SeparatorDziesietny(), Separator());
    const struct {
        const char* tekst;
        double wynik;
    } dobre[] = {{"", 0.0},        {"2,5", 2.5},    {"2.5", 2.5},    {"-1,25", -1.25},
                 {"-1.25", -1.25}, {"1,250", 1.25}, {"1.250", 1.25}, {" 101,50 ", 101.5},
                 {"0", 0.0},       {",5", 0.5},     {"1e3", 1000.0}, {"200", 200.0}};
    for (const auto& d : dobre) {
        SCOPED_TRACE(d.tekst);
        EXPECT_EQ(NaLiczbe(QString::fromUtf8(d.tekst)), d.wynik);
    }
    for (const char* zle : {"1-2", "abc", "1.2.3", "1,2.3", "nan", "inf", " ", "1 000", "2,5°", "−1"}) {
        SCOPED_TRACE(zle);
        EXPECT_FALSE(SprobujNaLiczbe(QString::fromUtf8(zle)).has_value());
        EXPECT_THROW(NaLiczbe(QString::fromUtf8(zle)), BladKonwersji);
    }
}

TEST_P(Jezyk, NumericFilterLetsDigitsOneLocaleSeparatorAndMinusOnlyInElevations)
{
    const QChar sep = Separator();
    const struct {
        RodzajFiltra rodzaj;
        const char* tekst;
        char wpisany;
        QChar wynik;
    } przypadki[] = {
        {RodzajFiltra::Rzedna, "", '5', QChar('5')},  {RodzajFiltra::Rzedna, "1", '\b', QChar(8)},
        {RodzajFiltra::Rzedna, "1", '-', QChar('-')}, {RodzajFiltra::Rzedna, "12", '-', QChar('-')},
        {RodzajFiltra::Liczba, "", '-', QChar(0)},    {RodzajFiltra::Rzedna, "1", '.', sep},
        {RodzajFiltra::Rzedna, "1", ',', sep},        {RodzajFiltra::Liczba, "2", '.', sep},
        {RodzajFiltra::Rzedna, "a", 'x', QChar(0)},   {RodzajFiltra::Rzedna, "", ' ', QChar(0)},
        {RodzajFiltra::Rzedna, "", '\t', QChar(0)},   {RodzajFiltra::Zadnych, "", '5', QChar(0)},
        {RodzajFiltra::Zadnych, "0", '\b', QChar(0)},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string(p.tekst) + " + " + p.wpisany);
        QChar c = QChar(p.wpisany);
        FiltrujZnakLiczby(p.rodzaj, QString::fromUtf8(p.tekst), c);
        EXPECT_EQ(c, p.wynik);
    }
    // A second separator is refused whichever one is typed, also after a pasted point.
    for (const char* tekst : {"1,5", "1.5"}) {
        for (const char wpisany : {'.', ','}) {
            QChar c = QChar(wpisany);
            FiltrujZnakLiczby(RodzajFiltra::Rzedna, QString::fromUtf8(tekst), c);
            EXPECT_TRUE(c.isNull()) << tekst << " + " << wpisany;
        }
    }
    EXPECT_EQ(FormatujLiczbe(101.8, "0.00"), QStringLiteral("101,80"));
}

TEST_P(Jezyk, TypingIntoTheEditsGoesThroughTheFilter)
{
    const QChar sep = Separator();
    QLineEdit rzedna;
    PodlaczFiltrLiczby(&rzedna, RodzajFiltra::Rzedna);
    QTest::keyClicks(&rzedna, QStringLiteral("-1a2.3,4"));
    EXPECT_EQ(rzedna.text(), QStringLiteral("-12") + sep + QStringLiteral("34"));
    QTest::keyClick(&rzedna, Qt::Key_Backspace);
    EXPECT_EQ(rzedna.text(), QStringLiteral("-12") + sep + QStringLiteral("3"));
    // Shortcuts pass: select all, then typing replaces the text.
    QTest::keyClick(&rzedna, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&rzedna, QStringLiteral("7"));
    EXPECT_EQ(rzedna.text(), QStringLiteral("7"));

    QLineEdit srednica;
    PodlaczFiltrLiczby(&srednica, RodzajFiltra::Liczba);
    QTest::keyClicks(&srednica, QStringLiteral("-200 mm"));
    EXPECT_EQ(srednica.text(), QStringLiteral("200"));

    QLineEdit katWylotu;
    katWylotu.setText(QStringLiteral("0"));
    PodlaczFiltrLiczby(&katWylotu, RodzajFiltra::Zadnych);
    QTest::keyClicks(&katWylotu, QStringLiteral("45"));
    EXPECT_EQ(katWylotu.text(), QStringLiteral("0"));
}

// Keys as the X11 platform delivers them: editing and navigation keys carry a text too (Delete "\x7f", Tab "\t"),
// which QTest's synthetic keys lack. The filter must let them do their work.
TEST_P(Jezyk, EditingKeysWithPlatformTextsPass)
{
    QWidget okno;
    auto* rzedna = new QLineEdit(&okno);
    auto* nastepna = new QLineEdit(&okno);
    nastepna->move(0, 40);
    PodlaczFiltrLiczby(rzedna, RodzajFiltra::Rzedna);
    PodlaczFiltrLiczby(nastepna, RodzajFiltra::Liczba);
    okno.show();
    QApplication::setActiveWindow(&okno);
    rzedna->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rzedna->hasFocus(); }, 30000));
    const auto klawisz = [](QWidget* w, int kod, const QString& tekst) {
        QKeyEvent wcisniecie(QEvent::KeyPress, kod, Qt::NoModifier, tekst);
        QApplication::sendEvent(w, &wcisniecie);
        QKeyEvent puszczenie(QEvent::KeyRelease, kod, Qt::NoModifier, tekst);
        QApplication::sendEvent(w, &puszczenie);
    };
    for (const char* c : {"1", "2", "3"}) {
        klawisz(rzedna, Qt::Key_1 + (c[0] - '1'), QString::fromLatin1(c));
    }
    klawisz(rzedna, Qt::Key_Left, QString());
    klawisz(rzedna, Qt::Key_Left, QString());
    klawisz(rzedna, Qt::Key_Delete, QStringLiteral("\x7f"));
    EXPECT_EQ(rzedna->text(), QStringLiteral("13"));
    klawisz(rzedna, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(rzedna->text(), QStringLiteral("3"));
    // Typed characters are still judged: a letter and a blank are dropped.
    klawisz(rzedna, Qt::Key_A, QStringLiteral("a"));
    klawisz(rzedna, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(rzedna->text(), QStringLiteral("3"));
    klawisz(rzedna, Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_TRUE(nastepna->hasFocus());
    EXPECT_EQ(rzedna->text(), QStringLiteral("3"));
    klawisz(nastepna, Qt::Key_Backtab, QString());
    EXPECT_TRUE(rzedna->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Lokalizacje, Jezyk, ::testing::Values(QLocale::Polish, QLocale::English),
                         [](const auto& info) { return info.param == QLocale::Polish ? "pl" : "en"; });

TEST(FiltrNazwy, VirtualKeysDroppedByShiftState)
{
    const struct {
        uint16_t kod;
        bool shift;
        bool odrzucony;
    } przypadki[] = {
        {0x38, true, true},   {0x38, false, false}, {0x6A, false, true},  {0x6F, false, true},  {0xBF, false, true},
        {0xBF, true, true},   {0xDC, false, true},  {0xDC, true, true},   {0xE2, false, true},  {0xE2, true, true},
        {0xBC, true, true},   {0xBC, false, false}, {0xBE, true, true},   {0xBE, false, false}, {0xBA, true, true},
        {0xBA, false, false}, {0xDE, true, true},   {0xDE, false, false}, {0x6A, true, false},  {0x41, true, false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(testing::Message() << std::hex << p.kod << " shift " << p.shift);
        uint16_t kod = p.kod;
        FiltrujKlawiszNazwy(kod, p.shift);
        EXPECT_EQ(kod == 0, p.odrzucony);
    }
}

TEST(FiltrNazwy, TypedNameKeepsOnlyFileNameCharacters)
{
    QLineEdit nazwa;
    PodlaczFiltrNazwy(&nazwa);
    QTest::keyClicks(&nazwa, QStringLiteral("Studnia<>:\"|?*/\\ DN8"));
    QTest::keyClick(&nazwa, Qt::Key_Asterisk, Qt::KeypadModifier);
    QTest::keyClick(&nazwa, Qt::Key_Asterisk, Qt::ShiftModifier);
    QTest::keyClick(&nazwa, Qt::Key_8);
    EXPECT_EQ(nazwa.text(), QStringLiteral("Studnia DN88"));
}
