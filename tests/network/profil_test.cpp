// profil_test.cpp: a segment added to the longitudinal profile: the elements and layers of every mark, the profile
// painted to a picture and probed pixel by pixel, the size unit, the symbol anchors, the chamber size, consecutive
// segments, and the errors of the symbol files.
#include "common/unprepared.h"
#include "network/mcObiekty.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/textfile.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using platform::ScriptedDialogs;

// Begin node at X 300, reference level 95 m at Y 50, scales 1:500 and 1:100: the begin node's ground is at Y 550
// and its pipe axis at 350, the end node (50 m on) at X 1300 with its ground at 500 and its axis at 250.
class Profil : public ::testing::Test {
  protected:
    void SetUp() override
    {
        InicjujObiekty(5);
        UstawDomyslne(5);
        mFolder = FolderProgramu;
        FolderProgramu = QStringLiteral(KWT_PROGRAM_DIR "/");
        LicznikProfili = 1;
        PoczatekProfiluX = 300;
        PoczatekProfiluY = 50;
        PoziomPorownawczy = 95.0;
        DlugoscProfilu = 0.0;
        o.ozn = "K1";
        o.Dlugosc = 50.0;
        o.Rura.Nazwa = "200";
        o.Rura.SrednicaZewnetrzna = 0.2;
        o.Rura.SrednicaWewnetrzna = 0.19;
        o.Poczatek->ozn = "S1";
        o.Poczatek->rzT = 100.0;
        o.Poczatek->Wymiar = 2.0;
        o.Koniec->ozn = "S2";
        o.Koniec->rzT = 99.5;
        o.Koniec->Wymiar = 2.5;
    }
    void TearDown() override
    {
        FolderProgramu = mFolder;
        PoczatekProfiluX = PoczatekProfiluY = 0;
        PoziomPorownawczy = DlugoscProfilu = 0.0;
        InicjujObiekty(5);
        UstawDomyslne(5);
    }

    static void Znaki(TWezel& w, std::initializer_list<int> znaki)
    {
        uint8_t* flagi[] = {&w.Profil1, &w.Profil2, &w.Profil3, &w.Profil4, &w.Profil5, &w.Profil6, &w.Profil7};
        for (int z : znaki) {
            *flagi[z - 1] = 1;
        }
    }
    // Every mark at both nodes: the begin node's manhole symbol set aside to the left with its bottom on the pipe
    // top, the end node's hydrant to the right with its top at the ground.
    void WszystkieZnaki()
    {
        Znaki(*o.Poczatek, {1, 2, 3, 4, 5, 6, 7});
        Znaki(*o.Koniec, {1, 2, 3, 4, 5, 6, 7});
        o.Poczatek->PlikSymbolu = "Symbole/Studnia.mgf";
        o.Poczatek->ZaczepSymbolu = "D";
        o.Poczatek->OdniesienieSymbolu = "GR";
        o.Poczatek->PrzesuniecieSymboluX = -200;
        o.Koniec->PlikSymbolu = "Symbole/Hydrant.mgf";
        o.Koniec->ZaczepSymbolu = "G";
        o.Koniec->OdniesienieSymbolu = "Teren";
        o.Koniec->PrzesuniecieSymboluX = 150;
    }
    void Dodaj()
    {
        ScriptedDialogs okna(failOnUnprepared());
        o.PrzepiszDoProfiluArm(0, 0, okna);
        EXPECT_TRUE(okna.log().empty());
    }
    const std::vector<std::unique_ptr<GElement>>& Elementy() const { return GrafikaProfilu->Elementy; }

    TOdcinek o;
    QString mFolder;
};

std::vector<DPunkt> Punkty(std::initializer_list<std::pair<double, double>> p)
{
    std::vector<DPunkt> w;
    for (auto [x, y] : p) {
        w.push_back({x, y, 0});
    }
    return w;
}

void OczekujPunktow(const GElement& el, const std::vector<DPunkt>& punkty, const std::string& opis)
{
    ASSERT_EQ(el.Punkty.size(), punkty.size()) << opis;
    for (size_t i = 0; i < punkty.size(); ++i) {
        EXPECT_DOUBLE_EQ(el.Punkty[i].X, punkty[i].X) << opis << " point " << i;
        EXPECT_DOUBLE_EQ(el.Punkty[i].Y, punkty[i].Y) << opis << " point " << i;
    }
}

