// projekt_archiwum_test.cpp: the ".kwt" archive checked with Info-ZIP's unzip and zipinfo, archives made by zip and
// by Python opened or refused, the unpacked files put in place, and saves that fail leaving the old file whole.
#include "network/mcObiekty.h"

#include "platform/textfile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sys/wait.h>

using platform::InOutError;

namespace {

QByteArray Wczytaj(const QString& sciezka)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    return f.readAll();
}

void Zapisz(const QString& sciezka, const QByteArray& tresc)
{
    QFile f(sciezka);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << sciezka.toStdString();
    f.write(tresc);
}

QString Fixture(const QString& nazwa)
{
    return QStringLiteral(KWT_FIXTURES "/network/") + nazwa;
}

QString Cytat(const QString& s)
{
    QString t = s;
    t.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + t + u'\'';
}

// Runs a shell command; gives its exit status and what it printed.
std::pair<int, QByteArray> Uruchom(const QString& polecenie)
{
    // Appending 2>&1 sends the command's error output into the same pipe, so a failed unzip or
    // python run shows its message in the assertion text.
    FILE* p = ::popen((polecenie + QStringLiteral(" 2>&1")).toUtf8().constData(), "r");
    // A shell that cannot be started reports -1, the same value a command killed by a signal gets
    // below.
    if (p == nullptr) {
        return {-1, QByteArray()};
    }
    QByteArray wynik;
    char bufor[4096];
    size_t n;
    // Reads the whole output in 4096-byte chunks until end of file, before pclose waits for the
    // command to finish.
    while ((n = std::fread(bufor, 1, sizeof bufor, p)) > 0) {
        wynik.append(bufor, qsizetype(n));
    }
    const int status = ::pclose(p);
    // Only a normal exit gives its exit code; a command ended by a signal gives -1, so a test
    // expecting 0 fails.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, wynik};
}

bool Jest(const char* program)
{
    // command -v exits with 0 only when the program is found on PATH; tests use this to skip
    // rather than fail on machines without Info-ZIP or Python.
    return Uruchom(QStringLiteral("command -v ") + QLatin1String(program)).first == 0;
}

// The general-purpose flags of each central directory entry, by the name's raw bytes.
std::map<QByteArray, uint16_t> FlagiNazw(const QByteArray& zip)
{
    // Reads a little-endian 16-bit field at byte offset i, as the ZIP format stores it.
    auto u16 = [&](qsizetype i) { return uint16_t(uint8_t(zip[i]) | uint8_t(zip[i + 1]) << 8); };
    std::map<QByteArray, uint16_t> flagi;
    // Each match of the central directory signature starts one entry; the next search begins 4
    // bytes on so the same signature is not found again.
    for (qsizetype i = zip.indexOf("PK\x01\x02"); i >= 0; i = zip.indexOf("PK\x01\x02", i + 4)) {
        // In a central directory entry the file name length sits at offset 28, the name itself at
        // 46 and the general-purpose flags at 8; the map is keyed by the raw name bytes so a UTF-8
        // name can be looked up as written.
        const qsizetype dl = u16(i + 28);
        flagi[zip.mid(i + 46, dl)] = u16(i + 8);
    }
    return flagi;
}

