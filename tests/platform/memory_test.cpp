// memory_test.cpp: when the process starts again with the allocator's huge pages, and that the start keeps the
// arguments and the environment.
#include "platform/memory.h"
#include "platform/parallel.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <gnu/libc-version.h>
#include <gtest/gtest.h>

using platform::tunablesWithHugePages;

TEST(HugePagesTest, TunablesToStartAgainWith)
{
    const std::string_view madvise = "always [madvise] never\n";
    struct Case {
        const char* tunables;
        std::string_view thp;
        std::string_view glibc;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {nullptr, madvise, "2.36", "glibc.malloc.hugetlb=1"},
        {"", madvise, "2.35", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.arena_max=2", madvise, "2.40", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        // The user's own value, also 0 or the explicit huge page size, stays.
        {"glibc.malloc.hugetlb=0", madvise, "2.36", std::nullopt},
        {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=2", madvise, "2.36", std::nullopt},
        // A longer name sharing the prefix is another tunable.
        {"glibc.malloc.hugetlbx=0", madvise, "2.36", "glibc.malloc.hugetlbx=0:glibc.malloc.hugetlb=1"},
        // Nothing to gain: the system decides for every mapping, or the C library does not know the tunable.
        {nullptr, "[always] madvise never\n", "2.36", std::nullopt},
        {nullptr, "always madvise [never]\n", "2.36", std::nullopt},
        {nullptr, madvise, "2.34", std::nullopt},
        {nullptr, madvise, "1.99", std::nullopt},
        {nullptr, madvise, "", std::nullopt},
        {nullptr, "", "2.36", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tunablesWithHugePages(c.tunables, c.thp, c.glibc), c.expected)
            << (c.tunables ? c.tunables : "(unset)") << " | " << c.thp << " | " << c.glibc;
    }
}

namespace {

bool systemOffersHugePages()
{
    QFile f("/sys/kernel/mm/transparent_hugepage/enabled");
    if (!f.open(QIODevice::ReadOnly)) {
        return false;
    }
    return tunablesWithHugePages(nullptr, f.readAll().toStdString(), gnu_get_libc_version()).has_value();
}

} // namespace

// Run by the test below in a child process: prints what the child was started with.
TEST(HugePagesTest, DISABLED_PrintStart)
{
    QFile f("/proc/self/cmdline");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> argv = f.readAll().split('\0');
    argv.removeLast(); // every argument ends with a zero byte
    std::printf("\nargs=%s\n", argv.mid(1).join('|').constData());
    std::printf("probe=%s\n", qgetenv("KWT_PROBE").constData());
    std::printf("huge=%d\n", platform::allocatorHugePages() ? 1 : 0);
}

namespace {

// Runs a disabled test of this suite in a child process of this executable, started with the environment given and
// without GLIBC_TUNABLES; its standard output.
QString RunChild(const QString& test, const QStringList& extra, const QProcessEnvironment& env)
{
    QProcess child;
    child.setProcessEnvironment(env);
    child.start("/proc/self/exe", QStringList{"--gtest_filter=HugePagesTest." + test,
                                              "--gtest_also_run_disabled_tests"} + extra);
    if (!child.waitForFinished(60000) || child.exitCode() != 0) {
        return QString();
    }
    return QString::fromUtf8(child.readAllStandardOutput());
}

QProcessEnvironment WithoutTunables()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("GLIBC_TUNABLES");
    return env;
}

} // namespace

TEST(HugePagesTest, ThisExecutableStartsAgainWithArgumentsAndEnvironment)
{
    if (!systemOffersHugePages()) {
        GTEST_SKIP() << "the system gives no huge pages on request";
    }
    EXPECT_TRUE(platform::allocatorHugePages());

    QProcessEnvironment env = WithoutTunables();
    env.insert("KWT_PROBE", "ż z\tspacją");
    const QStringList args = {"dwa słowa", ""};
    const QString out = RunChild("DISABLED_PrintStart", args, env);
    EXPECT_TRUE(out.contains("\nargs=--gtest_filter=HugePagesTest.DISABLED_PrintStart|--gtest_also_run_disabled_tests|" +
                             args.join('|') + "\n"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("\nprobe=ż z\tspacją\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("\nhuge=1\n")) << out.toStdString();
}

namespace {

// Bytes in huge pages over the mappings of this process that hold one of the addresses.
size_t HugeBytesAround(const std::vector<std::uintptr_t>& addresses)
{
    QFile f("/proc/self/smaps");
    if (!f.open(QIODevice::ReadOnly)) {
        return 0;
    }
    size_t total = 0;
    bool inside = false;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const int dash = line.indexOf('-');
        const int space = line.indexOf(' ');
        if (dash > 0 && space > dash && line.left(dash).toULongLong(nullptr, 16) != 0) {
            const std::uintptr_t from = line.left(dash).toULongLong(nullptr, 16);
            const std::uintptr_t to = line.mid(dash + 1, space - dash - 1).toULongLong(nullptr, 16);
            inside = std::any_of(addresses.begin(), addresses.end(),
                                 [&](std::uintptr_t a) { return a >= from && a < to; });
        } else if (inside && line.startsWith("AnonHugePages:")) {
            total += line.mid(14).trimmed().split(' ').front().toULongLong() * 1024;
        }
    }
    return total;
}

} // namespace

// Run by the test below in a fresh child process: small blocks, as the project reader makes elements, on the worker
// threads of the parallel runner, each advising its heap first; prints how many MB the threads other than the calling one (worker 0, on the main arena)
// took and how many of the mappings they lie in are huge pages.
TEST(HugePagesTest, DISABLED_PrintWorkerHugePages)
{
    constexpr size_t blocksPerItem = 12 * 1024;
    std::vector<std::vector<std::unique_ptr<char[]>>> perItem(16);
    std::vector<unsigned> workerOf(perItem.size());
    platform::runParallel(perItem.size(), 4, [&](size_t item, unsigned worker) {
        platform::hugePagesForThreadHeap();
        workerOf[item] = worker;
        for (size_t i = 0; i < blocksPerItem; ++i) {
            perItem[item].emplace_back(new char[1000]);
            std::memset(perItem[item].back().get(), 1, 1000);
        }
    });
    std::vector<std::uintptr_t> addresses;
    size_t blocks = 0;
    for (size_t k = 0; k < perItem.size(); ++k) {
        if (workerOf[k] == 0) {
            continue;
        }
        blocks += perItem[k].size();
        for (size_t i = 0; i < perItem[k].size(); i += 256) {
            addresses.push_back(reinterpret_cast<std::uintptr_t>(perItem[k][i].get()));
        }
    }
    std::printf("\nworkers_mb=%zu huge_mb=%zu\n", blocks * 1000 >> 20, HugeBytesAround(addresses) >> 20);
}

TEST(HugePagesTest, WorkerThreadsAllocateInHugePages)
{
    if (!systemOffersHugePages()) {
        GTEST_SKIP() << "the system gives no huge pages on request";
    }
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator";
#endif
    const QString out = RunChild("DISABLED_PrintWorkerHugePages", {}, WithoutTunables());
    const QRegularExpressionMatch m = QRegularExpression("\\nworkers_mb=(\\d+) huge_mb=(\\d+)\\n").match(out);
    ASSERT_TRUE(m.hasMatch()) << out.toStdString();
    const int workers = m.captured(1).toInt();
    ASSERT_GT(workers, 16) << out.toStdString();
    // Nearly all of it; only the first pages of each heap, before it was advised, come without.
    EXPECT_GT(m.captured(2).toInt(), workers * 3 / 4) << out.toStdString();
}
