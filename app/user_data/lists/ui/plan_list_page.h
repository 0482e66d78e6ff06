#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include "platform/core/listener_handle.h"
#include "user_data/lists/plan_list_filter.h"
#include "user_data/lists/plan_list_settings.h"
#include "user_data/lists/ui/plan_list_card.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QStringListModel;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace orvane::user_data {

class UserDataChangeDebouncer;

// What the home shell lets the folder and plan list do with the working
// session: open an item as the active plan, overwrite a plan with the
// current planning state, save the current state as a plan, and start a
// new folder (absent where the shell offers none).
struct PlanListShellCallbacks {
  std::function<QCoro::Task<>(const QWidget* context, UserDataItem item)> open{};
  std::function<QCoro::Task<>(const QWidget* context, UserDataItem item)> overwrite{};
  std::function<QCoro::Task<>(const QWidget* context)> save{};
  std::function<QCoro::Task<>(const QWidget* context)> newFolder{};
};

// The library of saved plans: without a folder the folder list (top-level
// plans), with one that folder's plans. Rows load from the store after the
// first frame and again 300 ms after the last change of the plans; date
// tabs, sort, search and the priority and distance filters choose and order
// them; a long press starts selection mode with its bulk actions.
class PlanListPage : public QWidget {
 public:
  struct Inputs {
    double referenceLatitude = 0;
    double referenceLongitude = 0;
    std::optional<UserDataListRow> folder{};
    PlanListShellCallbacks callbacks{};
    bool embedded = false;
  };

  explicit PlanListPage(Inputs inputs, QWidget* parent = nullptr);
  ~PlanListPage() override;

  // The route names the page is shown under.
  static constexpr const char* kFolderListRoute = "UserPlanListPage";
  static constexpr const char* kShotListRoute = "UserShotListPage";

  bool isPlanList() const { return inputs_.folder.has_value(); }
  bool loading() const { return loading_; }
  const std::vector<const UserDataListRow*>& visibleRows() const { return visible_.visible; }
  const PlanFilterResult& filterResult() const { return visible_; }
  const std::vector<std::string>& orphanSids() const;
  const std::set<std::string>& selectedSids() const { return selected_; }
  const PlanListSettings& settings() const { return settings_; }
  const std::vector<PlanListCard*>& cards() const { return cards_; }
  QLineEdit* searchField() const { return search_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* subtitleLabel() const { return subtitle_; }
  // Grows by one after every change of the page's state.
  int revision() const { return revision_; }

  // Reads the plans again and rebuilds the rows.
  QCoro::Task<> reloadPlanRows();
  // Runs the filter pass over the loaded rows.
  QCoro::Task<> refilterPlanRows();

  // The user's changes of the filters, sort and search.
  void setPlanDateFilter(DateFilter tab);
  void setPlanSort(PlanSort key, SortDirection direction);
  void clearPlanSort();
  void setPlanPriorityFilter(PriorityFilter filter);
  void setPlanDistanceFilter(DistanceFilter filter);
  void setPlanSearchText(const std::string& text);
  void clearPlanFilters();

  // Selection.
  void toggleRowSelection(const std::string& sid);
  void selectAllVisible();
  void clearPlanSelection();

  // One action on one row, and the bulk actions of the selection.
  QCoro::Task<> runPlanRowAction(PlanRowAction action, UserDataListRow row);
  QCoro::Task<> deleteSelectedRows();
  QCoro::Task<> setPriorityOfSelected();
  // The toolbar's New folder and Save Plan.
  QCoro::Task<> startNewFolder();
  QCoro::Task<> saveIntoFolder();
  // The orphan banner's recovery.
  QCoro::Task<> recoverOrphanPlans();

  // Opens a folder's plan list: in the right pane while the page is split,
  // else as a page of its own.
  void openFolderOfRow(const UserDataListRow& row);
  // The folder shown in the right pane, and that pane's page.
  const std::optional<UserDataListRow>& splitFolder() const { return splitFolder_; }
  PlanListPage* splitPage() const { return splitPage_; }
  bool splitActive() const { return splitActive_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildChrome();
  void updateSplit();
  void changed();
  void redraw();
  void rebuildList();
  void showFolderSwipeHintOnce();
  PlanFilterInputs filterInputs() const;
  std::vector<const UserDataListRow*> selectedVisibleRows() const;
  QCoro::Task<UserDataItem> freshItemOfRow(UserDataListRow row);
  QCoro::Task<> openRowOnMap(UserDataListRow row);
  void showPlanRowDetails(const UserDataListRow& row);
  void showFilterMenu();
  void showSortMenu();
  QString message(const char* key) const;
  // The search field's history: the latest searches first, at most ten.
  void loadSearchHistory();
  void rememberSearch(const std::string& text);
  QString planSortChoiceLabel(PlanSort key, SortDirection direction) const;
  QString distanceFilterLabel(DistanceFilter filter) const;
  QString priorityFilterLabel(PriorityFilter filter) const;

  Inputs inputs_;
  PlanListSettings settings_;
  std::shared_ptr<const PlanRowSet> set_;
  // The rows the visible ones point into.
  std::shared_ptr<const PlanRowSet> visibleSet_;
  std::size_t cardLimit_ = 200;
  PlanFilterResult visible_{};
  std::set<std::string> selected_;
  int loadGeneration_ = 0;
  int filterGeneration_ = 0;
  bool loadedOnce_ = false;
  bool swipeHintChecked_ = false;
  bool loading_ = true;
  bool started_ = false;
  int revision_ = 0;
  std::unique_ptr<UserDataChangeDebouncer> changes_;
  platform::ListenerHandle openedShotListener_;

  std::optional<UserDataListRow> splitFolder_{};
  bool splitActive_ = false;
  QWidget* listPane_ = nullptr;
  QWidget* folderPane_ = nullptr;
  PlanListPage* splitPage_ = nullptr;
  // The split page's slide-in holder, its parent.
  QWidget* splitAppear_ = nullptr;
  QToolButton* leading_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
  QToolButton* sortButton_ = nullptr;
  QPushButton* toolbarAction_ = nullptr;
  QPushButton* selectAll_ = nullptr;
  std::vector<QPushButton*> tabs_;
  QWidget* chipRow_ = nullptr;
  QWidget* summaryRow_ = nullptr;
  QWidget* orphanRow_ = nullptr;
  QWidget* planHeaderRow_ = nullptr;  // a plan list's folder card
  QStackedWidget* body_ = nullptr;
  QVBoxLayout* listLayout_ = nullptr;
  QLabel* emptyText_ = nullptr;
  QWidget* searchBar_ = nullptr;
  QLineEdit* search_ = nullptr;
  QToolButton* filterButton_ = nullptr;
  QTimer* searchDelay_ = nullptr;
  QStringListModel* searchHistory_ = nullptr;
  QWidget* bulkBar_ = nullptr;
  std::vector<PlanListCard*> cards_;
};

}  // namespace orvane::user_data
