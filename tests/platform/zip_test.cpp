// zip_test.cpp: archives written, listed, read and extracted; hostile archives refused whole with nothing written;
// archives made by Info-ZIP and Python read back, ours checked by unzip.
#include "platform/zip.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

struct RawMember {
    QByteArray name; // bytes as stored
    QByteArray bytes;
    std::uint32_t unixMode = 0100644;
    bool folder = false;
};

// Makes an archive with libzip directly, so that names and attributes our writer refuses can be stored.
void makeRawZip(const QString& path, const std::vector<RawMember>& members)
{
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(z, nullptr);
    for (const RawMember& m : members) {
        zip_int64_t index = 0;
        if (m.folder) {
            index = zip_dir_add(z, m.name.constData(), ZIP_FL_ENC_GUESS);
        } else {
            zip_source_t* source = zip_source_buffer(z, m.bytes.constData(), m.bytes.size(), 0);
            index = zip_file_add(z, m.name.constData(), source, ZIP_FL_ENC_GUESS);
        }
        ASSERT_GE(index, 0) << m.name.constData() << ": " << zip_strerror(z);
        zip_file_set_external_attributes(z, index, 0, ZIP_OPSYS_UNIX, m.unixMode << 16);
    }
    ASSERT_EQ(zip_close(z), 0);
}

QStringList contentsOf(const QString& folder)
{
    QStringList all;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        all.append(it.next().mid(folder.size() + 1));
    }
    all.sort();
    return all;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString fixture(const char* name)
{
    return QStringLiteral(KWT_FIXTURES "/platform/") + QString::fromUtf8(name);
}

const QString polishName = QString::fromUtf8("Łódź.stp");
const QByteArray polishBytes = QByteArray("\xc5\x81\xc3\xb3\x64\xc5\xba\r\n");

// General purpose flags of every central directory entry, by raw name.
std::map<QByteArray, int> centralFlags(const QByteArray& zipBytes)
{
    std::map<QByteArray, int> flags;
    for (qsizetype at = zipBytes.indexOf("PK\x01\x02"); at >= 0; at = zipBytes.indexOf("PK\x01\x02", at + 4)) {
        auto u16 = [&](qsizetype o) { return int(uchar(zipBytes[at + o])) | int(uchar(zipBytes[at + o + 1])) << 8; };
        flags[zipBytes.mid(at + 46, u16(28))] = u16(8);
    }
    return flags;
}

class ZipTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString out;
    QString archive;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        out = dir.filePath("out");
        ASSERT_TRUE(QDir().mkpath(out));
        archive = dir.filePath("test.zip");
    }
};

} // namespace

// ---- hostile archives ----

