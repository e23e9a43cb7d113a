// textfile.cpp: the line writer (QSaveFile for the atomic replace) and the line reader over bytes in memory.
#include "platform/textfile.h"

#include "platform/assert.h"
#include "platform/numbers.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <charconv>

namespace platform {

namespace {

constexpr qsizetype flushSize = 64 * 1024;

} // namespace

// ---- writer ----

LineWriter::LineWriter() = default;

LineWriter::LineWriter(const QString& path) : mPath(path), mFile(std::make_unique<QSaveFile>(path))
{
    KWT_ASSERT(QDir::isAbsolutePath(path), "text file path is not absolute");
    if (!mFile->open(QIODevice::WriteOnly)) {
        fail(QStringLiteral("Nie można utworzyć pliku „%1”: %2").arg(path, mFile->errorString()));
    }
}

// QSaveFile removes its temporary file when it is destroyed uncommitted.
LineWriter::~LineWriter() = default;

void LineWriter::line(const QString& text)
{
    QString oneLine = text;
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '));
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray utf8 = oneLine.toUtf8();
    put(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

void LineWriter::integer(int64_t v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    put(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

void LineWriter::real(double v)
{
    const auto text = formatDouble(v);
    putReal("double", text.has_value(), text.value_or(std::string()));
}

void LineWriter::single(float v)
{
    const auto text = formatSingle(v);
    putReal("single", text.has_value(), text.value_or(std::string()));
}

void LineWriter::extended(long double v)
{
    const auto text = formatExtended(v);
    putReal("extended", text.has_value(), text.value_or(std::string()));
}

void LineWriter::putReal(const char* kind, bool ok, const std::string& text)
{
    if (!ok) {
        fail(QStringLiteral("Nie można zapisać liczby nieskończonej ani nieokreślonej (%1)").arg(QLatin1String(kind)));
    }
    put(text);
}

void LineWriter::put(std::string_view bytes)
{
    if (mFailed) {
        fail(QStringLiteral("Zapis pliku został przerwany wcześniejszym błędem"));
    }
    KWT_ASSERT(!mCommitted, "write after commit");
    mBuffer.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
    mBuffer.append("\r\n", 2);
    if (mFile && mBuffer.size() >= flushSize) {
        flush();
    }
}

void LineWriter::flush()
{
    if (mFile->write(mBuffer) != mBuffer.size()) {
        fail(QStringLiteral("Nie można zapisać pliku „%1”: %2").arg(mPath, mFile->errorString()));
    }
    mBuffer.clear();
}

void LineWriter::commit()
{
    KWT_ASSERT(mFile != nullptr, "commit of a writer into memory");
    if (mFailed) {
        fail(QStringLiteral("Zapis pliku został przerwany wcześniejszym błędem"));
    }
    KWT_ASSERT(!mCommitted, "second commit");
    flush();
    if (!mFile->commit()) {
        fail(QStringLiteral("Nie można zapisać pliku „%1”: %2").arg(mPath, mFile->errorString()));
    }
    mCommitted = true;
}

const QByteArray& LineWriter::data() const
{
    KWT_ASSERT(mFile == nullptr, "data of a writer into a file");
    if (mFailed) {
        throw InOutError("Zapis został przerwany wcześniejszym błędem");
    }
    return mBuffer;
}

void LineWriter::fail(const QString& message)
{
    mFailed = true;
    if (mFile) {
        mFile->cancelWriting();
    }
    throw InOutError(message.toStdString());
}

// ---- reader ----

LineReader::LineReader(QByteArray bytes, QString name) : mBytes(std::move(bytes)), mName(std::move(name))
{
    if (mBytes.startsWith("\xEF\xBB\xBF")) {
        mPos = 3;
    }
}

LineReader LineReader::fromFile(const QString& path)
{
    KWT_ASSERT(QDir::isAbsolutePath(path), "text file path is not absolute");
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

void LineReader::setSkipEmptyLines(bool skip)
{
    mSkipEmptyLines = skip;
}

bool LineReader::eof() const
{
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
    const qsizetype size = mBytes.size();
    qsizetype end = mPos;
    while (end < size && data[end] != '\r' && data[end] != '\n') {
        ++end;
    }
    const std::string_view text(data + mPos, static_cast<size_t>(end - mPos));
    if (end < size && data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') {
        mPos = end + 2;
    } else {
        mPos = end < size ? end + 1 : end;
    }
    ++mLine;
    return text;
}

QString LineReader::line()
{
    const std::string_view text = nextLine();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray LineReader::rawLine()
{
    const std::string_view text = nextLine();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string_view LineReader::numberToken()
{
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    for (;;) {
        const std::string_view text = nextLine();
        size_t from = 0;
        while (from < text.size() && blank(text[from])) {
            ++from;
        }
        if (from == text.size()) {
            if (mSkipEmptyLines) {
                continue;
            }
            fail(QStringLiteral("Pusty wiersz w miejscu liczby"));
        }
        size_t to = from;
        while (to < text.size() && !blank(text[to])) {
            ++to;
        }
        return text.substr(from, to - from);
    }
}

int64_t LineReader::integer()
{
    const std::string_view token = numberToken();
    if (const auto v = parseInteger(token)) {
        return *v;
    }
    failToken(token);
}

double LineReader::real()
{
    const std::string_view token = numberToken();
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
    QString where = QStringLiteral(" (wiersz %1").arg(mLine);
    if (!mName.isEmpty()) {
        where += QStringLiteral(", plik „%1”").arg(mName);
    }
    throw InOutError((message + where + QLatin1Char(')')).toStdString());
}

} // namespace platform
