#include "geodata/elevation/core/gzip_tile.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "geodata/elevation/core/elevation_data_error.h"

namespace orvane::geodata {

std::string inflateGzipTile(std::string_view bytes, std::size_t maxBytes, std::string_view source) {
  const auto fail = [&](const std::string& what) { return ElevationDataError(std::string(source) + ": " + what); };
  if (bytes.size() > std::numeric_limits<uInt>::max()) throw fail("the file is too large");
  z_stream stream{};
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) throw fail("cannot start unpacking");
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::string out;
  int status = Z_OK;
  char chunk[1 << 16];
  while (status != Z_STREAM_END) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) {
      inflateEnd(&stream);
      throw fail(status == Z_BUF_ERROR ? "the gzip data is cut short" : "not gzip data");
    }
    const std::size_t produced = sizeof chunk - stream.avail_out;
    if (out.size() + produced > maxBytes) {
      inflateEnd(&stream);
      throw fail("unpacks to more than " + std::to_string(maxBytes) + " bytes");
    }
    out.append(chunk, produced);
  }
  inflateEnd(&stream);
  return out;
}

}  // namespace orvane::geodata
