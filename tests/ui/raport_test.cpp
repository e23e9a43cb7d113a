// raport_test.cpp: the report of the selected manholes and the one-manhole preview, checked on the prepared pages
// (display lists): the page plan of the clock pages, the clock variables and lines, the records' memos, the order of
// the parts, the messages, and the shipped templates read back.
#include "network/mcObiekty.h"
#include "platform/report.h"
#include "platform/zip.h"
#include "srodowisko.h"
#include "ui/wsRaport.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using Kind = platform::ScriptedDialogs::Kind;
using platform::ReportObject;
using platform::ReportObjectKind;

// Folder of the shipped templates under the program folder; the trailing slash lets a bare name be
// appended directly, as in Raporty + "naStr1.fr3".
const QString Raporty = QStringLiteral(KWT_PROGRAM_DIR "/Raporty/");

// The texts of a page in painting order.
QStringList Teksty(const platform::PreparedPage& strona)
{
    // Collects the text of every Text object in the page's list order and skips all other kinds,
    // so a test can check both presence and order of printed strings.
    QStringList t;
    for (const ReportObject& o : strona.objects) {
        if (o.kind == ReportObjectKind::Text) {
            t.append(o.text);
        }
    }
    return t;
}

// Copies the objects of one kind whose literal flag equals dodane. With the default true it keeps
// only the objects flagged literal; pass false for the rest. The result is a separate vector, so
// it stays valid after the report prepares new pages.
std::vector<ReportObject> Obiekty(const platform::PreparedPage& strona, ReportObjectKind rodzaj, bool dodane = true)
{
    std::vector<ReportObject> wynik;
    for (const ReportObject& o : strona.objects) {
        if (o.kind == rodzaj && o.literal == dodane) {
            wynik.push_back(o);
        }
    }
    return wynik;
}

// The far end of a clock line, in band units (the band's origin taken off).
QPointF Koniec(const ReportObject& linia, QPointF poczatekPasma)
{
    // Far corner of the stored rect, left+width and top+height, taken back to band coordinates.
    // When the width is negative, as LiniaZegara can store it, this still lands on the drawn end.
    // For example, rect left 150, width -76 gives x 74 before the origin is subtracted.
    return QPointF(linia.rect.left() + linia.rect.width(), linia.rect.top() + linia.rect.height()) - poczatekPasma;
}

QPointF Poczatek(const ReportObject& linia, QPointF poczatekPasma)
{
    // Near corner of the stored rect, the point the line's box starts from, in band coordinates.
    return linia.rect.topLeft() - poczatekPasma;
}

// Offset of 10 mm on both axes, in report units, between band coordinates and prepared-page
// coordinates. The tests subtract it to compare prepared objects with the positions they gave in
// the band.
const QPointF Margines(10 * platform::reportUnitsPerMm, 10 * platform::reportUnitsPerMm);

// Builds a complete manhole: terrain 101.5 over a bottom of 98.25, so S1_H is 3,25. It has a DN200
// outlet at angle 0 and one DN160 inlet at 90 degrees. Its type is "Studnia " plus the
// configuration name, "Studnia A" by default. The caller owns the result and must keep it alive
// while raw pointers to it are in use.
std::unique_ptr<TWezel> Studnia(const std::string& ozn, const std::string& konfiguracja = "A")
{
    auto w = std::make_unique<TWezel>();
    w->ozn = ozn;
    w->typ = "Studnia " + konfiguracja;
    w->Konfiguracja = konfiguracja;
    w->rzT = 101.5;
    w->rzD = 98.25;
    w->WlotyZegar[0] = {"", "lita PVC-U SN8", 200, 98.25, 0};
    w->WlotyZegar[1] = {"", "lita PVC-U SN8", 160, 98.40, 90};
    return w;
}

// Sets the default locale to Polish for each test and restores the one saved before, so expected
// numbers use decimal commas ("98,25"). gtest makes a new fixture for each test, so raport starts
// empty every time.
class PolskiRaport : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Saved before the override so TearDown can put back exactly what the process had.
        mJezyk = QLocale();
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    }
    void TearDown() override { QLocale::setDefault(mJezyk); }

    platform::Report raport;

  private:
    QLocale mJezyk;
};

// ---- clock pages ----

TEST_F(PolskiRaport, PlanStronZegarowDlaLiczbyStudni)
{
    // Three clocks fit on naStr3, two on naStr2 and one on naStr1. 7 manholes give 3+3+1, 5 give
    // 3+2, and 0 give no page at all.
    const std::vector<std::pair<int, QStringList>> przypadki = {
        {7, {"naStr3.fr3", "naStr3.fr3", "naStr1.fr3"}},
        {5, {"naStr3.fr3", "naStr2.fr3"}},
        {3, {"naStr3.fr3"}},
        {2, {"naStr2.fr3"}},
        {1, {"naStr1.fr3"}},
        {0, {}},
    };
    for (const auto& [n, szablony] : przypadki) {
        std::vector<std::unique_ptr<TWezel>> studnie;
        std::vector<const TWezel*> wskazania;
        for (int i = 0; i < n; ++i) {
            studnie.push_back(Studnia(QStringLiteral("S%1").arg(i + 1).toStdString()));
            wskazania.push_back(studnie.back().get());
        }
        // raport lives through the whole loop, so the pages from the previous count must be
        // dropped first.
        raport.clearPages();
        DopiszStronyZegarow(raport, wskazania, Raporty);
        QStringList uzyte;
        for (const auto& s : raport.pages()) {
            uzyte.append(s.templateName);
        }
        EXPECT_EQ(uzyte, szablony) << n << " manholes";
        // Slot k of page p holds the manhole 3(p-1)+k in selection order.
        if (n == 7) {
            // With 7 manholes, S6 is slot 3 of page 2 (3·(2−1)+3 = 6), and S7 is slot 1 of page 3.
            EXPECT_TRUE(Teksty(raport.pages()[1]).contains(QStringLiteral("STUDNIA S6")));
            EXPECT_TRUE(Teksty(raport.pages()[2]).contains(QStringLiteral("STUDNIA S7")));
        }
    }
}

