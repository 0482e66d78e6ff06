// EAF frames: the bytes on the wire, cutting frames out of a byte stream,
// what a reply means, the requests' payloads and what the replies hold.
#include "equipment/focusers/core/eaf_frame.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "equipment/focusers/core/eaf_requests.h"

namespace orvane::equipment {
namespace {

// The bytes of `frame` with `filler` zeros and the checksum, summed here.
EafBytes wire(std::uint8_t direction, std::uint8_t sequence, std::uint8_t op, EafBytes payload, int filler = 4) {
  // The header is direction, payload length, sequence and op. The length is cut to one byte, so
  // this helper suits payloads of at most 255 bytes.
  EafBytes bytes{direction, static_cast<std::uint8_t>(payload.size()), sequence, op};
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  bytes.insert(bytes.end(), static_cast<std::size_t>(filler), 0);
  // The sum covers header, payload and filler. Zeros add nothing, so another filler count changes
  // the frame's length but not its checksum.
  unsigned sum = 0;
  for (const std::uint8_t byte : bytes) sum += byte;
  bytes.push_back(static_cast<std::uint8_t>(sum));
  return bytes;
}

// Puts the parts into one chunk in the given order, so a single feed can carry several frames or
// stray bytes before one.
EafBytes joined(std::initializer_list<EafBytes> parts) {
  EafBytes all;
  for (const EafBytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(EafFrame, EncodesHeaderPayloadFourZerosAndTheSum) {
  // The sum by hand: 0x03 + 0x07 + 0x03 = 0x0D, and adding 0x7E, 0x5A and 0x01 gives 0xE6.
  EXPECT_EQ(encodeEafFrame(eafStatusRequest(7)),
            (EafBytes{0x00, 0x03, 0x07, 0x03, 0x7E, 0x5A, 0x01, 0x00, 0x00, 0x00, 0x00, 0xE6}));
  // The sum wraps modulo 256: 1 + 2 + 0xFF + 0x9B + 0xFF + 0xFF = 0x39B.
  EXPECT_EQ(encodeEafFrame({1, 0xFF, 0x9B, {0xFF, 0xFF}}),
            (EafBytes{0x01, 0x02, 0xFF, 0x9B, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x9B}));
  // The largest payload: 4 header bytes + 255 + 4 zeros + 1 checksum = 264.
  EXPECT_EQ(encodeEafFrame({0, 1, 2, EafBytes(255, 1)}).size(), 264u);
  // A length of 256 does not fit its single byte, so the encoder throws instead of sending a frame
  // whose length reads 0.
  EXPECT_THROW(encodeEafFrame({0, 1, 2, EafBytes(256, 1)}), std::length_error);
}

TEST(EafFrame, ParsesWholeCandidatesAndRefusesBrokenOnes) {
  const EafBytes good = wire(1, 9, 0, {0x03, 0x00});
  ASSERT_TRUE(parseEafFrame(good).has_value());
  EXPECT_EQ(*parseEafFrame(good), (EafFrame{1, 9, 0, {0x03, 0x00}}));
  EafBytes badSum = good;
  // The right sum is 1 + 2 + 9 + 3 = 0x0F; flipping the lowest bit makes it 0x0E and leaves the
  // rest of the frame intact.
  badSum.back() ^= 1;
  EafBytes payloadPastEnd = {0x01, 0x09, 0x00, 0x00, 0x0A};  // claims 9 bytes, sum right
  // The four-byte case has a correct sum as well, 1 + 0 + 1 = 2, so its size alone must refuse it:
  // header and checksum already take five bytes.
  const struct {
    const char* what;
    EafBytes bytes;
  } refused[] = {{"four bytes", {0x01, 0x00, 0x01, 0x02}},
                 {"a wrong sum", badSum},
                 {"a payload past the end", payloadPastEnd}};
  for (const auto& c : refused) EXPECT_FALSE(parseEafFrame(c.bytes).has_value()) << c.what;
}

TEST(EafFrame, TextNamesDirectionSequenceOpAndPayload) {
  // Direction 0 prints as tx and 1 as rx. The sequence is decimal, the op is hexadecimal without
  // padding, and payload bytes have two digits each.
  EXPECT_EQ(eafFrameText(eafStatusRequest(7)), "EafFrame(tx seq=7 op=0x3 [7e 5a 01])");
  EXPECT_EQ(eafFrameText({1, 0, 0x9B, {}}), "EafFrame(rx seq=0 op=0x9b [])");
}

// A frame's end is not announced, because the number of filler zeros varies; the assembler has to
// find it by the checksum. The cases fix how many zeros it tolerates, ten but not eleven, and when
// it gives up a false start. After the stray 0x55, the next byte 0x00 reads as length 0, so that
// false frame could span 4 + 0 + 10 + 1 = 15 bytes. The first chunk holds 13, and the two zeros
// that follow settle it.
TEST(EafFrameAssembler, CutsFramesOutOfChunksAndResynchronisesAfterGarbage) {
  const EafBytes status = wire(0, 7, 3, {0x7E, 0x5A, 0x01});
  const EafBytes reply = wire(1, 8, 0, {0x03, 0x00});
  const EafFrame statusFrame{0, 7, 3, {0x7E, 0x5A, 0x01}};
  const EafFrame replyFrame{1, 8, 0, {0x03, 0x00}};
  const struct {
    const char* what;
    // Chunks and frames run in parallel: entry i of the frames is what feeding chunk i must
    // return, so both lists need the same length.
    std::vector<EafBytes> chunks;
    // Frames after each chunk.
    std::vector<std::vector<EafFrame>> frames;
    // The bytes kept, when they matter.
    std::optional<EafBytes> left;
  } cases[] = {
      {"two frames in one chunk", {joined({status, reply})}, {{statusFrame, replyFrame}}, {}},
      {"one frame over three chunks",
       {EafBytes(status.begin(), status.begin() + 2), EafBytes(status.begin() + 2, status.begin() + 7),
        EafBytes(status.begin() + 7, status.end())},
       {{}, {}, {statusFrame}},
       {}},
      {"a stray byte before a frame, then two zeros",
       {joined({{0x55}, status}), {0x00, 0x00}},
       {{}, {statusFrame}},
       EafBytes{0x00, 0x00}},
      {"ten filler bytes", {wire(1, 8, 0, {0x03, 0x00}, 10)}, {{replyFrame}}, {}},
      {"eleven filler bytes", {wire(1, 8, 0, {0x03, 0x00}, 11)}, {{}}, std::nullopt},
  };
  for (const auto& c : cases) {
    // Each case gets a new assembler, since bytes kept from one case would shift the frames of the
    // next.
    EafFrameAssembler assembler;
    for (std::size_t i = 0; i < c.chunks.size(); ++i) {
      EXPECT_EQ(assembler.feed(c.chunks[i]), c.frames[i]) << c.what << ", chunk " << i;
    }
    // Both {} and nullopt leave this optional empty and skip the check. To demand an empty buffer,
    // a case would have to say EafBytes{}.
    if (c.left.has_value()) EXPECT_EQ(assembler.buffered(), *c.left) << c.what;
  }
}

TEST(EafReply, KindsByOpAndPayload) {
  // Under op 0 a reply is a refusal when it has exactly two bytes and the second is not zero: 03
  // 05 is refused, while 03 05 07 and a lone 05 are ok. Op 0x9B asks for the button, and the other
  // ops tried are refusals even with a payload that would be ok under op 0.
  const struct {
    EafFrame reply;
    EafReplyKind kind;
  } cases[] = {
      {{1, 1, 0, {}}, EafReplyKind::ok},
      {{1, 1, 0, {0x03, 0x00}}, EafReplyKind::ok},
      {{1, 1, 0, {0x03, 0x05}}, EafReplyKind::refused},
      {{1, 1, 0, {0x1F, 0x01}}, EafReplyKind::refused},
      {{1, 1, 0, {0x03, 0x05, 0x07}}, EafReplyKind::ok},
      {{1, 1, 0, {0x05}}, EafReplyKind::ok},
      {{1, 1, 0x9B, {}}, EafReplyKind::waitingForButton},
      {{1, 1, 1, {}}, EafReplyKind::refused},
      {{1, 1, 0xFF, {0x03, 0x00}}, EafReplyKind::refused},
  };
  for (const auto& c : cases) EXPECT_EQ(classifyEafReply(c.reply), c.kind) << eafFrameText(c.reply);
}

TEST(EafRequests, PayloadsOfEachRequest) {
  // Numbers go out with the high byte first, so position 0x01020304 becomes 01 02 03 04. Settings
  // use the same four position bytes as a move but have 00 instead of 01 after 7E 5A 03; the flags
  // (06) and the maximum step (12 34) close the payload.
  const struct {
    const char* what;
    EafFrame frame;
    std::uint8_t op;
    EafBytes payload;
  } cases[] = {
      {"unlock", eafUnlockRequest("ab9"), 0, {'a', 'b', '9'}},
      {"status", eafStatusRequest(4), 3, {0x7E, 0x5A, 0x01}},
      {"move", eafMoveRequest(4, 0x01020304), 2, {0x7E, 0x5A, 0x03, 0x01, 0x00, 0x01, 0x02, 0x03, 0x04}},
      {"move to 0", eafMoveRequest(4, 0), 2, {0x7E, 0x5A, 0x03, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {"settings",
       eafSettingsRequest(4, 0x06, 0x1234, 5),
       2,
       {0x7E, 0x5A, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x01, 0x00, 0x00, 0x06, 0x12, 0x34}},
      {"light on", eafLedRequest(4, true), 2, {0x7E, 0x5A, 0x20, 0x01}},
      {"light off", eafLedRequest(4, false), 2, {0x7E, 0x5A, 0x20, 0x00}},
      {"light read", eafPropertyRequest(4, kEafPropertyLed), 2, {0x7E, 0x5A, 0x02, 0x1F}},
      {"name read", eafPropertyRequest(4, kEafPropertyName), 2, {0x7E, 0x5A, 0x02, 0x04}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.frame.direction, kEafToFocuser) << c.what;
    EXPECT_EQ(c.frame.op, c.op) << c.what;
    EXPECT_EQ(c.frame.payload, c.payload) << c.what;
    // The unlock request takes no sequence argument and goes out as 0. The name is wrapped in a
    // std::string because comparing two char pointers would compare addresses.
    EXPECT_EQ(c.frame.sequence, std::string(c.what) == "unlock" ? 0 : 4) << c.what;
  }
}

TEST(EafReplies, StatusNeedsTwentyEightBytes) {
  // Everything starts at zero, so each value checked below comes from the bytes set here.
  EafBytes payload(28, 0);
  payload[1] = 1;
  // The position fills bytes 2 to 5, high byte first: 0x000186A0 is 100000. The maximum step in
  // bytes 10 and 11 works the same way, 0xEA60 being 60000.
  payload[2] = 0x00;
  payload[3] = 0x01;
  payload[4] = 0x86;
  payload[5] = 0xA0;  // 100000
  payload[8] = 0x03;
  payload[10] = 0xEA;
  payload[11] = 0x60;  // 60000
  // The last byte shows up in `raw` only; the temperature stays unset although this byte is not
  // zero.
  payload[27] = 0x77;
  const auto status = eafStatusFromPayload(payload);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(status->moving);
  EXPECT_EQ(status->position, 100000);
  EXPECT_EQ(status->flags, 3);
  EXPECT_EQ(status->maxStep, 60000);
  EXPECT_EQ(status->raw, payload);
  EXPECT_FALSE(status->temperature.has_value());
  payload[1] = 0;
  EXPECT_FALSE(eafStatusFromPayload(payload)->moving);
  payload.pop_back();
  EXPECT_FALSE(eafStatusFromPayload(payload).has_value()) << "27 bytes";
}

TEST(EafReplies, LightAndName) {
  // The value is the second byte, and bytes after it are ignored. A reply holding just the
  // property number gives no value rather than "off".
  EXPECT_EQ(eafLedFromPayload({0x1F, 0x01}), std::optional<bool>(true));
  EXPECT_EQ(eafLedFromPayload({0x1F, 0x00, 0x09}), std::optional<bool>(false));
  EXPECT_EQ(eafLedFromPayload({0x1F}), std::nullopt);
  // The name starts after the property number and four more bytes, whatever those hold. Control
  // bytes and 0x7F are dropped before the spaces at the ends are trimmed; in the first case the
  // 0x7F would otherwise shield the space before it. Inner spaces stay, and a payload with nothing
  // left gives an empty name.
  const struct {
    EafBytes payload;
    std::string name;
  } names[] = {
      {{0x04, 0, 0, 0, 0, ' ', 'E', 'A', 'F', 0x00, 'X', ' ', 0x7F}, "EAFX"},
      {{0x04, 'A', 'B', 'C', 'D', 'N'}, "N"},
      {{0x04, 'A', 'B', 'C', 'D'}, ""},
      {{0x04, 0, 0, 0, 0, ' ', ' '}, ""},
      {{0x04, 0, 0, 0, 0, 'Z', ' ', 'W', 0x1F}, "Z W"},
  };
  for (const auto& c : names) EXPECT_EQ(eafNameFromPayload(c.payload), c.name);
}

}  // namespace
}  // namespace orvane::equipment
