#pragma once

#include <qcoro/qcorotask.h>

#include <QColor>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "community/feedback/core/feedback_message.h"
#include "community/feedback/core/feedback_post.h"
#include "community/feedback/core/feedback_type.h"

class QWidget;

namespace orvane::community {

// Every text of the feedback form, read once from the messages of the view
// the form was opened from: a configuration keeps the language it was built in.
struct FeedbackFormTexts {
  QString title;
  QString intro;
  QString signInSuggestion;
  QString signInAction;
  QString submissionsTitle;
  QString submissionsError;
  QString newConversation;
  QString replyHint;
  QString teamName;
  QString copied;
  QString copy;
  QString edit;
  QString deleteAction;
  QString edited;
  QString editTitle;
  QString save;
  QString deleteTitle;
  QString deleteBody;
  QString deletePublicBody;
  QString publicChoice;
  QString privateChoice;
  QString messageHint;
  QString signInToReply;
  QString locked;
  QString guideGeneral;
  QString guideBug;
  QString guideFeature;
  QString guideNewCard;
  QString publicNeedsSignIn;
  QString publicLink;
  QString linkCopied;
  QString publicBadge;
  QString noConnection;
  QString timeout;
  // The HTTP status of a refused send; "?" when there is none.
  std::function<QString(std::optional<int> status)> rejected;
  QString uploadFailedTitle;
  // The names of the files that did not upload, and why.
  std::function<QString(const QString& names, const QString& reason)> uploadFailedBody;
  QString sendAnyway;
  QString cancel;
  QString kindBug;
  QString kindFeature;
  QString kindGeneral;
  QString kindNewCard;
  QString kindCameraReport;
  QString kindTranslation;
  QString hintBug;
  QString hintFeature;
  QString hintGeneral;
  QString hintCardIdea;
  QString hintCameraReport;
  QString attachmentsLabel;
  QString addImage;
  QString addFile;
  QString tooLarge;
  QString cameraBrand;
  QString cameraModel;
  QString required;
  QString contactRequired;
  QString invalidEmail;
  QString sendFailed;
  QString send;
};

// The form's colours, from the theme of the view it was opened from.
struct FeedbackFormColors {
  QColor background;
  QColor surface;
  QColor surfaceAlt;
  QColor surfaceAltSecond;
  QColor text;
  QColor dimText;
  QColor accent;
  QColor border;
  QColor bad;
  QColor accentInk;
};

// The form's text sizes for a view: 1.0, 1.15, 0.72 and 0.85 times the
// theme's body text size.
struct FeedbackFormTextSizes {
  std::function<double(const QWidget*)> body;
  std::function<double(const QWidget*)> title;
  std::function<double(const QWidget*)> small;
  std::function<double(const QWidget*)> caption;
};

// The maker's community web page, under which a public post has its address
// (feedbackPublicLink); the preference overrides the built-in address.
inline constexpr const char* kFeedbackCommunityUrlKey = "feedback_community_url";
inline constexpr const char* kFeedbackCommunityUrl = "https://community.orvane.app/posts";

// Attaching the open plan.
struct FeedbackPlanOptions {
  QString label;  // "Attach plan"
  std::function<QCoro::Task<std::optional<ImageAttachment>>()> currentPlan;
  QString attachedLabel;  // "Plan attached"
  QString noneMessage;    // "Open a plan before attaching it."
};

// Everything the feedback form takes from the rest of the application; one
// per opening.
struct FeedbackFormConfig {
  // The reply-notification bells of the header, for all replies and for one
  // post; absent while the application has none.
  std::function<QWidget*()> notificationsButton;
  std::function<QWidget*(const FeedbackPost&)> postNotificationsButton;
  // Community mode only: a post's text shown through the translatable view.
  std::function<QWidget*(const QString& text, std::function<QWidget*(const QString&)> child)> textWrapper;
  FeedbackFormTexts texts;
  FeedbackFormColors colors;
  FeedbackFormTextSizes textSizes;
  std::function<void(const QWidget* context, const QString& text)> showMessage;
  std::function<QCoro::Task<>(FeedbackAttachment stored)> openStoredAttachment;
  std::function<QCoro::Task<std::vector<ImageAttachment>>(const QWidget* context, int limit)> pickImages;
  std::function<QCoro::Task<std::vector<ImageAttachment>>(const QWidget* context, int limit)> pickFiles;
  int maxAttachments = 5;
  std::size_t maxAttachmentBytes = 10485760;
  FeedbackPlanOptions plan;
  std::function<QCoro::Task<>()> openSignIn;
  bool allowPublicPost = true;
  // The kinds the form offers; empty: the form's own list.
  std::vector<FeedbackType> offeredKinds;
  std::function<void(const std::string& address)> openLink;
  // The community web page's address (kFeedbackCommunityUrlKey, else kFeedbackCommunityUrl).
  std::string communityUrl = kFeedbackCommunityUrl;
};

// The configuration for a form opened from `context`. With `communityMode`
// the form offers general feedback, bug reports and feature suggestions and
// shows post texts through the translatable view.
FeedbackFormConfig buildFeedbackFormConfig(const QWidget* context, bool allowPublicPost = true,
                                           bool communityMode = false);

}  // namespace orvane::community
