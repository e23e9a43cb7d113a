// zip.cpp: ZIP archives on libzip. Reading never trusts the directory: names, kinds and sizes are checked for every
// member before the first byte is written, and the bytes read are counted against the declared sizes.
#include "platform/zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QStringDecoder>

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

ZipError::ZipError(const QString& message) : std::runtime_error(message.toStdString()) {}

ZipMember ZipMember::fromBytes(const QString& name, const QByteArray& bytes)
{
    return ZipMember{name, bytes, QString()};
}

ZipMember ZipMember::fromFile(const QString& name, const QString& sourcePath)
{
    return ZipMember{name, QByteArray(), sourcePath};
}

namespace {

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
            zip_discard(mZip);
        }
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    zip_t* get() const { return mZip; }

    // The archive's last error as a message.
    [[noreturn]] void fail(const QString& what) const
    {
        throw ZipError(QStringLiteral("%1: %2: %3").arg(mPath, what, QString::fromUtf8(zip_strerror(mZip))));
    }

    // Writes the archive; throws when libzip cannot.
    void close()
    {
        if (zip_close(mZip) != 0) {
            fail(QStringLiteral("cannot write"));
        }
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
        mFile = zip_fopen_index(archive.get(), index, 0);
        if (mFile == nullptr) {
            archive.fail(QStringLiteral("cannot open member %1").arg(name));
        }
    }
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

QString decodeName(const QByteArray& raw)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString name = utf8(raw);
    if (!utf8.hasError()) {
        return name;
    }
    QStringDecoder cp1250("windows-1250");
    return cp1250(raw);
}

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
        if (zip_stat_index(archive.get(), index, ZIP_FL_ENC_RAW, &st) != 0) {
            archive.fail(QStringLiteral("cannot read entry %1").arg(i));
        }
        ListedEntry listed;
        listed.index = index;
        listed.entry.name = decodeName(QByteArray(st.name != nullptr ? st.name : ""));
        listed.entry.size = (st.valid & ZIP_STAT_SIZE) != 0 ? st.size : 0;
        std::uint8_t opsys = 0;
        std::uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive.get(), index, 0, &opsys, &attributes) != 0) {
            archive.fail(QStringLiteral("cannot read entry %1").arg(i));
        }
        const std::uint32_t type = opsys == ZIP_OPSYS_UNIX ? (attributes >> 16) & unixTypeMask : 0;
        listed.entry.isSymlink = type == unixLink;
        listed.entry.isSpecial = type != 0 && type != unixFile && type != unixFolder && type != unixLink;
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
        if (mCommitted) {
            return;
        }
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
        if (::lstat(native.constData(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                throw ZipError(QStringLiteral("%1: not a folder").arg(path));
            }
            continue;
        }
        if (::mkdir(native.constData(), 0755) != 0) {
            throw ZipError(QStringLiteral("%1: cannot create folder: %2").arg(path, errnoText()));
        }
        trail.addFolder(native);
    }
}

void writeAll(int fd, const char* data, std::size_t size, const QString& path)
{
    while (size > 0) {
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
        if (total > listed.entry.size) {
            throw ZipError(QStringLiteral("%1: member holds more than its declared size").arg(listed.entry.name));
        }
        writeAll(fd.get(), buffer.data(), n, path);
    }
    if (total != listed.entry.size) {
        throw ZipError(QStringLiteral("%1: member is shorter than its declared size").arg(listed.entry.name));
    }
    fd.close(path);
}

// ---- writing archives ----

QString temporaryBeside(const QFileInfo& target)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                                  QStringLiteral(".tmp-") +
                                  QString::number(QRandomGenerator::global()->generate64(), 16);
        if (!QFileInfo::exists(candidate)) {
            return candidate;
        }
    }
    throw ZipError(QStringLiteral("%1: no free temporary name").arg(target.filePath()));
}

// An archive without members, which libzip refuses to write: the end-of-directory record alone.
void writeEmptyArchive(const QString& path)
{
    QFile file(path);
    const QByteArray record = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(record) != record.size() || !file.flush()) {
        throw ZipError(QStringLiteral("%1: cannot write: %2").arg(path, file.errorString()));
    }
}

