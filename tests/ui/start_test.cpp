// start_test.cpp: start-up of the main window (work folder, templates, data archive, configuration list, contact
// data, start values, Polish dialog texts) and the close question.
#include "srodowisko.h"

#include "drawing/mcGlobalne.h"
#include "network/mcObiekty.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QLockFile>
#include <QMessageBox>
#include <QScrollBar>
#include <QSet>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Kind = platform::ScriptedDialogs::Kind;

// The message the start-up shows when the data archive is missing or cannot be unpacked; both
// cases of the archive test expect exactly this one text.
const QString KomunikatArchiwum = QStringLiteral("Nie można rozpakować pliku danych programu kwt.dll!");

// Writes a file, making its folders first; the file is truncated, so a shorter content never keeps
// a tail of an older one. The fatal assertion returns only from this helper, so the calling test
// goes on after a failed open.
void Zapisz(const QString& sciezka, const QByteArray& tresc)
{
    QDir().mkpath(QFileInfo(sciezka).absolutePath());
    QFile f(sciezka);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << sciezka.toStdString();
    f.write(tresc);
}

// A file that cannot be opened reads as an empty array, so a missing file compares equal to an
// empty one.
QByteArray Zawartosc(const QString& sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file and folder below a folder, as relative paths.
QSet<QString> Drzewo(const QString& folder)
{
    // The paths are relative to the folder, e.g. "/tmp/x/KWT-1/TypyStudni/a.stp" under
    // "/tmp/x/KWT-1/" gives "TypyStudni/a.stp", so sets from different roots can be compared.
    QSet<QString> wynik;
    // Hidden entries are included so that ".lock" shows up; dot entries are left out and
    // subfolders are walked.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        wynik.insert(QDir(folder).relativeFilePath(it.next()));
    }
    return wynik;
}

// A lock file as QLockFile writes it, owned by a process that has ended.
void ZapiszMartwaBlokade(const QString& sciezka)
{
    // The child exits at once and is reaped by waitpid, so pid names a process that no longer
    // runs.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(0);
    }
    ::waitpid(pid, nullptr, 0);
    QByteArray tresc;
    {
        // QLockFile writes a lock in its own format for this process; a zero timeout means no
        // waiting. Its content is read before the scope ends, because releasing the lock removes
        // the file.
        QLockFile blokada(sciezka);
        ASSERT_TRUE(blokada.tryLock(0));
        tresc = Zawartosc(sciezka);
    }
    // The first line, the owner's pid, is swapped for the ended child's pid and the rest is kept
    // from its newline on, e.g. "1234\n..." becomes "5678\n...".
    Zapisz(sciezka, QByteArray::number(pid) + tresc.mid(tresc.indexOf('\n')));
}

// A program data folder of its own: the given data archive (or none) and the shipped contact data.
QString DanePrograma(const QTemporaryDir& korzen, const char* archiwum)
{
    // The path ends with a slash, like the default program folder that Srodowisko takes.
    const QString dane = korzen.filePath(QStringLiteral("program")) + QLatin1Char('/');
    QDir().mkpath(dane + QStringLiteral("Raporty"));
    // The shipped contact file is copied so the start-up finds contact data in this folder too.
    QFile::copy(QStringLiteral(KWT_PROGRAM_DIR "/Raporty/Kontakty.stp"), dane + QStringLiteral("Raporty/Kontakty.stp"));
    // A null archive name leaves kwt.dll out, for the missing-archive case.
    if (archiwum != nullptr) {
        QFile::copy(QStringLiteral(KWT_FIXTURES "/ui/") + QLatin1String(archiwum), dane + QStringLiteral("kwt.dll"));
    }
    return dane;
}

} // namespace

