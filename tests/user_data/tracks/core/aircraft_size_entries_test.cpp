#include <gtest/gtest.h>

#include "user_data/tracks/core/aircraft_size_entries.h"

namespace orvane::user_data {
namespace {

AircraftTypeRow row(std::string code, std::optional<std::string> name, std::optional<double> length,
                    std::optional<std::string> icon = std::nullopt, std::optional<std::string> model = std::nullopt) {
  return {std::move(code), std::move(name), length, std::move(icon), std::move(model)};
}

TEST(AircraftSizeEntries, TypicalLengthsByIconClassTableWhole) {
  const std::vector<std::pair<const char*, double>> table = {
      {"cessna", 8.0},      {"twin_small", 10.0}, {"twin_large", 18.0}, {"hi_perf", 12.0}, {"f35", 15.7},
      {"a10", 16.3},        {"b1", 44.5},         {"ah64", 17.7},       {"v22", 19.2},     {"f18", 17.1},
      {"b2", 21.0},         {"jet_nonswept", 12.0}, {"jet_swept", 18.0}, {"airliner", 38.0}, {"heavy_2e", 58.0},
      {"heavy_4e", 65.0},   {"helicopter", 12.0}, {"glider", 8.0},      {"balloon", 20.0}, {"uav", 2.0},
  };
  for (const auto& [iconClass, metres] : table) {
    ASSERT_TRUE(typicalLengthByIconClass(iconClass).has_value()) << iconClass;
    EXPECT_DOUBLE_EQ(*typicalLengthByIconClass(iconClass), metres) << iconClass;
  }
  for (const char* unknown : {"", "Airliner", "rocket", "heavy"}) EXPECT_FALSE(typicalLengthByIconClass(unknown)) << unknown;
}

TEST(AircraftSizeEntries, ListsExactAndEstimatedLengthsSortedByName) {
  const auto entries = buildAircraftSizeEntries({
      row("B738", "Boeing 737-800", 39.47),
      row("A388", std::nullopt, std::nullopt, "airliner", "heavy_4e"),  // the model name wins
      row("C172", "cessna Skyhawk", std::nullopt, "cessna"),
      row("ZEPP", "Zeppelin", std::nullopt, "airship"),  // a class the table lacks: left out
      row("NONE", "No icon", std::nullopt),
      row("", "Glider without code", std::nullopt, "glider"),
  });
  const std::vector<AircraftSizeEntry> expected = {
      {"A388", false, 65.0, "A388"},
      {"B738", true, 39.47, "Boeing 737-800"},
      {"C172", false, 8.0, "cessna Skyhawk"},
      {"", false, 8.0, "Glider without code"},
  };
  EXPECT_EQ(entries, expected);
  EXPECT_TRUE(buildAircraftSizeEntries({}).empty());
}

TEST(AircraftSizeEntries, FiltersByNameElseCode) {
  const std::vector<AircraftSizeEntry> all = {
      {"B738", true, 39.47, "Boeing 737-800"},
      {"C172", false, 8.0, "Cessna Skyhawk"},
      {"A320", true, 37.57, "Airbus A320"},
  };
  struct Case {
    const char* query;
    std::vector<std::string> codes;
  };
  const std::vector<Case> cases = {
      {"", {"B738", "C172", "A320"}},
      {"   ", {"B738", "C172", "A320"}},
      {"b738", {"B738"}},  // the code, though the name lacks the text
      {"  CESSNA ", {"C172"}},
      {"a3", {"A320"}},
      {"737", {"B738"}},
      {"zzz", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> codes;
    for (const auto& entry : filterAircraftEntries(all, c.query)) codes.push_back(entry.code);
    EXPECT_EQ(codes, c.codes) << "query '" << c.query << "'";
  }
}

}  // namespace
}  // namespace orvane::user_data
