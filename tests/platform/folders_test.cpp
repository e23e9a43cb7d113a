// folders_test.cpp: work folders (stale sweep, two programs, lock), the prepared folders, the contact data copy and
// the file listing.
#include "platform/folders.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // An ASSERT here returns only from this helper, so the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // A missing file gives "<missing>", so a failed comparison prints something readable.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The pid of a process that has already ended.
qint64 deadPid()
{
    // The child exits at once, and waitpid reaps it, so the pid names an ended process.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(0);
    }
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// A lock file as QLockFile writes it, but owned by a process that is gone.
void writeStaleLock(const QString& path)
{
    QByteArray content;
    {
        // The real QLockFile writes its own format. The lock is released at the end of the scope,
        // which removes the file.
        QLockFile lock(path);
        ASSERT_TRUE(lock.tryLock(0));
        content = fileBytes(path);
    }
    ASSERT_FALSE(QFile::exists(path));
    // The first line, the pid, is replaced with a dead one. mid keeps the newline and everything
    // after it.
    content = QByteArray::number(deadPid()) + content.mid(content.indexOf('\n'));
    writeFile(path, content);
}

class FoldersTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString cache;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Only the path is set here. The cache folder itself does not exist yet.
        cache = dir.filePath("cache/kwt");
    }
};

} // namespace