TEST(Start, StaleWorkFolderIsSweptAndTheNewOneHoldsTheArchive)
{
    Srodowisko s;
    // A work folder of a window that is gone: same prefix as a live one, but its lock names an
    // ended process.
    const QString martwy = s.bazy.cache + QStringLiteral("/KWT-dead01");
    Zapisz(martwy + QStringLiteral("/TypyStudni/stary.stp"), "stary");
    Zapisz(martwy + QStringLiteral("/Temp/a/b.txt"), "b");
    Zapisz(martwy + QStringLiteral("/mapka.jpg"), "jpg");
    ZapiszMartwaBlokade(martwy + QStringLiteral("/.lock"));

    auto forma = s.Uruchom();
    ASSERT_TRUE(forma->Uruchomiony());
    EXPECT_FALSE(QFileInfo::exists(martwy));
    EXPECT_TRUE(FolderRoboczy.startsWith(s.bazy.cache + QStringLiteral("/KWT-"))) << FolderRoboczy.toStdString();
    EXPECT_TRUE(FolderRoboczy.endsWith(QLatin1Char('/')));
    // Exactly these entries: nothing of the old folder's files is carried over, and the archive's
    // configurations are unpacked into TypyStudni.
    EXPECT_EQ(Drzewo(FolderRoboczy), QSet<QString>({".lock", "TypyStudni", "TypyStudni/Studnia DN600.stp",
                                                    "TypyStudni/Studnia DN600 SN8.stp", "Temp"}));
    EXPECT_EQ(FolderTypyStudni, FolderRoboczy + QStringLiteral("TypyStudni/"));
    EXPECT_EQ(FolderTemp, FolderRoboczy + QStringLiteral("Temp/"));
    EXPECT_EQ(FolderProgramu, QStringLiteral(KWT_PROGRAM_DIR "/"));
    EXPECT_EQ(FolderKonfiguracji, s.bazy.documents + QStringLiteral("/KWT Konfiguracje Studni"));
    EXPECT_EQ(PlikKontaktow, s.bazy.userData + QStringLiteral("/Raporty/Kontakty.stp"));
    EXPECT_TRUE(s.dialogi.log().empty());
}

// Two windows on the same environment must not share or delete each other's work folder.
TEST(Start, TwoProgramsKeepSeparateWorkFolders)
{
    Srodowisko s;
    auto pierwsza = s.Uruchom();
    ASSERT_TRUE(pierwsza->Uruchomiony());
    const QString roboczyPierwszej = FolderRoboczy;
    // The second window's start sets the folder globals anew, so the first window's folder is
    // saved beforehand.
    auto druga = s.Uruchom();
    ASSERT_TRUE(druga->Uruchomiony());
    EXPECT_NE(FolderRoboczy, roboczyPierwszej);
    EXPECT_TRUE(QFileInfo::exists(roboczyPierwszej + QStringLiteral("TypyStudni/Studnia DN600.stp")));
    // Destroying the second window removes only its own work folder.
    druga.reset();
    EXPECT_TRUE(QFileInfo::exists(roboczyPierwszej + QStringLiteral("TypyStudni/Studnia DN600.stp")));
}

// A user's own version of a template is kept as is, also when it differs only in letter case; only
// a fresh documents folder gets the shipped copy, which must stay writable.
TEST(Start, TemplatesAreCopiedButNeverOverwritten)
{
    Srodowisko s;
    const QString folder = s.bazy.documents + QStringLiteral("/KWT Konfiguracje Studni/");
    Zapisz(folder + QStringLiteral("Studnia DN600.stp"), "moja wersja");
    auto forma = s.Uruchom();
    ASSERT_TRUE(forma->Uruchomiony());
    EXPECT_EQ(Zawartosc(folder + QStringLiteral("Studnia DN600.stp")), QByteArray("moja wersja"));

    // The user's file in other letters' case is the same file: no second copy beside it.
    Srodowisko wielkie;
    const QString folderWielkie = wielkie.bazy.documents + QStringLiteral("/KWT Konfiguracje Studni/");
    Zapisz(folderWielkie + QStringLiteral("STUDNIA dn600.STP"), "moja wersja");
    ASSERT_TRUE(wielkie.Uruchom()->Uruchomiony());
    EXPECT_EQ(QDir(folderWielkie).entryList(QDir::Files), QStringList{"STUDNIA dn600.STP"});

    Srodowisko czysty;
    auto druga = czysty.Uruchom();
    const QString kopia = czysty.bazy.documents + QStringLiteral("/KWT Konfiguracje Studni/Studnia DN600.stp");
    EXPECT_EQ(Zawartosc(kopia), Zawartosc(QStringLiteral(KWT_PROGRAM_DIR "/Formularze/Studnia DN600.stp")));
    EXPECT_TRUE(QFileInfo(kopia).isWritable());
}

