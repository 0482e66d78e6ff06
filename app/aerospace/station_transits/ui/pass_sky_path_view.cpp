#include "aerospace/station_transits/ui/pass_sky_path_view.h"

#include "common/context/planning_context.h"

namespace orvane::aerospace {

PassSkyPathView::PassSkyPathView(std::shared_ptr<const PassWindowSet> passes, QWidget* parent)
    : QWidget(parent), passes_(std::move(passes)) {
  setObjectName("passSkyPathView");
  setFixedSize(0, 0);
  publish();
}

PassSkyPathView::~PassSkyPathView() {
  // Another view may have published its own path meanwhile: that one stays.
  auto& notifier = passSkyPathNotifier();
  if (path_ && notifier.value() == path_) notifier.setValue(nullptr);
}

void PassSkyPathView::setPasses(std::shared_ptr<const PassWindowSet> passes) {
  if (passes == passes_) return;
  passes_ = std::move(passes);
  publish();
}

void PassSkyPathView::publish() {
  std::optional<SatellitePassSkyPath> computed;
  if (passes_) computed = computePassSkyPath(*passes_);
  path_ = computed ? std::make_shared<const SatellitePassSkyPath>(std::move(*computed)) : nullptr;
  passSkyPathNotifier().setValue(path_);
  if (path_ && !passes_->windows.empty()) common::context::setPlanningTime(passes_->windows.front().start, false);
}

}  // namespace orvane::aerospace
