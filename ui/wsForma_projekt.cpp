// wsForma_projekt.cpp: the project commands of the "Plik" menu: new project, open project, save project and save
// project as, around the project archive's packing and checked unpacking.
#include "ui/wsForma.h"
#include "ui/wsNarzedzia.h"
#include "ui/wsWidok.h"

#include "drawing/mcGlobalne.h"
#include "drawing/mcGrafika.h"
#include "network/mcKonfiguracje.h"
#include "network/mcObiekty.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/picture.h"
#include "platform/textfile.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QScopeGuard>
#include <QScrollBar>

QString SciezkaProjektu;
QString SciezkaProjektuKopia;

namespace {

const QString FiltrProjektow = QStringLiteral("Projekty KWT |*.kwt|");
const QString BladOdczytu = QStringLiteral("Błąd odczytu pliku!");
const QString BladZapisu = QStringLiteral("Błąd zapisu do pliku!");

// Everything an opened project needs that can fail, prepared before the current project changes.
struct TOtwieranyProjekt {
    TArchiwumProjektu Archiwum;
    std::unique_ptr<platform::Picture> Raster; // the picture to show: "temp.jpg" when the archive has it, else
                                               // "mapka.jpg"; absent without a raster map
};

} // namespace

void TFORMA::PolaczPoleceniaProjektu()
{
    // The tool buttons carry the same actions as the menu items.
    const std::pair<QAction*, void (TFORMA::*)()> polecenia[] = {
        {MENU_Plik_NowyProjekt, &TFORMA::MENU_Plik_NowyProjektClick},
        {MENU_Plik_OtworzProjekt, &TFORMA::MENU_Plik_OtworzProjektClick},
        {MENU_Plik_ZapiszProjekt, &TFORMA::MENU_Plik_ZapiszProjektClick},
        {MENU_Plik_ZapiszJako, &TFORMA::MENU_Plik_ZapiszJakoClick},
    };
    for (const auto& [akcja, metoda] : polecenia) {
        connect(akcja, &QAction::triggered, this,
                [this, metoda] { platform::runHandler(mDialogi, [&] { (this->*metoda)(); }); });
    }
}

// ---- new project ----

void TFORMA::MENU_Plik_NowyProjektClick()
{
    PodkladMapy->JestWektor = 0;
    PodkladMapy->Zaimportowany = 0;
    PodkladMapy->JestRaster = 0;
    PodkladMapy->Raster.reset();
    PodkladMapy->RasterObraz.reset();
    SciezkaProjektu.clear();
    StudniaNajechana->Zeruj();
    StudniaBiezaca->Zeruj();
    TOLM_cmbZoom->setCurrentText(QStringLiteral("100%"));
    WspPowiekszenia = 1.0;
    MAPA_scbPio->setValue(0);
    PrzesuniecieY = 0;
    MAPA_scbPoz->setValue(0);
    PrzesuniecieX = 0;
    TablicaStudni.clear();
    // The selection's copies and the recognised element belong to the project that is gone.
    ZaznaczoneStudnie.clear();
    ZerujRozpoznanie();
    ZerujGrafiki(5);
    RamkaWidoczna = 0;
    ZerujNarzedzia();
    NarysujMape();
    for (int i = 0; i < 3; ++i) {
        UstawStan(i, QString());
    }
}

// ---- open project ----

void TFORMA::MENU_Plik_OtworzProjektClick()
{
    const std::optional<QString> wybrany =
        mDialogi.openFile(QStringLiteral("Otwórz projekt"), FiltrProjektow, QString(), QString());
    if (wybrany) {
        PokazPanelCzekania(Panel_OtwPliku);
        // Hidden also when the open ends in an error that the command does not catch.
        const auto ukryjPanel = qScopeGuard([this] { Panel_OtwPliku->hide(); });
        TrybNarzedzia = 0;
        OtworzProjekt(*wybrany);
        // A project read over the last one may land its map at the same addresses.
        UniewaznijWarstweMapy();
    }
    Panel_OtwPliku->hide();
    FormActivate();
    UstawStan(0, QString());
    UstawStan(1, QString());
    NarysujMape();
}

