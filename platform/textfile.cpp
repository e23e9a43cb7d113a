// textfile.cpp: the line writer (QSaveFile for the atomic replace) and the line reader over bytes in memory.
#include "platform/textfile.h"

#include "platform/assert.h"
#include "platform/numbers.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace platform {

namespace {

// The bytes 0x80-0xFF that read in CP1250 as a Polish letter, ° or ±.
constexpr std::array<bool, 128> PolishCp1250 = [] {
    // Zero-initialised, so every byte not in the list below stays false.
    std::array<bool, 128> t{};
    for (const unsigned char c : {0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0x8F, 0xAF, 0xB9,
                                  0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0x9F, 0xBF, 0xB0, 0xB1}) {
        // The table covers only the high half, so a byte is looked up at its value minus 0x80;
        // ASCII bytes never reach it.
        t[c - 0x80] = true;
    }
    return t;
}();

// A code point that valid UTF-8 made of CP1250 Polish letters reads as.
bool FromPolishPairs(char32_t c)
{
    return (c >= 0x180 && c <= 0x2BF) || (c >= 0x400 && c <= 0x4FF) || (c >= 0x2E80 && c <= 0xD7FF) || c > 0xFFFF;
}

} // namespace

// Invalid UTF-8 answers true at once. Valid text answers false as soon as any byte of a multi-byte
// sequence, lead or continuation, is missing from PolishCp1250. It answers true only when at least
// one decoded code point passes FromPolishPairs. Plain ASCII and empty text therefore give false
// and are read as UTF-8.
bool isCp1250Text(QByteArrayView bytes)
{
    if (!bytes.isValidUtf8()) {
        return true;
    }
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    bool pairs = false;
    for (qsizetype i = 0; i < n;) {
        if (b[i] < 0x80) {
            // The byte at i is already known to be ASCII, so the run test starts after it.
            ++i;
            // Runs of ASCII, most of a file, eight bytes at a time.
            std::uint64_t word = 0;
            // memcpy gives an unaligned read of eight bytes. The mask keeps the top bit of each
            // byte, so the word test fails at the first word that holds a byte of 0x80 or more,
            // and that word is stepped byte by byte.
            while (i + 8 <= n && (std::memcpy(&word, b + i, 8), (word & 0x8080808080808080u) == 0)) {
                i += 8;
            }
            continue;
        }
        // Valid UTF-8: the lead byte gives the length and the continuation bytes follow.
        const int length = b[i] >= 0xF0 ? 4 : b[i] >= 0xE0 ? 3 : 2;
        // 0x7F >> length keeps the payload bits of the lead byte: 0x1F for length 2, 0x0F for 3,
        // 0x07 for 4.
        char32_t c = b[i] & (0x7F >> length);
        for (int k = 0; k < length; ++k) {
            if (!PolishCp1250[b[i + k] - 0x80]) {
                return false;
            }
            if (k > 0) {
                c = (c << 6) | (b[i + k] & 0x3F);
            }
        }
        pairs = pairs || FromPolishPairs(c);
        i += length;
    }
    return pairs;
}

QString decodeUtf8OrCp1250(std::string_view bytes)
{
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Both decoders are stateless and run over the whole text once, so the choice of code page
    // holds for all of it.
    if (isCp1250Text(view)) {
        QStringDecoder cp1250("windows-1250", QStringDecoder::Flag::Stateless);
        return cp1250(view);
    }
    // ConvertInitialBom turns a leading byte-order mark into a U+FEFF character instead of
    // skipping it.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8(view);
}

namespace {

// A file writer hands its buffer to the file whenever the buffer reaches this size (1 MiB); memory
// writers never flush.
constexpr std::size_t flushSize = 1024 * 1024;

} // namespace

// ---- writer ----

LineWriter::LineWriter() = default;

// mFile exists even for a bad path, so fail() can cancel it; when the constructor throws, the
// member's destructor drops the uncommitted QSaveFile.
LineWriter::LineWriter(const QString& path) : mPath(path), mFile(std::make_unique<QSaveFile>(path))
{
    // A name handed in by a caller (an empty one, say) is an error of the file, not of the program.
    if (!QDir::isAbsolutePath(path)) {
        fail(QStringLiteral("Nieprawidłowa nazwa pliku „%1”").arg(path));
    }
    if (!mFile->open(QIODevice::WriteOnly)) {
        fail(QStringLiteral("Nie można utworzyć pliku „%1”: %2").arg(path, mFile->errorString()));
    }
}

// QSaveFile removes its temporary file when it is destroyed uncommitted.
LineWriter::~LineWriter() = default;

