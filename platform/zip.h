// zip.h: ZIP archives on libzip: atomic writing, listing, reading one member, and the one safe extractor.
// Every failure throws ZipError; its message names the archive and the cause (for logs, not for the user).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace platform {

// A failure to read, write or extract an archive, or an archive refused as unsafe.
class ZipError : public std::runtime_error {
  public:
    explicit ZipError(const QString& message);
};

// One member to write: its name in the archive and either its bytes or the path of a file to take them from.
struct ZipMember {
    QString name;
    QByteArray bytes;
    QString sourcePath;

    // A member made from bytes in memory.
    static ZipMember fromBytes(const QString& name, const QByteArray& bytes);
    // A member whose bytes are read from a file when the archive is written.
    static ZipMember fromFile(const QString& name, const QString& sourcePath);
};

// One entry of an archive's directory as listed.
struct ZipEntry {
    QString name;             // decoded: UTF-8 when valid, else CP1250
    std::uint64_t size = 0;   // declared uncompressed size
    bool isDirectory = false; // name ends with "/"
    bool isSymlink = false;   // Unix mode in the external attributes says link
    bool isSpecial = false;   // Unix mode says neither file, folder nor link (device, fifo, socket)
};

// Which member names the extractor accepts.
enum class ExtractPolicy {
    BareNamesOnly,     // archives from other people: plain file names, nothing else
    SubfoldersAllowed, // the program's own data archive: relative subfolders inside the target
};

// Default cap on the total unpacked size of one extraction (1 GiB).
inline constexpr std::uint64_t defaultExtractLimit = std::uint64_t(1) << 30;
// Cap on the number of entries one extraction accepts (the program's archives hold a few hundred at most).
inline constexpr std::size_t extractEntryLimit = 10000;

// Writes the members (deflated, non-ASCII names flagged UTF-8) to a temporary file beside target, then renames it
// over target (keeping its permissions); on failure the old target stays as it was and no temporary is left.
void writeZip(const QString& target, const std::vector<ZipMember>& members);

// Lists the archive's entries in directory order.
std::vector<ZipEntry> listZip(const QString& archive);

// Reads the member with exactly this (decoded) name into memory; refuses a member larger than cap bytes.
QByteArray readZipMember(const QString& archive, const QString& name, std::uint64_t cap);

// Extracts every member into the existing folder target after checking all of them (names, links, sizes, count);
// files are written with mode 0644. Returns the relative names of the files written, in directory order. On a failure
// after writing began, the files this call wrote (new or overwritten) and the folders it created are removed again.
QStringList extractZip(const QString& archive, const QString& target, ExtractPolicy policy,
                       std::uint64_t totalCap = defaultExtractLimit);

// Whether a member name passes the policy (the extractor's own check, offered to callers that pick names).
bool isSafeMemberName(const QString& name, ExtractPolicy policy);

} // namespace platform
