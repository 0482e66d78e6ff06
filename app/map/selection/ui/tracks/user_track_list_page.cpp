/*
 * Shows the user's tracks as a list that can be searched, sorted and filtered, with a selection
 * mode for bulk actions. The page keeps its choices, search text, selection and busy flag as
 * state; a change to them ends in rebuild, which derives filtered_ and displayed_ from the track
 * index and refills the slots. Those two lists point into the index's own tracks, so they are
 * outdated once the index changes, and a listener then prunes the selection and rebuilds. Stored
 * choices and the tracks are loaded on the first show, not on construction. The asynchronous work
 * watches the page through a QPointer, since the page can close while it waits.
 */
#include "map/selection/ui/tracks/user_track_list_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "common/format/first_weekday.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/lists/core/search_history.h"
#include "common/widgets/controls/search_field_with_history.h"
#include "common/widgets/lists/bottom_action_bar.h"
#include "common/widgets/lists/confirm_deletion.h"
#include "common/widgets/lists/filter_sheet.h"
#include "common/widgets/lists/filter_summary_bar.h"
#include "common/widgets/lists/list_search_bar.h"
#include "common/widgets/lists/list_title_with_count.h"
#include "common/widgets/lists/option_menu_chip.h"
#include "common/widgets/lists/run_with_bulk_progress.h"
#include "common/widgets/lists/sectioned_list_view.h"
#include "common/widgets/lists/segmented_count_chips.h"
#include "common/widgets/lists/sort_menu_button.h"
#include "map/selection/ui/tracks/ports.h"
#include "map/selection/ui/tracks/recording_recovery_dialog.h"
#include "map/selection/ui/tracks/track_list_empty_states.h"
#include "map/selection/ui/tracks/track_list_row.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/lists/date_groups.h"
#include "user_data/tracks/core/track_stats.h"
#include "user_data/tracks/core/track_timing.h"
#include "user_data/tracks/add_track_button.h"
#include "user_data/tracks/track_index.h"

namespace orvane::map {
namespace {

using user_data::Track;
using user_data::TrackSortDirection;
using user_data::TrackSortKey;

// From this many targets a bulk delete asks first.
constexpr std::size_t kConfirmDeleteFrom = 3;

// Empties a slot of the page; the old views go once their own events end
// (a menu of theirs may still be emitting the choice that rebuilt the page).
QVBoxLayout* emptiedSlot(QWidget* slot) {
  // The cast relies on the slot coming from newSlot, which gives it a QVBoxLayout.
  auto* layout = static_cast<QVBoxLayout*>(slot->layout());
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // Deletion waits for the event loop, so without hiding, the old view could still be seen
      // beside its replacement.
      widget->hide();
      widget->deleteLater();
    }
    // takeAt hands the item over to the caller. Deleting it frees the layout entry and not the
    // widget, which goes by deleteLater.
    delete item;
  }
  return layout;
}

QWidget* newSlot(QWidget* parent, const char* name) {
  auto* slot = new QWidget(parent);
  slot->setObjectName(name);
  auto* layout = new QVBoxLayout(slot);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return slot;
}

std::vector<std::pair<TrackSortKey, TrackSortDirection>> sortOptions() { return user_data::trackSortOptions(); }

// The switch has no default, so that a compiler can warn about a key added without a word. The
// return after it covers a value outside the enum.
const char* sortKeyWord(TrackSortKey key) {
  switch (key) {
    case TrackSortKey::name: return "text_name";
    case TrackSortKey::kind: return "trk_filter_kind";
    case TrackSortKey::start: return "text_start_time";
    case TrackSortKey::duration: return "text_duration";
    case TrackSortKey::distance: return "text_distance";
    case TrackSortKey::points: return "trk_metric_points";
    case TrackSortKey::imported: return "udl_sort_modified";
  }
  return "text_name";
}

}  // namespace

