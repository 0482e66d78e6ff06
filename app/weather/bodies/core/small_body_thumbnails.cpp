#include "weather/bodies/core/small_body_thumbnails.h"

#include <array>
#include <utility>

namespace orvane::weather {
namespace {

constexpr int kAtlasWidth = 6083;
constexpr int kAtlasHeight = 3910;
constexpr int kPadding = 8;

constexpr std::array<std::pair<std::string_view, std::string_view>, 44> kImageNames = {{
    {"1", "ceres"},       {"4", "vesta"},        {"433", "eros"},       {"101955", "bennu"},
    {"2", "pallas"},      {"10", "hygiea"},      {"704", "interamnia"}, {"52", "europa"},
    {"511", "davida"},    {"87", "sylvia"},      {"15", "eunomia"},     {"31", "euphrosyne"},
    {"3", "juno"},        {"324", "bamberga"},   {"16", "psyche"},      {"88", "thisbe"},
    {"48", "doris"},      {"19", "fortuna"},     {"24", "themis"},      {"29", "amphitrite"},
    {"13", "egeria"},     {"7", "iris"},         {"130", "elektra"},    {"6", "hebe"},
    {"45", "eugenia"},    {"41", "daphne"},      {"9", "metis"},        {"354", "eleonora"},
    {"128", "nemesis"},   {"22", "kalliope"},    {"51", "nemausa"},     {"11", "parthenope"},
    {"8", "flora"},       {"173", "ino"},        {"145", "adeona"},     {"18", "melpomene"},
    {"187", "lamberta"},  {"89", "julia"},       {"216", "kleopatra"},  {"230", "athamantis"},
    {"12", "victoria"},   {"21", "lutetia"},     {"63", "ausonia"},     {"30", "urania"},
}};

struct TightRectangle {
  std::string_view id;
  int left, top, right, bottom;
};

// The tight rectangles of the atlas that are measured; an atlas asteroid
// without one shows the whole atlas scaled down until the atlas image ships
// with its full table.
constexpr std::array<TightRectangle, 5> kAtlasRectangles = {{
    {"2", 2418, 391, 2778, 717},
    {"10", 3234, 406, 3513, 699},
    {"87", 643, 1311, 895, 1448},
    {"6", 699, 2519, 833, 2652},
    {"30", 5437, 3619, 5498, 3677},
}};

bool isAtlasName(std::string_view name) {
  for (std::size_t i = 4; i < kImageNames.size(); ++i) {
    if (kImageNames[i].second == name) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> solarSystemThumbnailPath(const std::optional<std::string>& imageName) {
  if (!imageName) return std::nullopt;
  const std::string file = isAtlasName(*imageName) ? std::string("sphere_atlas") : *imageName;
  return "packages/orvane_cards/assets/solar_system/thumbnail_" + file + ".jpg";
}

std::optional<std::string> smallBodyImageName(std::string_view id) {
  for (const auto& [key, name] : kImageNames) {
    if (key == id) return std::string(name);
  }
  return std::nullopt;
}

std::optional<std::string> smallBodyThumbnailPath(std::string_view id) {
  return solarSystemThumbnailPath(smallBodyImageName(id));
}

std::optional<ThumbnailCrop> smallBodyThumbnailCrop(std::string_view id) {
  for (const TightRectangle& r : kAtlasRectangles) {
    if (r.id == id) {
      return ThumbnailCrop{kAtlasWidth, kAtlasHeight, r.left, r.top, r.right, r.bottom,
                           r.left - kPadding, r.top - kPadding, r.right + kPadding, r.bottom + kPadding, true};
    }
  }
  if (const auto path = smallBodyThumbnailPath(id)) return thumbnailCropForPath(*path);
  return std::nullopt;
}

std::optional<ThumbnailCrop> thumbnailCropForPath(std::string_view) {
  // No body image of its own ships yet, so there is nothing to crop.
  return std::nullopt;
}

}  // namespace orvane::weather
