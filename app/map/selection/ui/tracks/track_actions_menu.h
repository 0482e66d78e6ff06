#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <string>
#include <vector>

#include "common/widgets/sheets/action_sheet.h"
#include "user_data/tracks/core/track.h"

class QWidget;

namespace orvane::map {

// The actions sheet of one track, opened by a track row's menu button and by
// the track sheet: the track's title and summary line, the actions that
// apply to it and, for a path, the kind choice. The chosen action runs
// through the track index and the track dialogs; `onChanged` runs after each
// action but a kind choice that keeps the kind.
class TrackActionsMenu {
 public:
  TrackActionsMenu(user_data::Track track, std::function<void()> onChanged)
      : track_(std::move(track)), onChanged_(std::move(onChanged)) {}

  // The sheet's entries with their labels in the context's language.
  std::vector<common::ActionSheetEntry> entries(const QWidget* context) const;
  // Shows the sheet and runs the chosen action while `context` is still shown.
  // Both run on a copy of the menu, so the menu may go before they end.
  QCoro::Task<> open(QWidget* context) const { return openSheet(*this, context); }
  // Carries out one action value ("rename", "kind_rocket", "delete"...).
  QCoro::Task<> apply(QWidget* context, std::string value) const { return applyAction(*this, context, std::move(value)); }

 private:
  static QCoro::Task<> openSheet(TrackActionsMenu menu, QWidget* context);
  static QCoro::Task<> applyAction(TrackActionsMenu menu, QWidget* context, std::string value);
  QCoro::Task<> runAction(QWidget* context, std::string value) const;

  user_data::Track track_;
  std::function<void()> onChanged_;
};

// TrackActionsMenu(track, onChanged).open(context): what a track row's menu
// button and the tracks page call.
QCoro::Task<> showTrackActions(QWidget* context, user_data::Track track, std::function<void()> onChanged);

// The kind choice under the entries: a "Kind" caption and a segmented choice
// of Airplane, Rocket and Trail with `current` selected; a segment closes the
// sheet with "kind_" and the kind's name.
QWidget* trackKindSection(QWidget* sheet, user_data::TrackKind current, std::function<void(std::string)> close);

}  // namespace orvane::map
