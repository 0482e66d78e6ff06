// The one capped gzip inflater: a whole stream unpacks, and each way a
// stream can be wrong is refused with its kind, the size limit on both sides.
#include <gtest/gtest.h>

#include <string>

#include "common/archive/core/gzip_inflate.h"
#include "support/gzip_writer.h"

namespace orvane::common {
namespace {

using Kind = GzipInflateError::Kind;

std::optional<Kind> failureOf(std::string_view bytes, std::size_t limit) {
  try {
    inflateGzip(bytes, limit);
  } catch (const GzipInflateError& error) {
    return error.kind();
  }
  return std::nullopt;
}

TEST(GzipInflate, UnpacksAWholeStreamUpToTheLimit) {
  const std::string text(200'000, 'x');
  const std::string packed = testing::gzipOf(text);
  EXPECT_EQ(inflateGzip(packed, text.size()), text);
  EXPECT_EQ(failureOf(packed, text.size() - 1), Kind::tooLarge);
  EXPECT_EQ(inflateGzip(testing::gzipOf(""), 0), "");
}

TEST(GzipInflate, RefusesEachKindOfBadStream) {
  const std::string packed = testing::gzipOf("corridors, tiles and catalogues all unpack here");
  std::string damaged = packed;
  damaged[12] = static_cast<char>(damaged[12] ^ 0xFF);
  std::string badTrailer = packed;
  badTrailer[badTrailer.size() - 6] = static_cast<char>(badTrailer[badTrailer.size() - 6] ^ 0x01);
  struct Case {
    std::string name;
    std::string bytes;
    Kind kind;
  };
  const Case cases[] = {
      {"not gzip", "plain text", Kind::notGzip},
      {"a zlib stream", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8), Kind::notGzip},
      {"damaged data", damaged, Kind::notGzip},
      {"wrong checksum", badTrailer, Kind::notGzip},
      {"cut in the data", packed.substr(0, packed.size() / 2), Kind::cutShort},
      {"cut before the trailer", packed.substr(0, packed.size() - 4), Kind::cutShort},
      {"only a header", packed.substr(0, 10), Kind::cutShort},
      {"empty", "", Kind::cutShort},
      {"bytes after the stream", packed + "!", Kind::trailingBytes},
  };
  for (const Case& c : cases) EXPECT_EQ(failureOf(c.bytes, 1 << 20), c.kind) << c.name;
}

}  // namespace
}  // namespace orvane::common
