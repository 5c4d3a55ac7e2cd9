// The controls gallery: a captioned window on the virtual desktop with a tab well of five
// tabs, a text edit, buttons and a popup. It clicks a tab and types into the edit as a user
// would, then writes what the screen shows to <folder>/gallery.png.
//
//   gallery <output folder>
#include <iostream>
#include <string>

#include "platform/moxui/controls/UI_Divider.h"
#include "platform/moxui/controls/UI_Popup.h"
#include "platform/moxui/controls/UI_StaticText.h"
#include "platform/moxui/controls/UI_TabWell.h"
#include "platform/moxui/controls/UI_TextButton.h"
#include "platform/moxui/controls/UI_TextEdit.h"
#include "platform/moxui/drawing/ThemeColors.h"
#include "platform/moxui/manager/OS_NodeManager.h"
#include "platform/moxui/windows/OS_Window.h"
#include "platform/win32/Automation.h"
#include "platform/win32/Windows.h"

namespace {

using moxcore::RectT;
using namespace moxui;
using namespace moxui::controls;

// Draws its whole node tree from the root. The background is filled as well, because the controls
// leave gaps between them that nothing else here would paint.
class GalleryWindow : public ui::OS_Window {
public:
    GalleryWindow() { UI_SetNodeID("GalleryWindow"); }
    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(ui::Drawbot* drawbot) const override {
        UI_DispatchDrawFromRoot(drawbot, ui::GetColor(ui::kColorPanelBackground),
                                /*fillBackground=*/true);
    }
};

// Gives the node its rectangle and shows it before it joins the parent, then returns it so the
// caller can go on setting it up. Callers wrap a new control in an intrusive_ptr themselves, as T
// can't be deduced from a raw pointer.
template <typename T>
boost::intrusive_ptr<T> Place(ui::UI_Container* parent, boost::intrusive_ptr<T> node,
                              RectT<float> const& rect) {
    node->UI_SetLocalRectF(rect);
    node->UI_Show(true);
    parent->ChildPushBack(node);
    return node;
}

int Run(std::string const& folder) {
    win32::automation::Reset();
    // Declared before the window, so it is destroyed after it.
    ui::OS_NodeManager manager;
    boost::intrusive_ptr<GalleryWindow> window(new GalleryWindow());
    window->UI_CreateWindow(u"Controls gallery", nullptr, RectT<long>(60, 60, 640, 400),
                            WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0);

    // The tab well fronts the tab the user presses and shows which one is in front.
    boost::intrusive_ptr<UI_StaticText> status(new UI_StaticText(u"", kAlignLeftTop));
    // Declared apart from its creation because the callback captures it by reference. The callback
    // must not run before the assignment below is done, as `well` is still null until then.
    boost::intrusive_ptr<UI_TabWell> well;
    well = new UI_TabWell(
        [&well, &status](TabItemAction action, unsigned long index, RectT<long> const*) {
            // A left press and a context click both bring the tab to the front; the status text
            // changes only on the show action.
            if (action == kTabActionPress || action == kTabActionContextClick) {
                well->SetFrontmost(static_cast<long>(index));
            } else if (action == kTabActionShowPanel) {
                status->SetText(u"Front tab: " + well->GetTabItem(index)->GetName());
            } else if (action == kTabActionLock) {
                // Toggles: a locked tab is unlocked and the other way round.
                well->SetLocked(index, !well->GetTabItem(index)->IsLocked());
            }
        },
        /*withFlyout=*/true);
    char16_t const* const names[] = {u"Layers", u"Properties", u"Console",
                                     u"A panel with a rather long name", u"Tools"};
    for (unsigned long i = 0; i < 5; ++i) {
        // Only index 2, "Console", gets no close button; it is also the one made lockable and
        // locked below.
        well->AddTab(i, names[i], /*closable=*/i != 2, /*layoutNow=*/true);
    }
    well->SetLockable(2, true);
    well->SetLocked(2, true);
    well->SetMultitab(1, true);
    // The height is asked for once the tabs are in and for the width the well will get, since tabs
    // can wrap onto more rows.
    Place(window.get(), well,
          RectT<float>(0, 0, 640, static_cast<float>(well->GetTabWellHeight(640))));
    well->SetFrontmost(0);

    // The controls below are placed relative to this, 12 pixels under the well, so they move down
    // with it: a well 30 high gives a top of 42 and puts the "Name:" row at 74.
    float const top = static_cast<float>(well->GetTabWellHeight(640)) + 12.0f;
    Place(window.get(), status, RectT<float>(16, top, 400, 19));
    Place(window.get(), boost::intrusive_ptr<UI_StaticText>(new UI_StaticText(u"Name:")),
          RectT<float>(16, top + 32, 60, 19));
    auto edit = Place(window.get(), boost::intrusive_ptr<UI_TextEdit>(new UI_TextEdit(17, 0)),
                      RectT<float>(80, top + 32, 300, 20));
    auto popup = Place(window.get(), boost::intrusive_ptr<UI_Popup>(new UI_Popup(kPopupTypeValue)),
                       RectT<float>(400, top + 32, 200, 20));
    popup->SetItems({u"Essentials", u"Painting", u"Typography", u"", u"New Workspace..."});
    popup->SetItemCheckStyle(kCheckStyleValue);
    popup->SetValue(1);
    Place(window.get(), boost::intrusive_ptr<UI_Divider>(new UI_Divider()),
          RectT<float>(16, top + 68, 608, 2));
    auto notes = Place(window.get(),
                       boost::intrusive_ptr<UI_TextEdit>(new UI_TextEdit(
                           kTextEditMultiLine | kTextEditScrollBar | kTextEditWantsFocus, 0)),
                       RectT<float>(16, top + 82, 608, 170));
    notes->SetValue(
        u"A multi-line text edit.\r\nLines end in CR LF or LF.\nThe tab well wraps its "
        u"tabs onto more rows when the window is narrow.");
    auto clear =
        Place(window.get(), boost::intrusive_ptr<UI_TextButton>(new UI_TextButton(u"Clear")),
              RectT<float>(570, top + 262, 54, 19));
    Place(window.get(), boost::intrusive_ptr<UI_TextButton>(new UI_TextButton(u"Help")),
          RectT<float>(504, top + 262, 54, 19));
    // Holds a reference to the local `edit`, which is good until Run returns. The script below
    // never presses this button, so the typed text stays for the picture.
    clear->NotifyWhenChanged([&edit](UI_ControlChangedMessage*) { edit->SetValue(u""); });
    win32::automation::PumpUntilIdle();

    // A user clicks the fourth tab and types a name into the edit.
    RectT<long> const tab = well->GetTabItem(3)->GetGlobalGripperRect();
    win32::automation::ClickAt(static_cast<LONG>(tab.left + 20), static_cast<LONG>(tab.top + 8));
    win32::automation::PumpUntilIdle();
    // The edit's rectangle is converted to the screen, where the pointer works.
    RectT<long> const field = edit->UI_LocalToGlobal(edit->UI_GetLocalRect(false));
    win32::automation::ClickAt(static_cast<LONG>(field.left + 10),
                               static_cast<LONG>(field.top + 10));
    win32::automation::PumpUntilIdle();
    // The call names no target, so the click into the edit before it decides where the text goes.
    // The pump after it lets the keys be handled before the picture is taken.
    win32::automation::TypeText(u"Hello, gallery!");
    win32::automation::PumpUntilIdle();

    // The window was asked for at 60, 60 with 640 x 400, so this leaves 20 pixels around it on the
    // left, top and right and 40 below.
    RECT const area{40, 40, 720, 500};
    std::string const path = folder + "/gallery.png";
    // The result is kept rather than acted on at once, so the state is printed and the window
    // closed even when saving fails.
    bool const saved = win32::automation::SaveScreenshotPNG(area, path);
    // The controls are read while the window is still open.
    std::cout << "front tab " << well->GetFrontmost() << ", edit \""
              << moxcore::UTF16to8(edit->GetValue()) << "\"" << std::endl;
    window->UI_CloseWindow();
    if (!saved) {
        std::cerr << "gallery: cannot write " << path << std::endl;
        return 1;
    }
    std::cout << "wrote " << path << std::endl;
    return 0;
}

}  // namespace

// Exit codes: 2 for a wrong call, 1 for an exception or a picture that could not be saved, 0
// otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: gallery <output folder>" << std::endl;
        return 2;
    }
    try {
        return Run(argv[1]);
    } catch (std::exception const& e) {
        std::cerr << "gallery: " << e.what() << std::endl;
        return 1;
    }
}
