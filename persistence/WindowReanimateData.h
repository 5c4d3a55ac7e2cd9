#pragma once

// The record the workspace keeps of a removed floating window: every tab type that was in it,
// the live panels that hide when closed, and the window's layout as a stored window definition
// (XML text of a property list, every frame in placeholder form). The record brings the window
// back when one of those panels, or a panel of one of those types, is asked for again.
#include <list>

#include <boost/intrusive_ptr.hpp>

#include "platform/moxcore/RefCountedObject.h"
#include "platform/moxcore/Strings.h"
#include "workspace/Workspace.h"

namespace moxworkspace::workspace {

class LayoutManagerElement;

class Workspace::WindowReanimateData : public moxcore::RefCountedObject {
public:
    using TabTypeList = std::list<moxcore::UTF8String>;

    WindowReanimateData() = default;

    // The record of `window`, whose panels have heard that it closes: its tab types in tree
    // order, and its panels that hide when closed, taken out of their frames.
    static boost::intrusive_ptr<WindowReanimateData> FromWindow(TopLevelWindow& window);

    TabTypeList const& GetRemovedTabTypes() const { return mRemovedTabTypes; }
    TabTypeList& GetRemovedTabTypes() { return mRemovedTabTypes; }
    TabPanelList const& GetHiddenPanels() const { return mHiddenPanels; }
    TabPanelList& GetHiddenPanels() { return mHiddenPanels; }
    // The stored window definition; empty when none was written.
    moxcore::UTF8String const& GetWindowDefinition() const { return mWindowDefinition; }
    void SetWindowDefinition(moxcore::UTF8String definition) {
        mWindowDefinition = std::move(definition);
    }

    bool HoldsTabType(moxcore::UTF8String const& tabType) const;
    bool HoldsPanel(boost::intrusive_ptr<TabPanel> const& panel) const;

protected:
    ~WindowReanimateData() override = default;

private:
    // The tab types of the tree below `node`, first child before second.
    void CollectTabTypes(LayoutManagerElement* node);
    // Takes the frame's visible panels that hide when closed, then its hidden panels.
    void CollectHiddenPanels(WorkspaceFrame& frame);

    TabTypeList mRemovedTabTypes;
    TabPanelList mHiddenPanels;
    moxcore::UTF8String mWindowDefinition;
};

}  // namespace moxworkspace::workspace
