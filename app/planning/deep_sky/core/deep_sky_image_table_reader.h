#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

#include "planning/deep_sky/core/deep_sky_image_record.h"

namespace orvane::planning {

// Why the picture table could not be read; the message starts with the
// source and names the record and field at fault.
class DeepSkyImageTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The records of the picture table that ships with the pictures:
//   {"records": [{"id", "ra", "dec", "mag"?, "cornerRa": [4], "cornerDec": [4],
//                 "imageFile", "aliasIds"?: [...],
//                 "credit"?: {"title", "author", "sourceUrl", "licence", "licenceUrl",
//                             "previousCreditsUrl", "showChip", "note"?}}, ...]}
// in table order. An image file must be a plain file name (no folder, not
// "." or ".."), since it names a file in the photo cache folder. Throws
// DeepSkyImageTableError; a partly read table is never returned.
std::vector<DeepSkyImageRecord> parseDeepSkyImageTable(std::string_view text, std::string_view source);

}  // namespace orvane::planning
