// Fuzzes the mount reply framers on any received bytes: the first byte picks
// the framer (and a fixed length), the rest is the buffer. Taking replies must
// only ever shorten the buffer, and a failure at the time limit must be a
// MountNoReplyError or, for an LX200 error reply, a MountReplyFormatError.
// Every reply taken is also read as an LX200 status and tracking-rate answer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "equipment/mount/core/lx200_status.h"
#include "equipment/mount/core/mount_errors.h"
#include "equipment/mount/core/mount_reply_framer.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::equipment;
  if (size == 0) return 0;
  std::unique_ptr<MountReplyFramer> framer;
  if (data[0] % 4 == 2) {
    framer = std::make_unique<TerminatedReplyFramer>();
  } else if (data[0] % 2 == 0) {
    framer = std::make_unique<Lx200FlagReplyFramer>();
  } else {
    framer = std::make_unique<FixedLengthReplyFramer>(data[0] % 16, std::vector<std::string>{"#", "\xB0"});
  }
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    framer->finishReply(bytes);
  } catch (const MountNoReplyError&) {
  } catch (const MountReplyFormatError&) {
    if (data[0] % 2 != 0) orvane::fuzz::finding("a fixed-length reply that could not be read");
  }
  std::string buffer = bytes;
  TrackingRateLearner learner;
  for (int round = 0; round < 64; ++round) {
    const std::size_t before = buffer.size();
    const auto reply = framer->takeReply(buffer, 0);
    if (!reply) break;
    const std::string letters = lx200StatusLetters(*reply);
    if (letters.size() > reply->size()) orvane::fuzz::finding("status letters longer than the reply");
    lx200Alignment(letters, data[0] % 8 < 4, std::nullopt);
    learner.learn(*reply, static_cast<MountTrackingRate>(round % 4));
    learner.rateOf(*reply);
    if (buffer.size() > before) orvane::fuzz::finding("a reply that grew the buffer");
    if (buffer.size() == before) break;  // a zero-length reply takes nothing
  }
  return 0;
}
