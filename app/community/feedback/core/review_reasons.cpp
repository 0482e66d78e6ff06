#include "community/feedback/core/review_reasons.h"

namespace orvane::community {

std::string_view reviewReasonLabelKey(std::string_view code) {
  for (const ReviewReason& reason : kReviewReasons) {
    if (reason.code == code) return reason.labelKey;
  }
  return "msub_reason_other";
}

bool isReviewReasonCode(std::string_view code) {
  for (const ReviewReason& reason : kReviewReasons) {
    if (reason.code == code) return true;
  }
  return false;
}

std::string reviewReasonText(bool rejected, std::string_view label, std::string_view note) {
  if (!rejected) return std::string(note);
  std::string text(label);
  if (!note.empty()) text.append("\n").append(note);
  return text;
}

std::string trimmedNote(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kSpace);
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace orvane::community
