// zip.cpp: ZIP archives on libzip. Reading never trusts the directory: names, kinds and sizes are checked for every
// member before the first byte is written, and the bytes read are counted against the declared sizes.
#include "platform/zip.h"

#include "platform/parallel.h"
#include "platform/textfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <zip.h>
#include <zlib.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

ZipError::ZipError(const QString& message) : std::runtime_error(message.toStdString()) {}

ZipMember ZipMember::fromBytes(const QString& name, const QByteArray& bytes)
{
    return ZipMember{name, bytes, QString(), 0, nullptr};
}

ZipMember ZipMember::fromFile(const QString& name, const QString& sourcePath)
{
    return ZipMember{name, QByteArray(), sourcePath, 0, nullptr};
}

ZipMember ZipMember::fromDeflated(const QString& name, std::shared_ptr<const DeflatedMember> data)
{
    return ZipMember{name, QByteArray(), QString(), 0, std::move(data)};
}

std::uint64_t ZipMember::plainSize() const
{
    if (deflated) {
        return deflated->size;
    }
    // A file member's size is asked of the file system at call time, not when the member was made.
    return sourcePath.isEmpty() ? std::uint64_t(bytes.size()) : std::uint64_t(QFileInfo(sourcePath).size());
}

namespace {

// These are Unix file-type bits of st_mode; an archive built on Unix stores them in the upper 16
// bits of the external attributes.
constexpr std::uint32_t unixTypeMask = 0170000;
constexpr std::uint32_t unixFile = 0100000;
constexpr std::uint32_t unixFolder = 0040000;
constexpr std::uint32_t unixLink = 0120000;

// Owns an open libzip archive; discards it unless closed on purpose.
class Archive {
  public:
    Archive(const QString& path, int flags) : mPath(path)
    {
        int code = 0;
        // On failure libzip leaves only an error code, which is turned into text through a
        // temporary zip_error_t.
        mZip = zip_open(QFile::encodeName(path).constData(), flags, &code);
        if (mZip == nullptr) {
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            const QString cause = QString::fromUtf8(zip_error_strerror(&error));
            zip_error_fini(&error);
            throw ZipError(QStringLiteral("%1: %2").arg(path, cause));
        }
    }
    ~Archive()
    {
        if (mZip != nullptr) {
            // zip_discard drops every change that was not written, so an archive left by an
            // exception is never saved.
            zip_discard(mZip);
        }
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    zip_t* get() const { return mZip; }

    // The archive's last error as a message.
    [[noreturn]] void fail(const QString& what) const
    {
        // The cause is libzip's last error on this archive, so call this right after the call that
        // failed.
        throw ZipError(QStringLiteral("%1: %2: %3").arg(mPath, what, QString::fromUtf8(zip_strerror(mZip))));
    }

    // Writes the archive; throws when libzip cannot.
    void close()
    {
        if (zip_close(mZip) != 0) {
            fail(QStringLiteral("cannot write"));
        }
        // The handle is cleared only after a successful close; when zip_close fails, fail() throws
        // first and the destructor discards.
        mZip = nullptr;
    }

  private:
    QString mPath;
    zip_t* mZip = nullptr;
};

// Owns an open member of an archive.
class MemberReader {
  public:
    MemberReader(const Archive& archive, zip_uint64_t index, const QString& name) : mName(name)
    {
        // With flags 0 libzip decompresses the member for the reads.
        mFile = zip_fopen_index(archive.get(), index, 0);
        if (mFile == nullptr) {
            archive.fail(QStringLiteral("cannot open member %1").arg(name));
        }
    }
    // mFile is never null here, because the constructor throws when the open fails.
    ~MemberReader() { zip_fclose(mFile); }
    MemberReader(const MemberReader&) = delete;
    MemberReader& operator=(const MemberReader&) = delete;

    // Reads the next chunk; 0 at the end; throws on a read or checksum error.
    std::size_t read(char* buffer, std::size_t size)
    {
        const zip_int64_t n = zip_fread(mFile, buffer, size);
        if (n < 0) {
            throw ZipError(QStringLiteral("member %1: %2").arg(mName, QString::fromUtf8(zip_file_strerror(mFile))));
        }
        return static_cast<std::size_t>(n);
    }

  private:
    QString mName;
    zip_file_t* mFile = nullptr;
};


struct ListedEntry {
    ZipEntry entry;
    zip_uint64_t index = 0;
};

std::vector<ListedEntry> listEntries(const Archive& archive)
{
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0) {
        archive.fail(QStringLiteral("cannot read the directory"));
    }
    std::vector<ListedEntry> entries;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        zip_stat_init(&st);
        // ZIP_FL_ENC_RAW gives the name bytes as stored, so decodeUtf8OrCp1250 chooses the code
        // page for each name.
        if (zip_stat_index(archive.get(), index, ZIP_FL_ENC_RAW, &st) != 0) {
            archive.fail(QStringLiteral("cannot read entry %1").arg(i));
        }
        ListedEntry listed;
        listed.index = index;
        listed.entry.name = decodeUtf8OrCp1250(st.name != nullptr ? st.name : "");
        // A size that libzip cannot state counts as 0, which extraction then holds the member to.
        listed.entry.size = (st.valid & ZIP_STAT_SIZE) != 0 ? st.size : 0;
        std::uint8_t opsys = 0;
        std::uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive.get(), index, 0, &opsys, &attributes) != 0) {
            archive.fail(QStringLiteral("cannot read entry %1").arg(i));
        }
        // Only entries made on Unix carry a type; all others get 0 and count as plain files. For
        // example, attributes of 0120777 << 16 give type 0120000, a link.
        const std::uint32_t type = opsys == ZIP_OPSYS_UNIX ? (attributes >> 16) & unixTypeMask : 0;
        listed.entry.isSymlink = type == unixLink;
        listed.entry.isSpecial = type != 0 && type != unixFile && type != unixFolder && type != unixLink;
        // A folder is known either by a trailing slash or by its Unix type.
        listed.entry.isDirectory = listed.entry.name.endsWith(u'/') || type == unixFolder;
        entries.push_back(listed);
    }
    return entries;
}

