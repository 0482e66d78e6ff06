/*
 * Shows the actions sheet of one track and carries out what was chosen in it. The sheet yields a
 * single string value, whether from an entry or from the kind picker, and that string drives
 * everything after: applyAction() sorts out the kind values, runAction() maps the others to
 * dialogs and track index calls. The values must therefore match those produced by
 * trackActionEntries() and trackKindActionValue(). Each stage works on a copied menu, because the
 * caller's menu may be gone before the sheet closes.
 */
#include "map/selection/ui/tracks/track_actions_menu.h"

#include <QLabel>
#include <algorithm>
#include <array>
#include <string_view>
#include <QPointer>
#include <QVBoxLayout>

#include "common/format/length_formatters.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "map/regions/ui/region_fill_dialog.h"
#include "map/selection/ui/selection_messages.h"
#include "map/selection/ui/tracks/aircraft_type_picker.h"
#include "map/selection/ui/tracks/ports.h"
#include "map/selection/ui/tracks/track_actions.h"
#include "map/selection/ui/tracks/track_list_row.h"
#include "map/selection/ui/tracks/vehicle_length_sheet.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"
#include "user_data/tracks/core/track_action_entries.h"
#include "user_data/tracks/track_index.h"

namespace orvane::map {

using user_data::Track;
using user_data::TrackKind;

namespace {

// What a KML area without a fill style of its own is filled with.
constexpr std::uint32_t kKmlAreaDefaultFill = 0x22FFFFFFu;

}  // namespace

std::vector<common::ActionSheetEntry> TrackActionsMenu::entries(const QWidget* context) const {
  std::vector<common::ActionSheetEntry> out;
  for (const auto& entry : user_data::trackActionEntries(track_)) {
    QString label;
    // `withValue` promises that the field is set: `type` and `length` are dereferenced below
    // without a check of their own.
    if (entry.value == "type" && entry.withValue) {
      label = selectionText(context, entry.labelKey, {{"code", *track_.type}});
    } else if (entry.value == "length" && entry.withValue) {
      label = selectionText(context, entry.labelKey, {{"length", common::formatHeight(*track_.length, 1)}});
    } else {
      label = selectionText(context, entry.labelKey);
    }
    out.push_back({label, entry.icon, entry.value, entry.destructive});
  }
  return out;
}

// Qt's parent chain owns the returned widget, so it goes with the sheet. `close` is moved into the
// picker's callback.
QWidget* trackKindSection(QWidget* sheet, TrackKind current, std::function<void(std::string)> close) {
  const auto& theme = platform::ui::Theme::of(sheet);
  auto* section = new QWidget(sheet);
  section->setObjectName(QStringLiteral("trackKindSection"));
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* caption = new QLabel(selectionText(sheet, "trk_filter_kind"), section);
  caption->setFont(theme.font(0.85));
  caption->setStyleSheet(QStringLiteral("color:%1;").arg(theme.colors().dimText.name()));
  column->addWidget(caption);
  // The picker that keeps this function is a descendant of `sheet`, so the captured pointer lasts
  // as long as the picker needs labels.
  const auto labelOf = [sheet](const TrackKind& kind) {
    switch (kind) {
      case TrackKind::flight: return selectionText(sheet, "text_airplane");
      case TrackKind::rocket: return selectionText(sheet, "text_rocket");
      case TrackKind::trail: return selectionText(sheet, "trk_kind_trail");
    }
    return QString();
  };
  // A segment stores nothing itself. Choosing Rocket closes the sheet with "kind_rocket", which
  // applyAction() turns back into TrackKind::rocket and stores.
  auto* picker = new common::SegmentedPicker<TrackKind>(
      current, {TrackKind::flight, TrackKind::rocket, TrackKind::trail}, labelOf,
      [close = std::move(close)](const TrackKind& kind) { close(user_data::trackKindActionValue(kind)); }, section);
  picker->setObjectName(QStringLiteral("trackKindPicker"));
  column->addWidget(picker);
  return section;
}

QCoro::Task<> TrackActionsMenu::openSheet(TrackActionsMenu menu, QWidget* context) {
  QPointer<QWidget> view(context);
  common::ActionSheetSection section;
  // Without a kind choice `section` stays an empty function.
  if (user_data::offersTrackKindChoice(menu.track_)) {
    section = [kind = menu.track_.kind](QWidget* sheet, std::function<void(std::string)> close) {
      return trackKindSection(sheet, kind, std::move(close));
    };
  }
  auto showing = common::showActionSheet(context, QString::fromStdString(menu.track_.title),
                                         QString::fromStdString(trackRowSubtitle(context, menu.track_, false)),
                                         menu.entries(context), std::move(section));
  const auto value = co_await std::move(showing);
  // No value means that nothing was chosen; with the context gone, a chosen action is dropped too.
  if (!value || !view) co_return;
  auto applying = applyAction(menu, view, *value);
  co_await std::move(applying);
}

QCoro::Task<> TrackActionsMenu::applyAction(TrackActionsMenu menu, QWidget* context, std::string value) {
  QPointer<QWidget> view(context);
  // Kind values have to be handled first, since they are missing from `kKnown` and would be
  // dropped by the check below.
  if (const auto kind = user_data::trackKindOfActionValue(value)) {
    if (*kind == menu.track_.kind) co_return;
    auto storing = user_data::trackIndex().setTrackKind(menu.track_.id, *kind);
    co_await std::move(storing);
    // The callback runs without a look at `view`, so whoever supplies it must cope with the widget
    // being gone.
    if (menu.onChanged_) menu.onChanged_();
    co_return;
  }
  // An unlisted value ends before the callback. A new action needs its value here as well as a
  // branch in runAction().
  static const std::array<std::string_view, 9> kKnown{"toggle_visible", "edit_track", "rename",
                                                      "region_fill",    "type",       "length",
                                                      "find_center",    "reset_time", "delete"};
  if (std::find(kKnown.begin(), kKnown.end(), value) == kKnown.end()) co_return;
  // A view gone before a delete is confirmed asks nothing and deletes nothing.
  if (value == "delete" && !view) co_return;
  // runAction() is a member coroutine and reads `track_` after its waits. `menu` lives in this
  // coroutine's frame, which stays until the awaited action ends.
  auto running = menu.runAction(view, value);
  co_await std::move(running);
  // runAction() reports no outcome, so the callback also runs after a dialog that was cancelled.
  if (menu.onChanged_) menu.onChanged_();
}

QCoro::Task<> TrackActionsMenu::runAction(QWidget* context, std::string value) const {
  QPointer<QWidget> view(context);
  auto& index = user_data::trackIndex();
  const std::string id = track_.id;
  if (value == "toggle_visible") {
    auto toggling = toggleTrackVisibility(track_, !track_.visible);
    co_await std::move(toggling);
  } else if (value == "rename") {
    // The callback is left empty because applyAction() runs `onChanged_` afterwards; passing it
    // here would run it twice for one rename.
    auto renaming = renameTrackFlow(context, track_, {});
    co_await std::move(renaming);
  } else if (value == "region_fill") {
    const auto current = static_cast<std::uint32_t>(track_.regionFillColor.value_or(kKmlAreaDefaultFill));
    auto asking = showRegionFillDialog(context, current);
    const auto choice = co_await std::move(asking);
    // Two kinds of empty differ here: no `choice` leaves the track alone, while a choice without a
    // colour stores an empty fill, so the next opening starts from the default again.
    if (!choice) co_return;
    std::optional<std::int64_t> fill;
    if (choice->fillColour) fill = static_cast<std::int64_t>(*choice->fillColour);
    // The edit starts from the track the index passes in, not from `track_`, which was copied
    // before the dialog opened and may be out of date in other fields.
    auto storing = user_data::trackIndex().updateTrack(id, [fill](const user_data::Track& held) {
      user_data::Track filled = held;
      filled.regionFillColor = fill;
      return filled;
    });
    co_await std::move(storing);
  } else if (value == "type") {
    auto picking = showAircraftTypeSheet(context, track_);
    co_await std::move(picking);
  } else if (value == "length") {
    auto asking = showVehicleLengthSheet(context, track_.length);
    const auto entered = co_await std::move(asking);
    if (!entered) co_return;
    // Zero or a negative number clears the length, while 12.5 is stored as 12.5.
    auto storing = index.setVehicleLength(id, *entered > 0 ? std::optional<double>(*entered) : std::nullopt);
    co_await std::move(storing);
  } else if (value == "find_center") {
    auto loading = index.loadTrackSamples(id);
    auto samples = co_await std::move(loading);
    // Loading can outlast the view, and the port needs a live widget to show its result on.
    if (!samples || !view) co_return;
    if (!trackPlaceFixPort.filled() || !trackPlaceFixPort.get().showWalkedCentre) {
      platform::logLine("[tracks] place measurement is not available; no centre of track " + id);
      co_return;
    }
    auto showing = trackPlaceFixPort.get().showWalkedCentre(
        view, std::move(*samples), selectionText(view, "trk_center_of_name", {{"name", track_.title}}));
    co_await std::move(showing);
  } else if (value == "reset_time") {
    // An empty override takes away the start time set for the track.
    auto resetting = index.setTrackStartOverride(id, std::nullopt);
    co_await std::move(resetting);
  } else if (value == "delete") {
    auto deleting = confirmDeleteTrack(context, track_);
    co_await std::move(deleting);
  }
}

QCoro::Task<> showTrackActions(QWidget* context, Track track, std::function<void()> onChanged) {
  TrackActionsMenu menu(std::move(track), std::move(onChanged));
  auto opening = menu.open(context);
  co_await std::move(opening);
}

}  // namespace orvane::map
