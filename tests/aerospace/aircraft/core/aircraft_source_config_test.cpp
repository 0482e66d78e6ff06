/*
 * Checks how the user's own aircraft sources are read from stored JSON text and written back.
 * Reading goes through the list in order and leaves out elements it can't use, but a position of
 * the wrong type discards the whole list. Text that is missing or is not a JSON list gives an
 * empty list rather than an error. Writing uses a fixed key order and omits unset optional values,
 * and what it writes must read back as equal sources.
 */
#include "aerospace/aircraft/core/aircraft_source_config.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

// Reduces a list to its ids, so that one comparison shows which sources were kept and in which
// order.
std::vector<std::string> idsOf(const std::vector<AircraftSourceConfig>& sources) {
  std::vector<std::string> ids;
  for (const AircraftSourceConfig& source : sources) ids.push_back(source.id);
  return ids;
}

// The bare 5 is passed over without disturbing its neighbours. The dongle shows that an empty
// address is accepted for that kind, as it is here for the catalogue source.
TEST(AircraftUserSources, ReadsTheValidSourcesInOrder) {
  const auto sources = readUserAircraftSourceList(R"([
      {"id": "a", "name": "Roof", "type": "receiver", "url": "http://10.0.0.2:8080", "latitude": 47.1, "longitude": 8.5},
      5,
      {"id": "b", "name": "Dongle", "type": "usbRtlSdr", "url": ""},
      {"id": "c", "name": "Feed", "type": "catalog", "url": "", "catalogId": "adsb-one", "apiKey": "k"}])");
  // This must be an ASSERT: the lines below index three elements, and a shorter list would be read
  // past its end.
  ASSERT_EQ(idsOf(sources), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(sources[0].type, AirplaneUserSourceType::receiver);
  EXPECT_EQ(sources[0].latitude, 47.1);
  EXPECT_EQ(sources[0].longitude, 8.5);
  EXPECT_FALSE(sources[1].catalogId) << "only the catalogue kind needs one";
  EXPECT_EQ(sources[2].catalogId, "adsb-one");
  EXPECT_EQ(sources[2].apiKey, "k");
}

// There are two degrees of failure. An unknown kind, an id that is not text or a catalogue source
// without a catalogue id costs only that element, so "y" survives beside such an "x". A latitude
// given as text empties the result, although the "y" before it is valid. A null position counts as
// absent and does no harm.
TEST(AircraftUserSources, BadElementsAreSkippedBadPositionsEmptyEverything) {
  struct Case {
    const char* name;
    // Optional, so that having no stored text can be told apart from having an empty one; both
    // must give an empty list.
    std::optional<std::string_view> text;
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      {"none", std::nullopt, {}},
      {"empty text", "", {}},
      {"empty list", "[]", {}},
      {"an object", "{}", {}},
      {"not JSON", "[{\"id\":", {}},
      {"catalogue without its id",
       R"([{"id": "x", "name": "n", "type": "catalog", "url": "", "catalogId": ""}, {"id": "y", "name": "n", "type": "custom", "url": "u"}])",
       {"y"}},
      {"unknown kind", R"([{"id": "x", "name": "n", "type": "radar", "url": "u"}])", {}},
      {"a field that is not text", R"([{"id": 3, "name": "n", "type": "custom", "url": "u"}])", {}},
      {"latitude as text", R"([{"id": "y", "name": "n", "type": "custom", "url": "u"}, {"id": "x", "name": "n", "type": "custom", "url": "u", "latitude": "47.1"}])", {}},
      {"null longitude counts as none", R"([{"id": "x", "name": "n", "type": "tcpSbs", "url": "u", "longitude": null}])", {"x"}},
      {"nested too deep", std::string_view("[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(idsOf(readUserAircraftSourceList(c.text)), c.ids) << c.name;
}

// The five sources cover each kind used in this test file, with and without their optional values.
// The coordinates 47.5 and 8.25 are exact in binary, so their written form is short and
// predictable.
TEST(AircraftUserSources, TheStoredFormKeepsItsKeyOrderAndReadsBackTheSame) {
  const std::vector<AircraftSourceConfig> sources{
      {.id = "a", .name = "Roof", .type = AirplaneUserSourceType::receiver, .url = "http://roof", .latitude = 47.5,
       .longitude = 8.25},
      {.id = "b", .name = "Dongle", .type = AirplaneUserSourceType::usbRtlSdr, .url = ""},
      {.id = "c", .name = "Paid", .type = AirplaneUserSourceType::catalog, .url = "https://x/{key}",
       .catalogId = "flightaware", .apiKey = "k1"},
      {.id = "d", .name = "Stream", .type = AirplaneUserSourceType::tcpSbs, .url = "tcp://h:30003"},
      {.id = "e", .name = "Mine", .type = AirplaneUserSourceType::custom, .url = "https://m"},
  };
  const std::string text = aircraftSourceListText(sources);
  // Compares everything up to the first closing brace, which ends the first object because none of
  // its values contains a brace. Text is compared, not parsed JSON, since parsing would hide a
  // change in key order.
  EXPECT_EQ(text.substr(0, text.find('}') + 1),
            R"([{"id":"a","name":"Roof","type":"receiver","url":"http://roof","latitude":47.5,"longitude":8.25})");
  // The address here holds {key}, so cutting at a closing brace would stop in the middle of it;
  // the whole object is searched for instead. The placeholder must be stored as written, not
  // filled in with the key.
  EXPECT_NE(text.find(R"({"id":"c","name":"Paid","type":"catalog","url":"https://x/{key}","catalogId":"flightaware","apiKey":"k1"})"),
            std::string::npos);
  EXPECT_NE(text.find(R"("type":"tcpSbs")"), std::string::npos);
  // Compares whole sources, so a field that is written but not read back, or the reverse, fails
  // here.
  EXPECT_EQ(readUserAircraftSourceList(text), sources);
  EXPECT_EQ(aircraftSourceListText({}), "[]");
}

}  // namespace
}  // namespace orvane::aerospace
