// folders.cpp: the program's folders. Work folders are made with mkdtemp (0700) and held by a QLockFile that only
// counts as stale when its owner process is gone, never by age, so a long session keeps its folder.
#include "platform/folders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

FoldersError::FoldersError(const QString& message) : std::runtime_error(message.toStdString()) {}

namespace {

const QString workPrefix = QStringLiteral("KWT-");
const QString lockName = QStringLiteral(".lock");
// A work folder without a lock file may be one that another program has just made and not locked yet.
constexpr qint64 unlockedGraceSeconds = 600;

QString withSlash(const QString& path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    return clean.endsWith(u'/') ? clean : clean + u'/';
}

QString withoutSlash(const QString& path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

// Deletes a locked work folder: everything but the lock first, then the lock (through its owner), then the folder,
// so that nobody sweeping meanwhile sees it unlocked while it still has contents. Links are deleted, never followed.
void removeLockedFolder(const QString& folder, QLockFile& lock)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName() == lockName) {
            continue;
        }
        if (entry.isDir() && !entry.isSymLink()) {
            QDir(entry.absoluteFilePath()).removeRecursively();
        } else {
            QFile::remove(entry.absoluteFilePath());
        }
    }
    lock.unlock();
    QDir().rmdir(folder);
}

// Deletes a work folder whose owner has ended (or, without a lock, that nobody touched for a while).
bool sweepIfStale(const QString& folder)
{
    const QString lockPath = folder + u'/' + lockName;
    const QFileInfo lockInfo(lockPath);
    if (!lockInfo.exists() && !lockInfo.isSymLink()) {
        const QDateTime changed = QFileInfo(folder).lastModified();
        return changed.secsTo(QDateTime::currentDateTime()) > unlockedGraceSeconds && QDir(folder).removeRecursively();
    }
    QLockFile lock(lockPath);
    lock.setStaleLockTime(0);
    // tryLock takes over a lock whose process has ended and fails while the owner runs.
    if (!lock.tryLock(0)) {
        return false;
    }
    removeLockedFolder(folder, lock);
    return true;
}

void sweepStaleWorkFolders(const QString& cache)
{
    const QFileInfoList entries =
        QDir(cache).entryInfoList({workPrefix + u'*'}, QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (!entry.fileName().startsWith(workPrefix) || entry.isSymLink()) {
            continue;
        }
        sweepIfStale(entry.absoluteFilePath());
    }
}

} // namespace

FolderBases FolderBases::standard()
{
    return FolderBases{findProgramDataFolder(QCoreApplication::applicationDirPath()),
                       QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                       QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
}

QString findProgramDataFolder(const QString& executableFolder)
{
    if (QFileInfo(executableFolder + QStringLiteral("/kwt.dll")).isFile()) {
        return withSlash(executableFolder);
    }
    return withSlash(executableFolder + QStringLiteral("/../share/kwt"));
}

WorkFolder::WorkFolder(const QString& cache)
{
    const QString base = withoutSlash(cache);
    if (!QDir().mkpath(base)) {
        throw FoldersError(QStringLiteral("Cannot create the folder %1").arg(base));
    }
    sweepStaleWorkFolders(base);
    QByteArray pattern = QFile::encodeName(base + u'/' + workPrefix + QStringLiteral("XXXXXX"));
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw FoldersError(QStringLiteral("Cannot create a work folder in %1: %2")
                               .arg(base, QString::fromLocal8Bit(std::strerror(errno))));
    }
    mPath = QFile::decodeName(pattern) + u'/';
    mLock = std::make_unique<QLockFile>(mPath + lockName);
    mLock->setStaleLockTime(0);
    if (!mLock->tryLock(0)) {
        mLock.reset();
        QDir(mPath).removeRecursively();
        throw FoldersError(QStringLiteral("Cannot lock the work folder %1").arg(mPath));
    }
}

WorkFolder::~WorkFolder()
{
    remove();
}

void WorkFolder::remove()
{
    if (!mLock) {
        return;
    }
    removeLockedFolder(mPath, *mLock);
    mLock.reset();
}

Folders prepareFolders(const FolderBases& bases, const WorkFolder& work)
{
    Folders folders;
    folders.programu = withSlash(bases.programData);
    folders.roboczy = work.path();
    folders.typyStudni = folders.roboczy + QStringLiteral("TypyStudni/");
    folders.temp = folders.roboczy + QStringLiteral("Temp/");
    for (const QString& folder : {folders.typyStudni, folders.temp}) {
        if (!QDir().mkpath(folder)) {
            throw FoldersError(QStringLiteral("Cannot create the folder %1").arg(folder));
        }
    }

    // A fresh account may have no Documents folder yet; the configurations folder needs it.
    folders.konfiguracji = withoutSlash(bases.documents) + QStringLiteral("/KWT Konfiguracje Studni");
    QDir().mkpath(folders.konfiguracji);

    const QString userReports = withoutSlash(bases.userData) + QStringLiteral("/Raporty");
    folders.plikKontaktow = userReports + QStringLiteral("/Kontakty.stp");
    if (!QFileInfo::exists(folders.plikKontaktow)) {
        QDir().mkpath(userReports);
        if (QFile::copy(folders.programu + QStringLiteral("Raporty/Kontakty.stp"), folders.plikKontaktow)) {
            // The shipped copy may be read-only; the user's copy is written by the program.
            QFile::setPermissions(folders.plikKontaktow,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        }
    }
    return folders;
}

QStringList listFiles(const QString& folder, const QString& mask)
{
    QDir dir(folder);
    // A Windows folder hides no file by its name: ".Moja.stp" is listed like any other.
    dir.setFilter(QDir::Files | QDir::Hidden);
    dir.setNameFilters({mask});
    dir.setSorting(QDir::Unsorted);
    QStringList names = dir.entryList();
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

} // namespace platform
