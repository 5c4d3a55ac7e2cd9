// Tab and Shift+Tab: the focus moves to the next or previous node that wants it, in tab
// order (depth first, children by index), within the window, or within the nearest container
// that keeps the focus among its children.
#include <vector>

#include "platform/moxui/manager/UI_NodeManager.h"
#include "platform/moxui/nodes/UI_Container.h"
#include "platform/moxui/nodes/UI_Window.h"

namespace moxui::ui {

namespace {
void CollectShown(UI_Node* node, std::vector<UI_Node*>& out) {
    if (!node->UI_IsShown()) {
        return;
    }
    out.push_back(node);
    if (auto const* children = node->GetChildNodes()) {
        for (auto const& child : *children) {
            CollectShown(child.get(), out);
        }
    }
}

UI_Node* FocusScope(UI_Node* from) {
    UI_Node* scope = from;
    for (UI_Node* n = from; n != nullptr; n = n->UI_GetParentNode()) {
        scope = n;
        UI_Container const* c = n->AsContainer();
        if (n != from && c != nullptr && !c->AllowFocusToAdvanceFromChildren()) {
            break;
        }
        // A top-level window bounds the search.
        if (dynamic_cast<UI_Window*>(n) != nullptr && n->UI_GetParentNode() == nullptr) {
            break;
        }
    }
    return scope;
}
}  // namespace

bool UI_Node::UI_DoAdvanceKeyboardFocus(KeyboardEvent const& event) {
    if (!event.IsActionKeyDown() || !event.CompareCode(KeyboardCode::kKeyTab) ||
        event.GetModKey().HasAny(kModControl | kModAlt)) {
        return false;
    }
    bool const backwards = event.GetModKey().HasAny(kModShift);
    UI_Node* leaf = UI_GetKeyboardFocusLeafNode();
    UI_Node* from = leaf != nullptr ? leaf : this;
    std::vector<UI_Node*> order;
    CollectShown(FocusScope(from), order);
    if (order.empty()) {
        return true;
    }
    long start = -1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == from) {
            start = static_cast<long>(i);
        }
    }
    long const n = static_cast<long>(order.size());
    if (start < 0) {
        start = backwards ? 0 : n - 1;
    }
    for (long step = 1; step <= n; ++step) {
        long const i = ((start + (backwards ? -step : step)) % n + n) % n;
        UI_Node* candidate = order[static_cast<std::size_t>(i)];
        if (candidate->UI_WantsKeyboardFocus() && candidate->UI_IsVisible()) {
            if (candidate != leaf) {
                candidate->UI_GainKeyboardFocus();
            }
            break;
        }
    }
    return true;
}

}  // namespace moxui::ui
