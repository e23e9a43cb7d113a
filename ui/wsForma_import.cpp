// wsForma_import.cpp: the map import command (an ASCII DXF drawing read into a new vector map that replaces the
// current map only on success) and the recognition switch.
#include "drawing/mcGlobalne.h"
#include "dxf/mcDxf.h"
#include "network/mcObiekty.h"
#include "platform/dialogs.h"
#include "ui/wsForma.h"
#include "ui/wsNarzedzia.h"
#include "ui/wsWidok.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QScrollBar>
#include <QToolButton>

#include <exception>

namespace {

// The working copy of the drawing in the work folder; the user's own file is never touched.
const QString NazwaKopiiRoboczej = QStringLiteral("import_mapy.dxf");

void UsunPlik(const QString& sciezka)
{
    if (QFileInfo::exists(sciezka)) {
        QFile::remove(sciezka);
    }
}

} // namespace

void TFORMA::MENU_Funkcje_ZaladujPodkladClick()
{
    if (FolderImportu.isEmpty()) {
        FolderImportu = FolderProgramu + QStringLiteral("Mapy");
    }
    const std::optional<QString> wybrany = mDialogi.openFile(
        QStringLiteral("Importuj mapę"), QStringLiteral("Rysunek DXF (ASCII) (*.dxf)"), FolderImportu, QString());
    if (!wybrany) {
        return;
    }
    FolderImportu = QFileInfo(*wybrany).absolutePath();

    ZerujZaznaczenie();
    ZerujNarzedzia();

    PokazPanelCzekania(Panel_ImportDXF);
    const auto ukryjPanel = qScopeGuard([this] { Panel_ImportDXF->hide(); });
    TrybNarzedzia = 0;
    // The element recognised last belongs to the map being replaced; a failed import keeps that map, unhighlighted.
    OdznaczRozpoznany();

    const QString kopia = FolderRoboczy + NazwaKopiiRoboczej;
    std::unique_ptr<GGrafika> nowy;
    WynikImportuDXF wynik;
    bool bezObiektow = false;
    try {
        UsunPlik(kopia);
        // An empty file is no drawing: it must not replace the map.
        if (QFileInfo(*wybrany).size() == 0 || !QFile::copy(*wybrany, kopia)) {
            throw BladImportuDXF("the drawing is empty or cannot be copied");
        }
        const KomunikatDxf komunikat = [this](std::string_view t) {
            mDialogi.message(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
        };
        nowy = CzytajMapeDXF(QFile::encodeName(kopia).toStdString(), komunikat, &wynik);
        // A drawing with nothing the program draws does not replace the map either.
        if (!MaElementyDoRysowania(*nowy)) {
            nowy.reset();
            bezObiektow = true;
        }
    } catch (...) {
        nowy.reset();
    }
    UsunPlik(kopia);

    const bool udany = nowy != nullptr;
    if (udany) {
        // The old map (raster or vector) goes only now that the new one is complete.
        for (const char* nazwa : {"mapka.jpg", "temp.jpg", "infoPDF.txt"}) {
            UsunPlik(FolderRoboczy + QLatin1String(nazwa));
        }
        PodkladMapy->JestRaster = 0;
        PodkladMapy->Raster.reset();
        PodkladMapy->RasterObraz.reset();
        PodkladMapy->Wektor = std::move(nowy);
        UniewaznijWarstweMapy();
        PodkladMapy->JestWektor = 1;
        PodkladMapy->KatWektora = 0.0;
        PodkladMapy->Zaimportowany = 1;
        Menu_UkryjMape->setChecked(false);
        TOLM_btnUkryjMape->setChecked(false);
        Rozpoznawanie = 1;
        TOLM_Rozpozn->setEnabled(true);
        TOLM_Rozpozn->setChecked(true);
        CB_RodzajeOCR->clear();
        CB_RodzajeOCR->addItems({QStringLiteral("OCRvec1"), QStringLiteral("OCRvec2"), QStringLiteral("OCRrast")});
        CB_RodzajeOCR->setCurrentIndex(0);
        UstawStan(2, QStringLiteral("Kąt obrotu mapy: 0°"));
    }
    UsunPlik(FolderRoboczy + QStringLiteral("podklad.pdf"));

    if (udany) {
        PodkladMapy->Pokaz = 1;
        UstalZasieg();
        UstawSuwaki();
        MENU_Powiekszenie_DopasujClick();
    }
    Panel_ImportDXF->hide();
    QCoreApplication::processEvents();
    NarysujMape();
    UstawStan(0, QString());
    UstawStan(1, QString());
    if (!udany) {
        // The previous map, its pictures, its zoom and its settings stay as they were.
        mDialogi.message(bezObiektow ? QStringLiteral("Mapa nie zawiera obiektów, które program potrafi wyświetlić.")
                                     : QStringLiteral("Błąd odczytu mapy"));
    } else {
        if (wynik.Niekompletny) {
            mDialogi.message(QStringLiteral("Plik mapy jest niekompletny: wczytano tylko jego początek."));
        }
        if (wynik.PominietoWstawienia) {
            mDialogi.message(QStringLiteral("Mapa zawiera zbyt wiele wstawionych bloków: część z nich pominięto."));
        }
        if (wynik.PominietoGranice) {
            mDialogi.message(
                QStringLiteral("Mapa zawiera zbyt wiele powtórzonych obrysów kreskowań: część z nich pominięto."));
        }
        if (wynik.PominietoLinie) {
            mDialogi.message(QStringLiteral("Mapa zawiera zbyt długie teksty: część ich wierszy pominięto."));
        }
    }
}

void TFORMA::TOLM_RozpoznClick()
{
    const bool saElementy =
        PodkladMapy && PodkladMapy->JestWektor && PodkladMapy->Wektor && !PodkladMapy->Wektor->Elementy.empty();
    if (Rozpoznawanie) {
        Rozpoznawanie = 0;
        ZerujRozpoznanie();
        TOLM_Rozpozn->setChecked(false);
        if (saElementy) {
            for (std::unique_ptr<GElement>& e : PodkladMapy->Wektor->Elementy) {
                e->Stan = 0;
            }
        }
        NarysujMape();
    } else if (saElementy) {
        Rozpoznawanie = 1;
        TOLM_Rozpozn->setChecked(true);
    } else {
        TOLM_Rozpozn->setChecked(false);
        mDialogi.message(QStringLiteral("Nie znaleziono na mapie obiektów wektorowych do rozpoznania!"));
    }
}
