#include "community/feedback/core/feedback_kinds.h"

#include <regex>

namespace orvane::community {

bool feedbackAllowsPublicPost(FeedbackType kind, bool hasCameraDetails) {
  return !hasCameraDetails && kind != FeedbackType::cameraReport && kind != FeedbackType::translationSuggestion &&
         kind != FeedbackType::newCardIdea;
}

std::vector<FeedbackType> offeredFeedbackKinds(const std::vector<FeedbackType>& configured, FeedbackType pageKind,
                                               bool hasCameraDetails) {
  if (!configured.empty()) return configured;
  std::vector<FeedbackType> kinds{FeedbackType::generalFeedback, FeedbackType::bugReport,
                                  FeedbackType::featureSuggestion, FeedbackType::newCardIdea};
  if (hasCameraDetails) kinds.push_back(FeedbackType::cameraReport);
  if (pageKind == FeedbackType::translationSuggestion) kinds.push_back(FeedbackType::translationSuggestion);
  return kinds;
}

FeedbackType communityComposeKind(FeedbackType kind) {
  return kind == FeedbackType::bugReport || kind == FeedbackType::featureSuggestion ? kind
                                                                                     : FeedbackType::generalFeedback;
}

bool isFeedbackEmail(std::string_view text) {
  static const std::regex kEmail(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)");
  return std::regex_match(text.begin(), text.end(), kEmail);
}

std::optional<std::string> feedbackPublicLink(std::string_view communityUrl, bool isPublic, std::string_view postId) {
  if (!isPublic || postId.empty()) return std::nullopt;
  return std::string(communityUrl) + "/" + std::string(postId);
}

}  // namespace orvane::community
