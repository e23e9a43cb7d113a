// wsForma_start.cpp: creation of the main window, its start-up (folders, data archive, global objects, configuration
// list, contact data), activation and the close question.
#include "ui/wsForma.h"
#include "ui/wsNarzedzia.h"

#include "drawing/mcGlobalne.h"
#include "drawing/przeksztalcenie.h"
#include "network/mcObiekty.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/report.h"
#include "platform/zip.h"
#include "ui/wsWidok.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTranslator>

QString FolderKonfiguracji;
QString FolderTypyStudni;
QString FolderTemp;

uint8_t Rozpoznawanie = 0;
int32_t IndeksRozpoznanego = -1;
QPoint PoczatekOCR;
QPoint KoniecOCR;
double WartoscPodniesienia = 0.0;
QString OstatniaKonfiguracja;

TFORMA::TFORMA(const platform::FolderBases& Bazy, platform::Dialogs& Dialogi, QWidget* parent)
    : QMainWindow(parent), mDialogi(Dialogi)
{
    UtworzOkno();
    PolaczPolecenia();
    mUruchomiony = FormCreate(Bazy);
}

TFORMA::~TFORMA()
{
    if (mTlumacz) {
        QCoreApplication::removeTranslator(mTlumacz.get());
    }
}

void TFORMA::PolaczPolecenia()
{
    connect(Button1, &QPushButton::clicked, this, &TFORMA::Button1Click);
    connect(OprogramiePasekZamknij, &QToolButton::clicked, this, &TFORMA::OprogramiePasekZamknijClick);
    connect(TypyStudniPanelPasekZamknij, &QToolButton::clicked, this, &TFORMA::TypyStudniPanelPasekZamknijClick);
    connect(PanelSpecPasekZamknij, &QToolButton::clicked, this, &TFORMA::PanelSpecPasekZamknijClick);
    connect(KonfigPasekZamknij, &QToolButton::clicked, this, &TFORMA::KonfigPasekZamknijClick);
    connect(Kontakt_Pasek_Zamknij, &QToolButton::clicked, this, &TFORMA::Kontakt_Pasek_ZamknijClick);
    connect(ButZpiszKontakt, &QPushButton::clicked, this, &TFORMA::ButZpiszKontaktClick);
    connect(ButZamknijKontakt, &QPushButton::clicked, this, &TFORMA::ButZamknijKontaktClick);
    connect(ButWyczyscKontakt, &QPushButton::clicked, this, &TFORMA::ButWyczyscKontaktClick);
    connect(Menu_DaneKontaktowe, &QAction::triggered, this, &TFORMA::Menu_DaneKontaktoweClick);
    connect(Menu_KonfRaportu, &QAction::triggered, this, &TFORMA::Menu_KonfRaportuClick);
    connect(MENU_Pomoc_Przyklad, &QAction::triggered, this, &TFORMA::MENU_Pomoc_PrzykladClick);
    connect(MENU_Pomoc_Pomoc, &QAction::triggered, this, &TFORMA::MENU_Pomoc_PomocClick);
    connect(MENU_Plik_Zakoncz, &QAction::triggered, this, &TFORMA::MENU_Plik_ZakonczClick);
    // The view bitmap follows the map panel's size, not only the window's activation.
    connect(MAPA_pbxMapa, &PoleMapy::ZmienionoRozmiar, this, &TFORMA::FormActivate);
    // A scroll bar reports only a position that changed (after clamping to its range).
    connect(MAPA_scbPoz, &QScrollBar::valueChanged, this, &TFORMA::MAPA_scbPozChange);
    connect(MAPA_scbPio, &QScrollBar::valueChanged, this, &TFORMA::MAPA_scbPioChange);
    connect(Menu_UkryjMape, &QAction::triggered, this, &TFORMA::Menu_UkryjMapeClick);
    PodlaczNarzedzia();
    PodlaczOdczytRzednych();
    PodlaczImportIPowiekszenie();
    PolaczPoleceniaProjektu();
    PodlaczListeKonfiguracji();
    PodlaczZaznaczanie();
    PodlaczRaport();
    PodlaczObroty();
}

