// Fuzzes the reading of the stored focuser markers (parseFocuserMarkers): any
// stored text gives a list of markers, each with a name; nothing may escape.
#include <cstddef>
#include <cstdint>
#include <string>

#include "equipment/focusers/focuser_markers.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    for (const orvane::equipment::FocuserMarker& marker : orvane::equipment::parseFocuserMarkers(text)) {
      if (marker.name.empty()) orvane::fuzz::finding("a marker without a name was kept");
    }
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("parseFocuserMarkers threw: ") + error.what());
  }
  return 0;
}
