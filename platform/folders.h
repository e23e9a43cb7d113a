// folders.h: the program's folders: read-only program data, one locked work folder per running program, the user's
// configurations folder and the per-user contact data file. Tests root them anywhere through FolderBases.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

class QLockFile;

namespace platform {

// A folder the program cannot do without could not be made; the message names it.
class FoldersError : public std::runtime_error {
  public:
    explicit FoldersError(const QString& message);
};

// Where the folders are rooted: the running program's standard places, or a test's own.
struct FolderBases {
    QString programData; // read-only program data, ends with "/"
    QString cache;       // parent of the work folders
    QString documents;   // the user's Documents folder
    QString userData;    // the user's writable data folder

    // The running program's: the program data folder found from the executable, the XDG places of QStandardPaths.
    static FolderBases standard();
};

// The program data folder for an executable in executableFolder: that folder when it holds kwt.dll (build tree),
// else <prefix>/share/kwt/ beside the executable's bin/; absolute, ending with "/".
QString findProgramDataFolder(const QString& executableFolder);

// This running program's work folder "KWT-XXXXXX" (mode 0700) under a cache folder, held by a lock file inside it.
// Creating one first deletes the sibling work folders whose owner no longer runs; destroying it deletes it.
class WorkFolder {
  public:
    // Sweeps stale siblings, then creates and locks a new work folder; throws FoldersError when it cannot.
    explicit WorkFolder(const QString& cache);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // The absolute path, ending with "/".
    const QString& path() const { return mPath; }
    // Deletes the folder with everything in it and releases the lock; later calls do nothing.
    void remove();

  private:
    QString mPath;
    std::unique_ptr<QLockFile> mLock;
};

// The program's folders as absolute paths; those that the program extends by a file name end with "/".
struct Folders {
    QString programu;      // program data, read-only, "/" at the end
    QString roboczy;       // the work folder, "/" at the end
    QString typyStudni;    // roboczy + "TypyStudni/"
    QString temp;          // roboczy + "Temp/"
    QString konfiguracji;  // Documents + "/KWT Konfiguracje Studni", no "/" at the end
    QString plikKontaktow; // userData + "/Raporty/Kontakty.stp"
};

// Fills the paths and makes the folders: TypyStudni/ and Temp/ in the work folder, the configurations folder (one
// level), and the contact data file copied from programu + "Raporty/Kontakty.stp" when the user has none yet.
// Throws FoldersError when the work folder's subfolders cannot be made; other failures show up when the file is used.
Folders prepareFolders(const FolderBases& bases, const WorkFolder& work);

// Names of the files directly in folder that match mask (wildcards, any case), sorted by name ignoring case; names
// starting with "." are included.
QStringList listFiles(const QString& folder, const QString& mask);

} // namespace platform
