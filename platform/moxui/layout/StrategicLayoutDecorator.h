#pragma once

// A list of layout items arranged in rows (see LayoutDecorator); itself an item, so lists nest.
// Its size is the widest row by the rows' heights added up.
#include <memory>
#include <vector>

#include "platform/moxui/layout/LayoutDecorator.h"

namespace moxui::ui {

class StrategicLayoutDecorator : public LayoutDecorator {
public:
    explicit StrategicLayoutDecorator(LayoutPlacement placement = LayoutPlacement::kBelowPrevious,
                                      LayoutAlignment alignment = LayoutAlignment::kTop,
                                      bool passExtraSpace = true)
        : LayoutDecorator(PointT<float>(), placement, alignment, passExtraSpace) {}

    // Appends an item; the list owns it. Returns it for further set-up.
    LayoutDecorator* AddDecorator(std::unique_ptr<LayoutDecorator> item);
    std::size_t GetCount() const { return mItems.size(); }
    bool IsEmpty() const { return mItems.empty(); }

    PointT<float> GetSize() const override;
    void Place(RectT<float> const& rect) override;

private:
    struct Row {
        std::size_t first;
        std::size_t count;
        float width;
        float height;
    };
    std::vector<Row> Rows() const;

    std::vector<std::unique_ptr<LayoutDecorator>> mItems;
};

}  // namespace moxui::ui
