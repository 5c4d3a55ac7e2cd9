// Timers as real time allows them to be checked: never early, the faster timer firing more often,
// timer procedures, killing and replacing a timer. Margins are wide: a real system's timers are
// rounded to its clock tick and fire only when the queue is otherwise empty.
#include "tests/win32/Win32TestFixture.h"

namespace {

// What one real clock tick can take off an interval (GetTickCount moves in ticks).
constexpr DWORD kTickSlack = 20;

class TimersContractTest : public Win32Test {
protected:
    struct Firing {
        UINT_PTR id;
        DWORD at;  // milliseconds since the timers were set
    };
    // Records the WM_TIMERs of `h`.
    void RecordTimers(HWND h, std::vector<Firing>* fired, DWORD const* start) {
        mWindows->SetHandler(h, [fired, start](HWND, UINT m, WPARAM w, LPARAM, LRESULT* r) {
            if (m != WM_TIMER) {
                return false;
            }
            fired->push_back(Firing{w, GetTickCount() - *start});
            *r = 0;
            return true;
        });
    }
    static std::vector<DWORD> TimesOf(std::vector<Firing> const& fired, UINT_PTR id) {
        std::vector<DWORD> out;
        for (Firing const& f : fired) {
            if (f.id == id) {
                out.push_back(f.at);
            }
        }
        return out;
    }
};

std::vector<UINT_PTR>* gProcFired = nullptr;

void CALLBACK RecordTimer(HWND, UINT msg, UINT_PTR id, DWORD) {
    if (msg == WM_TIMER && gProcFired) {
        gProcFired->push_back(id);
    }
}

TEST_F(TimersContractTest, TimersFireNoEarlierThanTheirIntervalsAndInOrder) {
    HWND h = TopLevel(Rect(0, 0, 10, 10));
    std::vector<Firing> fired;
    DWORD start = GetTickCount();
    RecordTimers(h, &fired, &start);
    struct Timer {
        UINT_PTR id;
        DWORD interval;
    };
    const Timer timers[] = {{1, 250}, {2, 100}};
    for (Timer const& t : timers) {
        ASSERT_EQ(SetTimer(h, t.id, t.interval, nullptr), t.id);
    }
    constexpr DWORD kRun = 1000;
    mInput->AdvanceTime(kRun);
    DWORD elapsed = GetTickCount() - start;
    EXPECT_GE(elapsed + kTickSlack, kRun);
    for (Timer const& t : timers) {
        SCOPED_TRACE(t.id);
        std::vector<DWORD> times = TimesOf(fired, t.id);
        ASSERT_FALSE(times.empty());
        EXPECT_LE(times.size(), elapsed / t.interval);  // never more often than asked
        DWORD previous = 0;
        for (DWORD at : times) {
            EXPECT_GE(at - previous + kTickSlack, t.interval);
            previous = at;
        }
    }
    // The faster timer fires more often, and the slower one only after the faster fired twice.
    std::vector<DWORD> slow = TimesOf(fired, 1);
    std::vector<DWORD> fast = TimesOf(fired, 2);
    EXPECT_GT(fast.size(), slow.size());
    ASSERT_GE(fast.size(), 2u);
    EXPECT_LT(fast[1], slow[0]);
    for (size_t i = 1; i < fired.size(); ++i) {
        EXPECT_LE(fired[i - 1].at, fired[i].at);
    }
    EXPECT_TRUE(KillTimer(h, 2));
    EXPECT_FALSE(KillTimer(h, 2));
    fired.clear();
    mInput->AdvanceTime(600);
    EXPECT_TRUE(TimesOf(fired, 2).empty());  // a killed timer stays quiet
    EXPECT_FALSE(TimesOf(fired, 1).empty());
    KillTimer(h, 1);
}

TEST_F(TimersContractTest, ThreadTimersCallTheirProcedure) {
    std::vector<UINT_PTR> procFired;
    gProcFired = &procFired;
    UINT_PTR id = SetTimer(nullptr, 0, 100, &RecordTimer);
    ASSERT_NE(id, 0u);
    UINT_PTR other = SetTimer(nullptr, 0, 100, &RecordTimer);
    EXPECT_NE(other, id);  // each thread timer gets an id of its own
    KillTimer(nullptr, other);
    DWORD start = GetTickCount();
    mInput->AdvanceTime(350);
    DWORD elapsed = GetTickCount() - start;
    KillTimer(nullptr, id);
    gProcFired = nullptr;
    ASSERT_FALSE(procFired.empty());
    EXPECT_LE(procFired.size(), (elapsed + kTickSlack) / 100);
    EXPECT_EQ(procFired, std::vector<UINT_PTR>(procFired.size(), id));
}

TEST_F(TimersContractTest, ATimerReplacedKeepsOneSchedule) {
    HWND h = TopLevel(Rect(0, 0, 10, 10));
    std::vector<Firing> fired;
    DWORD start = GetTickCount();
    RecordTimers(h, &fired, &start);
    SetTimer(h, 5, 300, nullptr);
    mInput->AdvanceTime(150);
    DWORD restarted = GetTickCount() - start;
    SetTimer(h, 5, 300, nullptr);  // starts again from now
    mInput->AdvanceTime(200);      // past where the first schedule would have fired
    EXPECT_TRUE(fired.empty());
    mInput->AdvanceTime(300);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_GE(fired[0].at + kTickSlack, restarted + 300);
    DestroyWindow(h);  // timers go with their window
    mInput->AdvanceTime(400);
    EXPECT_EQ(fired.size(), 1u);
}

}  // namespace
