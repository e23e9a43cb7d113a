// zip_memory_test.cpp: a member whose archive declares far more than it holds is refused without reserving what it
// declares: read in a child process whose address space may grow by a fixed amount only.
#include "platform/textfile.h"
#include "platform/zip.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <new>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

constexpr std::uint32_t declared = 889u * 1024 * 1024;
constexpr std::size_t room = 256u * 1024 * 1024;

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

std::uint32_t u32(const QByteArray& b, qsizetype at)
{
    return std::uint32_t(uchar(b[at])) | std::uint32_t(uchar(b[at + 1])) << 8 | std::uint32_t(uchar(b[at + 2])) << 16 |
           std::uint32_t(uchar(b[at + 3])) << 24;
}

void put32(QByteArray& b, qsizetype at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        b[at + i] = char((v >> (8 * i)) & 0xFF);
    }
}

std::size_t virtualSize()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:")) {
            return std::size_t(line.mid(7).trimmed().split(' ').value(0).toULongLong()) * 1024;
        }
    }
    return 0;
}

enum Outcome { Refused = 0, Read = 1, OutOfMemory = 2, OtherError = 3, Crashed = 4 };

// Runs read in a child process whose address space may grow by `room` bytes beyond what it holds at the start.
Outcome readInChild(const std::function<void()>& read)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit limit{virtualSize() + room, virtualSize() + room};
        ::setrlimit(RLIMIT_AS, &limit);
        int code = Read;
        try {
            read();
        } catch (const ZipError&) {
            code = Refused;
        } catch (const std::bad_alloc&) {
            code = OutOfMemory;
        } catch (...) {
            code = OtherError;
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? Outcome(WEXITSTATUS(status)) : Crashed;
}

class ZipMemoryTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString archive;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        archive = dir.filePath("Projekt.kwt");
    }
};

} // namespace

TEST_F(ZipMemoryTest, DeclaredSizeBoundsWhatIsReadNeverWhatIsReserved)
{
    // 1.3 KB of a project member.
    QByteArray text;
    for (int i = 0; text.size() < 1300; ++i) {
        text += "Studnia S" + QByteArray::number(i) + "\r\n 1.2345000000000000E+002\r\n";
    }

    // Made by Info-ZIP, its directory (and local header) then made to say 889 MB.
    writeFile(dir.filePath("m.kw"), text);
    const std::string zip = "cd '" + QFile::encodeName(dir.path()).toStdString() + "' && zip -q -X Projekt.kwt m.kw";
    ASSERT_EQ(std::system(zip.c_str()), 0);
    QByteArray lying = fileBytes(archive);
    const qsizetype local = lying.indexOf("PK\x03\x04");
    const qsizetype central = lying.indexOf("PK\x01\x02");
    ASSERT_GE(local, 0);
    ASSERT_GT(central, local);
    put32(lying, local + 22, declared);
    put32(lying, central + 24, declared);
    writeFile(archive, lying);
    ASSERT_EQ(listZip(archive)[0].size, declared);
    EXPECT_EQ(readInChild([&] { readZipMember(archive, "m.kw", defaultExtractLimit); }), Refused);
    // Its deflated size made to say as much too.
    put32(lying, local + 18, declared);
    put32(lying, central + 20, declared);
    writeFile(archive, lying);
    EXPECT_EQ(readInChild([&] { readZipMember(archive, "m.kw", defaultExtractLimit); }), Refused);

    // Written in chunks by this program, its chunk list and directory then made to say 889 MB for the last chunk.
    // Each part is written as one line.
    QByteArray half = text.left(text.size() / 2);
    half.replace('\r', ' ').replace('\n', ' ');
    auto member = deflateTextParts(
        2, [&](std::size_t, LineWriter& out) { out.lineUtf8(std::string_view(half.constData(), half.size())); },
        std::uint64_t(1) << 32);
    ASSERT_TRUE(member.has_value());
    writeZip(archive, {ZipMember::fromDeflated("m.kw", std::make_shared<DeflatedMember>(std::move(*member)))});
    QByteArray chunked = fileBytes(archive);
    const qsizetype dir2 = chunked.indexOf("PK\x01\x02");
    const qsizetype field = chunked.indexOf(QByteArray("KW\x10\x00", 4), dir2);
    ASSERT_GT(field, dir2);
    const std::uint32_t extra = declared - u32(chunked, dir2 + 24);
    put32(chunked, field + 4 + 12, u32(chunked, field + 4 + 12) + extra);
    put32(chunked, dir2 + 24, declared);
    writeFile(archive, chunked);
    ASSERT_EQ(listZip(archive)[0].size, declared);
    EXPECT_EQ(readInChild([&] { readZipMember(archive, "m.kw", defaultExtractLimit); }), Refused);

    // The unspoilt archive still reads in the same child.
    member = deflateTextParts(
        2, [&](std::size_t, LineWriter& out) { out.lineUtf8(std::string_view(half.constData(), half.size())); },
        std::uint64_t(1) << 32);
    writeZip(archive, {ZipMember::fromDeflated("m.kw", std::make_shared<DeflatedMember>(std::move(*member)))});
    EXPECT_EQ(readInChild([&] {
                  if (readZipMember(archive, "m.kw", defaultExtractLimit) != half + "\r\n" + half + "\r\n") {
                      throw std::runtime_error("wrong text");
                  }
              }),
              Read);
}
