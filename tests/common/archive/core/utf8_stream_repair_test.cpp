#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/archive/core/utf8_stream_repair.h"

namespace orvane::common {
namespace {

std::string repairedInPieces(const std::string& text, const std::vector<std::size_t>& cuts) {
  Utf8StreamRepair repair;
  std::string out;
  std::size_t start = 0;
  for (const std::size_t cut : cuts) {
    repair.add(std::string_view(text).substr(start, cut - start), out);
    start = cut;
  }
  repair.add(std::string_view(text).substr(start), out);
  repair.finish(out);
  return out;
}

// However the text is cut into pieces, the repair is that of the whole text:
// a sequence cut in two stays whole, and each broken byte becomes U+FFFD.
TEST(Utf8StreamRepair, PiecesRepairAsTheWholeText) {
  struct Case {
    std::string text;
    std::string repaired;
  };
  const Case cases[] = {
      {"plain <kml/>", "plain <kml/>"},
      {"\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\x8d", "\u00e9t\u00e9 \u20ac \U0001F30D"},
      {"<kml>\xff\xfe</kml>", "<kml>\uFFFD\uFFFD</kml>"},
      {"\xc3\xa9\xe2\x82x", "\u00e9\uFFFD\uFFFDx"},            // a three-byte sequence cut off by "x"
      {"\xe2\x82\xc3\xa9", "\uFFFD\uFFFD\u00e9"},              // cut off by the start of another
      {"a\x80\x80\x80\x80\x80\x80z", "a\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDz"},  // a run of stray continuations
      {"end \xf0\x9f\x8c", "end \uFFFD\uFFFD\uFFFD"},          // cut off by the end of the text
  };
  for (const Case& c : cases) {
    EXPECT_EQ(repairedInPieces(c.text, {}), c.repaired) << c.text;
    for (std::size_t cut = 0; cut <= c.text.size(); ++cut) {
      EXPECT_EQ(repairedInPieces(c.text, {cut}), c.repaired) << c.text << " cut at " << cut;
    }
    std::vector<std::size_t> everyByte;
    for (std::size_t cut = 1; cut < c.text.size(); ++cut) everyByte.push_back(cut);
    EXPECT_EQ(repairedInPieces(c.text, everyByte), c.repaired) << c.text << " a byte at a time";
  }
}

}  // namespace
}  // namespace orvane::common
