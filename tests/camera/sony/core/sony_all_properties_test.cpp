/*
 * Feeds hand-built property blobs to the parser and checks which values, ranges, lists and access
 * bytes come out. Records have no length field, so a wrong width anywhere shifts all that follows;
 * many tests therefore put a plain record after the odd one and read it back. The blob's leading
 * record count stays 0, so the walk must be ended by the data or the record cap. Damaged input
 * keeps the records read before it and gives one log line.
 */
#include <gtest/gtest.h>

#include "camera/sony/core/sony_all_properties.h"
#include "camera/sony/core/sony_property_blob.h"

namespace orvane::camera {
namespace {

using testing::SonyPropertyBlob;
using Values = std::vector<std::int64_t>;

// Runs the parser and keeps its log lines, so a test can check that a walk was quiet or why it
// stopped. Lines add up over repeated runs.
struct Walk {
  std::vector<std::string> lines;
  std::optional<SonyPropertySet> run(const std::vector<std::uint8_t>& data) {
    return parseSonyAllProperties(data, [this](const std::string& line) { lines.push_back(line); });
  }
};

TEST(SonyAllProperties, ReadsValuesFormsAndAccessBytesOfEveryRecordKind) {
  const std::vector<std::uint64_t> isoFirst{100, 200};
  const std::vector<std::uint64_t> isoSecond{100, 200, 400};
  SonyPropertyBlob blob;
  blob.numeric(0x5007, 0x0004, 560, 1, 1).range(100, 1600, 100, 2);
  blob.numeric(0xD21E, 0x0006, 400, 1, 2).enumeration(isoFirst, 4, &isoSecond);
  // The two bytes after this list are the code 0xD2FF, which the parser must not take for the
  // count of a second list.
  blob.numeric(0x500E, 0x0004, 3).enumeration({1, 2, 3}, 2);  // one list: the next record follows
  blob.text(0xD2FF, "", "ILCE-7M4").noForm();
  // The value needs more than 32 bits, so a cut to four bytes would show.
  blob.numeric(0xD254, 0x0008, 0x0000002D01400F0).noForm();
  blob.numeric(0x5010, 0x0003, 0xFFFF).noForm();  // signed -1, read unsigned
  Walk walk;
  const auto set = walk.run(blob.bytes());
  ASSERT_TRUE(set);
  EXPECT_EQ(set->propertyValue(0x5007), 560);
  EXPECT_EQ(set->ranges.at(0x5007).minimum, 100);
  EXPECT_EQ(set->ranges.at(0x5007).maximum, 1600);
  EXPECT_EQ(set->ranges.at(0x5007).step, 100);
  EXPECT_EQ(set->propertyValue(0xD21E), 400);
  EXPECT_EQ(set->propertyChoices(0xD21E), (Values{100, 200, 400}));  // the longer list
  EXPECT_EQ(set->accessText(0xD21E), "01/02");
  EXPECT_EQ(set->propertyChoices(0x500E), (Values{1, 2, 3}));
  EXPECT_EQ(set->stringValues.at(0xD2FF), "ILCE-7M4");
  EXPECT_EQ(set->propertyValue(0xD254), 0x0000002D01400F0);
  EXPECT_EQ(set->propertyValue(0x5010), 0xFFFF);
  EXPECT_TRUE(walk.lines.empty());
}

TEST(SonyAllProperties, TheFirstListIsKeptWhenTheSecondIsShorter) {
  const std::vector<std::uint64_t> second{5};
  SonyPropertyBlob blob;
  blob.numeric(0x500A, 0x0004, 2).enumeration({1, 2, 3}, 2, &second);
  // Reads back properly only if the shorter second list was consumed too. Its 0 is a present
  // value, unlike a missing one.
  blob.numeric(0xD21D, 0x0002, 0).noForm();
  const auto set = Walk().run(blob.bytes());
  ASSERT_TRUE(set);
  EXPECT_EQ(set->propertyChoices(0x500A), (Values{1, 2, 3}));
  EXPECT_EQ(set->propertyValue(0xD21D), 0);
}

TEST(SonyAllProperties, WidthsOfOddTypesAndZeroRecordsAreSteppedOver) {
  SonyPropertyBlob blob;
  // Type 0x000B carries no value; its range is read with width 1.
  blob.value(0xD001, 2).value(0x000B, 2).byte(1).byte(1).range(1, 9, 2, 1);
  blob.numeric(0xD002, 0x0009, 0xAB).noForm();  // 16 bytes: reads 0, advances 16
  blob.value(0, 8);                             // a record with code 0: skipped as 8 bytes
  // Found only if the walk is still aligned after two 16-byte values and the 8-byte skip.
  blob.numeric(0xD003, 0x0004, 0x1234).noForm();
  const auto set = Walk().run(blob.bytes());
  ASSERT_TRUE(set);
  EXPECT_FALSE(set->propertyValue(0xD001));
  EXPECT_EQ(set->ranges.at(0xD001).maximum, 9);
  EXPECT_EQ(set->ranges.at(0xD001).step, 2);
  EXPECT_EQ(set->propertyValue(0xD002), 0);
  EXPECT_EQ(set->propertyValue(0xD003), 0x1234);
}

TEST(SonyAllProperties, AnArrayIsSkippedAndCarriesNoValue) {
  SonyPropertyBlob blob;
  // An array record holds one array here, not a default and a current one: a 4-byte count of 3 and
  // three 2-byte elements, 10 bytes before the form byte.
  blob.value(0xD0A0, 2).value(0x4004, 2).byte(1).byte(1).value(3, 4).value(1, 2).value(2, 2).value(3, 2).noForm();
  blob.numeric(0xD0A1, 0x0002, 9).noForm();
  const auto set = Walk().run(blob.bytes());
  ASSERT_TRUE(set);
  EXPECT_FALSE(set->propertyValue(0xD0A0));
  EXPECT_EQ(set->accessText(0xD0A0), "01/01");
  EXPECT_EQ(set->propertyValue(0xD0A1), 9);
}

TEST(SonyAllProperties, ATruncatedRecordStopsTheWalkAndKeepsWhatWasRead) {
  SonyPropertyBlob blob;
  blob.numeric(0x5007, 0x0004, 400).noForm();
  // The log names the start of the broken record: 8 count bytes plus an 11-byte first record give
  // 19.
  const std::size_t second = blob.bytes().size();
  blob.numeric(0xD20D, 0x0006, 0x10000 | 250).range(1, 2, 1, 4);
  auto bytes = blob.bytes();
  // Cuts into the 4-byte step, the last field of the range, so no half-read range may be stored.
  bytes.resize(bytes.size() - 3);
  Walk walk;
  const auto set = walk.run(bytes);
  ASSERT_TRUE(set);
  EXPECT_EQ(set->propertyValue(0x5007), 400);
  EXPECT_FALSE(set->ranges.contains(0xD20D));
  ASSERT_EQ(walk.lines.size(), 1u);
  EXPECT_EQ(walk.lines[0], "ridizu[props]: truncated record at offset " + std::to_string(second) + "; stopping");
}

TEST(SonyAllProperties, AStringPastThePhaseStopsTheWalk) {
  SonyPropertyBlob blob;
  blob.numeric(0x5007, 0x0004, 400).noForm();
  // Six bytes of code, type, access and enabled come before the strings, so this is 19 + 6 = 25,
  // where the empty default string starts, although the current string is the one that overruns.
  const std::size_t stringAt = blob.bytes().size() + 6;
  // The current string claims 9 characters, 18 bytes, but 17 remain: 2 for the 'A' and 15 of the
  // next record.
  blob.value(0xD2FE, 2).value(0xFFFF, 2).byte(1).byte(1).byte(0).byte(9).value('A', 2);
  blob.numeric(0xD21E, 0x0006, 100).noForm();
  const auto bytes = blob.bytes();
  Walk walk;
  const auto set = walk.run(bytes);
  ASSERT_TRUE(set);
  EXPECT_EQ(set->propertyValue(0x5007), 400);
  ASSERT_EQ(walk.lines.size(), 1u);
  EXPECT_EQ(walk.lines[0], "ridizu[props]: string record runs past the blob at offset " + std::to_string(stringAt) +
                               " (after prop 0xd2fe) bytes=" + std::to_string(bytes.size()) + "; stopping");
}

TEST(SonyAllProperties, ShortPhasesAndPhasesWithoutValuesGiveNone) {
  EXPECT_FALSE(Walk().run(std::vector<std::uint8_t>(11, 0)));
  EXPECT_FALSE(Walk().run(std::vector<std::uint8_t>(12, 0)));
  // Strings alone do not make a result; at least one numeric value is needed.
  SonyPropertyBlob strings;
  strings.text(0xD2FF, "a", "b").noForm();
  EXPECT_FALSE(Walk().run(strings.bytes()));
  SonyPropertyBlob one;
  one.numeric(0xD21E, 0x0002, 1).noForm();  // 8 + 9 bytes
  EXPECT_TRUE(Walk().run(one.bytes()));
}

TEST(SonyAllProperties, StopsAfter4096Records) {
  SonyPropertyBlob blob;
  // Codes run from 0xD000 to 0xE000 without repeats, so the number of stored values equals the
  // number of records read.
  for (int i = 0; i < 4097; ++i) blob.numeric(static_cast<std::uint16_t>(0xD000 + i), 0x0002, 1).noForm();
  const auto set = Walk().run(blob.bytes());
  ASSERT_TRUE(set);
  EXPECT_EQ(set->currentValues.size(), 4096u);
  EXPECT_FALSE(set->propertyValue(0xD000 + 4096));
}

}  // namespace
}  // namespace orvane::camera
