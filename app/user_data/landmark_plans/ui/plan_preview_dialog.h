#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "common/widgets/dialogs/page_builder.h"
#include "user_data/landmark_plans/core/server_plan.h"

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace orvane::user_data {

class PreviewTimeControl;

// The focal lengths the preview offers, mm.
inline constexpr std::array<double, 6> kPreviewFocalLengths = {24, 50, 100, 200, 400, 600};
// How far the preview's time moves either way, seconds.
inline constexpr int kPreviewHalfRangeSeconds = 1800;

// The preview of one landmark shot: the viewfinder at the plan's camera,
// aimed as the plan says, at the shot's time moved by up to half an hour
// either way, with six focal lengths to choose from. "Open" closes it with
// the chosen time (in ms since the epoch); closing it otherwise gives null.
// While it lives the Sun and Moon are drawn as real images without aircraft
// or rockets (PlanPreviewPort); it puts the overlays back when it goes.
class PlanPreviewDialog : public QWidget {
 public:
  explicit PlanPreviewDialog(ServerPlanShotItem item, QWidget* parent = nullptr);
  ~PlanPreviewDialog() override;

  double focalLength() const { return focalLength_; }
  int offsetSeconds() const { return offsetSeconds_; }
  // "plan-preview-<objectId>-<shot ms>-<focal length>".
  const std::string& viewfinderKey() const { return viewfinderKey_; }
  QWidget* viewfinder() const { return viewfinder_; }
  PreviewTimeControl* timeControl() const { return timeControl_; }
  QPushButton* openButton() const { return open_; }
  // The chip of the focal length, one of kPreviewFocalLengths.
  QPushButton* focalChip(double focalLength) const;

  // The slider's change: keeps the offset and moves the planning time to
  // the shot's time plus it.
  void changeOffset(int seconds);
  void chooseFocalLength(double focalLength);
  // The shot's time plus the offset.
  base::DateTime chosenTime() const;

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();
  void placeOpenButton();

  ServerPlanShotItem item_;
  double focalLength_ = 0;
  int offsetSeconds_ = 0;
  std::function<void()> restoreOverlays_;
  std::string viewfinderKey_;
  QWidget* viewfinder_ = nullptr;
  QWidget* bottom_ = nullptr;
  QVBoxLayout* bottomColumn_ = nullptr;
  PreviewTimeControl* timeControl_ = nullptr;
  QWidget* chipRow_ = nullptr;
  QPushButton* open_ = nullptr;
};

// How the preview is shown and waited for: the dialog route on the root
// navigator by default, or a test's own.
using PlanPreviewPresenter = std::function<QCoro::Task<nlohmann::json>(QWidget* context, common::PageBuilder builder)>;

// Previews the shot: moves the planning time to the shot's time, shows the
// preview and answers its chosen time. When it gives none, or fails, the
// planning time goes back to what it was (a pinned time, or following now);
// a failure is passed on.
QCoro::Task<std::optional<base::DateTime>> showServerPlanPreview(QWidget* context, ServerPlanShotItem item,
                                                                 PlanPreviewPresenter presenter = {});

// Previews the shot and, when a time comes back and `page` is still shown,
// calls `apply` with the plan, the shot and that time.
QCoro::Task<> previewAndApplyServerPlanShot(
    QWidget* page, ServerPlanShotItem item,
    std::function<void(const ServerPlan&, const ServerPlanShot&, base::DateTime)> apply,
    PlanPreviewPresenter presenter = {});

}  // namespace orvane::user_data