// Each WorkFolder gets its own folder under cache: named "KWT-…", ending in '/', with mode 0700,
// and holding a ".lock" inside it.
TEST_F(FoldersTest, TwoProgramsGetSeparateLockedFolders)
{
    auto first = std::make_unique<WorkFolder>(cache);
    writeFile(first->path() + "mapka.jpg", "first's work");
    WorkFolder second(cache);

    EXPECT_NE(first->path(), second.path());
    EXPECT_TRUE(first->path().startsWith(cache + "/KWT-"));
    EXPECT_TRUE(first->path().endsWith('/'));
    EXPECT_EQ(fileBytes(first->path() + "mapka.jpg"), "first's work");
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(second.path()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A third start does not take either live folder for a stale one, and closing one leaves the other.
    {
        // A third folder is made and dropped. Its sweep must leave both live folders alone.
        WorkFolder third(cache);
    }
    const QString firstPath = first->path();
    first.reset();
    EXPECT_FALSE(QFileInfo::exists(firstPath));
    EXPECT_TRUE(QFileInfo::exists(second.path() + ".lock"));
    // Only the second folder is left, since the third and first removed theirs.
    EXPECT_EQ(QDir(cache).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

// The sweep removes the folder with a dead-pid lock and the unlocked folder last changed an hour
// ago. It does not follow the link into outside, and it leaves the symlink named KWT-link01, the
// freshly made unlocked folder, and the folder with another name.
TEST_F(FoldersTest, StaleWorkFoldersAreSweptWithoutFollowingLinks)
{
    ASSERT_TRUE(QDir().mkpath(cache + "/KWT-dead01/TypyStudni"));
    writeFile(cache + "/KWT-dead01/TypyStudni/a.stp", "left over");
    writeStaleLock(cache + "/KWT-dead01/.lock");
    const QString outside = dir.filePath("outside");
    ASSERT_TRUE(QDir().mkpath(outside));
    writeFile(outside + "/keep.txt", "keep");
    ASSERT_TRUE(QFile::link(outside, cache + "/KWT-dead01/link"));
    ASSERT_TRUE(QFile::link(outside, cache + "/KWT-link01"));
    // Just made by a program that has not locked it yet.
    ASSERT_TRUE(QDir().mkpath(cache + "/KWT-fresh1"));
    ASSERT_TRUE(QDir().mkpath(cache + "/other"));
    // Left unlocked long ago.
    ASSERT_TRUE(QDir().mkpath(cache + "/KWT-old001"));
    // Access and modification times are both set an hour back.
    const struct timeval longAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(cache + "/KWT-old001").constData(), longAgo), 0);

    WorkFolder work(cache);

    EXPECT_FALSE(QFileInfo::exists(cache + "/KWT-dead01"));
    EXPECT_FALSE(QFileInfo::exists(cache + "/KWT-old001"));
    EXPECT_EQ(fileBytes(outside + "/keep.txt"), "keep");
    EXPECT_TRUE(QFileInfo(cache + "/KWT-link01").isSymLink());
    EXPECT_TRUE(QFileInfo::exists(cache + "/KWT-fresh1"));
    EXPECT_TRUE(QFileInfo::exists(cache + "/other"));
}

TEST_F(FoldersTest, WorkFolderThatCannotBeMadeIsAnError)
{
    writeFile(dir.filePath("file"), "x");
    // A cache path that is a file, or lies below one, makes the constructor throw FoldersError.
    EXPECT_THROW(WorkFolder(dir.filePath("file")), FoldersError);
    EXPECT_THROW(WorkFolder(dir.filePath("file/below")), FoldersError);
}

TEST_F(FoldersTest, PreparedFoldersAndTheContactFile)
{
    const QString program = dir.filePath("program");
    ASSERT_TRUE(QDir().mkpath(program + "/Raporty"));
    writeFile(program + "/Raporty/Kontakty.stp", "shipped");
    // The shipped copy is owner-read-only, yet the copy given to the user must be writable.
    QFile::setPermissions(program + "/Raporty/Kontakty.stp", QFile::ReadOwner);
    const FolderBases bases{program, cache, dir.filePath("home/Documents"), dir.filePath("home/.local/share/kwt")};
    WorkFolder work(cache);

    const Folders folders = prepareFolders(bases, work);
    EXPECT_EQ(folders.programu, program + "/");
    EXPECT_EQ(folders.roboczy, work.path());
    EXPECT_EQ(folders.typyStudni, work.path() + "TypyStudni/");
    EXPECT_EQ(folders.temp, work.path() + "Temp/");
    EXPECT_EQ(folders.konfiguracji, dir.filePath("home/Documents/KWT Konfiguracje Studni"));
    EXPECT_EQ(folders.plikKontaktow, dir.filePath("home/.local/share/kwt/Raporty/Kontakty.stp"));
    for (const QString& folder : {folders.typyStudni, folders.temp, folders.konfiguracji}) {
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    }
    EXPECT_EQ(fileBytes(folders.plikKontaktow), "shipped");
    EXPECT_TRUE(QFileInfo(folders.plikKontaktow).isWritable());

    // The user's own contact data stay.
    writeFile(folders.plikKontaktow, "the user's");
    // Preparing again must not overwrite a contact file that already exists.
    prepareFolders(bases, work);
    EXPECT_EQ(fileBytes(folders.plikKontaktow), "the user's");
}

TEST_F(FoldersTest, ListingMatchesAnyCaseAndSortsIgnoringCase)
{
    const QString folder = dir.filePath("list");
    ASSERT_TRUE(QDir().mkpath(folder + "/sub.stp"));
    for (const char* name : {"b.STP", "A.stp", "c.txt", "a2.Stp", "Zeta.stp", "_x.stp", ".Moja.stp"}) {
        writeFile(folder + "/" + name, "x");
    }
    // The pattern matches in any case, skips the directory named sub.stp, and includes the dot
    // file. Sorting ignores case: '.' (0x2E) comes before '_' (0x5F), which comes before letters,
    // and "A.stp" comes before "a2.Stp" because '.' is less than '2'.
    EXPECT_EQ(listFiles(folder, "*.stp"), QStringList({".Moja.stp", "_x.stp", "A.stp", "a2.Stp", "b.STP", "Zeta.stp"}));
    EXPECT_TRUE(listFiles(dir.filePath("missing"), "*.stp").isEmpty());
}

TEST_F(FoldersTest, ProgramDataIsBesideTheExecutableInTheBuildTreeElseInShare)
{
    const QString build = dir.filePath("build/bin");
    const QString installed = dir.filePath("prefix/bin");
    ASSERT_TRUE(QDir().mkpath(build));
    ASSERT_TRUE(QDir().mkpath(installed));
    writeFile(build + "/kwt.dll", "zip");
    // kwt.dll beside the executable marks the build tree. Without it, the folder is share/kwt/
    // next to the bin folder's parent.
    EXPECT_EQ(findProgramDataFolder(build), build + "/");
    EXPECT_EQ(findProgramDataFolder(installed), dir.filePath("prefix/share/kwt/"));
}
