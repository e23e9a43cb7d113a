// import_test.cpp: the map import through the real window with the open dialog scripted: the sample map and
// reader fixtures shown fitted, the state after a good import, broken files leaving the previous map; the
// recognition switch; text boxes measured in the real font containing the painted text.
#include "drawing/mcGlobalne.h"
#include "dxf/mcDxf.h"
#include "network/mcObiekty.h"
#include "okno_z_mapa.h"
#include "platform/numbers.h"
#include "ui/wsWidok.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

using platform::rnd;

namespace {

QString Fikstura(const char* nazwa)
{
    return QStringLiteral(KWT_FIXTURES "/dxf/") + QLatin1String(nazwa);
}

// The copies' allowance lowered for one test.
struct ZapasKopii {
    explicit ZapasKopii(size_t zapas) { ZapasKopiiWstawien = zapas; }
    ~ZapasKopii() { ZapasKopiiWstawien = stary; }
    size_t stary = ZapasKopiiWstawien;
};

// The DXF text as a file of the folder.
QString ZapiszDxf(const QTemporaryDir& folder, const std::string& dxf)
{
    const QString plik = folder.filePath(QStringLiteral("mapa.dxf"));
    QFile f(plik);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dxf.data(), static_cast<qint64>(dxf.size()));
    return plik;
}

class Import : public OknoZMapa {
  protected:
    // Panel pixel of a map point.
    static QPoint Piksel(double x, double y)
    {
        return QPoint(rnd((PrzesuniecieX + WspPowiekszenia * x) / WspolczynnikSkali),
                      WysokoscPanelu - rnd((PrzesuniecieY + WspPowiekszenia * y) / WspolczynnikSkali));
    }

    // Pixels that are not white within r of the panel pixel of a map point.
    int Tusz(double x, double y, int r = 2)
    {
        const QImage img = forma.MAPA_pbxMapa->grab().toImage();
        const QPoint p = Piksel(x, y);
        int n = 0;
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                const QPoint q = p + QPoint(dx, dy);
                if (img.rect().contains(q) && (img.pixel(q) & 0xFFFFFF) != 0xFFFFFF) {
                    ++n;
                }
            }
        }
        return n;
    }

    QStringList Komunikaty() const { return srodowisko.dialogi.texts(platform::ScriptedDialogs::Kind::Message); }
};

// Every line and text of the shipped sample map reads on the white map: contrast against white at least 3:1 for
// lines, 4.5:1 for texts (no yellow names, no light green or cyan lines).
TEST_F(Import, SampleMapColoursReadOnWhite)
{
    Importuj(MapaPrzykladowa);
    ASSERT_TRUE(PodkladMapy->Wektor);
    const auto luminancja = [](TColor kolor) {
        const auto kanal = [](uint32_t v) {
            const double c = v / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        const auto k = static_cast<uint32_t>(kolor);
        return 0.2126 * kanal(k & 0xFF) + 0.7152 * kanal((k >> 8) & 0xFF) + 0.0722 * kanal((k >> 16) & 0xFF);
    };
    size_t teksty = 0;
    for (const auto& e : PodkladMapy->Wektor->Elementy) {
        const double kontrast = 1.05 / (luminancja(e->KolorPiora) + 0.05);
        const bool tekst = e->Rodzaj == rgTekst;
        teksty += tekst ? 1 : 0;
        EXPECT_GE(kontrast, tekst ? 4.5 : 3.0)
            << "element kind " << int(e->Rodzaj) << " colour " << std::hex << e->KolorPiora << " " << e->Tekst;
    }
    EXPECT_GT(teksty, 10u);
}

} // namespace

