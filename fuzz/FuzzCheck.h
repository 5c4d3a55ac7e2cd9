#pragma once

// What a fuzz target does when a property it checks does not hold: it says what broke and
// aborts, so that the fuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace moxfuzz {

class FuzzCheck {
public:
    static void That(bool holds, char const* what, std::string const& detail = {}) {
        if (!holds) {
            std::fprintf(stderr, "fuzz check failed: %s\n%s\n", what, detail.c_str());
            std::abort();
        }
    }
};

}  // namespace moxfuzz
