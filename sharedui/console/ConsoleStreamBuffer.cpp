/*
 * Hands each delivered chunk to PostToPanel with a fresh UTF-8 string.
 */
#include "sharedui/console/ConsoleStreamBuffer.h"

namespace moxworkspace::sharedui {

void ConsoleStreamBuffer::Deliver(const char16_t* text) {
    moxcore::UTF8String utf8;
    PostToPanel(text, utf8);
}

}  // namespace moxworkspace::sharedui
