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

SubtreeSizeCache::RefreshScope::RefreshScope() : mEndEpoch(sEpoch + 2) {
    ++sEpoch;
    ++sDepth;
    ++sRefreshDepth;
}

SubtreeSizeCache::RefreshScope::~RefreshScope() {
    --sRefreshDepth;
    --sDepth;
    // Invalidation is held back inside: nothing else moved the epoch.
    sEpoch = mEndEpoch;
}

}  // namespace moxworkspace::workspace