// The lowest and highest Y of the elements od to do - 1 (to the end when do is 0).
std::pair<double, double> ZakresY(const std::vector<std::unique_ptr<GElement>>& el, size_t od, size_t doIndeksu = 0)
{
    double lo = 1e9;
    double hi = -1e9;
    for (size_t i = od; i < (doIndeksu ? doIndeksu : el.size()); ++i) {
        for (const DPunktXY& p : el[i]->Punkty) {
            lo = std::min(lo, p.Y);
            hi = std::max(hi, p.Y);
        }
    }
    return {lo, hi};
}

TEST_F(Profil, EveryMarkHasItsElementsOnItsOwnLayer)
{
    WszystkieZnaki();
    Dodaj();
    const auto& el = Elementy();
    // The runs of elements by layer: mark 1 on layer 0, each further mark on the next counter value; the begin node
    // has no marks 5 and 6.
    std::vector<std::pair<int32_t, std::vector<int>>> przebiegi;
    for (const auto& e : el) {
        if (przebiegi.empty() || przebiegi.back().first != e->Warstwa) {
            przebiegi.push_back({e->Warstwa, {}});
        }
        przebiegi.back().second.push_back(e->Rodzaj);
    }
    const std::vector<int> szafka = {4, 4, 4, 5, 2, 2, 2, 5, 2, 2, 5, 2, 2};
    const std::vector<std::pair<int32_t, std::vector<int>>> oczekiwane = {
        {0, {5}},     {2, {6, 2, 3}},        {3, {2, 2, 5}}, {4, {2, 3, 5}}, {5, {4, 3, 4}}, // begin: 1, 2, 3, 4, 7
        {0, {5}},     {6, {6, 2, 3}},        {7, {2, 2, 5}}, {8, {2, 3, 5}}, {9, szafka},    // end: 1 to 5
        {10, szafka}, {11, {2, 4, 5, 2, 2}},                                                 // end: 6, 7
    };
    EXPECT_EQ(przebiegi, oczekiwane);
    EXPECT_EQ(LicznikProfili, 11);

    // Every mark's element in the profile's pen; the outlines of kinds 4 to 6 solid-filled.
    for (const auto& e : el) {
        if (e->Warstwa == 5 || e->Warstwa == 11) {
            continue; // the symbol drawings keep their own pens
        }
        EXPECT_EQ(e->KolorPiora, KolorProfilu);
        EXPECT_EQ(e->StylPiora, 0);
        if (e->Rodzaj == rgElipsa) {
            EXPECT_EQ(e->Punkty.size(), 60u);
        }
        if (e->Rodzaj >= rgProstokat && e->Rodzaj <= rgWielokat) {
            EXPECT_EQ(e->StylPedzla, 0);
        }
    }

    // Mark 1: D 0.2 m at 1:500 and 1:100 gives the radii 3 (2 raised to 3) and 10, around the pipe axis.
    EXPECT_EQ(el[0]->Srodek.X, 300);
    EXPECT_EQ(el[0]->Srodek.Y, 350);
    EXPECT_EQ(el[0]->Promienie.X, 3);
    EXPECT_EQ(el[0]->Promienie.Y, 10);
    EXPECT_EQ(el[0]->KolorWypelnienia, 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(el[0]->Punkty[15].Y, 360);
    // Mark 2 at the begin node: the valve's two triangles across the axis at 12 and 36 units along it, its spindle
    // at 24 up to the ground and the key at its top.
    OczekujPunktow(*el[1], Punkty({{311, 333}, {313, 365}, {334, 330}, {338, 362}}), "valve");
    OczekujPunktow(*el[2], Punkty({{324, 348}, {324, 548}}), "spindle");
    OczekujPunktow(*el[3], Punkty({{312, 536}, {312, 548}, {336, 548}, {336, 536}}), "key");
    // Mark 3: the vent pipe 6 units of 12 high over the ground, its head and the ball 2 units up.
    OczekujPunktow(*el[4], Punkty({{300, 550}, {300, 622}}), "vent");
    OczekujPunktow(*el[5], Punkty({{288, 622}, {312, 622}}), "vent head");
    EXPECT_EQ(el[6]->Srodek.Y, 574);
    EXPECT_EQ(el[6]->Promienie.X, 12);
    // Mark 4: the hydrant standpipe from the pipe top to the ground.
    OczekujPunktow(*el[7], Punkty({{300, 360}, {300, 550}}), "standpipe");
    OczekujPunktow(*el[8], Punkty({{288, 538}, {288, 550}, {312, 550}, {312, 538}}), "hydrant cap");
    // Mark 7: the manhole symbol's centre at X 300 - 200 and its bottom on the pipe top (350 + 10).
    const auto [dolStudni, goraStudni] = ZakresY(el, 10, 13);
    EXPECT_EQ(dolStudni, 360);
    EXPECT_EQ(goraStudni, 590);
    OczekujPunktow(*el[10], Punkty({{40, 360}, {40, 520}, {160, 520}, {160, 360}}), "manhole shaft");
    EXPECT_EQ(el[12]->KolorWypelnienia, 0u);

    // The end node's valve mirrors the begin node's, 12 to 36 units before the end of the axis.
    OczekujPunktow(*el[14], Punkty({{1262, 238}, {1266, 270}, {1286, 235}, {1290, 267}}), "end valve");
    OczekujPunktow(*el[15], Punkty({{1276, 252}, {1276, 502}}), "end spindle");
    // Mark 5: the pump's bar half a metre below the ground, filled in the profile colour, its shaft down to 1 m
    // below the axis.
    const size_t pompa = 23;
    OczekujPunktow(*el[pompa], Punkty({{1312, 447.5}, {1312, 452.5}, {1407, 452.5}, {1407, 447.5}}), "pump bar");
    EXPECT_EQ(el[pompa]->KolorWypelnienia, KolorProfilu);
    EXPECT_EQ(el[pompa]->GruboscPiora, 1);
    OczekujPunktow(*el[pompa + 1], Punkty({{1288, 170}, {1288, 500}, {1312, 500}, {1312, 170}}), "pump shaft");
    EXPECT_EQ(el[pompa + 1]->KolorWypelnienia, 0xFFFFFFu);
    EXPECT_EQ(el[pompa + 3]->Srodek.X, 1362);
    EXPECT_EQ(el[pompa + 3]->Promienie.X, 13.5);
    EXPECT_EQ(el[pompa + 7]->KolorWypelnienia, 0u);
    // Mark 6 for the pipe "200": w = 600 / 100, the chamber 7 units below the axis up to the ground.
    const size_t komora = pompa + 13;
    OczekujPunktow(*el[komora], Punkty({{1240, 208}, {1240, 500}, {1360, 500}, {1360, 208}}), "chamber");
    OczekujPunktow(*el[komora + 4], Punkty({{1282, 232}, {1322, 272}}), "chamber valve");
    // Mark 7 at the end: the hydrant's top (its ball, radius 10 around 200) at the ground, centred 150 to the right.
    const auto [dolHydrantu, goraHydrantu] = ZakresY(el, komora + 13);
    EXPECT_NEAR(goraHydrantu, 500, 1e-9);
    EXPECT_NEAR(dolHydrantu, 290, 1e-9);
    OczekujPunktow(*el[komora + 13], Punkty({{1450, 290}, {1450, 440}}), "hydrant stem");
    EXPECT_EQ(el.size(), komora + 13 + 5);

    // The origin moves to the segment's end, the running length grows, the direction line is named.
    EXPECT_EQ(PoczatekProfiluX, 1300);
    EXPECT_DOUBLE_EQ(DlugoscProfilu, 50.0);
    ASSERT_TRUE(LiniaKierunku);
    EXPECT_EQ(LiniaKierunku->ozn, "S1-S2");
}

bool Podobny(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 40 && std::abs(qGreen(a) - qGreen(b)) <= 40 &&
           std::abs(qBlue(a) - qBlue(b)) <= 40;
}

TEST_F(Profil, EveryMarkPaintedToAPicture)
{
    WszystkieZnaki();
    Dodaj();
    // Profile units as pixels, y up, on grey so that white fills show.
    constexpr int Szer = 1500;
    constexpr int Wys = 700;
    const QRgb szary = qRgb(0xC0, 0xC0, 0xC0);
    QImage obraz(Szer, Wys, QImage::Format_RGB32);
    obraz.fill(szary);
    {
        QPainter p(&obraz);
        platform::PainterCanvas c(p);
        c.setMapping(platform::Mapping{1, -1, 0, Wys});
        GrafikaProfilu->NarysujWszystko(c, 0, 1.0, 0);
    }
    QDir().mkpath(KWT_TEST_OUT "/profil");
    obraz.save(KWT_TEST_OUT "/profil/profil.png");

    const QRgb niebieski = qRgb(0, 0, 255); // KolorProfilu $FF0000
    const QRgb bialy = qRgb(255, 255, 255);
    const QRgb czarny = qRgb(0, 0, 0);
    struct Sonda {
        const char* co;
        int x, y; // profile units
        QRgb kolor;
        int promien; // the colour is looked for this far around the point (lines)
    };
    const Sonda sondy[] = {
        {"mark 1 fill on the begin axis", 300, 350, bialy, 0},
        {"mark 1 is 3 wide, not 10", 306, 350, szary, 0},
        {"mark 2 left triangle", 316, 349, bialy, 0},
        {"mark 2 is a bow tie, no rectangle", 324, 335, szary, 0},
        {"mark 2 spindle", 324, 450, niebieski, 1},
        {"mark 2 key", 318, 548, niebieski, 1},
        {"mark 3 ball covers its pipe", 300, 574, bialy, 0},
        {"mark 3 pipe above the ball", 300, 610, niebieski, 1},
        {"mark 3 head", 295, 622, niebieski, 1},
        {"mark 4 standpipe", 300, 450, niebieski, 1},
        {"mark 4 cap", 288, 544, niebieski, 1},
        {"mark 4 ball covers the standpipe", 300, 384, bialy, 0},
        {"mark 7 manhole on the pipe top", 100, 365, bialy, 0},
        {"mark 7 nothing below the pipe top", 100, 354, szary, 0},
        {"mark 7 manhole cover", 100, 585, czarny, 0},
        {"mark 7 manhole cone", 55, 550, czarny, 1},
        {"mark 5 bar", 1380, 450, niebieski, 0},
        {"mark 5 ball over the bar", 1370, 450, bialy, 0},
        {"mark 5 right black ball", 1392, 450, czarny, 0},
        {"mark 5 left black ball under the chamber", 1332, 450, bialy, 0},
        {"mark 6 chamber wall", 1243, 400, bialy, 0},
        {"mark 6 nothing left of the chamber", 1236, 400, szary, 0},
        {"mark 6 left black ball", 1264, 250, czarny, 0},
        {"mark 6 right black ball", 1336, 250, czarny, 0},
        {"mark 6 big ball", 1294, 258, bialy, 0},
        {"mark 6 valve stroke", 1310, 260, niebieski, 1},
        {"mark 7 hydrant stem", 1450, 350, czarny, 1},
        {"mark 7 hydrant head", 1450, 460, bialy, 0},
        {"mark 7 hydrant top at the ground", 1450, 504, szary, 0},
        {"nothing between the nodes", 800, 450, szary, 0},
    };
    for (const Sonda& s : sondy) {
        bool jest = false;
        for (int dy = -s.promien; dy <= s.promien && !jest; ++dy) {
            for (int dx = -s.promien; dx <= s.promien && !jest; ++dx) {
                jest = Podobny(obraz.pixel(s.x + dx, Wys - s.y + dy), s.kolor);
            }
        }
        EXPECT_TRUE(jest) << s.co << ": " << std::hex << obraz.pixel(s.x, Wys - s.y);
    }
}

TEST_F(Profil, SizeUnitFollowsTheHorizontalScale)
{
    // The vent of mark 3 is 6 size units high.
    const std::map<uint16_t, int> jednostki = {{100, 16}, {101, 15}, {150, 15},  {200, 14},   {250, 13},  {500, 12},
                                               {501, 11}, {750, 11}, {1000, 10}, {1500, 9},   {2000, 8},  {2500, 7},
                                               {5000, 6}, {7500, 5}, {10000, 4}, {10001, 10}, {20000, 10}};
    Znaki(*o.Poczatek, {3});
    for (auto [sx, q] : jednostki) {
        GrafikaProfilu->Inicjuj();
        SkalaProfiluX = sx;
        PoczatekProfiluX = 300;
        Dodaj();
        ASSERT_EQ(Elementy().size(), 3u);
        EXPECT_EQ(Elementy()[0]->Punkty[1].Y - Elementy()[0]->Punkty[0].Y, 6 * q) << sx;
        EXPECT_EQ(PoczatekProfiluX, 300 + std::lround(50.0 * 10000 / sx)) << sx;
    }
}

TEST_F(Profil, SymbolAnchoredByItsOwnAndTheProfileHeight)
{
    // The manhole symbol is 230 units high (0 to 230, centre 115); the begin node's axis is at 350, the pipe top
    // at 360, its bottom at 340 and the ground at 550.
    struct Przypadek {
        const char* zaczep;
        const char* odniesienie;
        double przesuniecieY;
        double dol;
    };
    const Przypadek przypadki[] = {
        {"D", "GR", 0, 360}, {"", "", 0, 360},      {"G", "Teren", 0, 320}, {"S", "OR", 0, 235},
        {"D", "DR", 0, 340}, {"D", "GR", 7.4, 367}, {"?", "??", 0, 360},
    };
    Znaki(*o.Poczatek, {7});
    o.Poczatek->PlikSymbolu = "Symbole/Studnia.mgf";
    o.Poczatek->PrzesuniecieSymboluX = 10.6;
    for (const Przypadek& p : przypadki) {
        GrafikaProfilu->Inicjuj();
        PoczatekProfiluX = 300;
        o.Poczatek->ZaczepSymbolu = p.zaczep;
        o.Poczatek->OdniesienieSymbolu = p.odniesienie;
        o.Poczatek->PrzesuniecieSymboluY = p.przesuniecieY;
        Dodaj();
        const auto [dol, gora] = ZakresY(Elementy(), 0);
        EXPECT_EQ(dol, p.dol) << p.zaczep << "/" << p.odniesienie;
        EXPECT_EQ(gora - dol, 230) << p.zaczep << "/" << p.odniesienie;
        // Centred on the node: 300 - 60 + 10.6, rounded.
        EXPECT_EQ(Elementy()[0]->Punkty[0].X, 251) << p.zaczep << "/" << p.odniesienie;
    }
}

TEST_F(Profil, ChamberSizeFollowsThePipeName)
{
    // w from the nominal size in the pipe's name; a name that is no whole number takes the outer diameter (0.2 m).
    const std::map<std::string, double> szerokosci = {
        {"0", 4},    {"100", 4}, {"101", 6}, {"250", 6},  {"251", 7},     {"500", 7}, {"501", 10},
        {"800", 10}, {"801", 2}, {"-5", 2},  {" 150", 6}, {"PVC 200", 2}, {"", 2},
    };
    Znaki(*o.Koniec, {6});
    for (const auto& [nazwa, w] : szerokosci) {
        GrafikaProfilu->Inicjuj();
        PoczatekProfiluX = 300;
        o.Rura.Nazwa = nazwa;
        Dodaj();
        ASSERT_EQ(Elementy().size(), 13u) << nazwa;
        EXPECT_EQ(Elementy()[0]->Punkty[0].X, 1300 - 10 * w) << nazwa;
        EXPECT_EQ(Elementy()[0]->Punkty[0].Y, 250 - 7 * w) << nazwa;
    }
}

TEST_F(Profil, ConsecutiveSegmentsContinueToTheRight)
{
    Znaki(*o.Poczatek, {1});
    Dodaj();
    TOdcinek drugi;
    drugi.ozn = "K2";
    drugi.Dlugosc = 30.0;
    drugi.Rura = o.Rura;
    drugi.Poczatek->rzT = 99.5;
    drugi.Poczatek->Wymiar = 2.5;
    drugi.Koniec->rzT = 99.0;
    drugi.Koniec->Wymiar = 2.0;
    Znaki(*drugi.Poczatek, {1});
    ScriptedDialogs okna(failOnUnprepared());
    drugi.PrzepiszDoProfiluArm(0, 0, okna);
    ASSERT_EQ(Elementy().size(), 2u);
    EXPECT_EQ(Elementy()[1]->Srodek.X, 1300);
    EXPECT_EQ(Elementy()[1]->Srodek.Y, 250);
    EXPECT_EQ(PoczatekProfiluX, 1900);
    EXPECT_DOUBLE_EQ(DlugoscProfilu, 80.0);
}

TEST_F(Profil, SymbolFileErrors)
{
    // The begin node's symbol: the message, the elements appended so far stay, the origin stays.
    Znaki(*o.Poczatek, {1, 7});
    Znaki(*o.Koniec, {1});
    o.Poczatek->PlikSymbolu = "Symbole/Brak.mgf";
    ScriptedDialogs okna(failOnUnprepared());
    o.PrzepiszDoProfiluArm(0, 0, okna);
    EXPECT_EQ(okna.texts(ScriptedDialogs::Kind::Message),
              QStringList{QStringLiteral("Początek odcinka K1. Błąd odczytu pliku z wstawionym rysunkiem! Sprawdź czy "
                                         "plik znajduje się w podanej lokalizacji.")});
    EXPECT_EQ(Elementy().size(), 1u);
    EXPECT_EQ(LicznikProfili, 2);
    EXPECT_EQ(PoczatekProfiluX, 300);
    EXPECT_EQ(DlugoscProfilu, 0.0);

    // A symbol file that is no number where one belongs is no better.
    QDir().mkpath(KWT_TEST_OUT "/profil");
    {
        platform::LineWriter w(QStringLiteral(KWT_TEST_OUT "/profil/zly.mgf"));
        for (const char* l : {"Elementy", "0", "2", "0", "x"}) {
            w.lineUtf8(l);
        }
        w.commit();
    }
    o.Poczatek->PlikSymbolu = KWT_TEST_OUT "/profil/zly.mgf";
    okna.clearLog();
    o.PrzepiszDoProfiluArm(0, 0, okna);
    EXPECT_EQ(okna.texts(ScriptedDialogs::Kind::Message).size(), 1);
    EXPECT_EQ(PoczatekProfiluX, 300);

    // The end node's symbol is not guarded: the error reaches the caller, the origin stays.
    GrafikaProfilu->Inicjuj();
    o.Poczatek->Profil7 = 0;
    o.Koniec->Profil7 = 1;
    o.Koniec->PlikSymbolu = "Symbole/Brak.mgf";
    okna.clearLog();
    EXPECT_THROW(o.PrzepiszDoProfiluArm(0, 0, okna), platform::InOutError);
    EXPECT_TRUE(okna.log().empty());
    EXPECT_EQ(Elementy().size(), 2u);
    EXPECT_EQ(PoczatekProfiluX, 300);
}

TEST_F(Profil, SymbolWithoutAFileNameIsAReadError)
{
    // Every node starts with no symbol file; a folder is no file either. The begin node shows the message, the end
    // node hands the error to the caller.
    for (const char* nazwa : {"", "Symbole"}) {
        SCOPED_TRACE(nazwa);
        GrafikaProfilu->Inicjuj();
        o.Poczatek->Profil7 = 1;
        o.Poczatek->PlikSymbolu = nazwa;
        ScriptedDialogs okna(failOnUnprepared());
        o.PrzepiszDoProfiluArm(0, 0, okna);
        EXPECT_EQ(okna.texts(ScriptedDialogs::Kind::Message),
                  QStringList{QStringLiteral("Początek odcinka K1. Błąd odczytu pliku z wstawionym rysunkiem! Sprawdź "
                                             "czy plik znajduje się w podanej lokalizacji.")});
        EXPECT_EQ(PoczatekProfiluX, 300);
        o.Poczatek->Profil7 = 0;
        o.Koniec->Profil7 = 1;
        o.Koniec->PlikSymbolu = nazwa;
        okna.clearLog();
        EXPECT_THROW(o.PrzepiszDoProfiluArm(0, 0, okna), platform::InOutError);
        EXPECT_TRUE(okna.log().empty());
        EXPECT_EQ(PoczatekProfiluX, 300);
        o.Koniec->Profil7 = 0;
    }
}

TEST_F(Profil, ValveOnAnAxisOfNoLengthIsLeftOut)
{
    // A segment of length 0 between nodes at the same depth: nothing to put the valve on, the rest is drawn.
    o.Dlugosc = 0.0;
    o.Koniec->rzT = 100.0;
    o.Koniec->Wymiar = 2.0;
    Znaki(*o.Poczatek, {1, 2, 3});
    Dodaj();
    ASSERT_EQ(Elementy().size(), 4u);
    EXPECT_EQ(Elementy()[1]->Rodzaj, rgLinia);
    EXPECT_EQ(PoczatekProfiluX, 300);
}

TEST_F(Profil, ShippedSymbolsStartAtTheirOrigin)
{
    for (const auto& [plik, ile] :
         std::map<QString, size_t>{{"Studnia.mgf", 3}, {"Wpust.mgf", 4}, {"Hydrant.mgf", 5}}) {
        GGrafika g;
        g.CzytajMGF(FolderProgramu + "Symbole/" + plik);
        g.UstalMinMax();
        EXPECT_EQ(g.Elementy.size(), ile) << plik.toStdString();
        EXPECT_LE(g.Minimum.X, 0) << plik.toStdString();
        EXPECT_EQ(g.Minimum.Y, 0) << plik.toStdString();
        EXPECT_GT(g.Maksimum.Y, 90) << plik.toStdString();
    }
}

} // namespace
