// malyWektor.h: a list of plain values, and a text, held through one pointer. A map holds hundreds of thousands of elements, each
// with lists that are nearly always empty (dash patterns, grip caches): a std::vector takes three pointers for each.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

template <typename T> class MalyWektor {
    static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= 16);

  public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = T*;
    using const_iterator = const T*;
    using reference = T&;
    using const_reference = const T&;

    MalyWektor() = default;
    MalyWektor(std::initializer_list<T> l) { przepisz(l.begin(), l.size()); }
    MalyWektor(const MalyWektor& o) { przepisz(o.data(), o.size()); }
    MalyWektor(MalyWektor&& o) noexcept : mBlok(o.mBlok) { o.mBlok = nullptr; }
    ~MalyWektor() { std::free(mBlok); }

    MalyWektor& operator=(const MalyWektor& o)
    {
        if (this != &o) {
            przepisz(o.data(), o.size());
        }
        return *this;
    }
    MalyWektor& operator=(MalyWektor&& o) noexcept
    {
        if (this != &o) {
            std::free(mBlok);
            mBlok = o.mBlok;
            o.mBlok = nullptr;
        }
        return *this;
    }
    MalyWektor& operator=(std::initializer_list<T> l)
    {
        przepisz(l.begin(), l.size());
        return *this;
    }
    MalyWektor& operator=(const std::vector<T>& v)
    {
        przepisz(v.data(), v.size());
        return *this;
    }
    operator std::vector<T>() const { return std::vector<T>(begin(), end()); }

    size_t size() const { return mBlok ? mBlok->rozmiar : 0; }
    bool empty() const { return size() == 0; }
    T* data() { return mBlok ? mBlok->dane() : nullptr; }
    const T* data() const { return mBlok ? mBlok->dane() : nullptr; }
    T* begin() { return data(); }
    T* end() { return data() + size(); }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size(); }
    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }
    T& front() { return data()[0]; }
    T& back() { return data()[size() - 1]; }
    const T& front() const { return data()[0]; }
    const T& back() const { return data()[size() - 1]; }

    void clear()
    {
        if (mBlok) {
            mBlok->rozmiar = 0;
        }
    }
    void reserve(size_t n)
    {
        if (n > pojemnosc()) {
            przydziel(n);
        }
    }
    void push_back(const T& v)
    {
        if (size() == pojemnosc()) {
            const T kopia = v; // v may lie in this list
            przydziel(std::max<size_t>(4, pojemnosc() * 2));
            mBlok->dane()[mBlok->rozmiar++] = kopia;
            return;
        }
        mBlok->dane()[mBlok->rozmiar++] = v;
    }
    void assign(size_t n, const T& v)
    {
        const T kopia = v;
        reserve(n);
        if (mBlok) {
            std::fill_n(mBlok->dane(), n, kopia);
            mBlok->rozmiar = static_cast<uint32_t>(n);
        }
    }

    friend bool operator==(const MalyWektor& a, const MalyWektor& b) { return rowne(a, b.data(), b.size()); }
    friend bool operator==(const MalyWektor& a, const std::vector<T>& b) { return rowne(a, b.data(), b.size()); }

  private:
    struct alignas(16) Blok {
        uint32_t rozmiar;
        uint32_t pojemnosc;
        T* dane() { return reinterpret_cast<T*>(this + 1); }
    };

    size_t pojemnosc() const { return mBlok ? mBlok->pojemnosc : 0; }

    // Out of line: growing is the cold path. Inlined next to przepisz, GCC 12 follows a block's malloc'd size into
    // the copy without knowing that pojemnosc is that size, and warns of a write past it (-Warray-bounds) that
    // cannot happen.
    [[gnu::noinline]] void przydziel(size_t n)
    {
        Blok* nowy = static_cast<Blok*>(std::malloc(sizeof(Blok) + n * sizeof(T)));
        if (!nowy) {
            throw std::bad_alloc();
        }
        nowy->rozmiar = mBlok ? mBlok->rozmiar : 0;
        nowy->pojemnosc = static_cast<uint32_t>(n);
        if (mBlok) {
            std::memcpy(static_cast<void*>(nowy->dane()), mBlok->dane(), mBlok->rozmiar * sizeof(T));
            std::free(mBlok);
        }
        mBlok = nowy;
    }

    void przepisz(const T* z, size_t n)
    {
        if (n == 0) {
            clear();
            return;
        }
        if (n > pojemnosc()) {
            std::free(mBlok);
            mBlok = nullptr;
            przydziel(n);
        }
        std::memcpy(static_cast<void*>(mBlok->dane()), z, n * sizeof(T));
        mBlok->rozmiar = static_cast<uint32_t>(n);
    }

    static bool rowne(const MalyWektor& a, const T* b, size_t n)
    {
        return a.size() == n && std::equal(a.begin(), a.end(), b);
    }

    Blok* mBlok = nullptr;
};

// A text held through one pointer, for the names an element nearly never has (font, line type); read as a
// std::string.
class MalyNapis {
  public:
    MalyNapis() = default;
    MalyNapis(const MalyNapis& o) { ustaw(o.widok()); }
    MalyNapis(MalyNapis&& o) noexcept : mTekst(o.mTekst) { o.mTekst = nullptr; }
    ~MalyNapis() { std::free(mTekst); }
    MalyNapis& operator=(const MalyNapis& o)
    {
        if (this != &o) {
            ustaw(o.widok());
        }
        return *this;
    }
    MalyNapis& operator=(MalyNapis&& o) noexcept
    {
        if (this != &o) {
            std::free(mTekst);
            mTekst = o.mTekst;
            o.mTekst = nullptr;
        }
        return *this;
    }
    MalyNapis& operator=(std::string_view s)
    {
        ustaw(s);
        return *this;
    }
    MalyNapis& operator=(const std::string& s) { return *this = std::string_view(s); }
    MalyNapis& operator=(const char* s) { return *this = std::string_view(s); }

    operator std::string() const { return std::string(widok()); }
    std::string_view widok() const
    {
        return mTekst ? std::string_view(mTekst + sizeof(uint32_t), dlugosc()) : std::string_view();
    }
    size_t size() const { return mTekst ? dlugosc() : 0; }
    bool empty() const { return size() == 0; }
    void clear() { ustaw({}); }

    friend bool operator==(const MalyNapis& a, const MalyNapis& b) { return a.widok() == b.widok(); }
    friend bool operator==(const MalyNapis& a, std::string_view b) { return a.widok() == b; }
    friend bool operator==(const MalyNapis& a, const char* b) { return a.widok() == std::string_view(b); }
    friend std::ostream& operator<<(std::ostream& o, const MalyNapis& n) { return o << n.widok(); }

  private:
    uint32_t dlugosc() const
    {
        uint32_t n;
        std::memcpy(&n, mTekst, sizeof n);
        return n;
    }
    void ustaw(std::string_view s)
    {
        std::free(mTekst);
        mTekst = nullptr;
        if (s.empty()) {
            return;
        }
        mTekst = static_cast<char*>(std::malloc(sizeof(uint32_t) + s.size() + 1));
        if (!mTekst) {
            throw std::bad_alloc();
        }
        const uint32_t n = static_cast<uint32_t>(s.size());
        std::memcpy(mTekst, &n, sizeof n);
        std::memcpy(mTekst + sizeof n, s.data(), s.size());
        mTekst[sizeof n + s.size()] = '\0';
    }

    char* mTekst = nullptr;
};
