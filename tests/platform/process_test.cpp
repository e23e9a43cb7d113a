// process_test.cpp: real runs through QProcess (exit status, arguments kept apart, time-out, crash, no start), the
// fake runner, and the PATH look-up that never searches the work folder or relative entries.
#include "platform/process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;
using namespace std::chrono_literals;
using Outcome = ProcessResult::Outcome;

TEST(QtProcessRunnerTest, ExitStatusArgumentsTimeOutAndFailures)
{
    QtProcessRunner runner;
    // A run that ends with a non-zero exit code is Finished but not succeeded().
    const ProcessResult three = runner.run("/bin/sh", {"-c", "exit 3"}, 10s);
    EXPECT_EQ(three.outcome, Outcome::Finished);
    EXPECT_EQ(three.exitCode, 3);
    EXPECT_FALSE(three.succeeded());

    // Each argument reaches the program as it is: no shell splits or interprets it.
    EXPECT_TRUE(runner.run("/bin/sh", {"-c", "test \"$1\" = 'a b;$(x)'", "sh", "a b;$(x)"}, 10s).succeeded());

    // Not waited for to its end, the sleep takes 20 s whatever the load; stopped at the time limit, far less.
    QElapsedTimer clock;
    clock.start();
    // The limit is 300 ms. The 12 s bound leaves room for a loaded machine and stays well under
    // the sleep's 20 s.
    EXPECT_EQ(runner.run("/bin/sleep", {"20"}, 300ms).outcome, Outcome::TimedOut);
    EXPECT_LT(clock.elapsed(), 12000);

    // The shell sends SIGSEGV to itself ($$ is its own process id), and that counts as Crashed,
    // not as an exit code.
    EXPECT_EQ(runner.run("/bin/sh", {"-c", "kill -SEGV $$"}, 10s).outcome, Outcome::Crashed);
    EXPECT_EQ(runner.run("/no/such/program", {}, 10s).outcome, Outcome::FailedToStart);
    // A bare name is not looked up on PATH, so "sh" fails to start even though /bin/sh ran above.
    EXPECT_EQ(runner.run("sh", {"-c", "exit 0"}, 10s).outcome, Outcome::FailedToStart);
}

TEST(QtProcessRunnerTest, ExtraEnvironmentReachesTheProgram)
{
    // Extra entries are "NAME=value" split at the first '=', so the value "a b=c" keeps its second
    // '='. PATH is still set, which shows the entries are added to the inherited environment.
    QtProcessRunner runner({"KWT_PROBA=a b=c"});
    EXPECT_TRUE(runner.run("/bin/sh", {"-c", "test \"$KWT_PROBA\" = 'a b=c' && test -n \"$PATH\""}, 10s).succeeded());
    // A runner without extras does not see the variable, so the first runner never put it into
    // this process.
    EXPECT_FALSE(QtProcessRunner().run("/bin/sh", {"-c", "test -n \"$KWT_PROBA\""}, 10s).succeeded());
}

TEST(FakeProcessRunnerTest, PreparedResultsAndFilesInOrder)
{
    QTemporaryDir dir;
    FakeProcessRunner runner;
    // Results are used in the order prepared. A file given with a result is written when that call
    // is taken, so it exists after the first run. Once nothing is left, run gives FailedToStart,
    // and calls() records every call, including the unprepared one.
    runner.prepare({Outcome::Finished, 0}, dir.filePath("ocr_g.txt"), "123.45\n");
    runner.prepare({Outcome::TimedOut, -1});

    EXPECT_TRUE(runner.run("/usr/bin/tesseract", {"in.bmp", "out"}, 30s).succeeded());
    QFile result(dir.filePath("ocr_g.txt"));
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(result.readAll(), "123.45\n");
    EXPECT_EQ(runner.run("/usr/bin/tesseract", {}, 30s).outcome, Outcome::TimedOut);
    EXPECT_EQ(runner.run("/usr/bin/tesseract", {}, 30s).outcome, Outcome::FailedToStart);

    ASSERT_EQ(runner.calls().size(), 3u);
    EXPECT_EQ(runner.calls()[0].arguments, QStringList({"in.bmp", "out"}));
    EXPECT_EQ(runner.calls()[0].limit, 30s);
}

TEST(FindProgramTest, OnlyAbsolutePathEntriesOutsideTheWorkFolder)
{
    QTemporaryDir dir;
    const QString work = dir.filePath("work");
    const QString bin = dir.filePath("bin");
    for (const QString& folder : {work, work + "/sub", bin}) {
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    auto makeProgram = [](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    makeProgram(work + "/ocrprog");
    makeProgram(work + "/sub/onlyinwork");
    makeProgram(bin + "/ocrprog");

    const QByteArray savedPath = qgetenv("PATH");
    // The relative entry and the empty one between the two colons must both be skipped.
    qputenv("PATH", QFile::encodeName("relative::" + work + ":" + work + "/sub:" + bin));
    EXPECT_EQ(findProgram("ocrprog", {work}), bin + "/ocrprog");
    // An excluded folder covers its subfolders, and a trailing '/' makes no difference. Without
    // the exclusion, the next call finds the program in work/sub.
    EXPECT_EQ(findProgram("onlyinwork", {work + "/"}), QString());
    EXPECT_EQ(findProgram("onlyinwork"), work + "/sub/onlyinwork");
    // A name with a folder in it is refused, even though that file exists.
    EXPECT_EQ(findProgram(bin + "/ocrprog"), QString());
    EXPECT_EQ(findProgram("missing"), QString());
    qputenv("PATH", savedPath);

    // The path returned is already absolute.
    EXPECT_EQ(findProgram("sh"), QFileInfo(findProgram("sh")).absoluteFilePath());
    EXPECT_FALSE(findProgram("sh").isEmpty());
}
