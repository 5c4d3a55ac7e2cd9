/*
 * Declares a panel whose rows are fixed at construction: there is no setter, and UI_Draw reads the
 * stored pairs without changing them.
 */
#pragma once

// A properties panel: a grid of names and values with a header row.
#include <utility>
#include <vector>

#include "frames/TabPanel.h"

namespace showcase {

class PropertiesPanel : public moxworkspace::workspace::TabPanel {
public:
    using Property = std::pair<moxcore::UTF16String, moxcore::UTF16String>;

    PropertiesPanel(moxworkspace::workspace::Workspace* workspace,
                    moxworkspace::workspace::WorkspaceFrameBase* frame,
                    moxcore::UTF8String const& type, moxcore::UTF16String const& name,
                    std::vector<Property> properties);

    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(moxui::drawbot::Drawbot* drawbot) const override;

private:
    void DoGetSnapSizes(std::vector<moxcore::PointT<long>>& sizes) const override;

    // Vector order is row order. Duplicate names each get their own row, since nothing looks a
    // property up by its name.
    std::vector<Property> mProperties;
};

}  // namespace showcase