UserTrackListPage::UserTrackListPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("userTrackListPage"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  // A plain child widget does not fill its background by itself; without this the palette colour
  // set below would not be painted.
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, theme.colors().background);
  setPalette(palette);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 12, 0, 0);
  column_->setSpacing(0);
  // The slots are made once and keep their place on the page. A rebuild exchanges what is inside
  // them.
  titleBar_ = newSlot(this, "trackListTitleBar");
  chips_ = newSlot(this, "trackListKindChips");
  summary_ = newSlot(this, "trackListSummary");
  body_ = newSlot(this, "trackListBody");
  bottom_ = newSlot(this, "trackListBottom");
  // The add button stays through rebuilds: it keeps its own importing state.
  auto* titleRow = new QHBoxLayout();
  titleRow->setContentsMargins(0, 0, 8, 0);
  titleRow->addWidget(titleBar_, 1);
  // While the button reports busy, buildBody shows a progress bar in place of the list.
  addButton_ = new user_data::AddTrackButton(this, this, [this](bool busy) { setPageState([&] { busy_ = busy; }); });
  titleRow->addWidget(addButton_, 0, Qt::AlignTop);
  column_->addLayout(titleRow);
  // The banner is optional twice over: the port may be unfilled, and a filled port may have no
  // banner function.
  if (trackListRecordingPort.filled() && trackListRecordingPort.get().recordingBanner) {
    column_->addWidget(trackListRecordingPort.get().recordingBanner(this));
  }
  column_->addWidget(chips_);
  column_->addWidget(summary_);
  // The body alone has a stretch here, so it takes the height that the other slots leave.
  column_->addWidget(body_, 1);
  column_->addWidget(bottom_);
}

QString UserTrackListPage::text(std::string_view key) const { return common::viewMessage(this, key); }

user_data::TrackKindWords UserTrackListPage::kindWords() const {
  return {.flight = text("text_airplane").toStdString(),
          .rocket = text("text_rocket").toStdString(),
          .trail = text("trk_kind_trail").toStdString(),
          .region = text("trk_region").toStdString()};
}

void UserTrackListPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A page can be shown many times; the listener, the stored choices and the first load are set up
  // just once.
  if (opened_) return;
  opened_ = true;
  user_data::TrackIndex& index = user_data::trackIndex();
  // Changes in the index and in the recorder take the same path: prune the selection, then
  // rebuild.
  indexListener_ = platform::listenToAll({&index, &user_data::trackRecorder()}, [this] { pruneSelection(); });
  // Has to come before the first rebuild, so that the list appears in the stored order and with
  // the stored filters at once.
  loadPrefs();
  // After the first frame: asked while the page's own route is still being
  // pushed, the question would stand under the page, unseen.
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback([page = QPointer<UserTrackListPage>(this)] {
    // The page may have been closed or covered by the time the frame is done, and then the
    // question is not asked.
    if (page && page->isVisible()) platform::runDetached(promptInterruptedRecording(page));
  });
  frames.scheduleFrame();
  if (index.loaded()) {
    rebuild();
    return;
  }
  // Draws the page with what the index holds so far. The coroutine below rebuilds it when loading
  // has ended, also after a failure.
  rebuild();
  // The page is passed as a parameter and not captured. A coroutine keeps its parameters in its
  // own frame, while captures would be gone with this temporary lambda at the first suspension.
  platform::runDetached([](QPointer<UserTrackListPage> page) -> QCoro::Task<> {
    try {
      // Joins a first load under way rather than starting one more.
      auto loading = user_data::trackIndex().ensureLoaded();
      co_await std::move(loading);
    } catch (const std::exception& error) {
      platform::logLine(std::string("[tracks] the tracks could not be read: ") + error.what());
    }
    if (page) page->rebuild();
  }(QPointer(this)));
}

void UserTrackListPage::loadPrefs() {
  platform::Preferences& prefs = platform::Preferences::instance();
  // The current choices go in as the starting point, and the stored values are looked up by key on
  // top of them.
  choices_ = user_data::applyStoredTrackListChoices(choices_, [&prefs](const std::string& key) {
    return prefs.getString(key);
  });
  if (const auto stored = prefs.getString(user_data::kTrackListSearchPref); stored && !stored->empty()) {
    // A search text that is already set wins over the stored one.
    if (searchText_.isEmpty()) searchText_ = QString::fromStdString(*stored);
  }
}

// Writes the full set of filter preferences derived from choices_, not just the one that changed.
void UserTrackListPage::saveFilters() const {
  platform::Preferences& prefs = platform::Preferences::instance();
  for (const auto& [key, value] : user_data::trackListFilterPrefs(choices_)) prefs.setString(key, value);
}

