// projekt_test.cpp: the project's text member against a file written by Free Pascal, the round trip of every
// stored field, what the reader rebuilds, and malformed members that must leave the current project as it was.
#include "common/pliki.h"
#include "network/mcObiekty.h"

#include "platform/textfile.h"

#include <gtest/gtest.h>

#include <QFile>

#include <bit>
#include <cmath>
#include <cstring>
#include <ctime>
#include <numbers>

using platform::InOutError;
using platform::LineReader;
using platform::LineWriter;

namespace {

// Joins the fixture folder given by KWT_FIXTURES, the "network" subfolder and the name, which is
// read as UTF-8 so that non-ASCII names keep their letters.
QString Fixture(const char* nazwa)
{
    return QStringLiteral(KWT_FIXTURES "/network/") + QString::fromUtf8(nazwa);
}

// Reinterprets the 64 bits as a double, so a value can be set to exact bits with no rounding from
// a decimal literal.
double D(uint64_t bity)
{
    return std::bit_cast<double>(bity);
}

// Reorders the arguments into TWloty's member order: the call takes the diameter first, the
// aggregate wants designation and type first.
TWloty Wlot(double dn, const char* ozn, const char* typ, double rzD, double kat)
{
    return TWloty{ozn, typ, dn, rzD, kat};
}

// Builds one element from its common fields; xy is read in X,Y pairs with Z set to 0, so {0, 0,
// 30, 0, 30, 40} gives three points and an odd trailing value is dropped because the loop needs i
// + 1 inside the vector.
std::unique_ptr<GElement> Element(uint8_t rodzaj, int32_t warstwa, TRect ramka, uint8_t grubosc, TColor kolor,
                                  int32_t styl, double skalaWzoru, double skalaTypu, std::vector<double> xy)
{
    auto el = std::make_unique<GElement>();
    el->Rodzaj = rodzaj;
    el->Warstwa = warstwa;
    el->Ramka = ramka;
    el->GruboscPiora = grubosc;
    el->KolorPiora = kolor;
    el->StylPiora = styl;
    el->SkalaWzoru = skalaWzoru;
    el->SkalaTypuLinii = skalaTypu;
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        el->Punkty.push_back(DPunkt{xy[i], xy[i + 1], 0.0});
    }
    return el;
}