void LineWriter::line(const QString& text)
{
    // The text goes through lineUtf8 as bytes. CR and LF never occur inside a multi-byte UTF-8
    // sequence, so only real line breaks get replaced.
    const QByteArray utf8 = text.toUtf8();
    lineUtf8(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

void LineWriter::lineUtf8(std::string_view text)
{
    // The common case has no line break and is written without a copy.
    if (text.find_first_of("\r\n") == std::string_view::npos) {
        put(text);
        return;
    }
    std::string oneLine(text);
    for (char& c : oneLine) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    put(oneLine);
}

void LineWriter::integer(int64_t v)
{
    // 24 bytes hold any int64_t: the longest value, the minimum, takes 20 characters with its
    // sign.
    char* p = room(24);
    endLine(std::to_chars(p, p + 24, v).ptr);
}

void LineWriter::real(double v)
{
    // The check comes before room(), so nothing of a rejected value reaches the buffer; failReal
    // never returns.
    if (!std::isfinite(v)) {
        failReal("double");
    }
    endLine(putDouble(room(realTextRoom), v));
}

void LineWriter::single(float v)
{
    if (!std::isfinite(v)) {
        failReal("single");
    }
    endLine(putSingle(room(realTextRoom), v));
}

void LineWriter::extended(long double v)
{
    if (!std::isfinite(v)) {
        failReal("extended");
    }
    endLine(putExtended(room(realTextRoom), v));
}

void LineWriter::failReal(const char* kind)
{
    // An earlier failure or a commit is reported first, before the error about the number.
    checkWritable();
    fail(QStringLiteral("Nie można zapisać liczby nieskończonej ani nieokreślonej (%1)").arg(QLatin1String(kind)));
}

void LineWriter::checkWritable()
{
    if (mFailed) {
        fail(QStringLiteral("Zapis pliku został przerwany wcześniejszym błędem"));
    }
    KWT_ASSERT(!mCommitted, "write after commit");
}

// Room for a line of up to `bytes` bytes and its CR LF at the end of the buffer.
char* LineWriter::room(std::size_t bytes)
{
    checkWritable();
    // The 2 extra bytes are for the CR LF that endLine adds. Growth takes the largest of the need,
    // double the capacity and 4096. For example, capacity 0 and need 30 give 4096; capacity 4096
    // and need 4100 give 8192.
    const std::size_t need = mSize + bytes + 2;
    if (need > mCapacity) {
        const std::size_t capacity = std::max({need, 2 * mCapacity, std::size_t(4096)});
        // The new buffer starts uninitialised; only the mSize bytes already written are copied
        // over.
        auto grown = std::make_unique_for_overwrite<char[]>(capacity);
        if (mSize > 0) {
            std::memcpy(grown.get(), mBuffer.get(), mSize);
        }
        mBuffer = std::move(grown);
        mCapacity = capacity;
    }
    // The pointer is good only until the next call that grows the buffer.
    return mBuffer.get() + mSize;
}

void LineWriter::endLine(char* end)
{
    end[0] = '\r';
    end[1] = '\n';
    // The size is worked out from where the caller stopped writing, because the length of the text
    // is known only after formatting.
    mSize = static_cast<std::size_t>(end + 2 - mBuffer.get());
    if (mFile && mSize >= flushSize) {
        flush();
    }
}

void LineWriter::put(std::string_view bytes)
{
    char* p = room(bytes.size());
    if (!bytes.empty()) {
        std::memcpy(p, bytes.data(), bytes.size());
    }
    endLine(p + bytes.size());
}

void LineWriter::flush()
{
    const auto size = static_cast<qint64>(mSize);
    // A short write fails the writer, which also cancels the QSaveFile.
    if (size > 0 && mFile->write(mBuffer.get(), size) != size) {
        fail(QStringLiteral("Nie można zapisać pliku „%1”: %2").arg(mPath, mFile->errorString()));
    }
    // This is reached only when the write succeeded, because fail() throws before it.
    mSize = 0;
}

void LineWriter::commit()
{
    KWT_ASSERT(mFile != nullptr, "commit of a writer into memory");
    if (mFailed) {
        fail(QStringLiteral("Zapis pliku został przerwany wcześniejszym błędem"));
    }
    KWT_ASSERT(!mCommitted, "second commit");
    // The buffer must reach the file before QSaveFile renames its temporary into place.
    flush();
    if (!mFile->commit()) {
        fail(QStringLiteral("Nie można zapisać pliku „%1”: %2").arg(mPath, mFile->errorString()));
    }
    // This is set only after a successful commit, so a failed commit leaves mFailed set and
    // mCommitted clear.
    mCommitted = true;
}

const QByteArray& LineWriter::data() const
{
    // Each call makes a fresh copy into the mutable mData; the reference stays valid until the
    // next call.
    mData = QByteArray(view().data(), static_cast<qsizetype>(mSize));
    return mData;
}

std::string_view LineWriter::view() const
{
    KWT_ASSERT(mFile == nullptr, "data of a writer into a file");
    if (mFailed) {
        throw InOutError("Zapis został przerwany wcześniejszym błędem");
    }
    return std::string_view(mBuffer.get(), mSize);
}

void LineWriter::clear()
{
    KWT_ASSERT(mFile == nullptr, "clear of a writer into a file");
    // The capacity is kept, so deflateTextParts's reuse of one writer per worker allocates only
    // when a part is longer than before.
    mSize = 0;
}

void LineWriter::fail(const QString& message)
{
    // mFailed is set before the throw, so every later call fails again; cancelWriting also makes a
    // later commit of the QSaveFile fail.
    mFailed = true;
    if (mFile) {
        mFile->cancelWriting();
    }
    throw InOutError(message.toStdString());
}

// ---- reader ----

namespace {

std::unique_ptr<QStringDecoder> Cp1250Decoder()
{
    // Stateless: each line is decoded on its own, with no bytes carried over from the previous
    // line.
    return std::make_unique<QStringDecoder>("windows-1250", QStringDecoder::Flag::Stateless);
}

} // namespace

LineReader::LineReader(QByteArray bytes, QString name) : mBytes(std::move(bytes)), mName(std::move(name))
{
    // Only this constructor skips the mark; fromSlice builds the reader on empty bytes first, so
    // its slice keeps mPos at 0.
    if (mBytes.startsWith("\xEF\xBB\xBF")) {
        mPos = 3;
    }
    if (isCp1250Text(mBytes)) {
        mCp1250 = Cp1250Decoder();
    }
}

LineReader LineReader::fromFile(const QString& path)
{
    if (!QDir::isAbsolutePath(path)) {
        throw InOutError(QStringLiteral("Nieprawidłowa nazwa pliku „%1”").arg(path).toStdString());
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw InOutError(
            QStringLiteral("Nie można otworzyć pliku „%1”: %2").arg(path, file.errorString()).toStdString());
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw InOutError(
            QStringLiteral("Nie można odczytać pliku „%1”: %2").arg(path, file.errorString()).toStdString());
    }
    return LineReader(std::move(bytes), path);
}

LineReader LineReader::fromBytes(QByteArray bytes)
{
    return LineReader(std::move(bytes), QString());
}

LineReader LineReader::fromSlice(const QByteArray& whole, qsizetype from, qsizetype to, bool cp1250)
{
    KWT_ASSERT(from >= 0 && from <= to && to <= whole.size(), "slice outside the bytes");
    // The empty bytes skip both the mark test and the code-page test; fromRawData only points into
    // whole.
    LineReader reader{QByteArray(), QString()};
    reader.mBytes = QByteArray::fromRawData(whole.constData() + from, to - from);
    if (cp1250) {
        reader.mCp1250 = Cp1250Decoder();
    }
    return reader;
}

qsizetype LineReader::position() const
{
    return mPos;
}

void LineReader::setSkipEmptyLines(bool skip)
{
    mSkipEmptyLines = skip;
}

bool LineReader::eof() const
{
    // A last line without a line end is still returned; text that ends with a line end gives no
    // extra empty line after it.
    return mPos >= mBytes.size();
}

int LineReader::lineNumber() const
{
    return mLine;
}

std::string_view LineReader::nextLine()
{
    if (eof()) {
        fail(QStringLiteral("Nieoczekiwany koniec pliku"));
    }
    const char* data = mBytes.constData();
    const char* from = data + mPos;
    const char* last = data + mBytes.size();
    // Most lines end with LF (after a CR): find it, then look for a lone CR before it.
    const char* lf = static_cast<const char*>(std::memchr(from, '\n', static_cast<size_t>(last - from)));
    // The CR search is limited to the part before the LF, so a CR in a later line is never taken
    // for this one's end.
    const char* stop = lf != nullptr ? lf : last;
    const char* end = static_cast<const char*>(std::memchr(from, '\r', static_cast<size_t>(stop - from)));
    if (end == nullptr) {
        end = stop;
        mPos = lf != nullptr ? lf + 1 - data : last - data;
    } else {
        // Examples: in "a\r\nb" the CR at 1 is followed by LF, so the next line starts at 3. In
        // "a\rb\n" a lone CR ends "a" and the next line starts at 2. The bound test keeps a CR at
        // the very last byte from reading past the data.
        mPos = (end + 1 < last && end[1] == '\n') ? end + 2 - data : end + 1 - data;
    }
    ++mLine;
    return std::string_view(from, static_cast<size_t>(end - from));
}

QString LineReader::line()
{
    const std::string_view text = nextLine();
    const QByteArrayView view(text.data(), static_cast<qsizetype>(text.size()));
    if (mCp1250) {
        return mCp1250->decode(view);
    }
    // A new stateless decoder for each line; ConvertInitialBom keeps a U+FEFF at the start of the
    // line.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(view);
}

std::string LineReader::utf8Line()
{
    const std::string_view text = nextLine();
    if (!mCp1250) {
        // UTF-8 lines are returned as the bytes stand, with no validation.
        return std::string(text);
    }
    return QString(mCp1250->decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())))).toStdString();
}

