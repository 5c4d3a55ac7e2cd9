#include "layout/SubtreeSizeCache.h"

namespace moxworkspace::workspace {

MOX_FAST_THREAD_LOCAL std::uint64_t SubtreeSizeCache::sEpoch = 1;
MOX_FAST_THREAD_LOCAL int SubtreeSizeCache::sDepth = 0;
MOX_FAST_THREAD_LOCAL int SubtreeSizeCache::sRefreshDepth = 0;
MOX_FAST_THREAD_LOCAL bool SubtreeSizeCache::sDisabledForTesting = false;
MOX_FAST_THREAD_LOCAL std::uint64_t SubtreeSizeCache::sPrimeEpoch = 0;
MOX_FAST_THREAD_LOCAL bool SubtreeSizeCache::sRefreshChanged = false;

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
