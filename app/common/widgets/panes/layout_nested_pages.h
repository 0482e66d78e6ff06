#pragma once

class QWidget;

namespace orvane::common::inline widgets {

// The layout of the settings and tool windows' pane hosts: on a wide window
// (useWideLayout) a horizontal scroll view with the root pane (kRootPaneWidth)
// at the left, a divider and the newest pane filling the rest, at least
// kNewestPaneMinWidth wide (the view scrolls when the window is narrower);
// nullptr on a narrow window, where the newest pane shows alone.
QWidget* layoutNestedPages(const QWidget* context, QWidget* rootPane, QWidget* newestPane);

inline constexpr int kRootPaneWidth = 360;
inline constexpr int kNewestPaneMinWidth = 520;

}  // namespace orvane::common::widgets
