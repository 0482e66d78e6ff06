/*
 * Holds the rules that depend on a feedback kind, and the text helpers for e-mail addresses and
 * public links. The functions share no state and can be called in any order.
 */
#include "community/feedback/core/feedback_kinds.h"

#include <regex>

namespace orvane::community {

bool feedbackAllowsPublicPost(FeedbackType kind, bool hasCameraDetails) {
  return !hasCameraDetails && kind != FeedbackType::cameraReport && kind != FeedbackType::translationSuggestion &&
         kind != FeedbackType::newCardIdea;
}

std::vector<FeedbackType> offeredFeedbackKinds(const std::vector<FeedbackType>& configured, FeedbackType pageKind,
                                               bool hasCameraDetails) {
  // A configured list is returned untouched: neither camera details nor the page's kind add
  // anything to it.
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

std::string_view feedbackKindIconName(std::string_view typeCode) {
  // An unknown code is turned into general feedback here, before the switch, so it needs no case
  // of its own.
  switch (feedbackTypeFromCode(typeCode).value_or(FeedbackType::generalFeedback)) {
    case FeedbackType::generalFeedback: return "chat_bubble";
    case FeedbackType::newCardIdea: return "dashboard_customize";
    case FeedbackType::cameraReport: return "photo_camera";
    case FeedbackType::bugReport: return "bug_report";
    case FeedbackType::featureSuggestion: return "lightbulb";
    case FeedbackType::translationSuggestion: return "translate";
  }
  return "chat_bubble";
}

std::string publicLinkDisplayText(std::string_view link) {
  std::string_view rest = link;
  if (const auto scheme = rest.find("://"); scheme != std::string_view::npos) rest.remove_prefix(scheme + 3);
  if (const auto end = rest.find_first_of("?#"); end != std::string_view::npos) rest = rest.substr(0, end);
  // Credentials before the host are no part of what the bar shows.
  const auto slash = rest.find('/');
  // The search stops at the first slash, so an "@" inside the path stays. Without a slash, substr
  // takes the whole rest.
  const auto at = rest.substr(0, slash).rfind('@');
  if (at != std::string_view::npos) rest.remove_prefix(at + 1);
  return std::string(rest);
}

}  // namespace orvane::community
