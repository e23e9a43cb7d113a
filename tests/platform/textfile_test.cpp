// textfile_test.cpp: line writer and reader: exact bytes on disk, line ends, number errors, atomic replace.
#include "platform/numbers.h"
#include "platform/textfile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>

using namespace platform;

namespace {

// Reads a whole file into memory. A failed open is reported with EXPECT rather than ASSERT, so the
// test keeps running and compares against the empty array this returns. ASSERT could not be used
// here anyway, because the function returns a value.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Plants an existing file with exactly these bytes. A failed ASSERT only leaves this helper, so
// the calling test continues with whatever state the file is in.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Hidden files are listed too. A temporary file left behind by a writer, even one with a dot name,
// therefore shows up and breaks the single-name comparisons.
QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// Pins the exact on-disk form. Every line ends in CR LF. Integers are plain decimal. A real has a
// blank in place of a plus sign: double shows 16 decimals and a 3-digit exponent, single 9
// decimals and 2 digits, extended 20 decimals and 4 digits. An empty QString gives an empty line.
// Each CR LF, LF or CR inside a line's text becomes blanks: "a\r\nb" gives two blanks, the lone LF
// and CR one each.
TEST(TextFile, WritesExactLinesAndReadsThemBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("projekt.txt");
    LineWriter w(path);
    w.line(QStringLiteral("Studnia Ø1000 – zażółć"));
    w.integer(-5);
    w.integer(4294967295LL);
    w.real(1.5);
    w.real(-0.0);
    w.single(0.1f);
    w.extended(1.5L);
    w.line(QString());
    w.line(QStringLiteral("a\r\nb\nc\rd"));
    // Only after commit does projekt.txt hold the text. The following file listing also shows that
    // nothing else was left in the folder.
    w.commit();

    const QByteArray expected = "Studnia \xC3\x98"
                                "1000 \xE2\x80\x93 za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\r\n"
                                "-5\r\n"
                                "4294967295\r\n"
                                " 1.5000000000000000E+000\r\n"
                                "-0.0000000000000000E+000\r\n"
                                " 1.000000015E-01\r\n"
                                " 1.50000000000000000000E+0000\r\n"
                                "\r\n"
                                "a  b c d\r\n";
    EXPECT_EQ(readAll(path), expected);
    EXPECT_EQ(filesIn(dir.path()), QStringList{"projekt.txt"});

    // real() reads the single and extended lines as well. The single's 10 digits convert back to
    // the same float, and the extended 1.5 comes back as the double 1.5.
    LineReader r = LineReader::fromFile(path);
    EXPECT_EQ(r.line(), QStringLiteral("Studnia Ø1000 – zażółć"));
    EXPECT_EQ(r.integer(), -5);
    EXPECT_EQ(r.integer(), 4294967295LL);
    EXPECT_EQ(r.real(), 1.5);
    const double negativeZero = r.real();
    EXPECT_TRUE(negativeZero == 0 && std::signbit(negativeZero));
    EXPECT_EQ(static_cast<float>(r.real()), 0.1f);
    EXPECT_EQ(r.real(), 1.5);
    // The empty line written from QString() is read as a real line, so the reader is not at eof
    // until the last line is taken.
    EXPECT_EQ(r.line(), QString());
    EXPECT_FALSE(r.eof());
    EXPECT_EQ(r.line(), QStringLiteral("a  b c d"));
    EXPECT_TRUE(r.eof());
    // Nine lines were consumed, so lineNumber() is 9. Any read past eof raises InOutError instead
    // of returning an empty value.
    EXPECT_EQ(r.lineNumber(), 9);
    EXPECT_THROW(r.line(), InOutError);
}

// Each of CR LF, LF and CR ends one line. LF followed by CR counts as two ends, giving an empty
// line between. A final line end adds no empty line, and empty input gives no lines. A leading
// UTF-8 byte-order mark is dropped, while blanks and tabs in a line are kept.
TEST(TextFile, ReaderAcceptsEveryLineEnd)
{
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\r\n", {""}},
        {"", {}},
        {"\xEF\xBB\xBFpierwszy\r\n", {"pierwszy"}},
        {"  z blankami\t \r\n", {"  z blankami\t "}},
    };
    for (const Case& c : cases) {
        LineReader r = LineReader::fromBytes(c.bytes);
        QStringList got;
        while (!r.eof()) {
            got << r.line();
        }
        EXPECT_EQ(got, c.lines) << c.bytes.toStdString();
    }
    // rawLine() returns the line's bytes undecoded, without its end. This holds even when the
    // bytes are not valid UTF-8, as the trailing B9 here is not.
    EXPECT_EQ(LineReader::fromBytes("\xC4\x85\xB9\n").rawLine(), QByteArray("\xC4\x85\xB9"));
}