TEST_F(ZipTest, UnsafeNamesRefuseTheWholeArchiveBeforeWriting)
{
    struct Case {
        const char* name;
        bool refusedWithSubfolders;
    };
    const Case cases[] = {
        {"../x", true}, {"/abs/x", true}, {"a/../../b", true}, {"a\\b", true},   {"C:x", true},
        {"..", true},   {"a/./b", true},  {"a//b", true},      {"sub/x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeRawZip(archive, {{"good.stp", "first"}, {c.name, "evil"}});
        EXPECT_THROW(extractZip(archive, out, ExtractPolicy::BareNamesOnly), ZipError);
        EXPECT_TRUE(contentsOf(out).isEmpty());
        if (c.refusedWithSubfolders) {
            EXPECT_THROW(extractZip(archive, out, ExtractPolicy::SubfoldersAllowed), ZipError);
            EXPECT_TRUE(contentsOf(out).isEmpty());
        } else {
            EXPECT_EQ(extractZip(archive, out, ExtractPolicy::SubfoldersAllowed), QStringList({"good.stp", c.name}));
        }
        QDir(out).removeRecursively();
        QDir().mkpath(out);
    }
}

TEST_F(ZipTest, LinksFolderEntriesAndSpecialFilesAreRefused)
{
    makeRawZip(archive, {{"good.stp", "x"}, {"link.stp", "/etc/passwd", 0120777}});
    EXPECT_THROW(extractZip(archive, out, ExtractPolicy::SubfoldersAllowed), ZipError);
    EXPECT_THROW(readZipMember(archive, "link.stp", 1000), ZipError);
    EXPECT_TRUE(listZip(archive)[1].isSymlink);

    makeRawZip(archive, {{"good.stp", "x"}, {"fifo", "", 0010644}});
    EXPECT_THROW(extractZip(archive, out, ExtractPolicy::SubfoldersAllowed), ZipError);

    // Info-ZIP's own link member (zip -y).
    EXPECT_THROW(extractZip(fixture("infozip_link.zip"), out, ExtractPolicy::BareNamesOnly), ZipError);
    EXPECT_THROW(extractZip(fixture("infozip_link.zip"), out, ExtractPolicy::SubfoldersAllowed), ZipError);

    // Folder entries belong only to the program's own archive.
    EXPECT_THROW(extractZip(fixture("infozip_tree.zip"), out, ExtractPolicy::BareNamesOnly), ZipError);
    EXPECT_TRUE(contentsOf(out).isEmpty());
}

TEST_F(ZipTest, SizeCapsHoldForOneMemberAndForTheTotal)
{
    const QByteArray kilo(1000, 'k');
    makeRawZip(archive, {{"a.stp", kilo}, {"b.stp", kilo}});
    EXPECT_EQ(readZipMember(archive, "a.stp", 1000), kilo);
    EXPECT_THROW(readZipMember(archive, "a.stp", 999), ZipError);
    EXPECT_THROW(extractZip(archive, out, ExtractPolicy::BareNamesOnly, 1999), ZipError);
    EXPECT_TRUE(contentsOf(out).isEmpty());
    EXPECT_EQ(extractZip(archive, out, ExtractPolicy::BareNamesOnly, 2000).size(), 2);

    // Many empty members cost nothing in size but would each become a file.
    std::vector<RawMember> many;
    for (std::size_t i = 0; i <= extractEntryLimit; ++i) {
        many.push_back({QByteArray::number(qulonglong(i)), QByteArray()});
    }
    makeRawZip(archive, many);
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    EXPECT_THROW(extractZip(archive, out, ExtractPolicy::BareNamesOnly), ZipError);
    EXPECT_TRUE(contentsOf(out).isEmpty());
}

TEST_F(ZipTest, DeclaredSizeIsNotTrusted)
{
    // The directory says 10 bytes; the deflated data holds 5000.
    writeZip(archive, {ZipMember::fromBytes("big.stp", QByteArray(5000, 'z'))});
    QByteArray bytes = fileBytes(archive);
    const qsizetype local = bytes.indexOf("PK\x03\x04");
    const qsizetype central = bytes.indexOf("PK\x01\x02");
    ASSERT_GE(local, 0);
    ASSERT_GE(central, 0);
    const QByteArray ten("\x0a\x00\x00\x00", 4);
    bytes.replace(local + 22, 4, ten);
    bytes.replace(central + 24, 4, ten);
    writeFile(archive, bytes);

    ASSERT_EQ(listZip(archive)[0].size, 10u);
    EXPECT_THROW(readZipMember(archive, "big.stp", 100), ZipError);
    EXPECT_THROW(extractZip(archive, out, ExtractPolicy::BareNamesOnly, 100), ZipError);
    EXPECT_TRUE(contentsOf(out).isEmpty());
}

TEST_F(ZipTest, BrokenOrMissingArchiveIsAnError)
{
    writeFile(archive, "not a zip at all");
    EXPECT_THROW(listZip(archive), ZipError);
    EXPECT_THROW(extractZip(archive, out, ExtractPolicy::BareNamesOnly), ZipError);
    EXPECT_THROW(listZip(dir.filePath("missing.zip")), ZipError);
    makeRawZip(archive, {{"a.stp", "x"}});
    EXPECT_THROW(readZipMember(archive, "b.stp", 100), ZipError);
    EXPECT_THROW(extractZip(archive, dir.filePath("no-such-folder"), ExtractPolicy::BareNamesOnly), ZipError);
}

TEST_F(ZipTest, LinkPlantedInTheTargetIsNotFollowed)
{
    const QString outside = dir.filePath("outside.txt");
    writeFile(outside, "keep");
    ASSERT_TRUE(QFile::link(outside, out + "/good.stp"));
    makeRawZip(archive, {{"good.stp", "evil"}});
    EXPECT_THROW(extractZip(archive, out, ExtractPolicy::BareNamesOnly), ZipError);
    EXPECT_EQ(fileBytes(outside), "keep");
}

TEST_F(ZipTest, FailureAfterWritingBeganRemovesWhatWasWritten)
{
    // "b" exists as a file, so the folder b/ cannot be made once "a" is already out.
    writeFile(out + "/b", "mine");
    makeRawZip(archive, {{"a", "new"}, {"b/c", "x"}});
    EXPECT_THROW(extractZip(archive, out, ExtractPolicy::SubfoldersAllowed), ZipError);
    EXPECT_EQ(contentsOf(out), QStringList({"b"}));
    EXPECT_EQ(fileBytes(out + "/b"), "mine");
}

// ---- archives made elsewhere ----

TEST_F(ZipTest, PolishNamesFromOtherToolsReadBack)
{
    for (const char* name : {"infozip_polish.zip", "python_polish.zip", "python_cp1250.zip"}) {
        SCOPED_TRACE(name);
        const std::vector<ZipEntry> entries = listZip(fixture(name));
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries[0].name, polishName);
        EXPECT_EQ(readZipMember(fixture(name), polishName, 100), QByteArray("Łódź\r\n"));
        EXPECT_EQ(extractZip(fixture(name), out, ExtractPolicy::BareNamesOnly)[0], polishName);
        EXPECT_EQ(fileBytes(out + "/" + polishName), QByteArray("Łódź\r\n"));
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(out + "/" + polishName).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0644u);
    }
}