TEST_F(PolskiRaport, ZmienneStudniIPrzylaczyWzoramiLiczb)
{
    auto s = Studnia("K1");
    s->DN = "1000";
    // WlotyZegar[2] becomes W12. Its bottom 98.10 against the outlet's 98.25 gives W12_H "-15,0":
    // the difference in centimetres with one decimal, as W11 gives 98.40−98.25 → "15,0".
    s->WlotyZegar[2] = {"", "lita PVC-U SN8", 160, 98.10, 270};
    UstawZmienneStudni(raport, 1, *s);
    UstawPrzylaczaZegara(raport, 1, SrodkiZegarow[0], *s);
    // S1_H is terrain minus bottom, 101.50−98.25 = 3,25. W13 has no inlet in WlotyZegar[3], so its
    // type and DN read back empty.
    const std::vector<std::pair<const char*, const char*>> oczekiwane = {
        {"S1_ozn", "K1"},    {"S1_typ", "Studnia A"}, {"S1_DN", "1000"},
        {"S1_rzD", "98,25"}, {"S1_rzT", "101,50"},    {"S1_H", "3,25"},
        {"WY1_DN", "200"},   {"WY1_rzD", "98,25"},    {"WY1_typ", "lita PVC-U SN8"},
        {"W11_DN", "160"},   {"W11_rzD", "98,40"},    {"W11_kat", "90"},
        {"W11_H", "15,0"},   {"W12_H", "-15,0"},      {"W13_typ", ""},
        {"W13_DN", ""},
    };
    for (const auto& [nazwa, wartosc] : oczekiwane) {
        // Each name is read back as it was set on the report; a mismatch reports the variable's
        // name.
        EXPECT_EQ(raport.variable(QString::fromLatin1(nazwa)), QString::fromUtf8(wartosc)) << nazwa;
    }
    // 6 manhole, 4 outlet and 30 inlet variables.
    EXPECT_EQ(raport.variablesSet().size(), 40u);
}

// Has no fixture, so the test itself switches to the C locale, whose decimal point would print
// "101.50" if the code followed the default locale.
TEST(RaportLiczby, DecimalCommasUnderAnEnglishLocale)
{
    // The program is Polish: a system locale with a decimal point changes nothing on its pages.
    const QLocale poprzedni;
    QLocale::setDefault(QLocale::c());
    platform::Report raport;
    const auto s = Studnia("K1");
    UstawZmienneStudni(raport, 1, *s);
    UstawPrzylaczaZegara(raport, 1, SrodkiZegarow[0], *s);
    // Restored right after the two calls that format numbers. They ran under the C locale, and
    // nothing after them depends on it.
    QLocale::setDefault(poprzedni);
    EXPECT_EQ(raport.variable(QStringLiteral("S1_rzT")), QStringLiteral("101,50"));
    EXPECT_EQ(raport.variable(QStringLiteral("S1_H")), QStringLiteral("3,25"));
    EXPECT_EQ(raport.variable(QStringLiteral("W11_H")), QStringLiteral("15,0"));
}

TEST_F(PolskiRaport, LinieZegaraKoncząSięTamGdzieKierunekPrzylacza)
{
    auto s = Studnia("K1");
    s->WlotyZegar[1].kat = 90;
    s->WlotyZegar[2] = {"", "PVC", 160, 98.3, 180};
    // DN and bottom level 0 leave W13_DN and W13_rzD empty, but the angle 45 still gives a line
    // and "45" for W13_kat.
    s->WlotyZegar[3] = {"", "PVC", 0, 0, 45};     // only a type and an angle: those print, the line is drawn
    // Angle 0 on an inlet draws no line, while its values still print (W14_DN "200").
    s->WlotyZegar[4] = {"", "PVC", 200, 98.3, 0}; // no angle: values, no line
    raport.loadTemplate(Raporty + QStringLiteral("naStr1.fr3"));
    UstawZmienneStudni(raport, 1, *s);
    UstawPrzylaczaZegara(raport, 1, SrodkiZegarow[0], *s);
    raport.prepare(true);
    // Default filter: only literal lines, the ones added for the connections, not the template's
    // own drawing.
    const auto linie = Obiekty(raport.pages()[0], ReportObjectKind::Line);
    // Outlet plus inlets 1 to 3; inlet 4 has no line.
    ASSERT_EQ(linie.size(), 4u);
    const QPointF c = SrodkiZegarow[0];
    // The outlet's arrow first: from the centre straight down, 80 long, the head at the outer end.
    EXPECT_NEAR(Poczatek(linie[0], Margines).x(), c.x(), 1e-9);
    // The start is exact, while the far end goes through trigonometry, hence the looser tolerance
    // below.
    EXPECT_NEAR(Poczatek(linie[0], Margines).y(), c.y(), 1e-9);
    // Angle 0 of the outlet points straight down, 80 units long.
    EXPECT_NEAR(Koniec(linie[0], Margines).x(), c.x(), 1e-4);
    EXPECT_NEAR(Koniec(linie[0], Margines).y(), c.y() + 80, 1e-4);
    // Only the outlet carries an arrowhead: solid, 10 long, 8 wide, on a 4-unit pen.
    EXPECT_TRUE(linie[0].arrow.end && linie[0].arrow.solid);
    EXPECT_EQ(linie[0].arrow.length, 10);
    EXPECT_EQ(linie[0].arrow.width, 8);
    EXPECT_EQ(linie[0].penWidth, 4);
    // Inlet 1 at 90 degrees: 76 to the left; inlet 2 at 180: 76 up; inlet 3 at 45: down and to the left.
    const std::vector<QPointF> konce = {c + QPointF(-76, 0), c + QPointF(0, -76),
                                        c + QPointF(-76 * std::sin(M_PI / 4), 76 * std::cos(M_PI / 4))};
    // Inlet ends follow c + 76·(−sin a, cos a). At 45 degrees that is about (−53.74, +53.74) from
    // the centre, so 0 is down, 90 left and 180 up.
    for (size_t i = 0; i < konce.size(); ++i) {
        const ReportObject& l = linie[i + 1];
        EXPECT_FALSE(l.arrow.end);
        // Either end may be the centre (the line's box is stored as the design rule gives it).
        const QPointF a = Poczatek(l, Margines);
        // Whichever stored end sits on the centre is the near one, and the other must reach the
        // expected point.
        const QPointF b = Koniec(l, Margines);
        const QPointF daleki = QLineF(a, c).length() < 1e-6 ? b : a;
        const QPointF bliski = QLineF(a, c).length() < 1e-6 ? a : b;
        EXPECT_LT(QLineF(bliski, c).length(), 1e-6) << i;
        EXPECT_LT(QLineF(daleki, konce[i]).length(), 1e-3) << i;
    }
    // W13 was given DN 0 and bottom level 0, and both print empty.
    EXPECT_EQ(raport.variable(QStringLiteral("W13_DN")), QString());
    EXPECT_EQ(raport.variable(QStringLiteral("W13_rzD")), QString());
    EXPECT_EQ(raport.variable(QStringLiteral("W13_kat")), QStringLiteral("45"));
    EXPECT_EQ(raport.variable(QStringLiteral("W14_DN")), QStringLiteral("200"));
}

