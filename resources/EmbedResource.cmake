# Writes a C++ source that holds the bytes of a file and registers them with the toolkit's
# resource manager under a name and type.
# Arguments: INPUT, OUTPUT, NAME, TYPE, SYMBOL.
file(READ "${INPUT}" content HEX)
string(LENGTH "${content}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${content}")
string(REGEX REPLACE "(0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],)" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}"
"// Generated from ${NAME}.${TYPE} by EmbedResource.cmake; edit the source file instead.
#include <cstddef>
#include <cstdint>
#include <vector>

#include \"platform/moxui/manager/ResourceManager.h\"

namespace moxworkspace::resources {

namespace {
constexpr std::uint8_t kData[] = {
    ${bytes}};
}  // namespace

std::size_t ${SYMBOL}Size() {
    return ${byte_count};
}

void Register${SYMBOL}() {
    moxui::ui::ResourceManager::RegisterBinary(
        \"${NAME}\", \"${TYPE}\", std::vector<std::uint8_t>(kData, kData + ${byte_count}));
}

}  // namespace moxworkspace::resources
")
