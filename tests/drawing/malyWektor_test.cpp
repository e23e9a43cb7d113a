// malyWektor_test.cpp: the one-pointer list behaves as a std::vector through growth, copies, moves and reuse.
#include "drawing/malyWektor.h"
#include "drawing/mcTypy.h"

#include <gtest/gtest.h>
#include <vector>

TEST(MalyWektor, FollowsAStdVectorThroughEveryChange)
{
    MalyWektor<DPunkt> m;
    std::vector<DPunkt> v;
    EXPECT_TRUE(m.empty());
    EXPECT_EQ(m.begin(), m.end());
    for (int i = 0; i < 100; ++i) {
        m.push_back(DPunkt{double(i), -double(i), 0.0});
        v.push_back(DPunkt{double(i), -double(i), 0.0});
        // A value of the list itself, pushed while the list grows.
        m.push_back(m[static_cast<size_t>(i) / 2]);
        v.push_back(v[static_cast<size_t>(i) / 2]);
    }
    ASSERT_EQ(m.size(), v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_EQ(m[i].X, v[i].X);
        EXPECT_EQ(m[i].Y, v[i].Y);
    }
    MalyWektor<DPunkt> kopia = m;
    MalyWektor<DPunkt> przeniesiona = std::move(kopia);
    EXPECT_EQ(przeniesiona.size(), v.size());
    EXPECT_TRUE(kopia.empty());
    m.assign(3, DPunkt{7, 8, 0});
    EXPECT_EQ(m.size(), 3u);
    EXPECT_EQ(m.back().Y, 8.0);
    m.clear();
    EXPECT_TRUE(m.empty());

    MalyWektor<float> w = {15.0f, 5.0f};
    EXPECT_EQ(w, (std::vector<float>{15.0f, 5.0f}));
    w = std::vector<float>{1.0f, 2.0f, 3.0f};
    const std::vector<float> jakoWektor = w;
    EXPECT_EQ(jakoWektor, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    w = std::vector<float>{};
    EXPECT_TRUE(w.empty());
    EXPECT_EQ(sizeof(w), sizeof(void*));
}
