#include "user_data/aircraft_catalogue/core/aircraft_source_catalog_entry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "user_data/aircraft_catalogue/core/aircraft_source_reply.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;

json minimal() { return {{"sourceId", "adsb_one"}, {"urlTemplate", "https://feed.example/{lat}/{lon}"}}; }

TEST(AircraftSourceCatalogEntry, MinimalEntryTakesTheDefaults) {
  const auto entry = catalogEntryFromJson(minimal());
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->name, "adsb_one");  // the sourceId stands in for the name
  EXPECT_EQ(entry->format, "adsb");
  EXPECT_TRUE(entry->headers.empty());
  EXPECT_FALSE(entry->requiresKey);
  EXPECT_EQ(entry->keyHint, std::nullopt);
  EXPECT_EQ(entry->minPollSeconds, std::nullopt);
  EXPECT_TRUE(entry->enabled);
  EXPECT_EQ(entry->sortOrder, 0);
}

TEST(AircraftSourceCatalogEntry, InvalidEntriesAreDropped) {
  const auto with = [](const char* key, json value) {
    json object = minimal();
    object[key] = std::move(value);
    return object;
  };
  json withoutId = minimal();
  withoutId.erase("sourceId");
  json withoutUrl = minimal();
  withoutUrl.erase("urlTemplate");
  for (const json& value : {json("x"), json::array(), withoutId, withoutUrl, with("sourceId", ""),
                            with("urlTemplate", ""), with("sourceId", 7), with("format", "kml"),
                            with("format", "ADSB"), with("format", nullptr)}) {
    EXPECT_EQ(catalogEntryFromJson(value), std::nullopt) << value.dump();
  }
  EXPECT_EQ(catalogEntryFromJson(with("format", "aeroapi"))->format, "aeroapi");
}

TEST(AircraftSourceCatalogEntry, MembersAreReadByTheirRules) {
  struct Case {
    const char* key;
    json value;
    std::function<bool(const AircraftSourceCatalogEntry&)> holds;
  };
  const std::vector<Case> cases = {
      {"name", "", [](const auto& e) { return e.name == "adsb_one"; }},
      {"name", "ADSB One", [](const auto& e) { return e.name == "ADSB One"; }},
      {"minPollSeconds", 0, [](const auto& e) { return !e.minPollSeconds; }},
      {"minPollSeconds", -5, [](const auto& e) { return !e.minPollSeconds; }},
      {"minPollSeconds", 12.7, [](const auto& e) { return e.minPollSeconds == 12; }},
      {"minPollSeconds", "30", [](const auto& e) { return !e.minPollSeconds; }},
      {"sortOrder", 3.9, [](const auto& e) { return e.sortOrder == 3; }},
      {"sortOrder", -2, [](const auto& e) { return e.sortOrder == -2; }},
      {"sortOrder", 1e300, [](const auto& e) { return e.sortOrder > 0; }},
      {"enabled", false, [](const auto& e) { return !e.enabled; }},
      {"enabled", 0, [](const auto& e) { return e.enabled; }},
      {"requiresKey", 1, [](const auto& e) { return !e.requiresKey; }},
      {"requiresKey", true, [](const auto& e) { return e.requiresKey; }},
      {"globalDump", "true", [](const auto& e) { return !e.globalDump; }},
      {"viaWebview", true, [](const auto& e) { return e.viaWebview; }},
      {"keyHint", "   ", [](const auto& e) { return !e.keyHint; }},
      {"keyUrl", " https://k.example ", [](const auto& e) { return e.keyUrl == "https://k.example"; }},
      {"keyUrl", 5, [](const auto& e) { return !e.keyUrl; }},
      {"enabled", nullptr, [](const auto& e) { return e.enabled; }},
      {"headers", json{{"X-Key", "{key}"}, {"n", 1}},
       [](const auto& e) { return e.headers == std::map<std::string, std::string>{{"X-Key", "{key}"}}; }},
      {"description", json{{"en", "Global feed"}, {"de", "Weltweit"}},
       [](const auto& e) { return e.description.size() == 2 && e.description.at("de") == "Weltweit"; }},
      {"description", "text", [](const auto& e) { return e.description.empty(); }},
  };
  for (const Case& c : cases) {
    json object = minimal();
    object[c.key] = c.value;
    const auto entry = catalogEntryFromJson(object);
    ASSERT_TRUE(entry.has_value()) << c.key;
    EXPECT_TRUE(c.holds(*entry)) << c.key << " = " << c.value.dump();
  }
}

