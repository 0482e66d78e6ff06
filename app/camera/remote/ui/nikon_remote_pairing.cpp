/*
 * Looks up the app's messages for the given widget and hands the pairing title, guide and confirm
 * label to the shared question dialog, whose task is returned as it is and carries the user's
 * answer.
 */
#include "camera/remote/ui/nikon_remote_pairing.h"

#include "common/l10n/message_lookup.h"
#include "common/widgets/dialogs/question_dialog.h"
#include "l10n/generated/cards_messages.h"

namespace orvane::camera {

QCoro::Task<bool> confirmNikonRemotePairing(const QWidget* context) {
  const auto catalogue = common::appLocalizationsOf(context);
  const l10n::cards::Messages messages(*catalogue);
  const auto q = [](const std::string& text) { return QString::fromStdString(text); };
  return common::askQuestion(context, "nikonRemotePairingGuide", q(messages.ridizuNikonMlL7PairTitle()),
                             q(messages.ridizuNikonMlL7PairGuide()), q(messages.ridizuNikonMlL7PairNow()));
}

}  // namespace orvane::camera
