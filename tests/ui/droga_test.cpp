// droga_test.cpp: the main road through the real window, end to end: import the sample map, enter two manholes
// with the entry tool and complete them in the panel, save the project, close the program, start it again on the
// same folders, open the project and find everything as it was.
#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "drawing/przeksztalcenie.h"
#include "narzedzia_pomoc.h"
#include "network/mcObiekty.h"
#include "platform/numbers.h"
#include "srodowisko.h"
#include "ui/wsNarzedzia.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <charconv>

namespace {

QPoint Piksel(double x, double y)
{
    const TPunktEkranu p = TPrzeksztalcenieWidoku::Biezace().NaPiksele(x, y);
    return QPoint(platform::rnd(p.X), platform::rnd(p.Y));
}

// A click of the entry tool as the user makes it: the cursor moves there (recognition), then the press.
void Klik(TFORMA& forma, double x, double y)
{
    const QPoint p = Piksel(x, y);
    QTest::mouseMove(forma.MAPA_pbxMapa, p);
    QTest::mouseClick(forma.MAPA_pbxMapa, Qt::LeftButton, Qt::NoModifier, p);
}

// A number in its shortest exact form.
std::string L(double x)
{
    char bufor[32];
    return std::string(bufor, std::to_chars(bufor, bufor + sizeof bufor, x).ptr);
}

// Everything the user gave a manhole, and where it stands.
std::string Opis(const TWezel& w)
{
    std::string s = w.ozn + " @" + L(w.X) + "," + L(w.Y) + " (" + L(w.Punkt.X) + "," + L(w.Punkt.Y) + ") rzT " +
                    L(w.rzT) + " rzD " + L(w.rzD) + " typ " + w.typ + " konf " + w.Konfiguracja + " DN " + w.DN;
    for (const TWloty& r : w.WlotyZegar) {
        s += " | " + r.typ + " " + L(r.DN) + " " + L(r.rzD) + " " + L(r.kat);
    }
    return s;
}

int PikseleStudni(TFORMA& forma, QPoint srodek)
{
    const QImage obraz = forma.MAPA_pbxMapa->grab().toImage();
    int n = 0;
    for (int y = srodek.y() - 20; y <= srodek.y() + 20; ++y) {
        for (int x = srodek.x() - 20; x <= srodek.x() + 20; ++x) {
            const QRgb c = obraz.rect().contains(x, y) ? obraz.pixel(x, y) : 0;
            n += qRed(c) == 255 && qGreen(c) == 128 && qBlue(c) == 0;
        }
    }
    return n;
}

TEST(Droga, ImportEnterSaveRestartOpenFindsEverythingAsItWas)
{
    LokalizacjaPolska lokalizacja;
    Srodowisko srodowisko;
    auto forma = srodowisko.Uruchom();
    ASSERT_TRUE(forma->Uruchomiony());
    PokazOknoNarzedzi(*forma, 1600, 900); // the manhole panel leaves the fitted map uncovered

    srodowisko.dialogi.answerOpenFile(QStringLiteral(KWT_PROGRAM_DIR "/Mapy/Osiedle przykładowe.dxf"));
    forma->MENU_Funkcje_ZaladujPodklad->trigger();
    ASSERT_TRUE(PodkladMapy->JestWektor && PodkladMapy->Wektor);
    ASSERT_EQ(Rozpoznawanie, 1);
    const size_t elementy = PodkladMapy->Wektor->Elementy.size();
    const DPunkt minimum = PodkladMapy->Wektor->Minimum;
    const DPunkt maksimum = PodkladMapy->Wektor->Maksimum;
    const int32_t zasiegX = ZasiegX;
    const int32_t zasiegY = ZasiegY;
    const QStringList konfiguracje = Pozycje(forma->CLB_Typy);
    ASSERT_TRUE(konfiguracje.contains(QStringLiteral("Studnia DN600 SN8"))) << konfiguracje.join(u'|').toStdString();

    // Manholes on the sample map's circles (map units): a row along y = 600 and a branch down to (1200, 150).
    struct Wpis {
        const char* ozn;
        double x, y;
        std::vector<std::pair<double, double>> klikniecia; // on the sewer lines: outlet, then inlets
        const char* rzT;
        const char* rzD;
        const char* konfiguracja;
    };
    const Wpis wpisy[] = {
        {"Ś1", 700, 600, {{1100, 601}, {300, 599}}, "101,25", "98,40", "Studnia DN600"},
        {"Ś2", 1200, 600, {{1201, 250}, {800, 600}, {1199, 1000}}, "101.5", "98,10", "Studnia DN600 SN8"},
    };
    forma->Menu_UtworzStudClick();
    for (const Wpis& w : wpisy) {
        SCOPED_TRACE(w.ozn);
        ASSERT_EQ(TrybNarzedzia, tnWprowadzanie);
        Klik(*forma, w.x + 3, w.y - 2); // off the centre: recognition snaps to the circle
        for (const auto& [x, y] : w.klikniecia) {
            Klik(*forma, x, y);
        }
        ASSERT_TRUE(forma->STUDNIA->isVisible());
        forma->STUD_ozn->setText(QString::fromUtf8(w.ozn));
        forma->STUD_rzT->setText(QString::fromUtf8(w.rzT));
        forma->STUD_rzD->setText(QString::fromUtf8(w.rzD));
        forma->Wiersze[0].rzD->setText(QString::fromUtf8(w.rzD));
        forma->Wiersze[1].rzD->setText(QStringLiteral("98,75"));
        forma->EdycStud_CBTypStud1->setCurrentText(QString::fromUtf8(w.konfiguracja));
        srodowisko.dialogi.clearLog();
        forma->STUDNIA_Wpr_Zmiany->click();
        EXPECT_TRUE(srodowisko.dialogi.log().empty())
            << srodowisko.dialogi.texts(platform::ScriptedDialogs::Kind::Message).join(u'|').toStdString();
    }
    ASSERT_EQ(TablicaStudni.size(), 2u);
    std::vector<std::string> studnie;
    for (size_t i = 0; i < 2; ++i) {
        const TWezel& s = *TablicaStudni[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(s.ozn, wpisy[i].ozn);
        EXPECT_NEAR(s.Punkt.X, wpisy[i].x, 1e-9); // the circle's centre
        EXPECT_NEAR(s.Punkt.Y, wpisy[i].y, 1e-9);
        EXPECT_EQ(s.Konfiguracja, wpisy[i].konfiguracja);
        EXPECT_EQ(s.WlotyZegar[0].kat, 0);
        EXPECT_EQ(s.WlotyZegar[1].rzD, 98.75);
        EXPECT_FALSE(s.WlotyZegar[1].typ.empty());
        EXPECT_GT(s.WlotyZegar[0].DN, 0);
        studnie.push_back(Opis(s));
    }
    EXPECT_EQ(TablicaStudni[0]->rzT, 101.25);
    EXPECT_EQ(TablicaStudni[0]->rzD, 98.4);
    EXPECT_EQ(TablicaStudni[1]->rzT, 101.5);
    EXPECT_EQ(TablicaStudni[0]->WlotyZegar[1].kat, 180); // west, the outlet east
    EXPECT_EQ(TablicaStudni[1]->WlotyZegar[1].kat, 90);  // west, the outlet south (clockwise on screen)
    EXPECT_EQ(TablicaStudni[1]->WlotyZegar[2].kat, 180); // north
    EXPECT_TRUE(TablicaStudni[0]->WlotyZegar[2].typ.empty());

    // Saved through "Zapisz projekt"; the program closed with Yes removes its work folder.
    const QString plik = srodowisko.korzen.filePath(QStringLiteral("Dokumenty/Osiedle Łąkowe.kwt"));
    srodowisko.dialogi.answerSaveFile(plik);
    forma->MENU_Plik_ZapiszProjekt->trigger();
    EXPECT_EQ(srodowisko.dialogi.pendingAnswers(), 0u) << "the save asked for the path";
    EXPECT_EQ(forma->TekstStanu(0), QStringLiteral("Projekt został zapisany: Osiedle Łąkowe.kwt"));
    ASSERT_TRUE(QFileInfo::exists(plik));
    const QString roboczy = FolderRoboczy;
    srodowisko.dialogi.answerQuestion(true);
    EXPECT_TRUE(forma->close());
    EXPECT_FALSE(QFileInfo::exists(roboczy));
    forma.reset();

    // The second start, on the same user folders.
    forma = srodowisko.Uruchom();
    ASSERT_TRUE(forma->Uruchomiony());
    PokazOknoNarzedzi(*forma, 1600, 900); // the manhole panel leaves the fitted map uncovered
    EXPECT_TRUE(TablicaStudni.empty());
    EXPECT_TRUE(SciezkaProjektu.isEmpty()) << "a new start has no project";
    srodowisko.dialogi.clearLog();
    srodowisko.dialogi.answerOpenFile(plik);
    forma->MENU_Plik_OtworzProjekt->trigger();
    EXPECT_EQ(srodowisko.dialogi.pendingAnswers(), 0u);
    EXPECT_TRUE(srodowisko.dialogi.texts(platform::ScriptedDialogs::Kind::Message).isEmpty());
    EXPECT_TRUE(srodowisko.dialogi.texts(platform::ScriptedDialogs::Kind::Error).isEmpty());

    EXPECT_EQ(forma->windowTitle(), QStringLiteral("KWT - ") + plik);
    ASSERT_EQ(TablicaStudni.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Opis(*TablicaStudni[i]), studnie[i]);
    }
    ASSERT_TRUE(PodkladMapy->JestWektor && PodkladMapy->Wektor);
    EXPECT_EQ(PodkladMapy->Wektor->Elementy.size(), elementy);
    EXPECT_EQ(PodkladMapy->Wektor->Minimum.X, minimum.X);
    EXPECT_EQ(PodkladMapy->Wektor->Minimum.Y, minimum.Y);
    EXPECT_EQ(PodkladMapy->Wektor->Maksimum.X, maksimum.X);
    EXPECT_EQ(PodkladMapy->Wektor->Maksimum.Y, maksimum.Y);
    EXPECT_EQ(ZasiegX, zasiegX);
    EXPECT_EQ(ZasiegY, zasiegY);
    EXPECT_EQ(Pozycje(forma->CLB_Typy), konfiguracje);
    EXPECT_EQ(Pozycje(forma->EdycStud_CBTypStud1), konfiguracje);

    // The map is shown with the manholes on it: orange at each manhole, the sewer's ink between them.
    QCoreApplication::processEvents();
    for (const Wpis& w : wpisy) {
        EXPECT_GT(PikseleStudni(*forma, Piksel(w.x, w.y)), 0) << w.ozn;
    }
    const QImage obraz = forma->MAPA_pbxMapa->grab().toImage();
    const QPoint kanal = Piksel(950, 600);
    int tusz = 0;
    for (int dy = -2; dy <= 2; ++dy) {
        tusz += (obraz.pixel(kanal + QPoint(0, dy)) & 0xFFFFFF) != 0xFFFFFF;
    }
    EXPECT_GT(tusz, 0);
}

} // namespace
