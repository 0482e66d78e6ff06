/*
 * Tests the readers for PTP strings, 16-bit arrays and the device info dataset against bytes built
 * here. The put helpers write the little-endian layout, and the readers take the data, a length
 * and an offset and return the value with the offset of what follows. Two rules run through the
 * cases: a string cut short gives the part that is there, while an array must be complete or gives
 * nothing. The device info tests then show both rules at work in one dataset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "camera/ptp/core/ptp_dataset.h"
#include "camera/ptp/core/ptp_device_info.h"

namespace orvane::camera {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first: 0x1001 is written as 01 10. The casts drop the higher bits.
void putU16(Bytes& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putU32(Bytes& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A PTP string as a body writes it: count with the terminator, UTF-16 units, 0.
void putString(Bytes& out, const std::u16string& text) {
  // An empty string is the single count byte 0, with no terminator after it.
  if (text.empty()) {
    out.push_back(0);
    return;
  }
  // The count is one byte and includes the terminator, so a text may have at most 254 units.
  out.push_back(static_cast<std::uint8_t>(text.size() + 1));
  for (const char16_t unit : text) putU16(out, unit);
  putU16(out, 0);
}

// The count in front takes four bytes, unlike the single byte of a string.
void putArray(Bytes& out, const std::vector<std::uint16_t>& values) {
  putU32(out, static_cast<std::uint32_t>(values.size()));
  for (const std::uint16_t value : values) putU16(out, value);
}

TEST(PtpDataset, StringsReadTheirUnitsAndSkipTerminators) {
  // One byte in front makes the reading start at offset 1, so a reader that returned a length in
  // place of an offset would be caught.
  Bytes bytes = {0xAA};
  putString(bytes, u"EOS R5");
  putString(bytes, u"");
  putString(bytes, u"caf\u00e9 \u65e5");
  const PtpStringRead first = readPtpString(bytes, bytes.size(), 1);
  EXPECT_EQ(first.text, "EOS R5");
  // Start offset 1, one count byte, then six letters and the terminator at two bytes each: 16.
  EXPECT_EQ(first.next, 1 + 1 + 7 * 2u);
  const PtpStringRead empty = readPtpString(bytes, bytes.size(), first.next);
  EXPECT_EQ(empty.text, "");
  EXPECT_EQ(empty.next, first.next + 1) << "a count of 0 advances one byte";
  const PtpStringRead accented = readPtpString(bytes, bytes.size(), empty.next);
  EXPECT_EQ(accented.text, "caf\u00e9 \u65e5");
  EXPECT_EQ(accented.next, bytes.size());
  // Skipping must land exactly where reading does.
  EXPECT_EQ(skipPtpString(bytes, bytes.size(), 1), first.next);

  const PtpStringRead atEnd = readPtpString(bytes, bytes.size(), bytes.size());
  EXPECT_EQ(atEnd.text, "");
  EXPECT_EQ(atEnd.next, bytes.size()) << "at the end the offset stays";
  // The given length is the limit, even though the buffer itself goes on. An offset already past
  // it comes back unchanged.
  EXPECT_EQ(readPtpString(bytes, 3, 5).next, 5u) << "past the given length";
}

TEST(PtpDataset, AStringThatRunsPastTheDataEndsAtTheLastWholeUnit) {
  Bytes bytes;
  putString(bytes, u"ILCE");  // count 5: four units and the terminator
  bytes.resize(1 + 2 * 2 + 1);  // two whole units and half of the third
  const PtpStringRead read = readPtpString(bytes, bytes.size(), 0);
  EXPECT_EQ(read.text, "IL");
  // One count byte and two units of two bytes. The odd sixth byte is not consumed.
  EXPECT_EQ(read.next, 5u);

  // The count covers just the two units, with no terminator, and both must be kept.
  Bytes pair = {2};
  putU16(pair, 0xD83D);
  putU16(pair, 0xDE00);
  EXPECT_EQ(readPtpString(pair, pair.size(), 0).text, "\U0001F600") << "a surrogate pair is one character";
  // Half of a surrogate pair has no character of its own and becomes the replacement character.
  Bytes lone = {1};
  putU16(lone, 0xD83D);
  EXPECT_EQ(readPtpString(lone, lone.size(), 0).text, "\uFFFD");
}

TEST(PtpDataset, ArraysNeedTheirWholeLength) {
  Bytes bytes = {0x55};
  putArray(bytes, {0x1001, 0x1002, 0x9201});
  const auto read = readPtpUint16Array(bytes, bytes.size(), 1);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->values, (std::vector<std::uint16_t>{0x1001, 0x1002, 0x9201}));
  EXPECT_EQ(read->next, bytes.size());
  EXPECT_FALSE(readPtpUint16Array(bytes, bytes.size() - 1, 1)) << "one byte short";
  // A length of 4 from offset 1 leaves three bytes, and the count needs four.
  EXPECT_FALSE(readPtpUint16Array(bytes, 4, 1)) << "no room for the count";

  Bytes empty;
  putArray(empty, {});
  const auto none = readPtpUint16Array(empty, empty.size(), 0);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->values.empty());
  // An empty array is still present and takes up its four count bytes.
  EXPECT_EQ(none->next, 4u);

  Bytes huge;
  putU32(huge, 0x10000);
  // All the announced values are there, so the refusal can come only from the count and not from
  // missing data.
  huge.resize(4 + 2 * 0x10000);
  EXPECT_FALSE(readPtpUint16Array(huge, huge.size(), 0)) << "a count above 0xFFFF";
  Bytes most;
  putU32(most, 0xFFFF);
  most.resize(4 + 2 * 0xFFFF);
  EXPECT_TRUE(readPtpUint16Array(most, most.size(), 0));
}

TEST(PtpDataset, HexBytesHasTwoDigitsAByte) {
  const Bytes guid = {0x00, 0x01, 0xAB, 0xFF, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xA0, 0xB0, 0xC0};
  // Lower case, with the leading zero of each byte kept.
  EXPECT_EQ(hexBytes(guid), "0001abff102030405060708090a0b0c0");
  EXPECT_EQ(hexBytes(guid).size(), 32u);
  EXPECT_EQ(hexBytes(Bytes{}), "");
}

// A complete dataset in the order the parser expects. The fixed part in front is 2 + 4 + 2 = 8
// bytes, and the cuts in the last test are counted from this layout, so changing a text or a list
// here shifts them.
Bytes deviceInfoBytes() {
  Bytes bytes;
  putU16(bytes, 100);
  putU32(bytes, 0x11);
  putU16(bytes, 200);
  putString(bytes, u"Sony PTP Extensions");
  // A 16-bit field between description and operations that no test compares. Without it the lists
  // after it would be read two bytes off.
  putU16(bytes, 0);
  putArray(bytes, {0x1001, 0x1014, 0x9201});
  putArray(bytes, {0x4002, 0xC203});
  putArray(bytes, {0x5007, 0xD21E});
  putArray(bytes, {});
  putArray(bytes, {0x3801});
  putString(bytes, u"Sony Corporation");
  putString(bytes, u"ILCE-7M4");
  putString(bytes, u"2.01");
  putString(bytes, u"00000000123");
  return bytes;
}

TEST(PtpDeviceInfoReader, ReadsEveryField) {
  const auto info = parsePtpDeviceInfo(deviceInfoBytes());
  ASSERT_TRUE(info);
  EXPECT_EQ(info->standardVersion, 100);
  EXPECT_EQ(info->vendorExtensionId, 0x11u);
  EXPECT_EQ(info->vendorExtensionVersion, 200);
  EXPECT_EQ(info->vendorExtensionDescription, "Sony PTP Extensions");
  EXPECT_EQ(info->operations, (std::vector<std::uint16_t>{0x1001, 0x1014, 0x9201}));
  EXPECT_EQ(info->events, (std::vector<std::uint16_t>{0x4002, 0xC203}));
  EXPECT_EQ(info->deviceProperties, (std::vector<std::uint16_t>{0x5007, 0xD21E}));
  // The empty array must still be stepped over, or the image formats would land here.
  EXPECT_TRUE(info->captureFormats.empty());
  EXPECT_EQ(info->imageFormats, std::vector<std::uint16_t>{0x3801});
  EXPECT_EQ(info->manufacturer, "Sony Corporation");
  EXPECT_EQ(info->model, "ILCE-7M4");
  EXPECT_EQ(info->deviceVersion, "2.01");
  // The serial number is text, so its leading zeros stay.
  EXPECT_EQ(info->serialNumber, "00000000123");
  EXPECT_TRUE(info->supportsOperation(0x1014));
  EXPECT_FALSE(info->supportsOperation(0x1015));
  EXPECT_TRUE(info->supportsEvent(0xC203));
}

TEST(PtpDeviceInfoReader, DataItCannotReadGivesNone) {
  const Bytes full = deviceInfoBytes();
  EXPECT_FALSE(parsePtpDeviceInfo(Bytes{}));
  // One byte short of the fixed part in front.
  EXPECT_FALSE(parsePtpDeviceInfo(Bytes(full.begin(), full.begin() + 7)));
  // Cut inside the operation list: the lists must be whole.
  const std::size_t insideOperations = 8 + 1 + 20 * 2 + 2 + 4 + 2;
  // The cut is at byte 57: 8 fixed bytes, a string count, 20 units of description with its
  // terminator, the 16-bit field, the array count and the first of three operations.
  EXPECT_FALSE(parsePtpDeviceInfo(Bytes(full.begin(), full.begin() + insideOperations)));
  // Cut inside the strings at the end: what is there is read.
  const auto cut = parsePtpDeviceInfo(Bytes(full.begin(), full.end() - 10));
  // The serial number takes 12 units at the very end. Ten bytes less removes its terminator and
  // last four digits, and the strings before it stay whole.
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->model, "ILCE-7M4");
  EXPECT_NE(cut->serialNumber, "00000000123");
}

}  // namespace
}  // namespace orvane::camera