TEST_F(ZipTest, DataArchiveTreeIsExtractedWithItsFolders)
{
    const QStringList written = extractZip(fixture("infozip_tree.zip"), out, ExtractPolicy::SubfoldersAllowed);
    EXPECT_EQ(written, QStringList({"TypyStudni/DN1000.stp", "top.txt"}));
    EXPECT_EQ(contentsOf(out), QStringList({"Temp", "TypyStudni", "TypyStudni/DN1000.stp", "top.txt"}));
    // Unpacking again over the same tree is fine.
    EXPECT_NO_THROW(extractZip(fixture("infozip_tree.zip"), out, ExtractPolicy::SubfoldersAllowed));
}

// ---- writing ----

TEST_F(ZipTest, WrittenArchivePassesUnzipAndFlagsNonAsciiNames)
{
    const QString source = dir.filePath("source.jpg");
    writeFile(source, QByteArray(20000, 'j'));
    writeZip(archive, {ZipMember::fromBytes("plain.kw", "projekt\r\n"), ZipMember::fromBytes(polishName, polishBytes),
                       ZipMember::fromFile("mapka.jpg", source)});

    const std::string quoted = "'" + QFile::encodeName(archive).toStdString() + "'";
    EXPECT_EQ(std::system(("unzip -tq " + quoted + " >/dev/null").c_str()), 0);
    FILE* pipe = ::popen(("zipinfo " + quoted).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string listing;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        listing += buffer;
    }
    ::pclose(pipe);
    EXPECT_NE(listing.find(" def"), std::string::npos) << listing;
    EXPECT_NE(listing.find("-rw-r--r--"), std::string::npos) << listing;

    const std::map<QByteArray, int> flags = centralFlags(fileBytes(archive));
    ASSERT_EQ(flags.size(), 3u);
    EXPECT_EQ(flags.at("plain.kw") & 0x800, 0);
    EXPECT_EQ(flags.at(polishName.toUtf8()) & 0x800, 0x800);

    EXPECT_EQ(readZipMember(archive, polishName, 100), polishBytes);
    EXPECT_EQ(readZipMember(archive, "mapka.jpg", 20000), QByteArray(20000, 'j'));
    EXPECT_EQ(contentsOf(dir.path()), QStringList({"out", "source.jpg", "test.zip"}));
}

