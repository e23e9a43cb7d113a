// zip_deflated_test.cpp: members deflated in parts on several threads: read back by unzip, Python's zipfile and our
// reader (in parallel, chunk by chunk), at deflate block sizes and empty; lying chunk lists refused or ignored.
#include "platform/parallel.h"
#include "platform/textfile.h"
#include "platform/zip.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <thread>

using namespace platform;

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

std::string quoted(const QString& path)
{
    return "'" + QFile::encodeName(path).toStdString() + "'";
}

std::pair<int, std::string> run(const std::string& command)
{
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return {-1, std::string()};
    }
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    return {::pclose(pipe), output};
}

// Parts of text: digits like a project member, or noise that deflate stores rather than compresses.
QByteArray partText(std::size_t size, unsigned seed, bool noise)
{
    std::mt19937 random(seed);
    QByteArray text(static_cast<qsizetype>(size), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        text[i] = noise ? char(random() & 0xFF) : "0123456789 .E+\r\n"[random() % 16];
    }
    return text;
}

std::shared_ptr<DeflatedMember> deflateParts(const std::vector<QByteArray>& parts)
{
    auto member = deflateTextParts(
        parts.size(),
        [&](std::size_t i, LineWriter& out) {
            // A part is written as lines; the text has its own line ends, so the writer's CR LF is taken off.
            out.lineUtf8(std::string_view(parts[i].constData(), static_cast<std::size_t>(parts[i].size())));
        },
        std::uint64_t(1) << 32);
    EXPECT_TRUE(member.has_value());
    return std::make_shared<DeflatedMember>(std::move(*member));
}

QByteArray joined(const std::vector<QByteArray>& parts)
{
    QByteArray all;
    for (const QByteArray& p : parts) {
        QByteArray line = p;
        line.replace('\r', ' ').replace('\n', ' ');
        all += line + "\r\n";
    }
    return all;
}

class DeflatedTest : public ::testing::Test {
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

TEST_F(DeflatedTest, PartsAtBlockSizesReadBackEverywhere)
{
    // Deflate's stored blocks hold 65535 bytes; the parts straddle that, and the writer adds CR LF to each.
    const std::vector<std::vector<QByteArray>> cases = {
        {},                                                                 // an empty member
        {QByteArray()},                                                     // one empty part
        {partText(65533, 1, true)},                                         // exactly one stored block
        {partText(65534, 2, true), QByteArray(), partText(65535, 3, true)}, // an empty part between
        {partText(1, 4, false), partText(200000, 5, false), partText(131070, 6, true), partText(7, 7, false)},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        const auto member = deflateParts(cases[c]);
        const QByteArray expected = joined(cases[c]);
        ASSERT_EQ(member->size, std::uint64_t(expected.size()));
        writeZip(archive, {ZipMember::fromBytes("a.stp", "konfiguracja"), ZipMember::fromDeflated("Łódź.kw", member),
                           ZipMember::fromBytes("z.stp", "inna")});

        std::vector<std::uint64_t> starts;
        EXPECT_EQ(readZipMember(archive, "Łódź.kw", expected.size(), &starts), expected);
        std::vector<std::uint64_t> expectedStarts;
        std::uint64_t at = 0;
        for (const QByteArray& p : cases[c]) {
            expectedStarts.push_back(at);
            at += std::uint64_t(p.size()) + 2;
        }
        if (cases[c].empty()) {
            expectedStarts = {0};
        }
        EXPECT_EQ(starts, expectedStarts);
        EXPECT_EQ(readZipMember(archive, "z.stp", 100), QByteArray("inna"));

        const auto unzip = run("unzip -tq " + quoted(archive));
        EXPECT_EQ(unzip.first, 0) << unzip.second;
        const auto python = run("python3 -c \"import sys, zipfile, hashlib; z = zipfile.ZipFile(sys.argv[1]); "
                                "assert z.testzip() is None; print(hashlib.sha256(z.read('Łódź.kw')).hexdigest())\" " +
                                quoted(archive));
        EXPECT_EQ(python.first, 0) << python.second;
        const QByteArray digest = QCryptographicHash::hash(expected, QCryptographicHash::Sha256).toHex();
        EXPECT_EQ(python.second, digest.toStdString() + "\n");

        QTemporaryDir out;
        EXPECT_EQ(extractZip(archive, out.path(), ExtractPolicy::BareNamesOnly, defaultExtractLimit, {"Łódź.kw"}),
                  QStringList({"a.stp", "z.stp"}));
    }
}

TEST_F(DeflatedTest, ArchiveMadeByInfoZipIsReadWithoutChunks)
{
    const QByteArray text = partText(300000, 9, false);
    writeFile(dir.filePath("m.kw"), text);
    const auto zip = run("cd " + quoted(dir.path()) + " && zip -q -X " + quoted(archive) + " m.kw");
    if (zip.first != 0) {
        GTEST_SKIP() << "Info-ZIP zip is not usable: " << zip.second;
    }
    std::vector<std::uint64_t> starts = {42};
    EXPECT_EQ(readZipMember(archive, "m.kw", 300000, &starts), text);
    EXPECT_TRUE(starts.empty());
}

TEST_F(DeflatedTest, LyingChunkListIsRefusedOrIgnored)
{
    const std::vector<QByteArray> parts = {partText(100000, 11, false), partText(90000, 12, false),
                                           partText(80000, 13, false)};
    const QByteArray expected = joined(parts);
    writeZip(archive, {ZipMember::fromDeflated("m.kw", deflateParts(parts))});
    const QByteArray good = fileBytes(archive);
    // The chunk list in the central directory: "KW", its length, then per chunk the deflated and the plain size.
    const qsizetype central = good.indexOf("PK\x01\x02");
    const qsizetype field = good.indexOf("KW\x18\x00", central);
    ASSERT_GT(field, central);
    auto u32 = [](const QByteArray& b, qsizetype at) {
        return std::uint32_t(uchar(b[at])) | std::uint32_t(uchar(b[at + 1])) << 8 |
               std::uint32_t(uchar(b[at + 2])) << 16 | std::uint32_t(uchar(b[at + 3])) << 24;
    };
    auto put = [](QByteArray& b, qsizetype at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            b[at + i] = char((v >> (8 * i)) & 0xFF);
        }
    };
    const qsizetype first = field + 4;