TEST_F(Import, TheSampleMapIsShownFittedWithRecognitionOn)
{
    // A manhole entered before the import stays.
    TablicaStudni.push_back(std::make_unique<TWezel>());
    TablicaStudni.back()->ozn = "S1";
    TablicaStudni.back()->Zaznaczona = 1;
    // The unsaved manhole of an interrupted entry (empty label, last) is dropped by the import.
    TablicaStudni.push_back(std::make_unique<TWezel>());
    PodkladMapy->KatWektora = 90.0;
    forma.UstawStan(0, QStringLiteral("Kliknij"));
    Importuj(MapaPrzykladowa);
    // The dialog opens in the shipped maps' folder.
    ASSERT_FALSE(srodowisko.dialogi.log().empty());
    EXPECT_EQ(QFileInfo(srodowisko.dialogi.log().front().folder).canonicalFilePath(),
              QFileInfo(QStringLiteral(KWT_PROGRAM_DIR "/Mapy")).canonicalFilePath());
    EXPECT_TRUE(Komunikaty().isEmpty()) << Komunikaty().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(PodkladMapy->JestWektor);
    ASSERT_TRUE(PodkladMapy->Wektor);
    EXPECT_GT(PodkladMapy->Wektor->Elementy.size(), 60u);
    EXPECT_EQ(PodkladMapy->Pokaz, 1);
    EXPECT_EQ(PodkladMapy->Zaimportowany, 1);
    EXPECT_EQ(PodkladMapy->KatWektora, 0.0);
    ASSERT_EQ(TablicaStudni.size(), 1u);
    EXPECT_EQ(TablicaStudni[0]->ozn, "S1");
    EXPECT_EQ(TablicaStudni[0]->Zaznaczona, 0);
    EXPECT_EQ(Rozpoznawanie, 1);
    EXPECT_TRUE(forma.TOLM_Rozpozn->isChecked());
    EXPECT_TRUE(forma.TOLM_Rozpozn->isEnabled());
    ASSERT_EQ(forma.CB_RodzajeOCR->count(), 3);
    EXPECT_EQ(forma.CB_RodzajeOCR->itemText(0), QStringLiteral("OCRvec1"));
    EXPECT_EQ(forma.CB_RodzajeOCR->itemText(2), QStringLiteral("OCRrast"));
    EXPECT_EQ(forma.CB_RodzajeOCR->currentIndex(), 0);
    EXPECT_EQ(forma.TekstStanu(2), QStringLiteral("Kąt obrotu mapy: 0°"));
    EXPECT_EQ(forma.TekstStanu(0), QString());
    EXPECT_FALSE(forma.Panel_ImportDXF->isVisible());
    EXPECT_EQ(TrybNarzedzia, 0);
    EXPECT_FALSE(QFileInfo::exists(FolderRoboczy + QStringLiteral("import_mapy.dxf")));
    EXPECT_TRUE(QFileInfo::exists(MapaPrzykladowa));
    // Fitted: the map's 200 m x 136.5 m (x 10 map units) fill the panel one way less the margins, the zoom text
    // says so.
    EXPECT_EQ(ZasiegX, 2000);
    EXPECT_EQ(forma.TOLM_cmbZoom->currentText(), QString::number(rnd(100 * WspPowiekszenia)) + QLatin1Char('%'));
    const double szer = ZasiegX * WspPowiekszenia / WspolczynnikSkali;
    const double wys = ZasiegY * WspPowiekszenia / WspolczynnikSkali;
    EXPECT_TRUE((szer > forma.MAPA_pbxMapa->width() - 100 && szer < forma.MAPA_pbxMapa->width()) ||
                (wys > forma.MAPA_pbxMapa->height() - 120 && wys < forma.MAPA_pbxMapa->height()))
        << szer << " x " << wys;
    // Pixel probes: the manhole S3 and a kerb of ul. Słoneczna are drawn; the gap between two parcels is empty.
    EXPECT_GT(Tusz(1200, 600 + 6), 0);
    EXPECT_GT(Tusz(500, 500), 0);
    EXPECT_EQ(Tusz(385, 1000), 0);
}