// The small project that tests/tools/fpc_projekt/fpc_projekt.pas writes; the values must stay the same there.
void Projekt()
{
    // Cleared so that the two manholes built here are the only ones, whatever the globals held
    // before.
    TablicaStudni.clear();
    auto s1 = std::make_unique<TWezel>();
    // Puts every field into its reset state before the stored ones are set, so the fields left
    // alone here have known values on both sides of a round trip.
    s1->Zeruj();
    s1->X = 1234;
    s1->Y = -42;
    s1->Punkt = DPunkt{1234.5, -42.25, 0.0};
    s1->rzT = 121.5;
    s1->rzD = 118.75;
    s1->ozn = "S1 Łódź";
    s1->typ = "Studnia DN1000 żelbetowa";
    s1->Konfiguracja = "Łódź";
    s1->DN = "1000";
    s1->WlotyZegar[0] = Wlot(200.0, "", "PVC-U lita", 118.75, 0.0);
    s1->WlotyZegar[1] = Wlot(160.0, "W1", "PP ścianka strukturalna", 119.0, 90.5);
    s1->WlotyPrefabr[0] = Wlot(250.0, "", "Kamionka", D(0x3FD5555555555555), 0.0);
    s1->WlotyPrefabr[3] = Wlot(315.0, "W3", "PE", 118.0625, -45.0);
    TablicaStudni.push_back(std::move(s1));

    auto s2 = std::make_unique<TWezel>();
    s2->Zeruj();
    s2->Rodzaj = 3;
    s2->X = 0;
    s2->Y = 7;
    s2->Punkt = DPunkt{0.1, 7.0, 0.0};
    // Negative zero and a value near the top of the double range: the bit-for-bit comparisons fail
    // if the written text loses the sign of zero or the exponent.
    s2->rzT = -0.0;
    s2->rzD = 1e300;
    s2->ozn = "Ż-2";
    s2->typ = "Zbiornik";
    s2->Konfiguracja = "Studnia_Ż";
    s2->DN = "1200";
    s2->RodzajKinety = 1;
    s2->KinetaPrefabr = "Kineta 90° ąę";
    s2->WlotyPrefabr[0] = Wlot(400.0, "", "GRP", 2.5, 0.0);
    s2->WlotyPrefabr[1] = Wlot(200.0, "A", "PVC", 3.25, 270.0);
    TablicaStudni.push_back(std::move(s2));

    // With JestWektor set and a map present the member gets the "Jest" section; the rotation 12.6
    // is written as the whole degree 13, which is why reading gives 13.0 below.
    PodkladMapy->JestWektor = 1;
    PodkladMapy->KatWektora = 12.6;
    PodkladMapy->Wektor = std::make_unique<GGrafika>();
    auto& el = PodkladMapy->Wektor->Elementy;

    // Kinds 1 to 13 and 50 each appear once, so the map holds 14 elements; this one is a single
    // point.
    el.push_back(Element(1, 3, {10, 20, 10, 20}, 1, 255, 0, 1.0, 0.0, {10, 20}));

    auto linia = Element(2, -1, {0, 0, 100, 50}, 2, 65280, 1, 2.5, 1.5, {0, 0, 100, 50});
    linia->WzorLinii = {15.0f, 5.0f};
    linia->WzorTypuLinii = {0.1f, 2.25f, -2.5f};
    linia->NazwaTypuLinii = "KRESKOWA";
    el.push_back(std::move(linia));

    auto lamana = Element(3, 0, {0, 0, 30, 40}, 1, 0, 2, 1.0, 1.0, {0, 0, 30, 0, 30, 40});
    lamana->Promien = 12.5;
    el.push_back(std::move(lamana));

    auto prostokat = Element(4, 0, {0, 0, 100, 50}, 1, 0, 3, 1.0, 1.0, {0, 0, 100, 0, 100, 50, 0, 50});
    prostokat->SkalaKreskowania = 100;
    prostokat->KolorWypelnienia = 16777215;
    prostokat->StylPedzla = 1;
    prostokat->Srodek = DPunkt{50, 25, 0};
    el.push_back(std::move(prostokat));

    // The ellipse gets no points here: the reader rebuilds 60 of them from the centre, radii and
    // rotation.
    auto elipsa = Element(5, 0, {160, 80, 240, 120}, 1, 0, 4, 1.0, 1.0, {});
    elipsa->SkalaKreskowania = 100;
    elipsa->KolorWypelnienia = 33023;
    elipsa->StylPedzla = 5;
    elipsa->Obrot = 30;
    elipsa->Srodek = DPunkt{200, 100, 0};
    elipsa->Promienie = DPunkt{40, 20, 0};
    el.push_back(std::move(elipsa));

    auto wielokat = Element(6, 0, {0, 0, 10, 10}, 1, 0, 5, 1.0, 1.0, {0, 0, 10, 0, 5, 10});
    // A negative hatch scale and a large negative colour check that signed values pass through the
    // text unchanged.
    wielokat->SkalaKreskowania = -3;
    wielokat->KolorWypelnienia = -2147483643;
    wielokat->StylPedzla = 6;
    wielokat->Obrot = 45;
    wielokat->Srodek = DPunkt{1.0 / 3.0, -0.0, 0};
    el.push_back(std::move(wielokat));

    el.push_back(Element(7, 0, {0, 0, 0, 0}, 1, 0, 7, 1.0, 1.0, {0, 0, 20, 10, 4, 4}));

    // An exact bit pattern, so that the middle point of the arc is compared to the last bit.
    const double r = D(0x4035355339059327);
    auto luk = Element(8, 2, {0, 0, 30, 30}, 3, 16711680, 0, 1.0, 1.0, {30, 0, r, r, 0, 30});
    luk->Promien = 30.0;
    luk->NazwaTypuLinii = "Łuk";
    el.push_back(std::move(luk));

    el.push_back(Element(9, 0, {0, 0, 0, 0}, 1, 0, 2, 1.0, 1.0, {0, 0, 20, 20, 20, 10, 10, 20}));
    el.push_back(Element(10, 0, {0, 0, 0, 0}, 1, 0, 0, 1.0, 1.0, {0, 0, 20, 20, 20, 10, 10, 20}));

    auto tekst = Element(11, 0, {5, 5, 60, 30}, 1, 128, 0, 0.0, 0.0, {5, 5, 5, 30, 60, 30, 60, 5});
    tekst->Obrot = 15;
    tekst->KatTekstu = 3450;
    tekst->OrientacjaTekstu = 900;
    // The whole and the real height agree, because the reader sets the real height from the whole
    // one and would otherwise not match this project.
    tekst->WysokoscZaokraglona = 25;
    tekst->WysokoscTekstu = 25.0;
    tekst->WagaCzcionki = 400;
    tekst->Podkreslenie = 1;
    tekst->Kursywa = 1;
    tekst->ZestawZnakow = 238;
    tekst->TrybTekstu = 1;
    // The brush of a text element is not stored; 1 is what the reader gives back, checked in
    // PorownajElement.
    tekst->StylPedzla = 1;
    tekst->NazwaCzcionki = "Arial Narrow";
    tekst->Tekst = "Rzędna 118,75 m n.p.m.";
    el.push_back(std::move(tekst));

    el.push_back(Element(12, 0, {0, 0, 40, 10}, 1, 0, 0, 1.0, 1.0, {0, 0, 40, 0, 40, -10, 0, -10, 2, -2}));
    el.push_back(
        Element(13, 0, {0, 0, 100, 10}, 1, 0, 0, 1.0, 1.0, {0, 0, 100, 0, 5, 2, 5, -2, 95, 2, 95, -2, 50, 10}));
    // A kind outside 1 to 13, with no points, to check that the member still carries it.
    el.push_back(Element(50, 0, {0, 0, 0, 0}, 1, 0, 0, 1.0, 1.0, {}));
}