TEST(Start, ConfigurationListShowsTheArchiveConfigurations)
{
    Srodowisko s;
    auto forma = s.Uruchom();
    ASSERT_TRUE(forma->Uruchomiony());
    // Files in name order (ignoring case), extension included: "DN600 SN8.stp" before "DN600.stp".
    const QStringList oczekiwane{"Studnia DN600 SN8", "Studnia DN600"};
    // The same list fills the list box and both combo boxes.
    EXPECT_EQ(Pozycje(forma->CLB_Typy), oczekiwane);
    EXPECT_EQ(Pozycje(forma->EdycStud_CBTypStud), oczekiwane);
    EXPECT_EQ(Pozycje(forma->EdycStud_CBTypStud1), oczekiwane);
}

TEST(Start, ConfigurationListIsSortedIgnoringCaseWithoutContactsOrSubfolders)
{
    QTemporaryDir program;
    Srodowisko s(DanePrograma(program, "kwt_konfiguracje.dll"));
    auto forma = s.Uruchom();
    ASSERT_TRUE(forma->Uruchomiony());
    EXPECT_EQ(Pozycje(forma->CLB_Typy), QStringList({"A", "b", "c"}));
    EXPECT_EQ(Pozycje(forma->EdycStud_CBTypStud1), QStringList({"A", "b", "c"}));
    // A configuration in a subfolder is unpacked but not listed, and a file that is no
    // configuration lands in the work folder.
    EXPECT_TRUE(QFileInfo::exists(FolderTypyStudni + QStringLiteral("stare/d.stp")));
    EXPECT_TRUE(QFileInfo::exists(FolderRoboczy + QStringLiteral("czytaj.txt")));
}

TEST(Start, ArchiveWithoutConfigurationsLeavesTheChoosersAsDesigned)
{
    QTemporaryDir program;
    Srodowisko s(DanePrograma(program, "kwt_bez_konfiguracji.dll"));
    auto forma = s.Uruchom();
    ASSERT_TRUE(forma->Uruchomiony());
    // With no configurations the choosers stay empty, yet the work subfolders are still made.
    EXPECT_EQ(forma->CLB_Typy->count(), 0);
    EXPECT_EQ(forma->EdycStud_CBTypStud->count(), 0);
    EXPECT_TRUE(QFileInfo(FolderTypyStudni).isDir());
    EXPECT_TRUE(QFileInfo(FolderTemp).isDir());
}

TEST(Start, MissingOrDamagedDataArchiveStopsWithItsMessage)
{
    // The cast makes the initializer list one of const char*, so the null case and the damaged
    // archive run through the same body.
    for (const char* archiwum : {static_cast<const char*>(nullptr), "kwt_uszkodzony.dll"}) {
        QTemporaryDir program;
        Srodowisko s(DanePrograma(program, archiwum));
        auto forma = s.Uruchom();
        EXPECT_FALSE(forma->Uruchomiony()) << (archiwum ? archiwum : "none");
        EXPECT_EQ(s.dialogi.texts(Kind::Message), QStringList{KomunikatArchiwum});
        // What was unpacked of a damaged archive goes again; the work folder goes with the window.
        const QString roboczy = FolderRoboczy;
        forma.reset();
        EXPECT_FALSE(QFileInfo::exists(roboczy));
    }
}

