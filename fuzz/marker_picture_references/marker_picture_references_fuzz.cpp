// Fuzzes the reading of a stored marker's picture references: whether it
// needs the photo migration (any bytes, never a crash; the pictures folder is
// empty, so no existence check can fail) and the picture list of its
// "pictures", which never holds an empty reference.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "support/finding.h"
#include "user_data/markers/marker_picture_scan.h"
#include "user_data/plans/core/embedded_file_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  const std::string text(reinterpret_cast<const char*>(data), size);
  static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvane_fuzz_no_pictures";
  markerNeedsPhotoMigration(text, folder);
  const auto marker = orvane::base::parseJsonOrDiscarded<nlohmann::ordered_json>(text);
  if (marker.is_object() && marker.contains("pictures")) {
    for (const std::string& reference : pictureReferences(marker["pictures"])) {
      if (reference.empty()) orvane::fuzz::finding("an empty picture reference");
      isRemotePictureReference(reference);
    }
  }
  return 0;
}
