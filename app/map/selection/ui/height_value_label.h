#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "map/selection/ui/sheet_action.h"
#include "platform/core/listenable.h"

class QPainter;

namespace orvane::map {

// A height as a readout that follows its notifiers: the height icon while
// there is no height, else the height with two decimals ("12.50 m"); a new
// text fades in over 350 ms while the old one fades out. The sheet that
// shows it keeps it; the bar paints it through iconPainter(). UI thread.
class HeightValueLabel {
 public:
  static constexpr std::chrono::milliseconds kSwitchDuration{350};

  // `height` gives metres or none; `repaint` is called on every change and
  // animation step (the bar's update).
  HeightValueLabel(std::vector<platform::Listenable*> follows, std::function<std::optional<double>()> height,
                   std::function<void()> repaint);
  ~HeightValueLabel();
  HeightValueLabel(const HeightValueLabel&) = delete;
  HeightValueLabel& operator=(const HeightValueLabel&) = delete;

  // The text shown now (empty for the icon), the one it replaces, and how
  // far the new one has faded in (0 to 1).
  QString text() const;
  QString previousText() const;
  double fadeIn() const;

  // Paints the label in `colour`; painting ends harmlessly once the label went.
  SheetActionIconPainter iconPainter() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace orvane::map