// Applies a change in a fixed order: state, page, revision. The revision comes last so that an
// open filter sheet, which watches it, builds its chips from the new choices. Counting up makes
// the value differ each time, which is what triggers a notification.
void UserTrackListPage::setPageState(const std::function<void()>& change) {
  change();
  rebuild();
  revision_.setValue(revision_.value() + 1);
}

void UserTrackListPage::pruneSelection() {
  const std::vector<Track>& tracks = user_data::trackIndex().tracks();
  // Checks against the whole index and not against displayed_, so a track that is merely filtered
  // out stays selected. With a and b selected and b deleted, a remains. This has to precede
  // rebuild, which picks the title and bottom bars by whether the selection is empty.
  std::erase_if(selection_, [&](const std::string& id) {
    return std::none_of(tracks.begin(), tracks.end(), [&](const Track& t) { return t.id == id; });
  });
  rebuild();
}

// Updates the page first and stores the choices after it, as the other choose methods below do for
// their filters.
void UserTrackListPage::chooseSort(TrackSortKey key, TrackSortDirection direction) {
  setPageState([&] {
    choices_.sortKey = key;
    choices_.sortDirection = direction;
  });
  saveFilters();
}

void UserTrackListPage::chooseKind(user_data::TrackKindFilter filter) {
  setPageState([&] { choices_.kindFilter = filter; });
  saveFilters();
}

void UserTrackListPage::chooseTime(user_data::TrackTimeFilter filter) {
  setPageState([&] { choices_.timeFilter = filter; });
  saveFilters();
}

void UserTrackListPage::chooseSource(user_data::TrackSourceFilter filter) {
  setPageState([&] { choices_.sourceFilter = filter; });
  saveFilters();
}

void UserTrackListPage::chooseVisibility(user_data::TrackVisibilityFilter filter) {
  setPageState([&] { choices_.visibilityFilter = filter; });
  saveFilters();
}

void UserTrackListPage::searchFor(const QString& query) {
  setPageState([&] { searchText_ = query; });
  // The page filters by the text as typed, while the stored copy is trimmed: " alps " is kept as
  // "alps".
  platform::Preferences::instance().setString(user_data::kTrackListSearchPref, query.trimmed().toStdString());
}

// Resets the search text and the four filters. The sort order and the selection are left alone.
void UserTrackListPage::clearFilters() {
  setPageState([&] {
    searchText_.clear();
    // An existing search bar survives rebuilds with its text, so the field has to be emptied here
    // as well.
    if (searchBar_ != nullptr) searchBar_->field()->setText(QString());
    choices_.kindFilter = user_data::TrackKindFilter::all;
    choices_.timeFilter = user_data::TrackTimeFilter::all;
    choices_.sourceFilter = user_data::TrackSourceFilter::all;
    choices_.visibilityFilter = user_data::TrackVisibilityFilter::all;
  });
  // loadPrefs skips an empty stored text, so this amounts to having no stored search.
  platform::Preferences::instance().setString(user_data::kTrackListSearchPref, "");
  saveFilters();
}

void UserTrackListPage::toggleSelection(const std::string& id) {
  setPageState([&] {
    // erase returns the number of removed ids; zero means the id was not selected, and it is
    // added.
    if (!selection_.erase(id)) selection_.insert(id);
  });
}

void UserTrackListPage::selectAll() {
  setPageState([&] {
    // Clearing first makes the selection exactly what is displayed; ids hidden by the search or
    // the filters drop out.
    selection_.clear();
    for (const Track* track : displayed_) selection_.insert(track->id);
  });
}

void UserTrackListPage::clearSelection() {
  setPageState([&] { selection_.clear(); });
}

QCoro::Task<> UserTrackListPage::setSelectedVisible(bool visible) {
  QPointer<UserTrackListPage> self(this);
  // The ids are copied before the first wait, because the index can change during it and leave the
  // pointers in displayed_ dangling. Tracks that already have the wanted state are skipped: with
  // three selected and one of them hidden, hiding makes two calls.
  std::vector<std::string> targets;
  for (const Track* track : displayed_) {
    if (selection_.contains(track->id) && track->visible != visible) targets.push_back(track->id);
  }
  // Runs one track after another and does not touch the page, so the remaining tracks are still
  // handled if the page closes halfway.
  for (const std::string& id : targets) co_await user_data::trackIndex().setTrackVisible(id, visible);
  if (self) clearSelection();
}

