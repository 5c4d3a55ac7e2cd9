// Reading a property list from any bytes: a read either fails with the core library's error and
// leaves the list it was given as it was, or gives a list whose own XML reads back to the same
// list.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzCheck.h"
#include "platform/moxcore/Error.h"
#include "platform/moxcore/PropList.h"
#include "platform/moxcore/PropListXML.h"

using moxcore::PropList;
using moxcore::UTF8String;
using moxcore::proplist::utils::ReadPropList;
using moxcore::proplist::utils::WritePropListXML;
using moxfuzz::FuzzCheck;

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    UTF8String const text(reinterpret_cast<char const*>(data), size);
    PropList list;
    list.SetValue("before", 1L);
    PropList const before = list;
    try {
        ReadPropList(text, list);
    } catch (moxcore::Error const&) {
        FuzzCheck::That(list == before, "a failed read changed the list");
        return 0;
    }
    UTF8String written;
    try {
        WritePropListXML(list, written, /*withDeclaration=*/true);
    } catch (moxcore::Error const& e) {
        FuzzCheck::That(false, "a list that was read cannot be written", e.what());
    }
    PropList again;
    try {
        ReadPropList(written, again);
    } catch (moxcore::Error const& e) {
        FuzzCheck::That(false, "the written text of a list does not read",
                        e.what() + ("\n" + written));
    }
    FuzzCheck::That(again == list, "a list written and read back differs", written);
    return 0;
}
