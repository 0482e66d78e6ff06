/*
 * Exercises a cache of shared meshes that is bounded both by entry count and by total bytes, and
 * the functions that estimate an entry's size. The caller passes the size with lruStore, and the
 * cache keeps a running total that has to follow every store, replacement, removal and eviction.
 * Reads change the order of use, which decides what is evicted next, so the order of calls in
 * these tests matters.
 */
#include "common/state/model_mesh_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvane::common {
namespace {

struct TestMesh {
  std::string name;
};

using Cache = ModelMeshCache<TestMesh>;

std::shared_ptr<const TestMesh> mesh(const std::string& name) { return std::make_shared<const TestMesh>(TestMesh{name}); }

TEST(ModelMeshCache, ReadingMovesAnEntryToTheRecentEnd) {
  Cache cache;
  cache.lruStore("a", mesh("A"), 1000);
  cache.lruStore("b", mesh("B"), 1000);
  cache.lruStore("none", nullptr, 300);

  EXPECT_EQ(cache.lruGet("a")->name, "A");
  // The index operator counts as a read too. After lruGet("a") the order is b, none, a, and this
  // read moves none to the end, giving b, a, none.
  EXPECT_EQ(cache["none"], nullptr) << "a key held without a mesh reads as none";
  EXPECT_EQ(cache.keysByRecentUse(), (std::vector<std::string>{"b", "a", "none"}));
  EXPECT_EQ(cache.lruGet("missing"), nullptr);
  EXPECT_EQ(cache.keysByRecentUse(), (std::vector<std::string>{"b", "a", "none"}));
}

TEST(ModelMeshCache, RemovingKeepsTheTotalInStep) {
  Cache cache;
  cache.lruStore("a", mesh("A"), 1000);
  cache.lruStore("b", nullptr, 300);
  cache.lruRemove("missing");
  EXPECT_EQ(cache.totalBytes(), 1300);
  cache.lruRemove("a");
  EXPECT_EQ(cache.totalBytes(), 300);
  EXPECT_FALSE(cache.contains("a"));
  // Storing b again takes its old 300 bytes off before adding 500. Adding alone would give 800.
  cache.lruStore("b", mesh("B2"), 500);
  EXPECT_EQ(cache.totalBytes(), 500) << "storing a held key replaces its size";
  EXPECT_EQ(cache.size(), 1u);
}

TEST(ModelMeshCache, TheEntryLimitEvictsExactlyTheLeastRecentlyUsed) {
  Cache cache;
  for (int i = 0; i < 400; ++i) cache.lruStore("k" + std::to_string(i), mesh("m"), 300);
  // The cache now holds 400 entries with k0 the oldest. Reading k0 makes k1 the oldest, so the
  // 401st store drops k1.
  cache.lruGet("k0");
  cache.lruStore("k400", mesh("m"), 300);
  EXPECT_EQ(cache.size(), 400u);
  EXPECT_TRUE(cache.contains("k0"));
  EXPECT_FALSE(cache.contains("k1"));
  EXPECT_EQ(cache.totalBytes(), 400 * 300);
}

TEST(ModelMeshCache, TheByteBudgetEvictsUntilTheNewEntryFits) {
  Cache cache;
  cache.lruStore("a", mesh("A"), 20'000'000);
  cache.lruStore("b", mesh("B"), 10'000'000);
  // All three together would take 40,000,000 bytes. Dropping the oldest, a, leaves 20,000,000, so
  // b can stay.
  cache.lruStore("c", mesh("C"), 10'000'000);
  EXPECT_EQ(cache.keysByRecentUse(), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(cache.totalBytes(), 20'000'000);

  EXPECT_FALSE(cache.lruStore("huge", mesh("H"), Cache::kByteBudget + 1));
  EXPECT_EQ(cache.keysByRecentUse(), (std::vector<std::string>{"b", "c"})) << "nothing is evicted for it";
  // An entry of exactly the budget is accepted, but it leaves no room for b and c, so both go.
  EXPECT_TRUE(cache.lruStore("whole", mesh("W"), Cache::kByteBudget));
  EXPECT_EQ(cache.keysByRecentUse(), std::vector<std::string>{"whole"});
}

TEST(ModelMeshSize, EstimatesFollowTheCountedParts) {
  // The expected values fit 64 bytes per text plus 2 per UTF-16 unit, added to the running sum: 0
  // + 64 + 4 for "ab", then 64 for the empty text, makes 132.
  EXPECT_EQ(meshTextListBytes(meshTextListBytes(0, "ab"), ""), 132);
  EXPECT_EQ(meshTextListBytes(0, "\xC3\xA9"), 66) << "é is one character";
  EXPECT_EQ(meshTextListBytes(0, "\xF0\x9F\x9A\x80"), 68) << "outside the basic plane: two";
  EXPECT_EQ(modelMeshEntryBytes("key", std::nullopt), 262);
  EXPECT_EQ(modelMeshEntryBytes("key", MeshSizeCounts{.coordinates = 9, .faces = 1, .numericElements = 3,
                                                      .textBytes = 132}),
            262 + 288 + 80 + 12 + 132);
}

}  // namespace
}  // namespace orvane::common