// Reals compared bit for bit, so that -0.0 and the last digit count.
#define EXPECT_BITS(a, b) EXPECT_EQ(std::bit_cast<uint64_t>(double(a)), std::bit_cast<uint64_t>(double(b))) << #a

void PorownajWloty(const std::array<TWloty, 6>& a, const std::array<TWloty, 6>& b)
{
    // Each of the six outlet slots is compared, empty ones included, so a slot that shifts shows
    // up.
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].ozn, b[i].ozn);
        EXPECT_EQ(a[i].typ, b[i].typ);
        EXPECT_BITS(a[i].DN, b[i].DN);
        EXPECT_BITS(a[i].rzD, b[i].rzD);
        EXPECT_BITS(a[i].kat, b[i].kat);
    }
}

// Every stored field of a manhole, and the reset values of a few that are not stored.
void PorownajStudnie(const TWezel& a, const TWezel& b)
{
    EXPECT_EQ(a.Rodzaj, b.Rodzaj);
    EXPECT_EQ(a.X, b.X);
    EXPECT_EQ(a.Y, b.Y);
    EXPECT_BITS(a.Punkt.X, b.Punkt.X);
    EXPECT_BITS(a.Punkt.Y, b.Punkt.Y);
    EXPECT_BITS(a.rzT, b.rzT);
    EXPECT_BITS(a.rzD, b.rzD);
    EXPECT_EQ(a.ozn, b.ozn);
    EXPECT_EQ(a.typ, b.typ);
    EXPECT_EQ(a.Konfiguracja, b.Konfiguracja);
    EXPECT_EQ(a.DN, b.DN);
    EXPECT_EQ(a.RodzajKinety, b.RodzajKinety);
    EXPECT_EQ(a.KinetaPrefabr, b.KinetaPrefabr);
    PorownajWloty(a.WlotyZegar, b.WlotyZegar);
    PorownajWloty(a.WlotyPrefabr, b.WlotyPrefabr);
    // Colour and label offset are not in the member, so b, the manhole read back, is checked
    // against their reset values rather than against a.
    EXPECT_EQ(b.Kolor, KolorWezla);
    EXPECT_EQ(b.OpisDX, 0);
}