TEST(AircraftSourceCatalogEntry, JsonFormReadsBackAndLeavesUnsetMembersOut) {
  json object = minimal();
  EXPECT_FALSE(catalogEntryToJson(*catalogEntryFromJson(object)).contains("keyHint"));
  EXPECT_FALSE(catalogEntryToJson(*catalogEntryFromJson(object)).contains("minPollSeconds"));
  object.update({{"name", "One"}, {"format", "aeroapi"}, {"headers", {{"A", "b"}}}, {"requiresKey", true},
                 {"keyHint", "hint"}, {"keyUrl", "https://k"}, {"description", {{"en", "d"}}},
                 {"minPollSeconds", 5}, {"globalDump", true}, {"viaWebview", true}, {"enabled", false},
                 {"sortOrder", 4}});
  const auto entry = catalogEntryFromJson(object);
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(json(catalogEntryToJson(*entry)), object);
  EXPECT_EQ(catalogEntryFromJson(catalogEntryToJson(*entry)), entry);
  // The keys keep the order of the stored form.
  std::vector<std::string> keys;
  const nlohmann::ordered_json written = catalogEntryToJson(*entry);
  for (const auto& [key, value] : written.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"sourceId", "name", "enabled", "sortOrder", "urlTemplate", "headers",
                                            "format", "requiresKey", "keyHint", "keyUrl", "description",
                                            "minPollSeconds", "globalDump", "viaWebview"}));
}

TEST(AircraftSourceReply, KeepsTheValidEntriesInOrder) {
  const auto entries = readAircraftSourceReply(
      R"({"results":[{"sourceId":"b","urlTemplate":"u","sortOrder":2},{"sourceId":"x"},)"
      R"({"sourceId":"a","urlTemplate":"u","sortOrder":1,"enabled":false}]})",
      "reply");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].sourceId, "b");
  EXPECT_EQ(entries[1].sourceId, "a");
  EXPECT_EQ(readAircraftSourceCache(aircraftSourceCacheText(entries), "cache"), entries);
}

TEST(AircraftSourceReply, UnreadableTextsNameSourceAndFault) {
  struct Case {
    bool cache;
    const char* text;
    AircraftCatalogueFormatKind kind;
    const char* message;
  };
  for (const Case& c : {Case{false, "<html>", AircraftCatalogueFormatKind::notJson, "the reply: not JSON: "},
                        Case{false, "[]", AircraftCatalogueFormatKind::notObject, "the reply: the reply is not an object"},
                        Case{false, R"({"results":{}})", AircraftCatalogueFormatKind::noResultsList,
                             "the reply: \"results\" is not a list"},
                        Case{false, "{}", AircraftCatalogueFormatKind::noResultsList, "the reply: \"results\""},
                        Case{true, "{\"a\":1}", AircraftCatalogueFormatKind::notList, "the cache: not a list"},
                        Case{true, "", AircraftCatalogueFormatKind::notJson, "the cache: not JSON: "}}) {
    try {
      c.cache ? readAircraftSourceCache(c.text, "the cache") : readAircraftSourceReply(c.text, "the reply");
      ADD_FAILURE() << c.text;
    } catch (const AircraftCatalogueFormatError& error) {
      EXPECT_EQ(error.kind(), c.kind) << c.text;
      EXPECT_TRUE(std::string(error.what()).starts_with(c.message)) << error.what();
    }
  }
}

}  // namespace
}  // namespace orvane::user_data

namespace orvane::user_data {
namespace {

AircraftSourceCatalogEntry entryOf(const char* id, std::int64_t sortOrder, bool enabled) {
  AircraftSourceCatalogEntry entry;
  entry.sourceId = id;
  entry.urlTemplate = "https://feed.example";
  entry.sortOrder = sortOrder;
  entry.enabled = enabled;
  return entry;
}

TEST(EnabledCatalogueSources, KeepsEnabledRowsBySortOrderAndEqualOrdersAsGiven) {
  const auto shown = enabledCatalogueSources(
      {entryOf("c", 30, true), entryOf("off", 5, false), entryOf("a", 10, true), entryOf("b", 10, true)});
  std::vector<std::string> ids;
  for (const auto& entry : shown) ids.push_back(entry.sourceId);
  EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(enabledCatalogueSources({entryOf("off", 1, false)}).empty());
}

}  // namespace
}  // namespace orvane::user_data
