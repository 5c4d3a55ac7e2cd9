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

}  // namespace
}  // namespace moxworkspace::workspace
