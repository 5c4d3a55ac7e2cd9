// Building, saving and restoring whole workspaces of 100 and 1000 panels: a split tree of tabbed
// frames that fits the main window, and a tenth of the panels in floating windows of their own.
//
// Restore: a workspace just started (its main window only) restores the definition, pumped
// until idle, painting included; the floor in the same run makes the same native windows with
// the toolkit directly (floating windows, frame windows with their tab wells, panels), places
// them where the restore put them and paints them, with no workspace logic.
//
// Build: the same tree made through the workspace's calls in a workspace just started, pumped
// until idle; the floor is the restore's.
//
// Save: SaveWorkspace and the text of the list it fills; the floor writes the same list's text
// with OutputAsXMLFragment.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/common/FillWindowProc.h"
#include "bench/common/PairedTiming.h"
#include "bench/moxworkspace/BenchFixture.h"
#include "bench/moxworkspace/FillPanel.h"
#include "bench/moxworkspace/FloorFrames.h"
#include "frames/TabPanel.h"
#include "frames/WorkspaceFrame.h"
#include "persistence/WorkspaceDefinition.h"
#include "platform/moxcore/PropList.h"
#include "platform/moxui/windows/OS_Window.h"
#include "platform/win32/Automation.h"
#include "platform/win32/Windows.h"
#include "workspace/TopLevelWindow.h"
#include "workspace/Workspace.h"

namespace automation = win32::automation;
using namespace moxworkspace::workspace;
using moxbench::FloorView;
using moxcore::RectT;

