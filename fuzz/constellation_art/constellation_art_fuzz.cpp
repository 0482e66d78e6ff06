// Fuzzes the decoding of constellation artworks (decodeConstellationArt): the
// bytes of an artwork asset, decoded at the small and large caches' widths
// and tinted. A decode gives an image no wider than asked, with content
// bounds inside it, or fails with std::runtime_error naming the source.
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "planning/comets_meteors/constellation_art_loader.h"
#include "support/finding.h"
#include "support/qt_fuzz_environment.h"

using orvane::fuzz::finding;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::startQtEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const int width : {192, 768}) {
    try {
      const orvane::planning::DecodedConstellationArt art =
          orvane::planning::decodeConstellationArt(bytes, width, "assets/sky/constellation_art_fuzz.webp");
      if (art.image.isNull()) finding("a decoded artwork without an image");
      if (art.image.width() > width) finding("an artwork decoded wider than asked");
      if (art.contentBounds && !QRectF(art.image.rect()).contains(*art.contentBounds)) {
        finding("content bounds outside the artwork");
      }
    } catch (const std::runtime_error& error) {
      if (std::string(error.what()).find("constellation_art_fuzz") == std::string::npos) {
        finding("a decode failure that does not name the artwork");
      }
    }
  }
  return 0;
}
