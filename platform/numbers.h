// numbers.h: rounding and the locale-free number forms of the program's text files and labels:
// Pascal's Round, the default Write of reals, FormatFloat with the patterns "0" to "0.000", and the number
// tokens that Readln accepts. Nothing here reads the C locale.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

// Rounds to the nearest integer, halves to the even neighbour; saturates at the int32 range; NaN gives 0.
inline int32_t rnd(double v)
{
#if defined(__SSE2__)
    // One instruction in the default rounding mode (nearest, halves to even), as nearbyint rounds; the painters
    // round every vertex of every redraw. NaN and values beyond the range take the path below.
    if (v > -2147483648.5 && v < 2147483647.5) {
        return _mm_cvtsd_si32(_mm_set_sd(v));
    }
#endif
    if (std::isnan(v)) {
        return 0;
    }
    const double r = std::nearbyint(v);
    if (r >= 2147483647.0) {
        return std::numeric_limits<int32_t>::max();
    }
    if (r <= -2147483648.0) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(r);
}

// The low 16 bits of v as an unsigned number (a Pascal word field): 70000 gives 4464, -1 gives 65535.
inline uint16_t lowWord(int64_t v)
{
    return static_cast<uint16_t>(static_cast<uint64_t>(v) & 0xFFFFu);
}

// The low 8 bits of v as an unsigned number (a Pascal byte field): 300 gives 44, -1 gives 255.
inline uint8_t lowByte(int64_t v)
{
    return static_cast<uint8_t>(static_cast<uint64_t>(v) & 0xFFu);
}

// v clamped to 0..255 (a colour channel and the like).
inline uint8_t saturateByte(int64_t v)
{
    return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Pascal's Write of a double: " 1.5000000000000000E+000" (sign or blank, 17 digits, 3 exponent digits);
// nothing for a NaN or an infinity.
std::optional<std::string> formatDouble(double v);

// Room that putDouble, putSingle and putExtended need at their output.
inline constexpr std::size_t realTextRoom = 40;

// formatDouble, formatSingle and formatExtended of a finite value written at out (realTextRoom bytes of room) without
// an allocation; return the end of the text. The value must be finite.
char* putDouble(char* out, double v);
char* putSingle(char* out, float v);
char* putExtended(char* out, long double v);

// Pascal's Write of a single: " 1.500000000E+00" (10 digits, 2 exponent digits); nothing for a NaN or an infinity.
std::optional<std::string> formatSingle(float v);

// Pascal's Write of an extended (80-bit long double): " 1.50000000000000000000E+0000" (21 digits, 4 exponent
// digits); nothing for a NaN or an infinity.
std::optional<std::string> formatExtended(long double v);

// FormatFloat with the pattern "0", "0.0", "0.00" or "0.000": halves away from zero on the 17-digit decimal
// form of v, the given decimal separator, no grouping, never "-0"; |v| >= 1e17 gives 15 digits with "E"
// ("1E18"); a NaN gives "NaN", infinities "+Inf" and "-Inf".
std::string formatPattern(double v, std::string_view pattern, char decimalSeparator);

// The program's decimal separator in everything it shows, paints and prints: the comma, whatever the locale (the
// program is Polish). Numbers in files do not use it.
inline constexpr char decimalSeparator = ',';

// formatPattern with the program's decimal separator: every number a user reads goes through here.
std::string formatPattern(double v, std::string_view pattern);

// A real token as Readln takes it: [+-] digits [. digits] [E [+-] digits], with ".5" and "1." allowed; a value that
// underflows gives 0 (or -0); nothing for junk, "nan", "inf" or a value beyond the double range.
std::optional<double> parseReal(std::string_view token);

// An integer token as Readln takes it: [+-] then decimal digits, or "$"/"0x" hex, "&" octal, "%" binary (up to
// 64 bits, read as two's complement); nothing for junk or a decimal beyond the int64 range. The caller narrows.
std::optional<int64_t> parseInteger(std::string_view token);

} // namespace platform
