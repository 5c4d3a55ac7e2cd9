#pragma once

// Subtree minimum sizes, constraint sizes and stretchiness are asked for by every splitter of a
// layout pass, each time for both children. Without a cache a chain of n splitters costs n^2.
// Splitters keep their last answers stamped with an epoch; the answers are trusted only inside
// a scope, and every outermost scope starts a new epoch, so a host whose sizes changed between
// two operations is asked again.
//
// Inside a query scope the tree's shape, visibility flags and frame constraints do not change
// except through setters that call Invalidate(). A refresh scope changes them bottom-up while it
// still asks for the sizes of subtrees it has not reached yet (those are untouched), so it holds
// invalidation back and ends with a new epoch instead.
#include <cstdint>

namespace moxworkspace::workspace {

class SubtreeSizeCache {
public:
    class QueryScope {
    public:
        QueryScope();
        ~QueryScope();
        QueryScope(QueryScope const&) = delete;
        QueryScope& operator=(QueryScope const&) = delete;
    };

    class RefreshScope {
    public:
        RefreshScope();
        ~RefreshScope();
        RefreshScope(RefreshScope const&) = delete;
        RefreshScope& operator=(RefreshScope const&) = delete;
    };

    // Whether cached answers may be used and stored.
    static bool IsActive() { return sDepth > 0 && !sDisabledForTesting; }
    // Tests compare a cached run against an uncached one.
    static void SetDisabledForTesting(bool disabled) { sDisabledForTesting = disabled; }
    static std::uint64_t Epoch() { return sEpoch; }
    // Something a cached answer depends on changed.
    static void Invalidate() {
        if (sRefreshDepth == 0) {
            ++sEpoch;
        }
    }

private:
    static thread_local std::uint64_t sEpoch;
    static thread_local int sDepth;
    static thread_local int sRefreshDepth;
    static thread_local bool sDisabledForTesting;
};

}  // namespace moxworkspace::workspace