TEST_F(ZipTest, FailedWriteKeepsTheOldArchiveAndLeavesNoTemporary)
{
    writeZip(archive, {ZipMember::fromBytes("old.kw", "old")});
    const QByteArray old = fileBytes(archive);

    EXPECT_THROW(writeZip(archive, {ZipMember::fromBytes("new.kw", "new"),
                                    ZipMember::fromFile("gone.jpg", dir.filePath("missing.jpg"))}),
                 ZipError);
    EXPECT_THROW(writeZip(archive, {ZipMember::fromBytes("../escape", "x")}), ZipError);
    EXPECT_THROW(writeZip(archive, {ZipMember::fromBytes("a", "1"), ZipMember::fromBytes("a", "2")}), ZipError);

    EXPECT_EQ(fileBytes(archive), old);
    EXPECT_EQ(contentsOf(dir.path()), QStringList({"out", "test.zip"}));
}

TEST_F(ZipTest, EmptyArchiveIsWrittenAndListed)
{
    writeZip(archive, {});
    EXPECT_TRUE(listZip(archive).empty());
    EXPECT_TRUE(extractZip(archive, out, ExtractPolicy::BareNamesOnly).isEmpty());
}

namespace {

// Sets a file's modification time to the given number of seconds ago.
void makeOlder(const QString& path, int seconds)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime));
}

QStringList hiddenIn(const QString& folder)
{
    QStringList hidden = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    hidden.erase(std::remove_if(hidden.begin(), hidden.end(), [](const QString& n) { return !n.startsWith(u'.'); }),
                 hidden.end());
    return hidden;
}

} // namespace

TEST_F(ZipTest, WriteKilledMidwayLeavesATemporaryThatTheNextWriteOfThatFileRemoves)
{
    // A writer killed while libzip waits for a member's bytes (a FIFO nobody writes): its temporary stays behind.
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    writeFile(archive, "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            writeZip(archive, {ZipMember::fromBytes("P.kw", "new"), ZipMember::fromFile("mapka.jpg", fifo)});
        } catch (...) {
        }
        ::_exit(0);
    }
    QStringList left;
    for (int i = 0; i < 500 && left.isEmpty(); ++i) {
        ::usleep(10000);
        left = hiddenIn(dir.path());
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    left = hiddenIn(dir.path());
    ASSERT_FALSE(left.isEmpty()) << "the killed writer left no temporary";
    EXPECT_EQ(fileBytes(archive), "old");
    for (const QString& n : left) {
        EXPECT_TRUE(n.startsWith(".test.zip.tmp-")) << n.toStdString();
    }

    // Beside it: temporaries of other writes, one of this file too young to be stale, and names that only look
    // alike.
    const QStringList keep = {".test.zip.tmp-1f2e", ".other.zip.tmp-ab12",      ".test.zip.tmp-xyz",
                              "test.zip.tmp-ab",    ".test.zip.tmp-ab.toolong", ".test.zip.tmp-"};
    for (const QString& n : keep + QStringList{".test.zip.tmp-00aa.Ab12cD"}) {
        writeFile(dir.filePath(n), "x");
    }
    for (const QString& n : left + keep.mid(1) + QStringList{".test.zip.tmp-00aa.Ab12cD"}) {
        makeOlder(dir.filePath(n), staleTemporaryAge + 60);
    }
    writeZip(archive, {ZipMember::fromBytes("P.kw", "newer")});
    EXPECT_EQ(listZip(archive).size(), 1u);
    QStringList expected = keep;
    expected.removeOne("test.zip.tmp-ab");
    expected.sort();
    EXPECT_EQ(hiddenIn(dir.path()), expected);
    EXPECT_TRUE(QFile::exists(dir.filePath("test.zip.tmp-ab")));
}