TEST_F(PolskiRaport, LiniaWedlugRegulyProjektu)
{
    // dy >= 0: Left = cx + dx, Top = cy - dy, Width = -dx; dy < 0: from the centre, Width = dx.
    const TLiniaZegara gora = LiniaZegara(QPointF(100, 200), 76, 90);
    // For angle 90, dx = 76·cos 90° is only nearly zero, so Left is compared loosely. Top is
    // 200−76 = 124.
    EXPECT_NEAR(gora.Left, 100, 1e-4);
    EXPECT_NEAR(gora.Top, 124, 1e-4);
    EXPECT_NEAR(gora.Height, 76, 1e-9);
    // At 270 the line goes downward (dy < 0), so the box starts at the centre. Left and Top are
    // compared exactly there.
    const TLiniaZegara dol = LiniaZegara(QPointF(100, 200), 80, 270);
    EXPECT_EQ(dol.Left, 100);
    EXPECT_EQ(dol.Top, 200);
    EXPECT_NEAR(dol.Height, 80, 1e-9);
}

TEST_F(PolskiRaport, WylotBezSrednicyNieMaStrzalkiKinetaPrefabrykowanaIInna)
{
    auto s = Studnia("K1");
    // Without a diameter the outlet line gets no arrowhead and WY1_DN prints empty, though its
    // bottom level still prints.
    s->WlotyZegar[0].DN = 0;
    UstawPrzylaczaZegara(raport, 1, SrodkiZegarow[0], *s);
    raport.prepare(true);
    for (const ReportObject& l : Obiekty(raport.pages()[0], ReportObjectKind::Line)) {
        EXPECT_FALSE(l.arrow.end);
    }
    EXPECT_EQ(raport.variable(QStringLiteral("WY1_DN")), QString());
    EXPECT_EQ(raport.variable(QStringLiteral("WY1_rzD")), QStringLiteral("98,25")); // given, so printed

    // Channel kind 1 prints the prefabricated connections.
    raport.loadTemplate(platform::ReportTemplate::empty());
    // Channel kind 1 takes WlotyPrefabr instead of WlotyZegar. Placed as clock 2, it gives
    // variables W2x and WY2.
    s->RodzajKinety = 1;
    s->WlotyPrefabr[0] = {"", "zgodnie z typem studni", 160, 98.0, 0};
    s->WlotyPrefabr[1] = {"", "zgodnie z typem studni", 160, 98.0, 135};
    UstawPrzylaczaZegara(raport, 2, SrodkiZegarow[1], *s);
    EXPECT_EQ(raport.variable(QStringLiteral("W21_kat")), QStringLiteral("135"));
    EXPECT_EQ(raport.variable(QStringLiteral("WY2_typ")), QStringLiteral("zgodnie z typem studni"));
    raport.prepare(true);
    // Two lines: the outlet and the inlet at 135 degrees.
    EXPECT_EQ(Obiekty(raport.pages()[0], ReportObjectKind::Line).size(), 2u);

    // Any other kind: the six manhole variables only, no lines.
    raport.loadTemplate(platform::ReportTemplate::empty());
    // Channel kind 2 is neither of the handled kinds. The clock call adds no variable and no line,
    // which leaves the six manhole variables.
    s->RodzajKinety = 2;
    UstawZmienneStudni(raport, 1, *s);
    UstawPrzylaczaZegara(raport, 1, SrodkiZegarow[0], *s);
    EXPECT_EQ(raport.variablesSet().size(), 6u);
    raport.prepare(true);
    EXPECT_TRUE(Obiekty(raport.pages()[0], ReportObjectKind::Line).empty());
}

TEST_F(PolskiRaport, OznaczenieDrukujeSieDoslownie)
{
    // Apostrophes, brackets and bracketed names that look like template variables must print as
    // given, both in the "STUDNIA …" title and on their own.
    for (const char* ozn : {"O'Brien", "A[B]", "[S1_typ]", "[Page#]"}) {
        auto s = Studnia(ozn);
        raport.clearPages();
        DopiszStronyZegarow(raport, {s.get()}, Raporty);
        const QStringList t = Teksty(raport.pages()[0]);
        EXPECT_TRUE(t.contains(QStringLiteral("STUDNIA ") + QString::fromUtf8(ozn))) << ozn;
        EXPECT_TRUE(t.contains(QString::fromUtf8(ozn))) << ozn;
    }
}

// ---- control records ----

TEST_F(PolskiRaport, MemoRekordowWedlugPozycjiKontrolki)
{
    // An empty template, so the page holds only the objects the four records add.
    raport.loadTemplate(platform::ReportTemplate::empty());
    using R = TRekordRaportu::Rodzaj;
    // Records are {kind, left, top, text, checked}. The expectations below show x scaled by 1.11
    // (100 → 111) and y shifted by a per-kind amount: label +110, edit +114, list +113.
    DodajObiektyRekordu(raport, {R::Etykieta, 100, 50, QStringLiteral("BUDOWA:"), false});
    DodajObiektyRekordu(raport, {R::Edycja, 100, 50, QStringLiteral("Osiedle"), false});
    DodajObiektyRekordu(raport, {R::Lista, 100, 50, QStringLiteral("D400"), false});
    DodajObiektyRekordu(raport, {R::PoleWyboru, 100, 80, QStringLiteral("A15"), true});
    raport.prepare(true);
    const auto& o = raport.pages()[0].objects;
    // Four records give five objects, because the checkbox record adds a box and a caption.
    ASSERT_EQ(o.size(), 5u);
    // The checkbox at top 80 gets a 12×12 box at 80+118 = 198. Its caption sits 16 units right of
    // the box (111+16 = 127) at 80+114 = 194, 300 wide, where the other texts are 600 wide.
    const std::vector<std::tuple<ReportObjectKind, QRectF, QString>> oczekiwane = {
        {ReportObjectKind::Text, QRectF(111, 160, 600, 20), QStringLiteral("BUDOWA:")},
        {ReportObjectKind::Text, QRectF(111, 164, 600, 20), QStringLiteral("Osiedle")},
        {ReportObjectKind::Text, QRectF(111, 163, 600, 20), QStringLiteral("D400")},
        {ReportObjectKind::CheckBox, QRectF(111, 198, 12, 12), QString()},
        {ReportObjectKind::Text, QRectF(127, 194, 300, 20), QStringLiteral("A15")},
    };
    for (size_t i = 0; i < o.size(); ++i) {
        const auto& [rodzaj, prostokat, tekst] = oczekiwane[i];
        EXPECT_EQ(o[i].kind, rodzaj) << i;
        // Prepared positions include the page margin; taking it off compares them with band
        // coordinates.
        const QRectF r = o[i].rect.translated(-Margines);
        EXPECT_NEAR(r.left(), prostokat.left(), 1e-9) << i;
        EXPECT_NEAR(r.top(), prostokat.top(), 1e-9) << i;
        EXPECT_EQ(r.size(), prostokat.size()) << i;
        EXPECT_EQ(o[i].text, tekst) << i;
        if (rodzaj == ReportObjectKind::Text) {
            EXPECT_EQ(o[i].font.family, QStringLiteral("Arial Narrow"));
            EXPECT_EQ(o[i].font.size, 11);
        }
    }
    // The box takes its ticked state from the record's last field and is framed on all four sides.
    EXPECT_TRUE(o[3].checked);
    EXPECT_TRUE(o[3].frame.left && o[3].frame.top && o[3].frame.right && o[3].frame.bottom);
}