QCoro::Task<> UserTrackListPage::deleteSelectedTracks() {
  QPointer<UserTrackListPage> self(this);
  std::vector<std::string> ids;
  for (const Track* track : displayed_) {
    // Takes just the selected tracks that are on display, so one hidden by a filter is not deleted
    // unseen.
    if (selection_.contains(track->id)) ids.push_back(track->id);
  }
  if (ids.empty()) co_return;
  const QString itemType = text("item_type_tracks");
  // One or two tracks are deleted without a question; three or more need a yes.
  if (ids.size() >= kConfirmDeleteFrom) {
    const QString warning = common::viewMessage(
        this, "bulk_delete_warning",
        {{"count", static_cast<std::int64_t>(ids.size())}, {"kind", itemType.toStdString()}});
    const bool confirmed = co_await common::confirmDeletion(this, warning);
    // The page can close while the question is open, and the lines below still need it as the
    // parent of the progress display.
    if (!confirmed || !self) co_return;
  }
  co_await common::runWithBulkProgress(this, itemType, static_cast<int>(ids.size()),
                                       [ids](common::ProgressReport report) -> QCoro::Task<> {
                                         co_await user_data::trackIndex().deleteTracks(ids, std::move(report));
                                       });
  if (self) clearSelection();
}

// Measures the tracks whose length is not known yet. Region tracks are left out, as are lengths
// already cached or being worked on, so calling it on each rebuild starts no work twice.
void UserTrackListPage::computeDistances() {
  std::vector<std::string> ids;
  for (const Track& track : user_data::trackIndex().tracks()) {
    if (user_data::isRegionTrack(track) || distanceCache_.contains(track.id) || distancePending_.contains(track.id)) {
      continue;
    }
    ids.push_back(track.id);
  }
  if (ids.empty()) return;
  // Marked before the coroutine starts, since a rebuild during the loading comes back here. It
  // also has to precede the move of ids below.
  distancePending_.insert(ids.begin(), ids.end());
  platform::runDetached([](QPointer<UserTrackListPage> page, std::vector<std::string> ids) -> QCoro::Task<> {
    bool changed = false;
    for (const std::string& id : ids) {
      std::optional<std::vector<user_data::KmlPoint>> samples;
      try {
        samples = co_await user_data::trackIndex().loadTrackSamples(id);
      } catch (const std::exception& error) {
        platform::logLine("[tracks] the points of " + id + " could not be read: " + error.what());
      }
      // The page may have gone during the wait. It is checked before its caches are touched, and
      // the rest of the measuring is given up.
      if (!page) co_return;
      // Cleared after a failure too, so that a later rebuild tries that track again.
      page->distancePending_.erase(id);
      if (samples) {
        page->distanceCache_[id] = user_data::trackLengthMeters(*samples);
        changed = true;
      }
    }
    // Rebuilds once for the batch, not once per track, and only if distance is still the sort key.
    // Requiring a change also ends the retries: a batch in which no track could be read does not
    // rebuild, so it does not start itself again.
    if (page && changed && page->choices_.sortKey == TrackSortKey::distance) page->rebuild();
  }(QPointer(this), std::move(ids)));
}

