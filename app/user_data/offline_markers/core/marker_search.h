#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::user_data {

// Where a result of the home search's marker search comes from.
enum class HomeMapMarkerSearchSource { local, parse, plan };

// One marker found by the home search.
struct MarkerSearchHit {
  std::string id{};
  HomeMapMarkerSearchSource source = HomeMapMarkerSearchSource::local;
  // For a local marker: the object id of its published copy, when it has one.
  std::optional<std::string> uploadedObjectId{};
  // What a result row shows: the name, a second line (a plan's date, a
  // marker's description) and where it is.
  std::string name{};
  std::optional<std::string> subtitle{};
  double latitude = 0;
  double longitude = 0;
  // A plan's icon name; for a marker its kind code and icon settings.
  std::optional<std::string> planIcon{};
  std::string kindCode{};
  std::optional<std::string> iconSettings{};
  bool hasModel = false;
  bool hasPhotos = false;
  bool readOnly = false;
  bool active = true;
  bool operator==(const MarkerSearchHit&) const = default;
};

// The words of a search query: lower-cased, split at runs of ASCII white
// space, without empty words.
std::vector<std::string> queryWords(std::string_view query);

// The text with each regular-expression metacharacter (\ ^ $ . * + ? ( ) [ ] { } |)
// preceded by a backslash, for the backend's name pattern.
std::string escapeForRegex(std::string_view text);

// The hits without the local markers whose published copy is among the
// backend hits, in their order; all of them when `keepDuplicates` is set.
std::vector<MarkerSearchHit> dropDuplicateLocalHits(const std::vector<MarkerSearchHit>& hits, bool keepDuplicates);

}  // namespace orvane::user_data