// A number is the first blank- or tab-separated token of its line. A $ prefix is hexadecimal, so
// $10 gives 16. A token is an error if it has trailing characters, a comma, or a fraction where an
// integer is wanted. NaN or infinity in any case is an error, as is out-of-range input or an empty
// or blank-only line. With setSkipEmptyLines(true), empty and blank-only lines are passed over.
// Running out of input while skipping still raises.
TEST(TextFile, NumbersTakeTheFirstTokenOrRaise)
{
    struct Case {
        QByteArray bytes;
        bool skipEmpty;
        bool integer;
        std::optional<double> value; // nothing: InOutError
    };
    const Case cases[] = {
        {"  7 reszta wiersza\r\n", false, true, 7},
        {"\t-2.5\tx\r\n", false, false, -2.5},
        {" 1.5000000000000000E+000 12\r\n", false, false, 1.5},
        {"$10\r\n", false, true, 16},
        {"1.5abc\r\n", false, false, std::nullopt},
        {"1,5\r\n", false, false, std::nullopt},
        {"1.5\r\n", false, true, std::nullopt},
        {"nan\r\n", false, false, std::nullopt},
        {"                     Nan\r\n", false, false, std::nullopt},
        {"+Inf\r\n", false, false, std::nullopt},
        {"1e400\r\n", false, false, std::nullopt},
        {"", false, false, std::nullopt},
        {"", false, true, std::nullopt},
        {"\r\n5\r\n", false, true, std::nullopt},
        {"  \t\r\n5\r\n", false, false, std::nullopt},
        {"\r\n  \r\n\n5\r\n", true, true, 5},
        {"\r\n\r\n", true, false, std::nullopt},
        {"99999999999999999999\r\n", false, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        LineReader r = LineReader::fromBytes(c.bytes);
        r.setSkipEmptyLines(c.skipEmpty);
        // One callable covers both readers so a single EXPECT_THROW checks either. Converting the
        // integer to double is exact for every expected value listed.
        std::function<double()> read = [&] { return c.integer ? double(r.integer()) : r.real(); };
        if (c.value) {
            EXPECT_EQ(read(), *c.value);
        } else {
            EXPECT_THROW(read(), InOutError);
        }
    }
}

// After integer() the rest of its line ("trzynaście") is discarded, so the next line() starts on
// the following line.
TEST(TextFile, NumberConsumesItsWholeLine)
{
    LineReader r = LineReader::fromBytes("12 trzynaście\r\ntekst\r\n");
    EXPECT_EQ(r.integer(), 12);
    EXPECT_EQ(r.line(), QStringLiteral("tekst"));
    EXPECT_TRUE(r.eof());
}

// The message must carry the offending text, the Polish line label with its number (3, counted
// from 1), and the file name. Missing files fail already in fromFile, not at the first read.
TEST(TextFile, ErrorNamesTheLineAndTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("konfiguracja.stp");
    writeAll(path, "1\r\n2\r\nx3\r\n");
    LineReader r = LineReader::fromFile(path);
    r.integer();
    r.integer();
    try {
        r.integer();
        FAIL() << "no error";
    } catch (const InOutError& e) {
        const QString message = QString::fromUtf8(e.what());
        EXPECT_TRUE(message.contains("x3")) << e.what();
        EXPECT_TRUE(message.contains("wiersz 3")) << e.what();
        EXPECT_TRUE(message.contains("konfiguracja.stp")) << e.what();
    }
    EXPECT_THROW(LineReader::fromFile(dir.filePath("brak.stp")), InOutError);
    // A name that is empty or not absolute, or a folder, is a file that cannot be read or written.
    for (const QString& nazwa : {QString(), QStringLiteral("wzgledna.mgf"), dir.path()}) {
        EXPECT_THROW(LineReader::fromFile(nazwa), InOutError) << nazwa.toStdString();
        // The writer constructor applies the same name checks as the reader, so a bad target fails
        // before anything is written.
        EXPECT_THROW(LineWriter{nazwa}, InOutError) << nazwa.toStdString();
    }
}

// The target is not touched until commit. Without commit, the old content stays and no other file
// remains, even after 20000 reals have pushed part of the output to disk.
TEST(TextFile, UncommittedOrFailedWriterLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dane.kw");
    const QByteArray old = "stara zawartość\r\n 1.0000000000000000E+000\r\n";
    writeAll(path, old);

    {
        LineWriter w(path);
        w.line("nowa");
        for (int i = 0; i < 20000; ++i) { // beyond the writer's buffer, so part of it reaches the disk
            w.real(i * 0.1);
        }
    }
    EXPECT_EQ(readAll(path), old);
    EXPECT_EQ(filesIn(dir.path()), QStringList{"dane.kw"});

    {
        LineWriter w(path);
        w.line("nowa");
        // A non-finite value raises and spoils the writer. Every later write and commit raises
        // too, so half-written output can never replace the file.
        EXPECT_THROW(w.real(std::nan("")), InOutError);
        EXPECT_THROW(w.integer(1), InOutError);
        EXPECT_THROW(w.commit(), InOutError);
    }
    EXPECT_EQ(readAll(path), old);
    EXPECT_EQ(filesIn(dir.path()), QStringList{"dane.kw"});

    {
        LineWriter w(path);
        w.line("nowa");
        // Single and extended values are rejected the same way; infinity of either sign is
        // refused.
        EXPECT_THROW(w.single(INFINITY), InOutError);
        EXPECT_THROW(w.extended(-INFINITY), InOutError);
    }
    EXPECT_EQ(readAll(path), old);

    {
        LineWriter w(path);
        w.line("nowa");
        // Only this committed writer replaces the content, and the folder still holds just the one
        // file afterwards.
        w.commit();
    }
    EXPECT_EQ(readAll(path), QByteArray("nowa\r\n"));
    EXPECT_EQ(filesIn(dir.path()), QStringList{"dane.kw"});

    // A target in a folder that does not exist is rejected by the constructor.
    EXPECT_THROW(LineWriter(dir.filePath("brak/dane.kw")), InOutError);
}

// A default-constructed writer keeps its output in memory, and data() returns it. 2.3516 is
// written with 17 significant digits, 2.3515999999999999E+000, which reads back as exactly 2.3516.
TEST(TextFile, MemoryWriter)
{
    LineWriter w;
    w.line("Brak elementów");
    w.integer(255);
    w.real(2.3516);
    EXPECT_EQ(w.data(), QByteArray("Brak element\xC3\xB3w\r\n255\r\n 2.3515999999999999E+000\r\n"));

    LineReader r = LineReader::fromBytes(w.data());
    EXPECT_EQ(r.line(), QStringLiteral("Brak elementów"));
    EXPECT_EQ(r.integer(), 255);
    EXPECT_EQ(r.real(), 2.3516);

    LineWriter spoiled;
    spoiled.line("a");
    EXPECT_THROW(spoiled.real(-INFINITY), InOutError);
    // A spoiled memory writer raises from data() as well, so its partial bytes are never handed
    // out.
    EXPECT_THROW(spoiled.data(), InOutError);
}

// The same values written by Free Pascal's Writeln with CR LF line ends (tests/tools/fpc_numbers).
TEST(TextFile, MatchesFreePascalWriteln)
{
    // KWT_FIXTURES is the fixture folder given at build time. The file holds the bytes every call
    // below must reproduce in order.
    QFile sample(QStringLiteral(KWT_FIXTURES "/platform/writeln_sample.txt"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray expected = sample.readAll();
    const QString text = QStringLiteral("Studnia S1 zażółć gęślą jaźń");

    LineWriter w;
    w.line(text);
    w.line("");
    // The integer overloads for unsigned 8- and 16-bit and signed 32- and 64-bit values all give
    // plain decimal. INT64_MIN checks the most negative value.
    w.integer(uint8_t{255});
    w.integer(uint16_t{65535});
    w.integer(INT32_MIN);
    w.integer(INT64_MIN);
    w.integer(536870911);
    w.integer(0);
    w.real(2.3516);
    w.real(-0.0);
    w.real(1e300);
    w.real(5e-324);
    w.real(-1.0 / 3.0);
    w.single(static_cast<float>(0.1));
    w.extended(0.1);
    // single(15) and extended(15) take integer arguments converted to the floating types. They
    // must match Writeln's output for 15.0.
    w.single(15);
    w.extended(15);
    w.line("Brak elementów");
    EXPECT_EQ(w.data(), expected);

    LineReader r = LineReader::fromBytes(expected);
    EXPECT_EQ(r.line(), text);
    EXPECT_EQ(r.line(), QString());
    for (int64_t v : {int64_t{255}, int64_t{65535}, int64_t{INT32_MIN}, INT64_MIN, int64_t{536870911}, int64_t{0}}) {
        EXPECT_EQ(r.integer(), v);
    }
    for (double v : {2.3516, -0.0, 1e300, 5e-324, -1.0 / 3.0}) {
        EXPECT_EQ(r.real(), v);
    }
    EXPECT_EQ(static_cast<float>(r.real()), 0.1f); // a single comes back through its 10 digits
    EXPECT_EQ(r.real(), 0.1);
    EXPECT_EQ(static_cast<float>(r.real()), 15.0f);
    EXPECT_EQ(r.real(), 15.0);
    EXPECT_EQ(r.line(), QStringLiteral("Brak elementów"));
    EXPECT_TRUE(r.eof());
}

// The reader's quick paths for plain digits and to_chars' forms give exactly what Readln's full rules give.
TEST(TextFile, QuickNumberPathsAgreeWithTheFullRules)
{
    const char* tokens[] = {"0",
                            "-0",
                            "007",
                            "-",
                            "+5",
                            "-+5",
                            "--5",
                            "5-",
                            "123456789012345678",
                            "9223372036854775807",
                            "9223372036854775808",
                            "-9223372036854775808",
                            "1e5",
                            "1E+005",
                            "-1.5000000000000000E-300",
                            "1e-400",
                            "-1e-400",
                            "1e400",
                            ".5",
                            "-.5",
                            "1.",
                            "1e",
                            "0x10",
                            "$ff",
                            "-$ff",
                            "1.5e+",
                            "inf",
                            "-nan",
                            "2.2250738585072014E-308",
                            "4.9406564584124654E-324",
                            "1.7976931348623157E+308",
                            "1.7976931348623159E+308"};
    for (const char* t : tokens) {
        SCOPED_TRACE(t);
        LineReader r = LineReader::fromBytes(QByteArray(t) + "\r\n" + t + "\r\n");
        const auto i = parseInteger(t);
        const auto d = parseReal(t);
        if (i) {
            EXPECT_EQ(r.integer(), *i);
        } else {
            EXPECT_THROW(r.integer(), InOutError);
        }
        if (d) {
            const double got = r.real();
            EXPECT_EQ(got, *d);
            EXPECT_EQ(std::signbit(got), std::signbit(*d));
        } else {
            EXPECT_THROW(r.real(), InOutError);
        }
    }
}

// Reals go into the line buffer without a string of their own: the same text as formatDouble and formatSingle.
TEST(TextFile, WriterNumbersMatchTheFormatFunctions)
{
    // The fixed seed makes the sequence the same on every run. The random 64-bit patterns taken as
    // doubles cover subnormals and extreme exponents. Non-finite patterns are skipped, because
    // writing one would spoil the writer.
    std::mt19937_64 random(7);
    LineWriter w;
    QByteArray expected;
    for (int i = 0; i < 20000; ++i) {
        double v = 0;
        const std::uint64_t bits = random();
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) {
            continue;
        }
        w.real(v);
        expected += QByteArray::fromStdString(*formatDouble(v) + "\r\n");
        // Narrowing a large double can give an infinite float. Such floats are left out for the
        // same reason.
        const float f = static_cast<float>(v);
        if (std::isfinite(f)) {
            w.single(f);
            expected += QByteArray::fromStdString(*formatSingle(f) + "\r\n");
        }
    }
    EXPECT_EQ(w.data(), expected);
}

// lineUtf8() takes UTF-8 text and turns its line breaks into blanks the way line() does. view()
// shows the buffer so far, and clear() empties it so the following integer starts a fresh buffer.
TEST(TextFile, Utf8LinesViewsAndSlices)
{
    LineWriter w;
    w.lineUtf8("Łódź\r\nul.\rDługa\n");
    w.lineUtf8("");
    EXPECT_EQ(w.view(), "Łódź  ul. Długa \r\n\r\n");
    w.clear();
    EXPECT_EQ(w.view(), "");
    w.integer(-12);
    EXPECT_EQ(w.data(), QByteArray("-12\r\n"));

    // A slice reads its own lines: no byte-order mark is dropped, a CR at its end ends its last line.
    const QByteArray bytes("\xEF\xBB\xBF"
                           "1\r\n2\r\n3\r");
    LineReader whole = LineReader::fromBytes(bytes);
    EXPECT_EQ(whole.integer(), 1);
    // Position 6 is the 3 mark bytes plus "1\r\n". The whole-bytes reader skipped the mark, but
    // offsets still count it.
    EXPECT_EQ(whole.position(), 6);
    LineReader head = LineReader::fromSlice(bytes, 0, 6, false);
    // The slice starts at byte 0, so its first line is the mark followed by 1, which is not a
    // number.
    EXPECT_THROW(head.integer(), InOutError) << "the mark stays in a slice";
    LineReader tail = LineReader::fromSlice(bytes, 6, bytes.size(), false);
    EXPECT_EQ(tail.integer(), 2);
    // rawView() shows the last line without its closing CR, and lineNumber() counts only the
    // slice's own lines.
    EXPECT_EQ(tail.rawView(), "3");
    EXPECT_TRUE(tail.eof());
    EXPECT_EQ(tail.lineNumber(), 2);
}

// Only the file's first bytes are a byte-order mark. The code page is the whole file's: a file that is not valid
// UTF-8 is CP1250 in every line, even in lines that would be valid UTF-8 on their own ("R\xD3\xAF" is "RӯN").
TEST(TextFile, LineTextKeepsInnerMarksAndReadsTheWholeFileInOneCodePage)
{
    struct Przypadek {
        const char* nazwa;
        QByteArray bajty;
        bool cp1250;
        QStringList linie;
    };
    const Przypadek przypadki[] = {
        {"utf-8", QByteArray("\xEF\xBB\xBF" "a\r\n\xEF\xBB\xBF" "b\r\n\xC5\x81\xC3\xB3" "d\xC5\xBA\r\n"), false,
         {QStringLiteral("a"), QStringLiteral("\uFEFFb"), QStringLiteral("Łódź")}},
        {"cp1250", QByteArray("STUDNIA R\xD3\xAFNICOWA\r\nD\xD3\xA3 2\r\nZa\xBF\xF3\xB3\xE6 90\xB0\r\n"), true,
         {QStringLiteral("STUDNIA RÓŻNICOWA"), QStringLiteral("DÓŁ 2"), QStringLiteral("Zażółć 90°")}},
        {"cp1250 after a mark", QByteArray("\xEF\xBB\xBF" "D\xD3\xA3\r\n\xB3"), true,
         {QStringLiteral("DÓŁ"), QStringLiteral("ł")}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        LineReader r = LineReader::fromBytes(p.bajty);
        EXPECT_EQ(r.textIsCp1250(), p.cp1250);
        for (const QString& linia : p.linie) {
            EXPECT_EQ(r.line(), linia);
        }
        EXPECT_TRUE(r.eof());
        LineReader u = LineReader::fromBytes(p.bajty);
        for (const QString& linia : p.linie) {
            EXPECT_EQ(u.utf8Line(), linia.toStdString());
        }
    }
    // A slice reads in the code page it is given: the whole file's.
    const QByteArray plik("Za\xBF\xF3\xB3\xE6\r\nR\xD3\xAFNICOWA\r\n");
    // The first line, "Za" plus four letters and CR LF, is 8 bytes. The slice starts at the second
    // line, and its last argument picks the code page for decoding.
    EXPECT_EQ(LineReader::fromSlice(plik, 8, plik.size(), true).line(), QStringLiteral("RÓŻNICOWA"));
    EXPECT_EQ(LineReader::fromSlice(plik, 8, plik.size(), false).line(), QStringLiteral("RӯNICOWA"));
    // decodeUtf8OrCp1250 keeps a leading mark as U+FEFF rather than dropping it.
    EXPECT_EQ(platform::decodeUtf8OrCp1250("\xEF\xBB\xBFx"), QStringLiteral("\uFEFFx"));
}

// Polish words in CP1250 and in UTF-8 read right whichever encoding they come in, also where the CP1250 bytes are
// valid UTF-8 by chance ("R\xD3\xAF" would be "Rӯ", "\xE6\xB9\x9C" a Chinese letter), as a file of their own and
// as one text: UTF-8 whose CP1250 reading is not Polish stays UTF-8.
TEST(TextFile, PolishWordsReadRightInEitherEncoding)
{
    const QString slowa[] = {
        QStringLiteral("STUDNIA RÓŻNICOWA"),
        QStringLiteral("RÓŻNICOWA"),
        QStringLiteral("DÓŁ"),
        QStringLiteral("Łódź"),
        QStringLiteral("ŻÓŁĆ"),
        QStringLiteral("ĆŁ ĘŻ Ńą ĆŚ"),
        QStringLiteral("ćąś"),
        QStringLiteral("ńąąą óżźą"),
        QStringLiteral("ÓŁ 90° ±2"),
        QStringLiteral("Zażółć gęślą jaźń"),
        QStringLiteral("KÓŁKO ÓŻ"),
        QStringLiteral("abc"),
    };
    for (const QString& slowo : slowa) {
        const QByteArray cp1250 = QStringEncoder("windows-1250")(slowo);
        for (const QByteArray& bajty : {cp1250, slowo.toUtf8()}) {
            SCOPED_TRACE((slowo + (bajty == cp1250 ? " cp1250" : " utf-8")).toStdString());
            EXPECT_EQ(decodeUtf8OrCp1250(std::string_view(bajty.constData(), size_t(bajty.size()))), slowo);
            LineReader r = LineReader::fromBytes(bajty + "\r\n" + bajty);
            EXPECT_EQ(r.line(), slowo);
            EXPECT_EQ(r.utf8Line(), slowo.toStdString());
        }
    }
    // Text that only looks like such pairs: its CP1250 reading holds other signs (®, Ä, Ă, ¸) or no letter at all.
    for (const QString& utf8 : {QStringLiteral("Ӯ"), QStringLiteral("中文"), QStringLiteral("Привет"),
                                QStringLiteral("ӯ Łódź"), QStringLiteral("😀"), QStringLiteral("ƣ ±")}) {
        SCOPED_TRACE(utf8.toStdString());
        // These are valid UTF-8 whose CP1250 reading is not Polish text. isCp1250Text must refuse
        // them, and the reader must decode them as UTF-8.
        EXPECT_FALSE(isCp1250Text(utf8.toUtf8()));
        EXPECT_EQ(LineReader::fromBytes(utf8.toUtf8()).line(), utf8);
    }
}

// A file longer than the writer's buffer comes out as the same bytes as a writer into memory gives.
TEST(TextFile, LongFileMatchesTheMemoryWriter)
{
    // Both writers receive identical calls in the same order.
    QTemporaryDir dir;
    const QString path = dir.filePath("dlugi.kw");
    LineWriter file(path);
    LineWriter memory;
    for (int i = 0; i < 120000; ++i) {
        for (LineWriter* w : {&file, &memory}) {
            w->integer(i);
            w->real(i / 7.0);
            w->lineUtf8(i % 3 == 0 ? "Punkty" : "Brak punktów");
        }
    }
    file.commit();
    // More than 3 MiB of output makes sure the file writer has flushed many times before commit,
    // so the comparison covers its chunked path.
    ASSERT_GT(memory.view().size(), std::size_t(3) << 20);
    EXPECT_EQ(readAll(path), memory.data());
}
