#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "map/legend/legend_row.h"
#include "map/legend/map_legend_state.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "platform/ui/animation.h"

namespace orvane::map {

// The legend's laid-out height (0 without rows), for the map controls that
// stand under it with an 8 px gap. UI thread.
platform::ValueNotifier<double>& legendHeight();

// Publishes `height` after the current frame when it differs from the
// published one by 0.5 or more then.
void reportLegendHeight(double height);

// Shows one view at a time at its top-left corner; a change of view
// cross-fades over 180 ms (the new one eases in on (0.215, 0.61, 0.355, 1),
// the old one out on (0.55, 0.055, 0.675, 0.19)). Its size follows the view
// shown, and every layout reports that height.
class LegendViewSwitcher : public QWidget {
 public:
  explicit LegendViewSwitcher(QWidget* parent = nullptr);
  ~LegendViewSwitcher() override;

  // Shows `view` (taking it); a view of the same kind (object name) as the
  // one shown replaces it without a fade. Null shows nothing.
  void show(QWidget* view);
  QWidget* current() const { return current_; }
  QWidget* leaving() const { return leaving_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fitToCurrent();
  void applyFade();

  QPointer<QWidget> current_;
  QPointer<QWidget> leaving_;
  std::unique_ptr<platform::ui::Animation> fade_;
  platform::ListenerHandle fadeListener_;
};

// The map legend over the home map: rebuilds its rows whenever what they
// show changes; with no rows it takes no space and reports height 0;
// folded it shows the 40 px button ("collapsed"), else the panel of rows
// ("expanded"). A tap on either folds or unfolds it.
class MapLegend : public QWidget {
 public:
  explicit MapLegend(QWidget* parent = nullptr);
  ~MapLegend() override;

  // The width the legend may take (the panel stays at least 120 px wide).
  void setAvailableWidth(double width);
  // The rows shown now.
  const std::vector<LegendRow>& rows() const { return rows_; }
  const MapLegendState& state() const { return *state_; }
  LegendViewSwitcher* switcher() const { return switcher_; }
  // Rebuilds now instead of at the next turn of the loop.
  void rebuild();

 protected:
  bool event(QEvent* event) override;

 private:
  void scheduleRebuild();
  void watchRocketLine();

  std::shared_ptr<MapLegendState> state_ = std::make_shared<MapLegendState>();
  std::vector<LegendRow> rows_;
  LegendViewSwitcher* switcher_ = nullptr;
  double availableWidth_ = 360;
  bool rebuildScheduled_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<platform::ListenerHandle> listeners_;
};

// The legend of the offline-region flow, shown in place of the map legend
// while that flow runs: five fixed rows explaining the selected area, the
// elevation tiles, the overview and detail maps and the downloads, folded
// and unfolded by its own taps only ("offline-collapsed", "offline-expanded").
class OfflineAreaLegend : public QWidget {
 public:
  explicit OfflineAreaLegend(QWidget* parent = nullptr);
  bool folded() const { return folded_; }
  void setAvailableWidth(double width);
  LegendViewSwitcher* switcher() const { return switcher_; }

 protected:
  bool event(QEvent* event) override;

 private:
  void rebuild();

  LegendViewSwitcher* switcher_ = nullptr;
  bool folded_ = false;
  double availableWidth_ = 360;
};

// The rows of the offline-region legend.
std::vector<LegendRow> offlineAreaLegendRows(const QWidget* context);

// The widest the legend panel may be in the window of `legend`.
double legendPanelWidth(const QWidget* legend, double availableWidth);

}  // namespace orvane::map