QStringList Pliki(const QString& folder)
{
    // Hidden and system files are listed too, so a stray dotfile left by a save or an unpack shows
    // up; sorting by name lets the tests compare with literal lists.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

class ProjektArchiwumTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        InicjujObiekty(5);
        UstawDomyslne(5);
        // A failed ASSERT in SetUp stops the test before its body runs.
        ASSERT_TRUE(mKatalog.isValid());
        const QString k = mKatalog.path() + u'/';
        mTypy = k + QStringLiteral("praca/TypyStudni/");
        mTemp = k + QStringLiteral("praca/Temp/");
        mRobocze = k + QStringLiteral("praca/");
        mKontakty = k + QStringLiteral("dane/Raporty/Kontakty.stp");
        mProjekty = k + QStringLiteral("projekty/");
        for (const QString& f : {mTypy, mTemp, k + QStringLiteral("dane/Raporty"), mProjekty}) {
            ASSERT_TRUE(QDir().mkpath(f));
        }
        // Non-ASCII file names make every archive test exercise UTF-8 names in the ZIP entries.
        Zapisz(mTypy + QStringLiteral("Łódź.stp"), "konfiguracja 1");
        Zapisz(mTypy + QStringLiteral("Studnia_Ż.stp"), "konfiguracja 2");
        Zapisz(mKontakty, "kontakty użytkownika");
        Zapisz(mRobocze + QStringLiteral("mapka.jpg"), "mapka");
        Zapisz(mRobocze + QStringLiteral("temp.jpg"), "obrócona");

        // Reading the fixture fills the global project state that ZapiszProjekt and the archive
        // functions then write out; the fixture holds two manholes.
        platform::LineReader r = platform::LineReader::fromFile(Fixture(QStringLiteral("projekt_fpc.kw")));
        CzytajProjekt(r);
        ASSERT_EQ(TablicaStudni.size(), 2u);
    }
    void TearDown() override { InicjujObiekty(5); }

    // The user's contact data, as the window holds them: none without the file.
    std::optional<QByteArray> Kontakty() const
    {
        // A missing file gives no value at all, which the archive saving treats differently from a
        // file that exists but is empty.
        if (!QFile::exists(mKontakty)) {
            return std::nullopt;
        }
        return Wczytaj(mKontakty);
    }

    // The project exactly as ZapiszProjekt writes it, in memory; the tests expect the archive's
    // .kw member to match these bytes.
    QByteArray Czlon()
    {
        platform::LineWriter w;
        ZapiszProjekt(w);
        return w.data();
    }

    QTemporaryDir mKatalog;
    QString mTypy;
    QString mTemp;
    QString mRobocze;
    QString mKontakty;
    QString mProjekty;
};

TEST_F(ProjektArchiwumTest, ArchivePassesUnzipWithBareUtf8NamesAndLeavesNothingBehind)
{
    if (!Jest("unzip") || !Jest("zipinfo")) {
        GTEST_SKIP() << "Info-ZIP unzip is not installed";
    }
    // A contact file left in the configuration folder by some earlier program is not what the archive carries.
    Zapisz(mTypy + QStringLiteral("Kontakty.stp"), "stare kontakty");
    const QStringList przed = Pliki(mTypy);
    PodkladMapy->JestRaster = 1;
    const QString kwt = mProjekty + QStringLiteral("Osiedle.kwt");
    // The contact data are passed as bytes from the fixture's contact file, so the archive's
    // Kontakty.stp must carry those and not the stale file in mTypy.
    ZapiszArchiwumProjektu(kwt, mTypy, Kontakty(), mRobocze);

    const auto test = Uruchom(QStringLiteral("unzip -t ") + Cytat(kwt));
    EXPECT_EQ(test.first, 0) << test.second.toStdString();
    const auto lista = Uruchom(QStringLiteral("zipinfo -1 ") + Cytat(kwt));
    ASSERT_EQ(lista.first, 0);
    // zipinfo lists entries in stored order: contact data, configurations, the project member,
    // then the two pictures.
    EXPECT_EQ(QString::fromUtf8(lista.second).split(u'\n', Qt::SkipEmptyParts),
              QStringList({"Kontakty.stp", "Studnia_Ż.stp", "Łódź.stp", "Osiedle.kw", "mapka.jpg", "temp.jpg"}));
    const auto flagi = FlagiNazw(Wczytaj(kwt));
    ASSERT_TRUE(flagi.count(QByteArray("Łódź.stp")));
    // Bit 0x0800 is the ZIP language-encoding flag that marks the entry name as UTF-8.
    EXPECT_TRUE(flagi.at(QByteArray("Łódź.stp")) & 0x0800) << "UTF-8 flag";

    auto czlonek = [&](const char* nazwa) {
        return Uruchom(QStringLiteral("unzip -p ") + Cytat(kwt) + u' ' + Cytat(QString::fromUtf8(nazwa))).second;
    };
    EXPECT_EQ(czlonek("Osiedle.kw"), Czlon());
    EXPECT_EQ(czlonek("Kontakty.stp"), QByteArray("kontakty użytkownika"));
    EXPECT_EQ(czlonek("Łódź.stp"), QByteArray("konfiguracja 1"));
    EXPECT_EQ(czlonek("temp.jpg"), QByteArray("obrócona"));
    EXPECT_EQ(Pliki(mTypy), przed);
    // The projects folder holds only the archive, so no temporary file from the save is left next
    // to it.
    EXPECT_EQ(Pliki(mProjekty), QStringList{"Osiedle.kwt"});

    // Without a raster map and without contact data the archive holds neither.
    PodkladMapy->JestRaster = 0;
    // With the file gone Kontakty() gives no value and the archive has no Kontakty.stp entry.
    QFile::remove(mKontakty);
    ZapiszArchiwumProjektu(kwt, mTypy, Kontakty(), mRobocze);
    const auto lista2 = Uruchom(QStringLiteral("zipinfo -1 ") + Cytat(kwt));
    EXPECT_EQ(QString::fromUtf8(lista2.second).split(u'\n', Qt::SkipEmptyParts),
              QStringList({"Studnia_Ż.stp", "Łódź.stp", "Osiedle.kw"}));
}