// Every stored field of an element; b is the one read back. Points are compared unless the kind rebuilds them.
void PorownajElement(const GElement& a, const GElement& b)
{
    EXPECT_EQ(a.Rodzaj, b.Rodzaj);
    EXPECT_EQ(a.Warstwa, b.Warstwa);
    EXPECT_EQ(a.Ramka, b.Ramka);
    EXPECT_EQ(a.GruboscPiora, b.GruboscPiora);
    EXPECT_EQ(a.KolorPiora, b.KolorPiora);
    EXPECT_EQ(a.StylPiora, b.StylPiora);
    EXPECT_BITS(a.SkalaWzoru, b.SkalaWzoru);
    EXPECT_BITS(a.SkalaTypuLinii, b.SkalaTypuLinii);
    EXPECT_EQ(a.WzorLinii, b.WzorLinii);
    EXPECT_EQ(a.WzorTypuLinii, b.WzorTypuLinii);
    // Polylines, lines and arcs carry a radius and a line-type name; kinds 4, 5 and 6 carry the
    // fill fields, and only the ellipse has radii.
    const bool linie = a.Rodzaj == 2 || a.Rodzaj == 3 || a.Rodzaj == 8;
    const bool wypelnienie = a.Rodzaj == 4 || a.Rodzaj == 5 || a.Rodzaj == 6;
    if (linie) {
        EXPECT_BITS(a.Promien, b.Promien);
        EXPECT_EQ(a.NazwaTypuLinii, b.NazwaTypuLinii);
    }
    if (wypelnienie) {
        EXPECT_EQ(a.SkalaKreskowania, b.SkalaKreskowania);
        EXPECT_EQ(a.KolorWypelnienia, b.KolorWypelnienia);
        EXPECT_EQ(a.StylPedzla, b.StylPedzla);
        EXPECT_EQ(a.Obrot, b.Obrot);
        EXPECT_BITS(a.Srodek.X, b.Srodek.X);
        EXPECT_BITS(a.Srodek.Y, b.Srodek.Y);
    }
    if (a.Rodzaj == 5) {
        EXPECT_BITS(a.Promienie.X, b.Promienie.X);
        EXPECT_BITS(a.Promienie.Y, b.Promienie.Y);
    }
    if (a.Rodzaj == 11) {
        EXPECT_EQ(a.Obrot, b.Obrot);
        EXPECT_EQ(a.KatTekstu, b.KatTekstu);
        EXPECT_EQ(a.OrientacjaTekstu, b.OrientacjaTekstu);
        EXPECT_EQ(a.WysokoscZaokraglona, b.WysokoscZaokraglona);
        EXPECT_EQ(a.SzerokoscZnaku, b.SzerokoscZnaku);
        EXPECT_EQ(a.WagaCzcionki, b.WagaCzcionki);
        EXPECT_EQ(a.Podkreslenie, b.Podkreslenie);
        EXPECT_EQ(a.Przekreslenie, b.Przekreslenie);
        EXPECT_EQ(a.Kursywa, b.Kursywa);
        EXPECT_EQ(a.ZestawZnakow, b.ZestawZnakow);
        EXPECT_EQ(a.TrybTekstu, b.TrybTekstu);
        EXPECT_EQ(a.NazwaCzcionki, b.NazwaCzcionki);
        EXPECT_EQ(a.Tekst, b.Tekst);
        // After reading, a text element's brush is always 1 and its real height is the whole
        // height as a double.
        EXPECT_EQ(b.StylPedzla, 1);
        EXPECT_EQ(b.WysokoscTekstu, double(a.WysokoscZaokraglona));
    }
    if (!linie && !wypelnienie && a.Rodzaj != 11) {
        // Kinds without their own lines come back with the zero state, not the element defaults.
        EXPECT_EQ(b.StylPedzla, 0);
        EXPECT_EQ(b.TrybTekstu, 0);
        EXPECT_TRUE(b.NazwaCzcionki.empty());
    }
    // The ellipse's points are rebuilt and not stored, so only other kinds have their points
    // compared; ASSERT_EQ on a size mismatch leaves this helper before indexing past the shorter
    // list.
    if (a.Rodzaj != 5) {
        ASSERT_EQ(a.Punkty.size(), b.Punkty.size());
        for (size_t i = 0; i < a.Punkty.size(); ++i) {
            EXPECT_BITS(a.Punkty[i].X, b.Punkty[i].X);
            EXPECT_BITS(a.Punkty[i].Y, b.Punkty[i].Y);
        }
    }
}

// The manholes and the map now in the globals against a project read back.
void PorownajZBiezacym(const std::vector<std::unique_ptr<TWezel>>& studnie, const GGrafika& wektor)
{
    // Expected values come from the arguments and the read-back ones from the globals; a count
    // mismatch stops the helper before indexing.
    ASSERT_EQ(TablicaStudni.size(), studnie.size());
    for (size_t i = 0; i < studnie.size(); ++i) {
        SCOPED_TRACE("manhole " + std::to_string(i));
        PorownajStudnie(*studnie[i], *TablicaStudni[i]);
    }
    ASSERT_TRUE(PodkladMapy->Wektor);
    const auto& el = PodkladMapy->Wektor->Elementy;
    ASSERT_EQ(el.size(), wektor.Elementy.size());
    for (size_t i = 0; i < el.size(); ++i) {
        SCOPED_TRACE("element " + std::to_string(i));
        PorownajElement(*wektor.Elementy[i], *el[i]);
    }
}

// Writes the current globals into memory through ZapiszProjekt and returns the bytes.
QByteArray Zapisz()
{
    LineWriter w;
    ZapiszProjekt(w);
    return w.data();
}

// Reads a member from bytes into the globals through CzytajProjekt, which raises InOutError on a
// malformed member.
void Czytaj(const QByteArray& tekst)
{
    LineReader r = LineReader::fromBytes(tekst);
    CzytajProjekt(r);
}

// Moves the current manholes and map out of the globals, leaving an empty project behind.
struct Stan {
    std::vector<std::unique_ptr<TWezel>> Studnie;
    std::unique_ptr<GGrafika> Wektor;
};

Stan Zabierz()
{
    // The moved-from vector is only known to be valid, so clear() makes it empty; the three flags
    // are reset so a later test can see that a read sets them again.
    Stan s{std::move(TablicaStudni), std::move(PodkladMapy->Wektor)};
    TablicaStudni.clear();
    PodkladMapy->JestWektor = 0;
    PodkladMapy->Pokaz = 0;
    PodkladMapy->Zaimportowany = 0;
    return s;
}

class ProjektTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Each test starts from freshly initialised globals with defaults; TearDown reinitialises
        // them so no manholes or map leak into the next test.
        InicjujObiekty(5);
        UstawDomyslne(5);
    }
    void TearDown() override { InicjujObiekty(5); }
};

// ---- the member written by Free Pascal ----

TEST_F(ProjektTest, MemberMatchesPascalWritelnByteForByte)
{
    const QByteArray pascal = WczytajPlik(Fixture("projekt_fpc.kw"));
    // A missing or empty fixture fails here rather than being compared as an empty member.
    ASSERT_FALSE(pascal.isEmpty());
    Projekt();
    EXPECT_EQ(Zapisz(), pascal);

    // Reading Pascal's file gives every stored field, and writing what was read gives the same bytes.
    Stan wzor = Zabierz();
    Czytaj(pascal);
    PorownajZBiezacym(wzor.Studnie, *wzor.Wektor);
    // The stored rotation is the whole degree, so 12.6 comes back as 13.0.
    EXPECT_EQ(PodkladMapy->KatWektora, 13.0);
    EXPECT_EQ(PodkladMapy->JestWektor, 1);
    EXPECT_EQ(PodkladMapy->Zaimportowany, 1);
    EXPECT_EQ(PodkladMapy->Pokaz, 1);
    EXPECT_EQ(Zapisz(), pascal);
}

TEST_F(ProjektTest, EllipseComesBackAsSixtyPointsTurnedAboutItsCentre)
{
    Czytaj(WczytajPlik(Fixture("projekt_fpc.kw")));
    // Index 4 is the fifth element built by Projekt, the ellipse.
    const GElement& e = *PodkladMapy->Wektor->Elementy[4];
    ASSERT_EQ(e.Rodzaj, 5);
    ASSERT_EQ(e.Punkty.size(), 60u);
    // The rotation of 30 degrees from Obrot, in radians.
    const double t = 30.0 * std::numbers::pi / 180.0;
    for (int m : {0, 15, 30, 45, 59}) {
        // Point m lies at m times 6 degrees, so 60 points go once round; e.g. m = 0 gives dx 40,
        // dy 0 and the point (200 + 40 cos 30°, 100 + 40 sin 30°) = (234.64, 120).
        const double a = m * 6.0 * std::numbers::pi / 180.0;
        const double dx = 40.0 * std::cos(a);
        const double dy = 20.0 * std::sin(a);
        EXPECT_NEAR(e.Punkty[m].X, 200.0 + dx * std::cos(t) - dy * std::sin(t), 1e-9) << m;
        EXPECT_NEAR(e.Punkty[m].Y, 100.0 + dx * std::sin(t) + dy * std::cos(t), 1e-9) << m;
    }
}

// ---- round trip in memory ----

TEST_F(ProjektTest, RoundTripKeepsStoredFieldsAndMapsStylesThroughTheirCodes)
{
    Projekt();
    // Every pen style the codes carry, and the ones they do not: 6 and anything beyond come back as 0.
    const std::vector<std::pair<int32_t, int32_t>> piora = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4},
                                                            {5, 5}, {6, 0}, {7, 7}, {8, 0}, {-1, 0}};
    const std::vector<std::pair<int32_t, int32_t>> pedzle = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4},
                                                             {5, 5}, {6, 6}, {7, 7}, {8, 0}, {99, 0}};
    auto& el = PodkladMapy->Wektor->Elementy;
    el.clear();
    for (size_t i = 0; i < piora.size(); ++i) {
        // A rectangle per style pair, its layer set to the pair's index; the four coordinates give
        // two points, and 1/3 must come back exactly.
        auto e = Element(4, int32_t(i), {1, 2, 3, 4}, 1, 0, piora[i].first, 1.0, 1.0, {0.5, 0.25, 1.0 / 3.0, 7});
        e->StylPedzla = pedzle[i].first;
        el.push_back(std::move(e));
    }
    // A text element: the brush is not stored, the real height follows the whole one.
    auto t = Element(11, 0, {0, 0, 1, 1}, 1, 0, 0, 1.0, 1.0, {0, 0, 0, 1, 1, 1, 1, 0});
    // Height 2.7 with whole height 3 must come back as 3.0, and brush 0 as 1.
    t->WysokoscTekstu = 2.7;
    t->WysokoscZaokraglona = 3;
    t->StylPedzla = 0;
    el.push_back(std::move(t));
    // Strings with line breaks stay on one line each.
    TablicaStudni[0]->ozn = "A\r\nB";

    // The text is written before the globals are emptied, so the read starts from an empty
    // project.
    const QByteArray tekst = Zapisz();
    Stan wzor = Zabierz();
    Czytaj(tekst);
    ASSERT_EQ(PodkladMapy->Wektor->Elementy.size(), piora.size() + 1);
    for (size_t i = 0; i < piora.size(); ++i) {
        const GElement& e = *PodkladMapy->Wektor->Elementy[i];
        EXPECT_EQ(e.StylPiora, piora[i].second) << "pen " << piora[i].first;
        EXPECT_EQ(e.StylPedzla, pedzle[i].second) << "brush " << pedzle[i].first;
        EXPECT_EQ(e.Punkty.size(), 2u);
        EXPECT_EQ(e.Punkty[1].X, 1.0 / 3.0);
    }
    const GElement& tt = *PodkladMapy->Wektor->Elementy.back();
    EXPECT_EQ(tt.WysokoscTekstu, 3.0);
    EXPECT_EQ(tt.StylPedzla, 1);
    // The CR LF inside the designation is written as two spaces, so the member keeps one line per
    // field.
    EXPECT_EQ(TablicaStudni[0]->ozn, "A  B");
    EXPECT_EQ(TablicaStudni[1]->KinetaPrefabr, "Kineta 90° ąę");
    // Manhole 2 is compared in full; manhole 1 differs only in its edited designation.
    PorownajStudnie(*wzor.Studnie[1], *TablicaStudni[1]);
}

