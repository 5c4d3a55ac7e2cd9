#pragma once

// Keeps every definition the tests save when MOX_DUMP_DEFINITIONS names a folder: each text
// goes to a file named after the test and a running number, and each window's stored
// placement to a file of its own beside it. The files seed the fuzz targets' corpora.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "persistence/DefinitionKeys.h"
#include "platform/moxcore/PropList.h"

namespace moxworkspace::testing {

class DefinitionDump {
public:
    static void Keep(moxcore::PropList const& definition) {
        char const* folder = std::getenv("MOX_DUMP_DEFINITIONS");
        if (folder == nullptr || *folder == '\0') {
            return;
        }
        static int sCount = 0;
        std::string const stem =
            std::string(folder) + "/" + TestName() + "-" + std::to_string(sCount++);
        Write(stem + ".xml", definition);
        namespace keys = workspace::definition;
        long windows = 0;
        definition.GetValue(keys::kWindowCountKey, windows);
        for (long i = 0; i < windows && i < 64; ++i) {
            moxcore::PropList const* window = definition.GetSubList(
                keys::NumberedKey(keys::kWindowPrefix, static_cast<unsigned long>(i)));
            moxcore::PropList const* state =
                window != nullptr ? window->GetSubList(keys::kWinStateKey) : nullptr;
            if (state != nullptr) {
                Write(stem + "-state-" + std::to_string(i) + ".xml", *state);
            }
        }
    }

private:
    static std::string TestName() {
        ::testing::TestInfo const* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info != nullptr
                               ? std::string(info->test_suite_name()) + "." + info->name()
                               : std::string("definition");
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        return name;
    }
    static void Write(std::string const& path, moxcore::PropList const& list) {
        std::ofstream(path, std::ios::binary) << list.OutputAsXMLFragment();
    }
};

}  // namespace moxworkspace::testing
