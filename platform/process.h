// process.h: running an external program (by absolute path, with an argument list and a time limit) behind an
// interface: QtProcessRunner for the program, FakeProcessRunner for tests; and the one look-up of a program on PATH.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <deque>
#include <utility>
#include <vector>

namespace platform {

// How a run ended.
struct ProcessResult {
    enum class Outcome { Finished, TimedOut, FailedToStart, Crashed };
    Outcome outcome = Outcome::FailedToStart;
    int exitCode = -1; // meaningful when Finished

    // Finished with exit status 0.
    bool succeeded() const { return outcome == Outcome::Finished && exitCode == 0; }
};

// Runs external programs and waits for them.
class ProcessRunner {
  public:
    virtual ~ProcessRunner() = default;
    // Runs program (an absolute path) with arguments, no shell, no input, output discarded; a run longer than limit
    // is killed and reported as TimedOut.
    virtual ProcessResult run(const QString& program, const QStringList& arguments,
                              std::chrono::milliseconds limit) = 0;
};

// The real runner on QProcess; it blocks the calling thread until the program ends or the limit passes.
class QtProcessRunner : public ProcessRunner {
  public:
    // extraEnvironment: "NAME=value" entries set for every run on top of this process's environment.
    explicit QtProcessRunner(QStringList extraEnvironment = {}) : mExtraEnvironment(std::move(extraEnvironment)) {}
    ProcessResult run(const QString& program, const QStringList& arguments, std::chrono::milliseconds limit) override;

  private:
    QStringList mExtraEnvironment;
};

// The runner of tests: returns prepared results in order and records every call; a prepared run may first write a
// result file as the real program would. Without a prepared result a run fails to start.
class FakeProcessRunner : public ProcessRunner {
  public:
    // One recorded call.
    struct Call {
        QString program;
        QStringList arguments;
        std::chrono::milliseconds limit;
    };

    // Prepares the next run's result, and optionally a file (path, bytes) that the run writes.
    void prepare(ProcessResult result, const QString& resultFile = QString(), const QByteArray& resultBytes = {});
    // Every call so far, in order.
    const std::vector<Call>& calls() const { return mCalls; }

    ProcessResult run(const QString& program, const QStringList& arguments, std::chrono::milliseconds limit) override;

  private:
    struct Prepared {
        ProcessResult result;
        QString file;
        QByteArray bytes;
    };
    std::deque<Prepared> mPrepared;
    std::vector<Call> mCalls;
};

// The absolute path of the program called name on PATH, searching only absolute PATH entries that are neither in
// nor below any of excludedFolders (the work folder); empty when not found or when name is not a bare name.
QString findProgram(const QString& name, const QStringList& excludedFolders = {});

} // namespace platform
