/*
 * Checks the two readers of Canon's size-and-type framed byte streams: the event batch and the
 * live view blocks. The event reader walks record by record, collects values, lists, status and
 * added objects, and stops at the first record whose size cannot be right. The live view reader
 * walks the same framing but looks for a JPEG block or lists what is there. Input is built with
 * the shared record writers, and damaged by hand where a case needs it.
 */
#include "camera/drivers/core/canon_event_batch.h"

#include <gtest/gtest.h>

#include "camera/drivers/core/canon_live_view_blocks.h"
#include "canon_record_bytes.h"

namespace orvane::camera {
namespace {

using namespace orvane::camera::testing;

// The terminator counts as a record and its type 0 is listed, yet it brings no change. Without one
// whole record there is no batch at all: size 4 is smaller than the 8-byte header, and size 9
// claims one byte more than the 8 supplied.
TEST(CanonEventBatch, TheTerminatingRecordAloneIsABatchOfOneRecordWithoutChange) {
  const auto batch = parseCanonEventBatch(terminator());
  ASSERT_TRUE(batch.has_value());
  EXPECT_EQ(batch->records, 1);
  EXPECT_FALSE(batch->hasChanges());
  EXPECT_EQ(batch->types, std::vector<std::uint32_t>{0});
  EXPECT_FALSE(parseCanonEventBatch(std::vector<std::uint8_t>(7, 0)).has_value()) << "shorter than a header";
  EXPECT_FALSE(parseCanonEventBatch(words({4, 0})).has_value()) << "no whole record";
  EXPECT_FALSE(parseCanonEventBatch(words({9, 0})).has_value()) << "a record running past the end";
}

TEST(CanonEventBatch, EachRecordTypeIsReadByItsPayloadRule) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> data;
    // Number of distinct property codes expected in the batch's value map, and below it in its
    // list map.
    std::size_t values;
    std::size_t lists;
    std::optional<std::uint32_t> status;
    int objectsAdded;
  };
  std::vector<std::uint8_t> valueOf15 = record(0xC189, words({0xD103, 0}));
  // Dropping the last byte is not enough: the size field must also say 15, or the record would
  // claim the first byte of the terminator that follows and be read as a full one.
  valueOf15.resize(15);
  valueOf15[0] = 15;
  // A value needs 8 payload bytes, code and value, and extra bytes are ignored. A list needs code,
  // element type 3, a count above 0 and that many elements. Added objects are counted whatever
  // their payload.
  const Case cases[] = {
      {"a value record of 16 bytes", valueRecord(0xD103, 100), 1, 0, std::nullopt, 0},
      {"a value record of 15 bytes", valueOf15, 0, 0, std::nullopt, 0},
      {"a value record with bytes beyond its value", record(0xC189, words({0xD103, 1, 99})), 1, 0, std::nullopt, 0},
      {"a list of 32-bit elements", listRecord(0xD103, {1, 2}), 0, 1, std::nullopt, 0},
      {"a list of element type 2", record(0xC18A, words({0xD103, 2, 1, 5})), 0, 0, std::nullopt, 0},
      {"a list of no elements", record(0xC18A, words({0xD103, 3, 0})), 0, 0, std::nullopt, 0},
      {"a list shorter than its count", record(0xC18A, words({0xD103, 3, 3, 1, 2})), 0, 0, std::nullopt, 0},
      {"a list record of 11 payload bytes", record(0xC18A, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), 0, 0, std::nullopt,
       0},
      {"a camera status", record(0xC18B, words({7})), 0, 0, 7u, 0},
      {"a camera status without its value", record(0xC18B, {1, 2, 3}), 0, 0, std::nullopt, 0},
      {"an added object", record(0xC181, {}), 0, 0, std::nullopt, 1},
      {"an added object of 64-bit handles", record(0xC1A7, words({1, 2})), 0, 0, std::nullopt, 1},
      {"an OLC record", record(0xC1A5, words({0xD103, 1})), 0, 0, std::nullopt, 0},
      {"an unknown record", record(0xC1FF, words({0xD103, 1})), 0, 0, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    const auto batch = parseCanonEventBatch(joinedRecords({c.data, terminator()}));
    ASSERT_TRUE(batch.has_value()) << c.what;
    // The record under test plus the terminator; one whose payload is rejected still counts and
    // does not stop the walk.
    EXPECT_EQ(batch->records, 2) << c.what << ": every record is counted";
    EXPECT_EQ(batch->values.size(), c.values) << c.what;
    EXPECT_EQ(batch->lists.size(), c.lists) << c.what;
    EXPECT_EQ(batch->status, c.status) << c.what;
    EXPECT_EQ(batch->objectsAdded, c.objectsAdded) << c.what;
    // A status or an added object alone is not a change; CanonPropertyState relies on this when it
    // counts empty batches.
    EXPECT_EQ(batch->hasChanges(), c.values + c.lists > 0) << c.what;
  }
}

// Values, lists and the status are overwritten by later records, while the record count keeps the
// duplicates: six records and the terminator make 7.
TEST(CanonEventBatch, LaterRecordsWinAndTypesKeepTheirFirstAppearance) {
  const auto batch = parseCanonEventBatch(joinedRecords({valueRecord(0xD106, 0x10), listRecord(0xD108, {0, 1}),
                                                         valueRecord(0xD106, 0x11), listRecord(0xD108, {3}),
                                                         record(0xC18B, words({1})), record(0xC18B, words({2})),
                                                         terminator()}));
  ASSERT_TRUE(batch.has_value());
  EXPECT_EQ(batch->values.at(0xD106), 0x11u);
  EXPECT_EQ(batch->lists.at(0xD108), std::vector<std::uint32_t>{3});
  EXPECT_EQ(batch->status, 2u);
  EXPECT_EQ(batch->types, (std::vector<std::uint32_t>{0xC189, 0xC18A, 0xC18B, 0}));
  EXPECT_EQ(batch->records, 7);
}

TEST(CanonEventBatch, AMalformedRecordEndsTheBatchKeepingTheRecordsBefore) {
  // Sizes 0 and 7 cannot even hold the header, and 400 runs past the 48 bytes present. Since the
  // size is the only way to find the next record, reading must stop there, and the intact 0xD105
  // record behind it is not reached.
  for (const std::uint32_t size : {0u, 7u, 400u}) {
    const auto batch = parseCanonEventBatch(
        joinedRecords({valueRecord(0xD106, 5), words({size, 0xC189, 0xD108, 1}), valueRecord(0xD105, 3)}));
    ASSERT_TRUE(batch.has_value()) << size;
    EXPECT_EQ(batch->records, 1) << size;
    EXPECT_EQ(batch->values, (std::map<std::uint32_t, std::uint32_t>{{0xD106, 5}})) << size;
  }
}

TEST(CanonLiveViewBlocks, TheJpegIsTheFirstBlockOfType1Or9Or11) {
  const std::vector<std::uint8_t> jpegA = {0xFF, 0xD8, 0xAA, 0xFF, 0xD9};
  const std::vector<std::uint8_t> jpegB = {0xFF, 0xD8, 0xBB, 0xFF, 0xD9};
  // A block of another type stands in front and a second JPEG of type 1 behind, so both skipping
  // and first match are checked.
  for (const std::uint32_t type : {1u, 9u, 11u}) {
    const auto data = joinedRecords({record(2, {1, 2}), record(type, jpegA), record(1, jpegB)});
    EXPECT_EQ(findCanonLiveViewJpeg(data), jpegA) << type;
  }
  for (const std::uint32_t type : {0u, 2u, 3u, 10u, 12u, 0x12u}) {
    EXPECT_EQ(findCanonLiveViewJpeg(record(type, jpegA)), std::nullopt) << type;
  }
  EXPECT_EQ(findCanonLiveViewJpeg(std::vector<std::uint8_t>(7, 1)), std::nullopt);
  // The block now claims 13 bytes but only 12 are left.
  auto cut = record(1, jpegA);
  cut.pop_back();
  EXPECT_EQ(findCanonLiveViewJpeg(cut), std::nullopt) << "a block running past the end is not read";
}

TEST(CanonLiveViewBlocks, BlocksListTheirHeadLengthAndType) {
  std::vector<std::uint8_t> long40(40);
  // Each byte holds its own index, so a head taken from the wrong place would show.
  for (std::size_t i = 0; i < long40.size(); ++i) long40[i] = static_cast<std::uint8_t>(i);
  const auto blocks = listCanonLiveViewBlocks(joinedRecords({record(0x12, {7, 8}), record(1, long40), record(0, {})}));
  // An assertion, because the lines below index the blocks. A type 0 block is listed like the
  // others.
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].type, 0x12u);
  EXPECT_EQ(blocks[0].head, (std::vector<std::uint8_t>{7, 8}));
  // The length counts the whole payload without the header, while the head is cut to the first 32
  // bytes.
  EXPECT_EQ(blocks[1].length, 40u);
  EXPECT_EQ(blocks[1].head, std::vector<std::uint8_t>(long40.begin(), long40.begin() + 32));
  EXPECT_EQ(blocks[2].length, 0u);
  EXPECT_TRUE(blocks[2].head.empty());
  for (std::uint32_t type = 0; type < 0x20; ++type) {
    EXPECT_EQ(isRoutineCanonLiveViewBlock(type), type == 2 || type == 0x12 || type == 0x16) << type;
  }
}

}  // namespace
}  // namespace orvane::camera