void UserTrackListPage::rebuild() {
  const std::vector<Track>& tracks = user_data::trackIndex().tracks();
  // Pointers are sorted and filtered instead of copies. They stay valid during this call and have
  // to be renewed when the index changes.
  std::vector<const Track*> all;
  all.reserve(tracks.size());
  for (const Track& track : tracks) all.push_back(&track);
  // The index keeps the newest import first.
  std::stable_sort(all.begin(), all.end(), [](const Track* a, const Track* b) { return a->importedAt > b->importedAt; });
  // Starts the missing measurements. This pass sorts with the lengths cached so far, and another
  // follows when new ones arrive.
  if (choices_.sortKey == TrackSortKey::distance) computeDistances();
  const user_data::TrackKindWords words = kindWords();
  filtered_ = user_data::filterAndSortTracks(all, choices_, searchText_.toStdString(), words, distanceCache_);
  // The kind is narrowed in a step of its own, because the chips below count from filtered_, the
  // list before this step. The bars built next read displayed_, so it has to be ready by now.
  displayed_ = user_data::displayedTracks(filtered_, choices_.kindFilter);
  buildTitleBar();

  QVBoxLayout* chipRow = emptiedSlot(chips_);
  const std::array<int, 5> counts = user_data::trackKindCounts(filtered_);
  const char* chipKeys[] = {"align_types_all", "text_airplane", "text_rocket", "trk_kind_trail", "trk_region"};
  std::vector<common::SegmentedCountChips::Chip> chips;
  // Counts and labels are paired by position, and the chosen index is cast straight to
  // TrackKindFilter below. The counts, the labels and the enum therefore have to keep the same
  // order.
  for (std::size_t i = 0; i < counts.size(); ++i) chips.push_back({text(chipKeys[i]), counts[i]});
  chipRow->addWidget(new common::SegmentedCountChips(
      std::move(chips), static_cast<int>(choices_.kindFilter),
      [this](int index) { chooseKind(static_cast<user_data::TrackKindFilter>(index)); }, QMargins(12, 4, 12, 4),
      chips_));

  QVBoxLayout* summaryRow = emptiedSlot(summary_);
  if (user_data::showsTrackFilterSummary(choices_, searchText_.toStdString(), displayed_.size(), all.size())) {
    const QString line = common::viewMessage(this, "trk_filtered_banner",
                                             {{"shown", static_cast<std::int64_t>(displayed_.size())},
                                              {"total", static_cast<std::int64_t>(all.size())}});
    summaryRow->addWidget(new common::FilterSummaryBar(line, [this] { clearFilters(); }, summary_));
  }
  buildBody();
  buildBottom();
}

void UserTrackListPage::buildTitleBar() {
  QVBoxLayout* slot = emptiedSlot(titleBar_);
  // The button stands outside the slot and is not rebuilt, so it has to be hidden and shown by
  // hand when selection mode changes.
  addButton_->setVisible(selection_.empty());
  auto* bar = new QWidget(titleBar_);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(16, 0, 12, 8);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  const auto iconButton = [&](const char* name, const char* icon, const QString& tooltip) {
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setAutoRaise(true);
    // Drawn for the screen's pixel ratio, so a 22 pixel icon stays sharp at a ratio of 2.
    button->setIcon(QIcon(platform::ui::materialIconPixmap(icon, colors.text, 22, devicePixelRatioF())));
    button->setIconSize({22, 22});
    button->setToolTip(tooltip);
    return button;
  };
  if (!selection_.empty()) {
    QToolButton* close = iconButton("trackSelectionClose", "close", text("action_close"));
    connect(close, &QToolButton::clicked, this, [this] { clearSelection(); });
    row->addWidget(close);
    row->addWidget(new common::ListTitleWithCount(
                       common::viewMessage(this, "text_count_selected",
                                           {{"count", static_cast<std::int64_t>(selection_.size())}}),
                       std::nullopt, bar),
                   1);
    QToolButton* all = iconButton("trackSelectAll", "select_all", text("text_select_all"));
    all->setEnabled(!displayed_.empty());
    connect(all, &QToolButton::clicked, this, [this] { selectAll(); });
    row->addWidget(all);
  } else {
    row->addWidget(new common::ListTitleWithCount(
                       text("user_data_tracks_menu"),
                       common::viewMessage(this, "library_tracks_count",
                                           {{"count", static_cast<std::int64_t>(displayed_.size())}}),
                       bar),
                   1);
    std::vector<QString> labels;
    std::optional<int> current;
    const auto options = sortOptions();
    for (std::size_t i = 0; i < options.size(); ++i) {
      labels.push_back(QString::fromStdString(
          user_data::trackSortOptionLabel(text(sortKeyWord(options[i].first)).toStdString(), options[i].second)));
      // If no option equals the current key and direction, current stays empty and the menu gets
      // no marked entry.
      if (options[i] == std::pair(choices_.sortKey, choices_.sortDirection)) current = static_cast<int>(i);
    }
    row->addWidget(new common::SortMenuButton(std::move(labels), current, text("text_sort"),
                                              [this, options](int index) {
                                                // The menu reports a position in labels. The
                                                // captured copy of the options has the same order,
                                                // so the position leads to the right pair.
                                                const auto [key, direction] = options[std::size_t(index)];
                                                chooseSort(key, direction);
                                              },
                                              bar));
  }
  slot->addWidget(bar);
}