TEST_F(ProjektTest, SmallProjectsAndTheRotationLine)
{
    // An empty project without a vector map: six lines, the raster map's rotation to the whole degree.
    PodkladMapy->KatRastra = -89.5;
    EXPECT_EQ(Zapisz(), QByteArray("KWT-NV : Projekt\r\nStudnie\r\n0\r\nPodklad\r\nBrak\r\n-90\r\n"));
    PodkladMapy->KatRastra = 0.0;
    // Set before reading a member without a vector map, to show that such a read leaves the vector
    // rotation as it was.
    PodkladMapy->KatWektora = 7.0;
    Czytaj("KWT-NV : Projekt\r\nStudnie\r\n0\r\nPodklad\r\nBrak\r\n-90\r\n");
    EXPECT_EQ(PodkladMapy->KatRastra, -90.0);
    EXPECT_EQ(PodkladMapy->KatWektora, 7.0);
    EXPECT_EQ(PodkladMapy->JestWektor, 0);

    // A vector map without elements.
    PodkladMapy->JestWektor = 1;
    PodkladMapy->KatWektora = 12.6;
    PodkladMapy->Wektor = std::make_unique<GGrafika>();
    const QByteArray pusta = Zapisz();
    // An empty map is written with its rotation, 12.6 as 13, and the line "Brak elementów" in
    // place of an element count.
    EXPECT_EQ(pusta, QByteArray("KWT-NV : Projekt\r\nStudnie\r\n0\r\nPodklad\r\nJest\r\n13\r\nBrak elementów\r\n"));
    // The flag and the map are cleared so that the read must set them, not keep them.
    PodkladMapy->JestWektor = 0;
    PodkladMapy->Wektor.reset();
    Czytaj(pusta);
    ASSERT_TRUE(PodkladMapy->Wektor);
    EXPECT_TRUE(PodkladMapy->Wektor->Elementy.empty());
    EXPECT_EQ(PodkladMapy->JestWektor, 1);
    EXPECT_EQ(PodkladMapy->Pokaz, 1);
    EXPECT_EQ(PodkladMapy->Zaimportowany, 1);
    EXPECT_EQ(PodkladMapy->KatWektora, 13.0);

    // A rotation that is no number is refused before anything is written.
    PodkladMapy->KatWektora = std::nan("");
    LineWriter w;
    EXPECT_THROW(ZapiszProjekt(w), InOutError);
}

TEST_F(ProjektTest, ReaderTakesTheLaterDiameterAndToleratesOtherLineEnds)
{
    Projekt();
    QByteArray tekst = Zapisz();
    // The first of the two diameter lines of the outlet of manhole 1 (line 17) edited by hand.
    QList<QByteArray> linie = tekst.split('\n');
    // Checks that the line edited is the first diameter line before changing it.
    ASSERT_EQ(linie[16], QByteArray(" 2.0000000000000000E+002\r"));
    // A different value followed by other text; the reader still gives 200 because it takes the
    // later of the two diameter lines.
    linie[16] = " 9.9E+001 rest ignored\r";
    QByteArray zmieniony = linie.join('\n');
    // Every line end becomes a bare LF, which the reader must take as well as CR LF.
    zmieniony.replace("\r\n", "\n");
    Stan wzor = Zabierz();
    Czytaj(zmieniony);
    EXPECT_EQ(TablicaStudni[0]->WlotyZegar[0].DN, 200.0);
    PorownajZBiezacym(wzor.Studnie, *wzor.Wektor);
}

// ---- malformed members ----

