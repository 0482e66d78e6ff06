/*
 * Turns the table of tile host health into JSON text and back. One name table serves both
 * directions, so what is written can be read again. Reading is lenient with single entries but
 * refuses a text that is not a JSON object as a whole.
 */
#include "map/overlays/controller/core/tile_source_health_text.h"

#include <array>
#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "map/overlays/controller/core/tile_host_key.h"

namespace orvane::map {
namespace {

// These names are the stored format: renaming one makes readTileSourceHealth skip entries saved
// under the old name.
constexpr std::array<std::pair<HomeMapTileSourceHostHealth, std::string_view>, 4> kNames{{
    {HomeMapTileSourceHostHealth::unknown, "unknown"},
    {HomeMapTileSourceHostHealth::working, "working"},
    {HomeMapTileSourceHostHealth::slow, "slow"},
    {HomeMapTileSourceHostHealth::unreachable, "unreachable"},
}};

}  // namespace

std::string_view tileSourceHealthName(HomeMapTileSourceHostHealth health) {
  for (const auto& [member, name] : kNames) {
    if (member == health) return name;
  }
  // Reached just for an enum value that has no row in kNames.
  return "unknown";
}

std::optional<HomeMapTileSourceHostHealth> tileSourceHealthFromName(std::string_view name) {
  for (const auto& [member, memberName] : kNames) {
    if (memberName == name) return member;
  }
  return std::nullopt;
}

std::optional<TileSourceHealthMap> readTileSourceHealth(std::string_view text, std::string* problem) {
  const nlohmann::json document = base::parseJsonOrDiscarded(text);
  if (document.is_discarded()) {
    if (problem) *problem = "not JSON";
    return std::nullopt;
  }
  if (!document.is_object()) {
    if (problem) *problem = "not a JSON object";
    return std::nullopt;
  }
  // An empty object yields an empty table, which callers can tell from the none of an unreadable
  // text.
  TileSourceHealthMap health;
  for (const auto& [key, value] : document.items()) {
    if (!value.is_string()) continue;
    const auto member = tileSourceHealthFromName(value.get_ref<const std::string&>());
    if (!member) continue;
    const std::string hostKey = tileHostKey(key);
    // Several stored keys can normalise to one, such as "a.example.com" and "b.example.com" to
    // "example.com"; the entry iterated last then wins.
    if (!hostKey.empty()) health[hostKey] = *member;
  }
  return health;
}

std::string tileSourceHealthText(const TileSourceHealthMap& health) {
  // Created explicitly as an object, so that an empty table is written as "{}"; a default JSON
  // value would be written as "null", which readTileSourceHealth refuses.
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, member] : health) document[key] = std::string(tileSourceHealthName(member));
  // Keys come from host names; anything that is no UTF-8 is replaced rather than thrown.
  return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace orvane::map
