// konfiguracje_test.cpp: configuration members and files, the contact data file, and the prefabricated channel
// bases read from their names.
#include "common/pliki.h"
#include "network/mcKonfiguracje.h"

#include "platform/textfile.h"
#include "platform/zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/ograniczenie.h"

using platform::InOutError;

namespace {

// Folder of the archive fixtures; the tests join bare file names onto it, so it must keep its
// trailing slash.
const QString Fixtures = QStringLiteral(KWT_FIXTURES "/network/konfiguracje/");

// Writes the bytes over any old content. A failed open stops only this helper, as gtest's ASSERT
// does in a void function, and the calling test goes on with the failure recorded.
void Zapisz(const QString& plik, const QByteArray& tresc)
{
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << plik.toStdString();
    f.write(tresc);
}

// A configuration holding every record kind and the edge cases of each.
TKonfiguracjaStudni KazdyRodzaj()
{
    // One record of each of the four kinds, two of them lists: a combobox with text and no items,
    // and one with items, the last of them empty. It also has a note that is empty, so the
    // writer's empty lines and the reader's counts are both tested.
    TKonfiguracjaStudni k;
    k.Nazwa = QStringLiteral("Studnia żelbetowa");
    TRekordKontrolki e;
    e.Rodzaj = RodzajRekordu::Etykieta;
    e.Nazwa = QStringLiteral("Lab1");
    e.Lewo = 20;
    e.Gora = -5;
    e.Podpis = QString(); // an empty caption is an empty line
    TRekordKontrolki le;
    le.Rodzaj = RodzajRekordu::Edycja;
    le.Nazwa = QStringLiteral("LE1");
    le.Lewo = 136;
    le.Gora = 40;
    le.Szerokosc = 186;
    le.Tekst = QStringLiteral("Właz D400");
    le.Podpis = QStringLiteral("Pokrywa:");
    TRekordKontrolki cb;
    cb.Rodzaj = RodzajRekordu::PoleWyboru;
    cb.Nazwa = QStringLiteral("Check1");
    cb.Lewo = 20;
    cb.Gora = 150;
    cb.Podpis = QStringLiteral("Adapter");
    // The third state of a checkbox; the round trip below must keep the word as written, while
    // Zaznaczony() takes it as ticked.
    cb.Stan = QStringLiteral("cbGrayed");
    // With no items, this list is written as the count 0 followed at once by its text line.
    TRekordKontrolki pusta;
    pusta.Rodzaj = RodzajRekordu::Lista;
    pusta.Nazwa = QStringLiteral("CB0");
    pusta.Lewo = 84;
    pusta.Gora = 185;
    pusta.Szerokosc = 266;
    pusta.Tekst = QStringLiteral("tekst bez pozycji");
    // Copied from the list above, so it shares its position and width (84, 185, 266) and differs
    // only in name, items and text.
    TRekordKontrolki lista = pusta;
    lista.Nazwa = QStringLiteral("KinetyPrefabrykowane");
    // Three items, the last one empty: written as the count 3, three item lines (one of them
    // empty) and then an empty text line, which gives the run of three CRLFs in the expected
    // bytes.
    lista.Pozycje = {QStringLiteral("Podniesienie 25"), QStringLiteral("Przelotowa 160x90°"), QString()};
    lista.Tekst = QString();
    k.Rekordy = {e, le, cb, pusta, lista};
    // Two notes, the second one empty, written after EndControls as "2", the note, and then an
    // empty line.
    k.Uwagi = {QStringLiteral("Uwaga pierwsza"), QString()};
    return k;
}

} // namespace

// ---- member text ----

TEST(Konfiguracje, EveryRecordKindWritesItsLinesAndReadsBack)
{
    const TKonfiguracjaStudni k = KazdyRodzaj();
    const QByteArray tekst = TekstKonfiguracji(k);
    // Expected layout: the name, then the template line (Raport.fr3 here, although KazdyRodzaj
    // never sets it). Then each record as its keyword and fields: LABEL name, left, top, caption;
    // LABELEDEDIT adds the width before text and caption; CHECKBOX puts the state after the
    // caption; COMBOBOX has the width, the item count, the items, then the text.
    EXPECT_EQ(tekst, QByteArray("Studnia żelbetowa\r\nRaport.fr3\r\n"
                                "LABEL\r\nLab1\r\n20\r\n-5\r\n\r\n"
                                "LABELEDEDIT\r\nLE1\r\n136\r\n40\r\n186\r\nWłaz D400\r\nPokrywa:\r\n"
                                "CHECKBOX\r\nCheck1\r\n20\r\n150\r\nAdapter\r\ncbGrayed\r\n"
                                "COMBOBOX\r\nCB0\r\n84\r\n185\r\n266\r\n0\r\ntekst bez pozycji\r\n"
                                "COMBOBOX\r\nKinetyPrefabrykowane\r\n84\r\n185\r\n266\r\n3\r\nPodniesienie 25\r\n"
                                "Przelotowa 160x90°\r\n\r\n\r\n"
                                "EndControls\r\n2\r\nUwaga pierwsza\r\n\r\n"));
    // Reading the written bytes must give an equal configuration, and writing that again gives the
    // same bytes, so write and read are inverse for every kind.
    const TKonfiguracjaStudni z = ParsujKonfiguracje(tekst);
    EXPECT_EQ(z, k);
    EXPECT_TRUE(z.Rekordy[2].Zaznaczony()); // grayed reads as ticked
    EXPECT_EQ(TekstKonfiguracji(z), tekst);

    // Without records or notes the member is still closed by EndControls and a note count of 0.
    TKonfiguracjaStudni bezUwag;
    bezUwag.Nazwa = QStringLiteral("X");
    EXPECT_EQ(TekstKonfiguracji(bezUwag), QByteArray("X\r\nRaport.fr3\r\nEndControls\r\n0\r\n"));
}

