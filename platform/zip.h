// zip.h: ZIP archives on libzip: atomic writing (members deflated in parallel too), listing, reading one member
// (inflated in parallel when it was written so), and the one safe extractor.
// Every failure throws ZipError; its message names the archive and the cause (for logs, not for the user).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace platform {

class LineWriter;

// A failure to read, write or extract an archive, or an archive refused as unsafe.
class ZipError : public std::runtime_error {
  public:
    explicit ZipError(const QString& message);
};

// A member deflated before the archive is written: one raw deflate stream made of chunks that were deflated
// independently (each ends on a byte boundary after a sync flush, the last one ends the stream), so they can be
// inflated independently too. The chunk sizes go into the archive (extra field "KW", id 0x574B, in the central
// directory: per chunk the deflated and the plain size as 32-bit little-endian numbers); readers that do not know
// the field read the member as any deflated member.
struct DeflatedMember {
    std::vector<QByteArray> chunks;        // the deflated chunks in order
    std::vector<std::uint32_t> plainSizes; // the plain size of each chunk
    std::uint32_t crc = 0;                 // CRC-32 of the whole plain text
    std::uint64_t size = 0;                // plain size
    std::uint64_t compressedSize = 0;      // the chunks' sizes added up
};

// Writes a text in `count` parts on several threads and deflates each part as a chunk of one member: write(i, out)
// writes part i into the memory writer out (which is empty at the call). Parts may be written in any order and at
// the same time, so write must only read shared state. Gives nothing when the text grows beyond sizeLimit bytes
// (it stops early then). Rethrows what write throws (for the lowest part that failed).
std::optional<DeflatedMember> deflateTextParts(std::size_t count,
                                               const std::function<void(std::size_t, LineWriter&)>& write,
                                               std::uint64_t sizeLimit);

// One member to write: its name in the archive and either its bytes, the path of a file to take them from, or its
// data deflated already.
struct ZipMember {
    QString name;
    QByteArray bytes;
    QString sourcePath;
    // Deflate level 1 (fastest) to 9 (smallest); 0 takes libzip's default, which is 9. Large text members are
    // several times faster to pack at level 1 for a slightly larger archive.
    int compressionLevel = 0;
    std::shared_ptr<const DeflatedMember> deflated;

    // A member made from bytes in memory.
    static ZipMember fromBytes(const QString& name, const QByteArray& bytes);
    // A member whose bytes are read from a file when the archive is written.
    static ZipMember fromFile(const QString& name, const QString& sourcePath);
    // A member whose deflated data are written as they are.
    static ZipMember fromDeflated(const QString& name, std::shared_ptr<const DeflatedMember> data);

    // The member's plain size (the file's size for a file member).
    std::uint64_t plainSize() const;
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
// Inflating gives at most 1032 times the deflated bytes (a 258-byte match coded in 2 bits).
inline constexpr std::uint64_t maximumDeflateRatio = 1032;
// Cap on the number of entries one extraction accepts (the program's archives hold a few hundred at most).
inline constexpr std::size_t extractEntryLimit = 10000;

// How old (seconds since its last change) a temporary left beside a target must be before a later write of the same
// target removes it; a younger one may belong to another running copy that is writing it.
inline constexpr int staleTemporaryAge = 300;

// Writes the members (deflated, non-ASCII names flagged UTF-8) to a temporary file beside target, then renames it
// over target (keeping its permissions); on failure the old target stays as it was and no temporary is left. A write
// that was killed leaves its hidden temporary (".<name>.tmp-<hex>"); the next write of the same target removes those
// older than staleTemporaryAge.
void writeZip(const QString& target, const std::vector<ZipMember>& members);

// Lists the archive's entries in directory order.
std::vector<ZipEntry> listZip(const QString& archive);

// Reads the member with exactly this (decoded) name into memory; refuses a member larger than cap bytes. A member
// written with its chunk sizes (DeflatedMember) is inflated chunk by chunk on several threads; every chunk must end
// exactly where the next begins, and the CRC-32 must match. When chunkStarts is given it receives the offsets in the
// plain bytes where such chunks begin (empty for any other member).
QByteArray readZipMember(const QString& archive, const QString& name, std::uint64_t cap,
                         std::vector<std::uint64_t>* chunkStarts = nullptr);

// Extracts every member but those named in leaveOut into the existing folder target after checking all of them
// (names, links, sizes and count, the left-out members too); files are written with mode 0644. Returns the relative
// names of the files written, in directory order. On a failure after writing began, the files this call wrote (new
// or overwritten) and the folders it created are removed again.
QStringList extractZip(const QString& archive, const QString& target, ExtractPolicy policy,
                       std::uint64_t totalCap = defaultExtractLimit, const QStringList& leaveOut = {});

// Whether a member name passes the policy (the extractor's own check, offered to callers that pick names).
bool isSafeMemberName(const QString& name, ExtractPolicy policy);

} // namespace platform
