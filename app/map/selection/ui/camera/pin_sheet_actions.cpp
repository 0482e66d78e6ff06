/*
 * Supplies the Move and Delete entries for the pin sheets. The tap handlers outlive the call that
 * builds them, so they hold the sheet through a guarded pointer and cope with it being gone.
 * Delete clears the pin directly, while Move hands over to the pin move panel as a detached task.
 */
#include "map/selection/ui/camera/pin_sheet_actions.h"

#include <QPointer>
#include <chrono>

#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/ui/selection_messages.h"
#include "platform/core/async.h"

namespace orvane::map {

// With a null context the pin is still cleared, only without a message.
void runPinDeleteAction(const QWidget* context, common::HomeMapPinKind kind) {
  // The texts are read first: clearing the pin may close the sheet.
  QString text;
  if (context != nullptr) {
    const auto messages = common::appMessagesOf(context);
    const std::string name = messages->message(kind == common::HomeMapPinKind::camera ? "pin_label_camera"
                                                                                        : "pin_label_scene");
    text = QString::fromStdString(messages->formatMessage("snack_pin_removed", {{"pin", name}}));
  }
  // The message is hosted by the window because the sheet may be gone after the pin is cleared.
  // The guarded pointer covers the window going away as well.
  QPointer<QWidget> host(context != nullptr ? context->window() : nullptr);
  placeHomeMapPin(kind, std::nullopt);
  if (host) common::showSnackMessage(host, text, std::nullopt, std::chrono::seconds(1));
}

void appendPinMoveAndDelete(std::vector<SheetAction>& actions, const QWidget* sheet, common::HomeMapPinKind kind) {
  QPointer<const QWidget> self(sheet);
  const bool camera = kind == common::HomeMapPinKind::camera;
  actions.push_back({.icon = "open_with",
                     .label = selectionText(sheet, "hmsel_move"),
                     .anchorId = camera ? "home.selection.camera.move.button" : "home.selection.scene.move.button",
                     .onTap =
                         [self, kind] {
                           if (self) platform::runDetached(runPinMoveAction(self.data(), kind));
                         }});
  // Unlike Move, Delete still runs when the sheet no longer exists: self.data() is then null,
  // which runPinDeleteAction() accepts.
  actions.push_back({.icon = "delete_outline",
                     .label = selectionText(sheet, "action_delete"),
                     .onTap = [self, kind] { runPinDeleteAction(self.data(), kind); },
                     .destructive = true});
}

}  // namespace orvane::map
