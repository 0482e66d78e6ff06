#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <vector>

#include "user_data/landmark_plans/server_plan_shot_list_state.h"
#include "user_data/landmark_plans/ui/server_plan_list_page.h"

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace orvane::user_data {

class ServerPlanShotRowView;

// The shots of one landmark, opened from the landmark plan list: finer
// filters (quality, light, moon phase, subject distance) and its own sort,
// a preview of a tapped shot that takes it over through `apply`, and the
// selection and saving of shots.
class ServerPlanShotListPage : public QWidget {
 public:
  ServerPlanShotListPage(ServerPlanGroup group, ApplyServerPlanShot apply, LandmarkPageServices services = {},
                         QWidget* parent = nullptr);

  ServerPlanShotListState& state() { return state_; }
  QLabel* title() const { return title_; }
  QWidget* controls() const { return controls_; }
  QWidget* body() const { return body_; }
  std::vector<ServerPlanShotRowView*> rows() const;
  QPushButton* lightButton() const { return light_; }
  QPushButton* phaseButton() const { return phase_; }

  void tapItem(int index);
  void toggleItem(int index);
  void startSelecting();
  QCoro::Task<> saveSelected();
  // The light and moon-phase pickers: a sheet's selection replaces the
  // page's set and is stored; a dismissed sheet, or a page closed meanwhile,
  // changes nothing.
  QCoro::Task<> pickServerPlanShotsLight();
  QCoro::Task<> pickServerPlanShotsPhases();
  void render();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls();
  void buildBody();

  ServerPlanShotListState state_;
  ApplyServerPlanShot apply_;
  LandmarkPageServices services_;
  std::vector<ServerPlanShotItem> items_;
  QHBoxLayout* header_ = nullptr;
  QLabel* title_ = nullptr;
  QAbstractButton* select_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QWidget* controls_ = nullptr;
  QPushButton* light_ = nullptr;
  QPushButton* phase_ = nullptr;
  QWidget* body_ = nullptr;
  bool shown_ = false;
};

// The texts of the light and moon-phase choices.
QString skyTimeFilterText(const QWidget* context, common::SkyTimeFilter filter);
QString moonPhaseFilterText(const QWidget* context, common::SkyMoonPhaseFilter filter);

}  // namespace orvane::user_data