QString describe(const QString& archive, const QString& name, const char* why)
{
    return QStringLiteral("%1: member \"%2\" refused: %3").arg(archive, name, QString::fromUtf8(why));
}

// ---- writing files during extraction ----

// What one extraction has created, so that a failure can take it back.
class ExtractionTrail {
  public:
    ~ExtractionTrail()
    {
        // Nothing is undone after commit(); every other exit, an exception included, takes the
        // extraction back.
        if (mCommitted) {
            return;
        }
        // Files are removed before folders, each newest first, so every folder is empty by the
        // time its rmdir runs. Failures are ignored.
        for (auto it = mFiles.rbegin(); it != mFiles.rend(); ++it) {
            ::unlink(it->constData());
        }
        for (auto it = mFolders.rbegin(); it != mFolders.rend(); ++it) {
            ::rmdir(it->constData());
        }
    }
    void addFile(const QByteArray& path) { mFiles.push_back(path); }
    void addFolder(const QByteArray& path) { mFolders.push_back(path); }
    void commit() { mCommitted = true; }

  private:
    std::vector<QByteArray> mFiles;
    std::vector<QByteArray> mFolders;
    bool mCommitted = false;
};

QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Creates the folders of a relative path below target one by one; an existing link or file in the way is an error.
void makeFolders(const QString& target, const QStringList& parts, ExtractionTrail& trail)
{
    QString path = target;
    for (const QString& part : parts) {
        path += u'/' + part;
        const QByteArray native = QFile::encodeName(path);
        struct stat st;
        // lstat does not follow links, so a link in the path is not a folder and is refused rather
        // than followed.
        if (::lstat(native.constData(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                throw ZipError(QStringLiteral("%1: not a folder").arg(path));
            }
            continue;
        }
        if (::mkdir(native.constData(), 0755) != 0) {
            throw ZipError(QStringLiteral("%1: cannot create folder: %2").arg(path, errnoText()));
        }
        // Only folders created here are recorded, so folders that existed before are never
        // removed.
        trail.addFolder(native);
    }
}

void writeAll(int fd, const char* data, std::size_t size, const QString& path)
{
    while (size > 0) {
        // write may store fewer bytes than asked, so the loop goes on from where it stopped; EINTR
        // is retried.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw ZipError(QStringLiteral("%1: cannot write: %2").arg(path, errnoText()));
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// Closes a descriptor once.
class Descriptor {
  public:
    explicit Descriptor(int fd) : mFd(fd) {}
    ~Descriptor()
    {
        if (mFd >= 0) {
            ::close(mFd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return mFd; }
    // Closes now and reports a failed close (a delayed write error).
    void close(const QString& path)
    {
        // The descriptor is forgotten before close, so the destructor never closes it a second
        // time, even when close throws.
        const int fd = mFd;
        mFd = -1;
        if (::close(fd) != 0) {
            throw ZipError(QStringLiteral("%1: cannot write: %2").arg(path, errnoText()));
        }
    }

  private:
    int mFd;
};

void extractMember(const Archive& archive, const ListedEntry& listed, const QString& path, ExtractionTrail& trail)
{
    const QByteArray native = QFile::encodeName(path);
    // O_NOFOLLOW: a link planted under the member's name is not followed out of the target.
    Descriptor fd(::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        throw ZipError(QStringLiteral("%1: cannot create: %2").arg(path, errnoText()));
    }
    // The path is recorded as soon as it is opened, so a failure removes even a file that existed
    // before and was truncated here.
    trail.addFile(native);
    ::fchmod(fd.get(), 0644);
    MemberReader reader(archive, listed.index, listed.entry.name);
    std::vector<char> buffer(64 * 1024);
    std::uint64_t total = 0;
    for (;;) {
        const std::size_t n = reader.read(buffer.data(), buffer.size());
        if (n == 0) {
            break;
        }
        total += n;
        // The count is checked before each write, so no more than the declared size ever reaches
        // the disk.
        if (total > listed.entry.size) {
            throw ZipError(QStringLiteral("%1: member holds more than its declared size").arg(listed.entry.name));
        }
        writeAll(fd.get(), buffer.data(), n, path);
    }
    if (total != listed.entry.size) {
        throw ZipError(QStringLiteral("%1: member is shorter than its declared size").arg(listed.entry.name));
    }
    // Closing is where a delayed write error shows, so it goes through the throwing close, not the
    // destructor.
    fd.close(path);
}

// ---- writing archives ----

// The hidden temporaries of writes of target are named this and a hex number.
QString temporaryPrefix(const QFileInfo& target)
{
    // For target "a.zip" the prefix is ".a.zip.tmp-".
    return QStringLiteral(".") + target.fileName() + QStringLiteral(".tmp-");
}

QString temporaryBeside(const QFileInfo& target)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The number is 64 random bits in hex, up to 16 digits, which removeStaleTemporaries's
        // pattern matches.
        const QString candidate = target.absolutePath() + u'/' + temporaryPrefix(target) +
                                  QString::number(QRandomGenerator::global()->generate64(), 16);
        if (!QFileInfo::exists(candidate)) {
            return candidate;
        }
    }
    throw ZipError(QStringLiteral("%1: no free temporary name").arg(target.filePath()));
}

// Removes the temporaries that interrupted writes of the target left beside it: ours (".<name>.tmp-<hex>") and the
// one libzip writes before it renames that into place (the same name + "." + 6 letters or digits), unless one
// changed within staleTemporaryAge: that one may belong to another running copy still writing. Failures are ignored.
void removeStaleTemporaries(const QFileInfo& target)
{
    const QString prefix = temporaryPrefix(target);
    // The part after the prefix must be 1 to 16 lower-case hex digits, optionally followed by a
    // dot and exactly six letters or digits; \A and \z anchor the whole rest.
    static const QRegularExpression rest(QStringLiteral("\\A[0-9a-f]{1,16}(\\.[A-Za-z0-9]{6})?\\z"));
    const QDateTime limit = QDateTime::currentDateTimeUtc().addSecs(-staleTemporaryAge);
    const QDir folder(target.absolutePath());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!name.startsWith(prefix) || !rest.match(QStringView(name).mid(prefix.size())).hasMatch()) {
            continue;
        }
        const QFileInfo info(folder.filePath(name));
        // Links and anything that is not a regular file are left alone, as is every file changed
        // at or after the limit.
        if (!info.isSymLink() && info.isFile() && info.lastModified().toUTC() < limit) {
            QFile::remove(info.filePath());
        }
    }
}

// An archive without members, which libzip refuses to write: the end-of-directory record alone.
void writeEmptyArchive(const QString& path)
{
    QFile file(path);
    // 22 bytes: the signature and 18 zero bytes for the record's counts, sizes and offsets.
    // NewOnly never overwrites a file that took the fresh name meanwhile.
    const QByteArray record = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(record) != record.size() || !file.flush()) {
        throw ZipError(QStringLiteral("%1: cannot write: %2").arg(path, file.errorString()));
    }
}

