#pragma once

// A row of a tool popup menu: a marker when its tool is the selected one, the tool's image,
// name and shortcut. A click on it chooses its tool.
#include <boost/intrusive_ptr.hpp>

#include "platform/moxui/manager/DrawbotImageResourceCache.h"
#include "platform/moxui/manager/ResourceManager.h"
#include "platform/moxui/nodes/UI_SubView.h"
#include "sharedui/tools/Tool.h"

namespace moxworkspace::sharedui {

class ToolPopupMenuButton : public moxui::ui::UI_SubView {
public:
    ToolPopupMenuButton(boost::intrusive_ptr<Tool> tool, bool selected,
                        moxui::ui::ResourceManager const* resources,
                        moxui::drawbot::DrawbotImageResourceCache const* cache);
    ToolPopupMenuButton(ToolPopupMenuButton const&) = delete;
    ToolPopupMenuButton& operator=(ToolPopupMenuButton const&) = delete;

    Tool* GetTool() const { return mTool.get(); }
    bool IsSelected() const { return mSelected; }

    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(moxui::drawbot::Drawbot* drawbot) const override;
    bool UI_DoMouseEvent(moxui::ui::UI_Node* target, moxui::ui::MouseEvent const& event) override;
    bool UI_InvalidateOnMouseOverChange() const override { return true; }
    void UI_SizeChanged(moxcore::RectT<float> const& rect) override;

protected:
    ~ToolPopupMenuButton() override;

private:
    // The tool image for the pointer being over the row or not.
    void UpdateToolImage() const;

    boost::intrusive_ptr<Tool> mTool;
    bool mSelected;
    moxui::ui::ResourceManager const* mResourceManager;
    moxui::drawbot::DrawbotImageResourceCache const* mImageCache;
    mutable moxcore::UTF8String mShownImageName;
};

}  // namespace moxworkspace::sharedui