TEST_F(ProjektArchiwumTest, OpenedArchivePutsItsFilesInPlace)
{
    PodkladMapy->JestRaster = 1;
    const QString kwt = mProjekty + QStringLiteral("Osiedle.kwt");
    ZapiszArchiwumProjektu(kwt, mTypy, Kontakty(), mRobocze);
    const QByteArray czlon = Czlon();

    // Another project is open now: other configurations, other contact data, other pictures.
    for (const QString& n : Pliki(mTypy)) {
        QFile::remove(mTypy + n);
    }
    Zapisz(mTypy + QStringLiteral("Inna.stp"), "inna");
    Zapisz(mTypy + QStringLiteral("Stary.kw"), "stary");
    Zapisz(mKontakty, "inne kontakty");
    Zapisz(mRobocze + QStringLiteral("mapka.jpg"), "inna mapka");
    QFile::remove(mRobocze + QStringLiteral("temp.jpg"));
    Zapisz(mTemp + QStringLiteral("resztka.kw"), "z poprzedniego otwarcia");
    // Clearing the globals here lets the next check show that unpacking alone does not load the
    // project.
    InicjujObiekty(5);

    // Unpacks the side files into mTemp and parses the member into a.Dane; nothing global is
    // touched until UmiescPlikiProjektu and UstawProjekt are called.
    TArchiwumProjektu a = RozpakujProjekt(kwt, mTemp);
    EXPECT_TRUE(TablicaStudni.empty()) << "nothing changes before the files are put in place";
    EXPECT_EQ(a.NazwaCzlonu, QStringLiteral("Osiedle.kw"));
    EXPECT_FALSE(QFile::exists(mTemp + QStringLiteral("Osiedle.kw"))) << "the member is read, not unpacked";
    EXPECT_EQ(a.Konfiguracje, QStringList({mTemp + "Studnia_Ż.stp", mTemp + "Łódź.stp"}));
    EXPECT_EQ(a.PlikKontaktow, mTemp + QStringLiteral("Kontakty.stp"));
    EXPECT_EQ(a.Mapka, mTemp + QStringLiteral("mapka.jpg"));
    EXPECT_EQ(a.TempJpg, mTemp + QStringLiteral("temp.jpg"));
    // The leftover from an earlier opening is gone, so unpacking empties the folder before writing
    // to it.
    EXPECT_FALSE(QFile::exists(mTemp + QStringLiteral("resztka.kw")));

    // The returned names are the configurations placed in mTypy, without their .stp extension, in
    // the archive's order.
    EXPECT_EQ(UmiescPlikiProjektu(a, mRobocze, mTypy, mKontakty), QStringList({"Studnia_Ż", "Łódź"}));
    UstawProjekt(std::move(a.Dane));
    OproznijFolder(mTemp);
    EXPECT_EQ(Pliki(mTypy), QStringList({"Studnia_Ż.stp", "Łódź.stp"}));
    EXPECT_EQ(Wczytaj(mTypy + QStringLiteral("Łódź.stp")), QByteArray("konfiguracja 1"));
    EXPECT_EQ(Wczytaj(mKontakty), QByteArray("kontakty użytkownika"));
    EXPECT_EQ(Wczytaj(mRobocze + QStringLiteral("mapka.jpg")), QByteArray("mapka"));
    EXPECT_EQ(Wczytaj(mRobocze + QStringLiteral("temp.jpg")), QByteArray("obrócona"));
    EXPECT_TRUE(Pliki(mTemp).isEmpty());
    // Saving again after the round trip gives the same member bytes as before it.
    EXPECT_EQ(Czlon(), czlon);

    // A project without pictures removes the earlier project's pictures from the work folder.
    PodkladMapy->JestRaster = 0;
    ZapiszArchiwumProjektu(kwt, mTypy, Kontakty(), mRobocze);
    // With no raster map saved the archive has no picture, so the unpacked Mapka path stays empty.
    TArchiwumProjektu b = RozpakujProjekt(kwt, mTemp);
    EXPECT_TRUE(b.Mapka.isEmpty());
    UmiescPlikiProjektu(b, mRobocze, mTypy, mKontakty);
    EXPECT_FALSE(QFile::exists(mRobocze + QStringLiteral("mapka.jpg")));
    EXPECT_FALSE(QFile::exists(mRobocze + QStringLiteral("temp.jpg")));
}

