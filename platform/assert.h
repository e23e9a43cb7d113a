// assert.h: an always-on check for programming errors (never for bad input, which takes its own path).
#pragma once

namespace platform {
[[noreturn]] void assertionFailed(const char* condition, const char* text, const char* file, int line);
}

#define KWT_ASSERT(cond, text)                                                                                       \
    do {                                                                                                             \
        if (!(cond)) {                                                                                               \
            ::platform::assertionFailed(#cond, text, __FILE__, __LINE__);                                            \
        }                                                                                                            \
    } while (false)
