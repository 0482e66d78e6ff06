// The aircraft type table's rows and the icon an aircraft is drawn with.
#include <gtest/gtest.h>

#include "aerospace/aircraft/core/aircraft_type_entry.h"

namespace orvane::aerospace {
namespace {

TEST(AircraftTypeEntry, RowReadsEveryKeyAndDefaults) {
  const AircraftTypeEntry full = aircraftTypeEntryFromJson(nlohmann::ordered_json::parse(
      R"({"icaoType":"F35","name":"Lightning II","lengthM":16,"resolvedIconName":"hi_perf","modelName":"f35"})"));
  EXPECT_EQ(full, (AircraftTypeEntry{"F35", "Lightning II", 16.0, "hi_perf", "f35"}));
  // A null member is read like a missing one, so this row equals a default entry.
  const AircraftTypeEntry bare = aircraftTypeEntryFromJson(nlohmann::ordered_json::parse(R"({"name":null})"));
  EXPECT_EQ(bare, AircraftTypeEntry{});
  EXPECT_EQ(bare.icaoType, "");
  // A present member of the wrong type, or a row that is not an object, throws instead of taking
  // the default.
  for (const char* row : {R"({"icaoType":3})", R"({"lengthM":"37"})", R"({"modelName":true})", R"([])"}) {
    EXPECT_THROW(aircraftTypeEntryFromJson(nlohmann::ordered_json::parse(row)), std::invalid_argument) << row;
  }
}

TEST(AircraftTypeEntry, TableKeepsRowsBeforeAFailureAndSkipsNonObjects) {
  AircraftTypeTable table;
  // The member "x" is not an object, so it is skipped and the read still counts as a success.
  EXPECT_TRUE(readAircraftTypeTable(R"({"A320":{"name":"first"},"x":5,"A320":{"name":"A320"},"B738":{}})", table));
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table.at("A320").name, "A320");  // the later member replaces the earlier

  AircraftTypeTable partial;
  // Rows are stored in document order until one fails. C172 is kept, BAD stops the reading, and
  // ZZZZ is not reached although it is valid.
  EXPECT_FALSE(readAircraftTypeTable(R"({"C172":{"lengthM":8.3},"BAD":{"lengthM":"long"},"ZZZZ":{}})", partial));
  ASSERT_EQ(partial.size(), 1u);
  EXPECT_EQ(partial.at("C172").lengthM, 8.3);

  // Text that is not JSON, or whose top level is not an object, fails with the table left empty.
  for (const char* text : {"", "not json", "[1,2]", "\"A320\""}) {
    AircraftTypeTable none;
    EXPECT_FALSE(readAircraftTypeTable(text, none)) << text;
    EXPECT_TRUE(none.empty());
  }
}

TEST(AircraftTypeEntry, EmitterCategoryTableWhole) {
  // Categories without an icon of their own give nothing, so the caller can choose the fallback.
  // The match is case-sensitive: "A7" is a helicopter, "a7" is unknown.
  const std::vector<std::pair<std::string, std::optional<std::string>>> rows{
      {"A1", "cessna"},     {"A2", "jet_swept"}, {"A3", "airliner"}, {"A4", "heavy_2e"},  {"A5", "heavy_4e"},
      {"A6", "hi_perf"},    {"A7", "helicopter"}, {"B1", "glider"},  {"B2", "balloon"},   {"B3", "skydiver"},
      {"B4", "cessna"},     {"B6", "uav"},       {"B7", "spacecraft"}, {"A0", std::nullopt}, {"B0", std::nullopt},
      {"B5", std::nullopt}, {"C1", std::nullopt}, {"a7", std::nullopt}, {"", std::nullopt}};
  for (const auto& [category, icon] : rows) EXPECT_EQ(emitterCategoryIcon(category), icon) << category;
}

TEST(AircraftTypeEntry, IconChoiceOrder) {
  AircraftTypeTable table;
  ASSERT_TRUE(readAircraftTypeTable(
      R"({"F35":{"resolvedIconName":"hi_perf","modelName":"f35"},"B744":{"resolvedIconName":"heavy_4e"},"NONE":{}})",
      table));
  struct Case {
    const char* code;
    std::optional<std::string> category;
    const char* icon;
    // The model icon is looked up by type code alone, so the emitter category cannot change it.
    const char* modelIcon;
  };
  // The icon is the row's model name, then its resolved icon, then the category's icon, then
  // "airliner". B744 keeps heavy_4e despite the helicopter category, as its row decides first. The
  // empty row NONE acts like the unlisted XXXX: both leave the choice to A7. B5 has no icon, so
  // that case ends at "airliner". The model icon goes through the same steps without the category.
  for (const Case& c : {Case{"F35", "A1", "f35", "f35"}, Case{"B744", "A7", "heavy_4e", "heavy_4e"},
                        Case{"NONE", "A7", "helicopter", "airliner"}, Case{"XXXX", "A7", "helicopter", "airliner"},
                        Case{"XXXX", "B5", "airliner", "airliner"}, Case{"XXXX", std::nullopt, "airliner", "airliner"},
                        Case{"", "B2", "balloon", "airliner"}}) {
    EXPECT_EQ(aircraftIconName(table, c.code, c.category), c.icon) << c.code;
    EXPECT_EQ(aircraftModelIcon(table, c.code), c.modelIcon) << c.code;
  }
}

}  // namespace
}  // namespace orvane::aerospace
