#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "planning/eclipse_catalogue/eclipse_browser_state.h"
#include "common/context/planning_context.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::planning {

class EclipseFilterBar;
class EclipseList;

// The browsable eclipse catalogue: header, filter bar and the list of the
// filtered eclipses, a spinner while the list loads, or, opened compact with
// a pinned selection while the home map's eclipse overlay runs, only the
// selected eclipse's local visibility. It rebuilds its content whenever its
// state changes.
class EclipseCatalogueView : public QWidget {
 public:
  struct Options {
    // Shown under the filter bar while the home map's eclipse overlay runs.
    std::function<QWidget*(QWidget* parent)> extraControl;
    // While it answers true the selected eclipse's row is highlighted (none:
    // always); the view rebuilds when `highlightChanges` notifies.
    std::function<bool()> highlightSelection;
    platform::Listenable* highlightChanges = nullptr;
    bool startWithNextTenYears = false;
    // The card's height is bounded by its host: the list fills it.
    bool boundedHeight = false;
    // The detail block of the expanded row (none: the local details).
    std::function<QWidget*(QWidget* parent, const planning::EclipseEntry& entry,
                           const SelectedEclipseCircumstances& circumstances)>
        detailsOf;
    // The compact block of the selected eclipse (none: its local visibility).
    std::function<QWidget*(QWidget* parent, const planning::EclipseEntry& entry,
                           const SelectedEclipseCircumstances& circumstances)>
        visibilityOf;
  };

  explicit EclipseCatalogueView(Options options, QWidget* parent = nullptr,
                                common::PlanningContext* planning = &common::PlanningContext::instance(),
                                EclipseCatalogueStore* store = nullptr);
  ~EclipseCatalogueView() override;

  EclipseBrowserState& state() { return *state_; }
  EclipseFilterBar* filterBar() const { return filterBar_; }
  EclipseList* list() const { return list_; }
  // The row height of this view's fonts.
  double rowHeight() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void scheduleRebuild();
  void rebuild();
  QWidget* buildListPane(QWidget* parent);

  Options options_;
  std::unique_ptr<EclipseBrowserState> state_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
  EclipseFilterBar* filterBar_ = nullptr;
  EclipseList* list_ = nullptr;
  bool rebuildPending_ = false;
  platform::ListenerHandle highlightListener_;
};

}  // namespace orvane::planning