bool TFORMA::OtworzProjekt(const QString& sciezka)
{
    // Everything that can fail is done first: the archive checked and unpacked into FolderTemp, its member read
    // whole, its picture loaded and its contact data read. Only then does the current project change.
    TOtwieranyProjekt p;
    try {
        p.Archiwum = RozpakujProjekt(sciezka, FolderTemp);
        if (!p.Archiwum.Mapka.isEmpty()) {
            p.Raster = std::make_unique<platform::Picture>();
            const QString obraz = p.Archiwum.TempJpg.isEmpty() ? p.Archiwum.Mapka : p.Archiwum.TempJpg;
            if (!p.Raster->load(obraz)) {
                throw platform::InOutError("Nie można wczytać obrazu mapy: " + obraz.toStdString());
            }
        }
        // The project's contact data, read as the start-up reads them: data that do not read refuse the project.
        if (!p.Archiwum.PlikKontaktow.isEmpty()) {
            WczytajDaneKontaktowe(p.Archiwum.PlikKontaktow);
        }
    } catch (const std::exception&) {
        // Whatever went wrong in reading the file (a broken archive or member, memory), nothing has changed yet.
        OproznijFolder(FolderTemp);
        if (!p.Archiwum.PlikKontaktow.isEmpty()) {
            // The panel shows the user's contact data again, which the failed project did not replace.
            platform::runHandler(mDialogi, [this] { WczytajDaneKontaktowe(PlikKontaktow); });
        }
        // The current project stays whole, with its file name and caption: the next save writes it there.
        mDialogi.message(BladOdczytu);
        return false;
    }

    MENU_Plik_NowyProjektClick();
    SciezkaProjektuKopia = sciezka;

    const QStringList konfiguracje = UmiescPlikiProjektu(p.Archiwum, FolderRoboczy, FolderTypyStudni, PlikKontaktow);
    // Checked as "Wczytaj konfiguracje" checks a file: one whose names disagree stays in the project as it is, the
    // user is told which, and the report's question names the manholes that use it.
    QStringList niezgodne;
    for (const QString& sciezka : p.Archiwum.Konfiguracje) {
        const QString plik = QFileInfo(sciezka).fileName();
        try {
            if (const std::optional<QString> wewnatrz = NiezgodnaNazwaKonfiguracji(FolderTypyStudni + plik)) {
                niezgodne << KomunikatNiezgodnejNazwy(plik, *wewnatrz);
            }
        } catch (const platform::InOutError&) {
            // A file that does not read as a configuration is named by the report's question as well.
        }
    }
    if (p.Raster) {
        PodkladMapy->Raster = std::move(p.Raster);
        PodkladMapy->JestRaster = 1;
        PodkladMapy->Pokaz = 1;
        UstalZasieg();
        UstawSuwaki();
        Rozpoznawanie = 0;
        TOLM_Rozpozn->setChecked(false);
        TOLM_Rozpozn->setEnabled(false);
        CB_RodzajeOCR->clear();
    } else {
        Rozpoznawanie = 1;
        TOLM_Rozpozn->setEnabled(true);
        TOLM_Rozpozn->setChecked(true);
        CB_RodzajeOCR->clear();
        CB_RodzajeOCR->addItems({QStringLiteral("OCRvec1"), QStringLiteral("OCRvec2")});
    }
    ZerujRozpoznanie();
    CB_RodzajeOCR->addItem(QStringLiteral("OCRrast"));
    CB_RodzajeOCR->setCurrentIndex(0);

    CLB_Typy->clear();
    CLB_Typy->addItems(konfiguracje);
    EdycStud_CBTypStud1->clear();
    EdycStud_CBTypStud1->addItems(konfiguracje);
    // The project's list starts with nothing chosen: the toolkit would choose its first item.
    EdycStud_CBTypStud1->setCurrentIndex(-1);

    if (p.Archiwum.PlikKontaktow.isEmpty()) {
        // The user's own contact data are shown again; they are not the project's, so when they do not read, the
        // error box says so and the project opens all the same.
        platform::runHandler(mDialogi, [this] { WczytajDaneKontaktowe(PlikKontaktow); });
    }
    UstawProjekt(std::move(p.Archiwum.Dane));
    // A map hidden before is shown again now that the project's map is.
    Menu_UkryjMape->setChecked(PodkladMapy->Pokaz == 0);
    TOLM_btnUkryjMape->setChecked(PodkladMapy->Pokaz == 0);
    OproznijFolder(FolderTemp);
    SciezkaProjektu = SciezkaProjektuKopia;

    QString kat;
    if (PodkladMapy->JestWektor) {
        kat = QString::fromStdString(platform::formatPattern(PodkladMapy->KatWektora, "0"));
    } else if (PodkladMapy->JestRaster) {
        kat = QString::fromStdString(platform::formatPattern(PodkladMapy->KatRastra, "0"));
    }
    UstawStan(2, kat.isEmpty() ? QString() : QStringLiteral("Kąt obrotu mapy: ") + kat + QStringLiteral("°"));
    setWindowTitle(QStringLiteral("KWT - ") + SciezkaProjektu);
    MENU_Powiekszenie_Dopasuj->trigger();
    for (const QString& komunikat : niezgodne) {
        mDialogi.message(komunikat);
    }
    return true;
}

// ---- save project ----

void TFORMA::MENU_Plik_ZapiszProjektClick()
{
    if (SciezkaProjektu.isEmpty()) {
        MENU_Plik_ZapiszJakoClick();
        return;
    }
    // A success shown earlier must not stand beside a save that fails now.
    UstawStan(0, QString());
    const QString plik = SciezkaZRozszerzeniemKwt(SciezkaProjektu);
    // The contact data this window shows: the per-user file may hold what another running program wrote since.
    ZapiszArchiwumProjektu(plik, FolderTypyStudni, TekstDanychKontaktowych(DaneKontaktowePanelu()), FolderRoboczy);
    UstawStan(0, QStringLiteral("Projekt został zapisany: ") + QFileInfo(plik).completeBaseName() +
                     QStringLiteral(".kwt"));
}

void TFORMA::MENU_Plik_ZapiszJakoClick()
{
    const std::optional<QString> wybrany =
        mDialogi.saveFile(QStringLiteral("Zapisz projekt jako ..."), FiltrProjektow, QStringLiteral("kwt"),
                          QStringLiteral("Projekt"), QString());
    if (wybrany) {
        const QString poprzednia = SciezkaProjektu;
        SciezkaProjektu = *wybrany;
        try {
            MENU_Plik_ZapiszProjektClick();
        } catch (const platform::InOutError&) {
            // The caption still names the project's file, and so does the path the next save writes.
            SciezkaProjektu = poprzednia;
            mDialogi.message(BladZapisu);
            return;
        } catch (...) {
            SciezkaProjektu = poprzednia;
            throw;
        }
        setWindowTitle(QStringLiteral("KWT - ") + SciezkaProjektu);
    }
    FormActivate();
}
