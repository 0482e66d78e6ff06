#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

#include "home/menu/core/page_beside_map_layout.h"
#include "home/shell/workspace_pane_geometry.h"

namespace orvane::home {

// The metrics of the window `context` stands in: its size and the window
// regions its surface publishes (the desktop reports no insets or display
// features of its own).
PageBesideMapMetrics pageBesideMapMetricsOf(const QWidget* context);
std::optional<map::WindowRegions> windowRegionsFor(const QWidget* context);

// A page beside the map: the map in the layout's map pane, the page in the
// other, laid out again whenever the view's size changes; the page alone
// where the window no longer holds both.
class PageBesideMapSplit : public QWidget {
 public:
  PageBesideMapSplit(QWidget* mapView, QWidget* pageView, bool followsDivisions, QWidget* parent = nullptr);

  QWidget* mapView() const { return mapView_; }
  QWidget* pageView() const { return pageView_; }
  bool followsDivisions() const { return followsDivisions_; }
  // The layout in effect, none while the page shows alone.
  const std::optional<PageBesideMapLayout>& layout() const { return layout_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void place();

  QPointer<QWidget> mapView_;
  QPointer<QWidget> pageView_;
  bool followsDivisions_ = false;
  // Owned by the page's scope; set when the split follows the divisions.
  WorkspacePaneGeometry* paneGeometry_ = nullptr;
  std::optional<PageBesideMapLayout> layout_;
};

// The split view of `pageView` beside `mapView` for the window of `context`
// (both views are taken): along the host's divisions on a dual-screen window,
// else as the workspace solver splits the window freely. Nullptr, leaving
// both views to the caller, when the window cannot hold both.
PageBesideMapSplit* pageBesideMap(const QWidget* context, QWidget* mapView, QWidget* pageView);

}  // namespace orvane::home