TEST_F(ProjektTest, MalformedMemberRaisesAndLeavesTheProjectAsItWas)
{
    Projekt();
    const QByteArray dobry = Zapisz();
    // Offsets in the good text, used to cut it inside the manholes, the elements or the map
    // section; the point search starts at the elements.
    const qsizetype podklad = dobry.indexOf("Podklad");
    const qsizetype elementy = dobry.indexOf("Elementy");
    const qsizetype punkty = dobry.indexOf("Punkty", elementy);

    // Replaces the first occurrence of co at or after od in a copy of the good text; EXPECT_GE
    // reports a pattern the written text no longer has.
    auto zamien = [&](const char* co, const char* na, qsizetype od = 0) {
        QByteArray t = dobry;
        const qsizetype i = t.indexOf(co, od);
        EXPECT_GE(i, 0) << co;
        return t.replace(i, qsizetype(std::strlen(co)), na);
    };
    // Each case must raise InOutError; e.g. "no rotation" keeps podklad + 14 bytes: "Podklad", CR
    // LF, "Jest" and a lone CR, so the rotation line is missing.
    const std::vector<std::pair<const char*, QByteArray>> przypadki = {
        {"malformed real", zamien(" 1.2345000000000000E+003", "1.2345E+003x")},
        {"comma in a real", zamien(" 1.2150000000000000E+002", "121,5")},
        {"real in an integer line", zamien("\r\n1234\r\n", "\r\n1234.5\r\n")},
        {"empty number line", zamien("\r\n-42\r\n", "\r\n\r\n")},
        {"malformed rotation", zamien("Jest\r\n13\r\n", "Jest\r\nxiii\r\n")},
        {"truncated in a manhole", dobry.left(podklad - 40)},
        {"truncated in an element", dobry.left(elementy + 200)},
        {"truncated at the end", dobry.left(dobry.size() - 30)},
        {"no rotation", dobry.left(podklad + 14)},
        {"manhole count of a billion", zamien("Studnie\r\n2\r\n", "Studnie\r\n1000000000\r\n")},
        {"element count of a billion", zamien("Elementy\r\n13\r\n", "Elementy\r\n999999999\r\n")},
        {"point count of a billion", zamien("Punkty\r\n0\r\n", "Punkty\r\n999999999\r\n", punkty)},
        {"dash count of a billion", zamien("\r\n2\r\n 1.500000000E+01", "\r\n999999999\r\n 1.500000000E+01")},
        {"element count below -1", zamien("Elementy\r\n13\r\n", "Elementy\r\n-2\r\n")},
        {"point count below -1", zamien("Punkty\r\n0\r\n", "Punkty\r\n-5\r\n", punkty)},
        {"empty member", QByteArray()},
    };
    for (const auto& [nazwa, tekst] : przypadki) {
        SCOPED_TRACE(nazwa);
        // The current project: one manhole and a one-element map, which a failed read must not touch.
        InicjujObiekty(5);
        auto s = std::make_unique<TWezel>();
        s->ozn = "stara";
        TablicaStudni.push_back(std::move(s));
        PodkladMapy->Wektor = std::make_unique<GGrafika>();
        PodkladMapy->Wektor->Elementy.push_back(std::make_unique<GElement>());
        PodkladMapy->KatRastra = 5.0;
        PodkladMapy->KatWektora = 6.0;
        // Kept to check that a failed read leaves the very same map object, not a copy.
        const GGrafika* mapa = PodkladMapy->Wektor.get();

        // Processor time (of every thread), which the load of other programs does not stretch: a billion of
        // anything made or zeroed for a count takes seconds of it.
        const std::clock_t start = std::clock();
        EXPECT_THROW(Czytaj(tekst), InOutError);
        // Counts of a billion must be refused before anything of that size is made, within one
        // second of processor time.
        EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, 1.0);
        ASSERT_EQ(TablicaStudni.size(), 1u);
        EXPECT_EQ(TablicaStudni[0]->ozn, "stara");
        EXPECT_EQ(PodkladMapy->Wektor.get(), mapa);
        EXPECT_EQ(mapa->Elementy.size(), 1u);
        // Flags keep the values InicjujObiekty gave them, so a failed read has set none of them.
        EXPECT_EQ(PodkladMapy->JestWektor, 0);
        EXPECT_EQ(PodkladMapy->Pokaz, 0);
        EXPECT_EQ(PodkladMapy->KatRastra, 5.0);
        EXPECT_EQ(PodkladMapy->KatWektora, 6.0);
    }
}

} // namespace

// ---- the member in parts ----

