// assert_test.cpp: KWT_ASSERT stops the program with its text.
#include "platform/assert.h"

#include <gtest/gtest.h>

TEST(AssertDeathTest, FailedCheckAbortsWithItsText)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(KWT_ASSERT(1 + 1 == 3, "arithmetic"), "arithmetic");
}
