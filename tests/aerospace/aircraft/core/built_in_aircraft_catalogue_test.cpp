/*
 * Checks the built-in catalogue of aircraft data sources, which is built from a set of host
 * addresses and key pages. Made-up hosts go in, and the rows that come out are compared with a
 * written table, in order. The rows are then sent through their JSON form and used to resolve a
 * user's source into an endpoint, the two ways they are used here. The host name helper is tested
 * by itself at the end.
 */
#include "aerospace/aircraft/core/built_in_aircraft_catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "aerospace/aircraft/core/aircraft_user_source.h"

namespace orvane::aerospace {
namespace {

using user_data::AircraftSourceCatalogEntry;

// The hosts all differ, so a row built with the wrong one fails. One carries a port, to show that
// it is kept in the URL, and one key page is left empty to test the unset case.
AircraftCatalogueHosts testHosts() {
  return {.adsbExchangeRapidApi = "https://rapid.example",
          .adsbExchangeFeeder = "https://feeder.example",
          .adsbIq = "https://iq.example",
          .flyOverhead = "https://fly.example",
          .aeroApi = "https://aero.example:8443",
          .adsbExchangeRapidApiKeyUrl = "https://rapid.example/key",
          .adsbExchangeFeederKeyUrl = "",
          .adsbIqKeyUrl = "https://iq.example/key",
          .flyOverheadKeyUrl = "https://fly.example/key",
          .aeroApiKeyUrl = "https://aero.example/key"};
}

// Holds the values that differ from row to row; the flags that are the same for all rows are
// checked in the test itself. A new catalogue row needs an entry here at the same position.
struct ExpectedRow {
  const char* sourceId;
  const char* name;
  const char* format;
  int minPollSeconds;
  int sortOrder;
  const char* urlTemplate;
  // The {key} placeholder must still be in the headers, as the catalogue holds no keys. The
  // x-rapidapi-host value is the bare host name, without the scheme that the URL template has.
  std::map<std::string, std::string> headers;
  const char* keyHint;
  const char* english;
};

// The catalogue's table, row by row, with the test hosts put in.
const ExpectedRow kRows[] = {
    {"adsbexchange_rapidapi", "ADS-B Exchange (RapidAPI)", "adsb", 30, 10,
     "https://rapid.example/v2/lat/{lat}/lon/{lon}/dist/{radius}/",
     {{"x-rapidapi-key", "{key}"}, {"x-rapidapi-host", "rapid.example"}}, "RapidAPI key",
     "Unfiltered global ADS-B/MLAT feed. Paid: about US$10 per month for 10,000 requests on RapidAPI — at one query "
     "every 30 s that is roughly 80 hours of live data. Feeders can ask ADS-B Exchange for a free key instead."},
    {"adsbexchange_feeder", "ADS-B Exchange (feeder key)", "adsb", 10, 11,
     "https://feeder.example/api/aircraft/v2/lat/{lat}/lon/{lon}/dist/{radius}/", {{"api-auth", "{key}"}},
     "api-auth key",
     "Direct ADS-B Exchange gateway for keys issued to feeders and enterprise customers (not RapidAPI keys)."},
    {"adsbiq_key", "ADSBiq (API key)", "adsb", 20, 20, "https://iq.example/v2/lat/{lat}/lon/{lon}/dist/{radius}",
     {{"Authorization", "Bearer {key}"}}, "ADSBiq feeder API key",
     "ADSBiq with the API key from your feeder dashboard, so it works from any network. Free for feeders; one query "
     "per 20 s."},
    {"flyoverhead", "Fly Overhead", "adsb", 10, 30,
     "https://fly.example/api/public/aircraft/bounds?latMin={latMin}&lonMin={lonMin}&latMax={latMax}&lonMax={lonMax}",
     {{"Authorization", "Bearer {key}"}}, "fo_sk_…",
     "US-only live tracker. Free API key from your Fly Overhead account (feeders get 1,000 requests per day)."},
    {"flightaware_aeroapi", "FlightAware AeroAPI", "aeroapi", 60, 40,
     "https://aero.example:8443/aeroapi/flights/search"
     "?query=-latlong%20%22{latMin}%20{lonMin}%20{latMax}%20{lonMax}%22&max_pages=1",
     {{"x-apikey", "{key}"}}, "AeroAPI key",
     "Per-query billing: about US$0.05 per position query, with US$5 free credit per month (US$10 for ADS-B "
     "feeders). Polling every 60 s costs about US$3 per hour — use it for short sessions only. No ICAO hex or "
     "geometric altitude."},
};

TEST(BuiltInAircraftCatalogue, HoldsTheTableRowByRow) {
  const auto rows = builtInAircraftCatalogue(testHosts());
  // Stops here on a different count, since the loop below uses the same index for both lists.
  ASSERT_EQ(rows.size(), std::size(kRows));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const AircraftSourceCatalogEntry& row = rows[i];
    const ExpectedRow& expected = kRows[i];
    // Names the row in every failure message from this round of the loop.
    SCOPED_TRACE(expected.sourceId);
    EXPECT_EQ(row.sourceId, expected.sourceId);
    EXPECT_EQ(row.name, expected.name);
    EXPECT_EQ(row.format, expected.format);
    EXPECT_EQ(row.minPollSeconds, expected.minPollSeconds);
    EXPECT_EQ(row.sortOrder, expected.sortOrder);
    EXPECT_EQ(row.urlTemplate, expected.urlTemplate);
    EXPECT_EQ(row.headers, expected.headers);
    EXPECT_EQ(row.keyHint, expected.keyHint);
    // Every built-in row needs a user's key, is asked by position instead of as a global dump, and
    // is enabled from the start.
    EXPECT_TRUE(row.requiresKey);
    EXPECT_FALSE(row.globalDump);
    EXPECT_FALSE(row.viaWebview);
    EXPECT_TRUE(row.enabled);
    // With exactly three descriptions, and at() throwing for a missing language, the languages
    // must be en, zh and zh_Hant.
    ASSERT_EQ(row.description.size(), 3u);
    EXPECT_EQ(row.description.at("en"), expected.english);
    EXPECT_FALSE(row.description.at("zh").empty());
    EXPECT_FALSE(row.description.at("zh_Hant").empty());
    // The Chinese texts are not compared word for word; this catches one script's text being
    // copied into the other.
    EXPECT_NE(row.description.at("zh"), row.description.at("zh_Hant"));
  }
}

TEST(BuiltInAircraftCatalogue, KeyPagesComeFromTheHostsAndAnEmptyOneIsUnset) {
  const auto rows = builtInAircraftCatalogue(testHosts());
  EXPECT_EQ(rows[0].keyUrl, "https://rapid.example/key");
  // An empty key page becomes an unset value and not an empty link, so a caller can test for its
  // presence.
  EXPECT_EQ(rows[1].keyUrl, std::nullopt);
  EXPECT_EQ(rows[4].keyUrl, "https://aero.example/key");
}

TEST(BuiltInAircraftCatalogue, RowsSurviveTheCacheForm) {
  for (const AircraftSourceCatalogEntry& row : builtInAircraftCatalogue(testHosts())) {
    // Each row goes to JSON and back and must come out equal. That includes the feeder row, whose
    // key page is unset, so a field added to the entry has to be handled in both directions.
    const auto back = user_data::catalogEntryFromJson(user_data::catalogEntryToJson(row));
    ASSERT_TRUE(back.has_value()) << row.sourceId;
    EXPECT_EQ(*back, row);
  }
}

TEST(BuiltInAircraftCatalogue, AUserSourceOfARowGetsItsEndpoint) {
  const auto rows = builtInAircraftCatalogue(testHosts());
  // The source's own URL is empty because a catalogue source takes its address from the row that
  // catalogId names.
  AircraftSourceConfig config{.id = "s1", .name = "Mine", .type = AirplaneUserSourceType::catalog, .url = ""};
  config.catalogId = "flightaware_aeroapi";
  config.apiKey = "  secret ";
  const auto endpoint = catalogEndpointFor(config, rows);
  ASSERT_TRUE(endpoint.has_value());
  EXPECT_EQ(endpoint->format, AircraftFeedFormat::aeroapi);
  EXPECT_EQ(endpoint->apiKey, "secret");
  // The 60 s comes from the catalogue row; the user's source sets no interval.
  EXPECT_EQ(endpoint->minPollSeconds, 60);
  config.catalogId = "not_listed";
  EXPECT_EQ(catalogEndpointFor(config, rows), std::nullopt);
}

TEST(BuiltInAircraftCatalogue, HostNameDropsSchemePortAndPath) {
  EXPECT_EQ(hostNameOf("https://a.example"), "a.example");
  // The port has to go as well as the path, so that "a.example:8443/x" leaves just the name.
  EXPECT_EQ(hostNameOf("https://a.example:8443/x"), "a.example");
  // Text without a scheme is taken as starting with the host, and empty text stays empty.
  EXPECT_EQ(hostNameOf("a.example"), "a.example");
  EXPECT_EQ(hostNameOf(""), "");
}

}  // namespace
}  // namespace orvane::aerospace
