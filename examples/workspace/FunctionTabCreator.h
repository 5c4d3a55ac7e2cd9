#pragma once

// A tab creator that makes its panels through a function, so that a host can register each of
// its panel kinds in one line.
#include <functional>
#include <utility>

#include "frames/TabPanel.h"
#include "workspace/TabCreator.h"

namespace showcase {

class FunctionTabCreator : public moxworkspace::workspace::TabCreator {
public:
    using Make = std::function<moxworkspace::workspace::TabPanel*(
        moxworkspace::workspace::Workspace*, moxworkspace::workspace::WorkspaceFrameBase*)>;

    FunctionTabCreator(moxcore::UTF8String type, Make make)
        : TabCreator(std::move(type)), mMake(std::move(make)) {}

    moxworkspace::workspace::TabPanel* CreateTabPanel(
        moxworkspace::workspace::Workspace* workspace,
        moxworkspace::workspace::WorkspaceFrameBase* frame) const override {
        return mMake(workspace, frame);
    }

private:
    Make mMake;
};

}  // namespace showcase
