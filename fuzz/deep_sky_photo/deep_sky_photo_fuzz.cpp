// Fuzzes the decoding of downloaded deep-sky photos (decodeDeepSkyPhotoBytes):
// any bytes give either a picture no wider than asked, or a
// DeepSkyPhotoDecodeError naming the photo. Seeds: small PNGs written with Qt.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "planning/deep_sky/deep_sky_photo_decode.h"
#include "support/finding.h"
#include "support/qt_fuzz_environment.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::startQtEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const QImage image = orvane::planning::decodeDeepSkyPhotoBytes(bytes, 64, "fuzz.png");
    if (image.isNull() || image.width() > 64) orvane::fuzz::finding("a picture wider than asked or empty");
  } catch (const orvane::planning::DeepSkyPhotoDecodeError& error) {
    if (std::string(error.what()).rfind("deep-sky photo fuzz.png: ", 0) != 0) {
      orvane::fuzz::finding("the error does not name the photo");
    }
  }
  return 0;
}
