/*
 * Checks a cache that builds a model once per key, clips it once per terrain clip and returns a
 * lit copy on each request. Recorder supplies the build and clip steps, counts their calls and
 * marks the names, so a result shows which steps produced it. Entries leave in order of last use
 * once the byte budget or the limit of 1000 entries is passed. The last test works on the cache
 * shared by the whole process and has to empty it again.
 */
#include "viewfinder/models/prepared_instance_cache.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

std::shared_ptr<ModelInstance> triangle(const std::string& name, double up = 10) {
  auto model = std::make_shared<ModelInstance>();
  model->name = name;
  model->vertices = {0, 0, up, 3, 0, up, 0, 3, up + 2};
  model->baseColours = {0xFF336699u};
  // Runs after the corners and the colour are set, so that it works on the finished triangle.
  initModelInstance(*model);
  return model;
}

// Counts the calls and names what it made.
struct Recorder {
  int builds = 0;
  int built = 0;
  int clips = 0;
  int clipped = 0;
  bool buildsNone = false;

  // The steps hold a pointer to this recorder, so it has to outlive each obtain() call they are
  // passed to.
  PreparedInstanceCache::Steps steps() {
    return {.build = [this]() -> std::shared_ptr<ModelInstance> {
              ++builds;
              return buildsNone ? nullptr : triangle("base");
            },
            .onBuilt = [this](const std::shared_ptr<ModelInstance>&) { ++built; },
            .clip =
                [this](std::shared_ptr<ModelInstance> base) {
                  ++clips;
                  // Changes the instance it was given. A second clip named "base+clip2", not
                  // "base+clip1+clip2", therefore shows that the kept base was not the object
                  // handed to the first clip.
                  base->name += "+clip" + std::to_string(clips);
                  return base;
                },
            .onClipped = [this](const std::shared_ptr<ModelInstance>&,
                                const std::shared_ptr<ModelInstance>&) { ++clipped; }};
  }
};

SceneLighting lightingWith(double intensity) {
  SceneLighting lighting;
  lighting.intensity = intensity;
  return lighting;
}

TEST(PreparedInstanceCache, BuildsAndClipsOncePerDescriptor) {
  PreparedInstanceCache cache;
  Recorder r;
  const auto first = cache.obtain("k", "clip-A", lightingWith(1), r.steps(), std::nullopt);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name, "base+clip1");
  EXPECT_EQ(first->litWith, lightingWith(1));
  EXPECT_TRUE(cache.contains("k"));
  EXPECT_TRUE(cache.hasClip("k", "clip-A"));
  // No clip is a descriptor of its own, not a match for whichever clip is there.
  EXPECT_FALSE(cache.hasClip("k", std::nullopt));

  // The answer is a copy: changing it leaves the entry as it was.
  first->name = "changed";
  // Only the lighting differs from the first request, so neither step runs again and the four
  // counts stay at 1.
  const auto again = cache.obtain("k", "clip-A", lightingWith(0.5), r.steps(), std::nullopt);
  EXPECT_EQ(again->name, "base+clip1");
  EXPECT_EQ(again->litWith, lightingWith(0.5));
  EXPECT_EQ((std::array{r.builds, r.built, r.clips, r.clipped}), (std::array{1, 1, 1, 1}));

  // Another terrain clip: clipped again from the kept base, not rebuilt.
  EXPECT_EQ(cache.obtain("k", std::nullopt, lightingWith(1), r.steps(), std::nullopt)->name, "base+clip2");
  EXPECT_TRUE(cache.hasClip("k", std::nullopt));
  EXPECT_EQ((std::array{r.builds, r.built, r.clips, r.clipped}), (std::array{1, 1, 2, 2}));
}

TEST(PreparedInstanceCache, AGivenBundleStandsInForTheClip) {
  PreparedInstanceCache cache;
  Recorder r;
  ClipBundle bundle{.base = triangle("stored"), .clipped = triangle("stored clipped")};
  bundle.clipped->secondPart = triangle("hidden", -5);
  const auto result = cache.obtain("k", "clip-A", lightingWith(1), r.steps(), bundle);
  ASSERT_TRUE(result && result->secondPart);
  EXPECT_EQ(result->name, "stored clipped");
  EXPECT_EQ(result->secondPart->litWith, lightingWith(1));
  // Lit on copies: the bundle's instances stay unlit.
  EXPECT_FALSE(bundle.clipped->litWith);
  EXPECT_FALSE(bundle.clipped->secondPart->litWith);
  // The base is still built once although the bundle brings one; only the clip step and its
  // callback are skipped.
  EXPECT_EQ((std::array{r.builds, r.clips, r.clipped}), (std::array{1, 0, 0}));
  // A bundle without a clipped instance: the model is hidden under this clip.
  EXPECT_FALSE(cache.obtain("k", "clip-B", lightingWith(1), r.steps(), ClipBundle{.base = triangle("stored")}));
  // Being hidden is a remembered answer too: the clip counts as present although obtain() returned
  // nothing.
  EXPECT_TRUE(cache.hasClip("k", "clip-B"));
}

