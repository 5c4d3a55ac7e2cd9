// The contract tests' entry point on Windows: GoogleTest's, plus --known-differences, which
// prints the known Wine differences with their reasons.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "tests/win32/KnownWineDifferences.h"

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--known-differences") == 0) {
            for (KnownWineDifference const& known : KnownWineDifferences()) {
                std::printf("%s: %s\n", known.name, known.reason);
            }
            return 0;
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
