/*
 * Checks that the sky search keeps only catalogue objects of the searched types with a known
 * magnitude of at most 9, in catalogue order.
 */
#include "planning/deep_sky/core/sky_search_candidates.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvane::planning {
namespace {

// An empty magnitude stands for an object that was never measured.
common::DeepSkyObject object(std::string id, std::string type, std::optional<double> magnitude) {
  common::DeepSkyObject o;
  o.id = std::move(id);
  o.type = std::move(type);
  o.magnitude = magnitude;
  return o;
}

std::vector<std::string> idsOf(const std::vector<common::DeepSkyObject>& objects) {
  std::vector<std::string> ids;
  for (const auto& o : objects) ids.push_back(o.id);
  return ids;
}

TEST(SkySearchCandidatesTest, TakesTheSearchedTypesUpToMagnitudeNineInCatalogueOrder) {
  DeepSkyCatalogue catalogue;
  const char* searched[] = {"G", "OCl", "GCl", "Cl+N", "PN", "HII", "DrkN", "EmN", "Neb", "RfN", "SNR"};
  std::vector<std::string> expected;
  for (const char* type : searched) {
    catalogue.objects.push_back(object(std::string("in-") + type, type, 4.0));
    expected.push_back(std::string("in-") + type);
  }
  // Each rejected row fails for one reason: the G rows have a searched type, so only magnitude can
  // exclude them, and the other types are bright enough that only type can. Exactly 9.0 is taken,
  // 9.01 is not.
  const struct {
    const char* id;
    const char* type;
    std::optional<double> magnitude;
    bool taken;
  } cases[] = {
      {"limit", "G", 9.0, true},        {"fainter", "G", 9.01, false}, {"unmeasured", "G", std::nullopt, false},
      {"pair", "GPair", 5.0, false},    {"star", "*", 2.0, false},     {"association", "*Ass", 3.0, false},
      {"bright", "PN", -1.0, true},
  };
  for (const auto& c : cases) {
    catalogue.objects.push_back(object(c.id, c.type, c.magnitude));
    if (c.taken) expected.push_back(c.id);
  }
  // Comparing whole vectors checks the order as well as the selection.
  EXPECT_EQ(idsOf(skySearchDeepSkyCandidates(catalogue)), expected);
}

}  // namespace
}  // namespace orvane::planning
