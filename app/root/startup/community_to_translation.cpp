#include "root/startup/community_to_translation.h"

#include <QWidget>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "community/feedback/ui/open_feedback.h"
#include "translation/ports.h"
#include "translation/translation_edit_session.h"

namespace orvane::root {
namespace {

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

}  // namespace

void connectCommunityToTranslation() {
  translation::translationFeedbackPort.fill({.submitSession = &submitTranslationSession});
}

}  // namespace orvane::root
