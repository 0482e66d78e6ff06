/*
 * Builds the list of things the user can do with a measured height, and carries them out. Each
 * action captures the height and a guarded pointer to the view, so it can run long after the list
 * was built. The work itself comes first and does not depend on the view; the message follows only
 * while the view is there and visible.
 */
#include "map/pins/measure_result_actions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"

namespace orvane::map {

std::vector<MeasureResultAction> measureResultActions(QWidget* context, double heightM) {
  const auto messages = common::appMessagesOf(context);
  const auto cards = common::appLocalizationsOf(context);
  std::vector<MeasureResultAction> actions;
  // QPointer turns null when the widget is destroyed, so an action run later passes null on
  // instead of a dangling pointer.
  QPointer<QWidget> view(context);
  // The pin is looked at once, while the list is built; the action does not check it again when
  // run.
  if (scenePinLocation().value()) {
    actions.push_back({QString::fromStdString(messages->message("measure_apply_subject_height")), "height",
                       [view, heightM] { applyMeasuredSubjectHeight(view, heightM); }});
  }
  actions.push_back(
      {QString::fromStdString(cards->message("action_copy")), "content_copy", [view, heightM] { copyMeasuredHeight(view, heightM); }});
  return actions;
}

void applyMeasuredSubjectHeight(QWidget* context, double heightM) {
  // Stored before the view is checked, so the height is kept even when its view has gone. A height
  // of 12000 is stored as 10000.
  saveSceneHeight(std::clamp(heightM, -10000.0, 10000.0));
  if (!context || !context->isVisible()) return;
  const std::string text = common::appMessagesOf(context)->formatMessage(
      "measure_applied_subject_height", {{"height", common::formatDistanceMetres(heightM)}});
  common::showSnackMessage(context, QString::fromStdString(text));
}

void copyMeasuredHeight(QWidget* context, double heightM) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(common::formatDistanceMetres(heightM)));
  if (!context || !context->isVisible()) return;
  common::showSnackMessage(context, QString::fromStdString(common::appMessagesOf(context)->message("measure_copied")));
}

}  // namespace orvane::map
