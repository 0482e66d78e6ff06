#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "community/feedback/core/feedback_type.h"
#include "community/feedback/ui/feedback_form_config.h"
#include "community/feedback/ui/feedback_form_page.h"

class QPushButton;
class QWidget;

namespace orvane::community {

// The views around a conversation: the start content of a new one (the
// topic chooser, the sign-in card, the camera details), the title, the
// public-link bar and the notice bars that stand in for a composer.

// The label of a kind, in the configuration's language.
QString feedbackKindText(const FeedbackFormTexts& texts, FeedbackType kind);

struct ChatTopicChooserInputs {
  FeedbackType selected = FeedbackType::generalFeedback;
  std::vector<FeedbackType> offered;
  QString guide;  // trimmed by trimGuideText; empty: no guide line
  bool enabled = true;
  std::function<void(FeedbackType)> onSelect;
};

// A wrapping row of one chip per offered kind ("feedback-chat-topic-" + its
// code), then the trimmed guide ("feedback-chat-guide") when there is one.
QWidget* chatTopicChooser(const FeedbackFormConfig& config, ChatTopicChooserInputs inputs);
// A pill with the kind icon and the label: filled with the accent colour and
// bold when selected, outlined otherwise; without `onTap` it does not react.
QPushButton* chatTopicChip(const FeedbackFormConfig& config, std::string_view icon, const QString& label, bool selected,
                           std::function<void()> onTap, const QString& id);

// The card that suggests signing in ("feedback-sign-in-card"), its button
// ("feedback-sign-in-card-action") disabled while not `enabled`.
QWidget* signInSuggestionCard(const FeedbackFormConfig& config, bool enabled, std::function<void()> signIn);
// The same suggestion as a strip above the list of submissions
// ("feedback-sign-in-banner", button "feedback-sign-in-banner-action").
QWidget* signInBanner(const FeedbackFormConfig& config, bool enabled, std::function<void()> signIn);

// The camera of a camera report ("feedback-camera-details"): brand and model rows.
QWidget* cameraDetailsCard(const FeedbackFormConfig& config, const FeedbackCameraDetails& camera);
// The label in a fixed-width column (`labelWidth` pixels), then the value in
// bold filling the rest.
QWidget* labelValueRow(const FeedbackFormConfig& config, const QString& label, const QString& value,
                       int labelWidth = 96);

// The page bar's title in bold on one line with an ellipsis, after the icon
// when one is given ("feedback-chat-title", its text "feedback-chat-title-text").
QWidget* chatTitle(const FeedbackFormConfig& config, const QString& title, std::optional<std::string_view> icon = {});

// Where a public conversation can be seen ("feedback-chat-public-link"): a
// tap hands the link to the configuration's link opener; the copy button
// ("feedback-chat-public-link-copy") copies it and says "Link copied.".
QWidget* publicLinkBar(const FeedbackFormConfig& config, const std::string& link);
// Two lines with an ellipsis each: "Public on the community page", then the
// link's host and path ("feedback-chat-public-link-address").
QWidget* publicLinkText(const FeedbackFormConfig& config, const std::string& link);

// A bar across the bottom of the page: the icon, the text, then the action's
// button ("<id>-action") or, without an action label, an empty 40 px element.
QWidget* chatNoticeBar(const FeedbackFormConfig& config, const char* id, std::string_view icon, const QString& text,
                       std::optional<QString> actionLabel = {}, std::function<void()> action = {});

}  // namespace orvane::community