void UserTrackListPage::buildBody() {
  // A list adds its later rows in batches and lives on until its deferred deletion. It is stopped
  // first, or it could still push rows into rows_ after the new list has begun.
  if (list_ != nullptr) list_->stopBuilding();
  list_ = nullptr;
  QVBoxLayout* slot = emptiedSlot(body_);
  // These pointers belong to the old list and have to be dropped together with it.
  rows_.clear();
  emptyTitle_ = nullptr;
  if (busy_) {
    // A thin bar that runs without an end while the files are read.
    auto* progress = new QProgressBar(body_);
    progress->setObjectName(QStringLiteral("trackListBusy"));
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedHeight(4);
    slot->addWidget(progress);
    slot->addStretch(1);
    return;
  }
  // Asked before the check on displayed_, which is empty in this case as well. The other way
  // round, a user without tracks would be told that nothing matches.
  if (user_data::trackIndex().tracks().empty()) {
    auto* empty = new TrackListEmptyState(TrackListEmptyState::Kind::noTracks, body_);
    emptyTitle_ = empty->title();
    slot->addWidget(empty);
    return;
  }
  if (displayed_.empty()) {
    auto* empty = new TrackListEmptyState(TrackListEmptyState::Kind::noMatches, body_);
    emptyTitle_ = empty->title();
    slot->addWidget(empty);
    return;
  }
  // Sorted by a time, the tracks stand in sections of their local day.
  const bool byStart = choices_.sortKey == TrackSortKey::start;
  const bool byImport = choices_.sortKey == TrackSortKey::imported;
  const auto cards = common::appLocalizationsOf(this);
  const common::FormatContext format = common::formatContextOf(this);
  const int firstWeekday = common::firstWeekdayIndex(format);
  // Read once, so that the tracks are grouped against the same moment even if midnight passes
  // during the loop.
  const base::DateTime now = base::DateTime::now();
  const auto sections = common::groupIntoDateSections<const Track*>(
      displayed_, [&](const Track* const& track) -> std::optional<common::DateSectionKey> {
        // One constant key puts the tracks into a single section in their sorted order.
        if (!byStart && !byImport) return common::DateSectionKey{"all", ""};
        // A start time may be missing, and the track then has no section key. The import time is a
        // plain field and is there for each track.
        const std::optional<std::int64_t> at = byStart ? user_data::resolveTrackStartTime(*track)
                                                       : std::optional<std::int64_t>(track->importedAt);
        if (!at) return std::nullopt;
        const user_data::DateGroup group = user_data::dateGroupOf(
            *cards, format, base::DateTime::fromMillisecondsSinceEpoch(*at), now, user_data::DateGroupMode::day,
            firstWeekday);
        return common::DateSectionKey{group.key, group.heading};
      });
  // The list keeps copies: its later rows are built after this call, when
  // the index may have changed under the pointers.
  std::vector<common::DateSection<Track>> shown;
  for (const auto& section : sections) {
    // The reference is good for this round only, since the next emplace_back may move the
    // elements.
    common::DateSection<Track>& copy = shown.emplace_back();
    // Other sorts give one section without a label.
    if (byStart || byImport) {
      copy.label = section.label;
      copy.countText = section.countText;
    }
    for (const Track* track : section.items) copy.items.push_back(*track);
  }
  // Fixed here for the rows of this list. A change of the selection goes through rebuild and gives
  // a new list.
  const bool selecting = !selection_.empty();
  // A screenful and more at once; the rest follow in batches.
  constexpr std::size_t kEagerRows = 60;
  list_ = new common::SectionedListView(
      std::move(shown),
      std::function<QWidget*(const Track&, QWidget*)>([this, byStart, selecting](const Track& track, QWidget* parent) -> QWidget* {
        // The row's callbacks run long after this call, so they hold the id by value and not the
        // track reference.
        const std::string id = track.id;
        auto* row = new TrackListRow({.track = track,
                                      .compact = byStart,
                                      .selectionMode = selecting,
                                      .selected = selection_.contains(id),
                                      .onToggleSelection = [this, id] { toggleSelection(id); },
                                      .onRefresh = [this] { rebuild(); }},
                                     parent);
        rows_.push_back(row);
        return row;
      }),
      body_, kEagerRows);
  slot->addWidget(list_);
}