// Bare LF endings are read as CRLF are. The combobox's count -4 reads as no items, so the next
// line "tekst" is its text. The note count -1 reads as no notes, and the line after it is never
// read and raises nothing.
TEST(Konfiguracje, ReaderTakesOtherLineEndsAndNegativeCounts)
{
    const TKonfiguracjaStudni k =
        ParsujKonfiguracje("N\nT\nCOMBOBOX\nC\n1\n2\n3\n-4\ntekst\nEndControls\n-1\nnadmiarowy wiersz\n");
    ASSERT_EQ(k.Rekordy.size(), 1u);
    EXPECT_TRUE(k.Rekordy[0].Pozycje.isEmpty());
    EXPECT_EQ(k.Rekordy[0].Tekst, QStringLiteral("tekst"));
    EXPECT_TRUE(k.Uwagi.isEmpty());
    // The second line is the template name, whatever it says.
    EXPECT_EQ(k.Szablon, QStringLiteral("T"));
}

TEST(Konfiguracje, MemberCutShortOrMalformedRaises)
{
    const QByteArray pelny = TekstKonfiguracji(KazdyRodzaj());
    // Every cut before the last note line ends inside something the reader still needs.
    const qsizetype koniec = pelny.lastIndexOf("\r\n", pelny.size() - 3);
    // Every seventh length from the empty text upward, so cuts land inside keywords, numbers and
    // counts alike.
    for (qsizetype n = 0; n <= koniec; n += 7) {
        EXPECT_THROW(ParsujKonfiguracje(pelny.left(n)), InOutError) << n;
    }
    // Each of these is long enough to reach the fault, so the error comes from the content and not
    // from running out of lines.
    const QByteArray zle[] = {
        "N\r\nT\r\nLABEL\r\nL\r\nlewo\r\n1\r\nP\r\nEndControls\r\n0\r\n",        // a position that is no number
        "N\r\nT\r\nLABEL\r\nL\r\n1\r\n99999999999\r\nP\r\nEndControls\r\n0\r\n", // beyond 32 bits
        "N\r\nT\r\nBUTTON\r\nB\r\n1\r\n2\r\nP\r\nEndControls\r\n0\r\n",          // an unknown record
        "N\r\nT\r\nEndControls\r\n\r\n",                                         // an empty note count
        "N\r\nT\r\nCOMBOBOX\r\nC\r\n1\r\n2\r\n3\r\n2147483647\r\na\r\n",         // more items than lines
        "N\r\nT\r\nEndControls\r\n3\r\njedna\r\n",                               // fewer notes than counted
    };
    for (const QByteArray& z : zle) {
        EXPECT_THROW(ParsujKonfiguracje(z), InOutError) << z.constData();
    }
}

// ---- configuration files ----

