#pragma once

#include <array>
#include <string>
#include <string_view>

namespace orvane::community {

// A reviewer's reason for not approving a submitted model.
struct ReviewReason {
  std::string_view code;
  std::string_view labelKey;
};

// The reason codes in the order the review sheet offers them.
inline constexpr std::array<ReviewReason, 7> kReviewReasons{{
    {"unverified", "msub_reason_unverified"},
    {"better_model", "msub_reason_better"},
    {"reality_mismatch", "msub_reason_mismatch"},
    {"unsuitable", "msub_reason_unsuitable"},
    {"rights", "msub_reason_rights"},
    {"unusable", "msub_reason_unusable"},
    {"other", "msub_reason_other"},
}};

// The label key of a code: "msub_reason_other" for "other" and any unknown text.
std::string_view reviewReasonLabelKey(std::string_view code);
// Whether the code is one of the seven.
bool isReviewReasonCode(std::string_view code);

// The "reason" text a review sends: for a rejection the code's label, then a
// line break and the note when it is not empty; for an approval the note.
std::string reviewReasonText(bool rejected, std::string_view label, std::string_view note);

// The text with white space trimmed at both ends.
std::string trimmedNote(std::string_view text);

}  // namespace orvane::community
