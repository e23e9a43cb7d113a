// numbers_test.cpp: rounding, the real forms, FormatFloat patterns and number tokens against Free Pascal's own output
// (tables made by tests/tools/fpc_numbers/regenerate.sh).
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Cuts a table line at every '|' and keeps empty fields. For example, "a||b" gives "a", "", "b", a
// trailing bar gives a last empty field, and a line without bars comes back as its only field.
std::vector<std::string> split(const std::string& line)
{
    std::vector<std::string> fields;
    size_t from = 0;
    for (;;) {
        const size_t bar = line.find('|', from);
        fields.push_back(line.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) {
            return fields;
        }
        from = bar + 1;
    }
}

// Reads a fixture from KWT_FIXTURES/platform, dropping empty lines and lines that start with '#'.
// A missing file only records a failure and yields no rows, and the callers' row-count assertions
// then stop on that.
std::vector<std::vector<std::string>> table(const char* name)
{
    std::ifstream in(std::string(KWT_FIXTURES) + "/platform/" + name);
    EXPECT_TRUE(in) << name;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#') {
            rows.push_back(split(line));
        }
    }
    return rows;
}

double fromHex(const std::string& hex)
{
    // The table gives each value as the hex digits of its bits. Reinterpreting them keeps NaNs,
    // infinities and negative zero exact, which a decimal text could not. std::stoull throws on a
    // field that is not hex.
    return std::bit_cast<double>(std::stoull(hex, nullptr, 16));
}

bool special(const std::string& written)
{
    // Free Pascal writes non-finite values with "Nan" or "Inf" in them. The search is
    // case-sensitive.
    return written.find("Nan") != std::string::npos || written.find("Inf") != std::string::npos;
}

// FormatFloat prints "-0", "-0.00" for a negative value that rounds to zero; the program prints no minus there.
std::string withoutNegativeZero(const std::string& s)
{
    // Only a minus followed by nothing but zeros and dots is dropped: "-0.00" becomes "0.00",
    // while "-0.01" and a lone "-" stay as they are.
    if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("0.", 1) == std::string::npos) {
        return s.substr(1);
    }
    return s;
}

} // namespace

TEST(Numbers, MatchFreePascalTable)
{
    // Each row holds nine fields: the value's bits, Free Pascal's double, single and extended
    // forms, its Round result, then the four FormatFloat patterns below.
    const auto rows = table("numbers_table.txt");
    ASSERT_GT(rows.size(), 600u);
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 9u) << row[0];
        const double v = fromHex(row[0]);
        SCOPED_TRACE("value " + row[0] + " (" + row[1] + ")");

        const auto d = formatDouble(v);
        EXPECT_EQ(d.has_value(), !special(row[1]));
        if (d) {
            EXPECT_EQ(*d, row[1]);
        }
        // The same value is narrowed to float and widened to long double, and each form is checked
        // against its own column, so one input checks all three forms.
        const auto s = formatSingle(static_cast<float>(v));
        EXPECT_EQ(s.has_value(), !special(row[2]));
        if (s) {
            EXPECT_EQ(*s, row[2]);
        }
        const auto e = formatExtended(static_cast<long double>(v));
        EXPECT_EQ(e.has_value(), !special(row[3]));
        if (e) {
            EXPECT_EQ(*e, row[3]);
        }

        // A "-" means Free Pascal gave no integer. rnd must then give 0 for NaN and saturate to
        // the int32 bounds by sign, so 1e300 gives INT32_MAX.
        if (row[4] != "-") {
            EXPECT_EQ(rnd(v), std::stoi(row[4]));
        } else if (std::isnan(v)) {
            EXPECT_EQ(rnd(v), 0);
        } else {
            EXPECT_EQ(rnd(v), v > 0 ? INT32_MAX : INT32_MIN);
        }

        const char* patterns[] = {"0", "0.0", "0.00", "0.000"};
        for (int k = 0; k < 4; ++k) {
            // Patterns "0" to "0.000" read columns 5 to 8 in that order.
            std::string expected = withoutNegativeZero(row[5 + static_cast<size_t>(k)]);
            if (std::isnan(v)) {
                expected = "NaN"; // FormatFloat would print a NaN as zero
            }
            EXPECT_EQ(formatPattern(v, patterns[k], '.'), expected) << patterns[k];
        }
    }
}

TEST(Numbers, PatternUsesTheGivenSeparatorAndNoGrouping)
{
    // 12345.625 is exact in binary, so its half rounds up to 63. 1.5e20 is written in exponent
    // form, still with the given separator.
    EXPECT_EQ(formatPattern(12345.625, "0.00", ','), "12345,63");
    EXPECT_EQ(formatPattern(-1234567.5, "0", ','), "-1234568");
    EXPECT_EQ(formatPattern(0.05, "0.0", ','), "0,1");
    EXPECT_EQ(formatPattern(-0.0004, "0.000", ','), "0,000");
    EXPECT_EQ(formatPattern(1.5e20, "0.00", ','), "1,5E20");
}

