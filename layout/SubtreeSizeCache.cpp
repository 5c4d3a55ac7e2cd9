#include "layout/SubtreeSizeCache.h"

namespace moxworkspace::workspace {

MOX_FAST_THREAD_LOCAL std::uint64_t SubtreeSizeCache::sEpoch = 1;
MOX_FAST_THREAD_LOCAL int SubtreeSizeCache::sDepth = 0;
MOX_FAST_THREAD_LOCAL int SubtreeSizeCache::sRefreshDepth = 0;
MOX_FAST_THREAD_LOCAL bool SubtreeSizeCache::sDisabledForTesting = false;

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

SubtreeSizeCache::RefreshScope::RefreshScope() : mOutermost(sRefreshDepth == 0), mEndEpoch(0) {
    if (mOutermost) {
        ++sEpoch;
        mEndEpoch = sEpoch + 1;  // what PrimeEpoch() promises
    }
    ++sDepth;
    ++sRefreshDepth;
}

SubtreeSizeCache::RefreshScope::~RefreshScope() {
    --sRefreshDepth;
    --sDepth;
    // Invalidation is held back inside: nothing else moved the epoch.
    if (mOutermost) {
        sEpoch = mEndEpoch;
    }
}

}  // namespace moxworkspace::workspace
