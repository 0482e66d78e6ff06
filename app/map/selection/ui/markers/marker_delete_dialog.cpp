/*
 * Builds the two delete confirmations and turns their JSON answers into typed results. Each show
 * function wraps its build function in a page builder, hands it to the adaptive dialog and awaits
 * the answer. The results set on the buttons are the values the show functions compare with, so
 * both sides must change together. An answer that matches no deleting button counts as no choice.
 */
#include "map/selection/ui/markers/marker_delete_dialog.h"

#include <QLabel>

#include "base/text_trim.h"
#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "map/selection/ui/markers/marker_dialog_frame.h"

namespace orvane::map {
namespace {

QLabel* bodyText(const QString& text) {
  auto* label = new QLabel(text);
  label->setObjectName("marker_dialog_body");
  label->setWordWrap(true);
  label->setMinimumWidth(280);
  return label;
}

}  // namespace

MarkerDialogFrame* buildMarkerDeleteDialog(const QWidget* messagesFrom, const std::string& title, bool withDeactivate) {
  const auto text = [messagesFrom](std::string_view key, const common::MessageArguments& arguments = {}) {
    return common::viewMessage(messagesFrom, key, arguments);
  };
  const std::string trimmed(base::trimmedText(title));
  QString body;
  // The title plays a part only without the deactivate choice. A title that trims to nothing falls
  // through to the message without a name, so the text never quotes an empty title.
  if (withDeactivate) {
    body = text("hmsel_marker_delete_or_deactivate_info");
  } else if (!trimmed.empty()) {
    body = text("hmsel_marker_named_will_delete", {{"title", trimmed}});
  } else {
    body = text("hmsel_marker_will_delete");
  }
  std::vector<MarkerDialogAction> actions;
  // Cancel keeps the default null result, which matches neither "delete" nor "deactivate" and so
  // ends as no choice.
  actions.push_back({.label = text("action_cancel"), .objectName = "marker_delete_cancel"});
  if (withDeactivate) {
    actions.push_back({.label = text("action_deactivate"), .result = "deactivate", .objectName = "marker_deactivate"});
  }
  actions.push_back({.label = text("action_delete"),
                     .look = MarkerDialogAction::Look::destructive,
                     .result = "delete",
                     .objectName = "marker_delete"});
  return new MarkerDialogFrame(text(withDeactivate ? "hmsel_delete_or_deactivate_marker_q" : "hmsel_delete_marker_q"),
                               bodyText(body), std::move(actions));
}

QCoro::Task<std::optional<MarkerDeleteChoice>> showMarkerDeleteDialog(const QWidget* context, std::string title,
                                                                      bool withDeactivate) {
  // The title is copied into the builder, but context is a borrowed pointer and must still be
  // valid when the dialog is built.
  common::PageBuilder builder = [context, title, withDeactivate]() -> QWidget* {
    return buildMarkerDeleteDialog(context, title, withDeactivate);
  };
  const nlohmann::json answer = co_await common::showAdaptiveDialog(std::move(builder), context);
  if (answer == "delete") co_return MarkerDeleteChoice::remove;
  // Deactivation is accepted only when it was offered; otherwise the answer falls through to no
  // choice.
  if (answer == "deactivate" && withDeactivate) co_return MarkerDeleteChoice::deactivate;
  co_return std::nullopt;
}

MarkerDialogFrame* buildBulkDeleteDialog(const QWidget* messagesFrom, int count) {
  const auto text = [messagesFrom](std::string_view key, const common::MessageArguments& arguments = {}) {
    return common::viewMessage(messagesFrom, key, arguments);
  };
  return new MarkerDialogFrame(
      text("hmsel_delete_marker_q"), bodyText(text("marker_bulk_delete_confirm", {{"count", std::int64_t{count}}})),
      {{.label = text("action_cancel"), .result = false, .objectName = "bulk_delete_cancel"},
       {.label = text("action_delete"),
        .look = MarkerDialogAction::Look::destructive,
        .result = true,
        .objectName = "bulk_delete"}});
}

QCoro::Task<bool> showBulkDeleteDialog(const QWidget* context, int count) {
  common::PageBuilder builder = [context, count]() -> QWidget* { return buildBulkDeleteDialog(context, count); };
  const nlohmann::json answer = co_await common::showAdaptiveDialog(std::move(builder), context);
  // Cancel answers false and a null answer is not equal to true either, so just the delete button
  // confirms.
  co_return answer == true;
}

}  // namespace orvane::map