TEST(Numbers, NarrowingsKeepLowBitsOrSaturate)
{
    // lowWord keeps the low 16 bits (70000 - 65536 = 4464, and -1 gives 65535), and lowByte keeps
    // the low 8 (300 - 256 = 44). saturateByte clamps to 0..255 instead.
    EXPECT_EQ(lowWord(70000), 4464);
    EXPECT_EQ(lowWord(-1), 65535);
    EXPECT_EQ(lowByte(300), 44);
    EXPECT_EQ(lowByte(-1), 255);
    EXPECT_EQ(lowByte(4294967295LL), 255);
    EXPECT_EQ(saturateByte(300), 255);
    EXPECT_EQ(saturateByte(-5), 0);
    EXPECT_EQ(saturateByte(128), 128);
}

// Readln's answers, except where they would let garbage or a non-finite value into the program.
TEST(Numbers, ReadTokensLikeFreePascal)
{
    // Each row holds the input line, the bits Free Pascal read as a real, and its integer reading.
    // A field starting with 'E' marks an error.
    const auto rows = table("readln_table.txt");
    ASSERT_GT(rows.size(), 90u);
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 3u) << row[0];
        SCOPED_TRACE("line \"" + row[0] + "\"");
        // The first token of the line, as the text-file reader hands it over.
        const std::string& line = row[0];
        // A line of only blanks leaves from at npos, and the token is then empty.
        const size_t from = line.find_first_not_of(" \t");
        const size_t to = from == std::string::npos ? from : line.find_first_of(" \t", from);
        const std::string token = from == std::string::npos ? "" : line.substr(from, to - from);

        // A lower-case copy, so "NaN", "INF" and mixed spellings are all caught.
        std::string lower = token;
        for (char& c : lower) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        const auto real = parseReal(token);
        bool refused = lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
        // Free Pascal reads a token without mantissa digits (".", "e5") as 0, "1.5E+" as 1.5, and too large as
        // an infinity; all of these are malformed here.
        refused = refused || token == "." || token == "e5" || token == "E5" || token == ".e5" || token == "1.5E+";
        refused = refused || row[1] == "7FF0000000000000" || row[1] == "FFF0000000000000";
        if (refused || row[1][0] == 'E') {
            EXPECT_FALSE(real.has_value()) << *real;
        } else {
            ASSERT_TRUE(real.has_value());
            // Bits are compared, so -0 and 0 count as different results.
            EXPECT_EQ(std::bit_cast<uint64_t>(*real), std::stoull(row[1], nullptr, 16));
        }

        const auto integer = parseInteger(token);
        if (row[2][0] == 'E') {
            EXPECT_FALSE(integer.has_value()) << *integer;
        } else {
            ASSERT_TRUE(integer.has_value());
            EXPECT_EQ(*integer, std::stoll(row[2]));
        }
    }
}

TEST(Numbers, WrittenRealsReadBackExactly)
{
    for (double v : {0.1, -1.0 / 3.0, 2.3516, 4.9406564584124654e-324, 1.7976931348623157e308, -0.0, 123456.789}) {
        const auto text = formatDouble(v);
        ASSERT_TRUE(text);
        // The leading space formatDouble writes before a non-negative number is cut off, so
        // parseReal gets the bare number. The values include the smallest subnormal, the largest
        // double and negative zero.
        const auto back = parseReal(text->front() == ' ' ? text->substr(1) : *text);
        ASSERT_TRUE(back) << *text;
        EXPECT_EQ(std::bit_cast<uint64_t>(*back), std::bit_cast<uint64_t>(v)) << *text;
    }
}

// File numbers ignore the C locale, which Qt takes from the environment (a Polish one has a decimal comma).
TEST(Numbers, IgnoreTheCLocale)
{
    // Copied at once, because the string setlocale returns may be overwritten by its next call.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "pl_PL.UTF-8") == nullptr) {
        GTEST_SKIP() << "no pl_PL.UTF-8 locale here";
    }
    const auto written = formatDouble(1.5);
    const auto read = parseReal("2.25");
    const auto extended = formatExtended(0.5L);
    // Restored before the checks, so only the three calls above run under the Polish locale.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(written, " 1.5000000000000000E+000");
    EXPECT_EQ(read, 2.25);
    EXPECT_EQ(extended, " 5.00000000000000000000E-0001");
}
