// kodowanie_test.cpp: DXF texts keep a U+FEFF at their start: only the file's first bytes are a byte-order mark.
#include "pomoc.h"

#include <gtest/gtest.h>

using testdxf::Dxf;
using testdxf::Odczyt;

TEST(KodowanieDxf, Utf8TextStartingWithByteOrderMarkKeepsIt)
{
    // A file of AutoCAD 2007 or later (UTF-8), itself starting with a byte-order mark.
    const std::string s =
        "\xEF\xBB\xBF" + Dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1021"}, {0, "ENDSEC"},
                              {0, "SECTION"}, {2, "ENTITIES"}, {0, "TEXT"}, {8, "0"}, {10, "1"}, {20, "2"},
                              {40, "2.5"}, {1, "\xEF\xBB\xBFStudnia Ż"}, {0, "MTEXT"}, {8, "0"}, {10, "1"},
                              {20, "2"}, {40, "2.5"}, {1, "\xEF\xBB\xBFŻ"}, {0, "ENDSEC"}, {0, "EOF"}});
    Odczyt r;
    r.Czytaj(s);
    EXPECT_TRUE(r.komunikaty.empty());
    ASSERT_EQ(r.dxf.Obiekty.Teksty.size(), 1u);
    ASSERT_EQ(r.dxf.Obiekty.MTeksty.size(), 1u);
    EXPECT_EQ(r.dxf.Obiekty.Teksty[0].Tekst, "\xEF\xBB\xBFStudnia Ż");
    EXPECT_EQ(r.dxf.Obiekty.MTeksty[0].Tekst, "\xEF\xBB\xBFŻ");
}
