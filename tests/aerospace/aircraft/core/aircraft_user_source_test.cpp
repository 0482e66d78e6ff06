// A user's aircraft source: its fetching kind, its receiver position and the
// endpoint of a catalogue source.
#include <gtest/gtest.h>

#include "aerospace/aircraft/core/aircraft_user_source.h"

namespace orvane::aerospace {
namespace {

using enum AirplaneUserSourceType;

// Gives every type the same address and coordinates, so differences in the results below come from
// the type alone.
AircraftSourceConfig source(AirplaneUserSourceType type) {
  return {.id = "s1", .name = "Mine", .type = type, .url = "http://r", .latitude = 47.5, .longitude = 8.25};
}

TEST(AircraftUserSource, KindOfEachType) {
  // A catalogue source is fetched as a custom one, so the kind cannot tell the two apart; code
  // that needs the difference must look at the type.
  const std::pair<AirplaneUserSourceType, AircraftSourceKind> kinds[] = {
      {receiver, AircraftSourceKind::receiver},
      {tcpSbs, AircraftSourceKind::tcpSbs},
      {usbRtlSdr, AircraftSourceKind::rtlSdr},
      {custom, AircraftSourceKind::custom},
      {catalog, AircraftSourceKind::custom},
  };
  for (const auto& [type, kind] : kinds) EXPECT_EQ(aircraftSourceKindOf(source(type)), kind);
}

TEST(AircraftUserSource, ReceiverPositionOnlyForReceiversWithBothCoordinates) {
  EXPECT_EQ(userSourceReceiverPosition(source(receiver)), (common::GeoPoint{47.5, 8.25}));
  EXPECT_EQ(userSourceReceiverPosition(source(usbRtlSdr)), (common::GeoPoint{47.5, 8.25}));
  // These types have coordinates set too, but theirs are not reported as a receiver position.
  for (const auto type : {tcpSbs, custom, catalog}) EXPECT_EQ(userSourceReceiverPosition(source(type)), std::nullopt);
  AircraftSourceConfig half = source(receiver);
  // One coordinate is no position: with the longitude gone, the latitude is not reported alone.
  half.longitude.reset();
  EXPECT_EQ(userSourceReceiverPosition(half), std::nullopt);
}

TEST(AircraftUserSource, CatalogueSourcesQueryTheirRowWithTheTrimmedKey) {
  const user_data::AircraftSourceCatalogEntry row{.sourceId = "feeder",
                                           .name = "Feeder",
                                           .urlTemplate = "https://gw.test/lat/{lat}",
                                           .format = "aeroapi",
                                           .headers = {{"api-auth", "{key}"}},
                                           .requiresKey = true,
                                           .minPollSeconds = 10,
                                           .globalDump = true};
  // Two rows share an id to show that the first one in the list wins.
  const std::vector<user_data::AircraftSourceCatalogEntry> catalogue{row, {.sourceId = "feeder", .name = "Later"}};
  EXPECT_EQ(catalogueSourceById(catalogue, "feeder")->name, "Feeder");
  EXPECT_EQ(catalogueSourceById(catalogue, "nope"), std::nullopt);
  // A source without a catalogue id finds no row, just like one with an unknown id.
  EXPECT_EQ(catalogueSourceById(catalogue, std::nullopt), std::nullopt);

  AircraftSourceConfig config = source(catalog);
  config.catalogId = "feeder";
  // Spaces around the key are trimmed, giving "k-1".
  config.apiKey = "  k-1 ";
  const auto endpoint = catalogEndpointFor(config, catalogue);
  ASSERT_TRUE(endpoint);
  // The row's format text becomes the enum value. The {key} and {lat} placeholders stay as they
  // are, with the key carried beside them, so they still have to be filled in when a request is
  // made.
  EXPECT_EQ(*endpoint, (AircraftSourceEndpoint{.urlTemplate = "https://gw.test/lat/{lat}",
                                               .headers = {{"api-auth", "{key}"}},
                                               .format = AircraftFeedFormat::aeroapi,
                                               .apiKey = "k-1",
                                               .globalDump = true,
                                               .minPollSeconds = 10}));
  // A missing key still gives an endpoint with an empty key, even though the row requires one, so
  // a caller must check for the key itself.
  config.apiKey.reset();
  EXPECT_EQ(catalogEndpointFor(config, catalogue)->apiKey, "");
  // An id that is no longer in the catalogue gives no endpoint, and neither does a source of
  // another type.
  config.catalogId = "gone";
  EXPECT_EQ(catalogEndpointFor(config, catalogue), std::nullopt);
  EXPECT_EQ(catalogEndpointFor(source(custom), catalogue), std::nullopt);
}

}  // namespace
}  // namespace orvane::aerospace
