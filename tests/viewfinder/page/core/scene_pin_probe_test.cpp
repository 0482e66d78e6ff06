/*
 * Covers the elevation probe for the scene pin from its start to its answer. scenePinKeyOf turns a
 * position into a text key, scenePinProbeWanted compares that key with the one it is given to
 * decide whether to ask, and scenePinProbeOutcome says whether an answer is stored, dropped or
 * makes the page forget its key.
 */
#include "viewfinder/page/core/scene_pin_probe.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

TEST(ScenePinProbe, KeysAndWhenAProbeStarts) {
  EXPECT_EQ(scenePinKeyOf({46.5, 8.45}), "46.5000000,8.4500000");
  // Coordinates are rounded to seven decimals, not cut: -33.123456789 becomes -33.1234568.
  EXPECT_EQ(scenePinKeyOf({-33.123456789, -70.98765432}), "-33.1234568,-70.9876543");
  const common::GeoPoint pin{46.5, 8.45};
  EXPECT_TRUE(scenePinProbeWanted(pin, false, ""));
  // One step in the key's last decimal is enough to ask again.
  EXPECT_TRUE(scenePinProbeWanted(pin, false, "46.5000000,8.4500001"));
  EXPECT_FALSE(scenePinProbeWanted(pin, false, "46.5000000,8.4500000")) << "the same position again";
  EXPECT_FALSE(scenePinProbeWanted(pin, true, "")) << "a ground elevation is set";
  EXPECT_FALSE(scenePinProbeWanted(std::nullopt, false, ""));
}

TEST(ScenePinProbe, WhatAnAnswerDoes) {
  // Rows below that omit elevation stand for a probe without an answer. Those give forget only
  // while the generation and the key still match; a kept key would make scenePinProbeWanted refuse
  // the same position.
  const ScenePinProbeCheck current{
      .pageShown = true, .probeGeneration = 3, .pageGeneration = 3, .elevation = 1234, .probeKey = "a", .pageKey = "a"};
  const struct {
    const char* name;
    ScenePinProbeCheck check;
    ScenePinProbeOutcome outcome;
  } cases[] = {
      {"an answer for the current pin", current, ScenePinProbeOutcome::store},
      {"the page is gone",
       {.pageShown = false, .probeGeneration = 3, .pageGeneration = 3, .elevation = 1},
       ScenePinProbeOutcome::drop},
      {"the pin moved again",
       {.pageShown = true, .probeGeneration = 3, .pageGeneration = 4, .elevation = 1},
       ScenePinProbeOutcome::drop},
      {"an override came meanwhile",
       {.pageShown = true, .probeGeneration = 3, .pageGeneration = 3, .groundElevationSet = true, .elevation = 1},
       ScenePinProbeOutcome::drop},
      {"no answer for the page's key",
       {.pageShown = true, .probeGeneration = 3, .pageGeneration = 3, .probeKey = "a", .pageKey = "a"},
       ScenePinProbeOutcome::forget},
      {"no answer, the key is another's",
       {.pageShown = true, .probeGeneration = 3, .pageGeneration = 3, .probeKey = "a", .pageKey = "b"},
       ScenePinProbeOutcome::drop},
      {"no answer and the pin moved",
       {.pageShown = true, .probeGeneration = 3, .pageGeneration = 5},
       ScenePinProbeOutcome::drop},
  };
  for (const auto& c : cases) EXPECT_EQ(scenePinProbeOutcome(c.check), c.outcome) << c.name;
}

}  // namespace
}  // namespace orvane::viewfinder