QByteArray LineReader::rawLine()
{
    const std::string_view text = nextLine();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string_view LineReader::rawView()
{
    return nextLine();
}

std::string_view LineReader::numberToken()
{
    // Every byte up to 0x20, so tabs and control bytes count as blanks; bytes of 0x80 and above do
    // not.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    for (;;) {
        const std::string_view text = nextLine();
        size_t from = 0;
        while (from < text.size() && blank(text[from])) {
            ++from;
        }
        if (from == text.size()) {
            if (mSkipEmptyLines) {
                // Skipping goes on until a non-blank line is found; nextLine raises InOutError if
                // the text ends first.
                continue;
            }
            fail(QStringLiteral("Pusty wiersz w miejscu liczby"));
        }
        size_t to = from;
        while (to < text.size() && !blank(text[to])) {
            ++to;
        }
        // The rest of the line after the token is dropped.
        return text.substr(from, to - from);
    }
}

int64_t LineReader::integer()
{
    const std::string_view token = numberToken();
    // Up to 18 plain digits cannot overflow; other forms get Readln's full rules.
    if (!token.empty() && token.size() <= 18) {
        const bool negative = token[0] == '-';
        size_t i = negative ? 1 : 0;
        int64_t v = 0;
        bool digits = i < token.size();
        for (; i < token.size(); ++i) {
            // The subtraction is unsigned, so characters below '0' wrap to large values and one
            // comparison rejects both sides; "+5" goes on to parseInteger.
            const unsigned d = static_cast<unsigned char>(token[i]) - unsigned('0');
            if (d > 9) {
                digits = false;
                break;
            }
            v = v * 10 + d;
        }
        if (digits) {
            return negative ? -v : v;
        }
    }
    if (const auto v = parseInteger(token)) {
        return *v;
    }
    // failToken never returns, so no value is needed after it.
    failToken(token);
}

