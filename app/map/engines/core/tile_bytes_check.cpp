/*
 * Finds the image format of tile bytes by comparing them with the known signatures, and throws a
 * TileBytesError when none fits.
 */
#include "map/engines/core/tile_bytes_check.h"

#include <array>

namespace orvane::map {
namespace {

struct Signature {
  std::string_view format;
  std::string_view prefix;
};

constexpr std::array<Signature, 4> kSignatures{{
    {"png", "\x89PNG\r\n\x1a\n"},
    {"jpeg", "\xff\xd8\xff"},
    {"gif", "GIF8"},
    {"webp", "RIFF"},  // followed by four size bytes and "WEBP"
}};

}  // namespace

std::string_view checkTileBytes(std::string_view bytes, std::string_view source) {
  const std::string from(source);
  if (bytes.empty()) throw TileBytesError(TileBytesErrorKind::empty, from + ": tile is empty");
  for (const Signature& signature : kSignatures) {
    // Compares just the bytes both sides have, so a short download still finds its format: "RI"
    // matches webp and is reported as truncated, not as notAnImage.
    const std::size_t shared = std::min(bytes.size(), signature.prefix.size());
    if (bytes.substr(0, shared) != signature.prefix.substr(0, shared)) continue;
    const std::size_t needed = signature.format == "webp" ? 12 : signature.prefix.size();
    if (bytes.size() < needed) {
      throw TileBytesError(TileBytesErrorKind::truncated,
                           from + ": tile cut short after " + std::to_string(bytes.size()) + " bytes");
    }
    // The length check above guarantees 12 bytes, so substr cannot throw. Other RIFF content, such
    // as WAV sound, ends as notAnImage.
    if (signature.format == "webp" && bytes.substr(8, 4) != "WEBP") break;
    return signature.format;
  }
  throw TileBytesError(TileBytesErrorKind::notAnImage, from + ": tile is not a PNG, JPEG, WebP or GIF image");
}

}  // namespace orvane::map