TEST(Konfiguracje, ShippedConfigurationsWriteBackByteForByte)
{
    // The template in the program folder, to which the members in TypyStudni are added once
    // kwt.dll is unpacked as a zip archive.
    QStringList pliki{QStringLiteral(KWT_PROGRAM_DIR "/Formularze/Studnia DN600.stp")};
    QTemporaryDir katalog;
    // The archive is unpacked with its subfolders; the test stops if extractZip returns an empty
    // result.
    ASSERT_EQ(platform::extractZip(QStringLiteral(KWT_PROGRAM_DIR "/kwt.dll"), katalog.path(),
                                   platform::ExtractPolicy::SubfoldersAllowed)
                  .isEmpty(),
              false);
    for (const QString& p : QDir(katalog.filePath(QStringLiteral("TypyStudni"))).entryList({"*.stp"})) {
        pliki << katalog.filePath(QStringLiteral("TypyStudni/") + p);
    }
    // One template plus exactly two configurations from the archive.
    ASSERT_EQ(pliki.size(), 3);
    for (const QString& plik : pliki) {
        SCOPED_TRACE(plik.toStdString());
        // The raw member bytes, used to check that the parsed and rewritten text matches them byte
        // for byte.
        const QByteArray czlon = CzytajCzlonPliku(plik);
        const TKonfiguracjaStudni k = CzytajPlikKonfiguracji(plik);
        // The stored name is the file name up to its last dot, e.g. "Studnia DN600" for "Studnia
        // DN600.stp".
        EXPECT_EQ(k.Nazwa, QFileInfo(plik).completeBaseName());
        EXPECT_EQ(TekstKonfiguracji(k), czlon);
        const QString kopia = katalog.filePath(QFileInfo(plik).fileName());
        // A copy written beside the unpacked files must hold the same member bytes, so writing
        // keeps the shipped text unchanged.
        ZapiszPlikKonfiguracji(kopia, k);
        EXPECT_EQ(CzytajCzlonPliku(kopia), czlon);
    }
}

// The archive must hold exactly one entry, named after the file with the trailing "p" dropped.
TEST(Konfiguracje, WrittenFileHoldsOneBareMemberThatInfoZipReads)
{
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("Studnia żelbetowa.stp"));
    const TKonfiguracjaStudni k = KazdyRodzaj();
    ZapiszPlikKonfiguracji(plik, k);
    const auto wpisy = platform::listZip(plik);
    ASSERT_EQ(wpisy.size(), 1u);
    EXPECT_EQ(wpisy[0].name, QStringLiteral("Studnia żelbetowa.st"));
    EXPECT_EQ(CzytajPlikKonfiguracji(plik), k);

    QProcess unzip;
    // unzip -p prints the member to standard output; it must exit with 0 and print exactly the
    // written text.
    unzip.start(QStringLiteral("/usr/bin/unzip"), {QStringLiteral("-p"), plik});
    ASSERT_TRUE(unzip.waitForFinished(10000));
    EXPECT_EQ(unzip.exitCode(), 0);
    EXPECT_EQ(unzip.readAllStandardOutput(), TekstKonfiguracji(k));
}

TEST(Konfiguracje, InfoZipArchivesOpen)
{
    QTemporaryDir katalog;
    // The reference member against which both fixture archives are compared.
    const QByteArray wzor = WczytajPlik(QStringLiteral(KWT_FIXTURES "/../../data/Formularze/Studnia DN600.st"));
    for (const char* nazwa : {"infozip_deflated.stp", "infozip_stored.stp"}) {
        // The member is named after the file; the fixture's is "Studnia żelbetowa.st".
        const QString plik = katalog.filePath(QStringLiteral("Studnia żelbetowa.stp"));
        // QFile::copy does not overwrite, so the copy left from the previous pass is removed
        // first.
        QFile::remove(plik);
        ASSERT_TRUE(QFile::copy(Fixtures + QString::fromLatin1(nazwa), plik));
        EXPECT_EQ(CzytajCzlonPliku(plik), wzor) << nazwa;
        EXPECT_EQ(CzytajPlikKonfiguracji(plik).Nazwa, QStringLiteral("Studnia DN600")) << nazwa;
    }
}

TEST(Konfiguracje, UnsafeOrForeignArchivesAreRefusedWholeAndSecondMembersIgnored)
{
    // A member climbing out, or a link: the whole archive is refused.
    EXPECT_THROW(CzytajCzlonPliku(Fixtures + QStringLiteral("wyjscie.stp")), InOutError);
    EXPECT_THROW(CzytajCzlonPliku(Fixtures + QStringLiteral("dowiazanie.stp")), InOutError);
    // A second bare member beside the right one is left alone.
    EXPECT_EQ(CzytajPlikKonfiguracji(Fixtures + QStringLiteral("dwa.stp")).Nazwa, QStringLiteral("Studnia DN600"));
    // Not an archive, missing, or without its member.
    QTemporaryDir katalog;
    // Text that is not an archive is refused even though it looks like a member.
    Zapisz(katalog.filePath(QStringLiteral("tekst.stp")), "Studnia\r\nRaport.fr3\r\n");
    EXPECT_THROW(CzytajPlikKonfiguracji(katalog.filePath(QStringLiteral("tekst.stp"))), InOutError);
    EXPECT_THROW(CzytajPlikKonfiguracji(katalog.filePath(QStringLiteral("brak.stp"))), InOutError);
    // Under the name trzy.stp the archive has no member called "trzy.st", so reading it by path
    // raises.
    ASSERT_TRUE(QFile::copy(Fixtures + QStringLiteral("dwa.stp"), katalog.filePath(QStringLiteral("trzy.stp"))));
    EXPECT_THROW(CzytajPlikKonfiguracji(katalog.filePath(QStringLiteral("trzy.stp"))), InOutError);

    // By name from a folder: names that are not bare file names are simply not found, nothing is read for them.
    const QString folder = katalog.path() + QLatin1Char('/');
    ASSERT_TRUE(QFile::copy(Fixtures + QStringLiteral("dwa.stp"), folder + QStringLiteral("dwa.stp")));
    ASSERT_TRUE(QFile::copy(Fixtures + QStringLiteral("wyjscie.stp"), folder + QStringLiteral("wyjscie.stp")));
    EXPECT_TRUE(CzytajCzlonKonfiguracji(folder, QStringLiteral("dwa")).has_value());
    // Bad names, a missing file, and even "trzy", whose file exists in this folder without its
    // member, give no value here, whereas reading trzy.stp by path raised above.
    for (const char* nazwa : {"", ".", "..", "../dwa", "a/b", "dwa*", "brak", "trzy"}) {
        EXPECT_FALSE(CzytajKonfiguracje(folder, QString::fromUtf8(nazwa)).has_value()) << nazwa;
    }
    // An archive refused as unsafe is still an error when it is looked up by name.
    EXPECT_THROW(CzytajKonfiguracje(folder, QStringLiteral("wyjscie")), InOutError);
    EXPECT_TRUE(QDir(folder).entryList({"*.st"}).isEmpty()); // nothing unpacked beside the files
}

