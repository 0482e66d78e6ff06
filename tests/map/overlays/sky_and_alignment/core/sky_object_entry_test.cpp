/*
 * Takes sky object entries to JSON and back and checks the table that ties planet names to astro
 * bodies. A document without a usable kind or name gives no entry, while a field of the wrong type
 * throws, so a caller of fromJson has both outcomes to handle.
 */
#include "map/overlays/sky_and_alignment/core/sky_object_entry.h"

#include <gtest/gtest.h>

namespace orvane::map {
namespace {

using nlohmann::json;

TEST(SkyObjectEntryTest, JsonRoundTripKeepsEveryKindAndWritesMagnitudeOnlyWhenSet) {
  const SkyObjectEntry entries[] = {
      {AlignmentSkyObjectKind::planet, "Jupiter", 1.5, -2, std::nullopt},
      {AlignmentSkyObjectKind::milkyWayCenter, "MWC", 266.4, -28.9, std::nullopt},
      {AlignmentSkyObjectKind::star, "Vega", 18.6, 38.8, 0.03},
      {AlignmentSkyObjectKind::deepSky, "M31 - Andromeda Galaxy", 10.68, 41.27, 3.4},
  };
  for (const SkyObjectEntry& entry : entries) {
    SCOPED_TRACE(entry.name);
    const json stored = entry.toJson();
    // An unset magnitude leaves the key out, so reading the document back gives unset again, not
    // 0.
    EXPECT_EQ(stored.contains("mag"), entry.mag.has_value());
    EXPECT_EQ(SkyObjectEntry::fromJson(stored), entry);
  }
  EXPECT_EQ(entries[1].toJson()["kind"], "milkyWayCenter");
}

TEST(SkyObjectEntryTest, FromJsonWithoutKindOrNameOrWithAnUnknownKindIsNone) {
  const char* documents[] = {
      R"({"name": "Vega"})",
      R"({"kind": "star"})",
      R"({"kind": "Star", "name": "Vega"})",
      R"({"kind": "comet", "name": "Halley"})",
      R"([1, 2])",
  };
  // Kinds are matched with their case, so Star is as unknown as comet, and a document that is no
  // object gives none instead of throwing.
  for (const char* document : documents) {
    SCOPED_TRACE(document);
    EXPECT_FALSE(SkyObjectEntry::fromJson(json::parse(document)).has_value());
  }
}

TEST(SkyObjectEntryTest, FromJsonDefaultsPositionToZeroAndLeavesMagnitudeUnset) {
  const auto entry = SkyObjectEntry::fromJson(json::parse(R"({"kind": "star", "name": "Vega"})"));
  ASSERT_TRUE(entry.has_value());
  // A stored 0 and a missing position read the same afterwards; only the magnitude keeps the
  // difference.
  EXPECT_EQ(entry->ra, 0);
  EXPECT_EQ(entry->dec, 0);
  EXPECT_FALSE(entry->mag.has_value());
}

TEST(SkyObjectEntryTest, FromJsonRejectsFieldsOfAnotherType) {
  const char* documents[] = {
      R"({"kind": 3, "name": "Vega"})",
      R"({"kind": "star", "name": "Vega", "ra": "18h"})",
      R"({"kind": "star", "name": "Vega", "mag": true})",
  };
  for (const char* document : documents) {
    SCOPED_TRACE(document);
    EXPECT_THROW(SkyObjectEntry::fromJson(json::parse(document)), SkyObjectEntryError);
  }
}

TEST(SkyObjectEntryTest, PlanetTableNamesTheEightPlanetsBeyondZuzur) {
  const auto& planets = planetBodies();
  // Pluto is one of the eight.
  EXPECT_EQ(planets.size(), 8u);
  EXPECT_EQ(planets.at("Mars"), astro::Body::Mars);
  EXPECT_EQ(planets.at("Pluto"), astro::Body::Pluto);
  EXPECT_FALSE(planets.contains("Zuzur"));
}

}  // namespace
}  // namespace orvane::map