// ---- start-up ----

void TFORMA::ZaladujTlumaczenia()
{
    // The toolkit's own texts (dialog buttons and the like) in Polish.
    auto tlumacz = std::make_unique<QTranslator>();
    if (tlumacz->load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(tlumacz.get());
        mTlumacz = std::move(tlumacz);
    }
}

void TFORMA::SkopiujWzorceKonfiguracji()
{
    const QString wzorce = FolderProgramu + QStringLiteral("Formularze/");
    for (const QString& nazwa : platform::listFiles(wzorce, QStringLiteral("*.stp"))) {
        const QString cel = FolderKonfiguracji + QLatin1Char('/') + nazwa;
        // The user's own file of that name, in any case, is never overwritten; a failed copy is simply missing.
        if (QFileInfo::exists(cel) || QFileInfo(cel).isSymLink() ||
            !ZnajdzPlikKonfiguracji(FolderKonfiguracji + QLatin1Char('/'), nazwa.chopped(4)).isEmpty()) {
            continue;
        }
        if (QFile::copy(wzorce + nazwa, cel)) {
            // The shipped file may be read-only; the user's copy is theirs to change.
            QFile::setPermissions(cel, QFile::permissions(cel) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
        }
    }
}

bool TFORMA::FormCreate(const platform::FolderBases& Bazy)
{
    ZaladujTlumaczenia();
    move(0, 0);
    WczytajKursory();

    platform::Folders foldery;
    try {
        mRoboczy = std::make_unique<platform::WorkFolder>(Bazy.cache);
        foldery = platform::prepareFolders(Bazy, *mRoboczy);
    } catch (const platform::FoldersError& e) {
        mDialogi.message(QStringLiteral("Nie można utworzyć folderu roboczego programu!\n") +
                         QString::fromUtf8(e.what()));
        return false;
    }
    FolderProgramu = foldery.programu;
    FolderRoboczy = foldery.roboczy;
    FolderKonfiguracji = foldery.konfiguracji;
    FolderTypyStudni = foldery.typyStudni;
    FolderTemp = foldery.temp;
    PlikKontaktow = foldery.plikKontaktow;

    SkopiujWzorceKonfiguracji();

    try {
        platform::extractZip(FolderProgramu + QStringLiteral("kwt.dll"), FolderRoboczy,
                             platform::ExtractPolicy::SubfoldersAllowed);
    } catch (const platform::ZipError&) {
        mDialogi.message(QStringLiteral("Nie można rozpakować pliku danych programu kwt.dll!"));
        return false;
    }

    InicjujObiekty(5);
    UstawDomyslne(5);
    UstawWartosciStartowe();

    OdswiezListeKonfiguracji();
    WypelnijWybieraczeKonfiguracji();

    // A contact data file that cannot be read shows the error box; the panel keeps its texts and start-up goes on.
    platform::runHandler(mDialogi, [this] { WczytajDaneKontaktowe(PlikKontaktow); });

    PodlaczPrzeciaganie();
    return true;
}

void TFORMA::UstawWartosciStartowe()
{
    SkalowanieGrubosci = 0;
    WspolczynnikDXF = 10.0;
    WspolczynnikSkali = DomyslnyWspolczynnikSkali;
    MinimalnyRozmiar = 6;
    Rozpoznawanie = 0;
    ZerujRozpoznanie();
    PoczatekOCR = QPoint(0, 0);
    KoniecOCR = QPoint(0, 0);
    LicznikProfili = 1;
    WartoscPodniesienia = 0.0;
    OstatniaKonfiguracja.clear();
    // A window starts with no project: "Zapisz projekt" asks for a path instead of writing an earlier window's file.
    SciezkaProjektu.clear();
    SciezkaProjektuKopia.clear();
    ZerujSuwaki();
}

void TFORMA::OdswiezListeKonfiguracji()
{
    CLB_Typy->clear();
    for (const QString& plik : platform::listFiles(FolderTypyStudni, QStringLiteral("*.stp"))) {
        const QString nazwa = plik.left(plik.size() - 4);
        // The project's copy of the contact data may lie beside the configurations; it is not one of them.
        if (nazwa.compare(QLatin1String("Kontakty"), Qt::CaseInsensitive) == 0) {
            continue;
        }
        CLB_Typy->addItem(nazwa);
    }
}

void TFORMA::WypelnijWybieraczeKonfiguracji()
{
    // Removing the last configuration empties the choosers: they list only what exists.
    QStringList pozycje;
    for (int i = 0; i < CLB_Typy->count(); ++i) {
        pozycje << CLB_Typy->item(i)->text();
    }
    for (QComboBox* lista : {EdycStud_CBTypStud, EdycStud_CBTypStud1}) {
        PrzebudujWybieracz(lista, pozycje);
    }
}

void TFORMA::PrzebudujWybieracz(QComboBox* lista, const QStringList& pozycje)
{
    // The toolkit would choose the first item of the new list, and a save would then give it to the manhole.
    const QString tekst = lista->currentText();
    lista->clear();
    lista->addItems(pozycje);
    const int i = IndeksKonfiguracji(lista, tekst);
    lista->setCurrentIndex(i);
    if (i < 0 && lista->isEditable() && tekst == QStringLiteral("różne")) {
        lista->setEditText(tekst);
    }
}

// ---- activation and close ----

void TFORMA::changeEvent(QEvent* zdarzenie)
{
    QMainWindow::changeEvent(zdarzenie);
    if (zdarzenie->type() == QEvent::ActivationChange && isActiveWindow()) {
        FormActivate();
    }
}

void TFORMA::FormActivate()
{
    if (!mUruchomiony || mZamkniety) {
        return;
    }
    UtworzBuforWidoku(MAPA_pbxMapa->width(), MAPA_pbxMapa->height());
    NarysujMape();
}

void TFORMA::NarysujMape()
{
    if (!mUruchomiony || mZamkniety) {
        return;
    }
    NarysujMapeBitmapa();
    MAPA_pbxMapa->UstawObraz(&ObrazPanelu());
}

void TFORMA::ZerujSuwaki()
{
    MAPA_scbPio->setValue(0);
    MAPA_scbPoz->setValue(0);
}

void TFORMA::UstawSuwaki()
{
    MAPA_scbPoz->setMaximum(MaksimumSuwakaPoziomego());
    MAPA_scbPio->setMinimum(MinimumSuwakaPionowego());
}

void TFORMA::MAPA_scbPozChange()
{
    PrzesuniecieX = -MAPA_scbPoz->value();
    NarysujMape();
}

void TFORMA::MAPA_scbPioChange()
{
    PrzesuniecieY = MAPA_scbPio->value();
    NarysujMape();
}

void TFORMA::closeEvent(QCloseEvent* zdarzenie)
{
    bool CanClose = false;
    platform::runHandler(mDialogi, [&] { FormCloseQuery(CanClose); });
    if (CanClose) {
        zdarzenie->accept();
    } else {
        zdarzenie->ignore();
    }
}

void TFORMA::FormCloseQuery(bool& CanClose)
{
    if (mZamkniety) {
        CanClose = true;
        return;
    }
    if (!mDialogi.question(QStringLiteral("Zamknąć program? Pamiętaj o zapisaniu projektu!"))) {
        CanClose = false;
        return;
    }
    TrybNarzedzia = 0;
    WspPowiekszenia = 1.0;
    // Nothing may paint from the objects once they are freed.
    MAPA_pbxMapa->UstawObraz(nullptr);
    ZwolnijObiektyRobocze();
    if (mRoboczy) {
        mRoboczy->remove();
    }
    mZamkniety = true;
    CanClose = true;
}
