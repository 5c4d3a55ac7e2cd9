#pragma once

// Where Wine's user32 departs from documented Windows behaviour. The contract cases check the
// documented behaviour everywhere; under Wine a check listed here that fails is reported as a
// known difference instead of failing the case, and the rest of the case still counts. The one
// list, with the reason for each, is in contract/KnownWineDifferences.cpp.
#include <gtest/gtest.h>

#include <vector>

enum class WineDifference {
    RegionOnShownWindow,
    ActivateAppThreadId,
    ActivationRaisesLoneWindow,
    PostQueueLimit,
    MinimisedPosition,
    SystemRegionOfTopLevel,
    InvalidHandleError,
    MenuIdsMinusOneAndTwo,
    LeaveWhenNotOver,
};

struct KnownWineDifference {
    WineDifference id;
    const char* name;
    const char* reason;
};

std::vector<KnownWineDifference> const& KnownWineDifferences();
// True when the tests run on Wine (never on the virtual desktop or on Windows itself).
bool RunningUnderWine();
// Records the outcome of a check of documented behaviour that Wine is known to get wrong; returns
// whether the case should fail because of it.
bool FailsDocumentedCheck(WineDifference difference, bool holds);

// EXPECT_TRUE, except that under Wine a failure listed as a known difference is only reported.
#define EXPECT_DOCUMENTED(difference, condition)                                              \
    do {                                                                                      \
        if (FailsDocumentedCheck(WineDifference::difference, static_cast<bool>(condition))) { \
            ADD_FAILURE() << "Documented Win32 behaviour does not hold: " #condition;         \
        }                                                                                     \
    } while (false)
