#pragma once

#include <optional>
#include <string_view>

namespace orvane::community {

// What a feedback message is about. Each kind travels and is stored under
// its code: "general_feedback", "new_card_idea", "camera_report",
// "bug_report", "feature_suggestion", "translation_suggestion".
enum class FeedbackType {
  generalFeedback,
  newCardIdea,
  cameraReport,
  bugReport,
  featureSuggestion,
  translationSuggestion,
};

std::string_view feedbackTypeCode(FeedbackType type);
// The kind stored under `code` (matched exactly), or none.
std::optional<FeedbackType> feedbackTypeFromCode(std::string_view code);

}  // namespace orvane::community