TEST(PreparedInstanceCache, AModelThatBuildsNothingIsRememberedAsNothing) {
  PreparedInstanceCache cache;
  Recorder r{.buildsNone = true};
  EXPECT_FALSE(cache.obtain("k", "clip-A", lightingWith(1), r.steps(), std::nullopt));
  // True for a key whose model came out as nothing, so contains() doesn't promise that obtain()
  // returns an instance.
  EXPECT_TRUE(cache.contains("k"));
  EXPECT_FALSE(cache.obtain("k", "clip-B", lightingWith(1), r.steps(), std::nullopt));
  EXPECT_EQ((std::array{r.builds, r.built, r.clips, r.clipped}), (std::array{1, 0, 0, 0}));
}

TEST(PreparedInstanceCache, EvictsTheLeastRecentlyUsedByBytesAndByCount) {
  Recorder r;
  // The cost of one entry, as a cache of its own counts it: 256 and the
  // estimates of the base and the clipped instance.
  PreparedInstanceCache one;
  // Keys and clip names in the byte tests are one character long, like these, so their entries
  // cost the same as this one.
  one.obtain("x", "c", {}, r.steps(), std::nullopt);
  const std::size_t entryBytes = one.totalBytes();
  EXPECT_GT(entryBytes, 256 + 2 * estimatedInstanceBytes(*triangle("base")));
  {
    // Room for two entries: reading "a" again makes "b" the oldest.
    PreparedInstanceCache cache(2 * entryBytes + entryBytes / 2);
    cache.obtain("a", "c", {}, r.steps(), std::nullopt);
    cache.obtain("b", "c", {}, r.steps(), std::nullopt);
    cache.obtain("a", "c", {}, r.steps(), std::nullopt);
    cache.obtain("d", "c", {}, r.steps(), std::nullopt);
    EXPECT_TRUE(cache.contains("a"));
    EXPECT_FALSE(cache.contains("b"));
    EXPECT_TRUE(cache.contains("d"));
    // Three entries would need 3 units against a budget of 2.5, so one goes and exactly two
    // remain.
    EXPECT_EQ(cache.totalBytes(), 2 * entryBytes);
  }
  {
    // Exactly two fit; an entry above the whole budget is not kept.
    PreparedInstanceCache cache(2 * entryBytes);
    cache.obtain("a", "c", {}, r.steps(), std::nullopt);
    cache.obtain("b", "c", {}, r.steps(), std::nullopt);
    EXPECT_EQ(cache.size(), 2u);
    PreparedInstanceCache small(entryBytes - 1);
    // Restarts the numbering so that the clipped name is "base+clip1" again, as in the entry that
    // was measured.
    r.clips = 0;
    // The caller gets its instance even when the entry is too large to keep.
    EXPECT_TRUE(small.obtain("a", "c", {}, r.steps(), std::nullopt));
    EXPECT_FALSE(small.contains("a"));
  }
  {
    PreparedInstanceCache cache;
    for (int i = 0; i < 1000; ++i) cache.obtain("k" + std::to_string(i), "c", {}, r.steps(), std::nullopt);
    EXPECT_EQ(cache.size(), 999u + 1u);
    // Reading k0 makes k1 the oldest, so the 1001st key pushes out k1.
    cache.obtain("k0", "c", {}, r.steps(), std::nullopt);
    cache.obtain("new", "c", {}, r.steps(), std::nullopt);
    EXPECT_EQ(cache.size(), 1000u);
    EXPECT_TRUE(cache.contains("k0"));
    EXPECT_FALSE(cache.contains("k1"));
  }
}

TEST(PreparedInstanceCache, TheProcessCacheAnswersThroughItsFunctions) {
  Recorder r;
  EXPECT_FALSE(preparedInstanceCached("process-k"));
  EXPECT_TRUE(obtainPreparedInstance("process-k", "clip-A", {}, r.steps(), std::nullopt));
  EXPECT_TRUE(preparedInstanceCached("process-k"));
  EXPECT_TRUE(preparedEntryHasClip("process-k", "clip-A"));
  EXPECT_FALSE(preparedEntryHasClip("process-k", "clip-B"));
  // The shared cache outlives this test, so the entry would otherwise still be there for whatever
  // runs next in the process.
  preparedInstanceCache().clear();
  EXPECT_FALSE(preparedInstanceCached("process-k"));
}

}  // namespace
}  // namespace orvane::viewfinder
