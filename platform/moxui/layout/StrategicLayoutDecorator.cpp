/*
 * Measures a list of items in rows and places them. GetSize and Place both rebuild the rows from
 * the items' current sizes through Rows(), so nothing is cached and an added item counts from the
 * next call. A nested list is an item too, so both calls recurse down the tree.
 */
#include "platform/moxui/layout/StrategicLayoutDecorator.h"

#include <algorithm>

namespace moxui::ui {

LayoutDecorator* StrategicLayoutDecorator::AddDecorator(std::unique_ptr<LayoutDecorator> item) {
    if (!item) {
        return nullptr;
    }
    mItems.push_back(std::move(item));
    return mItems.back().get();
}

std::vector<StrategicLayoutDecorator::Row> StrategicLayoutDecorator::Rows() const {
    std::vector<Row> rows;
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        PointT<float> const s = mItems[i]->GetSize();
        // The first item opens a row whatever its placement, so rows.back() below is valid.
        if (rows.empty() || mItems[i]->GetPlacement() == LayoutPlacement::kBelowPrevious) {
            rows.push_back(Row{i, 0, 0.0f, 0.0f});
        }
        Row& row = rows.back();
        ++row.count;
        row.width += s.x;
        row.height = std::max(row.height, s.y);
    }
    return rows;
}

PointT<float> StrategicLayoutDecorator::GetSize() const {
    PointT<float> size;
    for (Row const& row : Rows()) {
        size.x = std::max(size.x, row.width);
        size.y += row.height;
    }
    return size;
}

void StrategicLayoutDecorator::Place(RectT<float> const& rect) {
    LayoutDecorator::Place(rect);
    float y = rect.top;
    for (Row const& row : Rows()) {
        // A row wider than the rectangle has no spare width; its items keep their sizes and run
        // past the right edge.
        float const spare = std::max(0.0f, rect.width - row.width);
        std::size_t growers = 0;
        for (std::size_t i = row.first; i < row.first + row.count; ++i) {
            growers += mItems[i]->PassesExtraSpace() ? 1 : 0;
        }
        float x = rect.left;
        for (std::size_t i = row.first; i < row.first + row.count; ++i) {
            LayoutDecorator& item = *mItems[i];
            PointT<float> const s = item.GetSize();
            // Growers share the spare equally: in a 100 wide rectangle, items of 30 and 50 that
            // both grow become 40 and 60. The division runs only for a growing item, so growers is
            // at least 1.
            float const width = s.x + (item.PassesExtraSpace() ? spare / growers : 0.0f);
            float top = y;
            if (item.GetAlignment() == LayoutAlignment::kCenter) {
                top = y + (row.height - s.y) / 2.0f;
            } else if (item.GetAlignment() == LayoutAlignment::kBottom) {
                top = y + row.height - s.y;
            }
            item.Place(RectT<float>(x, top, width, s.y));
            x += width;
        }
        y += row.height;
    }
}

}  // namespace moxui::ui
