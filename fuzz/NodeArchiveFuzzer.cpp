// Building a node tree from any node archive bytes. The builder either refuses the archive
// whole with the core library's error, or builds a tree whose root lays its children out at
// any size, and a second build of the same archive gives a tree of the same shape.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "fuzz/FuzzCheck.h"
#include "platform/moxcore/Error.h"
#include "platform/moxui/building/UI_NodeBuilder.h"
#include "platform/moxui/manager/OS_NodeManager.h"
#include "platform/moxui/nodes/UI_Container.h"
#include "platform/win32/Automation.h"

using moxcore::RectT;
using moxfuzz::FuzzCheck;
using moxui::building::UI_NodeBuilder;
using moxui::ui::UI_Node;

namespace {

// The node manager the controls need, made once over a fresh desktop.
void StartToolkit() {
    static moxui::ui::OS_NodeManager* manager = [] {
        win32::automation::Reset();
        return new moxui::ui::OS_NodeManager();
    }();
    (void)manager;
}

// The tree's shape: its nodes' IDs in tree order.
std::string Shape(UI_Node const* node) {
    std::string shape = "(" + node->UI_GetNodeID();
    if (auto const* container = dynamic_cast<moxui::ui::UI_Container const*>(node)) {
        for (auto const& child : container->GetChildren()) {
            shape += Shape(child.get());
        }
    }
    return shape + ")";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    StartToolkit();
    std::unique_ptr<UI_NodeBuilder> builder;
    try {
        builder = std::make_unique<UI_NodeBuilder>(
            moxcore::UTF8String(reinterpret_cast<char const*>(data), size));
    } catch (moxcore::Error const&) {
        return 0;
    }
    std::map<moxcore::UTF8String, UI_Node*> nodes;
    boost::intrusive_ptr<UI_Node> const root = builder->Build(nullptr, nodes);
    FuzzCheck::That(root != nullptr, "an archive that was taken built no tree");
    for (auto const& [id, node] : nodes) {
        FuzzCheck::That(node != nullptr && node->UI_GetNodeID() == id,
                        "a reported node does not carry its ID", id);
    }
    RectT<long> const design = root->UI_GetLocalRect(false);
    for (RectT<long> const& r : {RectT<long>(0, 0, design.width * 2 + 1, design.height * 2 + 1),
                                 RectT<long>(0, 0, 0, 0), design}) {
        root->UI_SetLocalRect(r);
    }
    boost::intrusive_ptr<UI_Node> const again = builder->Build(nullptr);
    FuzzCheck::That(Shape(again.get()) == Shape(root.get()),
                    "two builds of one archive differ in shape");
    return 0;
}
