/*
 * Converts between feedback kinds and their codes by searching one table, so both directions agree
 * on the pairs.
 */
#include "community/feedback/core/feedback_type.h"

#include <array>
#include <utility>

namespace orvane::community {
namespace {

// Lookups compare values, so the order of the rows is free. A seventh row needs the array size
// raised with it.
constexpr std::array<std::pair<FeedbackType, std::string_view>, 6> kCodes{{
    {FeedbackType::generalFeedback, "general_feedback"},
    {FeedbackType::newCardIdea, "new_card_idea"},
    {FeedbackType::cameraReport, "camera_report"},
    {FeedbackType::bugReport, "bug_report"},
    {FeedbackType::featureSuggestion, "feature_suggestion"},
    {FeedbackType::translationSuggestion, "translation_suggestion"},
}};

}  // namespace

std::string_view feedbackTypeCode(FeedbackType type) {
  for (const auto& [member, code] : kCodes) {
    if (member == type) return code;
  }
  // A value without a row gets the general code, so reading that code back yields generalFeedback,
  // not the original value.
  return "general_feedback";
}

std::optional<FeedbackType> feedbackTypeFromCode(std::string_view code) {
  for (const auto& [member, memberCode] : kCodes) {
    if (memberCode == code) return member;
  }
  return std::nullopt;
}

}  // namespace orvane::community