TEST_F(ProjektArchiwumTest, ArchiveMadeByInfoZipOpens)
{
    if (!Jest("zip")) {
        GTEST_SKIP() << "Info-ZIP zip is not installed";
    }
    const QString zrodla = mKatalog.path() + QStringLiteral("/zrodla/");
    ASSERT_TRUE(QDir().mkpath(zrodla));
    ASSERT_TRUE(QFile::copy(Fixture(QStringLiteral("projekt_fpc.kw")), zrodla + QStringLiteral("Osiedle.kw")));
    Zapisz(zrodla + QStringLiteral("Łódź.stp"), "konfiguracja");
    const QString kwt = mProjekty + QStringLiteral("Osiedle.kwt");
    // zip -X leaves out the extra attribute fields; the archive holds only the member and one
    // configuration, with no contact data or pictures.
    const auto z = Uruchom(QStringLiteral("cd ") + Cytat(zrodla) + QStringLiteral(" && zip -q -X ") + Cytat(kwt) +
                           QStringLiteral(" Osiedle.kw Łódź.stp"));
    ASSERT_EQ(z.first, 0) << z.second.toStdString();

    InicjujObiekty(5);
    TArchiwumProjektu a = RozpakujProjekt(kwt, mTemp);
    EXPECT_EQ(a.Konfiguracje, QStringList{mTemp + QStringLiteral("Łódź.stp")});
    ASSERT_EQ(a.Dane.Studnie.size(), 2u);
    EXPECT_EQ(a.Dane.Studnie[0]->ozn, "S1 Łódź");
    ASSERT_TRUE(a.Dane.Wektor);
    EXPECT_EQ(a.Dane.Wektor->Elementy.size(), 14u);
}

TEST_F(ProjektArchiwumTest, HostileOrBrokenArchivesAreRefusedBeforeAnythingChanges)
{
    // A file one level above mTemp, where a path-traversal entry would land; it must never appear.
    const QString zly = QDir::cleanPath(mTemp + QStringLiteral("../zly.stp"));
    for (const char* nazwa :
         {"traversal", "absolute", "subfolder", "backslash", "link", "folder", "no_member", "not_a_zip", "missing"}) {
        SCOPED_TRACE(nazwa);
        OproznijFolder(mTemp);
        // This file must survive each refusal, which shows that every refused archive is rejected
        // before the unpacking folder is emptied.
        Zapisz(mTemp + QStringLiteral("poprzedni.kw"), "zostaje");
        EXPECT_THROW(RozpakujProjekt(Fixture(QStringLiteral("hostile/%1.kwt").arg(QLatin1String(nazwa))), mTemp),
                     InOutError);
        EXPECT_EQ(Pliki(mTemp), QStringList{"poprzedni.kw"});
        EXPECT_FALSE(QFile::exists(zly));
        EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/kwt-zly.stp")));
        // The globally loaded project keeps its two manholes after each refusal.
        EXPECT_EQ(TablicaStudni.size(), 2u);
    }
    // A member that does not read is refused too, after the unpacking: nothing is left in the unpacking folder.
    EXPECT_THROW(RozpakujProjekt(Fixture(QStringLiteral("hostile/bad_member.kwt")), mTemp), InOutError);
    EXPECT_TRUE(Pliki(mTemp).isEmpty());
    EXPECT_EQ(TablicaStudni.size(), 2u);
}

