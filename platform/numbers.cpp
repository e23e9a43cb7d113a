// numbers.cpp: Pascal's real forms, FormatFloat patterns and number tokens, built on std::to_chars/from_chars.
#include "platform/numbers.h"

#include "platform/assert.h"

#include <charconv>
#include <cstring>

namespace platform {

namespace {

// Writes |v| in to_chars' scientific form after a sign place and rewrites it as Pascal writes it: sign or blank, the
// digits, "E", the exponent's sign and at least expDigits exponent digits.
template <typename T> char* putPascalReal(char* out, T v, int precision, int expDigits)
{
    KWT_ASSERT(std::isfinite(v), "non-finite real written");
    out[0] = std::signbit(v) ? '-' : ' ';
    const auto r = std::to_chars(out + 1, out + realTextRoom, std::fabs(v), std::chars_format::scientific, precision);
    KWT_ASSERT(r.ec == std::errc(), "real does not fit its buffer");
    // to_chars ends with "e+XX" (at least two exponent digits): find the 'e' from the back.
    char* e = r.ptr - 3;
    while (*e != 'e') {
        --e;
    }
    *e = 'E';
    const int given = static_cast<int>(r.ptr - (e + 2));
    if (given >= expDigits) {
        return r.ptr;
    }
    const int pad = expDigits - given;
    std::memmove(e + 2 + pad, e + 2, static_cast<size_t>(given));
    std::memset(e + 2, '0', static_cast<size_t>(pad));
    return r.ptr + pad;
}

template <typename T> std::optional<std::string> writeReal(T v, int precision, int expDigits)
{
    if (!std::isfinite(v)) {
        return std::nullopt;
    }
    char buf[realTextRoom];
    return std::string(buf, putPascalReal(buf, v, precision, expDigits));
}

// The decimal digits of |v| (precision + 1 of them) and the power of ten of the first one.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal scientificDigits(double v, int precision)
{
    char buf[800];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, precision);
    KWT_ASSERT(r.ec == std::errc(), "real does not fit its buffer");
    Decimal d;
    const char* p = buf;
    for (; p < r.ptr && *p != 'e'; ++p) {
        if (*p != '.') {
            d.digits += *p;
        }
    }
    KWT_ASSERT(p < r.ptr, "scientific form without an exponent");
    std::from_chars(p[1] == '+' ? p + 2 : p + 1, r.ptr, d.exponent);
    return d;
}

// Adds one in the last place of a digit string; true when that carried out of the first digit and put a "1" before.
bool addOneInLastPlace(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

// |v| rounded to `digits` significant digits, an exact tie away from zero: the digits FormatFloat works from
// (Str of an extended with that many digits), unlike Write, which sends ties to the even neighbour.
Decimal decimalHalfUp(double v, int digits)
{
    const Decimal longer = scientificDigits(v, digits + 12);
    const std::string tail = longer.digits.substr(static_cast<size_t>(digits));
    // An exact tie shows as "5000..." here too; a value just off the tie may also round to it, so look closer.
    const bool nearTie = tail[0] == '5' && tail.find_first_not_of('0', 1) == std::string::npos;
    if (nearTie) {
        // A double has at most 767 significant decimal digits: 780 show it exactly.
        Decimal exact = scientificDigits(v, 780);
        if (exact.digits[static_cast<size_t>(digits)] == '5' &&
            exact.digits.find_first_not_of('0', static_cast<size_t>(digits) + 1) == std::string::npos) {
            exact.digits.resize(static_cast<size_t>(digits));
            if (addOneInLastPlace(exact.digits)) {
                exact.digits.pop_back();
                ++exact.exponent;
            }
            return exact;
        }
    }
    return scientificDigits(v, digits - 1);
}

} // namespace

char* putDouble(char* out, double v)
{
    return putPascalReal(out, v, 16, 3);
}

char* putSingle(char* out, float v)
{
    return putPascalReal(out, v, 9, 2);
}

char* putExtended(char* out, long double v)
{
    return putPascalReal(out, v, 20, 4);
}

std::optional<std::string> formatDouble(double v)
{
    return writeReal(v, 16, 3);
}

std::optional<std::string> formatSingle(float v)
{
    return writeReal(v, 9, 2);
}

std::optional<std::string> formatExtended(long double v)
{
    return writeReal(v, 20, 4);
}

std::string formatPattern(double v, std::string_view pattern, char decimalSeparator)
{
    int decimals = 0;
    if (pattern == "0") {
        decimals = 0;
    } else if (pattern == "0.0") {
        decimals = 1;
    } else if (pattern == "0.00") {
        decimals = 2;
    } else if (pattern == "0.000") {
        decimals = 3;
    } else {
        KWT_ASSERT(false, "unsupported number pattern");
    }
    if (std::isnan(v)) {
        return "NaN";
    }
    if (std::isinf(v)) {
        return v > 0 ? "+Inf" : "-Inf";
    }
    std::string out;
    if (v == 0) {
        out = "0";
        if (decimals > 0) {
            out += decimalSeparator;
            out.append(static_cast<size_t>(decimals), '0');
        }
        return out;
    }

    // FormatFloat rounds the 17-digit decimal form, not the binary value: 2.675 (2.67499999999999982) gives "2.67",
    // 123.455 (123.454999999999998) gives "123.46".
    Decimal d = decimalHalfUp(v, 17);
    int intDigits = d.exponent + 1; // digits before the point
    if (intDigits >= 18) {
        // Beyond its 18 digits FormatFloat falls back to the general form with 15 digits: "1E18", "1.5E20".
        Decimal g = decimalHalfUp(v, 15);
        while (g.digits.size() > 1 && g.digits.back() == '0') {
            g.digits.pop_back();
        }
        if (v < 0) {
            out += '-';
        }
        out += g.digits[0];
        if (g.digits.size() > 1) {
            out += decimalSeparator;
            out.append(g.digits, 1);
        }
        out += 'E';
        out += std::to_string(g.exponent);
        return out;
    }
    const int keep = decimals + intDigits;
    if (keep < 0) {
        d.digits.clear();
    } else if (keep < static_cast<int>(d.digits.size())) {
        const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
        d.digits.resize(static_cast<size_t>(keep));
        if (up && addOneInLastPlace(d.digits)) {
            ++intDigits;
        }
    }
    // d.digits now holds the kept digits, the first of them at 10^(intDigits-1).
    auto digitAt = [&](int index) {
        return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(index)] : '0';
    };
    std::string body;
    if (intDigits <= 0) {
        body = "0";
    } else {
        for (int i = 0; i < intDigits; ++i) {
            body += digitAt(i);
        }
    }
    if (decimals > 0) {
        body += decimalSeparator;
        for (int i = 0; i < decimals; ++i) {
            body += digitAt(intDigits + i);
        }
    }
    // A value that rounds to zero is printed without a minus sign.
    const bool nonZero = d.digits.find_first_not_of('0') != std::string::npos;
    if (v < 0 && nonZero) {
        body.insert(body.begin(), '-');
    }
    return body;
}

