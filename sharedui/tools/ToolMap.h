#pragma once

// Finds a host's tool buttons, tools tabs and tools by tool id or button id. The map keeps
// each tab it knows alive, so an entry never points at a tab the workspace has let go.
#include <map>

#include <boost/intrusive_ptr.hpp>

#include "sharedui/tools/Tool.h"

namespace moxworkspace::sharedui {

class ToolPictureButton;
class ToolsTab;

class ToolMap {
public:
    struct ToolData {
        int toolIndex = -1;    // index in the button's sub-tools; -1 in a button entry
        int buttonIndex = -1;  // the button's child index in the tab's tools container
        boost::intrusive_ptr<ToolsTab> tab;
    };

    static constexpr long kSharedUIErrorGroup = 108;
    static constexpr long kInvalidToolMapAccess = 20;
    static constexpr char kInvalidToolMapAccessKey[] =
        "$$$/moxworkspace/sharedui/Error/InvalidToolMapAccess=Invalid tool map access.";

    ToolMap();
    ~ToolMap();
    ToolMap(ToolMap const&) = delete;
    ToolMap& operator=(ToolMap const&) = delete;

    // Adds the button to the tab and registers it and its sub-tools; ids already registered
    // keep their first entry.
    void AddButtonToToolTab(ToolsTab* tab, boost::intrusive_ptr<ToolPictureButton> button);

    // Each look-up of an id that is not registered raises the invalid-access error.
    boost::intrusive_ptr<ToolPictureButton> GetToolButtonFromToolID(long toolID) const;
    boost::intrusive_ptr<ToolPictureButton> GetToolButtonFromToolButtonID(long buttonID) const;
    long GetToolButtonIDFromToolID(long toolID) const;
    ToolsTab* GetToolsTabFromToolID(long toolID) const;
    ToolsTab* GetToolsTabFromToolButtonID(long buttonID) const;
    boost::intrusive_ptr<Tool> GetToolFromToolID(long toolID) const;
    int GetToolIndexFromToolID(long toolID) const;

private:
    void AddToMaps(ToolsTab* tab, ToolPictureButton const& button);
    ToolData FindToolID(long toolID) const;
    ToolData FindToolButtonID(long buttonID) const;
    [[noreturn]] static void ThrowInvalidAccessError();

    std::map<long, ToolData> mByToolID;
    std::map<long, ToolData> mByToolButtonID;
};

}  // namespace moxworkspace::sharedui
