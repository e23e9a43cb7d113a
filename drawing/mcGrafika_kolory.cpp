// mcGrafika_kolory.cpp: the AutoCAD colour palette both ways (the DXF reader's KolorACI, the DXF writers'
// IndeksACI) and the stroke colours of the PDF content.
#include "drawing/mcGrafika.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {
// Colours 1..255 as 0xRRGGBB.
constexpr uint32_t PaletaACI[255] = {
    0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0x000000, 0x808080, 0xC0C0C0, 0xFF0000, 0xFF7F7F,
    0xA50000, 0xA55252, 0x7F0000, 0x7F3F3F, 0x800000, 0x4C2626, 0x260000, 0x261313, 0xFF3F00, 0xFF9F7F, 0xA52900,
    0xA56752, 0x7F1F00, 0x7F4F3F, 0x4C1300, 0x4C2F26, 0x260900, 0x261713, 0xFF7F00, 0xFFBF7F, 0xA55200, 0xA57C52,
    0x7F3F00, 0x7F5F3F, 0x4C2600, 0x4C3926, 0x261300, 0x261C13, 0xFFBF00, 0xFFFBF0, 0xA57C00, 0xA59152, 0x7F5F00,
    0x7F6F3F, 0x4C3900, 0x4C4226, 0x261C00, 0x262113, 0xFFFF00, 0xFFFF7F, 0xA5A500, 0xA5A552, 0x7F7F00, 0x808000,
    0x4C4C00, 0x4C4C26, 0x262600, 0x262613, 0xBFFF00, 0xDFFF7F, 0x7CA500, 0x91A552, 0x5F7F00, 0x6F7F3F, 0x394C00,
    0x424C26, 0x1C2600, 0x212613, 0x7FFF00, 0xBFFF7F, 0x52A500, 0x7CA552, 0x3F7F00, 0x5F7F3F, 0x264C00, 0x394C26,
    0x132600, 0x1C2613, 0x3FFF00, 0x9FFF7F, 0x29A500, 0x67A552, 0x1F7F00, 0x4F7F3F, 0x008000, 0x2F4C26, 0x092600,
    0x172613, 0x00FF00, 0x7FFF7F, 0x00A500, 0x52A552, 0x007F00, 0x3F7F3F, 0x004C00, 0x264C26, 0x002600, 0x132613,
    0x00FF3F, 0x7FFF9F, 0x00A529, 0x52A567, 0x007F1F, 0x3F7F4F, 0x004C13, 0x264C2F, 0x002609, 0x132617, 0x00FF7F,
    0x7FFFBF, 0x00A552, 0x52A57C, 0x007F3F, 0x3F7F5F, 0x004C26, 0x264C39, 0x002613, 0x13261C, 0x00FFBF, 0x7FFFDF,
    0x00A57C, 0xC0DCC0, 0x007F5F, 0x3F7F6F, 0x004C39, 0x264C42, 0x00261C, 0x132621, 0x00FFFF, 0x7FFFFF, 0x00A5A5,
    0x52A5A5, 0x008080, 0x3F7F7F, 0x004C4C, 0x264C4C, 0x002626, 0x132626, 0x00BFFF, 0xA6CAF0, 0x007CA5, 0x5291A5,
    0x005F7F, 0x3F6F7F, 0x00394C, 0x26424C, 0x001C26, 0x132126, 0x007FFF, 0x7FBFFF, 0x0052A5, 0xA0A0A4, 0x003F7F,
    0x3F5F7F, 0x00264C, 0x26394C, 0x001326, 0x131C26, 0x003FFF, 0x7F9FFF, 0x0029A5, 0x5267A5, 0x000080, 0x3F4F7F,
    0x00134C, 0x262F4C, 0x000926, 0x131726, 0x0000FF, 0x7F7FFF, 0x0000A5, 0x5252A5, 0x00007F, 0x3F3F7F, 0x00004C,
    0x26264C, 0x000026, 0x131326, 0x3F00FF, 0x9F7FFF, 0x2900A5, 0x6752A5, 0x1F007F, 0x4F3F7F, 0x13004C, 0x2F264C,
    0x090026, 0x171326, 0x7F00FF, 0xBF7FFF, 0x5200A5, 0x7C52A5, 0x3F007F, 0x5F3F7F, 0x26004C, 0x39264C, 0x130026,
    0x1C1326, 0xBF00FF, 0xDF7FFF, 0x7C00A5, 0x9152A5, 0x5F007F, 0x6F3F7F, 0x39004C, 0x42264C, 0x1C0026, 0x211326,
    0xFF00FF, 0xFF7FFF, 0xA500A5, 0xA552A5, 0x7F007F, 0x7F3F7F, 0x800080, 0x4C264C, 0x260026, 0x261326, 0xFF00BF,
    0xFF7FDF, 0xA5007C, 0xA55291, 0x7F005F, 0x7F3F6F, 0x4C0039, 0x4C2642, 0x26001C, 0x261321, 0xFF007F, 0xFF7FBF,
    0xA50052, 0xA5527C, 0x7F003F, 0x7F3F5F, 0x4C0026, 0x4C2639, 0x260013, 0x26131C, 0xFF003F, 0xFF7F9F, 0xA50029,
    0xA55267, 0x7F001F, 0x7F3F4F, 0x4C0013, 0x4C262F, 0x260009, 0x261317, 0x000000, 0x808080, 0xA0A0A4, 0x898989,
    0xB7B7B7, 0xB3B3B3,
};
} // namespace

