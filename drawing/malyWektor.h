// malyWektor.h: a list of plain values held through one pointer. A map holds hundreds of thousands of elements, each
// with lists that are nearly always empty (dash patterns, grip caches): a std::vector takes three pointers for each.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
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

    void przydziel(size_t n)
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
