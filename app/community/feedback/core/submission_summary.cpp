#include "community/feedback/core/submission_summary.h"

#include "base/text_trim.h"

namespace orvane::community {

std::optional<FeedbackMessage> lastPostMessage(const FeedbackPost& post) {
  std::vector<FeedbackMessage> messages = postMessages(post);
  if (messages.empty()) return std::nullopt;
  return std::move(messages.back());
}

std::optional<base::DateTime> submissionActivityTime(const FeedbackPost& post) {
  if (const auto last = lastPostMessage(post); last && last->time) return last->time;
  if (post.updatedAt) return post.updatedAt;
  return post.createdAt;
}

std::string submissionPreviewText(const FeedbackPost& post) {
  if (const auto last = lastPostMessage(post)) {
    const std::string_view text = base::trimmedText(last->text);
    if (!text.empty()) return std::string(text);
  }
  return std::string(base::trimmedText(post.idea));
}

std::string unreadBadgeText(int count) {
  if (count <= 0) return {};
  return count < 100 ? std::to_string(count) : "99+";
}

SubmissionDateForm submissionDateForm(const base::DateTime& time, const base::DateTime& now) {
  const base::DateTime t = time.toLocal();
  const base::DateTime n = now.toLocal();
  if (t.year() != n.year()) return SubmissionDateForm::fullDate;
  return t.month() == n.month() && t.day() == n.day() ? SubmissionDateForm::clockTime : SubmissionDateForm::monthDay;
}

std::string trimGuideText(std::string_view text) {
  std::string_view trimmed = base::trimmedText(text);
  bool ellipsis = false;
  for (;;) {
    if (trimmed.ends_with("...")) {
      trimmed.remove_suffix(3);
    } else if (trimmed.ends_with("\u2026")) {
      trimmed.remove_suffix(3);  // the ellipsis character is three bytes in UTF-8
    } else {
      break;
    }
    ellipsis = true;
  }
  return std::string(trimmed) + (ellipsis ? "." : "");
}

}  // namespace orvane::community