TEST(Konfiguracje, FilesAndMembersAreFoundWhateverTheCaseOfTheirNames)
{
    QTemporaryDir katalog;
    const QString folder = katalog.path() + QLatin1Char('/');
    TKonfiguracjaStudni k;
    k.Nazwa = QStringLiteral("Duza");
    ZapiszPlikKonfiguracji(folder + QStringLiteral("Duza.STP"), k); // its member is "Duza.ST"
    ASSERT_TRUE(QFile::copy(Fixtures + QStringLiteral("case.stp"), folder + QStringLiteral("case.stp")));
    for (const char* nazwa : {"Duza", "duza", "DUZA"}) {
        // Lookup ignores case and returns the path as the file is spelled on disk.
        EXPECT_EQ(ZnajdzPlikKonfiguracji(folder, QString::fromLatin1(nazwa)), folder + QStringLiteral("Duza.STP"));
        ASSERT_TRUE(CzytajKonfiguracje(folder, QString::fromLatin1(nazwa)).has_value()) << nazwa;
        EXPECT_EQ(CzytajKonfiguracje(folder, QString::fromLatin1(nazwa))->Nazwa, QStringLiteral("Duza"));
    }
    // Info-ZIP's "CASE.st" in "case.stp": found by name and by path.
    ASSERT_TRUE(CzytajCzlonKonfiguracji(folder, QStringLiteral("case")).has_value());
    // The first line of a member is the configuration name.
    EXPECT_EQ(CzytajCzlonKonfiguracji(folder, QStringLiteral("case"))->front(), QStringLiteral("Studnia DN600"));
    EXPECT_EQ(CzytajPlikKonfiguracji(folder + QStringLiteral("case.stp")).Nazwa, QStringLiteral("Studnia DN600"));
    // Two spellings in one folder: the exact one wins.
    TKonfiguracjaStudni mala = k;
    mala.Nazwa = QStringLiteral("mala");
    // A second file differing only in case: the name spelled exactly as a file wins, and the other
    // spelling still finds its own file.
    ZapiszPlikKonfiguracji(folder + QStringLiteral("duza.stp"), mala);
    EXPECT_EQ(CzytajKonfiguracje(folder, QStringLiteral("duza"))->Nazwa, QStringLiteral("mala"));
    EXPECT_EQ(CzytajKonfiguracje(folder, QStringLiteral("Duza"))->Nazwa, QStringLiteral("Duza"));
    // A missing name and one that climbs out of the folder both give an empty path.
    EXPECT_TRUE(ZnajdzPlikKonfiguracji(folder, QStringLiteral("brak")).isEmpty());
    EXPECT_TRUE(ZnajdzPlikKonfiguracji(folder, QStringLiteral("../Duza")).isEmpty());
}

