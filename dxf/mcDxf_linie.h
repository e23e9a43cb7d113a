// mcDxf_linie.h: the reader's view of a DXF file in memory: lines (LF, CR LF or CR), and the numbers of a line
// read as the text files read them (first token, rest ignored; strict whole-line integers for the count pass).
#pragma once

#include "platform/numbers.h"

#include <cstdint>
#include <string_view>

namespace mcdxf_wewn {

// Walks the lines of a buffer without copying. Koniec() is the end-of-file test of a text file.
class CzytnikLinii {
  public:
    explicit CzytnikLinii(std::string_view dane, bool poczatekPliku = true)
        : p(dane.data()), koniec(dane.data() + dane.size())
    {
        // A UTF-8 byte-order mark is not part of the first line.
        if (poczatekPliku && dane.size() >= 3 && static_cast<unsigned char>(p[0]) == 0xEF &&
            static_cast<unsigned char>(p[1]) == 0xBB && static_cast<unsigned char>(p[2]) == 0xBF) {
            p += 3;
        }
    }

    bool Koniec() const { return p >= koniec; }
    const char* Pozycja() const { return p; }

    // The next line without its end; false at end of file (reading past the end is an I/O error for the callers).
    bool Nastepna(std::string_view& linia)
    {
        if (p >= koniec) {
            return false;
        }
        const char* s = p;
        while (p < koniec && *p != '\n' && *p != '\r') {
            ++p;
        }
        linia = std::string_view(s, static_cast<size_t>(p - s));
        if (p < koniec) {
            if (*p == '\r' && p + 1 < koniec && p[1] == '\n') {
                p += 2;
            } else {
                ++p;
            }
        }
        return true;
    }

  private:
    const char* p;
    const char* koniec;
};

// The first token of a line, blanks (characters up to 32) around it skipped.
inline std::string_view PierwszySlowo(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= 32) {
        ++i;
    }
    size_t j = i;
    while (j < s.size() && static_cast<unsigned char>(s[j]) > 32) {
        ++j;
    }
    return s.substr(i, j - i);
}

// A whole token as a 32-bit integer, as the text files read integers.
inline bool SlowoNaInt(std::string_view t, int32_t& wynik)
{
    // Group codes are short runs of decimal digits: read those directly, anything else as the text files do.
    if (!t.empty() && t.size() <= 9) {
        int32_t v = 0;
        size_t i = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            v = v * 10 + (t[i] - '0');
            ++i;
        }
        if (i == t.size()) {
            wynik = v;
            return true;
        }
    }
    const auto v = platform::parseInteger(t);
    if (!v || *v < INT32_MIN || *v > INT32_MAX) {
        return false;
    }
    wynik = static_cast<int32_t>(*v);
    return true;
}

// Read pass: an integer at the start of the line, the rest of the line ignored.
inline bool CzytajInt(std::string_view linia, int32_t& wynik)
{
    return SlowoNaInt(PierwszySlowo(linia), wynik);
}

// A whole token as a finite real ("nan" and "inf" are no numbers here).
inline bool SlowoNaReal(std::string_view t, double& wynik)
{
    const auto v = platform::parseReal(t);
    if (!v) {
        return false;
    }
    wynik = *v;
    return true;
}

inline bool CzytajReal(std::string_view linia, double& wynik)
{
    return SlowoNaReal(PierwszySlowo(linia), wynik);
}

// Count pass: the whole line, stripped of characters up to 32 at both ends, must be an integer.
inline bool CzytajIntScisle(std::string_view linia, int32_t& wynik)
{
    size_t i = 0;
    size_t j = linia.size();
    while (i < j && static_cast<unsigned char>(linia[i]) <= 32) {
        ++i;
    }
    while (j > i && static_cast<unsigned char>(linia[j - 1]) <= 32) {
        --j;
    }
    return SlowoNaInt(linia.substr(i, j - i), wynik);
}

} // namespace mcdxf_wewn
