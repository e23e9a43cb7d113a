// process.cpp: the external-process runners and the PATH look-up.
#include "platform/process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <climits>

namespace platform {

namespace {

int clampedMilliseconds(std::chrono::milliseconds limit)
{
    return int(std::clamp<long long>(limit.count(), 0, INT_MAX));
}

bool isInside(const QString& path, const QString& folder)
{
    const QString cleanFolder = QDir::cleanPath(folder);
    return path == cleanFolder || path.startsWith(cleanFolder.endsWith(u'/') ? cleanFolder : cleanFolder + u'/');
}

} // namespace

ProcessResult QtProcessRunner::run(const QString& program, const QStringList& arguments,
                                   std::chrono::milliseconds limit)
{
    if (!QFileInfo(program).isAbsolute()) {
        return {ProcessResult::Outcome::FailedToStart, -1};
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!mExtraEnvironment.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& entry : mExtraEnvironment) {
            const qsizetype equals = entry.indexOf(u'=');
            if (equals > 0) {
                environment.insert(entry.left(equals), entry.mid(equals + 1));
            }
        }
        process.setProcessEnvironment(environment);
    }
    process.start();
    if (!process.waitForStarted(clampedMilliseconds(limit))) {
        return {ProcessResult::Outcome::FailedToStart, -1};
    }
    if (!process.waitForFinished(clampedMilliseconds(limit)) && process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
        return {ProcessResult::Outcome::TimedOut, -1};
    }
    if (process.exitStatus() == QProcess::CrashExit) {
        return {ProcessResult::Outcome::Crashed, -1};
    }
    return {ProcessResult::Outcome::Finished, process.exitCode()};
}

void FakeProcessRunner::prepare(ProcessResult result, const QString& resultFile, const QByteArray& resultBytes)
{
    mPrepared.push_back({result, resultFile, resultBytes});
}

ProcessResult FakeProcessRunner::run(const QString& program, const QStringList& arguments,
                                     std::chrono::milliseconds limit)
{
    mCalls.push_back({program, arguments, limit});
    if (mPrepared.empty()) {
        return {ProcessResult::Outcome::FailedToStart, -1};
    }
    const Prepared prepared = mPrepared.front();
    mPrepared.pop_front();
    if (!prepared.file.isEmpty()) {
        QFile file(prepared.file);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(prepared.bytes);
        }
    }
    return prepared.result;
}

QString findProgram(const QString& name, const QStringList& excludedFolders)
{
    if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..") {
        return QString();
    }
    QStringList folders;
    // An empty or relative PATH entry means a folder relative to the current one: never searched.
    for (const QString& entry : qEnvironmentVariable("PATH").split(u':')) {
        if (entry.isEmpty() || !QFileInfo(entry).isAbsolute()) {
            continue;
        }
        const QString folder = QDir::cleanPath(entry);
        const bool excluded = std::any_of(excludedFolders.begin(), excludedFolders.end(),
                                          [&](const QString& ex) { return !ex.isEmpty() && isInside(folder, ex); });
        if (!excluded) {
            folders.append(folder);
        }
    }
    if (folders.isEmpty()) {
        return QString();
    }
    return QStandardPaths::findExecutable(name, folders);
}

} // namespace platform
