#pragma once

// A host with a tools palette: the shared-panel host of SharedUIFixture.h with a named-workspace
// manager over a preferences folder of the test's own, a creator for the "Tools" panel that
// fills it with the host's tool buttons through a ToolMap, a blank panel kind, and solid PNG
// images for every tool ("<base>_N" and "<base>_R" in colours of their own) so that the screen
// tells which image a button shows.
#include <cairo.h>
#include <stdlib.h>

#include <functional>
#include <map>
#include <optional>

#include "manager/BuiltInWorkspaceProviderBase.h"
#include "manager/Manager.h"
#include "manager/WorkspaceDirs.h"
#include "persistence/FrameBuilder.h"
#include "persistence/WorkspaceBuilder.h"
#include "platform/moxcore/Error.h"
#include "platform/moxui/manager/UI_NodeManager.h"
#include "sharedui/tools/ToolMap.h"
#include "sharedui/tools/ToolPictureButton.h"
#include "sharedui/tools/ToolsTab.h"
#include "tests/moxsharedui/SharedUIFixture.h"
#include "workspace/TabCreator.h"

namespace moxworkspace::testing {

using moxui::testing::RGB;
using sharedui::Tool;
using sharedui::ToolMap;
using sharedui::ToolPictureButton;
using sharedui::ToolsTab;

// A panel that shows nothing of its own.
class BlankPanel : public TabPanel {
public:
    BlankPanel(Workspace* workspace, WorkspaceFrameBase* frame)
        : TabPanel(workspace, frame, false, "Blank", u"Blank", nullptr, false) {}
};

class BlankCreator : public TabCreator {
public:
    BlankCreator() : TabCreator("Blank") {}
    TabPanel* CreateTabPanel(Workspace* workspace, WorkspaceFrameBase* frame) const override {
        return new BlankPanel(workspace, frame);
    }
};

// Two built-in workspaces, each a blank frame with the tools palette along the main window's
// top.
class ToolsBuiltIns : public BuiltInWorkspaceProviderBase {
public:
    explicit ToolsBuiltIns(RectT<long> mainRect) : mMainRect(mainRect) {}
    void GetBuiltInWorkspaceNames(std::vector<UTF16String>& names) override {
        names.push_back(u"Painting");
        names.push_back(u"Reviewing");
    }
    std::unique_ptr<WorkspaceBuilder> NewBuiltInWorkspaceBuilder(UTF16String const&,
                                                                 Workspace& workspace) override {
        auto builder = std::make_unique<WorkspaceBuilder>(workspace, false, false);
        std::unique_ptr<BuilderBase> root = std::make_unique<FrameBuilder>("Blank");
        builder->AddWindow(root, mMainRect, "Tools");
        return builder;
    }

private:
    RectT<long> mMainRect;
};

// The tools of the host: ids, names, image bases and the colours of their images.
struct HostTool {
    long id;
    char16_t const* name;
    char const* base;
    RGB normal;
    RGB rollover;
};

inline std::vector<HostTool> const& HostTools() {
    static std::vector<HostTool> const tools{
        {1, u"Brush", "brush", {200, 30, 30, 255}, {255, 120, 120, 255}},
        {2, u"Marquee", "marquee", {30, 160, 30, 255}, {120, 240, 120, 255}},
        {3, u"Lasso", "lasso", {30, 30, 200, 255}, {120, 120, 255, 255}},
        {4, u"Wand", "wand", {200, 160, 20, 255}, {250, 220, 90, 255}},
        {5, u"Eraser", "eraser", {140, 20, 160, 255}, {220, 110, 240, 255}},
    };
    return tools;
}

class ToolsTest : public SharedUITest {
protected:
    static constexpr long kBrushButton = 101;
    static constexpr long kSelectButton = 102;
    static constexpr long kEraserButton = 103;

    ToolsTest() {
        RegisterImages();
        char const* old = ::getenv("MOX_PREFS_DIR");
        mOldPrefs = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("MOX_PREFS_DIR", (mFolder / "prefs").c_str(), 1);
        workspaceutils::GetWorkspaceDirs(u"", mSavedDir, mArchivedDir, mSettingsFile);
        mWorkspace->RegisterTabCreator(new BlankCreator);
        mWorkspace->RegisterTabCreator(new Creator(this));
        RECT r{};
        GetWindowRect(mHost, &r);
        mProvider = std::make_unique<ToolsBuiltIns>(
            RectT<long>(r.left, r.top, r.right - r.left, r.bottom - r.top));
        mNamed = std::make_unique<Manager>(*mWorkspace, mSavedDir, mArchivedDir, mSettingsFile,
                                           mProvider.get(), /*sizeMainFrame=*/false);
        mNamed->Initialize();
    }
    ~ToolsTest() override {
        mToolMap.reset();
        mNamed.reset();
        if (mOldPrefs) {
            ::setenv("MOX_PREFS_DIR", mOldPrefs->c_str(), 1);
        } else {
            ::unsetenv("MOX_PREFS_DIR");
        }
    }

    // The creator of the host's "Tools" panel: a tools tab filled by the host's function.
    class Creator : public TabCreator {
    public:
        explicit Creator(ToolsTest* test) : TabCreator("Tools"), mTest(test) {}
        TabPanel* CreateTabPanel(Workspace* workspace, WorkspaceFrameBase* frame) const override {
            auto* tab = new ToolsTab(*mTest->mNamed, workspace, frame, true, "Tools", u"Tools",
                                     nullptr, false, nullptr);
            ++mTest->mTabsCreated;
            mTest->mTab = tab;
            mTest->mFill(tab);
            return tab;
        }

    private:
        ToolsTest* mTest;
    };

