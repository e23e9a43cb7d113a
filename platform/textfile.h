// textfile.h: Pascal-style text files of one value a line (UTF-8, CR LF): an atomic line writer to a file or to
// memory, a line reader over a file or bytes, and InOutError, which every failure of either raises.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

class QSaveFile;

namespace platform {

// Whether text that should be UTF-8 is CP1250, the code page of older Windows files: its bytes are not valid UTF-8,
// or they are only by chance. Upper-case Ć Ę Ń Ó followed by ą ł ś ź ż Ą Ł Ś Ź Ż (and ć ę ń ó followed by such
// letters) make valid UTF-8 sequences, read as letters that no Polish text holds: U+0180-U+02BF, U+0400-U+04FF,
// East Asian scripts (U+2E80-U+D7FF) and code points beyond U+FFFF. Valid UTF-8 holding such a character counts as
// CP1250 when its CP1250 reading holds nothing but ASCII, Polish letters, ° and ±; UTF-8 Polish never does (its
// lead bytes read as Ă, Ä, Ĺ). Decided for a whole text, never line by line.
bool isCp1250Text(QByteArrayView bytes);

// Text that should be UTF-8, decoded as CP1250 when isCp1250Text says so, otherwise as UTF-8, so that no letter is
// lost.
QString decodeUtf8OrCp1250(std::string_view bytes);

// A failed text-file operation: a file that cannot be opened or written, a malformed number, a read past the end.
class InOutError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Writes one value a line, each ended by CR LF. On a file it writes a temporary file beside the target and puts it
// in place only on commit(); an abandoned writer (destroyed uncommitted, or after any error) leaves the target as it
// was and removes the temporary. After an error every further call raises InOutError again.
class LineWriter {
  public:
    // A writer into memory; data() gives what was written.
    LineWriter();
    // A writer that will replace the file at the absolute path; raises InOutError when the path is not absolute (an
    // empty name included) or the folder is not writable.
    explicit LineWriter(const QString& path);
    ~LineWriter();
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // The text as UTF-8, each CR and LF replaced by a blank so that the text stays one line.
    void line(const QString& text);
    // The same for text that is UTF-8 already (no conversion).
    void lineUtf8(std::string_view text);
    // An integer in plain decimal ("-" when negative); bytes and words go in as their unsigned values.
    void integer(int64_t v);
    // A double as Write prints it (" 1.5000000000000000E+000"); raises InOutError for a NaN or an infinity.
    void real(double v);
    // A single as Write prints it (" 1.500000000E+00"); raises InOutError for a NaN or an infinity.
    void single(float v);
    // An extended as Write prints it (" 1.50000000000000000000E+0000"); raises InOutError for a NaN or an infinity.
    void extended(long double v);
    // Puts the written file in place of the target; raises InOutError when that fails. Files only.
    void commit();
    // Everything written so far; memory writers only; raises InOutError after a failed write.
    const QByteArray& data() const;
    // The same without a copy, valid until the next write or clear(); memory writers only.
    std::string_view view() const;
    // Forgets what was written, keeping the memory for the next text; memory writers only.
    void clear();

  private:
    void put(std::string_view bytes);
    char* room(std::size_t bytes);
    void endLine(char* end);
    void checkWritable();
    void failReal(const char* kind);
    [[noreturn]] void fail(const QString& message);
    void flush();

    QString mPath;
    std::unique_ptr<QSaveFile> mFile;
    std::unique_ptr<char[]> mBuffer;
    std::size_t mSize = 0;
    std::size_t mCapacity = 0;
    mutable QByteArray mData;
    bool mFailed = false;
    bool mCommitted = false;
};

// Reads a text file line by line. Lines end with CR LF, LF or CR; a leading UTF-8 byte-order mark is dropped.
// The text is CP1250 as a whole when isCp1250Text says so for the whole file, otherwise UTF-8: never decided line by
// line, as a CP1250 line such as "RÓŻNICOWA" can be valid UTF-8 on its own.
// A number is the first token of its line (blanks and tabs around it), the rest of the line is ignored.
class LineReader {
  public:
    // Reads the whole file at the absolute path; raises InOutError when the path is not absolute (an empty name
    // included) or the file cannot be read.
    static LineReader fromFile(const QString& path);
    // Reads bytes held in memory (an archive member).
    static LineReader fromBytes(QByteArray bytes);
    // Reads the bytes from..to of whole without copying them (whole must outlive the reader), as lines of their own:
    // no byte-order mark is dropped, and line numbers count from the slice's start. The text is CP1250 when cp1250
    // is set (the whole file's choice, textIsCp1250() of its reader), else UTF-8.
    static LineReader fromSlice(const QByteArray& whole, qsizetype from, qsizetype to, bool cp1250);

    // True when the text is read as CP1250 (isCp1250Text of the whole file).
    bool textIsCp1250() const { return mCp1250 != nullptr; }

    // When set, empty (blank) lines before a number are skipped, as Readln does; when clear (the default) an empty
    // line where a number is due raises InOutError.
    void setSkipEmptyLines(bool skip);
    bool skipEmptyLines() const { return mSkipEmptyLines; }
    // True when no line is left.
    bool eof() const;
    // The next line, decoded in the file's code page (a U+FEFF at its start kept). Raises InOutError at the end of
    // the file (Pascal would give an empty string forever; a reader that accepts a shorter file tests eof() first).
    QString line();
    // The next line as UTF-8 bytes: as they are in a UTF-8 file, else decoded from CP1250. Raises InOutError at the
    // end of the file.
    std::string utf8Line();
    // The next line's bytes, undecoded (for files in another code page); raises InOutError at the end of the file.
    QByteArray rawLine();
    // The same without a copy: valid as long as the reader.
    std::string_view rawView();
    // The integer at the start of the next line (see parseInteger); raises InOutError when it is malformed or the
    // file has ended. The caller narrows it to its field.
    int64_t integer();
    // The real at the start of the next line (see parseReal); raises InOutError when it is malformed, "nan" or
    // "inf", or the file has ended.
    double real();
    // The 1-based number of the line read last (0 before the first).
    int lineNumber() const;
    // How many bytes have been read (the offset of the next line).
    qsizetype position() const;

  private:
    LineReader(QByteArray bytes, QString name);
    std::string_view nextLine();
    std::string_view numberToken();
    [[noreturn]] void fail(const QString& message) const;
    [[noreturn]] void failToken(std::string_view token) const;

    QByteArray mBytes;
    QString mName;
    // The decoder of a CP1250 file; none for UTF-8.
    std::unique_ptr<QStringDecoder> mCp1250;
    qsizetype mPos = 0;
    int mLine = 0;
    bool mSkipEmptyLines = false;
};

} // namespace platform
