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
// invalidation back and ends with a new epoch instead. As it finishes each splitter it stores
// the splitter's fresh sizes stamped with that final epoch (PrimeEpoch), so the pass that follows
// the refresh starts with every refreshed subtree answered.
//
// A refresh may revisit, inside the same query scope, a subtree whose answers are still current
// (a drag refreshes the subtree of every bar it moves, and those subtrees nest). Such a refresh
// keeps the epoch and primes with it; whatever it changes that an answer depends on marks it,
// and a marked refresh ends with a new epoch, so that nothing of the scope is trusted any more.
#include <cstdint>

// The cache state is read several times per node of a pass: keep it in the thread's static
// block rather than behind a lookup call, and initialised in the header, so that no access
// checks for a thread-local initialiser first.
#if defined(__GNUC__)
#define MOX_FAST_THREAD_LOCAL __attribute__((tls_model("initial-exec"))) thread_local
#else
#define MOX_FAST_THREAD_LOCAL thread_local
#endif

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
        // `revisit`: the refresh covers a subtree whose answers are current and may keep the
        // epoch (only an outermost refresh inside a query scope does).
        explicit RefreshScope(bool revisit = false);
        ~RefreshScope();
        RefreshScope(RefreshScope const&) = delete;
        RefreshScope& operator=(RefreshScope const&) = delete;

    private:
        // Only the outermost refresh scope moves the epoch, so that a nested one can never set
        // it back to a value already in use.
        bool mOutermost;
        bool mKeepsEpoch;
        std::uint64_t mEndEpoch;
    };

    // Whether cached answers may be used and stored.
    static bool IsActive() { return sDepth > 0 && !sDisabledForTesting; }
    // Tests compare a cached run against an uncached one.
    static void SetDisabledForTesting(bool disabled) { sDisabledForTesting = disabled; }
    static std::uint64_t Epoch() { return sEpoch; }
    // Inside a refresh: the epoch the refresh will end with unless it changes something while
    // keeping the epoch; 0 elsewhere.
    static std::uint64_t PrimeEpoch() { return sRefreshDepth > 0 ? sPrimeEpoch : 0; }
    // Something a cached answer depends on changed.
    static void Invalidate() {
        if (sRefreshDepth == 0) {
            ++sEpoch;
        } else {
            sRefreshChanged = true;
        }
    }

private:
    static inline MOX_FAST_THREAD_LOCAL std::uint64_t sEpoch = 1;
    static inline MOX_FAST_THREAD_LOCAL int sDepth = 0;
    static inline MOX_FAST_THREAD_LOCAL int sRefreshDepth = 0;
    static inline MOX_FAST_THREAD_LOCAL bool sDisabledForTesting = false;
    static inline MOX_FAST_THREAD_LOCAL std::uint64_t sPrimeEpoch = 0;
    // Whether the refresh open changed something an answer depends on.
    static inline MOX_FAST_THREAD_LOCAL bool sRefreshChanged = false;
};

}  // namespace moxworkspace::workspace
