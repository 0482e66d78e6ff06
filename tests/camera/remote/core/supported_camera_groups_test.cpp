#include "camera/remote/core/supported_camera_groups.h"

#include <gtest/gtest.h>

#include <set>

namespace orvane::camera {
namespace {

using Lines = std::vector<std::string>;

TEST(SupportedCameraGroups, FamilyKeysFollowEachMakersPatternAtTheStartOfTheName) {
  struct Case {
    const char* brand;
    const char* model;
    std::optional<std::string> family;
  };
  const Case cases[] = {
      {"Sony", "A7R V", "A7R"},
      {"Sony", "A7 IV", "A7"},
      {"Sony", "A7C II", "A7C"},
      {"Sony", "A1", "A1"},
      {"Sony", "ZV-E10", std::nullopt},
      {"Sony", "a7R V", std::nullopt},  // the patterns keep their case
      {"Nikon", "Z6 III", "Z6"},
      {"Nikon", "Z 6", std::nullopt},
      {"Nikon", "D850", std::nullopt},
      {"Canon", "EOS R5 C", "EOSR5"},
      {"Canon", "EOS R100", "EOSR100"},
      {"Canon", "EOS RP", "EOSRP"},
      {"Canon", "EOS Ra", "EOSRa"},
      {"Canon", "EOS R", "EOSR"},
      {"Canon", "EOS 5D", std::nullopt},
      {"Fujifilm", "GFX 50S", "GFX50"},
      {"Fujifilm", "GFX50S II", "GFX50"},
      {"Fujifilm", "GFX100S", "GFX10"},
      {"Fujifilm", "X-H2S", "X-H"},
      {"Fujifilm", "X-PRO3", "X-PRO"},
      {"Fujifilm", "X100V", std::nullopt},
      {"Panasonic", "Lumix S1IIE", "LumixS1"},
      {"Panasonic", "Lumix S1 II", "LumixS1"},
      {"Panasonic", "Lumix GH5 II", "LumixGH5"},
      {"Panasonic", "LUMIX S1", std::nullopt},
      {"OM System", "OM-1 Mark II", "OM-1"},
      {"OM System", "OM-D E-M1", std::nullopt},
      {"Olympus", "OM-D E-M1 Mark III", "OM-DE-M1"},
      {"Olympus", "OM-D E-M10", "OM-DE-M10"},
      {"Olympus", "OM-1", std::nullopt},
      {"Leica", "SL2", std::nullopt},
      {"sony", "A7 IV", std::nullopt},  // makers are compared exactly
  };
  for (const Case& c : cases) {
    EXPECT_EQ(modelFamily(c.brand, c.model), c.family) << c.brand << " " << c.model;
  }
}

TEST(SupportedCameraGroups, ModelLinesGroupFamiliesInFirstOccurrenceOrderThenSingles) {
  struct Case {
    const char* name;
    const char* brand;
    Lines models;
    Lines lines;
  };
  const Case cases[] = {
      {"the Nikon example",
       "Nikon",
       {"Z9", "Z7 II", "D850", "Z6", "Z8", "Z6 III", "Z7"},
       {"Z6, Z6 III", "Z7, Z7 II", "Z8", "Z9", "D850"}},
      {"families and singles in character-code order",
       "Sony",
       {"ZV-E1", "A9 III", "A7S III", "A1 II", "A7R V", "A7R IV", "A1", "FX3"},
       {"A1, A1 II", "A7R IV, A7R V", "A7S III", "A9 III", "FX3", "ZV-E1"}},
      {"Lumix S1 family",
       "Panasonic",
       {"Lumix S1IIE", "Lumix S5", "Lumix S1 II", "Lumix S1"},
       {"Lumix S1, Lumix S1 II, Lumix S1IIE", "Lumix S5"}},
      {"a maker without families keeps one model a line", "Leica", {"SL2", "Q3"}, {"Q3", "SL2"}},
      {"no models", "Canon", {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(modelLines(c.brand, c.models), c.lines) << c.name;
  }
}

TEST(SupportedCameraGroups, KeepsRuledBodiesPerMakerInTheFixedOrder) {
  const std::vector<common::SensorSpec> bodies{
      common::makeSensorSpec("OM System", "OM-5", 17.3, 13, 20),
      common::makeSensorSpec("Canon", "EOS R6", 36, 24, 20),
      common::makeSensorSpec("Leica", "SL2", 36, 24, 47),
      common::makeSensorSpec("Olympus", "OM-D E-M1", 17.3, 13, 16),
      common::makeSensorSpec("Sony", "A7 IV", 35.9, 23.9, 33),
      common::makeSensorSpec("Canon", "EOS 5D", 36, 24, 13),
      common::makeSensorSpec("Fujifilm", "X-T5", 23.5, 15.6, 40),
      common::makeSensorSpec("Canon", "EOS R5", 36, 24, 45),
      common::makeSensorSpec("Sony", "A7 IV", 35.9, 23.9, 33),
  };
  const std::set<std::string> refused{"EOS 5D"};
  std::vector<std::string> asked;
  const RemoteBodyRule rule = [&](std::string_view maker, std::string_view model) {
    asked.emplace_back(std::string(maker) + "|" + std::string(model));
    return !refused.contains(std::string(model));
  };
  // Leica passes the rule but is no maker of the help: it is left out.
  const std::vector<CameraBrandGroup> expected{
      {"Sony", {"A7 IV, A7 IV"}}, {"Canon", {"EOS R5", "EOS R6"}}, {"Fujifilm", {"X-T5"}},
      {"Olympus", {"OM-D E-M1"}}, {"OM System", {"OM-5"}},
  };
  EXPECT_EQ(supportedCameraGroups(bodies, rule), expected);
  EXPECT_EQ(asked.size(), bodies.size());
  EXPECT_EQ(asked.front(), "OM System|OM-5");
  EXPECT_TRUE(supportedCameraGroups({}, rule).empty());
  EXPECT_TRUE(supportedCameraGroups(bodies, [](std::string_view, std::string_view) { return false; }).empty());
}

TEST(SupportedCameraGroups, BrandsAndTheUntestedOnes) {
  EXPECT_EQ(supportedCameraBrands(),
            (Lines{"Sony", "Nikon", "Canon", "Fujifilm", "Panasonic", "Olympus", "OM System"}));
  std::vector<bool> untested;
  for (const std::string& brand : supportedCameraBrands()) untested.push_back(isUntestedCameraBrand(brand));
  EXPECT_EQ(untested, (std::vector<bool>{false, false, false, true, true, true, true}));
  EXPECT_FALSE(isUntestedCameraBrand("Leica"));
  EXPECT_FALSE(isUntestedCameraBrand("fujifilm"));
}

}  // namespace
}  // namespace orvane::camera
