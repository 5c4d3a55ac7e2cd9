// A first host program: a captioned main window on the virtual desktop with a workspace
// attached, a tool bar on top, a status bar at the bottom, a split tree of tabbed frames and a
// floating tool window. It writes what the screen shows to <folder>/workspace-main.png, and
// keeps its arrangement in <folder>/workspace-demo.xml: saved on exit, restored on start.
//
//   workspace_demo <output folder>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "persistence/WorkspaceDefinition.h"
#include "platform/moxcore/Error.h"
#include "platform/moxcore/PropListXML.h"
#include "platform/moxui/drawing/FontP.h"
#include "platform/moxui/drawing/ThemeColors.h"
#include "platform/win32/Automation.h"
#include "platform/win32/Windows.h"
#include "workspace/TabCreator.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceBorderElement.h"
#include "workspace/WorkspaceUIManager.h"

namespace {

using moxcore::PointT;
using moxcore::RectT;
using moxcore::UTF16String;
using moxcore::UTF8String;
using moxui::drawbot::ColorRGBA;
using namespace moxworkspace::workspace;

// A panel that paints a colour with its name in the middle.
class NamedPanel : public TabPanel {
public:
    NamedPanel(Workspace* workspace, WorkspaceFrameBase* frame, UTF8String const& type,
               UTF16String const& name, ColorRGBA colour)
        : TabPanel(workspace, frame, true, type, name, nullptr, false), mColour(colour) {}

    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(moxui::drawbot::Drawbot* drawbot) const override {
        RectT<float> const bounds = UI_GetLocalRectF(false);
        drawbot->GetSurface()->FillRect(bounds, mColour);
        moxui::drawbot::FontP const font(drawbot->GetSupplier(), "DejaVu Sans", 14.0f);
        drawbot->GetSurface()->DrawText(GetName(), font,
                                        moxui::ui::GetColor(moxui::ui::kColorPanelText), bounds,
                                        moxui::drawbot::TextAlignment::kCenter);
        TabPanel::UI_Draw(drawbot);
    }

private:
    void DoGetSnapSizes(std::vector<PointT<long>>& sizes) const override {
        sizes.push_back(PointT<long>(240, 0));
    }

    ColorRGBA mColour;
};

// A panel of text lines on the edit-field background.
class TextPanel : public TabPanel {
public:
    TextPanel(Workspace* workspace, WorkspaceFrameBase* frame, UTF8String const& type,
              UTF16String const& name, std::vector<UTF16String> lines)
        : TabPanel(workspace, frame, true, type, name, nullptr, false), mLines(std::move(lines)) {}

    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(moxui::drawbot::Drawbot* drawbot) const override {
        RectT<float> const bounds = UI_GetLocalRectF(false);
        moxui::drawbot::SurfaceInterface* const surface = drawbot->GetSurface();
        surface->FillRect(bounds, moxui::ui::GetColor(moxui::ui::kColorEditBackground));
        moxui::drawbot::FontP const font(drawbot->GetSupplier(), "DejaVu Sans Mono", 12.0f);
        float y = bounds.top + 6;
        for (UTF16String const& line : mLines) {
            surface->DrawText(line, font, moxui::ui::GetColor(moxui::ui::kColorPanelText),
                              RectT<float>(bounds.left + 8, y, bounds.width - 16, 18),
                              moxui::drawbot::TextAlignment::kLeft);
            y += 18;
        }
        TabPanel::UI_Draw(drawbot);
    }

private:
    std::vector<UTF16String> mLines;
};

// A bar along a window edge: the tool bar can be torn off, the status bar cannot.
class BarPanel : public TabPanel, public WorkspaceBorderElement {
public:
    BarPanel(Workspace* workspace, WorkspaceFrameBase* frame, UTF8String const& type,
             UTF16String const& text, long height, bool rippable)
        : TabPanel(workspace, frame, false, type, text, nullptr, false),
          mHeight(height),
          mRippable(rippable) {}

    bool IsRippable() const override { return mRippable; }
    bool UI_SupportsDrawbot() const override { return true; }
    void UI_Draw(moxui::drawbot::Drawbot* drawbot) const override {
        RectT<float> const bounds = UI_GetLocalRectF(false);
        moxui::drawbot::SurfaceInterface* const surface = drawbot->GetSurface();
        surface->FillRect(bounds,
                          moxui::ui::GetColor(mRippable ? moxui::ui::kColorToolBarTop
                                                        : moxui::ui::kColorPanelBackground));
        moxui::drawbot::FontP const font(drawbot->GetSupplier(), "DejaVu Sans", 12.0f);
        if (mRippable) {
            // A row of tool buttons.
            for (int i = 0; i < 8; ++i) {
                RectT<float> const button(bounds.left + 6 + i * 30.0f, bounds.top + 3, 24,
                                          bounds.height - 6);
                surface->FillRect(button, moxui::ui::GetColor(moxui::ui::kColorControlFace));
            }
        } else {
            surface->DrawText(
                GetName(), font, moxui::ui::GetColor(moxui::ui::kColorPanelText),
                RectT<float>(bounds.left + 8, bounds.top, bounds.width - 16, bounds.height),
                moxui::drawbot::TextAlignment::kLeft);
        }
        TabPanel::UI_Draw(drawbot);
    }

private:
    void DoGetSnapSizes(std::vector<PointT<long>>& sizes) const override {
        sizes.push_back(PointT<long>(0, mHeight));
    }

