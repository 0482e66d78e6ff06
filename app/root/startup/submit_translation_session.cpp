#include "root/startup/submit_translation_session.h"

#include <QWidget>

#include "common/l10n/message_lookup.h"
#include "community/feedback/ui/open_feedback.h"

namespace orvane::root {

QCoro::Task<> submitTranslationSession(QWidget* context, translation::TranslationEditSession session) {
  const auto cards = common::resolveCardMessages(*common::appMessagesOf(context));
  community::FeedbackRequest request;
  request.kind = community::FeedbackType::translationSuggestion;
  request.attachments.push_back({.name = translationSessionFileName(session),
                                 .url = {},
                                 .bytes = translationSessionJson(session),
                                 .mediaType = "application/json"});
  request.prefilledText = translationSessionText(session, *cards);
  request.source = "translation_editor";
  auto opened = community::openFeedback(context, std::move(request));
  co_await std::move(opened);
}

}  // namespace orvane::root