    struct Case {
        const char* what;
        std::function<void(QByteArray&)> spoil;
        bool readable;
    };
    const std::vector<Case> cases = {
        {"sizes that do not add up are ignored", [&](QByteArray& b) { put(b, first + 4, u32(b, first + 4) + 1); },
         true},
        {"a deflated boundary moved by a byte",
         [&](QByteArray& b) {
             put(b, first, u32(b, first) + 1);
             put(b, first + 8, u32(b, first + 8) - 1);
         },
         false},
        {"plain sizes swapped",
         [&](QByteArray& b) {
             const std::uint32_t a = u32(b, first + 4);
             put(b, first + 4, u32(b, first + 12));
             put(b, first + 12, a);
         },
         false},
        {"two chunks listed as one",
         [&](QByteArray& b) {
             put(b, first, u32(b, first) + u32(b, first + 8));
             put(b, first + 4, u32(b, first + 4) + u32(b, first + 12));
             put(b, first + 8, 0);
             put(b, first + 12, 0);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray spoiled = good;
        c.spoil(spoiled);
        writeFile(archive, spoiled);
        if (c.readable) {
            EXPECT_EQ(readZipMember(archive, "m.kw", expected.size()), expected);
        } else {
            EXPECT_THROW(readZipMember(archive, "m.kw", expected.size()), ZipError);
        }
    }

    // A changed byte in the deflated data fails the chunk or the CRC.
    QByteArray spoiled = good;
    spoiled[40000] = char(spoiled[40000] ^ 0x55);
    writeFile(archive, spoiled);
    EXPECT_THROW(readZipMember(archive, "m.kw", expected.size()), ZipError);
}

TEST(DeflateTextParts, FailureAndSizeLimitStopTheWriting)
{
    std::atomic<int> written{0};
    auto write = [&](std::size_t i, LineWriter& out) {
        ++written;
        if (i == 7 || i == 300) {
            throw std::runtime_error("part " + std::to_string(i));
        }
        // Later parts are slow, so that a failure that stops the writing shows even on a loaded machine.
        if (i > 7) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        out.lineUtf8(std::string(1000, 'x'));
    };
    try {
        deflateTextParts(400, write, 1 << 30);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "part 7");
    }
    EXPECT_LT(written.load(), 400);

    auto fill = [](std::size_t, LineWriter& out) { out.lineUtf8(std::string(998, 'y')); };
    EXPECT_TRUE(deflateTextParts(10, fill, 10000).has_value());
    EXPECT_FALSE(deflateTextParts(10, fill, 9999).has_value());
}

TEST(RunParallel, EveryItemRunsOnceAndTheLowestFailureIsRethrown)
{
    for (unsigned workers : {1u, 3u, 16u}) {
        std::vector<std::atomic<int>> runs(1000);
        std::vector<std::atomic<int>> busy(workers);
        std::atomic<bool> shared{false};
        runParallel(runs.size(), workers, [&](std::size_t i, unsigned worker) {
            ASSERT_LT(worker, workers);
            if (busy[worker]++ != 0) {
                shared = true;
            }
            ++runs[i];
            --busy[worker];
        });
        EXPECT_FALSE(shared) << "two tasks ran on one worker at once";
        for (const auto& r : runs) {
            EXPECT_EQ(r.load(), 1);
        }
        EXPECT_THROW(runParallel(50, workers,
                                 [](std::size_t i, unsigned) {
                                     if (i % 10 == 3) {
                                         throw std::out_of_range(std::to_string(i));
                                     }
                                 }),
                     std::out_of_range);
        try {
            runParallel(50, workers, [](std::size_t i, unsigned) {
                if (i % 10 == 3) {
                    throw std::out_of_range(std::to_string(i));
                }
            });
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "3");
        }
    }
    EXPECT_GE(usableProcessors(), 1u);
}

// The threads are kept between calls: a call from inside a task (on the calling thread or a kept one), from
// another thread meanwhile, and from a forked child (which has none of them) still runs every item.
TEST(RunParallel, CallsMadeWhileTheThreadsAreBusyOrGoneRunEveryItem)
{
    std::atomic<int> inner{0};
    runParallel(8, 4, [&](std::size_t, unsigned) {
        runParallel(10, 3, [&](std::size_t, unsigned) { ++inner; });
    });
    EXPECT_EQ(inner.load(), 80);

    std::atomic<int> fromOther{0};
    std::thread other([&] {
        for (int k = 0; k < 50; ++k) {
            runParallel(20, 4, [&](std::size_t, unsigned) { ++fromOther; });
        }
    });
    std::atomic<int> fromHere{0};
    for (int k = 0; k < 50; ++k) {
        runParallel(20, 4, [&](std::size_t, unsigned) { ++fromHere; });
    }
    other.join();
    EXPECT_EQ(fromOther.load(), 1000);
    EXPECT_EQ(fromHere.load(), 1000);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::atomic<int> n{0};
        runParallel(100, 4, [&](std::size_t, unsigned) { ++n; });
        ::_exit(n.load() == 100 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