void syncFile(const QString& path, int flags)
{
    // Used only to make written data durable; a failed open or fsync is ignored.
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// ---- members deflated in chunks ----

// The extra field that lists a member's chunks: "KW" on disk.
constexpr zip_uint16_t chunkFieldId = 0x574B;

void putLe32(char* p, std::uint32_t v)
{
    // Little-endian, as in the rest of the ZIP format.
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

std::uint32_t getLe32(const zip_uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

QByteArray chunkField(const DeflatedMember& member)
{
    // Each chunk takes 8 bytes: the compressed size, then the plain size.
    QByteArray field(static_cast<qsizetype>(8 * member.chunks.size()), Qt::Uninitialized);
    for (std::size_t i = 0; i < member.chunks.size(); ++i) {
        putLe32(field.data() + 8 * i, static_cast<std::uint32_t>(member.chunks[i].size()));
        putLe32(field.data() + 8 * i + 4, member.plainSizes[i]);
    }
    return field;
}

// A z_stream set up for raw inflate, ended when it goes.
class Inflater {
  public:
    Inflater()
    {
        // Negative window bits mean raw deflate with a 32 KiB window and no zlib header or check.
        const int rc = inflateInit2(&mStream, -15);
        if (rc != Z_OK) {
            throw ZipError(QStringLiteral("zlib: cannot start (%1)").arg(rc));
        }
    }
    ~Inflater() { inflateEnd(&mStream); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    z_stream* get() { return &mStream; }

  private:
    z_stream mStream{};
};

// An ISA-L deflate stream (several times faster than zlib on digits, and smaller than zlib's fastest level) with its
// level buffer.
class FastDeflater {
  public:
    static constexpr int level = 3;
    // The level buffer's size is the one ISA-L gives for level 3, matching level.
    FastDeflater() : mLevelBuffer(ISAL_DEF_LVL3_DEFAULT) {}

    // Deflates one chunk with a fresh stream: a sync flush ends it on a byte boundary, or the last chunk ends the
    // stream. An empty chunk is an empty stored block, or the empty final block.
    QByteArray deflateChunk(std::string_view text, bool last)
    {
        if (text.empty()) {
            return last ? QByteArray("\x03\x00", 2) : QByteArray("\x00\x00\x00\xFF\xFF", 5);
        }
        // The output buffer is kept between chunks and only grows. For example, 8000 input bytes
        // need 8000 + 1000 + 1024 = 10024 bytes.
        const std::size_t bound = text.size() + text.size() / 8 + 1024;
        if (mOutput.size() < bound) {
            mOutput.resize(bound);
        }
        isal_deflate_init(&mStream);
        mStream.level = level;
        mStream.level_buf = mLevelBuffer.data();
        mStream.level_buf_size = static_cast<std::uint32_t>(mLevelBuffer.size());
        mStream.gzip_flag = IGZIP_DEFLATE;
        // A sync flush ends a non-final chunk on a byte boundary outside any final block, so the
        // chunks laid end to end form one deflate stream.
        mStream.flush = last ? NO_FLUSH : SYNC_FLUSH;
        mStream.end_of_stream = last ? 1 : 0;
        mStream.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(text.data()));
        mStream.avail_in = static_cast<std::uint32_t>(text.size());
        mStream.next_out = mOutput.data();
        mStream.avail_out = static_cast<std::uint32_t>(mOutput.size());
        // The state that marks a finished chunk: the final block written, or ready for a new block
        // header after the flush.
        const int done = last ? ZSTATE_END : ZSTATE_NEW_HDR;
        do {
            const int rc = isal_deflate(&mStream);
            if (rc != COMP_OK) {
                throw ZipError(QStringLiteral("deflate: error %1").arg(rc));
            }
        } while ((mStream.avail_in != 0 || mStream.internal_state.state != done) && mStream.avail_out != 0);
        // Input left over, or an unfinished state, means the bound was too small for this chunk.
        if (mStream.avail_in != 0 || mStream.internal_state.state != done) {
            throw ZipError(QStringLiteral("deflate: output does not fit"));
        }
        return QByteArray(reinterpret_cast<const char*>(mOutput.data()),
                          static_cast<qsizetype>(mOutput.size() - mStream.avail_out));
    }

  private:
    isal_zstream mStream{};
    std::vector<std::uint8_t> mLevelBuffer;
    std::vector<std::uint8_t> mOutput;
};

// libzip source that hands over a DeflatedMember as already deflated data, so libzip copies it as it is.
struct DeflatedSource {
    std::shared_ptr<const DeflatedMember> member;
    std::size_t chunk = 0;
    std::size_t offset = 0;
    std::time_t mtime = 0;
    zip_error_t error{};

    static zip_int64_t callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        auto* self = static_cast<DeflatedSource*>(state);
        switch (command) {
        case ZIP_SOURCE_OPEN:
            // OPEN restarts from the first chunk, so libzip may read the data more than once.
            self->chunk = 0;
            self->offset = 0;
            return 0;
        case ZIP_SOURCE_READ:
            return self->read(static_cast<char*>(data), length);
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            // The macro checks that libzip's buffer can hold a zip_stat_t and sets self->error
            // when it cannot.
            zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &self->error);
            if (st == nullptr) {
                return -1;
            }
            zip_stat_init(st);
            st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD |
                        ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_MTIME;
            st->size = self->member->size;
            st->comp_size = self->member->compressedSize;
            st->crc = self->member->crc;
            st->comp_method = ZIP_CM_DEFLATE;
            st->encryption_method = ZIP_EM_NONE;
            st->mtime = self->mtime;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&self->error, data, length);
        case ZIP_SOURCE_FREE:
            zip_error_fini(&self->error);
            // The temporary unique_ptr deletes the state; libzip makes no call after FREE.
            std::unique_ptr<DeflatedSource>{self};
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&self->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

    zip_int64_t read(char* out, zip_uint64_t length)
    {
        zip_uint64_t done = 0;
        // A read fills the request across chunk boundaries and returns less only at the end of the
        // data, and 0 after it.
        while (done < length && chunk < member->chunks.size()) {
            const QByteArray& c = member->chunks[chunk];
            const std::size_t n = std::min<std::size_t>(length - done, static_cast<std::size_t>(c.size()) - offset);
            std::memcpy(out + done, c.constData() + offset, n);
            done += n;
            offset += n;
            if (offset == static_cast<std::size_t>(c.size())) {
                ++chunk;
                offset = 0;
            }
        }
        return static_cast<zip_int64_t>(done);
    }
};

// The chunk list of a member, when it has a well-formed one that adds up to the member's sizes.
struct ChunkTable {
    // Both lists start at 0 and gain one end per chunk, so the bytes of chunk i lie between
    // entries i and i + 1.
    std::vector<std::uint64_t> compressedOffsets; // one more than chunks: the ends
    std::vector<std::uint64_t> plainOffsets;
};

std::optional<ChunkTable> chunkTable(const Archive& archive, zip_uint64_t index, const zip_stat_t& st)
{
    const zip_uint64_t needed =
        ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
    // Only an unencrypted deflated member whose sizes and CRC are known can be split by a chunk
    // table.
    if ((st.valid & needed) != needed || st.comp_method != ZIP_CM_DEFLATE || st.encryption_method != ZIP_EM_NONE) {
        return std::nullopt;
    }
    zip_uint16_t length = 0;
    const zip_uint8_t* field =
        zip_file_extra_field_get_by_id(archive.get(), index, chunkFieldId, 0, &length, ZIP_FL_CENTRAL);
    // A list that is missing, empty or not a whole number of 8-byte records falls back to
    // sequential reading.
    if (field == nullptr || length == 0 || length % 8 != 0) {
        return std::nullopt;
    }
    ChunkTable table;
    table.compressedOffsets.push_back(0);
    table.plainOffsets.push_back(0);
    for (zip_uint16_t i = 0; i < length; i += 8) {
        const std::uint64_t compressed = getLe32(field + i);
        const std::uint64_t plain = getLe32(field + i + 4);
        // The plain text is allocated from these sizes before it is inflated: a chunk may not claim more than
        // deflate can make of its bytes.
        if (plain > compressed * maximumDeflateRatio + 1024) {
            return std::nullopt;
        }
        table.compressedOffsets.push_back(table.compressedOffsets.back() + compressed);
        table.plainOffsets.push_back(table.plainOffsets.back() + plain);
    }
    // The sums must equal the sizes in the directory exactly, or the member is read sequentially.
    if (table.compressedOffsets.back() != st.comp_size || table.plainOffsets.back() != st.size) {
        return std::nullopt;
    }
    return table;
}

// Inflates a member chunk by chunk on several threads. Each chunk must inflate on its own to exactly its size and end
// where a sequential reader would go on with the next one: a non-final chunk on a block boundary, byte-aligned,
// outside the last block; the last one at the end of the stream with no byte left over.
QByteArray inflateChunks(const Archive& archive, zip_uint64_t index, const QString& name, const zip_stat_t& st,
                         const ChunkTable& table, const QString& archivePath)
{
    // Checking against the archive's own size before allocating keeps a false compressed size from
    // taking memory.
    if (st.comp_size > static_cast<zip_uint64_t>(QFileInfo(archivePath).size())) {
        throw ZipError(describe(archivePath, name, "compressed size beyond the archive"));
    }
    QByteArray compressed(static_cast<qsizetype>(st.comp_size), Qt::Uninitialized);
    {
        // ZIP_FL_COMPRESSED reads the deflated bytes as stored: libzip neither inflates them nor
        // checks the CRC, so the CRC is checked below.
        zip_file_t* raw = zip_fopen_index(archive.get(), index, ZIP_FL_COMPRESSED);
        if (raw == nullptr) {
            archive.fail(QStringLiteral("cannot open member %1").arg(name));
        }
        const zip_int64_t n = zip_fread(raw, compressed.data(), st.comp_size);
        // The error text is taken before zip_fclose frees the file handle.
        const QString cause = QString::fromUtf8(zip_file_strerror(raw));
        zip_fclose(raw);
        if (n < 0 || static_cast<zip_uint64_t>(n) != st.comp_size) {
            throw ZipError(QStringLiteral("member %1: %2").arg(name, n < 0 ? cause : QStringLiteral("truncated")));
        }
    }
    QByteArray plain(static_cast<qsizetype>(st.size), Qt::Uninitialized);
    const std::size_t chunks = table.plainOffsets.size() - 1;
    std::vector<std::uint32_t> crcs(chunks);
    const unsigned workers = std::min<unsigned>(usableProcessors(), static_cast<unsigned>(chunks));
    // Each worker builds one inflater on first use and resets it for every chunk it takes.
    std::vector<std::unique_ptr<Inflater>> streams(workers);
    runParallel(chunks, workers, [&](std::size_t i, unsigned worker) {
        if (!streams[worker]) {
            streams[worker] = std::make_unique<Inflater>();
        }
        z_stream* z = streams[worker]->get();
        inflateReset(z);
        const std::uint64_t plainSize = table.plainOffsets[i + 1] - table.plainOffsets[i];
        z->next_in = reinterpret_cast<Bytef*>(compressed.data() + table.compressedOffsets[i]);
        z->avail_in = static_cast<uInt>(table.compressedOffsets[i + 1] - table.compressedOffsets[i]);
        z->next_out = reinterpret_cast<Bytef*>(plain.data() + table.plainOffsets[i]);
        // The output room is exactly the chunk's size, so a chunk can never write into its
        // neighbour's part of plain.
        z->avail_out = static_cast<uInt>(plainSize);
        const int rc = inflate(z, Z_SYNC_FLUSH);
        const bool last = i + 1 == chunks;
        const int state = z->data_type;
        const bool ended =
            last ? rc == Z_STREAM_END
                 : (rc == Z_OK || rc == Z_BUF_ERROR) && (state & 128) != 0 && (state & 64) == 0 && (state & 63) == 0;
        // No input left means no trailing bytes; no output room left means the chunk gave exactly
        // its listed size.
        if (!ended || z->avail_in != 0 || z->avail_out != 0) {
            throw ZipError(describe(archivePath, name, "a deflated chunk does not match its listed size"));
        }
        crcs[i] = crc32_gzip_refl(0, reinterpret_cast<const unsigned char*>(plain.constData() + table.plainOffsets[i]),
                                  plainSize);
    });
    uLong crc = 0;
    for (std::size_t i = 0; i < chunks; ++i) {
        // The chunk CRCs are combined in order, each with its own length, which gives the CRC of
        // the whole text.
        crc = crc32_combine(crc, crcs[i], static_cast<z_off_t>(table.plainOffsets[i + 1] - table.plainOffsets[i]));
    }
    if (crc != st.crc) {
        throw ZipError(describe(archivePath, name, "CRC mismatch"));
    }
    return plain;
}

// Adds a member deflated already: libzip copies data whose source says they are deflated and gives their CRC.
void addDeflated(Archive& archive, const ZipMember& member)
{
    const DeflatedMember& data = *member.deflated;
    // Every chunk needs its plain size, and at least one chunk must carry the end of the stream.
    if (data.chunks.size() != data.plainSizes.size() || data.chunks.empty()) {
        throw ZipError(QStringLiteral("member %1: no deflated data").arg(member.name));
    }
    auto state = std::make_unique<DeflatedSource>();
    state->member = member.deflated;
    state->mtime = std::time(nullptr);
    zip_error_init(&state->error);
    zip_source_t* source = zip_source_function(archive.get(), &DeflatedSource::callback, state.get());
    if (source == nullptr) {
        zip_error_fini(&state->error);
        archive.fail(QStringLiteral("cannot take member %1").arg(member.name));
    }
    // Once zip_source_function has succeeded, the source owns the state; its FREE command deletes
    // it, including through zip_source_free below.
    state.release(); // the source frees it
    const zip_int64_t index = zip_file_add(archive.get(), member.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        archive.fail(QStringLiteral("cannot add member %1").arg(member.name));
    }
    const auto i = static_cast<zip_uint64_t>(index);
    // The chunk list fits an extra field only up to 8191 chunks; without it the member still reads, sequentially.
    const QByteArray field = chunkField(data);
    // A larger list is left out, because && skips the call; chunkTable then finds no field and the
    // member is read through libzip.
    if (field.size() <= 65000 &&
        zip_file_extra_field_set(archive.get(), i, chunkFieldId, ZIP_EXTRA_FIELD_NEW,
                                 reinterpret_cast<const zip_uint8_t*>(field.constData()),
                                 static_cast<zip_uint16_t>(field.size()), ZIP_FL_CENTRAL) != 0) {
        archive.fail(QStringLiteral("cannot set up member %1").arg(member.name));
    }
    // The member is marked as a Unix regular file with mode 0644.
    if (zip_file_set_external_attributes(archive.get(), i, 0, ZIP_OPSYS_UNIX, (unixFile | 0644u) << 16) != 0) {
        archive.fail(QStringLiteral("cannot set up member %1").arg(member.name));
    }
}

} // namespace

bool isSafeMemberName(const QString& name, ExtractPolicy policy)
{
    if (name.isEmpty()) {
        return false;
    }
    for (const QChar c : name) {
        // Control characters, DEL, backslash and colon are refused under both policies.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == u'\\' || c == u':') {
            return false;
        }
    }
    if (policy == ExtractPolicy::BareNamesOnly) {
        // A bare name has no slash at all and is neither "." nor "..".
        return !name.contains(u'/') && name != u"." && name != u"..";
    }
    if (name.startsWith(u'/')) {
        return false;
    }
    // Only one trailing slash is allowed, for folder entries. "a/b/" passes, while "a//b", "a/./b"
    // and "/a" fail.
    const QString path = name.endsWith(u'/') ? name.chopped(1) : name;
    const QStringList parts = path.split(u'/');
    for (const QString& part : parts) {
        if (part.isEmpty() || part == u"." || part == u"..") {
            return false;
        }
    }
    return true;
}

