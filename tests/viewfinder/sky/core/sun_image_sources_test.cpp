/*
 * Checks the list of Sun images offered for choice and the mapping between a stored code and the
 * number of its row. The list keeps catalogue channels that have a code and places the two GONG
 * views among them. Row numbers follow that list's order, so moving an entry changes its number,
 * while the stored code stays the same.
 */
#include "viewfinder/sky/core/sun_image_sources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::viewfinder {
namespace {

// The Sun imagery's catalogue as it stands: eleven channels, the page's two
// H-alpha views and the coronagraphs without a code.
SunImageCatalogue catalogue() {
  return {.channels = {{"HMIIC", "Sunspots"},
                       {std::nullopt, "H-alpha"},
                       {std::nullopt, "H-alpha (Colorized)"},
                       {"0304", "AIA 304"},
                       {"0193", "AIA 193"},
                       {"0171", "AIA 171"},
                       {"0211", "AIA 211"},
                       {"HMIIF", "Intensitygram"},
                       {"HMIBC", "Magnetogram"},
                       {std::nullopt, "LASCO C2"},
                       {std::nullopt, "LASCO C3"}},
          .gongHalpha = {"GONGHA", "H-alpha"},
          .gongHalphaTinted = {"GONGHACOLOR", "H-alpha (Colorized)"}};
}

std::vector<std::string> codesOf(const std::vector<SunImageSource>& sources) {
  std::vector<std::string> codes;
  // A source without a code shows as "-" instead of being skipped, so one that slipped into the
  // list would fail the comparison.
  for (const SunImageSource& s : sources) codes.push_back(s.code.value_or("-"));
  return codes;
}

TEST(SunImageSourcesTest, TheCodedChannelsWithTheGongPairAfterSunspots) {
  const std::vector<SunImageSource> sources = viewfinderSunImageSources(catalogue());
  EXPECT_EQ(codesOf(sources), (std::vector<std::string>{"HMIIC", "GONGHA", "GONGHACOLOR", "0304", "0193", "0171", "0211",
                                                        "HMIIF", "HMIBC"}));
  EXPECT_EQ(sources[2].label, "H-alpha (Colorized)");

  // Without "HMIIC" the pair goes to the end.
  SunImageCatalogue noSunspots = catalogue();
  // Relies on the Sunspots channel being first in catalogue().
  noSunspots.channels.erase(noSunspots.channels.begin());
  EXPECT_EQ(codesOf(viewfinderSunImageSources(noSunspots)),
            (std::vector<std::string>{"0304", "0193", "0171", "0211", "HMIIF", "HMIBC", "GONGHA", "GONGHACOLOR"}));
  SunImageCatalogue empty = catalogue();
  empty.channels.clear();
  EXPECT_EQ(codesOf(viewfinderSunImageSources(empty)), (std::vector<std::string>{"GONGHA", "GONGHACOLOR"}));
}

TEST(SunImageSourcesTest, SheetValuesMapToCodesAndBack) {
  const std::vector<SunImageSource> sources = viewfinderSunImageSources(catalogue());
  // Value 0 is Default and a source at index i has value i + 1: GONGHACOLOR at index 2 is 3, and
  // HMIBC, the last of nine, is 9.
  struct Case {
    std::optional<std::string> stored;
    std::int64_t value;
  };
  // A code no longer offered (an old channel id, a coronagraph) selects Default.
  for (const Case& c : std::vector<Case>{{std::nullopt, 0}, {"HMIIC", 1}, {"GONGHACOLOR", 3}, {"HMIBC", 9},
                                         {"c2", 0}, {"OLD", 0}}) {
    EXPECT_EQ(sunImageChoiceValue(sources, c.stored), c.value) << c.stored.value_or("none");
  }
  EXPECT_EQ(sunImageChoiceCode(sources, 0), std::nullopt);
  EXPECT_EQ(sunImageChoiceCode(sources, 3), "GONGHACOLOR");
  EXPECT_EQ(sunImageChoiceCode(sources, 9), "HMIBC");
  // One past the last row yields no code, like Default, rather than reading beyond the list.
  EXPECT_EQ(sunImageChoiceCode(sources, 10), std::nullopt);
  // An empty code and an absent one both normalise to no choice, so there is one form for Default.
  EXPECT_EQ(normalizedSunImageChoice(std::string()), std::nullopt);
  EXPECT_EQ(normalizedSunImageChoice(std::string("0304")), "0304");
  EXPECT_EQ(normalizedSunImageChoice(std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace orvane::viewfinder