TEST(Konfiguracje, MemberWrittenInCp1250KeepsItsLettersWhenReadAndWrittenAgain)
{
    // Made by iconv and Info-ZIP. "CZĘŚCI" in CP1250 is valid UTF-8 when its line is taken alone.
    const QString plik = Fixtures + QStringLiteral("cp1250.stp");
    // The expected member as UTF-8, which the fixture holds in CP1250.
    const QByteArray utf8 =
        "Studnia żelbetowa\r\nRaport.fr3\r\nLABEL\r\nLab1\r\n20\r\n83\r\nCZĘŚCI ZAMIENNE:\r\n"
        "CHECKBOX\r\nCheck2\r\n20\r\n220\r\nŻelbetowy pierścień odciążający 1100/610 H=170\r\n"
        "cbChecked\r\nCOMBOBOX\r\nKinetyPrefabrykowane\r\n400\r\n385\r\n73\r\n2\r\n"
        "Podniesienie 25\r\nPrzelotowa 160x90°\r\n\r\nEndControls\r\n1\r\nWłaz żeliwny klasy D400\r\n";
    // The fixture's bytes are not the UTF-8 text, so the letters below come from conversion.
    ASSERT_NE(CzytajCzlonPliku(plik), utf8);
    const TKonfiguracjaStudni k = CzytajPlikKonfiguracji(plik);
    // Parsed and written again, the text is UTF-8, and a fresh file stores it so.
    EXPECT_EQ(TekstKonfiguracji(k), utf8);
    QTemporaryDir katalog;
    ZapiszPlikKonfiguracji(katalog.filePath(QStringLiteral("cp1250.stp")), k);
    EXPECT_EQ(CzytajCzlonPliku(katalog.filePath(QStringLiteral("cp1250.stp"))), utf8);

    // The lines the manhole panel reads for its bases.
    const QString folder = katalog.path() + QStringLiteral("/projekt/");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(plik, folder + QStringLiteral("cp1250.stp")));
    const std::optional<QStringList> linie = CzytajCzlonKonfiguracji(folder, QStringLiteral("cp1250"));
    ASSERT_TRUE(linie.has_value());
    EXPECT_EQ(linie->at(6), QStringLiteral("CZĘŚCI ZAMIENNE:"));
    // Only the combobox item that is a base is listed; "Podniesienie 25" is not one.
    EXPECT_EQ(KinetyKonfiguracji(*linie).Kinety, QStringList{QStringLiteral("Przelotowa 160x90°")});

    // The contact data file likewise.
    QStringEncoder cp1250("windows-1250");
    // The contact reader is given CP1250 bytes directly, with no archive around them.
    const QByteArray kontakty = cp1250(QStringLiteral("Telbra KWT-NV : Dane Kontaktowe\r\nKontakt.fr3\r\nLABEL\r\n"
                                                      "L33\r\n22\r\n103\r\nZAMAWIAJĄCY: CZĘŚCI\r\nEndControls\r\n"));
    const TDaneKontaktowe d = ParsujDaneKontaktowe(kontakty);
    ASSERT_EQ(d.Rekordy.size(), 1u);
    EXPECT_EQ(d.Rekordy[0].Podpis, QStringLiteral("ZAMAWIAJĄCY: CZĘŚCI"));
}

