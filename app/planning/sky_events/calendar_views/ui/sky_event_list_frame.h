#pragma once

#include <QWidget>
#include <functional>

namespace orvane::planning {

// An enclosing view that places the sky event list's parts itself: its
// builder gets the list's view (the context), the scrolling list with its
// sticky day header and the step buttons, and returns the view that stands
// in the list's place (holding both). Provided with platform::ui::provideScope.
struct SkyEventListFrame {
  std::function<QWidget*(QWidget* context, QWidget* listWithHeader, QWidget* stepButtons)> builder;
};

// The nearest enclosing list frame of `context`, or null.
SkyEventListFrame* findSkyEventListFrame(const QWidget* context);

// What the sky event list shows when no day before or after its anchor has
// anything to show: a dim "no events" calendar icon in the middle.
class SkyEventListEmptyView : public QWidget {
 public:
  explicit SkyEventListEmptyView(QWidget* parent = nullptr);
};

}  // namespace orvane::planning
