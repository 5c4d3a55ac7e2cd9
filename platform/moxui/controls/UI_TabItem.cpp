/*
 * Lays out, measures and paints one tab. The boxes are packed into equal slots from the right end
 * and the name gets the room that remains; drawing uses the same rectangle methods that callers
 * do, so the marks appear where they are reported. GetNaturalWidth runs the layout the other way,
 * from the name's width and the boxes to the width of the tab. Whether the tab is in front is not
 * stored here but asked of the parent tab well each time.
 */
#include "platform/moxui/controls/UI_TabItem.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "platform/moxui/controls/TextTruncation.h"
#include "platform/moxui/controls/UI_TabWell.h"
#include "platform/moxui/drawing/PictureCache.h"
#include "platform/moxui/drawing/ThemeColors.h"

namespace moxui::controls {

namespace {
// The padding applies at both ends of the tab. A box and its gap make a slot of 14 pixels.
constexpr float kPadding = 8.0f;
constexpr float kBoxSize = 11.0f;
constexpr float kBoxGap = 3.0f;

// Measuring, cutting and drawing the name share this font, so that a width found by one holds for
// the others.
drawbot::FontP TabFont(ui::UI_Node const& node) {
    return drawbot::FontP(node.UI_GetDrawSupplier(), ui::kTextStyleSmall);
}
}  // namespace

UI_TabItem::UI_TabItem(moxcore::UTF16String const& name, bool closable)
    : mName(name), mClosable(closable) {
    UI_SetNodeID("UI_TabItem");
}

UI_TabItem::~UI_TabItem() = default;

UI_TabWell* UI_TabItem::GetTabWell() const {
    // Null when the tab has no parent or the parent is no tab well; callers must check.
    return dynamic_cast<UI_TabWell*>(UI_GetParentNode());
}

bool UI_TabItem::IsFront() const {
    UI_TabWell const* well = GetTabWell();
    // The validity check has to come before the cast, which would turn a negative index into a
    // huge one.
    return well != nullptr && well->FrontmostIsValid() &&
           well->GetTabItem(static_cast<unsigned long>(well->GetFrontmost())) == this;
}

void UI_TabItem::SetPressedBox(int box) {
    if (box != mPressedBox) {
        mPressedBox = box;
        UI_Invalidate();
    }
}

float UI_TabItem::BoxesWidth() const {
    int const boxes = (mClosable ? 1 : 0) + (mLockable ? 1 : 0) + (mMultitab ? 1 : 0);
    return static_cast<float>(boxes) * (kBoxSize + kBoxGap);
}

// Slot 0 is the rightmost box.
moxcore::RectT<float> UI_TabItem::BoxAt(int slot) const {
    moxcore::RectT<float> const r = UI_GetLocalRectF(false);
    // Adding the gap cancels the one that slot 0 would leave at its right, so the last box ends
    // exactly at the padding. In a tab 100 wide, slot 0 covers 81 to 92 and slot 1 covers 67 to
    // 78.
    float const right = r.GetRight() - kPadding + kBoxGap;
    float const left = right - static_cast<float>(slot + 1) * (kBoxSize + kBoxGap);
    // Rounding down keeps the top on a whole pixel: in a tab 20 high that starts at 0, 4.5 becomes
    // 4.
    return moxcore::RectT<float>(left, std::floor(r.top + (r.height - kBoxSize) / 2.0f), kBoxSize,
                                 kBoxSize);
}

moxcore::RectT<float> UI_TabItem::GetCloseBoxRect() const {
    return mClosable ? BoxAt(0) : moxcore::RectT<float>();
}
moxcore::RectT<float> UI_TabItem::GetLockBoxRect() const {
    return mLockable ? BoxAt(mClosable ? 1 : 0) : moxcore::RectT<float>();
}
moxcore::RectT<float> UI_TabItem::GetMultiPaneBoxRect() const {
    // Each box counts the ones present to its right, so a missing box leaves no hole: with neither
    // close nor lock box, this one takes slot 0.
    return mMultitab ? BoxAt((mClosable ? 1 : 0) + (mLockable ? 1 : 0)) : moxcore::RectT<float>();
}

moxcore::RectT<float> UI_TabItem::GetNameRect() const {
    moxcore::RectT<float> const r = UI_GetLocalRectF(false);
    // A tab 100 wide with a close box leaves 100 - 16 - 14 = 70 for the name, which ends at 78,
    // three pixels before the box. A tab too narrow for its boxes gets width 0 instead of a
    // negative one.
    return moxcore::RectT<float>(r.left + kPadding, r.top,
                                 std::max(0.0f, r.width - 2 * kPadding - BoxesWidth()), r.height);
}

moxcore::UTF16String UI_TabItem::GetDisplayedName() const {
    return TruncateText(mName, TabFont(*this), GetNameRect().width, kTruncateEndEllipsis);
}

float UI_TabItem::GetNaturalWidth() const {
    // Rounding up leaves the whole name room: a name 40.3 wide with a close box asks for 41 + 16 +
    // 14 = 71, and GetNameRect then gives back 41.
    return std::ceil(NameWidth()) + 2 * kPadding + BoxesWidth();
}

float UI_TabItem::NameWidth() const {
    ui::SupplierInterface const* const supplier = UI_GetDrawSupplier();
    moxcore::UTF8String const font = ui::GetFontName(ui::kTextStyleSmall);
    float const size = ui::GetFontSize(ui::kTextStyleSmall);
    NameMeasure& m = mNameMeasure;
    // The valid flag forces the first measure, since the default record could otherwise match an
    // empty name. Whatever else comes to affect the width must join this comparison, or an old
    // width would be returned.
    if (!m.valid || m.supplier != supplier || m.size != size || m.font != font || m.name != mName) {
        m.width = TabFont(*this).GetTextWidth(mName);
        m.name = mName;
        m.supplier = supplier;
        m.font = font;
        m.size = size;
        m.valid = true;
    }
    return m.width;
}

moxcore::RectT<long> UI_TabItem::GetGlobalGripperRect() const {
    return UI_LocalToGlobal(UI_GetLocalRect(false));
}

void UI_TabItem::UI_Draw(ui::Drawbot* drawbot) const {
    drawbot::SurfaceInterface* s = drawbot->GetSurface();
    moxcore::RectT<float> const r = UI_GetLocalRectF(false);
    bool const front = IsFront();
    // The front tab reaches down to the panel; back tabs stop a pixel above the well's edge.
    moxcore::RectT<float> const face(r.left, r.top, r.width, r.height - (front ? 0.0f : 1.0f));
    s->FillRect(face,
                ui::GetColor(front ? ui::kColorPanelBackground : ui::kColorControlFacePressed));
    // The outline and the close box are the same at every repaint of a tab of this size:
    // drawn through kept pictures.
    drawbot::ColorRGBA const outlineColor = ui::GetColor(ui::kColorControlOutline);
    // The key must hold each value the picture varies with. The face height differs by one between
    // front and back tabs, so they get separate pictures, and a new outline colour gets its own.
    std::string const key =
        drawbot::PictureCache::Key("UI_TabItem edge", r.width, face.height, outlineColor);
    s->DrawPicture(key, r, [&](drawbot::SurfaceInterface* on) {
        drawbot::PathP edge;
        // The path runs up the left side, across the top and down the right, and is not closed, so
        // no line is drawn between the tab and the panel.
        edge.MoveTo({r.left + 0.5f, face.GetBottom()})
            .LineTo({r.left + 0.5f, r.top + 0.5f})
            .LineTo({r.GetRight() - 0.5f, r.top + 0.5f})
            .LineTo({r.GetRight() - 0.5f, face.GetBottom()});
        on->StrokePath(edge, drawbot::PenP(outlineColor, 1.0f));
    });
    drawbot::FontP const font = TabFont(*this);
    s->DrawText(GetDisplayedName(), font, ui::GetColor(ui::kColorPanelText), GetNameRect(),
                drawbot::TextAlignment::kLeft);
    drawbot::ColorRGBA const mark = ui::GetColor(ui::kColorPanelText);
    if (mClosable) {
        moxcore::RectT<float> const b = GetCloseBoxRect();
        // The pressed background is painted outside the kept picture, so one cross serves both
        // states.
        if (mPressedBox == 2) {
            s->FillRect(b, ui::GetColor(ui::kColorWindowBackground));
        }
        std::string const crossKey =
            drawbot::PictureCache::Key("UI_TabItem close", b.width, b.height, mark);
        s->DrawPicture(crossKey, b, [&](drawbot::SurfaceInterface* on) {
            drawbot::PathP x;
            x.MoveTo({b.left + 3, b.top + 3}).LineTo({b.GetRight() - 3, b.GetBottom() - 3});
            x.MoveTo({b.GetRight() - 3, b.top + 3}).LineTo({b.left + 3, b.GetBottom() - 3});
            on->StrokePath(x, drawbot::PenP(mark, 1.5f));
        });
    }
    if (mLockable) {
        moxcore::RectT<float> const b = GetLockBoxRect();
        if (mPressedBox == 8) {
            s->FillRect(b, ui::GetColor(ui::kColorWindowBackground));
        }
        // A padlock: the shackle above a body that is filled when locked.
        moxcore::RectT<float> const body(b.left + 2, b.top + 5, b.width - 4, b.height - 6);
        drawbot::PathP shackle;
        // In a box 11 pixels square the body's top is at 5. Locked, the right leg comes down to
        // it; unlocked, the leg moves outward and stops at 4, so the shackle hangs open.
        shackle.MoveTo({b.left + 3.5f, body.top})
            .LineTo({b.left + 3.5f, b.top + 2.5f})
            .LineTo({b.GetRight() - (mLocked ? 3.5f : 1.0f), b.top + 2.5f})
            .LineTo({b.GetRight() - (mLocked ? 3.5f : 1.0f), mLocked ? body.top : b.top + 4.0f});
        s->StrokePath(shackle, drawbot::PenP(mark, 1.0f));
        if (mLocked) {
            s->FillRect(body, mark);
        } else {
            s->StrokeRect(moxcore::RectT<float>(body.left + 0.5f, body.top + 0.5f, body.width - 1,
                                                body.height - 1),
                          drawbot::PenP(mark, 1.0f));
        }
    }
    if (mMultitab) {
        // Two panes side by side.
        moxcore::RectT<float> const b = GetMultiPaneBoxRect();
        drawbot::PenP const pen(mark, 1.0f);
        // The panes span 1.5 to 5.5 and 5.5 to 9.5, so they share the middle line.
        s->StrokeRect(moxcore::RectT<float>(b.left + 1.5f, b.top + 2.5f, 4, b.height - 5), pen);
        s->StrokeRect(moxcore::RectT<float>(b.left + 5.5f, b.top + 2.5f, 4, b.height - 5), pen);
    }
}

}  // namespace moxui::controls
