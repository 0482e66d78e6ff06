#pragma once

#include <QWidget>

#include <memory>

#include "common/l10n/app_localizations.h"
#include "planning/meteors/core/meteor_chart_full_screen_state.h"
#include "planning/meteors/ui/meteor_activity_chart_painter.h"

namespace orvane::common::inline widgets {
class ThemedText;
}  // namespace orvane::common::widgets

namespace orvane::planning {

// The zoomable chart of the full-screen view: a pinch (or the wheel) zooms
// the visible window about the fingers, one finger (or the mouse) moves the
// selected instant, a double tap resets both.
class MeteorChartFullScreenArea : public QWidget {
 public:
  MeteorChartFullScreenArea(MeteorActivityChartPainter chart, std::function<void()> onChange,
                            QWidget* parent = nullptr);

  const MeteorChartFullScreenState& state() const { return state_; }
  // The painter of what is shown now: the visible window, the selected
  // instant, the full-screen flag set.
  MeteorActivityChartPainter shownPainter() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void changed();

  MeteorActivityChartPainter chart_;
  std::function<void()> onChange_;
  MeteorChartFullScreenState state_;
};

// The full-screen activity chart opened from the meteor shower page with the
// page's data: the shower's name and the legend over the zoomable chart, the
// radiant at the view's own selected instant and the gesture hint under it,
// and a close button. While shown, the window covers the screen (the
// desktop's immersive mode). Nothing goes back to the page.
class MeteorChartFullScreen : public QWidget {
 public:
  MeteorChartFullScreen(MeteorActivityChartPainter chart, std::shared_ptr<const common::AppLocalizations> messages,
                        QWidget* parent = nullptr);
  ~MeteorChartFullScreen() override;

  MeteorChartFullScreenArea* chartArea() const { return area_; }
  QString radiantText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void leaveFullScreen();

  std::shared_ptr<const common::AppLocalizations> messages_;
  MeteorActivityChartPainter chart_;
  MeteorChartFullScreenArea* area_ = nullptr;
  common::ThemedText* radiant_ = nullptr;
  bool madeFullScreen_ = false;
};

}  // namespace orvane::planning
