// The user-source editor's save rules, its current-location choice and the
// catalogue key dialog's confirmation.
#include "aerospace/aircraft/core/user_source_editor_rules.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

using enum AirplaneUserSourceType;

// A new source takes this number, written in decimal, as its id, so a fixed value makes the id
// predictable.
constexpr std::int64_t kNow = 1'767'225'600'123'456;

TEST(EditedAircraftSource, RequiredTextsPerType) {
  struct Case {
    AirplaneUserSourceType type;
    UserSourceEditorFields fields;
    bool saved;
  };
  // The fields are name, URL, latitude and longitude, in that order. Coordinates are required for
  // the receiver and dongle types, with the range ends -90 and 180 allowed. "NaN" needs its own
  // case because number parsers commonly accept it and it slips past simple greater-than checks.
  const Case cases[] = {
      {custom, {"   ", "http://a", "", ""}, false},          // a name of only spaces
      {custom, {"Feed", "  ", "", ""}, false},                // the URL is shown and blank
      {custom, {"Feed", "http://a", "", ""}, true},
      {tcpSbs, {"SBS", "10.0.0.2:30003", "", ""}, true},
      {receiver, {"Roof", "http://r", "abc", "8.5"}, false},  // latitude "abc"
      {receiver, {"Roof", "http://r", "47.5", ""}, false},
      {receiver, {"Roof", "http://r", "90.5", "8"}, false},   // out of range
      {receiver, {"Roof", "http://r", "NaN", "8"}, false},
      {receiver, {"Roof", "http://r", "-90", "180"}, true},
      {receiver, {"Roof", "", "47.5", "8.5"}, false},
      {usbRtlSdr, {"Dongle", "", " 47.5 ", "8.5"}, true},     // no URL field for the dongle
  };
  for (const Case& c : cases) {
    EXPECT_EQ(editedAircraftSource(c.fields, c.type, std::nullopt, kNow).has_value(), c.saved)
        << c.fields.name << "|" << c.fields.url << "|" << c.fields.latitude;
  }
}

TEST(EditedAircraftSource, NewCustomSourceDropsThePositionTypedAsReceiver) {
  // Name and URL are stored trimmed. The coordinates are valid here, yet a custom source must not
  // keep them; the same kind of input saved as a receiver does.
  const auto saved = editedAircraftSource({" Feed ", " http://a ", "47.5", "8.5"}, custom, std::nullopt, kNow);
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, (AircraftSourceConfig{.id = "1767225600123456", .name = "Feed", .type = custom, .url = "http://a"}));
  const auto receiverSource = editedAircraftSource({"Roof", "http://r", "47.5", "-8.25"}, receiver, std::nullopt, kNow);
  EXPECT_EQ(receiverSource->latitude, 47.5);
  EXPECT_EQ(receiverSource->longitude, -8.25);
}

TEST(EditedAircraftSource, EditingKeepsTheIdAndDropsCatalogueFields) {
  const AircraftSourceConfig before{.id = "old-7", .name = "A", .type = receiver, .url = "u",
                                    .catalogId = "x", .apiKey = "k"};
  // The id comes from the earlier source, not from the clock, so whatever refers to the source by
  // id still matches. The catalogue id and key are cleared even though the type stays the same.
  const auto saved = editedAircraftSource({"B", "v", "1", "2"}, receiver, before, kNow);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->id, "old-7");
  EXPECT_EQ(saved->catalogId, std::nullopt);
  EXPECT_EQ(saved->apiKey, std::nullopt);
}

TEST(SourceLocation, DeviceFixElseMapCentre) {
  const common::GeoPoint centre{35.6, 139.7};
  // A fix of exactly 0, 0 counts as no fix and falls back to the map centre. One zero alone is a
  // real place on the equator or the prime meridian and is kept.
  EXPECT_EQ(sourceLocationFrom({0, 0}, centre), centre);
  EXPECT_EQ(sourceLocationFrom({0, 0}, std::nullopt), std::nullopt);
  EXPECT_EQ(sourceLocationFrom({0, 12.5}, centre), (common::GeoPoint{0, 12.5}));
  EXPECT_EQ(sourceLocationFrom({47.1, 0}, std::nullopt), (common::GeoPoint{47.1, 0}));
  // Six decimals are always written, so the seventh digit is rounded away here and -8 gains six
  // zeros.
  EXPECT_EQ(sourceCoordinateText(47.1234565), "47.123457");
  EXPECT_EQ(sourceCoordinateText(-8), "-8.000000");
  EXPECT_EQ(sourceCoordinateText(std::nullopt), "");
}

TEST(ConfirmedCatalogueKey, EmptyKeyOnlyWhenNotRequired) {
  // Trimming comes before the emptiness check, so two spaces count as no key. No value means the
  // dialog is not confirmed, while an empty string means it is confirmed without a key.
  EXPECT_EQ(confirmedCatalogueKey("  ", true), std::nullopt);
  EXPECT_EQ(confirmedCatalogueKey("  ", false), "");
  EXPECT_EQ(confirmedCatalogueKey(" abc\n", true), "abc");
  EXPECT_EQ(confirmedCatalogueKey(" abc\n", false), "abc");
}

}  // namespace
}  // namespace orvane::aerospace