TEST(Konfiguracje, FailedWriteKeepsTheOldFile)
{
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("Studnia.stp"));
    TKonfiguracjaStudni stara;
    stara.Nazwa = QStringLiteral("Studnia");
    ZapiszPlikKonfiguracji(plik, stara);
    const QByteArray przed = WczytajPlik(plik);
    {
        // Files may not grow beyond 200 bytes: the new archive cannot be written (root included).
        OgraniczenieRozmiaru ograniczenie(200);
        TKonfiguracjaStudni nowa = KazdyRodzaj();
        // 200 notes, each one varied by its number, so the archive cannot shrink below the
        // 200-byte limit.
        for (int i = 0; i < 200; ++i) {
            nowa.Uwagi << QStringLiteral("uwaga %1 o treści niepowtarzalnej %2").arg(i).arg(i * 7919 % 1000);
        }
        // The write must fail with InOutError while the limit holds.
        EXPECT_THROW(ZapiszPlikKonfiguracji(plik, nowa), InOutError);
    }
    // The old file keeps its bytes, and no temporary or hidden file is left in the folder.
    EXPECT_EQ(WczytajPlik(plik), przed);
    EXPECT_EQ(QDir(katalog.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Studnia.stp")});
}

TEST(Konfiguracje, NamesAllowedForFiles)
{
    // "..x" is allowed, while "." and ".." are not.
    for (const char* nazwa : {"Studnia DN600", "Studnia żelbetowa 1.2", "..x"}) {
        EXPECT_TRUE(NazwaKonfiguracjiDozwolona(QString::fromUtf8(nazwa))) << nazwa;
    }
    // Refused: empty, dot names, path separators, a drive colon, the wildcard and redirection
    // characters, quotes and a tab.
    for (const char* nazwa : {"", ".", "..", "a/b", "a\\b", "C:", "a<b", "a>b", "a\"b", "a|b", "a?b", "a*b", "a\tb"}) {
        EXPECT_FALSE(NazwaKonfiguracjiDozwolona(QString::fromUtf8(nazwa))) << nazwa;
    }
    // The member name drops the folders and the last letter of the extension.
    EXPECT_EQ(NazwaCzlonuKonfiguracji(QStringLiteral("/a/b.c/Studnia.stp")), QStringLiteral("Studnia.st"));
}

// ---- channel bases ----

TEST(Kinety, BaseNamesGiveDiametersAndAngles)
{
    using R = TKinetaPrefabr::Rodzaj;
    struct Przypadek {
        const char* nazwa;
        R rodzaj;
        const char *dn, *boczny, *kat1, *kat3;
    };
    // Each case gives the kind and the parts as text; parts the name lacks are empty.
    const Przypadek przypadki[] = {
        {"Przelotowa 200x135°", R::Przelotowa, "200", "", "135", ""},
        {"Przelotowa 160 + 160x270°", R::PrzelotowaZBoczna, "160", "160", "270", ""},
        {"Zbiorcza 315x90°x270°", R::Zbiorcza, "315", "", "90", "270"},
        {"Przelotowa 160x90°", R::Przelotowa, "160", "", "90", ""},
        {"Przelotowa 200 + 160x90°", R::PrzelotowaZBoczna, "200", "160", "90", ""},
        {"Zbiorcza 160x135°x225°", R::Zbiorcza, "160", "", "135", "225"},
        // Other digit counts keep their numbers whole.
        {"Przelotowa 1000x180°", R::Przelotowa, "1000", "", "180", ""},
        {"Zbiorcza 90x45°x315°", R::Zbiorcza, "90", "", "45", "315"},
        // Names off the layout are cut at the fixed positions.
        {"Przelotowa 160x90", R::Przelotowa, "160", "", "", ""},
        {"Przelotowa160x90°", R::Przelotowa, "60x", "", "0", ""},
        {"Zbiorcza 160x90°", R::Zbiorcza, "160", "", "90", ""},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const std::optional<TKinetaPrefabr> k = ParsujKinete(QString::fromUtf8(p.nazwa));
        ASSERT_TRUE(k.has_value());
        EXPECT_EQ(k->rodzaj, p.rodzaj);
        EXPECT_EQ(k->DN, QString::fromUtf8(p.dn));
        EXPECT_EQ(k->DNBoczny, QString::fromUtf8(p.boczny));
        EXPECT_EQ(k->Kat1, QString::fromUtf8(p.kat1));
        EXPECT_EQ(k->Kat3, QString::fromUtf8(p.kat3));
    }
    // A rise line is not a base: it gives no value.
    EXPECT_FALSE(ParsujKinete(QStringLiteral("Podniesienie 25")).has_value());
}

TEST(Kinety, EveryShippedAndBuiltInBaseReadsAsItsNameSays)
{
    QStringList nazwy = KinetyPrefabrykowaneWbudowane();
    QTemporaryDir katalog;
    // Unpacked as in the shipped configurations test; its result is not checked here.
    platform::extractZip(QStringLiteral(KWT_PROGRAM_DIR "/kwt.dll"), katalog.path(),
                         platform::ExtractPolicy::SubfoldersAllowed);
    QStringList pliki{QStringLiteral(KWT_PROGRAM_DIR "/Formularze/Studnia DN600.stp")};
    for (const QString& p : QDir(katalog.filePath(QStringLiteral("TypyStudni"))).entryList({"*.stp"})) {
        pliki << katalog.filePath(QStringLiteral("TypyStudni/") + p);
    }
    for (const QString& plik : pliki) {
        // The member's lines as the manhole panel gets them, fed to KinetyKonfiguracji.
        platform::LineReader r = platform::LineReader::fromBytes(CzytajCzlonPliku(plik));
        QStringList linie;
        while (!r.eof()) {
            linie << r.line();
        }
        const TKinetyKonfiguracji k = KinetyKonfiguracji(linie);
        nazwy << k.Kinety;
    }
    // The built-in list has 32 names, and the shipped files add more than 31 on top.
    EXPECT_EQ(KinetyPrefabrykowaneWbudowane().size(), 32);
    EXPECT_GT(nazwy.size(), 32 + 31); // the shipped template offers the bases too
    for (const QString& n : nazwy) {
        // Rise entries appear in the lists but are not bases.
        if (n.startsWith(QStringLiteral("Podniesienie"))) {
            continue;
        }
        SCOPED_TRACE(n.toStdString());
        const std::optional<TKinetaPrefabr> k = ParsujKinete(n);
        ASSERT_TRUE(k.has_value());
        // Rebuilding the name from the parts gives the name.
        QString wzor;
        // Rebuilding the name from the parsed parts must give back the very same name, so nothing
        // is lost or added by ParsujKinete for these names.
        switch (k->rodzaj) {
        case TKinetaPrefabr::Rodzaj::Przelotowa:
            wzor = QStringLiteral("Przelotowa %1x%2°").arg(k->DN, k->Kat1);
            break;
        case TKinetaPrefabr::Rodzaj::PrzelotowaZBoczna:
            wzor = QStringLiteral("Przelotowa %1 + %2x%3°").arg(k->DN, k->DNBoczny, k->Kat1);
            break;
        case TKinetaPrefabr::Rodzaj::Zbiorcza:
            wzor = QStringLiteral("Zbiorcza %1x%2°x%3°").arg(k->DN, k->Kat1, k->Kat3);
            break;
        }
        EXPECT_EQ(wzor, n);
        // Every shipped and built-in base has a main diameter of three digits.
        EXPECT_EQ(k->DN.size(), 3);
    }
}

TEST(Kinety, BasesAndRiseComeFromTheLinesBeforeEndControls)
{
    // Bases and the rise are taken only from lines before EndControls; "Podniesienie 40" and the
    // base after it are notes and are ignored.
    const TKinetyKonfiguracji k = KinetyKonfiguracji({
        QStringLiteral("Nazwa"),
        QStringLiteral("Podniesienie kinety:"), // a caption with the word: ignored
        QStringLiteral("Podniesienie 25"),
        QStringLiteral("Przelotowa 160x90°"),
        QStringLiteral("Zbiorcza 160x90°x270°"),
        QStringLiteral("Przelotowa"), // no blank after the word
        QStringLiteral("EndControls"),
        QStringLiteral("Przelotowa 200x90°"), // a note
        QStringLiteral("Podniesienie 40"),
    });
    EXPECT_EQ(k.Kinety, QStringList({QStringLiteral("Przelotowa 160x90°"), QStringLiteral("Zbiorcza 160x90°x270°")}));
    ASSERT_TRUE(k.Podniesienie.has_value());
    EXPECT_EQ(*k.Podniesienie, 25.0);
}

TEST(Kinety, RiseIsTheNumberAfterTheWordUpToWhatCannotBelongToIt)
{
    // The word must open the line, after blanks or tabs only, and be followed by a number; a comma
    // or a dot separates decimals, and a unit after the number is dropped.
    const std::vector<std::pair<const char*, std::optional<double>>> przypadki{
        {"Podniesienie 25", 25.0},
        {"Podniesienie 25 mm", 25.0},
        {" Podniesienie 25", 25.0},
        {"\tPodniesienie  25mm", 25.0},
        {"Podniesienie 1000", 1000.0},
        {"Podniesienie 12,5", 12.5},
        {"Podniesienie 12.5 mm", 12.5},
        {"Podniesienie 0", 0.0},
        {"Podniesienie nan", std::nullopt},
        {"Podniesienie", std::nullopt},
        {"Podniesienie kinety 25", std::nullopt},
        {"Bez podniesienia: Podniesienie 25", std::nullopt},
    };
    for (const auto& [linia, oczekiwane] : przypadki) {
        // Each line is given alone as the whole member.
        EXPECT_EQ(KinetyKonfiguracji({QString::fromUtf8(linia)}).Podniesienie, oczekiwane) << linia;
    }
}

// ---- contact data ----

TEST(DaneKontaktowe, RecordsRoundTripAndCutShortFilesEndTheReading)
{
    TDaneKontaktowe d;
    TRekordKontrolki l;
    l.Rodzaj = RodzajRekordu::Etykieta;
    l.Nazwa = QStringLiteral("L33");
    l.Lewo = 22;
    l.Gora = 102;
    l.Podpis = QStringLiteral("ZAMAWIAJĄCY:");
    TRekordKontrolki e;
    e.Rodzaj = RodzajRekordu::Edycja;
    e.Nazwa = QStringLiteral("LE_Bet_TypStud15");
    e.Lewo = 108;
    e.Gora = 99;
    e.Szerokosc = 438;
    e.Tekst = QStringLiteral("Firma Żuraw");
    e.Podpis = QStringLiteral(" ");
    d.Rekordy = {l, e};
    // An empty header and template write the fixed header lines shown, and the list ends at
    // EndControls with no note count after it.
    const QByteArray tekst = TekstDanychKontaktowych(d);
    EXPECT_EQ(tekst, QByteArray("Telbra KWT-NV : Dane Kontaktowe\r\nKontakt.fr3\r\n"
                                "LABEL\r\nL33\r\n22\r\n102\r\nZAMAWIAJĄCY:\r\n"
                                "LABELEDEDIT\r\nLE_Bet_TypStud15\r\n108\r\n99\r\n438\r\nFirma Żuraw\r\n \r\n"
                                "EndControls\r\n"));
    EXPECT_EQ(ParsujDaneKontaktowe(tekst), d);
    // Cut anywhere: no error, the whole records before the cut.
    for (qsizetype n = 0; n < tekst.size(); ++n) {
        const TDaneKontaktowe c = ParsujDaneKontaktowe(tekst.left(n));
        EXPECT_LE(c.Rekordy.size(), 2u) << n;
        for (size_t i = 0; i < c.Rekordy.size(); ++i) {
            EXPECT_EQ(c.Rekordy[i].Nazwa, d.Rekordy[i].Nazwa) << n;
        }
    }
    // Cut just before the second keyword, only the label remains.
    EXPECT_EQ(ParsujDaneKontaktowe(tekst.left(tekst.indexOf("LABELEDEDIT"))).Rekordy.size(), 1u);
    // Unlike a cut, a position that is no number raises.
    EXPECT_THROW(ParsujDaneKontaktowe("a\r\nb\r\nLABEL\r\nL\r\nx\r\n"), InOutError);

    // A record whose name is refused ends at its name: its lines are read as keywords again.
    const TDaneKontaktowe z =
        ParsujDaneKontaktowe("a\r\nb\r\nLABEL\r\nL99\r\nLABEL\r\nL33\r\n1\r\n2\r\nX\r\nEndControls\r\n",
                             [](const QString& n) { return n == QLatin1String("L33"); });
    ASSERT_EQ(z.Rekordy.size(), 1u);
    EXPECT_EQ(z.Rekordy[0].Podpis, QStringLiteral("X"));
}

TEST(DaneKontaktowe, WriterIsAtomic)
{
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("Kontakty.stp"));
    // Empty contact data writes only the two header lines and EndControls.
    ZapiszDaneKontaktowe(plik, TDaneKontaktowe());
    EXPECT_EQ(WczytajPlik(plik), QByteArray("Telbra KWT-NV : Dane Kontaktowe\r\nKontakt.fr3\r\nEndControls\r\n"));
    EXPECT_EQ(CzytajDaneKontaktowe(plik), TDaneKontaktowe());
    // A missing folder makes the write raise, as a missing file makes the read raise.
    EXPECT_THROW(ZapiszDaneKontaktowe(katalog.filePath(QStringLiteral("brak/Kontakty.stp")), TDaneKontaktowe()),
                 InOutError);
    EXPECT_THROW(CzytajDaneKontaktowe(katalog.filePath(QStringLiteral("brak.stp"))), InOutError);
}

