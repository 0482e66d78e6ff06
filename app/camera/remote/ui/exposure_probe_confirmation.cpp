/*
 * Fills the shared question dialog with the wording for an exposure measurement and returns its
 * task to the caller, who awaits the answer.
 */
#include "camera/remote/ui/exposure_probe_confirmation.h"

#include "common/l10n/message_lookup.h"
#include "common/widgets/dialogs/question_dialog.h"
#include "l10n/generated/cards_messages.h"

namespace orvane::camera {

// This is no coroutine itself: the messages are looked up during the call, before there is any
// task to await.
QCoro::Task<bool> confirmExposureProbe(const QWidget* context) {
  const l10n::cards::Messages messages(*common::appLocalizationsOf(context));
  const auto q = [](const std::string& text) { return QString::fromStdString(text); };
  return common::askQuestion(context, "measureExposureDialog", q(messages.ridizuMeasureExposureTitle()),
                             q(messages.ridizuMeasureExposureExplanation()), q(messages.textMeasure()));
}

}  // namespace orvane::camera
