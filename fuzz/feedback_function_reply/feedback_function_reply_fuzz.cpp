// Fuzzes the reading of a feedback cloud function's reply. The first byte
// picks the HTTP status; the failures allowed are FeedbackFunctionReplyError
// for a reply that cannot be read and FeedbackRequestError for a status
// other than 200. What a 200 reply answers is always an object. The same
// bytes go to the readers of the file store's answer and of the new entry's
// answer, which fail only with FeedbackSubmitException.
#include <cstddef>
#include <cstdint>
#include <string>

#include "community/feedback/core/feedback_function_reply.h"
#include "community/feedback/core/feedback_submit_error.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::community;
  if (size == 0) return 0;
  const int status = data[0] % 2 == 0 ? 200 : 400 + data[0] % 200;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    const nlohmann::json result = readFeedbackFunctionReply("fuzzedFunction", status, text);
    if (!result.is_object()) orvane::fuzz::finding("a result that is no object");
    if (status != 200) orvane::fuzz::finding("an error status answered as a result");
    feedbackPushRegistrationEnabled(result);
  } catch (const FeedbackFunctionReplyError&) {
  } catch (const FeedbackRequestError&) {
  }
  try {
    const nlohmann::json reference = readUploadedFileReference(text);
    if (reference.value("__type", "") != "File") orvane::fuzz::finding("a file reference without its type");
    readSubmittedEntryId(text);
  } catch (const FeedbackSubmitException&) {
  }
  return 0;
}