// The fuzz target's seeds and the inputs it found (tests/tools/kwt_fuzz_seeds.py, fuzz/README.md): each reads as a
// text member or an archive, or is refused with InOutError.
TEST_F(ProjektArchiwumTest, FuzzInputsReadOrAreRefused)
{
    const QString folder = Fixture(QStringLiteral("fuzz/"));
    const QStringList pliki = QDir(folder).entryList(QDir::Files, QDir::Name);
    ASSERT_GE(pliki.size(), 3);
    for (const QString& nazwa : pliki) {
        SCOPED_TRACE(nazwa.toStdString());
        const QByteArray bajty = Wczytaj(folder + nazwa);
        // Each input is tried first as a bare project text; only InOutError is caught, so any
        // other exception or a crash fails the test.
        try {
            platform::LineReader plik = platform::LineReader::fromBytes(bajty);
            ParsujProjekt(plik);
        } catch (const InOutError&) {
        }
        try {
            // Then as an archive; a refused archive must leave the unpacking folder empty.
            RozpakujProjekt(folder + nazwa, mTemp);
        } catch (const InOutError&) {
            EXPECT_TRUE(Pliki(mTemp).isEmpty());
        }
        OproznijFolder(mTemp);
    }
    // A member deflated in chunks (listed in the "KW" field) reads as the same member stored plainly.
    platform::LineReader plik = platform::LineReader::fromBytes(Wczytaj(Fixture(QStringLiteral("projekt_fpc.kw"))));
    // The fixture parsed as plain text is the reference the two archives are compared with.
    const TDaneProjektu wzor = ParsujProjekt(plik);
    for (const char* nazwa : {"czesci.kwt", "pelny.kwt"}) {
        SCOPED_TRACE(nazwa);
        const TArchiwumProjektu a = RozpakujProjekt(folder + QLatin1String(nazwa), mTemp);
        EXPECT_EQ(a.Dane.Studnie.size(), wzor.Studnie.size());
        ASSERT_TRUE(a.Dane.Wektor && wzor.Wektor);
        EXPECT_EQ(a.Dane.Wektor->Elementy.size(), wzor.Wektor->Elementy.size());
        OproznijFolder(mTemp);
    }
}

TEST(SciezkaKwt, ExtensionIsReplacedOrAdded)
{
    const std::vector<std::pair<QString, QString>> przypadki = {
        {"/a/Osiedle.kwt", "/a/Osiedle.kwt"}, {"/a/Osiedle.zip", "/a/Osiedle.kwt"}, {"/a/Osiedle", "/a/Osiedle.kwt"},
        {"/a/v1.2/Plan", "/a/v1.2/Plan.kwt"}, {"/a/Plan.v2.KWT", "/a/Plan.v2.kwt"}, {"/a/Łódź.", "/a/Łódź.kwt"},
    };
    // Only the last suffix of the file name is replaced: a dot in a folder name is kept, an
    // upper-case .KWT becomes lower case and a trailing dot takes the extension.
    for (const auto& [z, na] : przypadki) {
        EXPECT_EQ(SciezkaZRozszerzeniemKwt(z), na) << z.toStdString();
    }
}

// Makes a folder immutable for as long as it lives (root ignores permission bits, not this attribute).
class NiezmiennyFolder {
  public:
    explicit NiezmiennyFolder(const QString& folder) : mFolder(folder)
    {
        // chattr needs the right privileges and a file system with this attribute; when it fails
        // mOk stays false and the test skips the check that uses it.
        mOk = Uruchom(QStringLiteral("chattr +i ") + Cytat(folder)).first == 0;
    }
    ~NiezmiennyFolder()
    {
        // The attribute is removed only when it was set, so that QTemporaryDir can delete the
        // folder afterwards.
        if (mOk) {
            Uruchom(QStringLiteral("chattr -i ") + Cytat(mFolder));
        }
    }
    bool ok() const { return mOk; }

  private:
    QString mFolder;
    bool mOk = false;
};

