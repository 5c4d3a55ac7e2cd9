#pragma once

// One tab of a tab well: its name and marks. The tab well places it (its local rectangle is in
// the tab well's coordinates) and it paints itself: face (the front tab in the panel colour
// and joined to the panel below), name cut with an ellipsis when short of room, and from the
// right end the close box, the lock box and the multi-pane box when it has them.
#include "platform/moxcore/Strings.h"
#include "platform/moxui/nodes/UI_Node.h"

namespace moxui::controls {

class UI_TabWell;

class UI_TabItem : public ui::UI_Node {
public:
    UI_TabItem(moxcore::UTF16String const& name, bool closable);

    moxcore::UTF16String const& GetName() const { return mName; }
    void SetName(moxcore::UTF16String const& name) { mName = name; }
    bool IsClosable() const { return mClosable; }
    void SetClosable(bool closable) { mClosable = closable; }
    bool IsMultitab() const { return mMultitab; }
    void SetMultitab(bool multitab) { mMultitab = multitab; }
    bool IsLockable() const { return mLockable; }
    void SetLockable(bool lockable) { mLockable = lockable; }
    bool IsLocked() const { return mLocked; }
    void SetLocked(bool locked) { mLocked = locked; }

    // Parts, in the tab's own coordinates; empty when the tab has no such box.
    moxcore::RectT<float> GetCloseBoxRect() const;
    moxcore::RectT<float> GetLockBoxRect() const;
    moxcore::RectT<float> GetMultiPaneBoxRect() const;
    moxcore::RectT<float> GetNameRect() const;
    // The name as drawn in the current width.
    moxcore::UTF16String GetDisplayedName() const;
    // The width the tab wants: its name and boxes.
    float GetNaturalWidth() const;
    // Where a drag holds the tab: the whole tab, on the screen.
    moxcore::RectT<long> GetGlobalGripperRect() const;

    bool IsFront() const;
    UI_TabWell* GetTabWell() const;
    // The box being pressed (drawn pressed): 0 none, 2 close, 8 lock.
    void SetPressedBox(int box);

    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(ui::Drawbot* drawbot) const override;

protected:
    ~UI_TabItem() override;

private:
    float BoxesWidth() const;
    moxcore::RectT<float> BoxAt(int slot) const;
    // The name's width in the tab font; measured again only when the name, the drawing
    // supplier or the font changes, since the tab well asks for it at every layout.
    float NameWidth() const;

    // What the last measure was made with, and its result.
    struct NameMeasure {
        moxcore::UTF16String name;
        ui::SupplierInterface const* supplier = nullptr;
        moxcore::UTF8String font;
        float size = 0.0f;
        float width = 0.0f;
        bool valid = false;
    };

    moxcore::UTF16String mName;
    bool mClosable;
    bool mMultitab = false;
    bool mLockable = false;
    bool mLocked = false;
    int mPressedBox = 0;
    mutable NameMeasure mNameMeasure;
};

}  // namespace moxui::controls
