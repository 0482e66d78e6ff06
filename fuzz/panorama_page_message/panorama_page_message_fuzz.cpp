// Fuzzes the reading of the panorama pages' messages and of their fields.
// The only failure allowed is PanoramaMessageError; a message read has an
// object as its data, and a photo-sphere view keeps its field of view within
// 1..179 degrees and gives a zoom within -3..8.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/finding.h"
#include "viewfinder/panorama/core/panorama_page_message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::viewfinder;
  PanoramaPageMessage message;
  try {
    message = readPanoramaPageMessage(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const PanoramaMessageError&) {
    return 0;
  }
  if (!message.data.is_object()) orvane::fuzz::finding("message data is not an object");
  streetViewPovOf(message.data);
  panoramaPositionOf(message.data);
  panoramaErrorTextOf(message.data, "Panorama error");
  if (const auto pov = photoSpherePovOf(message.data)) {
    if (!(pov->fieldOfView >= 1 && pov->fieldOfView <= 179)) orvane::fuzz::finding("field of view out of range");
    const double zoom = zoomOfFieldOfView(pov->fieldOfView);
    if (!(zoom >= -3 && zoom <= 8)) orvane::fuzz::finding("zoom out of range");
  }
  return 0;
}