TEST_F(Import, ReaderFixturesAreShownAndBrokenFilesLeaveThePreviousMap)
{
    for (const char* nazwa : {"f03_r2000.dxf", "f04_r2018.dxf"}) {
        SCOPED_TRACE(nazwa);
        Importuj(Fikstura(nazwa));
        ASSERT_TRUE(PodkladMapy->JestWektor);
        EXPECT_FALSE(PodkladMapy->Wektor->Elementy.empty());
        EXPECT_FALSE(Komunikaty().contains(QStringLiteral("Błąd odczytu mapy")));
        // Something of the map is painted on the panel.
        const QImage img = forma.MAPA_pbxMapa->grab().toImage();
        int czarne = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                czarne += (c & 0xFFFFFF) != 0xFFFFFF && !(qRed(c) == 128 && qGreen(c) == 128 && qBlue(c) == 128);
            }
        }
        EXPECT_GT(czarne, 20);
    }
    Importuj(MapaPrzykladowa);
    TablicaStudni.push_back(std::make_unique<TWezel>());
    TablicaStudni.back()->ozn = "S7";
    forma.MENU_Powiekszenie_Powieksz->trigger();
    const GGrafika* poprzednia = PodkladMapy->Wektor.get();
    const size_t elementy = poprzednia->Elementy.size();
    const double zoom = WspPowiekszenia;
    const int32_t px = PrzesuniecieX;
    const QString tekstZoom = forma.TOLM_cmbZoom->currentText();
    const QImage obraz = forma.MAPA_pbxMapa->grab().toImage();
    for (const char* nazwa : {"bad_kod.dxf", "f05_bin.dxf", "bad_pusty.dxf", "nie_ma_takiego.dxf"}) {
        SCOPED_TRACE(nazwa);
        srodowisko.dialogi.clearLog();
        Importuj(Fikstura(nazwa));
        ASSERT_FALSE(Komunikaty().isEmpty());
        EXPECT_EQ(Komunikaty().back(), QStringLiteral("Błąd odczytu mapy"));
        EXPECT_EQ(PodkladMapy->Wektor.get(), poprzednia);
        EXPECT_EQ(PodkladMapy->JestWektor, 1);
        EXPECT_EQ(poprzednia->Elementy.size(), elementy);
        EXPECT_EQ(TablicaStudni.size(), 1u);
        EXPECT_EQ(WspPowiekszenia, zoom);
        EXPECT_EQ(PrzesuniecieX, px);
        EXPECT_EQ(forma.TOLM_cmbZoom->currentText(), tekstZoom);
        EXPECT_FALSE(forma.Panel_ImportDXF->isVisible());
        EXPECT_FALSE(QFileInfo::exists(FolderRoboczy + QStringLiteral("import_mapy.dxf")));
        EXPECT_EQ(forma.MAPA_pbxMapa->grab().toImage(), obraz);
    }
    // A cancelled dialog changes nothing at all.
    srodowisko.dialogi.clearLog();
    srodowisko.dialogi.answerOpenFile(std::nullopt);
    forma.MENU_Funkcje_ZaladujPodklad->trigger();
    EXPECT_TRUE(Komunikaty().isEmpty());
    EXPECT_EQ(PodkladMapy->Wektor.get(), poprzednia);
}

TEST_F(Import, AMapBelowZeroIsMovedIntoTheScrollRange)
{
    // The header extents lie inside the drawing: after the shift by them the map's minimum is below zero.
    Importuj(Fikstura("f11_zasieg.dxf"));
    EXPECT_TRUE(Komunikaty().isEmpty()) << Komunikaty().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(PodkladMapy->JestWektor);
    const GGrafika& g = *PodkladMapy->Wektor;
    EXPECT_DOUBLE_EQ(g.Minimum.X, 0);
    EXPECT_DOUBLE_EQ(g.Minimum.Y, 0);
    EXPECT_NEAR(g.Maksimum.X, 500, 1e-6);
    EXPECT_NEAR(g.Maksimum.Y, 400, 1e-6);
    EXPECT_EQ(ZasiegX, 500);
    // The line's start at the map's lower-left corner is painted.
    forma.MENU_Powiekszenie_Dopasuj->trigger();
    EXPECT_GT(Tusz(0, 0), 0);
}