TEST(SzablonRaportu, NazwaZDanychMusiBycGolaNazwaPliku)
{
    // Only a bare file name is joined to the folder. Empty, "." and "..", paths with a separator,
    // a drive or a root all give an empty result.
    EXPECT_EQ(SciezkaSzablonu(QStringLiteral("/r/"), QStringLiteral("Raport.fr3")), QStringLiteral("/r/Raport.fr3"));
    for (const char* zla : {"", "..", ".", "../Raport.fr3", "a/b.fr3", "C:\\x.fr3", "/etc/passwd"}) {
        EXPECT_TRUE(SciezkaSzablonu(QStringLiteral("/r/"), QString::fromLatin1(zla)).isEmpty()) << zla;
    }
    // A missing template, and a name that is not bare, give the empty page with the added memos only; the
    // configuration page keeps its records, its variables have nowhere to print.
    for (const char* nazwa : {"../Raporty/Kontakt.fr3", "Brak.fr3", "/etc/passwd"}) {
        // Each name either points at no file or is not bare. Each must fall back to the empty
        // A4-wide page instead of failing the part.
        const QString szablon = QString::fromLatin1(nazwa);
        platform::Report raport;
        DopiszStroneKontaktow(raport, szablon,
                              {{TRekordRaportu::Rodzaj::Etykieta, 22, 39, QStringLiteral("ZAMAWIAJĄCY:"), false}},
                              Raporty);
        // Configuration name, template, records and "u1". On the fallback page only the record's
        // text "DN1000" prints: neither the name, nor "K1, ", nor "u1".
        TStronaKonfiguracji strona{QStringLiteral("Studnia A"),
                                   szablon,
                                   {{TRekordRaportu::Rodzaj::Edycja, 20, 83, QStringLiteral("DN1000"), false}},
                                   {QStringLiteral("u1")}};
        DopiszStroneKonfiguracji(raport, strona, QStringLiteral("K1, "), Raporty);
        ASSERT_EQ(raport.pages().size(), 2u) << nazwa;
        for (const platform::PreparedPage& p : raport.pages()) {
            EXPECT_EQ(p.templateName, QString()) << nazwa;
            // 210 mm is the width the fallback page takes.
            EXPECT_NEAR(p.size.width(), 210 * platform::reportUnitsPerMm, 1e-9) << nazwa;
        }
        EXPECT_EQ(Teksty(raport.pages()[0]), QStringList{QStringLiteral("ZAMAWIAJĄCY:")}) << nazwa;
        EXPECT_EQ(Teksty(raport.pages()[1]), QStringList{QStringLiteral("DN1000")}) << nazwa;
    }
}

TEST(SzablonRaportu, SzesciuSzablonowCzytaSieIMaPasmo)
{
    // Each shipped template must load and have exactly one band named PasmoRaportu.
    for (const char* nazwa :
         {"Kontakt.fr3", "Raport.fr3", "naStr1.fr3", "naStr2.fr3", "naStr3.fr3", "Podglad_Studni.fr3"}) {
        platform::Report raport;
        ASSERT_TRUE(raport.loadTemplate(Raporty + QString::fromLatin1(nazwa))) << nazwa;
        ASSERT_EQ(raport.design().bands.size(), 1u) << nazwa;
        EXPECT_EQ(raport.design().bands[0].name, PasmoRaportu) << nazwa;
        // Every object lies on the page inside its margins.
        const QSizeF wnetrze = QSizeF(190, 277) * platform::reportUnitsPerMm;
        // The interior is 190×277 mm, A4 less 10 mm on each side. normalized() is needed because
        // line boxes may have a negative width or height. The right edge is allowed 0.5 units of
        // slack, the bottom none.
        for (const ReportObject& o : raport.design().bands[0].objects) {
            const QRectF r = o.rect.normalized();
            EXPECT_GE(r.left(), 0) << nazwa << " " << o.text.toStdString();
            EXPECT_LE(r.right(), wnetrze.width() + 0.5) << nazwa << " " << o.text.toStdString();
            EXPECT_LE(r.bottom(), wnetrze.height()) << nazwa << " " << o.text.toStdString();
        }
    }
}

// ---- the commands of the window ----