TEST(Start, WorkFolderThatCannotBeMadeStopsTheStart)
{
    Srodowisko s;
    // A plain file at the cache path, so no work folder can be made beneath it.
    Zapisz(s.bazy.cache, "a file where the cache folder should be");
    auto forma = s.Uruchom();
    EXPECT_FALSE(forma->Uruchomiony());
    ASSERT_EQ(s.dialogi.texts(Kind::Message).size(), 1);
    // Only the beginning of the message is checked.
    EXPECT_TRUE(s.dialogi.texts(Kind::Message)[0].startsWith(QStringLiteral("Nie można utworzyć folderu roboczego")));
}

TEST(Start, ContactPanelComesFromTheUsersContactFile)
{
    Srodowisko s;
    // One edit record with a text and a one-space caption, so the panel's edit must take its text
    // from this file.
    Zapisz(s.bazy.userData + QStringLiteral("/Raporty/Kontakty.stp"),
           "Telbra KWT-NV : Dane Kontaktowe\r\nKontakt.fr3\r\n"
           "LABELEDEDIT\r\nLE_Bet_TypStud15\r\n108\r\n99\r\n438\r\nWodociągi Miejskie\r\n \r\nEndControls\r\n");
    auto forma = s.Uruchom();
    ASSERT_TRUE(forma->Uruchomiony());
    EXPECT_EQ(forma->Panel_Kontakt->findChild<QLineEdit*>(QStringLiteral("LE_Bet_TypStud15"))->text(),
              QStringLiteral("Wodociągi Miejskie"));

    // Without a file of the user's, the shipped one is copied and read: empty edits.
    Srodowisko czysty;
    auto druga = czysty.Uruchom();
    // The copy must equal the shipped file byte for byte.
    EXPECT_EQ(Zawartosc(PlikKontaktow), Zawartosc(QStringLiteral(KWT_PROGRAM_DIR "/Raporty/Kontakty.stp")));
    EXPECT_EQ(druga->Panel_Kontakt->findChild<QLineEdit*>(QStringLiteral("LE_Bet_TypStud15"))->text(), QString());
}

TEST(Start, MalformedContactFileShowsTheErrorBoxAndStartUpCompletes)
{
    Srodowisko s;
    // A word where a label's position number belongs makes the record unreadable.
    Zapisz(
        s.bazy.userData + QStringLiteral("/Raporty/Kontakty.stp"),
        "Telbra KWT-NV : Dane Kontaktowe\r\nKontakt.fr3\r\nLABEL\r\nL33\r\ndwadzieścia\r\n99\r\nX\r\nEndControls\r\n");
    auto forma = s.Uruchom();
    ASSERT_TRUE(forma->Uruchomiony());
    // One error box, the label keeps its designed caption, and the panels' drag handlers are still
    // wired, so start-up went on past the bad file; OprogramiePasek has no press handler.
    EXPECT_EQ(s.dialogi.texts(Kind::Error).size(), 1);
    EXPECT_EQ(forma->Panel_Kontakt->findChild<QLabel*>(QStringLiteral("L33"))->text(), QStringLiteral("ZAMAWIAJĄCY:"));
    EXPECT_TRUE(static_cast<bool>(forma->Kontakt_Pasek->OnMouseDown));
    EXPECT_TRUE(static_cast<bool>(forma->STUDNIA_Pasek->OnMouseMove));
    EXPECT_FALSE(static_cast<bool>(forma->OprogramiePasek->OnMouseDown));
}

