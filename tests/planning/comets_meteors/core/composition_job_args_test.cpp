/*
 * Checks both ends of a composition job's JSON: reading its arguments into CompositionJobArgs and
 * writing result rows back out. The argument tests start from the valid kArgs and change one key
 * at a time, so a failure points to that key.
 */
#include "planning/comets_meteors/core/composition_job_args.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::planning {
namespace {

// "sunMax" is left out on purpose, so that reading this text as it stands shows the default of
// -18.
const char* kArgs = R"({"lat": 30.5, "lng": -110, "ref": 1760000000000, "start": 1760000000000,
                        "end": 1790000000000, "lst": 18.25})";

TEST(CompositionJobArgs, ReadsEveryFieldAndDefaultsTheSunLimit) {
  const CompositionJobArgs args = readCompositionJobArgs(nlohmann::json::parse(kArgs));
  EXPECT_EQ(args, (CompositionJobArgs{30.5, -110, 1760000000000, 1760000000000, 1790000000000, 18.25, -18}));
  nlohmann::json withLimit = nlohmann::json::parse(kArgs);
  withLimit["sunMax"] = -12;
  EXPECT_EQ(readCompositionJobArgs(withLimit).sunMax, -12);
  withLimit["sunMax"] = -15.5;
  EXPECT_EQ(readCompositionJobArgs(withLimit).sunMax, -15.5);
}

// Missing and mistyped keys have different messages. "ref" rejects 1.5 because times must be whole
// numbers, and "lst" rejects true because a boolean does not count as a number.
TEST(CompositionJobArgs, AMissingOrMistypedKeyFailsNamingIt) {
  struct Case {
    const char* key;
    nlohmann::json value;  // null: removed
    std::string message;
  };
  const Case cases[] = {
      {"lat", nullptr, "Composition job argument \"lat\" is missing"},
      {"lng", "east", "Composition job argument \"lng\" is not a number"},
      {"ref", 1.5, "Composition job argument \"ref\" is not an integer"},
      {"start", nullptr, "Composition job argument \"start\" is missing"},
      {"end", "soon", "Composition job argument \"end\" is not an integer"},
      {"lst", true, "Composition job argument \"lst\" is not a number"},
      {"sunMax", "low", "Composition job argument \"sunMax\" is not a number"},
  };
  for (const Case& c : cases) {
    nlohmann::json json = nlohmann::json::parse(kArgs);
    // A null value stands for removing the key, so this table does not test a key that is present
    // but null.
    if (c.value.is_null()) {
      json.erase(c.key);
    } else {
      json[c.key] = c.value;
    }
    try {
      readCompositionJobArgs(json);
      ADD_FAILURE() << c.key << " was accepted";
    } catch (const CompositionJobArgsError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
  EXPECT_THROW(readCompositionJobArgs(nlohmann::json::array()), CompositionJobArgsError);
}

TEST(CompositionJobArgs, RowsAreWrittenWithTheirKeysInOrder) {
  // All the values differ, so two swapped fields would change the text. The time is written as an
  // integer, the rest as floating-point numbers, hence "2.0".
  const astro::MilkyWayCompositionRow row{1, 2, 3, 4, 5, 0.5, 380000, 90, 10, -20, 180, 30, 140, 15, 300};
  EXPECT_EQ(compositionRowToJson(row).dump(),
            R"({"timeMs":1,"mwcAlt":2.0,"mwcAz":3.0,"moonAlt":4.0,"moonAz":5.0,"moonIllum":0.5,"moonDistKm":380000.0,)"
            R"("moonPa":90.0,"gap":10.0,"sunAlt":-20.0,"sunAz":180.0,"sArE":30.0,"sArA":140.0,"wArE":15.0,"wArA":300.0})");
}

}  // namespace
}  // namespace orvane::planning
