#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <QObject>
#include <qcoro/qcorotask.h>

#include "common/geo/geo_box.h"
#include "common/markers/online_marker.h"
#include "platform/core/value_notifier.h"
#include "user_data/lists/marker_list_filters.h"
#include "user_data/lists/user_data_list_row.h"

namespace orvane::user_data {

class UserDataChangeDebouncer;
class UserDataSyncService;

// The state behind the marker list page, for the user's own markers
// (optionally those of one tag) or the shared online markers around the
// reference point: the loaded rows, search, filters, tab, sort and
// selection, the filter pass that gives the visible rows and their counts,
// and the choices kept in the preferences (separately for the two lists).
// Loads and passes yield to the event loop every 6 ms; only the newest of
// each may change the state. Every change bumps `revision`.
class UserMarkerListState : public QObject {
 public:
  // The sections last made from the visible rows, and what they were made for.
  struct SectionCache {
    std::shared_ptr<const std::vector<UserDataListRow>> rows{};
    std::string key{};
    std::vector<UserDataListSection<UserDataListRow>> sections{};
  };

  struct Inputs {
    double referenceLatitude = 0;
    double referenceLongitude = 0;
    std::optional<std::string> tag{};
    bool online = false;
  };
  // What the state reads; start-up's defaults serve the application.
  struct Services {
    UserDataSyncService* sync = nullptr;
    // The row texts of the page's language, asked at every load and pass.
    std::function<UserDataRowBuilder()> texts{};
    std::function<QCoro::Task<std::vector<common::OnlineMarker>>(common::GeoBox)> fetchOnlineMarkers{};
    // The area of the home map now visible; none without one.
    std::function<std::optional<PlanSearchBox>()> visibleBox{};
    std::function<bool()> imperial{};
    // Runs once after the first own-list load that found markers.
    std::function<void()> swipeHint{};
  };

  UserMarkerListState(Inputs inputs, Services services, QObject* parent = nullptr);
  ~UserMarkerListState() override;

  // Loads the rows again, then runs a filter pass; completes when both ended
  // (or were overtaken).
  QCoro::Task<> reloadMarkers();
  QCoro::Task<> runMarkerFilterPass();

  void selectLibraryTab(MarkerTab tab);
  void setKindFilter(MarkerKind kind);
  void setExplicitSort(MarkerSort key, SortDirection direction);
  void clearExplicitSort();
  void setDistanceFilter(DistanceFilter distance);
  void setCategories(std::set<IconCategory> categories);
  void setAttributes(std::set<MarkerAttribute> attributes);
  void setRatingFilters(std::array<RatingFilter, 6> ratings);
  void setPicturesFilter(bool on);
  void setSearchText(std::string text);
  void clearMarkerFilters();
  void toggleSelected(const std::string& sid);
  void selectOnly(const std::vector<UserDataListRow>& rows);
  void clearSelection();
  // Marks the de-duplication as running or ended.
  void setDedupRunning(bool running);

  bool hasActiveFilters() const;
  bool hasSearchOrFilters() const;
  // No explicit sort and no search: the rows are grouped in sections.
  bool groupingActive() const;
  MarkerTab currentTab() const;
  // Metres from the reference point; +infinity when unknown.
  double distanceFromReference(const UserDataListRow& row) const;
  // The reference point now: the home map's, else the page's.
  std::optional<common::GeoPoint> referencePoint() const;

  const Inputs& inputs() const { return inputs_; }
  const Services& services() const { return services_; }
  bool online() const { return inputs_.online; }
  bool imperial() const;
  const MarkerListFilters& filters() const { return filters_; }
  const std::string& searchText() const { return searchText_; }
  const std::vector<UserDataListRow>& allRows() const { return *allRows_; }
  // Shared so that the sections can tell one pass's rows from the next's.
  const std::shared_ptr<const std::vector<UserDataListRow>>& visibleRows() const { return visibleRows_; }
  const std::unordered_map<std::string, double>& rowDistances() const { return rowDistances_; }
  const std::map<MarkerKind, int>& kindCounts() const { return kindCounts_; }
  const std::map<MarkerTab, int>& tabCounts() const { return tabCounts_; }
  int picturesCount() const { return picturesCount_; }
  int totalCount() const { return totalCount_; }
  const std::unordered_set<std::string>& duplicateSids() const { return duplicateSids_; }
  const std::set<std::string>& selection() const { return selection_; }
  bool loading() const { return loading_; }
  bool loaded() const { return loaded_; }
  bool dedupRunning() const { return dedupRunning_; }
  const std::string& untitledMarkerText() const { return texts_.untitledItem; }
  const UserDataRowBuilder& texts() const { return texts_; }
  const std::optional<common::GeoBox>& lastOnlineBox() const { return lastOnlineBox_; }

  platform::ValueNotifier<int>& revision() { return revision_; }
  SectionCache& sectionCache() { return sectionCache_; }

  // The box the online list asks for around a point: the online default
  // radius as degrees of latitude, and of longitude over |cos lat| clamped
  // to 0.001..1.
  static common::GeoBox onlineQueryBox(const common::GeoPoint& reference, bool imperial);

 private:
  void changed();
  void refreshTexts();
  void saveChoices();
  void applyFilterChange();
  QCoro::Task<> loadOwnRows(int generation);
  QCoro::Task<> loadOnlineRows(int generation);

  Inputs inputs_;
  Services services_;
  MarkerListFilters filters_;
  UserDataRowBuilder texts_;
  std::string searchText_;
  std::shared_ptr<const std::vector<UserDataListRow>> allRows_;
  std::shared_ptr<const std::vector<UserDataListRow>> visibleRows_;
  std::unordered_map<std::string, double> rowDistances_;
  std::map<MarkerKind, int> kindCounts_;
  std::map<MarkerTab, int> tabCounts_;
  int picturesCount_ = 0;
  int totalCount_ = 0;
  int loadGeneration_ = 0;
  int filterGeneration_ = 0;
  bool loaded_ = false;
  bool loading_ = true;
  bool swipeHintChecked_ = false;
  bool dedupRunning_ = false;
  std::unordered_set<std::string> duplicateSids_;
  std::set<std::string> selection_;
  std::optional<common::GeoBox> lastOnlineBox_;
  std::unique_ptr<UserDataChangeDebouncer> changes_;
  platform::ValueNotifier<int> revision_{0};
  SectionCache sectionCache_;
};

}  // namespace orvane::user_data
