#include "layout/SubtreeSizeCache.h"

namespace moxworkspace::workspace {

thread_local std::uint64_t SubtreeSizeCache::sEpoch = 1;
thread_local int SubtreeSizeCache::sDepth = 0;
thread_local int SubtreeSizeCache::sRefreshDepth = 0;
thread_local bool SubtreeSizeCache::sDisabledForTesting = false;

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

SubtreeSizeCache::RefreshScope::RefreshScope() {
    ++sEpoch;
    ++sDepth;
    ++sRefreshDepth;
}

SubtreeSizeCache::RefreshScope::~RefreshScope() {
    --sRefreshDepth;
    --sDepth;
    ++sEpoch;
}

}  // namespace moxworkspace::workspace