    // The host's palette: Brush, the selection group (Marquee, Lasso, Wand), Eraser and a
    // separator after them.
    void FillDefault(ToolsTab* tab) {
        boost::intrusive_ptr<ToolPictureButton> brush = NewButton(kBrushButton, 0);
        boost::intrusive_ptr<ToolPictureButton> select = NewButton(kSelectButton, 1);
        select->AddSubTool(NewTool(2));
        select->AddSubTool(NewTool(3));
        boost::intrusive_ptr<ToolPictureButton> eraser = NewButton(kEraserButton, 4);
        for (auto const& button : {brush, select, eraser}) {
            mToolMap->AddButtonToToolTab(tab, button);
            button->NotifyWhenChanged(
                [this, id = button->GetID()](auto*) { mMessages.push_back(id); });
        }
        tab->AddSeparator();
    }

    static boost::intrusive_ptr<Tool> NewTool(std::size_t index) {
        HostTool const& t = HostTools().at(index);
        return boost::intrusive_ptr<Tool>(new Tool(t.id, t.name, t.base));
    }
    static boost::intrusive_ptr<ToolPictureButton> NewButton(long id, std::size_t toolIndex) {
        return boost::intrusive_ptr<ToolPictureButton>(
            new ToolPictureButton(id, NewTool(toolIndex), *Resources(), ImageCache(), false));
    }
    static moxui::ui::ResourceManager const* Resources() {
        return moxui::ui::UI_NodeManager::Get()->GetResourceManager();
    }
    // The host's image cache lives as long as the process, as a host's does.
    static moxui::drawbot::DrawbotImageResourceCache const& ImageCache() {
        static moxui::drawbot::DrawbotImageResourceCache const cache;
        return cache;
    }

    // The palette in a frame of the main window.
    ToolsTab* OpenToolsTab() {
        mWorkspace->NewTabInFocused("Tools");
        win32::automation::PumpUntilIdle();
        return mTab;
    }
    // The palette along the main window's top.
    ToolsTab* OpenToolsBar() {
        Main()->SetStaticElement(moxcore::UTF8String("Tools"), LayoutManager::kInsertTop, true);
        win32::automation::PumpUntilIdle();
        return mTab;
    }

    static RectT<long> ScreenRectOf(moxui::ui::UI_Node const* node) {
        return node->UI_LocalToGlobal(node->UI_GetLocalRect(false));
    }
    static RectT<float> RectOf(moxui::ui::UI_Node const* node) {
        return node->UI_GetLocalRectF(true);
    }
    static void PressAt(RectT<long> const& r) {
        win32::automation::MoveMouse(r.left + r.width / 2, r.top + r.height / 2);
        win32::automation::MouseDown();
        win32::automation::PumpUntilIdle();
    }
    static void Release() {
        win32::automation::MouseUp();
        win32::automation::PumpUntilIdle();
    }
    static void ClickOn(moxui::ui::UI_Node const* node) {
        RectT<long> const r = ScreenRectOf(node);
        win32::automation::ClickAt(r.left + r.width / 2, r.top + r.height / 2);
        win32::automation::PumpUntilIdle();
    }
    static RGB Pixel(cairo_surface_t* shot, long x, long y) {
        return moxui::testing::PixelAt(shot, static_cast<int>(x), static_cast<int>(y));
    }
    static cairo_surface_t* Shot() { return win32::automation::Screenshot(RECT{0, 0, 1920, 1080}); }
    static bool IsColour(RGB const& c, RGB const& want, int tolerance = 2) {
        return moxui::testing::Near(c, want.r, want.g, want.b, tolerance);
    }
    static bool IsTheme(RGB const& c, int themeColour, int tolerance = 2) {
        auto const col = moxui::ui::GetColor(themeColour);
        return moxui::testing::Near(c, moxui::testing::To255(col.red),
                                    moxui::testing::To255(col.green),
                                    moxui::testing::To255(col.blue), tolerance);
    }

    // Runs `call` and expects the core error of `group` and `code`.
    template <typename Call>
    static void ExpectError(Call&& call, long group, long code) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (moxcore::Error const& e) {
            EXPECT_EQ(e.GetGroup(), group);
            EXPECT_EQ(e.GetCode(), code);
        }
    }

    std::unique_ptr<ToolMap> mToolMap = std::make_unique<ToolMap>();
    std::function<void(ToolsTab*)> mFill = [this](ToolsTab* tab) { FillDefault(tab); };
    ToolsTab* mTab = nullptr;
    int mTabsCreated = 0;
    std::vector<long> mMessages;  // the button id of each change message, in order
    std::unique_ptr<ToolsBuiltIns> mProvider;
    std::unique_ptr<Manager> mNamed;

private:
    static void RegisterImages() {
        for (HostTool const& t : HostTools()) {
            RegisterSolidPNG(std::string(t.base) + "_N", t.normal);
            RegisterSolidPNG(std::string(t.base) + "_R", t.rollover);
        }
    }
    static void RegisterSolidPNG(std::string const& name, RGB colour) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
        cairo_t* c = cairo_create(s);
        cairo_set_source_rgb(c, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
        cairo_paint(c);
        cairo_destroy(c);
        std::vector<std::uint8_t> bytes;
        cairo_surface_write_to_png_stream(
            s,
            [](void* closure, unsigned char const* data, unsigned int length) {
                auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
                out->insert(out->end(), data, data + length);
                return CAIRO_STATUS_SUCCESS;
            },
            &bytes);
        cairo_surface_destroy(s);
        moxui::ui::ResourceManager::RegisterBinary(name, "png", std::move(bytes));
    }

    std::optional<std::string> mOldPrefs;
    UTF16String mSavedDir;
    UTF16String mArchivedDir;
    UTF16String mSettingsFile;
};

}  // namespace moxworkspace::testing
