#include "common/archive/core/gzip_inflate.h"

#include <zlib.h>

#include <limits>

namespace orvane::common::inline archive {
namespace {

using Kind = GzipInflateError::Kind;

// Ends the stream on every way out.
struct InflateStream {
  z_stream stream{};
  ~InflateStream() { inflateEnd(&stream); }
};

}  // namespace

std::string inflateGzip(std::string_view bytes, std::size_t maxBytes) {
  if (bytes.size() > std::numeric_limits<uInt>::max()) throw GzipInflateError(Kind::tooLarge, "too large to unpack");
  InflateStream owner;
  z_stream& stream = owner.stream;
  // 16 + MAX_WBITS: a gzip wrapper and nothing else.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) throw GzipInflateError(Kind::notGzip, "cannot start unpacking");
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::string out;
  char chunk[1 << 16];
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    status = inflate(&stream, Z_NO_FLUSH);
    if (status == Z_BUF_ERROR || (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)) {
      throw GzipInflateError(Kind::cutShort, "the gzip data ends early");
    }
    if (status != Z_OK && status != Z_STREAM_END) {
      const std::string reason = stream.msg != nullptr ? stream.msg : "damaged";
      throw GzipInflateError(Kind::notGzip, "not gzip data (" + reason + ")");
    }
    const std::size_t produced = sizeof chunk - stream.avail_out;
    if (out.size() + produced > maxBytes) {
      throw GzipInflateError(Kind::tooLarge, "unpacks to more than " + std::to_string(maxBytes) + " bytes");
    }
    out.append(chunk, produced);
  }
  if (stream.avail_in != 0) throw GzipInflateError(Kind::trailingBytes, "bytes follow the end of the gzip data");
  return out;
}

}  // namespace orvane::common::archive
