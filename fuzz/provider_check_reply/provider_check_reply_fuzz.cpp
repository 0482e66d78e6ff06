// Fuzzes the reading of the providers' answers to a key check and of a pasted
// key: the first byte picks the provider and the HTTP status, the rest is the
// body. None may crash; a verdict always carries a message, and a normalised
// key is never longer than what was pasted.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "map/engines/providers/core/credential_input.h"
#include "map/engines/providers/core/credential_verdicts.h"
#include "support/finding.h"

using orvane::fuzz::finding;

namespace {

constexpr std::array<std::string_view, 12> kProviders{
    "mapbox",         "google_geocoding",  "google_elevation", "google_timezone", "huawei_site", "amap_geocoding",
    "baidu_geocoding", "tencent_geocoding", "timezonedb",       "gpxz",            "locationiq",  "maptiler"};
constexpr std::array<int, 8> kStatuses{200, 401, 403, 429, 404, 500, 503, 0};

std::string text(std::string_view key, const std::map<std::string, std::string>& arguments) {
  std::string out(key);
  for (const auto& [name, value] : arguments) out += " " + name + "=" + value;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view provider = kProviders[data[0] % kProviders.size()];
  const int status = kStatuses[(data[0] >> 4) % kStatuses.size()];
  const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
  if (const auto verdict = orvane::map::classifyProbeResponse(text, provider, status, body)) {
    if (verdict->message.empty() && body.find("\"status\":\"\"") == std::string_view::npos) {
      finding("a verdict without a message");
    }
  }
  const orvane::map::CredentialCheckResult tiles = orvane::map::classifyThreeDTilesError(text, body, data[0] & 1);
  if (tiles.message.empty() && !body.empty()) finding("a 3D-tiles error without a message");
  if (orvane::map::normaliseCredentialInput(body).size() > body.size()) finding("a normalised key grew");
  orvane::map::isPlausibleWebKey(body);
  orvane::map::looksLikeCredentialSeed(body, "ABCD-EFGH-JKMN-PQRS");
  return 0;
}