std::string formatPattern(double v, std::string_view pattern)
{
    return formatPattern(v, pattern, decimalSeparator);
}

std::optional<double> parseReal(std::string_view token)
{
    size_t i = 0;
    const size_t n = token.size();
    const bool negative = i < n && token[i] == '-';
    if (i < n && (token[i] == '+' || token[i] == '-')) {
        ++i;
    }
    const size_t start = i;
    auto digits = [&] {
        const size_t from = i;
        while (i < n && token[i] >= '0' && token[i] <= '9') {
            ++i;
        }
        return i - from;
    };
    size_t mantissaDigits = digits();
    if (i < n && token[i] == '.') {
        ++i;
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0) {
        return std::nullopt;
    }
    const size_t mantissaEnd = i;
    if (i < n && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < n && (token[i] == '+' || token[i] == '-')) {
            ++i;
        }
        if (digits() == 0) {
            return std::nullopt;
        }
    }
    if (i != n) {
        return std::nullopt;
    }
    double value = 0;
    const char* first = token.data() + start;
    const auto r = std::from_chars(first, token.data() + n, value, std::chars_format::general);
    if (r.ptr != token.data() + n) {
        return std::nullopt;
    }
    if (r.ec == std::errc::result_out_of_range) {
        // Too small for a double reads as zero; too large is refused. The power of ten of the first nonzero
        // digit plus the exponent tells which.
        const size_t point = token.substr(start, mantissaEnd - start).find('.');
        const long intDigits = static_cast<long>(point == std::string_view::npos ? mantissaEnd - start : point);
        long power = 0;
        long index = 0;
        for (size_t k = start; k < mantissaEnd; ++k) {
            if (token[k] == '.') {
                continue;
            }
            if (token[k] != '0') {
                power = intDigits - 1 - index;
                break;
            }
            ++index;
        }
        long exponent = 0;
        if (mantissaEnd < n) {
            const size_t e =
                mantissaEnd + 1 + ((token[mantissaEnd + 1] == '+' || token[mantissaEnd + 1] == '-') ? 1 : 0);
            for (size_t k = e; k < n && exponent < 100000; ++k) {
                exponent = exponent * 10 + (token[k] - '0');
            }
            if (token[mantissaEnd + 1] == '-') {
                exponent = -exponent;
            }
        }
        if (power + exponent < 0) {
            return negative ? -0.0 : 0.0;
        }
        return std::nullopt;
    }
    if (r.ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<int64_t> parseInteger(std::string_view token)
{
    size_t i = 0;
    const size_t n = token.size();
    const bool negative = i < n && token[i] == '-';
    if (i < n && (token[i] == '+' || token[i] == '-')) {
        ++i;
    }
    int base = 10;
    if (i < n && token[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && token[i] == '0' && (token[i + 1] == 'x' || token[i + 1] == 'X')) {
        base = 16;
        i += 2;
    } else if (i < n && token[i] == '&') {
        base = 8;
        ++i;
    } else if (i < n && token[i] == '%') {
        base = 2;
        ++i;
    }
    if (i == n) {
        return std::nullopt;
    }
    uint64_t u = 0;
    const auto r = std::from_chars(token.data() + i, token.data() + n, u, base);
    if (r.ec != std::errc() || r.ptr != token.data() + n || token[i] == '+' || token[i] == '-') {
        return std::nullopt;
    }
    if (base == 10) {
        const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
        if (u > limit) {
            return std::nullopt;
        }
    }
    // Other bases give a 64-bit pattern: "$FFFFFFFFFFFFFFFF" is -1.
    return static_cast<int64_t>(negative ? uint64_t{0} - u : u);
}

} // namespace platform