std::optional<DeflatedMember>
deflateTextParts(std::size_t count, const std::function<void(std::size_t, LineWriter&)>& write, std::uint64_t sizeLimit)
{
    DeflatedMember member;
    if (count == 0) {
        // An empty text: one chunk that only ends the stream.
        member.chunks.push_back(FastDeflater().deflateChunk(std::string_view(), true));
        member.plainSizes.push_back(0);
        member.compressedSize = static_cast<std::uint64_t>(member.chunks[0].size());
        return member;
    }
    member.chunks.resize(count);
    member.plainSizes.resize(count);
    std::vector<std::uint32_t> crcs(count);
    const unsigned workers =
        std::min<unsigned>(usableProcessors(), static_cast<unsigned>(std::min<std::size_t>(count, 64)));
    struct Worker {
        LineWriter text;
        std::unique_ptr<FastDeflater> deflater;
    };
    // Each worker keeps its own memory writer, cleared for every part, and its own deflater,
    // created on first use.
    std::vector<Worker> state(workers);
    std::atomic<std::uint64_t> total{0};
    std::atomic<bool> tooLarge{false};
    runParallel(count, workers, [&](std::size_t i, unsigned worker) {
        // Once the limit has been passed, the remaining parts are skipped without being written.
        if (tooLarge.load(std::memory_order_relaxed)) {
            return;
        }
        Worker& w = state[worker];
        w.text.clear();
        write(i, w.text);
        const std::string_view text = w.text.view();
        // plainSizes are 32-bit, so one part may not pass UINT32_MAX. fetch_add returns the total
        // before this part. For example, with sizeLimit 100 and parts of 60 and 50, the second
        // sees 60 + 50 = 110 and stops the work.
        if (text.size() > std::min<std::uint64_t>(sizeLimit, UINT32_MAX) ||
            total.fetch_add(text.size()) + text.size() > sizeLimit) {
            tooLarge = true;
            return;
        }
        if (!w.deflater) {
            w.deflater = std::make_unique<FastDeflater>();
        }
        // Only the chunk at index count - 1 ends the stream, whichever worker deflates it.
        member.chunks[i] = w.deflater->deflateChunk(text, i + 1 == count);
        member.plainSizes[i] = static_cast<std::uint32_t>(text.size());
        crcs[i] = crc32_gzip_refl(0, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    });
    if (tooLarge) {
        return std::nullopt;
    }
    uLong crc = 0;
    // The combination runs in index order, whatever order the workers finished in.
    for (std::size_t i = 0; i < count; ++i) {
        crc = crc32_combine(crc, crcs[i], static_cast<z_off_t>(member.plainSizes[i]));
        member.size += member.plainSizes[i];
        member.compressedSize += static_cast<std::uint64_t>(member.chunks[i].size());
    }
    member.crc = static_cast<std::uint32_t>(crc);
    return member;
}

void writeZip(const QString& target, const std::vector<ZipMember>& members)
{
    const QFileInfo targetInfo(target);
    QSet<QString> names;
    for (const ZipMember& member : members) {
        // All names are checked before anything is written; names ending in a slash (folders) are
        // refused.
        if (!isSafeMemberName(member.name, ExtractPolicy::SubfoldersAllowed) || member.name.endsWith(u'/')) {
            throw ZipError(describe(target, member.name, "not a relative file name"));
        }
        if (names.contains(member.name)) {
            throw ZipError(describe(target, member.name, "given twice"));
        }
        names.insert(member.name);
    }

    removeStaleTemporaries(targetInfo);
    const QString temporary = temporaryBeside(targetInfo);
    try {
        if (members.empty()) {
            writeEmptyArchive(temporary);
        } else {
            // ZIP_EXCL makes the open fail if the temporary name has been taken meanwhile.
            Archive archive(temporary, ZIP_CREATE | ZIP_EXCL);
            for (const ZipMember& member : members) {
                if (member.deflated) {
                    addDeflated(archive, member);
                    continue;
                }
                zip_source_t* source =
                    member.sourcePath.isEmpty()
                        ? zip_source_buffer(archive.get(), member.bytes.constData(), member.bytes.size(), 0)
                        : zip_source_file(archive.get(), QFile::encodeName(member.sourcePath).constData(), 0, -1);
                if (source == nullptr) {
                    archive.fail(QStringLiteral("cannot take member %1").arg(member.name));
                }
                // libzip sets the UTF-8 flag only for names that are not plain ASCII.
                const zip_int64_t index =
                    zip_file_add(archive.get(), member.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
                if (index < 0) {
                    // The source is not yet owned by the archive after a failed add, so it is
                    // freed here.
                    zip_source_free(source);
                    archive.fail(QStringLiteral("cannot add member %1").arg(member.name));
                }
                const auto i = static_cast<zip_uint64_t>(index);
                if (zip_set_file_compression(archive.get(), i, ZIP_CM_DEFLATE,
                                             static_cast<zip_uint32_t>(member.compressionLevel)) != 0 ||
                    zip_file_set_external_attributes(archive.get(), i, 0, ZIP_OPSYS_UNIX, (unixFile | 0644u) << 16) !=
                        0) {
                    archive.fail(QStringLiteral("cannot set up member %1").arg(member.name));
                }
            }
            archive.close();
        }
        // A replaced archive keeps its permissions.
        struct stat old;
        // An existing regular target passes its permission bits to the temporary; a new target
        // keeps the temporary's own mode.
        if (::stat(QFile::encodeName(target).constData(), &old) == 0 && S_ISREG(old.st_mode)) {
            ::chmod(QFile::encodeName(temporary).constData(), old.st_mode & 07777);
        }
        // The data reach the disk before the rename, so the name never points at a file that is
        // only partly written.
        syncFile(temporary, O_RDONLY);
        if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
            throw ZipError(QStringLiteral("%1: cannot replace: %2").arg(target, errnoText()));
        }
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
    // Syncing the folder makes the rename itself durable.
    syncFile(targetInfo.absolutePath(), O_RDONLY | O_DIRECTORY);
}

std::vector<ZipEntry> listZip(const QString& archive)
{
    Archive zip(archive, ZIP_RDONLY);
    std::vector<ZipEntry> entries;
    for (const ListedEntry& listed : listEntries(zip)) {
        entries.push_back(listed.entry);
    }
    return entries;
}

QByteArray readZipMember(const QString& archive, const QString& name, std::uint64_t cap,
                         std::vector<std::uint64_t>* chunkStarts)
{
    if (chunkStarts != nullptr) {
        // The starts are cleared first, so they stay empty for a member read without chunks or
        // when an exception is raised.
        chunkStarts->clear();
    }
    Archive zip(archive, ZIP_RDONLY);
    for (const ListedEntry& listed : listEntries(zip)) {
        // Folder entries are skipped, so only a file entry of that exact name is read; the first
        // such entry wins.
        if (listed.entry.isDirectory || listed.entry.name != name) {
            continue;
        }
        if (listed.entry.isSymlink || listed.entry.isSpecial) {
            throw ZipError(describe(archive, name, "not a plain file"));
        }
        // The cap is checked against the declared size, before anything is read.
        if (listed.entry.size > cap) {
            throw ZipError(describe(archive, name, "too large"));
        }
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip.get(), listed.index, 0, &st) != 0) {
            zip.fail(QStringLiteral("cannot read member %1").arg(name));
        }
        if (const auto table = chunkTable(zip, listed.index, st)) {
            QByteArray plain = inflateChunks(zip, listed.index, name, st, *table, archive);
            if (chunkStarts != nullptr) {
                // The start of every chunk in the plain text; the final end is left out.
                chunkStarts->assign(table->plainOffsets.begin(), table->plainOffsets.end() - 1);
            }
            return plain;
        }
        // The declared size bounds what is read. Reserved ahead is at most what the member's deflated bytes in the
        // archive can give; a member that lies about its size grows as its bytes arrive.
        const std::uint64_t zPliku = (st.valid & ZIP_STAT_COMP_SIZE) != 0
                                         ? std::min<std::uint64_t>(st.comp_size, QFileInfo(archive).size())
                                         : 0;
        QByteArray bytes;
        bytes.reserve(static_cast<qsizetype>(std::min(listed.entry.size, zPliku * maximumDeflateRatio + 65536)));
        MemberReader reader(zip, listed.index, name);
        std::vector<char> buffer(64 * 1024);
        for (;;) {
            const std::size_t n = reader.read(buffer.data(), buffer.size());
            if (n == 0) {
                break;
            }
            // This is checked before appending, so the buffer never holds more than the declared
            // size.
            if (bytes.size() + n > listed.entry.size) {
                throw ZipError(describe(archive, name, "holds more than its declared size"));
            }
            bytes.append(buffer.data(), static_cast<qsizetype>(n));
        }
        if (static_cast<std::uint64_t>(bytes.size()) != listed.entry.size) {
            throw ZipError(describe(archive, name, "shorter than its declared size"));
        }
        return bytes;
    }
    throw ZipError(QStringLiteral("%1: no member \"%2\"").arg(archive, name));
}