void syncFile(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool isSafeMemberName(const QString& name, ExtractPolicy policy)
{
    if (name.isEmpty()) {
        return false;
    }
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == u'\\' || c == u':') {
            return false;
        }
    }
    if (policy == ExtractPolicy::BareNamesOnly) {
        return !name.contains(u'/') && name != u"." && name != u"..";
    }
    if (name.startsWith(u'/')) {
        return false;
    }
    const QString path = name.endsWith(u'/') ? name.chopped(1) : name;
    const QStringList parts = path.split(u'/');
    for (const QString& part : parts) {
        if (part.isEmpty() || part == u"." || part == u"..") {
            return false;
        }
    }
    return true;
}

void writeZip(const QString& target, const std::vector<ZipMember>& members)
{
    const QFileInfo targetInfo(target);
    QSet<QString> names;
    for (const ZipMember& member : members) {
        if (!isSafeMemberName(member.name, ExtractPolicy::SubfoldersAllowed) || member.name.endsWith(u'/')) {
            throw ZipError(describe(target, member.name, "not a relative file name"));
        }
        if (names.contains(member.name)) {
            throw ZipError(describe(target, member.name, "given twice"));
        }
        names.insert(member.name);
    }

    const QString temporary = temporaryBeside(targetInfo);
    try {
        if (members.empty()) {
            writeEmptyArchive(temporary);
        } else {
            Archive archive(temporary, ZIP_CREATE | ZIP_EXCL);
            for (const ZipMember& member : members) {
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
                    zip_source_free(source);
                    archive.fail(QStringLiteral("cannot add member %1").arg(member.name));
                }
                const auto i = static_cast<zip_uint64_t>(index);
                if (zip_set_file_compression(archive.get(), i, ZIP_CM_DEFLATE, 0) != 0 ||
                    zip_file_set_external_attributes(archive.get(), i, 0, ZIP_OPSYS_UNIX, (unixFile | 0644u) << 16) !=
                        0) {
                    archive.fail(QStringLiteral("cannot set up member %1").arg(member.name));
                }
            }
            archive.close();
        }
        // A replaced archive keeps its permissions.
        struct stat old;
        if (::stat(QFile::encodeName(target).constData(), &old) == 0 && S_ISREG(old.st_mode)) {
            ::chmod(QFile::encodeName(temporary).constData(), old.st_mode & 07777);
        }
        syncFile(temporary, O_RDONLY);
        if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
            throw ZipError(QStringLiteral("%1: cannot replace: %2").arg(target, errnoText()));
        }
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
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

QByteArray readZipMember(const QString& archive, const QString& name, std::uint64_t cap)
{
    Archive zip(archive, ZIP_RDONLY);
    for (const ListedEntry& listed : listEntries(zip)) {
        if (listed.entry.isDirectory || listed.entry.name != name) {
            continue;
        }
        if (listed.entry.isSymlink || listed.entry.isSpecial) {
            throw ZipError(describe(archive, name, "not a plain file"));
        }
        if (listed.entry.size > cap) {
            throw ZipError(describe(archive, name, "too large"));
        }
        QByteArray bytes;
        bytes.reserve(static_cast<qsizetype>(listed.entry.size));
        MemberReader reader(zip, listed.index, name);
        std::vector<char> buffer(64 * 1024);
        for (;;) {
            const std::size_t n = reader.read(buffer.data(), buffer.size());
            if (n == 0) {
                break;
            }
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

QStringList extractZip(const QString& archive, const QString& target, ExtractPolicy policy, std::uint64_t totalCap)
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
        const QString key = entry.name.endsWith(u'/') ? entry.name.chopped(1) : entry.name;
        if (seen.contains(key)) {
            throw ZipError(describe(archive, entry.name, "given twice"));
        }
        seen.insert(key);
        if (entry.size > totalCap - total) {
            throw ZipError(QStringLiteral("%1: unpacked size exceeds the limit").arg(archive));
        }
        total += entry.size;
    }
    const QFileInfo targetInfo(target);
    if (!targetInfo.isDir()) {
        throw ZipError(QStringLiteral("%1: no such folder").arg(target));
    }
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
        parts.removeLast();
        makeFolders(root, parts, trail);
        extractMember(zip, listed, root + u'/' + name, trail);
        written.append(name);
    }
    trail.commit();
    return written;
}

} // namespace platform
