#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <set>
#include <string>
#include <vector>

#include "common/widgets/lists/sectioned_list_view.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "user_data/tracks/core/track.h"
#include "user_data/tracks/page/core/track_list_choices.h"
#include "user_data/tracks/page/core/track_list_filtering.h"

class QLabel;
class QVBoxLayout;

namespace orvane::common::inline widgets {
class ListSearchBar;
}

namespace orvane::user_data {
class AddTrackButton;
}

namespace orvane::map {

class TrackListRow;

// The user's tracks page: every stored track, sorted, narrowed by kind (with
// counts), time placement, source, visibility and a searched text, in date
// sections when sorted by start or import time. A long press starts selection
// mode with bulk show, hide and delete. Every view choice is stored, so the
// page reopens as it was left.
class UserTrackListPage : public QWidget {
  Q_OBJECT

 public:
  explicit UserTrackListPage(QWidget* parent = nullptr);

  // What the page shows, for tests.
  const std::vector<TrackListRow*>& rows() const { return rows_; }
  const user_data::TrackListChoices& choices() const { return choices_; }
  const std::set<std::string>& selectedIds() const { return selection_; }
  const std::vector<const user_data::Track*>& displayed() const { return displayed_; }
  bool busy() const { return busy_; }
  // The empty state's title, or null while tracks are listed.
  QLabel* emptyTitle() const { return emptyTitle_; }
  // The title bar's add button (import or draw a track).
  user_data::AddTrackButton* addButton() const { return addButton_; }
  // Changes with every change of the page's state (the filter sheet follows it).
  platform::ValueNotifier<int>& revision() { return revision_; }

  // The user's choices, as the page's controls make them.
  void chooseSort(user_data::TrackSortKey key, user_data::TrackSortDirection direction);
  void chooseKind(user_data::TrackKindFilter filter);
  void chooseTime(user_data::TrackTimeFilter filter);
  void chooseSource(user_data::TrackSourceFilter filter);
  void chooseVisibility(user_data::TrackVisibilityFilter filter);
  void searchFor(const QString& text);
  void clearFilters();
  void toggleSelection(const std::string& id);
  void selectAll();
  void clearSelection();
  QCoro::Task<> setSelectedVisible(bool visible);
  QCoro::Task<> deleteSelectedTracks();
  // Opens the filter sheet of time, source and visibility choices.
  void openFilters();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void setPageState(const std::function<void()>& change);
  void rebuild();
  void buildTitleBar();
  void buildBody();
  void buildBottom();
  void saveFilters() const;
  void loadPrefs();
  void pruneSelection();
  void computeDistances();
  std::vector<QWidget*> filterChips();
  user_data::TrackKindWords kindWords() const;
  QString text(std::string_view key) const;

  user_data::TrackListChoices choices_;
  QString searchText_;
  user_data::TrackDistances distanceCache_;
  std::set<std::string> distancePending_;
  std::set<std::string> selection_;
  platform::ValueNotifier<int> revision_{0};
  bool opened_ = false;
  // An import started from this page runs.
  bool busy_ = false;

  std::vector<const user_data::Track*> filtered_;
  std::vector<const user_data::Track*> displayed_;

  QVBoxLayout* column_ = nullptr;
  QWidget* titleBar_ = nullptr;
  user_data::AddTrackButton* addButton_ = nullptr;
  QWidget* chips_ = nullptr;
  QWidget* summary_ = nullptr;
  QWidget* body_ = nullptr;
  QWidget* bottom_ = nullptr;
  common::ListSearchBar* searchBar_ = nullptr;
  std::vector<TrackListRow*> rows_;
  QPointer<common::SectionedListView> list_;
  QLabel* emptyTitle_ = nullptr;
  platform::ListenerHandle indexListener_;
};

}  // namespace orvane::map