    long mHeight;
    bool mRippable;
};

// Makes panels of one type through a function.
class Creator : public TabCreator {
public:
    using Make = std::function<TabPanel*(Workspace*, WorkspaceFrameBase*)>;
    Creator(UTF8String type, Make make) : TabCreator(std::move(type)), mMake(std::move(make)) {}
    TabPanel* CreateTabPanel(Workspace* workspace, WorkspaceFrameBase* frame) const override {
        return mMake(workspace, frame);
    }

private:
    Make mMake;
};

void RegisterPanels(Workspace& workspace) {
    auto named = [&workspace](UTF8String const& type, UTF16String const& name, ColorRGBA colour) {
        workspace.RegisterTabCreator(
            new Creator(type, [=](Workspace* w, WorkspaceFrameBase* f) -> TabPanel* {
                return new NamedPanel(w, f, type, name, colour);
            }));
    };
    named("layers", u"Layers", ColorRGBA(0.80f, 0.86f, 0.95f));
    named("properties", u"Properties", ColorRGBA(0.86f, 0.93f, 0.84f));
    named("swatches", u"Swatches", ColorRGBA(0.97f, 0.90f, 0.80f));
    workspace.RegisterTabCreator(
        new Creator("editor", [](Workspace* w, WorkspaceFrameBase* f) -> TabPanel* {
            return new TextPanel(w, f, "editor", u"main.cpp",
                                 {u"// main.cpp", u"", u"int main() {",
                                  u"    std::cout << \"docked\\n\";", u"    return 0;", u"}"});
        }));
    workspace.RegisterTabCreator(
        new Creator("output", [](Workspace* w, WorkspaceFrameBase* f) -> TabPanel* {
            return new TextPanel(w, f, "output", u"Output",
                                 {u"Build started.", u"Compiling main.cpp", u"Done: 0 errors."});
        }));
    workspace.RegisterTabCreator(
        new Creator("toolbar", [](Workspace* w, WorkspaceFrameBase* f) -> TabPanel* {
            return new BarPanel(w, f, "toolbar", u"Tools", 30, true);
        }));
    workspace.RegisterTabCreator(
        new Creator("statusbar", [](Workspace* w, WorkspaceFrameBase* f) -> TabPanel* {
            return new BarPanel(w, f, "statusbar", u"Ready", 22, false);
        }));
}

void BuildDefaultArrangement(Workspace& workspace) {
    TopLevelWindow* main = workspace.GetMainTopLevelWindow();
    main->SetStaticElement(UTF8String("toolbar"), LayoutManager::kInsertTop, true);
    main->SetStaticElement(UTF8String("statusbar"), LayoutManager::kInsertBottom, true);
    std::vector<UTF8String> left = {"layers", "properties"};
    boost::intrusive_ptr<WorkspaceFrame> root = main->CreateRootFrame(left, true);
    boost::intrusive_ptr<WorkspaceFrame> editor =
        main->AddTabbedFrame(root.get(), UTF8String("editor"), LayoutManager::kInsertRight);
    main->AddTabbedFrame(editor.get(), UTF8String("output"), LayoutManager::kInsertBottom);

    RectT<long> const toolRect(760, 360, 300, 240);
    boost::intrusive_ptr<TopLevelWindow> tools = workspace.AddTopLevelWindow(false, &toolRect);
    tools->CreateRootFrame(UTF8String("swatches"), true, false);
}

// False, leaving the workspace as it was, when there is no saved arrangement or it cannot be
// used.
bool RestoreLastArrangement(Workspace& workspace, std::string const& path) {
    if (!std::filesystem::exists(path)) {
        return false;
    }
    try {
        moxcore::PropList list;
        moxcore::proplist::utils::LoadPropList(path, list);
        return IsCompatibleVersion(list) && RestoreWorkspace(workspace, list, true, true, false);
    } catch (moxcore::Error const& e) {
        std::cerr << "workspace_demo: " << path << ": " << e.what() << std::endl;
        return false;
    }
}

int Run(std::string const& folder) {
    win32::automation::Reset();
    WorkspaceUIManager manager;

    // The host's own main window.
    WNDCLASSW wc{};
    wc.lpfnWndProc = &DefWindowProcW;
    wc.lpszClassName = u"WorkspaceDemoHost";
    RegisterClassW(&wc);
    HWND const host = CreateWindowExW(0, u"WorkspaceDemoHost", u"Workspace demo",
                                      WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 1100, 720, nullptr,
                                      nullptr, nullptr, nullptr);

    Workspace workspace(true);
    workspace.AttachToClientApp(GetModuleHandleW(nullptr), GetModuleHandleW(nullptr), host, nullptr,
                                true);
    RegisterPanels(workspace);

    // The arrangement of the last run comes back; the first run builds the default one.
    std::string const definition = folder + "/workspace-demo.xml";
    bool const restored = RestoreLastArrangement(workspace, definition);
    if (!restored) {
        BuildDefaultArrangement(workspace);
    }
    win32::automation::PumpUntilIdle();
    std::cout << (restored ? "restored " + definition : std::string("built the default layout"))
              << std::endl;

    std::string const path = folder + "/workspace-main.png";
    bool const saved = win32::automation::SaveScreenshotPNG(RECT{0, 0, 1180, 800}, path);
    if (!saved) {
        std::cerr << "workspace_demo: cannot write " << path << std::endl;
        return 1;
    }
    std::cout << "wrote " << path << std::endl;

    // On exit the arrangement is kept for the next run.
    moxcore::PropList list;
    SaveWorkspace(workspace, list, u"");
    moxcore::proplist::utils::SavePropList(definition, list);
    std::cout << "saved " << definition << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: workspace_demo <output folder>" << std::endl;
        return 2;
    }
    try {
        return Run(argv[1]);
    } catch (std::exception const& e) {
        std::cerr << "workspace_demo: " << e.what() << std::endl;
        return 1;
    }
}