TEST_F(ProjektArchiwumTest, FailedSaveLeavesTheOldFileWhole)
{
    const QString kwt = mProjekty + QStringLiteral("Osiedle.kwt");
    ZapiszArchiwumProjektu(kwt, mTypy, Kontakty(), mRobocze);
    const QByteArray stary = Wczytaj(kwt);
    ASSERT_FALSE(stary.isEmpty());
    // Dropping a manhole changes the project, so any save that got through would change the file
    // on disk.
    TablicaStudni.pop_back();

    {
        NiezmiennyFolder tylkoOdczyt(mProjekty);
        if (tylkoOdczyt.ok()) {
            // The folder cannot be written, so the save must throw and the check after the block
            // shows the old archive is byte for byte the same.
            EXPECT_THROW(ZapiszArchiwumProjektu(kwt, mTypy, Kontakty(), mRobocze), InOutError);
        }
    }
    EXPECT_EQ(Wczytaj(kwt), stary);

    // A NaN vector angle makes the save throw; the old archive still stays unchanged.
    PodkladMapy->KatWektora = std::nan("");
    EXPECT_THROW(ZapiszArchiwumProjektu(kwt, mTypy, Kontakty(), mRobocze), InOutError);
    EXPECT_EQ(Wczytaj(kwt), stary);
    PodkladMapy->KatWektora = 0.0;

    EXPECT_THROW(ZapiszArchiwumProjektu(mProjekty + QStringLiteral("brak/Osiedle.kwt"), mTypy, Kontakty(), mRobocze),
                 InOutError);
    // A folder named like the target is refused and left as a folder, not replaced.
    ASSERT_TRUE(QDir().mkpath(mProjekty + QStringLiteral("Katalog.kwt")));
    EXPECT_THROW(ZapiszArchiwumProjektu(mProjekty + QStringLiteral("Katalog.kwt"), mTypy, Kontakty(), mRobocze),
                 InOutError);
    EXPECT_TRUE(QFileInfo(mProjekty + QStringLiteral("Katalog.kwt")).isDir());
    // A .zip target is refused rather than renamed to .kwt.
    EXPECT_THROW(ZapiszArchiwumProjektu(mProjekty + QStringLiteral("Osiedle.zip"), mTypy, Kontakty(), mRobocze),
                 InOutError);

    // A project the opening would refuse as too large to unpack is not saved (a sparse file costs no disk).
    {
        QFile duzy(mTypy + QStringLiteral("Duża.stp"));
        ASSERT_TRUE(duzy.open(QIODevice::WriteOnly));
        // A 1 GiB file created by resizing is sparse, so it is large in size but takes no disk
        // space.
        ASSERT_TRUE(duzy.resize(qint64(1) << 30));
    }
    EXPECT_THROW(ZapiszArchiwumProjektu(kwt, mTypy, Kontakty(), mRobocze), InOutError);
    EXPECT_EQ(Wczytaj(kwt), stary);
    // Only the folders and pictures set up in SetUp remain, so the failed save left no work file
    // in the work folder.
    EXPECT_EQ(QDir(mRobocze).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({"Temp", "TypyStudni", "mapka.jpg", "temp.jpg"}))
        << "no work file is left";
    EXPECT_EQ(Pliki(mProjekty), QStringList{"Osiedle.kwt"});
}

} // namespace

// A map large enough to be written in several parts: the archive passes unzip and Python's zipfile with the member
// as ZapiszProjekt writes it, and opens to the same project.
TEST_F(ProjektArchiwumTest, LargeMapIsSavedInPartsAndOpensTheSame)
{
    auto& lista = PodkladMapy->Wektor->Elementy;
    const size_t wzor = lista.size();
    // Appends copies of the first wzor elements round by round until there are at least 40000;
    // from 14 elements the loop stops at 40012.
    while (lista.size() < 40000) {
        for (size_t i = 0; i < wzor; ++i) {
            lista.push_back(std::make_unique<GElement>(*lista[i]));
        }
    }
    // The project must split into more than three parts, so the save writes the member in several
    // pieces.
    ASSERT_GT(PodzielProjekt().Liczba(), 3u);
    const QByteArray czlon = Czlon();
    const QString kwt = mProjekty + QStringLiteral("Duży.kwt");
    ZapiszArchiwumProjektu(kwt, mTypy, Kontakty(), mRobocze);

    if (Jest("unzip")) {
        // -tq checks every entry's CRC quietly; the member is then compared byte for byte with
        // ZapiszProjekt's output.
        const auto test = Uruchom(QStringLiteral("unzip -tq ") + Cytat(kwt));
        EXPECT_EQ(test.first, 0) << test.second.toStdString();
        EXPECT_EQ(Uruchom(QStringLiteral("unzip -p ") + Cytat(kwt) + QStringLiteral(" Duży.kw")).second, czlon);
    }
    if (Jest("python3")) {
        // testzip returns None only when every entry reads and passes its CRC; the member is
        // written raw to standard output for comparison.
        const auto py =
            Uruchom(QStringLiteral("python3 -c \"import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
                                   "assert z.testzip() is None; sys.stdout.buffer.write(z.read('Duży.kw'))\" ") +
                    Cytat(kwt));
        EXPECT_EQ(py.first, 0);
        EXPECT_EQ(py.second, czlon);
    }

    InicjujObiekty(5);
    TArchiwumProjektu a = RozpakujProjekt(kwt, mTemp);
    EXPECT_EQ(a.NazwaCzlonu, QStringLiteral("Duży.kw"));
    UstawProjekt(std::move(a.Dane));
    EXPECT_EQ(Czlon(), czlon);
    // Only the contact data and configurations are unpacked; the member is parsed from the archive
    // and not written to mTemp.
    EXPECT_EQ(Pliki(mTemp), QStringList({"Kontakty.stp", "Studnia_Ż.stp", "Łódź.stp"}));
}
