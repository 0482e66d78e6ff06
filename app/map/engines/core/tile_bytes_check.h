#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace orvane::map {

// Why fetched tile bytes are no map tile.
enum class TileBytesErrorKind { empty, notAnImage, truncated };

class TileBytesError : public std::runtime_error {
 public:
  TileBytesError(TileBytesErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  TileBytesErrorKind kind() const { return kind_; }

 private:
  TileBytesErrorKind kind_;
};

// The image format of tile bytes: "png", "jpeg", "webp" or "gif", read from
// the signature. Throws TileBytesError naming `source` for empty bytes, for
// bytes of another kind (a server's HTML or JSON error page sent with status
// 200) and for a signature cut short.
std::string_view checkTileBytes(std::string_view bytes, std::string_view source);

}  // namespace orvane::map
