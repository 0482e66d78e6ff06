#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "base/date_time.h"
#include "common/widgets/controls/search_field_with_history.h"
#include "user_data/landmark_plans/landmark_shot_saving.h"
#include "user_data/landmark_plans/server_plan_list_state.h"
#include "user_data/landmark_plans/ui/plan_preview_dialog.h"
#include "user_data/lists/ui/multi_select_sheet.h"

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace orvane::common::inline widgets {
class ChipStrip;
}

namespace orvane::user_data {

class ServerPlanRow;

// The route names of the landmark pages.
inline constexpr const char* kServerPlanListRoute = "ServerPlanListPage";
inline constexpr const char* kServerPlanShotListRoute = "ServerPlanShotListPage";

// Takes a landmark shot over into the planning view at a time.
using ApplyServerPlanShot = std::function<void(const ServerPlan&, const ServerPlanShot&, base::DateTime)>;

// What a landmark page uses besides the backend; tests give their own.
struct LandmarkPageServices {
  ServerPlanListState::Services list{};
  PlanPreviewPresenter preview{};
  std::optional<LandmarkShotSaving> saving{};
  // Opens a landmark's shots page and waits for it to close; showAppDialog
  // under kServerPlanShotListRoute without one.
  std::function<QCoro::Task<>(QWidget* context, common::PageBuilder builder)> openShotsPage{};
  // Shows the shots page's light and moon-phase sheets; the app's modal sheet without one.
  MultiSelectPresenter filterSheet{};
};

// The landmark plan list page, "Landmark Plans": the backend's landmark
// plans around the home map's reference point (else `latitude`,
// `longitude`), one row per landmark, with a search, four menus (sort, date,
// body/event, distance), selection and saving of shots. A row of one shot
// previews it; a row of several opens the landmark's shots page.
class ServerPlanListPage : public QWidget {
 public:
  ServerPlanListPage(double latitude, double longitude, LandmarkPageServices services = {},
                     QWidget* parent = nullptr);
  ~ServerPlanListPage() override;

  ServerPlanListState& state() { return *state_; }
  QLabel* title() const { return title_; }
  common::SearchFieldWithHistory* searchField() const { return search_; }
  common::ChipStrip* menuRow() const { return menus_; }
  QWidget* body() const { return body_; }
  std::vector<ServerPlanRow*> rows() const;
  QScrollArea* list() const { return list_; }

  // Taps and long presses of a row (by index in the list).
  void tapGroup(int index);
  void toggleGroup(int index);
  void startSelecting();
  QCoro::Task<> saveSelected();
  // Returns to the map and takes the shot over: the pins at the plan's
  // points, the planning time, the map at the camera (zoom 14).
  void applyShot(const ServerPlan& plan, const ServerPlanShot& shot, base::DateTime time);

  // Redraws the menus and the body from the state.
  void render();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Makes the page's views; once it is shown, when its texts are known.
  void build();
  QCoro::Task<> openGroup(ServerPlanGroup group);
  void rememberOffset();
  void buildMenus();
  void buildBody();
  void clearFilters();

  std::unique_ptr<ServerPlanListState> state_;
  LandmarkPageServices services_;
  QHBoxLayout* header_ = nullptr;
  QLabel* title_ = nullptr;
  QAbstractButton* select_ = nullptr;
  common::SearchFieldWithHistory* search_ = nullptr;
  common::ChipStrip* menus_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QWidget* body_ = nullptr;
  QScrollArea* list_ = nullptr;
  bool loaded_ = false;
};

// Opens the landmark plan list near the device's position (0, 0 without one)
// from `context`.
void openServerPlanList(const QWidget* context);

}  // namespace orvane::user_data
