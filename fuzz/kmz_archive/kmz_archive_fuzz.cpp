// Fuzzes the reading of a KMZ file's KML document (kmlTextFromKmz: libarchive's
// ZIP reading, then the choice of the document), which runs on files the user
// imports. It never throws, and the text it gives is well-formed UTF-8.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/unicode_text.h"
#include "common/archive/kml_from_kmz.h"
#include "platform/core/log.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Damaged archives are logged; the log would drown the fuzzer's own output.
  orvane::platform::setLogSink([](std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto text = orvane::common::kmlTextFromKmz(bytes, "fuzz.kmz");
  if (text && !orvane::base::isValidUtf8(*text)) orvane::fuzz::finding("a KML text that is not UTF-8");
  return 0;
}
