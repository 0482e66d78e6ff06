#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "community/feedback/core/feedback_type.h"

namespace orvane::community {

// Whether a feedback page opened for `kind` may post publicly: not with
// camera details, and not for a camera report, a translation suggestion or
// a new-card idea.
bool feedbackAllowsPublicPost(FeedbackType kind, bool hasCameraDetails);

// The kinds a new conversation offers: `configured` when not empty; else
// general feedback, bug report, feature suggestion, new-card idea, then the
// camera report with camera details, then the translation suggestion when
// the page was opened for one.
std::vector<FeedbackType> offeredFeedbackKinds(const std::vector<FeedbackType>& configured, FeedbackType pageKind,
                                               bool hasCameraDetails);

// The kind a compose action of the community page keeps: a bug report or a
// feature suggestion, anything else becomes general feedback.
FeedbackType communityComposeKind(FeedbackType kind);

// Whether `text` reads as an e-mail address: characters other than "@" and
// white space, "@", more such characters, ".", and more such characters.
bool isFeedbackEmail(std::string_view text);

// The public address of a post: `communityUrl` + "/" + its id, for a public
// post with an id; else none.
std::optional<std::string> feedbackPublicLink(std::string_view communityUrl, bool isPublic, std::string_view postId);

// The Material icon name of a kind's wire code: "chat_bubble" for general
// feedback and any code that is no kind's, "dashboard_customize",
// "photo_camera", "bug_report", "lightbulb", "translate".
std::string_view feedbackKindIconName(std::string_view typeCode);

// A link as the public-link bar shows it: its host followed at once by its
// path, without the scheme, query or fragment.
std::string publicLinkDisplayText(std::string_view link);

}  // namespace orvane::community
