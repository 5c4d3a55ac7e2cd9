// Timers on the virtual clock: exact firing orders and schedules, which only a clock that moves
// when told can promise. The contract cases (contract/TimersContractTest.cpp) hold on real time.
#include "tests/win32/Win32TestFixture.h"

namespace {

class VirtualClockTimersTest : public Win32Test {};

std::vector<UINT_PTR>* gProcFired = nullptr;

void CALLBACK RecordTimer(HWND, UINT msg, UINT_PTR id, DWORD) {
    if (msg == WM_TIMER && gProcFired) {
        gProcFired->push_back(id);
    }
}

TEST_F(VirtualClockTimersTest, TimersFireFromTheClockInOrder) {
    HWND h = TopLevel(Rect(0, 0, 10, 10));
    std::vector<std::pair<UINT_PTR, DWORD>> fired;
    DWORD start = GetTickCount();
    mWindows->SetHandler(h, [&](HWND, UINT m, WPARAM w, LPARAM, LRESULT* r) {
        if (m != WM_TIMER) {
            return false;
        }
        fired.emplace_back(w, GetTickCount() - start);
        *r = 0;
        return true;
    });
    ASSERT_EQ(SetTimer(h, 1, 250, nullptr), 1u);
    ASSERT_EQ(SetTimer(h, 2, 100, nullptr), 2u);
    mInput->AdvanceTime(520);
    std::vector<UINT_PTR> ids;
    for (auto const& f : fired) {
        ids.push_back(f.first);
    }
    EXPECT_EQ(ids, (std::vector<UINT_PTR>{2, 2, 1, 2, 2, 1, 2}));
    for (size_t i = 1; i < fired.size(); ++i) {
        EXPECT_LE(fired[i - 1].second, fired[i].second);
    }
    EXPECT_GE(GetTickCount() - start, 520u);
    EXPECT_TRUE(KillTimer(h, 2));
    EXPECT_FALSE(KillTimer(h, 2));
    fired.clear();
    mInput->AdvanceTime(300);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].first, 1u);
}

TEST_F(VirtualClockTimersTest, ThreadTimersCallTheirProcedure) {
    std::vector<UINT_PTR> procFired;
    gProcFired = &procFired;
    UINT_PTR id = SetTimer(nullptr, 0, 100, &RecordTimer);
    ASSERT_NE(id, 0u);
    UINT_PTR other = SetTimer(nullptr, 0, 100, &RecordTimer);
    EXPECT_NE(other, id);  // each thread timer gets an id of its own
    KillTimer(nullptr, other);
    mInput->AdvanceTime(350);
    EXPECT_EQ(procFired, (std::vector<UINT_PTR>{id, id, id}));
    KillTimer(nullptr, id);
    gProcFired = nullptr;
}

TEST_F(VirtualClockTimersTest, ATimerReplacedKeepsOneSchedule) {
    HWND h = TopLevel(Rect(0, 0, 10, 10));
    SetTimer(h, 5, 100, nullptr);
    mInput->AdvanceTime(50);
    SetTimer(h, 5, 100, nullptr);  // starts again from now
    mWindows->ClearLog();
    mInput->AdvanceTime(90);
    EXPECT_TRUE(mWindows->Messages(WM_TIMER, h).empty());
    mInput->AdvanceTime(20);
    EXPECT_EQ(mWindows->Messages(WM_TIMER, h).size(), 1u);
    DestroyWindow(h);  // timers go with their window
    mInput->AdvanceTime(500);
}

}  // namespace
