#pragma once

#include <string>
#include <vector>

#include <QWidget>
#include <qcoro/qcorotask.h>

#include "platform/core/listener_handle.h"
#include "user_data/lists/ui/marker_list_row.h"
#include "user_data/lists/ui/text_entry_dialog.h"
#include "user_data/lists/user_marker_list_state.h"

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;
class QStackedWidget;

namespace orvane::common::inline widgets {
class SearchFieldWithHistory;
}

namespace orvane::user_data {

class MarkerSectionList;

// The route names of the own and the online marker list.
inline constexpr const char* kUserMarkerListRoute = "UserMarkerListPage";
inline constexpr const char* kUserOnlineMarkerListRoute = "UserOnlineMarkerListPage";

// The marker list: an app bar (title, count, sort menu, online markers and
// tags), the filter column (tabs, kind and pictures chips, sort chip or the
// map-centre hint, tag chip, result count), the sectioned rows and at the
// bottom the search bar or, while rows are selected, the bulk actions.
class UserMarkerListPage : public QWidget {
 public:
  UserMarkerListPage(UserMarkerListState::Inputs inputs, UserMarkerListState::Services services,
                     QWidget* parent = nullptr);
  ~UserMarkerListPage() override;

  UserMarkerListState& state() { return *state_; }
  MarkerSectionList* list() const { return list_; }
  QLabel* title() const { return title_; }
  QLabel* subtitle() const { return subtitle_; }
  common::SearchFieldWithHistory* searchBar() const { return search_; }
  QWidget* bulkBar() const { return bulkBar_; }
  QWidget* filterColumn() const { return filterColumn_; }

  // The bulk actions over the visible selected rows.
  QCoro::Task<> deleteSelected();
  QCoro::Task<> shareSelected();
  QCoro::Task<> editSelected();
  // The filter panel over the page.
  void openFilterPanel();
  // Shows the row on the home map, or its details without a position.
  QCoro::Task<> showMarkerOnMap(UserDataListRow row);
  // Asks for a new title of an own marker and stores it.
  QCoro::Task<> renameMarker(UserDataListRow row, TextEntryPresenter presenter = {});
  // The action a row reports: edit, rename, share or delete that marker.
  QCoro::Task<> runMarkerRowAction(UserDataListRow row, MarkerRowAction action);
  // Opens the marker editor with the stored marker; the list reloads after.
  QCoro::Task<> editMarkerRow(UserDataListRow row);
  // Asks, then deletes the marker as an undoable step; the list reloads after.
  QCoro::Task<> deleteMarkerRow(UserDataListRow row);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The views, made once the page meets the messages above it.
  void build();
  void render();
  void renderAppBar();
  void renderFilterColumn();
  void renderBody();
  std::vector<UserDataListRow> selectedVisibleRows() const;
  MarkerListRow::Inputs rowInputs(const UserDataListRow& row, bool selecting, bool selected);
  // The rows' current stored items (the row's own where none is stored) as one marker file.
  QCoro::Task<> shareRows(std::vector<UserDataListRow> rows);
  // Once per installation, on the first own list that loads a marker.
  void showMarkerSwipeHintOnce();
  void openTags();
  void openOnlineMarkers();

  UserMarkerListState* state_ = nullptr;
  QToolButton* close_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
  QHBoxLayout* actions_ = nullptr;
  QWidget* actionsHost_ = nullptr;
  QWidget* filterColumn_ = nullptr;
  QStackedWidget* body_ = nullptr;
  QWidget* loadingView_ = nullptr;
  QWidget* emptyHost_ = nullptr;
  MarkerSectionList* list_ = nullptr;
  common::SearchFieldWithHistory* search_ = nullptr;
  QToolButton* filterButton_ = nullptr;
  QWidget* searchRow_ = nullptr;
  QWidget* bulkBar_ = nullptr;
  std::shared_ptr<const std::vector<UserDataListRow>> shownRows_;
  std::string shownKey_;
  platform::ListenerHandle revisionListener_;
  bool built_ = false;
  bool swipeHintChecked_ = false;
};

// The preference that is true once the swipe hint was shown.
inline constexpr const char* kMarkerSwipeHintShownKey = "viviz.markerSwipeHintShown";

// The page with the application's services: the shared user-data store, the
// backend's markers, the home map's visible area and the user's units.
QWidget* makeUserMarkerListPage(UserMarkerListState::Inputs inputs);

}  // namespace orvane::user_data