// The parts of a larger map, written alone and read on several threads, give the sequential member; where the runs
// do not fit the member (boundaries off an element, counts that do not add up, a broken element) the sequential
// reading decides, with its own error.
TEST_F(ProjektTest, PartsWrittenAndReadInParallelMatchTheSequentialMember)
{
    Projekt();
    auto& lista = PodkladMapy->Wektor->Elementy;
    // Projekt makes 14 elements; 150 copies of each give 14 × 151 = 2114, written as the count
    // line "2113", one less than the number.
    const size_t wzor = lista.size();
    for (int k = 0; k < 150; ++k) {
        for (size_t i = 0; i < wzor; ++i) {
            lista.push_back(std::make_unique<GElement>(*lista[i]));
        }
    }
    const QByteArray caly = Zapisz();

    // Split at 6000, the map gives more than 20 parts, so the parallel path is used on many runs.
    const TCzesciProjektu czesci = PodzielProjekt(6000);
    ASSERT_GT(czesci.Liczba(), 20u);
    QByteArray zCzesci;
    std::vector<uint64_t> poczatki;
    for (size_t i = czesci.Liczba(); i-- > 0;) { // in reverse: no part depends on another
        LineWriter w;
        czesci.Zapisz(i, w);
        // Prepending while walking backwards puts the parts back in order.
        zCzesci.prepend(w.data());
    }
    // The parts joined must be the sequential member byte for byte.
    EXPECT_EQ(zCzesci, caly);
    // Each start is the sum of the sizes of the parts before it, the first being 0.
    for (size_t i = 0, at = 0; i < czesci.Liczba(); ++i) {
        poczatki.push_back(at);
        LineWriter w;
        czesci.Zapisz(i, w);
        at += size_t(w.data().size());
    }

    // Parses with the part starts, installs the result and writes it, so both readings are
    // compared as written bytes.
    auto wynik = [](const QByteArray& tekst, const std::vector<uint64_t>& p) {
        UstawProjekt(ParsujProjekt(tekst, p));
        return Zapisz();
    };
    auto sekwencyjnie = [](const QByteArray& tekst) {
        LineReader r = LineReader::fromBytes(tekst);
        UstawProjekt(ParsujProjekt(r));
        return Zapisz();
    };
    // The project is moved aside and held until the end of the test, so the readings below start
    // from an empty one.
    Stan stan = Zabierz();
    EXPECT_EQ(wynik(caly, poczatki), caly);

    std::vector<uint64_t> przesuniete = poczatki;
    // Moves the sixth start to just past the next line end, so it falls inside an element.
    przesuniete[5] = uint64_t(caly.indexOf("\r\n", qsizetype(przesuniete[5])) + 2);
    std::vector<uint64_t> zNaglowkiem = poczatki;
    // An extra start at byte 10 lies before any element.
    zNaglowkiem.insert(zNaglowkiem.begin() + 1, 10);
    std::vector<uint64_t> nieposortowane = poczatki;
    std::swap(nieposortowane[3], nieposortowane[6]);
    QByteArray mniej = caly;
    // The written elements stay the same while the count says 2001 instead of 2114.
    mniej.replace("Elementy\r\n2113\r\n", "Elementy\r\n2000\r\n");
    // Guards that the count line really was "2113" and got replaced.
    ASSERT_NE(mniej, caly);
    const std::vector<std::pair<const char*, std::pair<QByteArray, std::vector<uint64_t>>>> przypadki = {
        {"a boundary off an element", {caly, przesuniete}},
        {"a boundary inside the manholes", {caly, zNaglowkiem}},
        {"boundaries out of order", {caly, nieposortowane}},
        {"fewer elements counted than written", {mniej, poczatki}},
        {"more text after the elements", {caly + "Elementy\r\n5\r\n", poczatki}},
    };
    for (const auto& [nazwa, przypadek] : przypadki) {
        SCOPED_TRACE(nazwa);
        EXPECT_EQ(wynik(przypadek.first, przypadek.second), sekwencyjnie(przypadek.first));
    }

    // A broken number in a late part: the same error, line number and all, as the sequential reading gives.
    QByteArray zly = caly;
    // Finds " 1." after the start of the third part from the end and turns its point into a comma,
    // a real the reader refuses.
    const qsizetype gdzie = zly.indexOf(" 1.", qsizetype(poczatki[poczatki.size() - 3]));
    zly[gdzie + 2] = ',';
    std::string blad;
    // The sequential reading's message is kept so that the parallel one can be compared with it.
    try {
        LineReader r = LineReader::fromBytes(zly);
        ParsujProjekt(r);
    } catch (const InOutError& e) {
        blad = e.what();
    }
    ASSERT_FALSE(blad.empty());
    try {
        // The parallel reading must raise too, with the same message; reaching ADD_FAILURE means
        // it read the broken text.
        ParsujProjekt(zly, poczatki);
        ADD_FAILURE() << "no error";
    } catch (const InOutError& e) {
        EXPECT_EQ(e.what(), blad);
    }
    (void)stan;
}
