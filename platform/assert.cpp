// assert.cpp: reports a broken invariant and stops the program, release builds included.
#include "platform/assert.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
void assertionFailed(const char* condition, const char* text, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, condition, text);
    std::fflush(stderr);
    std::abort();
}
} // namespace platform
