// Fuzzes the reader of the deep-sky picture table: any text either reads as
// records with an id, finite positions and a plain image file name, which the
// index then files, or fails with DeepSkyImageTableError naming its source.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "planning/deep_sky/core/deep_sky_image_record.h"
#include "planning/deep_sky/core/deep_sky_image_table_reader.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using namespace orvane::planning;
  try {
    const auto table = parseDeepSkyImageTable(text, "fuzz");
    for (const DeepSkyImageRecord& record : table) {
      if (record.id.empty()) orvane::fuzz::finding("a record without an id");
      if (record.imageFile.empty() || record.imageFile.find('/') != std::string::npos) {
        orvane::fuzz::finding("an image file that is not a plain file name");
      }
      if (!std::isfinite(record.ra) || !std::isfinite(record.dec)) orvane::fuzz::finding("a position that is not finite");
    }
    const DeepSkyImageIndex index(table);
    for (const DeepSkyImageRecord& record : table) {
      if (index.find(record.id) == nullptr) orvane::fuzz::finding("a record the index cannot find");
    }
  } catch (const DeepSkyImageTableError& error) {
    if (std::string(error.what()).rfind("fuzz: ", 0) != 0) orvane::fuzz::finding("the error does not name its source");
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("parseDeepSkyImageTable threw another error: ") + error.what());
  }
  return 0;
}
