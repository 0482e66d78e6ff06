#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/sky/core/deep_sky_object.h"

namespace orvane::planning {

// The pictures of catalogue objects: which object each shows, where it lies
// on the sky, the file it is stored in and whom to credit.

// The folder of the deep-sky pictures among the application's assets.
inline constexpr std::string_view kDeepSkyImageFolder = "packages/orvane_cards/assets/deep_sky/images/";

struct ImageCredit {
  std::string title;               // title or file name of the source work
  std::string author;              // the credit line as one text
  std::string sourceUrl;           // the page of the source work
  std::string licence;             // "CC BY 4.0", "Public Domain", ...
  std::string licenceUrl;
  std::string previousCreditsUrl;  // the credits list of the image set the picture comes from
  bool showChip = false;           // whether list rows show the credit chip
  std::optional<std::string> note{};
  bool operator==(const ImageCredit&) const = default;
};

struct DeepSkyImageRecord {
  std::string id;  // catalogue identifier, zero-padded ("IC0010", "NGC0045", "Mel071")
  double ra = 0;   // degrees, J2000
  double dec = 0;  // degrees, J2000
  std::optional<double> magnitude{};
  // The picture's footprint, degrees: corners 0 and 1 on the southern edge,
  // 2 and 3 on the northern; 0 and 3 on the eastern (larger RA) side.
  std::array<double, 4> cornerRa{};
  std::array<double, 4> cornerDec{};
  std::string imageFile;  // file name in the image folder ("IC0010.webp")
  std::optional<ImageCredit> credit{};
  std::vector<std::string> aliasIds{};  // further identifiers this picture serves
  bool operator==(const DeepSkyImageRecord&) const = default;
};

// The records by identifier: each under its own id, then each under its
// alias ids in table order, an alias replacing an identifier entered before.
// Holds pointers into the table, which must outlive it.
class DeepSkyImageIndex {
 public:
  explicit DeepSkyImageIndex(std::span<const DeepSkyImageRecord> table);
  // The record filed under `id` (exact), or null.
  const DeepSkyImageRecord* find(std::string_view id) const;

 private:
  std::unordered_map<std::string, const DeepSkyImageRecord*> byId_;
};

// The record of an object: under its id, else under the first of its
// aliases that has one; null when none does.
const DeepSkyImageRecord* imageRecordFor(const DeepSkyImageIndex& index, const common::DeepSkyObject& object);

// The asset path of the record's picture: the image folder and its file name.
std::string deepSkyImageAssetPath(const DeepSkyImageRecord& record);

}  // namespace orvane::planning