double LineReader::real()
{
    const std::string_view token = numberToken();
    // The usual form ("1.5000000000000000E+000", "-2") goes straight to from_chars; anything it does not take
    // whole, or takes only as out of range, gets Readln's full rules.
    const char* first = token.data();
    const char* last = first + token.size();
    // Requiring a digit first keeps "inf", "nan" and "+1" away from from_chars. "1.5E+000" is
    // taken here whole and gives 1.5. A result out of range reports an error code and goes on to
    // parseReal.
    if (first != last && ((*first >= '0' && *first <= '9') ||
                          (*first == '-' && last - first > 1 && first[1] >= '0' && first[1] <= '9'))) {
        double v = 0;
        const auto r = std::from_chars(first, last, v, std::chars_format::general);
        if (r.ec == std::errc() && r.ptr == last) {
            return v;
        }
    }
    if (const auto v = parseReal(token)) {
        return *v;
    }
    failToken(token);
}

void LineReader::failToken(std::string_view token) const
{
    fail(QStringLiteral("Nieprawidłowy format liczby „%1”")
             .arg(QString::fromUtf8(token.data(), static_cast<qsizetype>(token.size()))));
}

void LineReader::fail(const QString& message) const
{
    // The message gets the suffix " (wiersz N)", or " (wiersz N, plik „name”)" when the reader has
    // a file name; N is the line last read.
    QString where = QStringLiteral(" (wiersz %1").arg(mLine);
    if (!mName.isEmpty()) {
        where += QStringLiteral(", plik „%1”").arg(mName);
    }
    throw InOutError((message + where + QLatin1Char(')')).toStdString());
}

} // namespace platform
