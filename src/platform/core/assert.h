// Programmer mistakes: checked in every build, reported with a sentence, then abort.
#pragma once

#include <cstdio>
#include <cstdlib>

// Prints the place, the message and the condition's own text to stderr, then aborts. The do-while
// makes the macro a single statement, so it fits an unbraced if with an else.
#define SKY_ASSERT(cond, message)                                                         \
    do {                                                                                  \
        if (!(cond)) {                                                                    \
            std::fprintf(stderr, "%s:%d: %s (%s)\n", __FILE__, __LINE__, message, #cond); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (false)