TEST(Start, StartValuesAndGlobalObjects)
{
    // The globals are set away from their start values first, so the test proves the window's
    // start resets them rather than finding them untouched.
    WspolczynnikSkali = 0;
    WspolczynnikDXF = 0;
    MinimalnyRozmiar = 0;
    SkalowanieGrubosci = 1;
    Rozpoznawanie = 1;
    IndeksRozpoznanego = 7;
    PoczatekOCR = QPoint(3, 4);
    WartoscPodniesienia = 25;
    LicznikProfili = 9;
    OstatniaKonfiguracja = QStringLiteral("stara");
    WspPowiekszenia = 3.0;
    Srodowisko s;
    auto forma = s.Uruchom();
    ASSERT_TRUE(forma->Uruchomiony());
    EXPECT_EQ(WspolczynnikSkali, 2.3516);
    EXPECT_EQ(WspolczynnikDXF, 10.0);
    EXPECT_EQ(MinimalnyRozmiar, 6);
    EXPECT_EQ(SkalowanieGrubosci, 0);
    EXPECT_EQ(Rozpoznawanie, 0);
    EXPECT_EQ(IndeksRozpoznanego, -1);
    EXPECT_EQ(PoczatekOCR, QPoint(0, 0));
    EXPECT_EQ(KoniecOCR, QPoint(0, 0));
    EXPECT_EQ(WartoscPodniesienia, 0.0);
    EXPECT_EQ(LicznikProfili, 1);
    EXPECT_TRUE(OstatniaKonfiguracja.isEmpty());
    EXPECT_EQ(WspPowiekszenia, 1.0);
    EXPECT_NE(PodkladMapy, nullptr);
    EXPECT_NE(StudniaBiezaca, nullptr);
    EXPECT_EQ(forma->MAPA_scbPoz->value(), 0);
    EXPECT_EQ(forma->MAPA_scbPio->value(), 0);
    // The elevation reading's methods as designed, the first chosen, before any map is there.
    ASSERT_EQ(forma->CB_RodzajeOCR->count(), 3);
    EXPECT_EQ(forma->CB_RodzajeOCR->itemText(0), QStringLiteral("OCRvec1"));
    EXPECT_EQ(forma->CB_RodzajeOCR->itemText(2), QStringLiteral("OCRrast"));
    EXPECT_EQ(forma->CB_RodzajeOCR->currentIndex(), 0);
}