// The inputs konfiguracje_fuzz found (fuzz/README.md): the first byte picks the reader as there, and whatever reads
// writes back and reads again to the same configuration or contact data and the same bytes. A U+FEFF that starts the
// name or the header is the text's, not a byte-order mark, and stays through every round.
TEST(Konfiguracje, FuzzInputsWriteBackAndReadAgainUnchanged)
{
    const QDir folder(QStringLiteral(KWT_FIXTURES "/network/konfiguracje_fuzz/"));
    const QStringList pliki = folder.entryList(QDir::Files, QDir::Name);
    ASSERT_GE(pliki.size(), 2);
    for (const QString& nazwa : pliki) {
        SCOPED_TRACE(nazwa.toStdString());
        const QByteArray wejscie = WczytajPlik(folder.filePath(nazwa));
        ASSERT_FALSE(wejscie.isEmpty());
        // The first byte picks the reader and the rest is its input: odd means configuration,
        // otherwise bit 2 picks the contact reader that keeps only names starting with L.
        const QByteArray bajty = wejscie.mid(1);
        if (wejscie[0] & 1) {
            const TKonfiguracjaStudni k = ParsujKonfiguracje(bajty);
            const QByteArray tekst = TekstKonfiguracji(k);
            // One write reaches a fixed point: the written text reads back to the same data and
            // writes back to the same bytes.
            EXPECT_EQ(ParsujKonfiguracje(tekst), k);
            EXPECT_EQ(TekstKonfiguracji(ParsujKonfiguracje(tekst)), tekst);
        } else {
            const auto znana = [](const QString& n) { return n.startsWith(QLatin1Char('L')); };
            const TDaneKontaktowe d = (wejscie[0] & 2) ? ParsujDaneKontaktowe(bajty, znana) : ParsujDaneKontaktowe(bajty);
            const QByteArray tekst = TekstDanychKontaktowych(d);
            EXPECT_EQ(ParsujDaneKontaktowe(tekst), d);
            EXPECT_EQ(TekstDanychKontaktowych(ParsujDaneKontaktowe(tekst)), tekst);
        }
    }
    const QChar bom(0xFEFF);
    // Two U+FEFF at the start of the header both stay, and a name starting with one keeps it.
    EXPECT_EQ(ParsujDaneKontaktowe(WczytajPlik(folder.filePath(QStringLiteral("naglowek_z_bom"))).mid(1)).Naglowek,
              QString(bom) + bom);
    EXPECT_EQ(ParsujKonfiguracje(WczytajPlik(folder.filePath(QStringLiteral("nazwa_z_bom"))).mid(1)).Nazwa,
              bom + QStringLiteral("Studnia"));
}
