/*
 * Fills a two-choice push dialog with localized texts: the vivo flag picks between two body texts
 * and is kept for reading back, while the title and both button labels are the same in either
 * case.
 */
#include "community/feedback/ui/background_notifications_dialog.h"

#include "common/l10n/view_message.h"

namespace orvane::community {

BackgroundNotificationsDialog::BackgroundNotificationsDialog(bool vivoDevice, const QObject* messagesFrom,
                                                             QWidget* parent)
    : PushChoiceDialog(common::viewMessage(messagesFrom, "push_background_title"),
                       common::viewMessage(messagesFrom, vivoDevice ? "push_background_vivo_body" : "push_background_body"),
                       common::viewMessage(messagesFrom, "action_close"),
                       common::viewMessage(messagesFrom, "text_open_settings"), parent),
      vivoDevice_(vivoDevice) {
  setObjectName(QStringLiteral("backgroundNotificationsDialog"));
}

}  // namespace orvane::community
