// An SBS byte stream cut into lines whatever its chunks.
#include <gtest/gtest.h>

#include "aerospace/aircraft/core/sbs_line_decoder.h"

namespace orvane::aerospace {
namespace {

using Lines = std::vector<std::string>;

TEST(SbsLineDecoder, LinesEndAtLfCrLfOrCrAcrossChunks) {
  SbsLineDecoder decoder;
  // A CR at the end of a chunk ends the line at once rather than waiting to see whether an LF
  // follows. The decoder therefore has to remember that CR, or the LF opening the next chunk would
  // yield an extra empty line.
  EXPECT_EQ(decoder.push("MSG,1\r"), Lines{"MSG,1"});
  EXPECT_EQ(decoder.push("\nMSG,2\nMS"), Lines{"MSG,2"}) << "the LF of a split CR LF ends nothing";
  EXPECT_EQ(decoder.push("G,3\rMSG,4\r\n\n"), (Lines{"MSG,3", "MSG,4", ""}));
  EXPECT_EQ(decoder.push("MSG,5"), Lines{});
  EXPECT_EQ(decoder.finish(), Lines{"MSG,5"});
  EXPECT_EQ(decoder.finish(), Lines{});
}

TEST(SbsLineDecoder, MultiByteTextSplitAcrossChunksIsWhole) {
  SbsLineDecoder decoder;
  EXPECT_EQ(decoder.push("Z\xC3"), Lines{});
  EXPECT_EQ(decoder.push("\xBCrich\n"), Lines{"Z\xC3\xBCrich"});
}

TEST(SbsLineDecoder, BytesThatAreNotUtf8EndTheStream) {
  SbsLineDecoder decoder;
  EXPECT_EQ(decoder.push("MSG,1\n"), Lines{"MSG,1"});
  try {
    decoder.push("MSG,\xFF\xFE\n");
    ADD_FAILURE() << "no error";
  } catch (const SbsStreamError& error) {
    EXPECT_STREQ(error.what(), "sbs: line 2 is not UTF-8 text");
  }
  SbsLineDecoder unended;
  unended.push("\xC3");
  EXPECT_THROW(unended.finish(), SbsStreamError) << "a sequence cut off by the end of the stream";
}

TEST(SbsLineDecoder, AnEndlessLineIsHeldToTheLimit) {
  SbsLineDecoder decoder;
  const std::string chunk(1000, 'x');
  // Ten chunks make 10,000 bytes without a line end, and nothing is returned until the LF arrives.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(decoder.push(chunk).empty());
  EXPECT_EQ(decoder.push("\nMSG,2\n"), (Lines{"", "MSG,2"})) << "the over-long line counts, empty";
  SbsLineDecoder exact;
  // The limit is inclusive: a line of exactly kMaxLineBytes comes back whole, not emptied.
  EXPECT_EQ(exact.push(std::string(SbsLineDecoder::kMaxLineBytes, 'y') + "\n")[0].size(), SbsLineDecoder::kMaxLineBytes);
}

}  // namespace
}  // namespace orvane::aerospace
