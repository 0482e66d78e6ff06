// Fuzzes what the sign-in scanner reads from outside: the texts of scanned QR
// codes (parseLoginQrPayload, appLinkFromBarcodes) and the backend's answers
// about a login channel (the parse* readers). The first byte picks which. A
// code read from a text must write back to that text trimmed; the answer
// readers never fail, except the ticket reader, which refuses a ticket
// without its three texts, or with a rotation period longer than its timer
// can wait, as an unusable sign-in reply.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/text_trim.h"
#include "base/json_parse.h"
#include "support/finding.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/account/login_channel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  using orvane::fuzz::finding;

  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    if (const auto code = parseLoginQrPayload(text)) {
      if (loginQrPayload(code->channelId, code->nonce) != orvane::base::trimmedText(text)) {
        finding("a scanned code that does not write back to its text");
      }
    }
    const ScannedAppLink link = appLinkFromBarcodes({text, text});
    if (link.link && link.sawOtherCode) finding("a link found after itself counted as another code");
    return 0;
  }
  const nlohmann::json answer = orvane::base::parseJsonOrDiscarded(text);
  try {
    const LoginChannel ticket = parseLoginChannelTicket(answer);
    if (ticket.channelId.empty() || ticket.claimKey.empty() || ticket.nonce.empty() || ticket.rotateAfter.count() < 1) {
      finding("a ticket read with an empty text or no rotation period");
    }
  } catch (const CloudRequestException& error) {
    if (!error.hasCode(CloudErrorCode::invalidSignInResponse)) finding("a ticket refused with another code");
  }
  try {
    (void)parseLoginChannelStatus(answer);
    (void)parseLoginChannelRotation(answer);
    const LoginApproval approval = parseLoginApproval(answer);
    if (approval.approved && approval.isWaitingForRescan()) finding("approved and waiting at once");
  } catch (const std::exception& error) {
    finding(std::string("an answer reader failed: ") + error.what());
  }
  return 0;
}
