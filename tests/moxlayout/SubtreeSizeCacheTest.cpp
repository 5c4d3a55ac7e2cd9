#include <gtest/gtest.h>

#include <cstdint>

#include "layout/SubtreeSizeCache.h"

namespace moxworkspace::workspace {
namespace {

// Answers stamped inside a scope are trusted only while their epoch is current; an epoch that
// went back to one already handed out would make stale answers current again.
TEST(SubtreeSizeCache, EpochsNeverGoBackAcrossNestedScopes) {
    std::uint64_t const before = SubtreeSizeCache::Epoch();
    std::uint64_t primed = 0;
    std::uint64_t innerPrimed = 0;
    {
        SubtreeSizeCache::RefreshScope outer;
        primed = SubtreeSizeCache::PrimeEpoch();
        {
            SubtreeSizeCache::RefreshScope inner;
            innerPrimed = SubtreeSizeCache::PrimeEpoch();
            SubtreeSizeCache::QueryScope query;
            EXPECT_TRUE(SubtreeSizeCache::IsActive());
        }
        // The nested scope neither ended the refresh nor moved its promise.
        EXPECT_EQ(SubtreeSizeCache::PrimeEpoch(), primed);
    }
    EXPECT_EQ(innerPrimed, primed);
    // What the refresh primed is current when it ends, and nothing before it is.
    EXPECT_EQ(SubtreeSizeCache::Epoch(), primed);
    EXPECT_GT(primed, before);
    EXPECT_FALSE(SubtreeSizeCache::IsActive());

    // A later operation starts a fresh epoch: the primed answers are not trusted any more.
    {
        SubtreeSizeCache::QueryScope next;
        EXPECT_GT(SubtreeSizeCache::Epoch(), primed);
    }
}

// A refresh revisiting current answers keeps the epoch only while it changes nothing; once it
// changes something, no answer stamped before or during it may be trusted.
TEST(SubtreeSizeCache, RevisitingRefreshKeepsTheEpochOnlyWhenNothingChanged) {
    SubtreeSizeCache::QueryScope query;
    std::uint64_t const current = SubtreeSizeCache::Epoch();
    {
        SubtreeSizeCache::RefreshScope revisit(true);
        EXPECT_EQ(SubtreeSizeCache::PrimeEpoch(), current);
    }
    EXPECT_EQ(SubtreeSizeCache::Epoch(), current);

    {
        SubtreeSizeCache::RefreshScope revisit(true);
        {
            // A nested scope neither decides nor hides the change.
            SubtreeSizeCache::RefreshScope inner;
            EXPECT_EQ(SubtreeSizeCache::PrimeEpoch(), current);
            SubtreeSizeCache::Invalidate();
        }
        EXPECT_EQ(SubtreeSizeCache::Epoch(), current);
    }
    EXPECT_GT(SubtreeSizeCache::Epoch(), current);

    // An ordinary refresh after a changed one starts clean: it primes a fresh epoch.
    std::uint64_t const later = SubtreeSizeCache::Epoch();
    {
        SubtreeSizeCache::RefreshScope refresh;
        EXPECT_GT(SubtreeSizeCache::PrimeEpoch(), later);
    }
    EXPECT_GT(SubtreeSizeCache::Epoch(), later);
}

// Outside a query scope nothing is current to keep: a revisiting refresh is an ordinary one.
TEST(SubtreeSizeCache, RevisitOutsideAQueryIsAnOrdinaryRefresh) {
    std::uint64_t const before = SubtreeSizeCache::Epoch();
    std::uint64_t primed = 0;
    {
        SubtreeSizeCache::RefreshScope revisit(true);
        primed = SubtreeSizeCache::PrimeEpoch();
    }
    EXPECT_GT(primed, before);
    EXPECT_EQ(SubtreeSizeCache::Epoch(), primed);
}

}  // namespace
}  // namespace moxworkspace::workspace
