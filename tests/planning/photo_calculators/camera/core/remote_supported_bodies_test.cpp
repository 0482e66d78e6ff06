/*
 * Pins which camera bodies count as supported for remote use, by maker and model name. One test
 * tries hand-picked names on both sides of the rules; the other runs the built-in sensor table
 * through the same function and compares the bodies that pass, so a change to either the rules or
 * the table shows up here.
 */
#include "planning/photo_calculators/camera/core/remote_supported_bodies.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "planning/photo_calculators/camera/core/built_in_sensor_specs.h"

namespace orvane::planning {
namespace {

TEST(RemoteSupportedBodies, ModelRulesPerMaker) {
  struct Case {
    const char* maker;
    const char* model;
    bool supported;
  };
  // Case is ignored in the model but not in the maker: "a7 iv" passes under "Sony", while "A7 IV"
  // fails under "sony". Near misses guard against loose prefix matching: "EOS Ra" passes but "EOS
  // RX" does not.
  const Case cases[] = {
      {"Sony", "A7R II", false},        {"Sony", "A7R III", true},      {"Sony", "A99", false},
      {"Sony", "A7", false},            {"Sony", "a7 iv", true},        {"Sony", "A7S II", false},
      {"Sony", "A7S III", true},        {"Sony", "A1 II", true},        {"Sony", "FX3", false},
      {"Sony", "A6700", false},         {"sony", "A7 IV", false},       {"Canon", "EOS RP", true},
      {"Canon", "EOS R", true},         {"Canon", "EOS R50 V", true},   {"Canon", "EOS Ra", true},
      {"Canon", "EOS RX", false},       {"Canon", "EOS 5DS R", false},  {"Canon", "EOS-1D X Mark III", false},
      {"Nikon", "Z6 III", true},        {"Nikon", "Zf", false},         {"Nikon", "D850", true},
      {"Nikon", "D780", false},         {"Nikon", "Z50", false},        {"Fujifilm", "X-Pro3", true},
      {"Fujifilm", "X-T30", false},     {"Fujifilm", "GFX 50S", true},  {"Panasonic", "Lumix S1IIE", false},
      {"Panasonic", "Lumix S5 IIX", true}, {"OM System", "OM-5 Mark II", false}, {"OM System", "OM-1 Mark II", true},
      {"Olympus", "OM-D E-M1X", true},  {"Olympus", "PEN-F", false},    {"Leica", "Q3", false},
      {"", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isRemoteSupportedBody(c.maker, c.model), c.supported) << c.maker << " " << c.model;
  // Compared as a vector, so the order of the makers counts too.
  EXPECT_EQ(remoteSupportedMakers(),
            (std::vector<std::string>{"Sony", "Nikon", "Canon", "Fujifilm", "Panasonic", "OM System", "Olympus"}));
}

TEST(RemoteSupportedBodies, TheSupportedBuiltInBodiesOfSonyNikonAndCanon) {
  std::map<std::string, std::set<std::string>> supported;
  for (const auto& spec : builtInSensorTable()) {
    // The maker is dereferenced unchecked, so each built-in entry has to carry one.
    if (isRemoteSupportedBody(*spec.maker, spec.name)) supported[*spec.maker].insert(spec.name);
  }
  EXPECT_EQ(supported["Sony"], (std::set<std::string>{"A1", "A1 II", "A9", "A9 II", "A9 III", "A7 III", "A7 IV", "A7 V",
                                                      "A7R III", "A7R IV", "A7R V", "A7R VI", "A7S III", "A7C",
                                                      "A7C II", "A7C R"}));
  EXPECT_EQ(supported["Nikon"], (std::set<std::string>{"D850", "Z9", "Z8", "Z7", "Z7 II", "Z6", "Z6 II", "Z6 III"}));
  // Names are gathered in a set, so this counts distinct models; a new EOS R body in the built-in
  // table changes it.
  EXPECT_EQ(supported["Canon"].size(), 17u) << "every EOS R body";
  for (const auto& model : supported["Canon"]) EXPECT_TRUE(model.starts_with("EOS R")) << model;
  // Uses count because operator[] would insert an empty set for the missing maker.
  EXPECT_EQ(supported.count("Leica"), 0u);
}

}  // namespace
}  // namespace orvane::planning
