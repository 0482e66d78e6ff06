/*
 * Works out what a map page needs to show a marker: a signature of its look, and the size, anchor
 * and drag handle it is drawn with. Both go through markerPicture, so they agree on whether the
 * marker has a picture. Position stays out of the signature, so a move alone leaves it unchanged.
 */
#include "map/engines/core/marker_send.h"

#include <bit>
#include <cmath>

namespace orvane::map {
namespace {

// FNV-1a over the bytes of each part, so a signature does not change
// between runs of the application.
class Fnv {
 public:
  void add(std::string_view bytes) {
    for (const char c : bytes) {
      hash_ ^= static_cast<unsigned char>(c);
      hash_ *= 0x100000001b3ULL;
    }
    // A separator keeps ("ab", "c") apart from ("a", "bc").
    hash_ ^= 0xff;
    hash_ *= 0x100000001b3ULL;
  }
  // Hashes the bit pattern, so even tiny differences count. -0.0 becomes 0.0 first, since the two
  // compare equal but differ in their bits.
  void add(double value) { add(std::to_string(std::bit_cast<std::uint64_t>(value == 0 ? 0.0 : value))); }
  void add(long long value) { add(std::to_string(value)); }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

bool isCameraOrScenePin(const std::string& id) { return id == "home_map_pin_camera" || id == "home_map_pin_scene"; }

}  // namespace

const std::string& markerPicture(const MapMarker& marker) {
  return marker.secondBitmap && !marker.secondBitmap->empty() ? *marker.secondBitmap : marker.bitmap;
}

std::uint64_t markerSignature(const MapMarker& marker) {
  Fnv hash;
  const std::string& picture = markerPicture(marker);
  if (!picture.empty()) {
    // The tag words keep the three kinds of look apart; a hue is ignored while there is a picture.
    hash.add(std::string_view("picture"));
    hash.add(picture);
  } else if (marker.hue) {
    hash.add(std::string_view("hue"));
    hash.add(*marker.hue);
  } else {
    hash.add(std::string_view("plain"));
  }
  hash.add(marker.width);
  hash.add(marker.title.value_or(""));
  hash.add(static_cast<long long>(marker.draggable));
  hash.add(static_cast<long long>(marker.drawingOrder));
  hash.add(marker.anchorY);
  hash.add(marker.anchorX);
  hash.add(marker.height);
  return hash.value();
}

MarkerSendGeometry markerSendGeometry(const MapMarker& marker) {
  MarkerSendGeometry g;
  g.ownPicture = !markerPicture(marker).empty();
  if (g.ownPicture) {
    // Both sides must be positive: 30 × 0 falls back to 40 × 40 as a whole.
    const bool sized = marker.width > 0 && marker.height > 0;
    g.width = sized ? marker.width : 40;
    g.height = sized ? marker.height : 40;
    g.anchorX = marker.anchorX * g.width;
    g.anchorY = marker.anchorY * g.height;
  } else {
    g.width = 24;
    g.height = 32;
    g.anchorX = 0.5 * g.width;
    g.anchorY = 1.0 * g.height;
  }
  if (!marker.draggable) return g;
  g.handleDx = g.width / 2 - g.anchorX;
  if (isCameraOrScenePin(marker.id)) {
    g.handleDy = 0.62 * g.height - g.anchorY;
    g.handleRadius = 0.43 * g.width;
  } else {
    // The circle is centred on the picture and reaches its corners: the default pin gets an offset
    // of 16 - 32 = -16 and a radius of sqrt(576 + 1024) / 2 = 20.
    g.handleDy = g.height / 2 - g.anchorY;
    g.handleRadius = std::sqrt(g.width * g.width + g.height * g.height) / 2;
  }
  return g;
}

}  // namespace orvane::map
