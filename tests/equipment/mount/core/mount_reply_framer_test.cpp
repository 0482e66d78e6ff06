// How a mount's reply is cut from the received bytes while they arrive and
// when the command's time limit passes.
#include <gtest/gtest.h>

#include <string>

#include "equipment/mount/core/mount_errors.h"
#include "equipment/mount/core/mount_reply_framer.h"

namespace orvane::equipment {
namespace {

// Returns the message of the no-reply error, or a marker when finishReply returns normally. An
// error of another type is not caught here and fails the calling test.
std::string noReplyText(const MountReplyFramer& framer, const std::string& buffer) {
  try {
    framer.finishReply(buffer);
  } catch (const MountNoReplyError& error) {
    return error.what();
  }
  return "<no error>";
}

TEST(FixedLengthReplyFramer, AReplyIsTakenOnceAllItsBytesArrived) {
  const FixedLengthReplyFramer framer(3, {"#"});
  std::string buffer = "1#";
  EXPECT_EQ(framer.takeReply(buffer, 0), std::nullopt);
  EXPECT_EQ(buffer, "1#");
  // The buffer is now 1#x#9: the first three bytes form the reply, and the other two stay for the
  // next one.
  buffer += "x#9";
  EXPECT_EQ(framer.takeReply(buffer, 0), "1#x") << "the removal texts apply only at the time limit";
  EXPECT_EQ(buffer, "#9");
  buffer = "\xB0\x31\x32";
  EXPECT_EQ(framer.takeReply(buffer, 0), "°12") << "bytes read as Latin-1";
}

TEST(FixedLengthReplyFramer, AtTheTimeLimitWhatArrivedIsCleanedUp) {
  EXPECT_EQ(FixedLengthReplyFramer(3, {"#"}).finishReply("1#"), "1");
  // Removing each hash first gives ok1ok, from which both ok go and leave 1. In the other order
  // o#k would not match yet, and ok1 would remain.
  EXPECT_EQ(FixedLengthReplyFramer(8, {"#", "ok"}).finishReply(" o#k1#ok "), "1") << "removals in list order";
  // The literal is split so that the digit 5 is not read as part of the hex escape. Byte A0 is the
  // no-break space in Latin-1.
  EXPECT_EQ(FixedLengthReplyFramer(4, {"#"}).finishReply("\xA0" "5#\t"), "5") << "Latin-1 white space trimmed";
  EXPECT_EQ(FixedLengthReplyFramer(4, {""}).finishReply("12"), "12");
  EXPECT_EQ(FixedLengthReplyFramer(4, {"°"}).finishReply("1\xB0"), "1") << "a removal matches the decoded text";
  // Bytes that arrived but were all removed make an empty reply; the error below needs a buffer
  // with nothing in it.
  EXPECT_EQ(FixedLengthReplyFramer(2, {"#"}).finishReply("##"), "");
  EXPECT_EQ(noReplyText(FixedLengthReplyFramer(3, {"#"}), ""), "Mount did not answer");
}

TEST(Lx200FlagReplyFramer, AFlagIsOneByteAndAnErrorReplyEndsWithItsHash) {
  const Lx200FlagReplyFramer framer;
  std::string buffer;
  EXPECT_EQ(framer.takeReply(buffer, 0), std::nullopt);
  buffer = "1";
  EXPECT_EQ(framer.takeReply(buffer, 0), "1");
  EXPECT_EQ(buffer, "");
  buffer = "e2";
  EXPECT_EQ(framer.takeReply(buffer, 0), std::nullopt);
  buffer += " #0";
  // The second argument counts the bytes already searched. The search starts at index 2, finds the
  // hash at index 3, and the reply loses its trailing blank.
  EXPECT_EQ(framer.takeReply(buffer, 2), "e2") << "the hash sought among the bytes after those searched";
  EXPECT_EQ(buffer, "0");
}

TEST(Lx200FlagReplyFramer, AtTheTimeLimitACutOffErrorReplyIsNoReply) {
  const Lx200FlagReplyFramer framer;
  EXPECT_EQ(noReplyText(framer, ""), "Mount did not answer");
  // An e announces an error text that must end with a hash, so the cut-off text is reported in the
  // message and not returned as a reply.
  EXPECT_EQ(noReplyText(framer, "e2"), "Incomplete LX200 error: e2");
  EXPECT_EQ(framer.finishReply("10 "), "10") << "several bytes are all read";
  EXPECT_THROW(framer.finishReply("e\xE9"), MountReplyFormatError) << "an error reply must be ASCII";
}

TEST(TerminatedReplyFramer, AReplyEndsAtItsHashAndIsTrimmed) {
  const TerminatedReplyFramer framer;
  std::string buffer = " ZWO AM5 #1#";
  EXPECT_EQ(framer.takeReply(buffer, 0), "ZWO AM5");
  EXPECT_EQ(buffer, "1#");
  std::string partial = "12:3";
  EXPECT_EQ(framer.takeReply(partial, 0), std::nullopt);
  EXPECT_EQ(partial, "12:3");
  partial += "4#5";
  EXPECT_EQ(framer.takeReply(partial, 4), "12:34") << "the hash sought among the bytes after those searched";
  EXPECT_EQ(partial, "5");
  std::string searched = "1#2";
  // The hash at index 1 lies before the given start of 2 and is missed. A caller must not count
  // bytes as searched before they have been.
  EXPECT_EQ(framer.takeReply(searched, 2), std::nullopt) << "bytes searched before are not searched again";
  EXPECT_EQ(framer.finishReply(" 12:34 "), "12:34") << "a reply cut off before its hash";
  // Unlike the flag framer's error reply, a byte outside ASCII is replaced here and does not
  // throw.
  EXPECT_EQ(framer.finishReply("ab\xC3"), "ab\uFFFD") << "a byte above 127 is no ASCII";
  EXPECT_EQ(noReplyText(framer, ""), "Mount did not answer");
}

TEST(NoReplyFramer, ExpectsNothing) {
  const NoReplyFramer framer;
  EXPECT_TRUE(framer.expectsNoReply());
  EXPECT_FALSE(TerminatedReplyFramer().expectsNoReply());
  std::string buffer = "x";
  // The empty reply is there at once, which differs from nullopt, the sign to wait for more bytes.
  // Bytes in the buffer are left alone.
  EXPECT_EQ(framer.takeReply(buffer, 0), "");
  EXPECT_EQ(buffer, "x");
}

}  // namespace
}  // namespace orvane::equipment