namespace {
// 0xRRGGBB as a Windows colour value (red in the lowest byte).
constexpr TColor ZRgb(uint32_t rgb)
{
    return static_cast<TColor>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}
} // namespace

TColor KolorACI(int32_t Kolor)
{
    if (Kolor < 1 || Kolor > 255) {
        return 0;
    }
    return ZRgb(PaletaACI[Kolor - 1]);
}

namespace {
struct TIndeks {
    TColor Kolor;
    uint8_t Indeks;
};

// The palette sorted by colour; where two indices share a colour the lower one is kept, except for the greys that
// the writers take from the later entries; then the extra colours that other programs' files carry.
std::vector<TIndeks> BudujIndeksy()
{
    std::vector<TIndeks> t;
    auto dodaj = [&t](uint32_t rgb, uint8_t indeks) {
        const TColor kolor = ZRgb(rgb);
        auto it = std::find_if(t.begin(), t.end(), [kolor](const TIndeks& e) { return e.Kolor == kolor; });
        if (it == t.end()) {
            t.push_back({kolor, indeks});
        } else {
            it->Indeks = indeks;
        }
    };
    for (int i = 255; i >= 1; --i) {
        dodaj(PaletaACI[i - 1], static_cast<uint8_t>(i));
    }
    constexpr std::pair<uint32_t, uint8_t> wyjatki[] = {
        {0x808080, 251}, {0xA0A0A4, 252}, {0x4C0000, 16},  {0x134C00, 86},  {0x2D2D2D, 251}, {0x7F7F3F, 55},
        {0x4C004C, 216}, {0x5B5B5B, 252}, {0x001F7F, 164}, {0x007F7F, 134}, {0xFFDF7F, 41},  {0x52A591, 123},
        {0x527CA5, 153}, {0x7FDFFF, 141},
    };
    for (const auto& [rgb, indeks] : wyjatki) {
        dodaj(rgb, indeks);
    }
    std::sort(t.begin(), t.end(), [](const TIndeks& a, const TIndeks& b) { return a.Kolor < b.Kolor; });
    return t;
}
} // namespace

uint8_t IndeksACI(TColor Kolor)
{
    static const std::vector<TIndeks> tablica = BudujIndeksy();
    auto it = std::lower_bound(tablica.begin(), tablica.end(), Kolor,
                               [](const TIndeks& e, TColor k) { return e.Kolor < k; });
    return it != tablica.end() && it->Kolor == Kolor ? it->Indeks : 7;
}

std::string KolorPDF(TColor Kolor)
{
    static constexpr std::pair<uint32_t, const char*> tablica[] = {
        {0x000000, "0.0 0.0 0.0"},    {0x800000, "0.5 0.0 0.0"},       {0xFF0000, "1.0 0.0 0.0"},
        {0x008000, "0.0 0.5 0.0"},    {0x808000, "0.5 0.5 0.0"},       {0x00FF00, "0.0 1.0 0.0"},
        {0xFFFF00, "1.0 1.0 0.0"},    {0x000080, "0.0 0.0 0.5"},       {0x800080, "0.5 0.0 0.5"},
        {0x008080, "0.0 0.5 0.5"},    {0x808080, "0.5 0.5 0.5"},       {0xA0A0A4, "0.25 0.25 0.25"},
        {0xC0C0C0, "0.75 0.75 0.75"}, {0xC0DCC0, "0.5 1.0 0.0"},       {0xA6CAF0, "0.5 1.0 1.0"},
        {0xFFFBF0, "1.0 1.0 0.5"},    {0x0000FF, "0.0 0.0 1.0"},       {0xFF00FF, "1.0 0.0 1.0"},
        {0x00FFFF, "0.0 1.0 1.0"},
    };
    for (const auto& [rgb, tekst] : tablica) {
        if (ZRgb(rgb) == Kolor) {
            return std::string(tekst) + " RG";
        }
    }
    return "0.0 0.0 0.0 RG";
}
