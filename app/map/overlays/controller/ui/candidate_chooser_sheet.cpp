/*
 * Turns the enabled candidates of a tap into rows of a choice sheet and runs the action of the
 * chosen one.
 */
#include "map/overlays/controller/ui/candidate_chooser_sheet.h"

#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/choice_sheet.h"

namespace orvane::map {

QCoro::Task<> showCandidateChooserSheet(const QWidget* context, std::vector<SelectionCandidate> candidates,
                                        std::string title) {
  const QString untitled = QString::fromStdString(common::appMessagesOf(context)->message("udl_untitled_marker"));
  // Shared with the callback, which finds the chosen candidate by its row index. Rows and offered
  // candidates must grow together: with A, a disabled B and C, row 1 is C.
  auto offered = std::make_shared<std::vector<SelectionCandidate>>();
  std::vector<common::ChoiceRow> rows;
  for (SelectionCandidate& candidate : candidates) {
    if (!candidate.enabled) continue;
    // The row is built before the candidate is moved away below, since it reads the title,
    // subtitle and icon.
    rows.push_back({.leading = QString(),
                    .label = candidate.title.empty() ? untitled : QString::fromStdString(candidate.title),
                    .subtitle = QString::fromStdString(candidate.subtitle.value_or("")),
                    .icon = QString::fromStdString(candidate.icon.value_or("")),
                    .iconColour = candidate.colour ? QColor::fromRgba(*candidate.colour) : QColor(),
                    .priorityBadge = candidate.badge});
    offered->push_back(std::move(candidate));
  }
  // The choice sheet closes before it reports the row, so the action runs on
  // the plain map.
  auto choose = [offered](int index) {
    const auto& action = (*offered)[static_cast<std::size_t>(index)].action;
    // A candidate without an action just closes the sheet.
    if (action) action();
  };
  co_await common::showChoiceSheetRows(context, std::nullopt, std::move(rows), std::move(choose),
                                       QString::fromStdString(title));
}

}  // namespace orvane::map