TEST_F(Import, ADrawingWithNothingToDrawKeepsThePreviousMap)
{
    Importuj(MapaPrzykladowa);
    const GGrafika* poprzednia = PodkladMapy->Wektor.get();
    const double zoom = WspPowiekszenia;
    const QImage obraz = forma.MAPA_pbxMapa->grab().toImage();
    srodowisko.dialogi.clearLog();
    Importuj(Fikstura("f12_punkty.dxf"));
    EXPECT_EQ(Komunikaty(), QStringList{QStringLiteral("Mapa nie zawiera obiektów, które program potrafi wyświetlić.")});
    EXPECT_EQ(PodkladMapy->Wektor.get(), poprzednia);
    EXPECT_EQ(PodkladMapy->JestWektor, 1);
    EXPECT_EQ(WspPowiekszenia, zoom);
    EXPECT_FALSE(forma.Panel_ImportDXF->isVisible());
    EXPECT_EQ(forma.MAPA_pbxMapa->grab().toImage(), obraz);
}

TEST_F(Import, DroppedInsertCopiesAreReportedOnceAfterTheMapIsShown)
{
    // A block of 1500 points inserted a given number of times beside one line: with the copies' allowance lowered
    // to a million, 1000 inserts ask for more copies than a file of this size may give, 10 do not.
    const ZapasKopii zapas(1000000);
    QTemporaryDir folder;
    for (const auto& [wstawienia, komunikaty] :
         std::vector<std::pair<int, QStringList>>{
             {1000, {QStringLiteral("Mapa zawiera zbyt wiele wstawionych bloków: część z nich pominięto.")}},
             {10, {}}}) {
        SCOPED_TRACE(wstawienia);
        std::string dxf = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n10\n0\n20\n0\n";
        for (int i = 0; i < 1500; ++i) {
            dxf += "0\nPOINT\n8\n0\n10\n1\n20\n1\n";
        }
        dxf += "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n50\n";
        for (int i = 0; i < wstawienia; ++i) {
            dxf += "0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n";
        }
        dxf += "0\nENDSEC\n0\nEOF\n";
        const QString plik = ZapiszDxf(folder, dxf);
        srodowisko.dialogi.clearLog();
        Importuj(plik);
        EXPECT_EQ(Komunikaty(), komunikaty);
        // The map is shown all the same: the line (points are not drawn).
        ASSERT_TRUE(PodkladMapy->JestWektor);
        EXPECT_EQ(PodkladMapy->Wektor->Elementy.size(), 1u);
        EXPECT_EQ(ZasiegX, 1000); // 100 drawing units, x 10
    }
}

TEST_F(Import, LinesOfAnMTextBeyondTheAllowanceAreCutAndReported)
{
    // A top-level MTEXT of tabs, 0.001 wide: each tab four blanks, each blank a line. A line for every 8 bytes of the
    // text is its own; with the allowance lowered to a million points (lines weigh 20), 60,000 tabs ask for 240,001
    // lines and get 7,501 and the 50,000 that fit; 1,000 tabs make their 4,001 lines.
    const ZapasKopii zapas(1000000);
    QTemporaryDir folder;
    for (const auto& [taby, elementy, komunikaty] : std::vector<std::tuple<int, size_t, QStringList>>{
             {60000, 57501, {QStringLiteral("Mapa zawiera zbyt długie teksty: część ich wierszy pominięto.")}},
             {1000, 4001, {}}}) {
        SCOPED_TRACE(taby);
        const std::string dxf = "0\nSECTION\n2\nENTITIES\n0\nMTEXT\n8\n0\n10\n0\n20\n0\n40\n100\n41\n0.001\n1\na" +
                                std::string(size_t(taby), '\t') + "a\n0\nENDSEC\n0\nEOF\n";
        const QString plik = ZapiszDxf(folder, dxf);
        srodowisko.dialogi.clearLog();
        Importuj(plik);
        EXPECT_EQ(Komunikaty(), komunikaty);
        ASSERT_TRUE(PodkladMapy->JestWektor);
        EXPECT_EQ(PodkladMapy->Wektor->Elementy.size(), elementy);
        EXPECT_EQ(PodkladMapy->Wektor->Elementy.front()->Tekst, "a");
    }
}