TEST(Start, ToolkitDialogsSpeakPolish)
{
    Srodowisko s;
    auto forma = s.Uruchom();
    // The window is started before the box is built; the box's standard buttons must then carry
    // Polish texts.
    QMessageBox pytanie(QMessageBox::Warning, QStringLiteral("KWT"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(pytanie.button(QMessageBox::Yes)->text(), QStringLiteral("&Tak"));
    EXPECT_EQ(pytanie.button(QMessageBox::No)->text(), QStringLiteral("&Nie"));
}

TEST(Start, HelpOpensTheDocumentOfTheProgramFolderOrSaysWhyNot)
{
    Srodowisko s;
    auto forma = s.Uruchom();
    // With the scripted dialogs as prepared, the help document is handed over by its full path,
    // and no message appears.
    forma->MENU_Pomoc_Pomoc->trigger();
    EXPECT_EQ(s.dialogi.texts(Kind::OpenDocument), QStringList{QStringLiteral(KWT_PROGRAM_DIR "/Pomoc.pdf")});
    EXPECT_TRUE(s.dialogi.texts(Kind::Message).isEmpty());

    // No program opens PDF files: the message names the document and where it lies.
    s.dialogi.clearLog();
    // The scripted dialogs now report that no program opens the document.
    s.dialogi.documentProgram(false);
    forma->MENU_Pomoc_Pomoc->trigger();
    ASSERT_EQ(s.dialogi.texts(Kind::Message).size(), 1);
    const QString brakProgramu = s.dialogi.texts(Kind::Message).front();
    EXPECT_TRUE(brakProgramu.startsWith(QStringLiteral("Nie znaleziono programu do otwarcia pliku Pomoc.pdf")))
        << brakProgramu.toStdString();
    EXPECT_TRUE(brakProgramu.endsWith(QStringLiteral(KWT_PROGRAM_DIR "/Pomoc.pdf"))) << brakProgramu.toStdString();

    // A program folder without the document: that is said instead, and no program is asked.
    s.dialogi.clearLog();
    // The temporary root has no Pomoc.pdf, so the help command must report the missing file and
    // never ask for a program.
    FolderProgramu = s.korzen.path() + QStringLiteral("/");
    forma->MENU_Pomoc_Pomoc->trigger();
    EXPECT_TRUE(s.dialogi.texts(Kind::OpenDocument).isEmpty());
    EXPECT_EQ(s.dialogi.texts(Kind::Message), QStringList{QStringLiteral("Nie znaleziono pliku pomocy Pomoc.pdf:\n") +
                                                          s.korzen.path() + QStringLiteral("/Pomoc.pdf")});
}

TEST(Zamkniecie, NoChangesNothing)
{
    Srodowisko s;
    auto forma = s.Uruchom();
    forma->show();
    // A changed zoom factor that answering No must leave as it is.
    WspPowiekszenia = 2.5;
    // No keeps the window open, the work folder on disk and the map background in place.
    s.dialogi.answerQuestion(false);
    forma->MENU_Plik_Zakoncz->trigger();
    EXPECT_TRUE(forma->isVisible());
    ASSERT_EQ(s.dialogi.log().size(), 1);
    EXPECT_EQ(s.dialogi.log()[0].kind, Kind::Question);
    EXPECT_EQ(s.dialogi.log()[0].text, QStringLiteral("Zamknąć program? Pamiętaj o zapisaniu projektu!"));
    EXPECT_TRUE(QFileInfo(FolderRoboczy).isDir());
    EXPECT_NE(PodkladMapy, nullptr);
    EXPECT_EQ(WspPowiekszenia, 2.5);
}

TEST(Zamkniecie, YesFreesTheWorkingObjectsAndDeletesTheWorkFolder)
{
    Srodowisko s;
    auto forma = s.Uruchom();
    forma->show();
    const QString roboczy = FolderRoboczy;
    WspPowiekszenia = 2.5;
    // A tool mode that a confirmed close must reset to zero.
    TrybNarzedzia = 17;
    s.dialogi.answerQuestion(true);
    // Yes lets close() succeed; the work folder is deleted, the globals are reset and the map
    // panel's bitmap and the global objects are freed.
    EXPECT_TRUE(forma->close());
    EXPECT_FALSE(forma->isVisible());
    EXPECT_FALSE(QFileInfo::exists(roboczy));
    EXPECT_EQ(WspPowiekszenia, 1.0);
    EXPECT_EQ(TrybNarzedzia, 0);
    EXPECT_EQ(forma->MAPA_pbxMapa->Obraz(), nullptr);
    EXPECT_EQ(PodkladMapy, nullptr);
    EXPECT_EQ(StudniaBiezaca, nullptr);
    EXPECT_EQ(LiniaKierunku, nullptr);
    // Painting the closed window touches nothing freed; a second close does not ask again.
    forma->MAPA_pbxMapa->repaint();
    EXPECT_TRUE(forma->close());
    EXPECT_EQ(s.dialogi.texts(Kind::Question).size(), 1);
}

TEST(OknoWidoku, MapPanelShowsTheViewBitmapAtItsOwnSize)
{
    Srodowisko s;
    auto forma = s.Uruchom();
    forma->resize(900, 600);
    forma->show();
    QCoreApplication::processEvents();
    // The activation creates the view bitmap, sized to the panel and white where nothing is drawn
    // yet.
    forma->FormActivate();
    const QImage* obraz = forma->MAPA_pbxMapa->Obraz();
    ASSERT_NE(obraz, nullptr);
    EXPECT_EQ(obraz->size(), forma->MAPA_pbxMapa->size());
    EXPECT_EQ(obraz->pixelColor(obraz->width() / 2, obraz->height() / 4), QColor(Qt::white));
    // A new panel size gives a new view bitmap without an activation.
    forma->resize(700, 500);
    QCoreApplication::processEvents();
    ASSERT_NE(forma->MAPA_pbxMapa->Obraz(), nullptr);
    EXPECT_EQ(forma->MAPA_pbxMapa->Obraz()->size(), forma->MAPA_pbxMapa->size());
}