class RaportOkna : public PolskiRaport {
  protected:
    // The base runs first so the Polish locale is in force. The global selection is emptied so no
    // manholes from an earlier test leak in, and the project gets configuration "A", which Studnia
    // names by default.
    void SetUp() override
    {
        PolskiRaport::SetUp();
        ASSERT_TRUE(forma->Uruchomiony());
        ZaznaczoneStudnie.clear();
        // The configuration of the manholes the tests make, in the project.
        Konfiguracja(QStringLiteral("A"), {QStringLiteral("A"), QStringLiteral("Raport.fr3"),
                                           QStringLiteral("EndControls"), QStringLiteral("0")});
    }
    // The selection is emptied here as well, since the global outlives the fixture.
    void TearDown() override
    {
        ZaznaczoneStudnie.clear();
        PolskiRaport::TearDown();
    }
    // The global selection takes ownership of the manhole.
    void Zaznacz(std::unique_ptr<TWezel> s) { ZaznaczoneStudnie.push_back(std::move(s)); }
    // In order: the contact page, the configuration pages and the clock pages.
    void Skladowe(bool kontakt, bool konfiguracje, bool zegary)
    {
        forma->CB_DaneKont->setChecked(kontakt);
        forma->CB_TypyStud->setChecked(konfiguracje);
        forma->CB_ZegaryStud->setChecked(zegary);
    }
    // Pages of the last report handed to the scripted dialogs. When none was shown, it returns a
    // static empty vector, so the returned reference always stays valid.
    const std::vector<platform::PreparedPage>& OstatniPodglad()
    {
        static const std::vector<platform::PreparedPage> brak;
        return s.dialogi.reports().empty() ? brak : *s.dialogi.reports().back();
    }
    // A configuration file of the project with the member text given (CR LF added to every line).
    void Konfiguracja(const QString& nazwa, const QStringList& linie, bool naLiscie = true)
    {
        // Writes Nazwa.stp into the project's type folder as an archive with the single member
        // Nazwa.st. Lines are joined with CR LF, plus a final CR LF. With naLiscie set, the name
        // is also added to the window's configuration list.
        platform::writeZip(
            FolderTypyStudni + nazwa + QStringLiteral(".stp"),
            {platform::ZipMember::fromBytes(nazwa + QStringLiteral(".st"),
                                            (linie.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8())});
        if (naLiscie) {
            forma->CLB_Typy->addItem(nazwa);
        }
    }

    // Declared before forma, so the environment is built first and the window is made from it.
    // Members are destroyed in reverse order, so the window goes before the environment.
    Srodowisko s;
    std::unique_ptr<TFORMA> forma = s.Uruchom();
};

TEST_F(RaportOkna, KomunikatyGdyNieMaStudniLubSkladowych)
{
    // First click with nothing selected; second click with a manhole selected but every part off.
    // Each gives its own message and no report.
    Skladowe(false, false, false);
    forma->MenuRaport_ZSClick();
    Zaznacz(Studnia("K1"));
    forma->MenuRaport_ZSClick();
    EXPECT_EQ(s.dialogi.texts(Kind::Message), (QStringList{QStringLiteral("Najpierw zaznacz studnie"),
                                                           QStringLiteral("Nie wybrano żadnej składowej raportu")}));
    EXPECT_TRUE(s.dialogi.reports().empty());
    // All three parts are chosen when the program starts.
    auto swieza = s.Uruchom();
    // A newly started window must have all three parts ticked.
    EXPECT_TRUE(swieza->CB_DaneKont->isChecked() && swieza->CB_TypyStud->isChecked() &&
                swieza->CB_ZegaryStud->isChecked());
}

TEST_F(RaportOkna, StudnieZNiepelnymiDanymiSaWymienioneWPytaniuPrzedRaportem)
{
    // Listed in the project, but its file is removed right after, so K8 points at a configuration
    // that cannot be found.
    Konfiguracja(QStringLiteral("Skasowana"), {QStringLiteral("Skasowana"), QStringLiteral("Raport.fr3"),
                                               QStringLiteral("EndControls"), QStringLiteral("0")});
    QFile::remove(FolderTypyStudni + QStringLiteral("Skasowana.stp")); // listed, its file gone
    // Each manhole is paired with the reasons expected for the clock pages. bezKonfiguracji marks
    // those that also lack a usable configuration. K3 writes "a" and still finds "A"; K5 and K6
    // have terrain at or below the bottom.
    const struct {
        const char* ozn;
        double rzT;
        double rzD;
        const char* konfiguracja;
        const char* braki; // for the clock pages; nullptr: whole
        bool bezKonfiguracji;
    } studnie[] = {
        {"K1", 101.5, 98.25, "A", nullptr, false},
        {"K2", 0, 98.25, "A", "brak rzędnej terenu", false},
        {"K3", 101.5, 0, "a", "brak rzędnej dna", false}, // the configuration found whatever its case
        {"K4", 0, 0, "A", "brak rzędnej terenu, brak rzędnej dna", false},
        {"K5", 98.25, 98.25, "A", "rzędna terenu nie wyższa niż rzędna dna", false},
        {"K6", 97.5, 98.25, "A", "rzędna terenu nie wyższa niż rzędna dna", false},
        {"K7", 101.5, 98.25, "Zgubiona", "brak konfiguracji „Zgubiona” w projekcie", true},
        {"K8", 101.5, 98.25, "Skasowana", "brak konfiguracji „Skasowana” w projekcie", true},
        {"K9", 0, 98.25, "", "brak rzędnej terenu, brak konfiguracji", true},
    };
    QStringList zegary;
    QStringList konfiguracje;
    for (const auto& d : studnie) {
        auto w = Studnia(d.ozn, d.konfiguracja);
        w->rzT = d.rzT;
        w->rzD = d.rzD;
        Zaznacz(std::move(w));
        if (d.braki) {
            zegary << QString::fromUtf8(d.ozn) + QStringLiteral(" (") + QString::fromUtf8(d.braki) + u')';
        }
        if (d.bezKonfiguracji) {
            // The configuration pages care only about the configuration, so only the last ",
            // "-separated reason is kept. For K9, "brak rzędnej terenu, brak konfiguracji" gives
            // "brak konfiguracji".
            konfiguracje << QString::fromUtf8(d.ozn) + QStringLiteral(" (") +
                                QString::fromUtf8(d.braki).split(QStringLiteral(", ")).back() + u')';
        }
    }
    // The question lists "oznaczenie (reasons)" entries joined with ", ", then asks whether to go
    // on.
    auto pytanie = [](const QStringList& niepelne) {
        return QStringLiteral("Studnie z niepełnymi danymi: ") + niepelne.join(QStringLiteral(", ")) +
               QStringLiteral(".\nCzy mimo to utworzyć raport?");
    };

    // "Nie": nothing is prepared or shown; "Tak": the report of every selected manhole, as without the question.
    Skladowe(false, false, true);
    // Answering no leaves no report, not even an empty one.
    s.dialogi.answerQuestion(false);
    forma->MenuRaport_ZSClick();
    EXPECT_EQ(s.dialogi.texts(Kind::Question), QStringList{pytanie(zegary)});
    EXPECT_TRUE(s.dialogi.reports().empty());
    s.dialogi.answerQuestion(true);
    forma->MenuRaport_ZSClick();
    // Nine manholes fill three naStr3 pages; the third holds K7 to K9.
    ASSERT_EQ(OstatniPodglad().size(), 3u);
    EXPECT_TRUE(Teksty(OstatniPodglad()[2]).contains(QStringLiteral("STUDNIA K9")));

    // What the parts print decides what is asked: the configuration pages only need the configurations, the contact
    // page nothing.
    s.dialogi.clearLog();
    // Configuration pages only: the question lists just the manholes without a usable
    // configuration.
    Skladowe(false, true, false);
    s.dialogi.answerQuestion(false);
    forma->MenuRaport_ZSClick();
    EXPECT_EQ(s.dialogi.texts(Kind::Question), QStringList{pytanie(konfiguracje)});
    // Contact page only: nothing is asked, so the question count stays at the one from the run
    // before, and one report is shown despite the standing answer "no".
    Skladowe(true, false, false);
    forma->MenuRaport_ZSClick();
    EXPECT_EQ(s.dialogi.texts(Kind::Question).size(), 1);
    EXPECT_EQ(s.dialogi.texts(Kind::Report).size(), 1);

    // A long list names its first thirty manholes and how many there are.
    ZaznaczoneStudnie.clear();
    // Forty-five manholes without terrain level. The question names the first 30 and then adds " i
    // inne (razem: 45)".
    QStringList trzydziesci;
    for (int i = 1; i <= 45; ++i) {
        auto w = Studnia(QStringLiteral("P%1").arg(i).toStdString());
        w->rzT = 0;
        Zaznacz(std::move(w));
        if (i <= 30) {
            trzydziesci << QStringLiteral("P%1 (brak rzędnej terenu)").arg(i);
        }
    }
    s.dialogi.clearLog();
    Skladowe(false, false, true);
    s.dialogi.answerQuestion(false);
    forma->MenuRaport_ZSClick();
    EXPECT_EQ(s.dialogi.texts(Kind::Question),
              QStringList{QStringLiteral("Studnie z niepełnymi danymi: ") + trzydziesci.join(QStringLiteral(", ")) +
                          QStringLiteral(" i inne (razem: 45).\nCzy mimo to utworzyć raport?")});
}

TEST_F(RaportOkna, ZegaryWPodgladzieAPustyPrzebiegNiePokazujeStarychStron)
{
    // Four manholes need one full three-clock page and one single-clock page.
    for (int i = 1; i <= 4; ++i) {
        Zaznacz(Studnia(QStringLiteral("K%1").arg(i).toStdString()));
    }
    Skladowe(false, false, true);
    forma->MenuRaport_ZSClick();
    ASSERT_EQ(OstatniPodglad().size(), 2u);
    EXPECT_EQ(OstatniPodglad()[0].templateName, QStringLiteral("naStr3.fr3"));
    EXPECT_EQ(OstatniPodglad()[1].templateName, QStringLiteral("naStr1.fr3"));

    // Only the configuration pages, and no manhole's configuration is in the project: nothing is prepared.
    forma->CLB_Typy->clear();
    // With the list emptied, no manhole's configuration is in the project. Even after "yes", a
    // report with no pages is recorded rather than the previous run's pages shown again.
    Skladowe(false, true, false);
    s.dialogi.answerQuestion(true);
    forma->MenuRaport_ZSClick();
    EXPECT_EQ(s.dialogi.reports().size(), 2u);
    EXPECT_TRUE(OstatniPodglad().empty());
}

TEST_F(RaportOkna, PodgladStudniZPanelu)
{
    // The current manhole is cleared, so the preview button asks to save first and shows nothing.
    StudniaBiezaca->Zeruj();
    forma->But_PodgladStudni->click();
    EXPECT_EQ(s.dialogi.texts(Kind::Message), QStringList{QStringLiteral("Najpierw zapisz studnię!")});
    EXPECT_TRUE(s.dialogi.reports().empty());

    // Channel kind 1, so the preview uses WlotyPrefabr. The inlet with DN 0 and angle 0 gets no
    // line.
    auto w = Studnia("P7");
    w->RodzajKinety = 1;
    w->WlotyPrefabr[0] = {"", "zgodnie z typem studni", 200, 98.0, 0};
    w->WlotyPrefabr[1] = {"", "zgodnie z typem studni", 0, 0, 0};
    w->WlotyPrefabr[2] = {"", "zgodnie z typem studni", 200, 98.0, 180};
    StudniaBiezaca->Odpisz(*w);
    forma->But_PodgladStudni->click();
    ASSERT_EQ(OstatniPodglad().size(), 1u);
    const platform::PreparedPage& p = OstatniPodglad()[0];
    EXPECT_EQ(p.templateName, QStringLiteral("Podglad_Studni.fr3"));
    const QStringList t = Teksty(p);
    // The preview's title carries the manhole's designation.
    EXPECT_TRUE(t.contains(QStringLiteral("PODGLĄD STUDNI P7")));
    // The inlet with a type but no diameter shows its type and empty values.
    EXPECT_GE(t.count(QStringLiteral("zgodnie z typem studni")), 3);
    // Two lines: the outlet and the inlet at 180 degrees. The outlet starts at the preview clock's
    // centre, not at the report clocks' centres.
    const auto linie = Obiekty(p, ReportObjectKind::Line);
    ASSERT_EQ(linie.size(), 2u);
    EXPECT_NEAR(Poczatek(linie[0], Margines).x(), SrodekZegaraPodgladu.x(), 1e-9);
    EXPECT_NEAR(Poczatek(linie[0], Margines).y(), SrodekZegaraPodgladu.y(), 1e-9);

    // The report afterwards starts from its own first part.
    Zaznacz(Studnia("K1"));
    // The report after a preview must not begin with the preview page: its first page is the
    // single clock of K1.
    Skladowe(false, false, true);
    forma->MenuRaport_ZSClick();
    ASSERT_EQ(OstatniPodglad().size(), 1u);
    EXPECT_EQ(OstatniPodglad()[0].templateName, QStringLiteral("naStr1.fr3"));
}

// ---- contact page and configuration pages ----

class RaportCzesci : public RaportOkna {
  protected:
    // After the base set-up the list of configurations is emptied. Configuration "A" keeps its
    // file but is no longer listed until a test adds it.
    void SetUp() override
    {
        RaportOkna::SetUp();
        forma->CLB_Typy->clear();
    }
    void Kontakty(const QStringList& linie)
    {
        // Overwrites the per-user contact file with the given lines, each ended by CR LF.
        QFile f(PlikKontaktow);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((linie.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }
    static QStringList Zwykla(const char* nazwa)
    {
        // A configuration with only its name and template, no controls, ended by "EndControls" and
        // "0".
        return {QString::fromUtf8(nazwa), QStringLiteral("Raport.fr3"), QStringLiteral("EndControls"),
                QStringLiteral("0")};
    }
};

TEST_F(RaportCzesci, KolejnoscCzesciIStronyKonfiguracji)
{
    // Records follow "EndControls": a label, a greyed checkbox, a combobox showing D400, a
    // labelled edit and an unticked checkbox. Then come five lines "u1" to "u5", of which the page
    // is expected to print u1 to u3 only.
    Konfiguracja(QStringLiteral("A"), {QStringLiteral("A"),
                                       QStringLiteral("Raport.fr3"),
                                       QStringLiteral("LABEL"),
                                       QStringLiteral("Lab1"),
                                       QStringLiteral("20"),
                                       QStringLiteral("83"),
                                       QStringLiteral("KRÓĆCE KINETY:"),
                                       QStringLiteral("CHECKBOX"),
                                       QStringLiteral("Check1"),
                                       QStringLiteral("20"),
                                       QStringLiteral("150"),
                                       QStringLiteral("Adapter"),
                                       QStringLiteral("cbGrayed"),
                                       QStringLiteral("COMBOBOX"),
                                       QStringLiteral("zCB1"),
                                       QStringLiteral("124"),
                                       QStringLiteral("115"),
                                       QStringLiteral("170"),
                                       QStringLiteral("4"),
                                       QStringLiteral("a"),
                                       QStringLiteral("b"),
                                       QStringLiteral("c"),
                                       QStringLiteral("D400"),
                                       QStringLiteral("D400"),
                                       QStringLiteral("LABELEDEDIT"),
                                       QStringLiteral("LE1"),
                                       QStringLiteral("30"),
                                       QStringLiteral("200"),
                                       QStringLiteral("100"),
                                       QStringLiteral("Tekst [doty]"),
                                       QStringLiteral("Podpis"),
                                       QStringLiteral("CHECKBOX"),
                                       QStringLiteral("Check2"),
                                       QStringLiteral("20"),
                                       QStringLiteral("250"),
                                       QStringLiteral("Pierścień"),
                                       QStringLiteral("cbUnchecked"),
                                       QStringLiteral("EndControls"),
                                       QStringLiteral("5"),
                                       QStringLiteral("u1"),
                                       QStringLiteral("u2"),
                                       QStringLiteral("u3"),
                                       QStringLiteral("u4"),
                                       QStringLiteral("u5")});
    Konfiguracja(QStringLiteral("B"), Zwykla("B"));
    Konfiguracja(QStringLiteral("C"), Zwykla("C"));
    // The same name listed twice still gives one page.
    forma->CLB_Typy->addItem(QStringLiteral("B")); // listed twice: still one page
    // File written but not listed, so K6 gets no configuration page and is named in the question.
    Konfiguracja(QStringLiteral("D"), Zwykla("D"), false);
    for (const auto& [ozn, konf] : std::vector<std::pair<std::string, std::string>>{
             {"K1", "A"}, {"K2", "B"}, {"K3", "A"}, {"K4", "C"}, {"K5", "B"}, {"K6", "D"}}) {
        Zaznacz(Studnia(ozn, konf));
    }
    Skladowe(true, true, true);
    s.dialogi.answerQuestion(true);
    forma->MenuRaport_ZSClick();
    // K6's configuration is not in the project's list: it gets no page, and the user was told.
    EXPECT_EQ(s.dialogi.texts(Kind::Question),
              QStringList{QStringLiteral("Studnie z niepełnymi danymi: K6 (brak konfiguracji „D” w projekcie).\n"
                                         "Czy mimo to utworzyć raport?")});
    // Expected order: contact page, then configuration pages A, B, C, then clocks for all six
    // manholes, which is two naStr3 pages.
    const auto& strony = OstatniPodglad();
    QStringList szablony;
    for (const auto& p : strony) {
        szablony.append(p.templateName);
    }
    EXPECT_EQ(szablony,
              (QStringList{"Kontakt.fr3", "Raport.fr3", "Raport.fr3", "Raport.fr3", "naStr3.fr3", "naStr3.fr3"}));
    ASSERT_EQ(strony.size(), 6u);
    // The window's list of added configurations names exactly those that got a page.
    EXPECT_EQ(Pozycje(forma->LB_DodaneDoZest), (QStringList{"A", "B", "C"}));
    EXPECT_TRUE(Teksty(strony[0]).contains(QStringLiteral("ZAMAWIAJĄCY:")));

    const QStringList a = Teksty(strony[1]);
    // A's page lists its manholes joined as "K1, K3".
    for (const char* t : {"A", "u1", "u2", "u3", "K1, K3", "KRÓĆCE KINETY:", "Adapter", "D400"}) {
        EXPECT_TRUE(a.contains(QString::fromUtf8(t))) << t;
    }
    EXPECT_FALSE(a.contains(QStringLiteral("u4")));
    // A text from the file is printed as it stands, brackets and all.
    EXPECT_TRUE(a.contains(QStringLiteral("Tekst [doty]")));
    EXPECT_TRUE(Teksty(strony[2]).contains(QStringLiteral("K2, K5")));
    EXPECT_TRUE(Teksty(strony[3]).contains(QStringLiteral("K4")));

    const auto pola = Obiekty(strony[1], ReportObjectKind::CheckBox);
    ASSERT_EQ(pola.size(), 2u);
    // The greyed checkbox ("cbGrayed") prints ticked; the "cbUnchecked" one does not.
    EXPECT_TRUE(pola[0].checked); // a grayed box prints ticked
    EXPECT_FALSE(pola[1].checked);
    const auto dodane = Obiekty(strony[1], ReportObjectKind::Text);
    // Literal texts in record order: the label, the caption "Adapter", D400, the edit's text and
    // the caption "Pierścień".
    ASSERT_EQ(dodane.size(), 5u);
    EXPECT_EQ(dodane[4].text, QStringLiteral("Pierścień"));
    EXPECT_EQ(dodane[2].text, QStringLiteral("D400"));
    // Combobox at (124, 115): x is 124·1.11 = 137.64 and y is 115+113 = 228. The edit at top 200
    // lands at 200+114 = 314.
    EXPECT_NEAR(dodane[2].rect.left() - Margines.x(), 124 * 1.11, 1e-9);
    EXPECT_NEAR(dodane[2].rect.top() - Margines.y(), 115 + 113, 1e-9);
    EXPECT_NEAR(dodane[3].rect.top() - Margines.y(), 200 + 114, 1e-9);
}

// A manhole naming its configuration in other letters' case gets that configuration's page; two configurations
// whose names differ only in case each get their own page with their own manholes.
TEST_F(RaportCzesci, NazwyKonfiguracjiWInnejWielkosciLiterIBliznieta)
{
    // A configuration whose only record is a label, so each variant's page is recognised by its
    // label text.
    const auto wariant = [](const char* nazwa, const char* opis) {
        return QStringList{QString::fromUtf8(nazwa), QStringLiteral("Raport.fr3"), QStringLiteral("LABEL"),
                           QStringLiteral("Lab1"),   QStringLiteral("20"),         QStringLiteral("83"),
                           QString::fromUtf8(opis),  QStringLiteral("EndControls"), QStringLiteral("0")};
    };
    // Listed as a folder lists them: "BETON" before "Beton".
    Konfiguracja(QStringLiteral("BETON"), wariant("BETON", "WARIANT DUŻY"));
    // The manholes name "Beton" (S1, S4), "BETON" (S2, S6), and "DUZA" or "duza" (S3, S5). An
    // exact-case name goes to its own configuration, and "Duza" is found whatever the case.
    Konfiguracja(QStringLiteral("Beton"), wariant("Beton", "WARIANT MAŁY"));
    Konfiguracja(QStringLiteral("Duza"), Zwykla("Duza"));
    for (const auto& [ozn, konf] : std::vector<std::pair<std::string, std::string>>{
             {"S1", "Beton"}, {"S2", "BETON"}, {"S3", "DUZA"}, {"S4", "Beton"}, {"S5", "duza"}, {"S6", "BETON"}}) {
        Zaznacz(Studnia(ozn, konf));
    }
    Skladowe(false, true, false);
    forma->MenuRaport_ZSClick();
    // Every manhole found a configuration, so nothing is asked.
    EXPECT_TRUE(s.dialogi.texts(Kind::Question).isEmpty());
    // Pages follow the order in which selected manholes first name a configuration (S1 Beton, S2
    // BETON, S3 DUZA), not the list's order.
    EXPECT_EQ(Pozycje(forma->LB_DodaneDoZest), (QStringList{"Beton", "BETON", "Duza"}));
    const auto& strony = OstatniPodglad();
    ASSERT_EQ(strony.size(), 3u);
    const QStringList oczekiwane[] = {{"Beton", "WARIANT MAŁY", "S1, S4"},
                                      {"BETON", "WARIANT DUŻY", "S2, S6"},
                                      {"Duza", "S3, S5"}};
    for (size_t i = 0; i < 3; ++i) {
        const QStringList t = Teksty(strony[i]);
        for (const QString& o : oczekiwane[i]) {
            EXPECT_TRUE(t.contains(o)) << i << " " << o.toStdString() << ": " << t.join(u'|').toStdString();
        }
    }
    // The "Beton" page must not carry the label of its twin.
    EXPECT_FALSE(Teksty(strony[0]).contains(QStringLiteral("WARIANT DUŻY")));
}

// The contact page prints what this window's contact panel holds: another running program may have written the
// per-user file since, or removed it.
TEST_F(RaportCzesci, KontaktZOknaIKontaktPrzedZegarami)
{
    // The window's panel holds one order number and the file another; the page prints the
    // window's.
    forma->findChild<QLineEdit*>(QStringLiteral("LE_Bet_TypStud22"))->setText(QStringLiteral("ZK/2024/117"));
    Kontakty({QStringLiteral("Telbra KWT-NV : Dane Kontaktowe"), QStringLiteral("Kontakt.fr3"),
              QStringLiteral("LABELEDEDIT"), QStringLiteral("LE_Bet_TypStud22"), QStringLiteral("142"),
              QStringLiteral("39"), QStringLiteral("100"), QStringLiteral("ZK/2024/118-B"), QStringLiteral(" "),
              QStringLiteral("EndControls")});
    Zaznacz(Studnia("K1"));
    Skladowe(true, false, false);
    forma->MenuRaport_ZSClick();
    ASSERT_EQ(OstatniPodglad().size(), 1u);
    EXPECT_EQ(OstatniPodglad()[0].templateName, QStringLiteral("Kontakt.fr3"));
    const QStringList t = Teksty(OstatniPodglad()[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("ZK/2024/117")));
    EXPECT_TRUE(t.contains(QStringLiteral("NUMER ZAMÓWIENIA:")));
    EXPECT_FALSE(t.contains(QStringLiteral("ZK/2024/118-B")));
    // With the file removed, the contact page is still printed from the panel in the next run.
    QFile::remove(PlikKontaktow);

    Skladowe(true, false, true);
    // Studnia's default configuration "A" is not listed here, so the clock run asks; "yes" lets it
    // go on.
    s.dialogi.answerQuestion(true); // "A" is not in the project's list
    forma->MenuRaport_ZSClick();
    ASSERT_EQ(OstatniPodglad().size(), 2u);
    EXPECT_EQ(OstatniPodglad()[0].templateName, QStringLiteral("Kontakt.fr3"));
    EXPECT_EQ(OstatniPodglad()[1].templateName, QStringLiteral("naStr1.fr3"));
}

// A configuration that cannot be used (its file gone, its names disagreeing, its file damaged) is named in the
// question and costs only its own page: the order goes on, and no page carries a name its manholes do not.
TEST_F(RaportCzesci, KonfiguracjaNieDoUzyciaTraciTylkoSwojaStrone)
{
    // Three unusable cases: "Zgubiona" is listed without a file, "Pierwsza.stp" holds a
    // configuration named "Druga", and "Zepsuta.stp" is not an archive at all.
    Konfiguracja(QStringLiteral("A"), Zwykla("A"));
    forma->CLB_Typy->addItem(QStringLiteral("Zgubiona")); // listed, but its file is gone
    Konfiguracja(QStringLiteral("Pierwsza"), Zwykla("Druga"));
    {
        QFile zepsuta(FolderTypyStudni + QStringLiteral("Zepsuta.stp"));
        ASSERT_TRUE(zepsuta.open(QIODevice::WriteOnly));
        zepsuta.write("to nie jest archiwum");
    }
    forma->CLB_Typy->addItem(QStringLiteral("Zepsuta"));
    for (const auto& [ozn, konf] : std::vector<std::pair<std::string, std::string>>{
             {"K1", "Zgubiona"}, {"K2", "Pierwsza"}, {"K3", "A"}, {"K4", "Zepsuta"}}) {
        Zaznacz(Studnia(ozn, konf));
    }
    Skladowe(false, true, true);
    s.dialogi.answerQuestion(true);
    // Run through runHandler with the scripted dialogs, and no error dialog is expected: each
    // unusable configuration appears only as an entry in the question.
    platform::runHandler(s.dialogi, [&] { forma->MenuRaport_ZSClick(); });
    EXPECT_EQ(s.dialogi.texts(Kind::Question),
              QStringList{QStringLiteral("Studnie z niepełnymi danymi: K1 (brak konfiguracji „Zgubiona” w projekcie), "
                                         "K2 (nie można użyć konfiguracji „Pierwsza”), "
                                         "K4 (nie można użyć konfiguracji „Zepsuta”).\n"
                                         "Czy mimo to utworzyć raport?")});
    EXPECT_TRUE(s.dialogi.texts(Kind::Error).isEmpty());
    QStringList szablony;
    for (const auto& p : OstatniPodglad()) {
        szablony.append(p.templateName);
        EXPECT_FALSE(Teksty(p).contains(QStringLiteral("Druga")));
    }
    // Only A's page (with K3) remains among the configuration pages. The clocks still cover all
    // four manholes, three on naStr3 and one on naStr1.
    EXPECT_EQ(szablony, (QStringList{"Raport.fr3", "naStr3.fr3", "naStr1.fr3"}));
    EXPECT_EQ(Pozycje(forma->LB_DodaneDoZest), QStringList{QStringLiteral("A")});
    EXPECT_TRUE(Teksty(OstatniPodglad()[0]).contains(QStringLiteral("K3")));
}

TEST_F(RaportCzesci, PanelSkladowychZamykaSie)
{
    forma->Menu_KonfRaportuClick();
    // isVisibleTo tests visibility relative to the window, which holds whether or not the window
    // itself is on screen.
    EXPECT_TRUE(forma->Panel_Konfig->isVisibleTo(forma.get()));
    forma->ButZamknijKonfig->click();
    EXPECT_FALSE(forma->Panel_Konfig->isVisibleTo(forma.get()));
}

} // namespace
