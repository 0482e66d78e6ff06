/*
 * Collects what the feedback form needs from the application into one configuration: texts,
 * colours, text sizes and the callbacks for messages, attachments, sign-in and links. Texts and
 * colours are copied out as values while it is built, so a later change of language or theme does
 * not reach a configuration that already exists. The text sizes are functions instead and ask the
 * theme again at each call. Callbacks may run long after the build, so they capture nothing that
 * could dangle: values, shared pointers, or a guarded pointer to the view.
 */
#include "community/feedback/ui/feedback_form_config.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/snack_messages.h"
#include "community/feedback/feedback_attachments.h"
#include "community/feedback/feedback_sign_in.h"
#include "community/feedback/ui/thread_watch_button.h"
#include "community/translation/ui/translatable_text.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/services/url_launcher.h"
#include "platform/ui/theme.h"

namespace orvane::community {
namespace {

// Resolves the plain texts on the spot and leaves two that need arguments, `rejected` and
// `uploadFailedBody`, as functions. Those two hold their own shared pointer to `messages`, which
// keeps the catalogue alive after this function returns. `cards` is needed only during the call,
// as its words end up as plain strings.
FeedbackFormTexts formTexts(const std::shared_ptr<const common::AppLocalizations>& messages,
                            const std::shared_ptr<const common::AppLocalizations>& cards) {
  // This lambda and the next capture by reference, which holds because neither leaves this
  // function; the stored lambdas further down must capture by value.
  const auto text = [&messages](const char* key) { return QString::fromStdString(messages->message(key)); };
  // The generic words live in the shared cards catalogue.
  const auto word = [&cards](const char* key) { return QString::fromStdString(cards->message(key)); };
  FeedbackFormTexts t;
  t.title = text("feedback_title");
  t.intro = text("feedback_intro");
  t.signInSuggestion = text("feedback_sign_in_suggestion");
  t.signInAction = text("account_login_action");
  t.submissionsTitle = text("feedback_previous_submissions_title");
  t.submissionsError = text("feedback_previous_submissions_error");
  t.newConversation = text("feedback_new_conversation");
  t.replyHint = text("feedback_reply_hint");
  t.teamName = text("feedback_message_team");
  t.copied = text("feedback_message_copied");
  t.copy = text("feedback_message_copy");
  t.edit = text("action_edit");
  t.deleteAction = text("action_delete");
  t.edited = text("feedback_message_edited");
  t.editTitle = text("feedback_edit_message_title");
  t.save = word("action_save");
  t.deleteTitle = text("feedback_delete_message_title");
  t.deleteBody = text("feedback_delete_message_body");
  t.deletePublicBody = text("feedback_delete_public_post_body");
  t.publicChoice = text("feedback_public_post");
  t.privateChoice = text("feedback_private_post");
  t.messageHint = text("feedback_message_hint");
  t.signInToReply = text("feedback_sign_in_to_reply");
  t.locked = text("feedback_discussion_locked");
  t.guideGeneral = text("feedback_guide_general");
  t.guideBug = text("feedback_guide_bug");
  t.guideFeature = text("feedback_guide_feature");
  t.guideNewCard = text("feedback_guide_new_card");
  t.publicNeedsSignIn = text("feedback_public_post_sign_in");
  t.publicLink = text("feedback_public_post_link");
  t.linkCopied = text("feedback_link_copied");
  t.publicBadge = text("feedback_public_badge");
  t.noConnection = text("feedback_error_no_connection");
  t.timeout = text("feedback_error_timeout");
  // The formatted texts keep the language the configuration was built in.
  t.rejected = [messages](std::optional<int> status) {
    // A refusal with status 413 fills the placeholder with "413"; one without a status fills it
    // with "?", so the sentence never has a gap.
    return QString::fromStdString(messages->formatMessage(
        "feedback_error_rejected", {{"status", status ? std::to_string(*status) : std::string("?")}}));
  };
  t.uploadFailedTitle = text("feedback_attachment_upload_failed_title");
  t.uploadFailedBody = [messages](const QString& names, const QString& reason) {
    // Both arguments go through UTF-8 because the catalogue works with std::string; the finished
    // sentence is converted back for Qt.
    return QString::fromStdString(messages->formatMessage(
        "feedback_attachment_upload_failed_body", {{"names", names.toStdString()}, {"reason", reason.toStdString()}}));
  };
  t.sendAnyway = text("feedback_send_without_attachments");
  t.cancel = word("action_cancel");
  t.kindBug = text("feedback_type_bug");
  t.kindFeature = text("feedback_type_feature");
  t.kindGeneral = text("feedback_type_general");
  t.kindNewCard = text("feedback_type_new_card");
  t.kindCameraReport = text("feedback_type_camera_report");
  t.kindTranslation = text("feedback_type_translation");
  t.hintBug = text("feedback_hint_bug");
  t.hintFeature = text("feedback_hint_feature");
  t.hintGeneral = text("feedback_hint_general");
  t.hintCardIdea = text("card_idea_description_hint");
  t.hintCameraReport = text("feedback_hint_camera_report");
  t.attachmentsLabel = text("feedback_attachments_label");
  t.addImage = text("feedback_attachments_add");
  t.addFile = text("feedback_attachments_add_file");
  t.tooLarge = text("feedback_attachment_too_large");
  t.cameraBrand = text("feedback_camera_brand_label");
  t.cameraModel = text("feedback_camera_model_label");
  t.required = word("text_required");
  t.contactRequired = text("feedback_contact_required");
  t.invalidEmail = word("text_enter_a_valid_email_address");
  t.sendFailed = text("feedback_error");
  t.send = word("action_send");
  return t;
}

// Returns a function, not a number, so the size follows the theme of whichever view is passed at
// the time of the call. Only the factor is fixed here: where the theme's body text is 20, the
// factor 1.15 gives 23 and 0.85 gives 17.
std::function<double(const QWidget*)> sizeTimes(double factor) {
  return [factor](const QWidget* context) { return platform::ui::Theme::of(context).textSize(factor); };
}

}  // namespace

// Reads from `context` directly only while building; what is needed of it later goes through a
// guarded pointer. Fields not assigned here, such as the attachment limits and
// `notificationsButton`, keep the defaults of the struct.
FeedbackFormConfig buildFeedbackFormConfig(const QWidget* context, bool allowPublicPost, bool communityMode) {
  const std::shared_ptr<const common::AppLocalizations> messages = common::appMessagesOf(context);
  FeedbackFormConfig config;
  if (communityMode) {
    config.textWrapper = [](const QString& text, std::function<QWidget*(const QString&)> child) -> QWidget* {
      // The child builder is moved into the new view, so one call of the wrapper uses it up. The
      // widget has no parent yet and belongs to whoever places it.
      return new TranslatableText(TranslationService::instance(), text, std::move(child));
    };
    config.offeredKinds = {FeedbackType::generalFeedback, FeedbackType::bugReport, FeedbackType::featureSuggestion};
  }
  config.texts = formTexts(messages, common::appLocalizationsOf(context));

  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(context).colors();
  // The two alternate surfaces both take the theme's single `surfaceAlt`, so they look the same in
  // a form built here.
  config.colors = FeedbackFormColors{.background = colors.background,
                                     .surface = colors.surface,
                                     .surfaceAlt = colors.surfaceAlt,
                                     .surfaceAltSecond = colors.surfaceAlt,
                                     .text = colors.text,
                                     .dimText = colors.dimText,
                                     .accent = colors.accent,
                                     .border = colors.border,
                                     .bad = colors.statusBad,
                                     .accentInk = colors.accentInk};
  config.textSizes = FeedbackFormTextSizes{
      .body = sizeTimes(1.0), .title = sizeTimes(1.15), .small = sizeTimes(0.72), .caption = sizeTimes(0.85)};

  config.showMessage = [](const QWidget* view, const QString& text) { common::showSnackMessage(view, text); };
  config.openStoredAttachment = [](FeedbackAttachment stored) { return openFeedbackAttachment(std::move(stored)); };
  config.pickImages = [](const QWidget* view, int limit) { return pickFeedbackImages(view, limit); };
  config.pickFiles = [](const QWidget* view, int limit) { return pickFeedbackFiles(view, limit); };
  // The labels are fixed now, in the same language as the other texts, but the plan itself is
  // fetched only when the callback runs. The form thus attaches the plan open at that moment, not
  // the one open when the form was built.
  config.plan = FeedbackPlanOptions{.label = QString::fromStdString(messages->message("feedback_attach_plan")),
                                    .currentPlan = [] { return currentPlanAttachment(); },
                                    .attachedLabel = QString::fromStdString(messages->message("feedback_plan_attached")),
                                    .noneMessage = QString::fromStdString(messages->message("feedback_plan_none"))};
  // The sign-in page opens over the view the form was opened from.
  config.openSignIn = [view = QPointer<const QWidget>(context)]() -> QCoro::Task<> {
    // The guarded pointer reads as null once the view is destroyed, so the configuration may
    // outlive the view. The lambda is no coroutine itself: it reads the pointer, starts the call
    // and hands on the task, so its captures are not needed while the task is awaited.
    return openSignInFromFeedback(view.data());
  };
  config.allowPublicPost = allowPublicPost;
  // The top bar's per-post action: whether the viewer watches the thread.
  config.postNotificationsButton = [](const FeedbackPost& post) -> QWidget* { return new ThreadWatchButton(post.objectId); };
  config.openLink = [](const std::string& address) {
    // A link that does not open leaves a log line without the address and shows the user nothing.
    if (platform::services::openExternalUrl(address, "_blank") != platform::services::UrlOpening::opened) {
      platform::logLine("feedback: a link in a message could not be opened");
    }
  };
  // The preference is read once per configuration. A missing or empty value leaves the built-in
  // address from the struct in place, so clearing the preference to an empty string restores the
  // default instead of producing links without a host.
  if (const auto address = platform::Preferences::instance().getString(kFeedbackCommunityUrlKey);
      address && !address->empty()) {
    config.communityUrl = *address;
  }
  return config;
}

}  // namespace orvane::community
