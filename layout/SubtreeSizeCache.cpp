#include "layout/SubtreeSizeCache.h"

namespace moxworkspace::workspace {

SubtreeSizeCache::QueryScope::QueryScope() {
    if (sDepth++ == 0) {
        ++sEpoch;
    }
}

SubtreeSizeCache::QueryScope::~QueryScope() {
    if (--sDepth == 0) {
        ++sEpoch;
    }
}

SubtreeSizeCache::RefreshScope::RefreshScope(bool revisit)
    : mOutermost(sRefreshDepth == 0), mKeepsEpoch(false), mEndEpoch(0) {
    if (mOutermost) {
        sRefreshChanged = false;
        mKeepsEpoch = revisit && sDepth > 0 && !sDisabledForTesting;
        if (mKeepsEpoch) {
            sPrimeEpoch = sEpoch;
        } else {
            ++sEpoch;
            mEndEpoch = sEpoch + 1;
            sPrimeEpoch = mEndEpoch;
        }
    }
    ++sDepth;
    ++sRefreshDepth;
}

SubtreeSizeCache::RefreshScope::~RefreshScope() {
    --sRefreshDepth;
    --sDepth;
    // Invalidation is held back inside: nothing else moved the epoch. A new epoch is one never
    // handed out: stamps are never ahead of the epoch once a refresh has ended.
    if (mOutermost) {
        if (!mKeepsEpoch) {
            sEpoch = mEndEpoch;
        } else if (sRefreshChanged) {
            ++sEpoch;
        }
    }
}

}  // namespace moxworkspace::workspace
