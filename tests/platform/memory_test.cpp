// memory_test.cpp: when the process starts again with the allocator's huge pages, and that the start keeps the
// arguments and the environment.
#include "platform/memory.h"

#include <QFile>
#include <QProcess>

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

TEST(HugePagesTest, ThisExecutableStartsAgainWithArgumentsAndEnvironment)
{
    if (!systemOffersHugePages()) {
        GTEST_SKIP() << "the system gives no huge pages on request";
    }
    EXPECT_TRUE(platform::allocatorHugePages());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("GLIBC_TUNABLES");
    env.insert("KWT_PROBE", "ż z\tspacją");
    QProcess child;
    child.setProcessEnvironment(env);
    const QStringList args = {"--gtest_filter=HugePagesTest.DISABLED_PrintStart", "--gtest_also_run_disabled_tests",
                              "dwa słowa", ""};
    child.start("/proc/self/exe", args);
    ASSERT_TRUE(child.waitForFinished(30000));
    ASSERT_EQ(child.exitCode(), 0);
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_TRUE(out.contains("\nargs=" + args.join('|') + "\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("\nprobe=ż z\tspacją\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("\nhuge=1\n")) << out.toStdString();
}
