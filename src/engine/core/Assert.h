#pragma once
#include <cstdio>
#include <cstdlib>

/// Checks a precondition the caller is responsible for; the message says what the caller did wrong.
#define ENGINE_ASSERT(cond, message)                                                                        \
    do {                                                                                                    \
        if (!(cond)) {                                                                                      \
            std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__, message, #cond); \
            std::abort();                                                                                   \
        }                                                                                                   \
    } while (0)