QStringList extractZip(const QString& archive, const QString& target, ExtractPolicy policy, std::uint64_t totalCap,
                       const QStringList& leaveOut)
{
    Archive zip(archive, ZIP_RDONLY);
    const std::vector<ListedEntry> entries = listEntries(zip);

    // Every check comes before the first byte is written.
    if (entries.size() > extractEntryLimit) {
        throw ZipError(QStringLiteral("%1: too many entries").arg(archive));
    }
    std::uint64_t total = 0;
    QSet<QString> seen;
    for (const ListedEntry& listed : entries) {
        const ZipEntry& entry = listed.entry;
        if (entry.isSymlink || entry.isSpecial) {
            throw ZipError(describe(archive, entry.name, "a link or special file"));
        }
        if (entry.isDirectory && policy == ExtractPolicy::BareNamesOnly) {
            throw ZipError(describe(archive, entry.name, "a folder"));
        }
        if (!isSafeMemberName(entry.name, policy)) {
            throw ZipError(describe(archive, entry.name, "unsafe name"));
        }
        // The trailing slash is dropped, so a folder "a/" and a file "a" count as the same name.
        const QString key = entry.name.endsWith(u'/') ? entry.name.chopped(1) : entry.name;
        if (seen.contains(key)) {
            throw ZipError(describe(archive, entry.name, "given twice"));
        }
        seen.insert(key);
        // Comparing with totalCap - total avoids an overflow of total + size; total never passes
        // totalCap, so the difference never wraps. For example, totalCap 100, total 90 and size 20
        // give 20 > 10 and a refusal.
        if (entry.size > totalCap - total) {
            throw ZipError(QStringLiteral("%1: unpacked size exceeds the limit").arg(archive));
        }
        total += entry.size;
    }
    const QFileInfo targetInfo(target);
    if (!targetInfo.isDir()) {
        throw ZipError(QStringLiteral("%1: no such folder").arg(target));
    }
    // All paths are built on this cleaned absolute path of the target.
    const QString root = QDir::cleanPath(targetInfo.absoluteFilePath());

    ExtractionTrail trail;
    QStringList written;
    for (const ListedEntry& listed : entries) {
        const QString name = listed.entry.name.endsWith(u'/') ? listed.entry.name.chopped(1) : listed.entry.name;
        QStringList parts = name.split(u'/');
        if (listed.entry.isDirectory) {
            makeFolders(root, parts, trail);
            continue;
        }
        // leaveOut is matched against the name as stored and applies only to files; folder entries
        // are created even if listed.
        if (leaveOut.contains(listed.entry.name)) {
            continue;
        }
        // The file name is dropped, so only its parent folders are created.
        parts.removeLast();
        makeFolders(root, parts, trail);
        extractMember(zip, listed, root + u'/' + name, trail);
        written.append(name);
    }
    // Committed only after every member is written; an exception before this makes the trail's
    // destructor remove what was created.
    trail.commit();
    // The names of the written files, in archive order, relative to the target.
    return written;
}

} // namespace platform