void UserTrackListPage::buildBottom() {
  if (!selection_.empty()) {
    if (searchBar_ != nullptr) searchBar_->hide();
    QVBoxLayout* slot = emptiedSlot(bottom_);
    // The old bar is about to be deleted. With the pointer cleared, the next rebuild without a
    // selection makes a new one.
    searchBar_ = nullptr;
    std::vector<common::BottomAction> actions = {
        {.label = text("action_show"),
         .icon = "visibility",
         .action = [this] { platform::runDetached(setSelectedVisible(true)); }},
        {.label = text("text_hide"),
         .icon = "visibility_off",
         .action = [this] { platform::runDetached(setSelectedVisible(false)); }},
        {.label = text("action_delete"),
         .icon = "delete",
         .action = [this] { platform::runDetached(deleteSelectedTracks()); },
         .destructive = true}};
    slot->addWidget(new common::BottomActionBar(std::move(actions), bottom_));
    return;
  }
  // Typing comes back here through searchFor and rebuild. Replacing the bar then would take the
  // focus away in the middle of a word.
  if (searchBar_ != nullptr) {
    // The field keeps its text and focus; only the filter dot follows the choices.
    searchBar_->filterDot()->setVisible(user_data::trackSheetFiltersActive(choices_));
    return;
  }
  QVBoxLayout* slot = emptiedSlot(bottom_);
  // A new bar starts from searchText_, so the search survives a spell in selection mode.
  searchBar_ = new common::ListSearchBar({.text = searchText_,
                                          .hint = text("trk_search_hint"),
                                          .historyKey = user_data::kTrackListSearchHistoryPref,
                                          .onChanged = [this](const QString& query) { searchFor(query); },
                                          .onFilter = [this] { openFilters(); },
                                          .filtersActive = user_data::trackSheetFiltersActive(choices_),
                                          .filterTooltip = text("library_filter"),
                                          .clearTooltip = text("action_clear")},
                                         bottom_);
  slot->addWidget(searchBar_);
}

// Makes a fresh set of chips from the current choices. They have no parent yet, so the caller
// takes them over. Label positions are cast to the enums, so each label list has to keep its
// enum's order, with the unfiltered choice first.
std::vector<QWidget*> UserTrackListPage::filterChips() {
  const auto labels = [this](std::initializer_list<const char*> keys) {
    std::vector<QString> texts;
    for (const char* key : keys) texts.push_back(text(key));
    return texts;
  };
  return {
      new common::OptionMenuChip({.icon = "visibility",
                              .label = text("trk_filter_visible"),
                              .optionLabels = labels({"align_types_all", "trk_vis_shown", "trk_vis_hidden"}),
                              .value = static_cast<int>(choices_.visibilityFilter),
                              .onSelected =
                                  [this](int i) { chooseVisibility(static_cast<user_data::TrackVisibilityFilter>(i)); }}),
      new common::OptionMenuChip(
          {.icon = "schedule",
           .label = text("text_time"),
           .optionLabels = labels({"align_types_all", "trk_time_timed", "trk_time_needs", "trk_time_none",
                                   "trk_time_retimed"}),
           .value = static_cast<int>(choices_.timeFilter),
           .onSelected = [this](int i) { chooseTime(static_cast<user_data::TrackTimeFilter>(i)); }}),
      new common::OptionMenuChip(
          {.icon = "input",
           .label = text("text_source"),
           .optionLabels = labels({"align_types_all", "trk_source_imported", "trk_source_recorded"}),
           .value = static_cast<int>(choices_.sourceFilter),
           .onSelected = [this](int i) { chooseSource(static_cast<user_data::TrackSourceFilter>(i)); }}),
  };
}

void UserTrackListPage::openFilters() {
  // The sheet gets a function instead of finished chips, so it can make new ones when revision_
  // moves. A choice takes effect on the page at once, while the sheet is still open.
  platform::runDetached(common::openFilterSheet(this, [this] { return filterChips(); }, revision_,
                                                text("library_filter")));
}

}  // namespace orvane::map
