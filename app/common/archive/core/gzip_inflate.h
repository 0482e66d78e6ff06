#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvane::common::inline archive {

// Bytes that are not one complete gzip stream within the size limit. The
// message says what was wrong; callers prefix the name of the source.
class GzipInflateError : public std::runtime_error {
 public:
  enum class Kind {
    notGzip,        // no gzip header, or the deflated data is damaged
    cutShort,       // the stream ends before its trailer
    trailingBytes,  // bytes follow the end of the stream
    tooLarge,       // unpacks to more than the limit
  };

  GzipInflateError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const noexcept { return kind_; }

 private:
  Kind kind_;
};

// The content of one gzip stream (RFC 1952). The limit is checked while the
// data unpacks, so a crafted stream cannot exhaust memory. Throws
// GzipInflateError.
std::string inflateGzip(std::string_view bytes, std::size_t maxBytes);

}  // namespace orvane::common::archive
