#pragma once

// The property-list reader as it stood before it checked the text against XML's rules
// (encoding, references, attributes, what stands outside the document element): kept unchanged
// as the baseline that measures what those checks cost.
#include "platform/moxcore/PropList.h"

namespace moxbench {

void ReadPropListWithoutXMLChecks(moxcore::UTF8String const& text, moxcore::PropList& list);

}  // namespace moxbench
