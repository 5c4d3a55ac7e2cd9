#pragma once

// The container nodes a node archive makes (sub-views and transform sub-views): with
// LayoutChildren on, each child that has bindings is placed by them whenever the view's size
// changes. The root of a built tree also carries the drawing supplier it was built with.
#include <map>

#include "platform/moxui/building/NodeBindings.h"
#include "platform/moxui/nodes/UI_TransformSubView.h"

namespace moxui::building {

template <typename Base>
class UI_ArchiveView : public Base {
public:
    UI_ArchiveView() = default;

    void SetLayoutChildren(bool layout) { mLayoutChildren = layout; }
    bool GetLayoutChildren() const { return mLayoutChildren; }
    void SetChildBindings(ui::UI_Node const* child, NodeBindings const& bindings) {
        mBindings[child] = bindings;
    }
    NodeBindings const* GetChildBindings(ui::UI_Node const* child) const {
        auto it = mBindings.find(child);
        return it == mBindings.end() ? nullptr : &it->second;
    }
    void SetDrawSupplier(ui::SupplierInterface const* supplier) { mSupplier = supplier; }

    ui::SupplierInterface const* UI_GetDrawSupplier() const override {
        return mSupplier ? mSupplier : Base::UI_GetDrawSupplier();
    }
    void UI_SizeChanged(moxcore::RectT<float> const& bounds) override {
        if (mLayoutChildren) {
            moxcore::PointT<float> const size(bounds.width, bounds.height);
            auto const children = this->GetChildren();
            for (auto const& child : children) {
                if (NodeBindings const* b = GetChildBindings(child.get())) {
                    child->UI_SetLocalRectF(ApplyBindings(*b, size));
                }
            }
        }
        Base::UI_SizeChanged(bounds);
    }
    void ChildRemoved(ui::UI_Node* node) override {
        mBindings.erase(node);
        Base::ChildRemoved(node);
    }

protected:
    ~UI_ArchiveView() override = default;

private:
    bool mLayoutChildren = false;
    ui::SupplierInterface const* mSupplier = nullptr;
    std::map<ui::UI_Node const*, NodeBindings> mBindings;
};

}  // namespace moxui::building
