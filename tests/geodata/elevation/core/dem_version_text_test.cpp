/*
 * Pins the exact text behind DEM version keys: how numbers are spelled, how a descriptor and its
 * digests are laid out as JSON, and how a lowered key is joined. The expected JSON comes from a
 * generated table, while descriptorOf rebuilds the descriptor for each case name. Comparisons are
 * made on whole strings, so a single changed character fails a test.
 */
#include "geodata/elevation/core/dem_version_text.h"

#include <gtest/gtest.h>

#include <limits>

#include "generated/dem_version_key_cases.h"

namespace orvane::geodata {
namespace {

TEST(DemVersionText, NumbersInTheirShortestRoundTripForm) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0.0"},        {-0.0, "-0.0"},          {3.0, "3.0"},          {46.0, "46.0"},
      {-7.5, "-7.5"},      {0.1, "0.1"},            {1.0 / 3.0, "0.3333333333333333"},
      {859.4, "859.4"},    {0.0001, "0.0001"},      {1e-05, "1e-05"},      {1.5e-07, "1.5e-07"},
      {1e15, "1000000000000000.0"},                 {1e16, "1e+16"},       {1.25e22, "1.25e+22"},
      {2.5e-300, "2.5e-300"}, {123456789012345.6, "123456789012345.6"},
      {std::numeric_limits<double>::quiet_NaN(), "null"}, {std::numeric_limits<double>::infinity(), "null"},
  };
  // Whole values keep a decimal and negative zero keeps its sign. The exponent form begins at 1e16
  // and is also used for 1e-05, while 0.0001 stays plain. NaN and infinity become null, as JSON
  // has no number for them.
  for (const auto& c : cases) EXPECT_EQ(formatDemVersionNumber(c.value), c.text) << c.text;
}

// The descriptors of the generated cases, built here as the grids build them.
nlohmann::json descriptorOf(const std::string& name) {
  using nlohmann::json;
  // Both names share one descriptor: it holds no samples, so a changed sample can show only in the
  // digests.
  if (name == "HgtCell" || name == "OneSampleDiffers") {
    return json::array({"hgt-v1", json::array({"N46E007", 46, 7, 2}), json::array({"N46E008", nullptr, nullptr, nullptr})});
  }
  // Element types matter here: 46.0 is stored as a double and the closing 3 as an integer, and
  // nlohmann::json keeps the two apart.
  if (name == "DoublesAndTexts") {
    return json::array({"copernicus-v1", 46.0, 7.5, -0.0, 0.1, 1.0 / 3.0, 1e-05, 0.0001, 1e16, 123456789012345.6,
                        2.5e-300, "quote\" slash\\ tab\t", 3});
  }
  // Any other name ends here, so a new generated case needs its own branch unless it shares this
  // descriptor.
  return json::array({"terrarium-v1", 11, 1082, 723, 2, 2});
}

TEST(DemVersionText, JsonMatchesTheIndependentGenerator) {
  for (const auto& c : testing::kDemVersionKeyCases) {
    // The digests are taken from the generated text: this test checks the
    // layout of the text; the digests are checked with the keys.
    const nlohmann::json parsed = nlohmann::json::parse(c.json);
    std::vector<std::string> digests;
    // Element 0 is the descriptor itself; the digests follow it.
    for (std::size_t i = 1; i < parsed.size(); ++i) digests.push_back(parsed[i].get<std::string>());
    EXPECT_EQ(demVersionJson(descriptorOf(c.name), digests), c.json) << c.name;
  }
}

TEST(DemVersionText, LoweredKeyJoinsTheNumbersInTheSameForm) {
  EXPECT_EQ(loweredVersionKey("abc", 46.0, 7.25, 3.0, 859.4), "lowered-v1:abc:46.0:7.25:3.0:859.4");
}

}  // namespace
}  // namespace orvane::geodata
