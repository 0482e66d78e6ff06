#pragma once

#include <QString>
#include <QWidget>
#include <chrono>
#include <optional>

#include "common/widgets/messages/toast_card.h"

namespace orvane::common::inline widgets {

// The floating notice that transient messages use inside page routes that
// have no snack bars: one notice for the whole process, at the bottom of the
// window's overlay, 16 px from its left, right and bottom edges. It fades in
// over 180 ms while rising 12 px and goes after its duration, when a new
// notice replaces it, when its action is pressed (before the action runs) or
// on hideOverlayNotice().
//
// Shows `message` (taken) with the optional action for `duration`, replacing
// the current notice at once. `messageKey` (the text, for a text message) is
// remembered while the notice shows so that the same text is not shown twice.
// Nothing, and the message is deleted, when `context` has no overlay.
void showOverlayNotice(const QWidget* context, QWidget* message, std::optional<SnackAction> action = {},
                       std::chrono::milliseconds duration = std::chrono::seconds(4),
                       std::optional<QString> messageKey = {});

// Hides the current notice, if any; its widget is deleted after the events
// being handled (a notice's own button may hide it).
void hideOverlayNotice();

// The key of the notice showing now; none without a notice or a key.
const std::optional<QString>& overlayNoticeKey();

// The notice showing now, or nullptr.
ToastCard* currentOverlayNotice();

}  // namespace orvane::common::widgets
