/*
 * A layout leaf that carries a node: it holds a counted reference to the node, reports the fixed
 * size given at construction, and passes the rectangle chosen by the enclosing layout on as the
 * node's local rectangle.
 */
#pragma once

// Places a node: the node gets the item's rectangle when the layout is applied.
#include <boost/intrusive_ptr.hpp>

#include "platform/moxui/layout/LayoutDecorator.h"
#include "platform/moxui/nodes/UI_Node.h"

namespace moxui::ui {

class NodeLayoutDecorator : public LayoutDecorator {
public:
    NodeLayoutDecorator(boost::intrusive_ptr<UI_Node> node, PointT<float> const& size,
                        LayoutPlacement placement = LayoutPlacement::kBelowPrevious,
                        LayoutAlignment alignment = LayoutAlignment::kTop,
                        bool passExtraSpace = false)
        : LayoutDecorator(size, placement, alignment, passExtraSpace), mNode(std::move(node)) {}

    void Place(RectT<float> const& rect) override {
        LayoutDecorator::Place(rect);
        // A null node is allowed: the item still takes up its size and records its rectangle, like
        // a spacer.
        if (mNode) {
            mNode->UI_SetLocalRectF(rect);
        }
    }
    UI_Node* GetNode() const { return mNode.get(); }

private:
    boost::intrusive_ptr<UI_Node> mNode;
};

}  // namespace moxui::ui
