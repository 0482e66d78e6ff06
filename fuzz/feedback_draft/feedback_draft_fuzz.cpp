// Fuzzes the reading of the feedback form's stored draft. The preference
// store may hold anything (an older version, a hand-edited file): the reader
// answers none or a draft, never throws, and a draft it reads is written and
// read back unchanged. The remembered contact under the neighbouring key is
// read by the same reader family and likewise never throws.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "community/feedback/core/feedback_contact.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::community;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto draft = parseFeedbackDraft(text);
  if (draft && parseFeedbackDraft(feedbackContactToJson(*draft).dump()) != draft)
    orvane::fuzz::finding("a draft does not read back the same");
  parseFeedbackContact(text);
  return 0;
}
