/*
 * Reads the form's unsent draft from the preferences; a missing or empty value quietly means no
 * draft, while text that parseFeedbackDraft turns down is logged before none is answered.
 */
#include "community/feedback/feedback_draft.h"

#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::community {

std::optional<FeedbackContact> loadFeedbackDraft() {
  const std::optional<std::string> stored = platform::Preferences::instance().getString(kFeedbackDraftPreference);
  if (!stored || stored->empty()) return std::nullopt;
  auto draft = parseFeedbackDraft(*stored);
  if (!draft) platform::logLine(std::string("[feedback] the stored draft under ") + kFeedbackDraftPreference +
                                " is not a draft object; starting empty");
  return draft;
}

}  // namespace orvane::community