TEST_F(Import, AMapCutShortIsShownAndTheUserIsToldItIsIncomplete)
{
    // The sample map cut in half ends inside its ENTITIES section: the part read is shown, then the message. Without
    // only its EOF record it is whole: no message.
    QFile f(MapaPrzykladowa);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray mapa = f.readAll();
    ASSERT_TRUE(mapa.endsWith("  0\nEOF\n"));
    QTemporaryDir folder;
    for (const auto& [dane, komunikaty] : std::vector<std::pair<QByteArray, QStringList>>{
             {mapa.left(13727), {QStringLiteral("Plik mapy jest niekompletny: wczytano tylko jego początek.")}},
             {mapa.left(mapa.size() - 8), {}}}) {
        SCOPED_TRACE(dane.size());
        const QString plik = folder.filePath(QStringLiteral("mapa.dxf"));
        QFile w(plik);
        ASSERT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
        w.write(dane);
        w.close();
        srodowisko.dialogi.clearLog();
        Importuj(plik);
        EXPECT_EQ(Komunikaty(), komunikaty);
        ASSERT_TRUE(PodkladMapy->JestWektor);
        EXPECT_FALSE(PodkladMapy->Wektor->Elementy.empty());
    }
}

TEST_F(Import, AnImportDeletesTheRasterPicturesAndResetsTheHideToggle)
{
    for (const char* nazwa : {"mapka.jpg", "temp.jpg", "infoPDF.txt", "podklad.pdf"}) {
        QFile f(FolderRoboczy + QLatin1String(nazwa));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    PodkladMapy->JestRaster = 1;
    forma.Menu_UkryjMape->setCheckable(true);
    forma.Menu_UkryjMape->setChecked(true);
    forma.TOLM_btnUkryjMape->setChecked(true);
    Importuj(MapaPrzykladowa);
    for (const char* nazwa : {"mapka.jpg", "temp.jpg", "infoPDF.txt", "podklad.pdf"}) {
        EXPECT_FALSE(QFileInfo::exists(FolderRoboczy + QLatin1String(nazwa))) << nazwa;
    }
    EXPECT_EQ(PodkladMapy->JestRaster, 0);
    EXPECT_FALSE(forma.Menu_UkryjMape->isChecked());
    EXPECT_FALSE(forma.TOLM_btnUkryjMape->isChecked());
}

TEST_F(Import, RecognitionSwitch)
{
    // No vector map: the message, nothing changes.
    Rozpoznawanie = 0;
    forma.TOLM_Rozpozn->click();
    EXPECT_EQ(Komunikaty(),
              QStringList{QStringLiteral("Nie znaleziono na mapie obiektów wektorowych do rozpoznania!")});
    EXPECT_EQ(Rozpoznawanie, 0);
    EXPECT_FALSE(forma.TOLM_Rozpozn->isChecked());
    Importuj(MapaPrzykladowa);
    ASSERT_EQ(Rozpoznawanie, 1);
    IndeksRozpoznanego = 3;
    PodkladMapy->Wektor->Elementy[3]->Stan = 5;
    forma.TOLM_Rozpozn->click();
    EXPECT_EQ(Rozpoznawanie, 0);
    EXPECT_EQ(IndeksRozpoznanego, -1);
    EXPECT_FALSE(forma.TOLM_Rozpozn->isChecked());
    EXPECT_EQ(PodkladMapy->Wektor->Elementy[3]->Stan, 0);
    forma.TOLM_Rozpozn->click();
    EXPECT_EQ(Rozpoznawanie, 1);
    EXPECT_TRUE(forma.TOLM_Rozpozn->isChecked());
}

TEST_F(Import, APaintedTextStaysInsideItsMeasuredBox)
{
    Importuj(MapaPrzykladowa);
    // The street name, at a zoom where its letters are large.
    const GElement* tekst = nullptr;
    for (const auto& e : PodkladMapy->Wektor->Elementy) {
        if (e->Rodzaj == rgTekst && e->Tekst == "ul. Słoneczna") {
            tekst = e.get();
        }
    }
    ASSERT_NE(tekst, nullptr);
    // Only the text stays on the map (the origin cross is told by its grey).
    std::vector<std::unique_ptr<GElement>> reszta;
    for (auto& e : PodkladMapy->Wektor->Elementy) {
        if (e.get() != tekst) {
            reszta.push_back(std::move(e));
        }
    }
    std::erase(PodkladMapy->Wektor->Elementy, nullptr);
    for (const double zoom : {1.0, 4.0, 10.0}) {
        SCOPED_TRACE(zoom);
        WspPowiekszenia = zoom;
        PrzesuniecieX = -rnd(zoom * tekst->Punkty[0].X) + 100;
        PrzesuniecieY = -rnd(zoom * tekst->Punkty[0].Y) + 100;
        forma.NarysujMape();
        const QImage img = forma.MAPA_pbxMapa->grab().toImage();
        const QPoint lg = Piksel(tekst->Punkty[1].X, tekst->Punkty[1].Y);
        const QPoint pd = Piksel(tekst->Punkty[3].X, tekst->Punkty[3].Y);
        int wewnatrz = 0;
        int poza = 0;
        int prawyBrzeg = lg.x();
        int lewyBrzeg = pd.x();
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                if (qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200) {
                    continue;
                }
                if (qRed(c) == 128 && qGreen(c) == 128 && qBlue(c) == 128) {
                    continue; // the origin cross
                }
                if (x >= lg.x() - 1 && x <= pd.x() + 1 && y >= lg.y() - 1 && y <= pd.y() + 1) {
                    ++wewnatrz;
                    prawyBrzeg = std::max(prawyBrzeg, x);
                    lewyBrzeg = std::min(lewyBrzeg, x);
                } else {
                    ++poza;
                }
            }
        }
        EXPECT_GT(wewnatrz, 100);
        EXPECT_EQ(poza, 0);
        EXPECT_LT(lewyBrzeg, lg.x() + (pd.x() - lg.x()) / 8);
        // The box is not much wider than the text either.
        EXPECT_GT(prawyBrzeg, pd.x() - (pd.x() - lg.x()) / 8);
    }
}

TEST_F(Import, ZerujZaznaczenieDropsOnlyAnUnsavedLastManhole)
{
    TablicaStudni.push_back(std::make_unique<TWezel>());
    TablicaStudni.push_back(std::make_unique<TWezel>());
    TablicaStudni.back()->ozn = "S2";
    TablicaStudni.back()->Najechana = 1;
    LiniaKierunku->Rysowany = 1;
    forma.UstawStan(2, QStringLiteral("Kąt"));
    forma.ZerujZaznaczenie();
    EXPECT_EQ(TablicaStudni.size(), 2u);
    EXPECT_EQ(TablicaStudni.back()->Najechana, 0);
    EXPECT_EQ(LiniaKierunku->Rysowany, 0);
    EXPECT_EQ(forma.TekstStanu(2), QString());
    TablicaStudni.push_back(std::make_unique<TWezel>());
    forma.ZerujZaznaczenie();
    EXPECT_EQ(TablicaStudni.size(), 2u);
}
