#include <gtest/gtest.h>

#include <stdexcept>

#include "camera/sony/core/sony_log_text.h"
#include "camera/sony/core/sony_value_readers.h"

namespace orvane::camera {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(SonyTypeWidth, EveryLowNibbleHasItsWidth) {
  const std::size_t expected[16] = {1, 1, 1, 2, 2, 4, 4, 8, 8, 16, 16, 1, 1, 1, 1, 1};
  for (std::uint16_t type = 0; type < 16; ++type) {
    EXPECT_EQ(sonyTypeWidth(type), expected[type]) << type;
    EXPECT_EQ(sonyTypeWidth(static_cast<std::uint16_t>(0x4000 | type)), expected[type]) << "array " << type;
  }
  EXPECT_EQ(sonyTypeWidth(0xFFFF), 1u);
}

TEST(SonyReadValue, ReadsUnsignedLittleEndianOfEachWidth) {
  const Bytes data{0x34, 0x12, 0xD4, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
  EXPECT_EQ(readSonyValue(data, 0, 1), 0x34);
  EXPECT_EQ(readSonyValue(data, 0, 2), 0x1234);
  EXPECT_EQ(readSonyValue(data, 2, 2), 65236);  // a signed -300 stays unsigned
  EXPECT_EQ(readSonyValue(data, 0, 4), 0xFED41234);
  EXPECT_EQ(readSonyValue(data, 1, 8), static_cast<std::int64_t>(0x01FFFFFFFFFED412ULL));
  EXPECT_EQ(readSonyValue(data, 0, 3), 0);  // unknown widths read 0
  EXPECT_THROW(readSonyValue(data, 8, 2), std::out_of_range);
  EXPECT_THROW(readSonyValue(data, 0, 16), std::out_of_range);
  EXPECT_NO_THROW(readSonyValue(data, 8, 1));
}

Bytes ptpString(const std::u16string& text, bool terminator = true) {
  Bytes out{static_cast<std::uint8_t>(text.size() + (terminator ? 1 : 0))};
  for (char16_t c : text) {
    out.push_back(static_cast<std::uint8_t>(c & 0xFF));
    out.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  if (terminator) out.insert(out.end(), {0, 0});
  return out;
}

TEST(SonyReadStringValue, AnswersTheSecondStringAndTheOffsetAfterIt) {
  Bytes data{0xAA};
  const Bytes first = ptpString(u"ILCE");
  const Bytes second = ptpString(u"Cäm€");
  data.insert(data.end(), first.begin(), first.end());
  data.insert(data.end(), second.begin(), second.end());
  data.push_back(0x99);
  const auto read = readSonyStringValue(data, 1);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->text, "Cäm€");
  EXPECT_EQ(read->offsetAfter, data.size() - 1);
}

TEST(SonyReadStringValue, EmptyStringsAndRunsPastTheData) {
  EXPECT_EQ(readSonyStringValue(Bytes{0, 0}, 0)->text, "");
  EXPECT_EQ(readSonyStringValue(Bytes{0, 0}, 0)->offsetAfter, 2u);
  EXPECT_FALSE(readSonyStringValue(Bytes{0}, 0));  // the second count byte is missing
  Bytes cut{0};
  const Bytes second = ptpString(u"abc");
  cut.insert(cut.end(), second.begin(), second.end() - 1);
  EXPECT_FALSE(readSonyStringValue(cut, 0));
  EXPECT_FALSE(readSonyStringValue(Bytes{0, 0}, 2));
}

TEST(SonyLooksLikePropertyHeader, EachFieldOnBothSidesOfItsLimits) {
  struct Case {
    std::uint16_t code, type;
    std::uint8_t access, enabled;
    bool expected;
  };
  const Case cases[] = {
      {0x5000, 1, 0, 0, true},     {0x5FFF, 10, 2, 2, true},     {0x4FFF, 1, 0, 0, false},
      {0x6000, 1, 0, 0, false},    {0xD000, 0x4001, 1, 1, true}, {0xDFFF, 0x400A, 1, 1, true},
      {0xCFFF, 1, 1, 1, false},    {0xE000, 1, 1, 1, false},     {0xD001, 0, 1, 1, false},
      {0xD001, 11, 1, 1, false},   {0xD001, 0x4000, 1, 1, false}, {0xD001, 0x400B, 1, 1, false},
      {0xD001, 0xFFFF, 1, 1, true}, {0xD001, 1, 3, 1, false},     {0xD001, 1, 1, 3, false},
  };
  for (const Case& c : cases) {
    const Bytes data{static_cast<std::uint8_t>(c.code), static_cast<std::uint8_t>(c.code >> 8),
                     static_cast<std::uint8_t>(c.type), static_cast<std::uint8_t>(c.type >> 8), c.access, c.enabled};
    EXPECT_EQ(looksLikePropertyHeader(data, 0), c.expected) << std::hex << c.code << " " << c.type;
  }
  const Bytes five{0x01, 0x50, 0x01, 0x00, 0x00};
  EXPECT_FALSE(looksLikePropertyHeader(five, 0));
}

TEST(SonyReadObjectInfoString, DropsTheTerminatorAndChecksTheLength) {
  const Bytes name = ptpString(u"DSC01234.JPG");
  const auto read = readObjectInfoString(name, 0);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->text, "DSC01234.JPG");
  EXPECT_EQ(read->offsetAfter, name.size());
  const auto empty = readObjectInfoString(Bytes{0}, 0);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->text, "");
  EXPECT_EQ(empty->offsetAfter, 1u);
  EXPECT_FALSE(readObjectInfoString(Bytes{}, 0));
  EXPECT_FALSE(readObjectInfoString(Bytes(name.begin(), name.end() - 1), 0));
}

TEST(SonyLogText, DescribesChoiceListsByLength) {
  EXPECT_EQ(describeChoiceList(std::nullopt), "none");
  EXPECT_EQ(describeChoiceList(std::vector<std::int64_t>{}), "[0]");
  EXPECT_EQ(describeChoiceList(std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8}), "[8] 1 2 3 4 5 6 7 8");
  EXPECT_EQ(describeChoiceList(std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}), "[9] 1 2 3 4 … 7 8 9");
  EXPECT_EQ(describeChoiceList(std::vector<std::int64_t>{65536}), "[1] 65536");
}

TEST(SonyLogText, HexHeadAndCodes) {
  const Bytes bytes{0xFF, 0xD8, 0x0A, 0x00};
  EXPECT_EQ(hexHead(bytes, 3), "ff d8 0a");
  EXPECT_EQ(hexHead(bytes, 16), "ff d8 0a 00");
  EXPECT_EQ(hexHead(bytes, 0), "");
  EXPECT_EQ(sonyHex(0xD21E), "0xd21e");
  EXPECT_EQ(sonyHex(0x0501), "0x501");
  EXPECT_EQ(sonyHex(0), "0x0");
}

}  // namespace
}  // namespace orvane::camera
