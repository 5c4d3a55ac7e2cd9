// Restoring a workspace from any bytes, over a live workspace with a few panels. A definition
// that is refused leaves the workspace exactly as it was: saving it gives the same text. One
// that is taken leaves sound split trees, and saving, restoring and saving it again gives the
// same text. Each input starts from the same workspace.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzWorkspace.h"
#include "platform/moxcore/Error.h"
#include "platform/moxcore/PropListXML.h"

using moxfuzz::FuzzCheck;
using moxfuzz::FuzzWorkspace;

namespace {

FuzzWorkspace& Host() {
    static FuzzWorkspace* host = new FuzzWorkspace();
    return *host;
}

void CheckTrees(FuzzWorkspace& host, char const* when) {
    std::string const faults = host.StructureFaults();
    FuzzCheck::That(faults.empty(), when, faults);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    FuzzWorkspace& host = Host();
    moxcore::PropList list;
    try {
        moxcore::proplist::utils::ReadPropList(
            moxcore::UTF8String(reinterpret_cast<char const*>(data), size), list);
    } catch (moxcore::Error const&) {
        return 0;
    }
    std::string const before = host.SaveText();
    try {
        host.Restore(list);
    } catch (moxcore::Error const& e) {
        std::string const after = host.SaveText();
        FuzzCheck::That(after == before, "a refused restore changed the workspace",
                        std::string(e.what()) + "\nbefore:\n" + before + "\nafter:\n" + after);
        CheckTrees(host, "a refused restore left a faulty tree");
        return 0;
    }
    CheckTrees(host, "a restore left a faulty tree");
    std::string const saved = host.SaveText();
    moxcore::PropList again;
    moxcore::proplist::utils::ReadPropList(saved, again);
    host.Restore(again);
    std::string const resaved = host.SaveText();
    FuzzCheck::That(resaved == saved, "saving, restoring and saving gives another text",
                    "first:\n" + saved + "\nsecond:\n" + resaved);
    CheckTrees(host, "a restore of a saved definition left a faulty tree");
    // The next input starts from the same workspace.
    host.Restore(host.Start());
    return 0;
}
