/*
 * Checks that a byte stream is cut into the same commands and packets wherever its chunks happen
 * to break. Both framers keep an unfinished tail between calls of feed() and return whole units
 * only, so a test feeds several pieces to one framer and compares what comes out. The
 * little-endian helpers build the packets and are tested by themselves at the end.
 */
#include "support/devices/framing.h"

#include <gtest/gtest.h>

namespace orvane::testing::devices {
namespace {

TEST(LineFramer, CommandsSplitAcrossChunksAreJoinedAndTheRestKept) {
  LineFramer framer("\r\n");
  EXPECT_TRUE(framer.feed(":GR").empty());
  EXPECT_TRUE(framer.feed("#\r").empty()) << "half a terminator ends nothing";
  const auto commands = framer.feed("\n:GD#\r\n\r\n:Q");
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0], ":GR#");
  EXPECT_EQ(commands[1], ":GD#");
  EXPECT_EQ(commands[2], "") << "an empty command is still a command";
  EXPECT_EQ(framer.pending(), ":Q");
}

QByteArray packet(std::uint32_t length, QByteArray body) {
  QByteArray out;
  appendUint32Le(out, length);
  return out + body;
}

TEST(LengthPrefixedFramer, PacketsAreCutAtTheirLengthWhateverTheChunks) {
  LengthPrefixedFramer framer(64);
  // A length counts its own four bytes, so 6 is the prefix plus "ab" and 4 an empty packet. The
  // stream has 18 bytes, and steps of 3 break each prefix and the last body.
  const QByteArray stream = packet(6, "ab") + packet(4, "") + packet(8, "wxyz");
  std::vector<QByteArray> packets;
  for (qsizetype i = 0; i < stream.size(); i += 3) {
    for (auto& each : framer.feed(stream.mid(i, 3))) packets.push_back(each);
  }
  ASSERT_EQ(packets.size(), 3u);
  EXPECT_EQ(packets[0], packet(6, "ab"));
  EXPECT_EQ(packets[1], packet(4, ""));
  EXPECT_EQ(packets[2], packet(8, "wxyz"));
}

TEST(LengthPrefixedFramer, ImpossibleLengthsFailBothSidesOfTheLimits) {
  struct Case {
    std::uint32_t length;
    bool fails;
  };
  for (const Case& c : {Case{3, true}, Case{4, false}, Case{64, false}, Case{65, true}}) {
    LengthPrefixedFramer framer(64);
    // Without the guard, 3 - 4 would wrap to a huge unsigned size.
    const QByteArray bytes = packet(c.length, QByteArray(c.length > 4 ? c.length - 4 : 0, 'x'));
    if (c.fails) {
      EXPECT_THROW(framer.feed(bytes), FramingError) << c.length;
    } else {
      EXPECT_EQ(framer.feed(bytes).size(), 1u) << c.length;
    }
  }
}

TEST(LittleEndianFields, WriteAndReadBackAndStopAtTheEnd) {
  QByteArray bytes;
  appendUint16Le(bytes, 0x2019);
  appendUint32Le(bytes, 0xD222'0010);
  EXPECT_EQ(bytes, QByteArray("\x19\x20\x10\x00\x22\xd2", 6));
  EXPECT_EQ(readUint16Le(bytes, 0), 0x2019);
  EXPECT_EQ(readUint32Le(bytes, 2), 0xD222'0010u);
  // Six bytes hold a 32-bit field at 2 but not at 3.
  EXPECT_THROW(readUint32Le(bytes, 3), FramingError);
  EXPECT_THROW(readUint16Le(bytes, -1), FramingError);
}

}  // namespace
}  // namespace orvane::testing::devices