namespace {

constexpr DWORD kHostStyle = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
constexpr DWORD kFloatingStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
constexpr DWORD kFloatingExStyle = WS_EX_TOOLWINDOW;
constexpr DWORD kFrameStyle = WS_CHILD | WS_VISIBLE;
// The main window's client area.
constexpr RECT kClient{10, 10, 1890, 1010};

RECT HostRect() {
    RECT r = kClient;
    AdjustWindowRectEx(&r, kHostStyle & ~WS_VISIBLE, FALSE, 0);
    return r;
}

// What a restore made, as the floor makes it again.
struct WindowShape {
    RectT<long> rect;  // on the screen, outer; unused for the main window
    std::vector<moxbench::FrameShape> frames;
};

class Scene : public moxbench::BenchFixture {
public:
    explicit Scene(int panels) : mPanels(panels) {
        moxbench::RegisterBenchClass(u"BenchHost", &DefWindowProcW);
        RECT const r = HostRect();
        mHost =
            CreateWindowExW(0, u"BenchHost", u"Host", kHostStyle, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
        StartWorkspace();
        Build(panels);
        SaveWorkspace(GetWorkspace(), mDefinition, u"Bench");
        // A restore in a workspace just started, to see what the floor has to make.
        StartWorkspace();
        RestoreWorkspace(GetWorkspace(), mDefinition, true, true, false);
        automation::PumpUntilIdle();
        Record();
        StartFloorHost();
    }
    ~Scene() { ReleaseFloor(); }

    moxcore::PropList const& GetDefinition() const { return mDefinition; }
    std::size_t NativeWindowCount() const {
        std::size_t count = mShapes.size() - 1;
        for (WindowShape const& window : mShapes) {
            for (moxbench::FrameShape const& frame : window.frames) {
                count += 1 + frame.panels.size();
            }
        }
        return count;
    }

    // The measured restore: the definition restored in a workspace just started.
    void Restore() {
        auto const t0 = std::chrono::steady_clock::now();
        RestoreWorkspace(GetWorkspace(), mDefinition, true, true, false);
        mRestoreCallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        automation::PumpUntilIdle();
    }
    // The time spent in RestoreWorkspace itself, before the pump, over all restores.
    double GetRestoreCallSeconds() const { return mRestoreCallSeconds; }

    // The measured build: the same tree made through the workspace's calls in a workspace just
    // started, pumped until idle, painting included.
    void BuildTree() { Build(mPanels); }

    // The floor: the same windows made, placed and painted with the toolkit.
    void Floor() {
        for (std::size_t w = 0; w < mShapes.size(); ++w) {
            WindowShape const& shape = mShapes[w];
            boost::intrusive_ptr<FloorView> window = mFloorHost;
            if (w > 0) {
                window = new FloorView();
                window->UI_CreateWindow(u"", mFloorHost->GetPlatformWindow(false), shape.rect,
                                        kFloatingStyle, kFloatingExStyle);
                mFloating.push_back(window);
            }
            for (moxbench::FrameShape const& frame : shape.frames) {
                mFloorFrames.emplace_back(*window, frame);
            }
            if (w > 0) {
                window->UI_Show(true);
            }
        }
        automation::PumpUntilIdle();
    }

    // Untimed, after each pair: both sides start again from a main window alone.
    void Reset() {
        ReleaseFloor();
        StartFloorHost();
        StartWorkspace();
    }

private:
    void StartWorkspace() {
        BenchFixture::StartWorkspace(mHost);
        automation::PumpUntilIdle();
    }
    void StartFloorHost() {
        RECT const r = HostRect();
        mFloorHost = new FloorView();
        mFloorHost->UI_CreateWindow(u"Floor", nullptr,
                                    RectT<long>(r.left, r.top, r.right - r.left, r.bottom - r.top),
                                    kHostStyle, 0);
        automation::PumpUntilIdle();
    }
    void ReleaseFloor() {
        mFloorFrames.clear();
        mFloating.clear();
        mFloorHost = nullptr;
        automation::PumpUntilIdle();
    }

    // A tenth of the panels in floating windows of one panel each, spread over the screen; the
    // rest three to a frame in a balanced split tree of the main window (frame i splits frame
    // (i - 1) / 2, across and then down by depth).
    void Build(int panels) {
        int const floating = panels / 10;
        moxbench::BuildBalancedTree(*GetWorkspace().GetMainTopLevelWindow(), panels - floating, 3);
        for (int i = 0; i < floating; ++i) {
            RectT<long> const rect(40 + (i * 97) % 1500, 40 + (i * 61) % 800, 320, 220);
            GetWorkspace().AddTopLevelWindow(false, &rect)->CreateRootFrame("fill", true, false);
        }
        automation::PumpUntilIdle();
    }

    void Record() {
        mShapes.clear();
        for (TopLevelWindow* window : GetWorkspace().GetTopLevelWindows()) {
            WindowShape shape;
            shape.rect = window->UI_GetGlobalStructureRect();
            for (unsigned long f = 0; f < window->GetFrameCount(); ++f) {
                shape.frames.push_back(moxbench::RecordFrame(*window->GetFrame(f)));
            }
            mShapes.push_back(std::move(shape));
        }
    }

    HWND mHost = nullptr;
    moxcore::PropList mDefinition;
    std::vector<WindowShape> mShapes;
    boost::intrusive_ptr<FloorView> mFloorHost;
    std::vector<boost::intrusive_ptr<FloorView>> mFloating;
    std::vector<moxbench::FloorFrame> mFloorFrames;
    double mRestoreCallSeconds = 0;
    int mPanels;
};

void BM_RestoreWorkspace(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    // Every timed restore starts from a workspace just started, the first one too.
    scene.Reset();
    moxbench::RunPaired(
        state, [&] { scene.Floor(); }, [&] { scene.Restore(); }, [&] { scene.Reset(); });
    state.counters["panels"] = static_cast<double>(state.range(0));
    state.counters["native_windows"] = static_cast<double>(scene.NativeWindowCount());
    // The share of RestoreWorkspace itself in the measured time; the rest is the pump after it.
    state.counters["restore_call_ms"] =
        scene.GetRestoreCallSeconds() * 1e3 / static_cast<double>(state.iterations());
}

void BM_BuildWorkspace(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    scene.Reset();
    moxbench::RunPaired(
        state, [&] { scene.Floor(); }, [&] { scene.BuildTree(); }, [&] { scene.Reset(); });
    state.counters["panels"] = static_cast<double>(state.range(0));
    state.counters["native_windows"] = static_cast<double>(scene.NativeWindowCount());
}

void BM_SaveWorkspace(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    Workspace const& workspace = scene.GetWorkspace();
    moxcore::PropList const& definition = scene.GetDefinition();
    std::size_t bytes = 0;
    double listSeconds = 0;
    moxbench::RunPaired(
        state,
        [&] {
            moxcore::UTF8String const text = definition.OutputAsXMLFragment();
            benchmark::DoNotOptimize(text.data());
        },
        [&] {
            auto const t0 = std::chrono::steady_clock::now();
            moxcore::PropList list;
            SaveWorkspace(workspace, list, u"Bench");
            listSeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            moxcore::UTF8String const text = list.OutputAsXMLFragment();
            bytes = text.size();
            benchmark::DoNotOptimize(text.data());
        });
    state.counters["panels"] = static_cast<double>(state.range(0));
    state.counters["text_bytes"] = static_cast<double>(bytes);
    // The share of SaveWorkspace itself (filling the list) in the measured time.
    state.counters["save_list_ms"] = listSeconds * 1e3 / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_BuildWorkspace)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWorkspace)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreWorkspace)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
