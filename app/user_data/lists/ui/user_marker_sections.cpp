/*
 * Turns the visible rows of the marker list into titled sections and runs the de-duplication that
 * one of them offers. buildMarkerSections reads rows, tab and flags from the state, picks a
 * grouping and keeps the result in the state's section cache, so the content behind the returned
 * reference changes when a later call rebuilds it. deduplicateMarkers flips the state's running
 * flag, which is part of the cache key, so the next build drops or restores the button's action.
 * State and widget are held by guarded pointers where a callback or a suspension can outlive them.
 */
#include "user_data/lists/ui/user_marker_sections.h"

#include <limits>

#include <QPointer>
#include <QWidget>

#include "base/date_time.h"
#include "common/format/first_weekday.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/async.h"
#include "user_data/lists/date_groups.h"
#include "user_data/lists/ui/marker_dedup_dialog.h"
#include "user_data/lists/user_marker_list_state.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

std::string text(const QWidget* context, const char* key, const common::MessageArguments& arguments = {}) {
  return common::viewMessage(context, key, arguments).toStdString();
}

// Splits by exact title: a row whose title equals the untitled text goes to the first section, any
// other row to the second. Both sections come back even when empty, then with the count "0".
std::vector<MarkerListSection> tidySections(UserMarkerListState& state, const std::vector<UserDataListRow>& rows,
                                            const QWidget* context) {
  MarkerListSection untitled;
  MarkerListSection others;
  for (const UserDataListRow& row : rows) {
    (row.title == state.untitledMarkerText() ? untitled : others).rows.push_back(row);
  }
  untitled.title = state.untitledMarkerText();
  untitled.countText = std::to_string(untitled.rows.size());
  untitled.actionLabel = text(context, "text_select_all");
  QPointer<UserMarkerListState> guard(&state);
  // The action owns a copy of its rows, so it selects what the section held when it was built,
  // even if the state has newer rows by then.
  untitled.action = [guard, untitledRows = untitled.rows] {
    if (guard) guard->selectOnly(untitledRows);
  };
  others.title = text(context, "library_group_possible_duplicates");
  others.countText = std::to_string(others.rows.size());
  others.actionLabel = text(context, "action_deduplicate");
  // While loading or de-duplicating, the section keeps its label but its action stays empty.
  if (!state.loading() && !state.dedupRunning()) {
    QPointer<const QWidget> from(context);
    others.action = [guard, from] {
      if (guard && from) platform::runDetached(deduplicateMarkers(*guard, from));
    };
  }
  return {std::move(untitled), std::move(others)};
}

std::vector<MarkerListSection> recentSections(const std::vector<UserDataListRow>& rows, const QWidget* context) {
  const auto cards = common::appLocalizationsOf(context);
  const common::FormatContext format = common::formatContextOf(context);
  const int firstWeekday = common::firstWeekdayIndex(format);
  // One moment serves all rows, so no group boundary can pass between two of them.
  const base::DateTime now = base::DateTime::now();
  const auto dated = groupByDate<UserDataListRow>(rows, [&](const UserDataListRow& row) -> std::optional<DateGroup> {
    return dateGroupOf(*cards, format, base::DateTime::fromMillisecondsSinceEpoch(row.modifiedAt), now,
                       DateGroupMode::recent, firstWeekday);
  });
  std::vector<MarkerListSection> sections;
  for (const auto& section : dated) {
    MarkerListSection made;
    made.title = section.label;
    made.countText = section.countText;
    made.rows = section.items;
    sections.push_back(std::move(made));
  }
  return sections;
}

std::vector<MarkerListSection> nearbySections(UserMarkerListState& state, const std::vector<UserDataListRow>& rows,
                                              const QWidget* context) {
  const bool imperial = state.imperial();
  const std::string unit = imperial ? "mi" : "km";
  const double unitMetres = imperial ? 1609.344 : 1000;
  const auto& distances = state.rowDistances();
  // A row without an entry counts as infinitely far instead of as being at distance 0.
  const std::function<double(const UserDataListRow&)> distanceOf = [&distances](const UserDataListRow& row) {
    const auto found = distances.find(row.sid);
    return found == distances.end() ? std::numeric_limits<double>::infinity() : found->second;
  };
  const std::function<std::string(int)> labelOf = [&](int band) {
    if (band == 0) return text(context, "library_within_distance", {{"distance", "1 " + unit}});
    if (band == 4) return text(context, "library_group_farther");
    return markerDistanceRangeLabel(band, unit);
  };
  // Only neighbouring rows are joined: rows in bands 0, 1, 0 would give three sections, so the
  // grouping relies on rows that arrive ordered by distance.
  return groupRowsByDistanceBand(unitMetres, distanceOf, rows, labelOf);
}

}  // namespace

const std::vector<MarkerListSection>& buildMarkerSections(UserMarkerListState& state, const QWidget* context) {
  UserMarkerListState::SectionCache& cache = state.sectionCache();
  const std::shared_ptr<const std::vector<UserDataListRow>>& rows = state.visibleRows();
  // Loading and a running de-duplication are part of the key so that the
  // de-duplicate button is never offered from a stale section.
  const std::string key = std::string(markerTabName(state.currentTab())) + "/" +
                          (state.groupingActive() ? "true" : "false") + "/" +
                          common::appMessagesOf(context)->localeName() + "/" + (state.loading() ? "1" : "0") +
                          (state.dedupRunning() ? "1" : "0");
  // Comparing pointers is enough because the state publishes a new vector after a filter pass and
  // does not edit the old one. The cache shares ownership of its rows, so a new vector cannot turn
  // up at the same address.
  if (cache.rows == rows && cache.key == key) return cache.sections;
  std::vector<MarkerListSection> sections;
  if (!state.groupingActive()) {
    MarkerListSection plain;
    plain.rows = *rows;
    sections.push_back(std::move(plain));
  } else {
    switch (state.currentTab()) {
      case MarkerTab::tidy: sections = tidySections(state, *rows, context); break;
      case MarkerTab::recent: sections = recentSections(*rows, context); break;
      case MarkerTab::nearby: sections = nearbySections(state, *rows, context); break;
    }
  }
  cache.rows = rows;
  cache.key = key;
  cache.sections = std::move(sections);
  return cache.sections;
}

QCoro::Task<> deduplicateMarkers(UserMarkerListState& state, const QWidget* context) {
  // There is no suspension between this test and setting the flag below, so a second call cannot
  // slip in between.
  if (state.dedupRunning()) co_return;
  QPointer<UserMarkerListState> guard(&state);
  QPointer<const QWidget> from(context);
  state.setDedupRunning(true);
  // The error is held back until the flag is cleared; otherwise a failed run would leave the
  // button without its action for good.
  std::exception_ptr failure;
  try {
    if (state.services().sync == nullptr) throw std::logic_error("marker de-duplication: no user-data store");
    const std::optional<int> removed =
        co_await showMarkerDedupDialog(context, state.allRows(), *state.services().sync);
    // An empty result shows no message, 0 reports that nothing was removed, and 3, say, reports
    // the count and reloads.
    if (guard && from && removed) {
      if (*removed == 0) {
        common::showSnackMessage(from, common::viewMessage(from, "udl_dedup_markers_none"));
      } else {
        common::showSnackMessage(
            from, common::viewMessage(from, "udl_dedup_markers_done", {{"count", static_cast<std::int64_t>(*removed)}}));
        // The flag stays set until the reload is over, so the action is not offered again on the
        // old rows.
        co_await guard->reloadMarkers();
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (guard) guard->setDedupRunning(false);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace orvane::user_data
