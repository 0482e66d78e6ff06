#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "home/date_time/ui/grab_bar.h"
#include "platform/core/listener_handle.h"

namespace orvane::home {

struct DateTimePanelState;

// The top of the date-time panel. With no tools page open a thin grab bar;
// with one open, a row of a back button, the page's title (or its own header
// element) carrying the handle gestures, and a close button. Follows the
// open tools page (common::ToolsPageOpen) and the panel's state.
class PanelHeader : public QWidget {
 public:
  static constexpr int kToolsRowHeight = 36;

  PanelHeader(DateTimePanelState& state, QWidget* parent = nullptr);

  // Whether the panel counts as folded (the bar glows then).
  void setFolded(bool folded);
  // The home page's back handling, offered a back before the page closes:
  // answers whether it took it (a page with inner pages steps back one).
  static void setBackHandling(std::function<bool()> handling);

  // The bar shown: the plain one, or the one in the tools page's header.
  GrabBar* bar() const { return bar_; }
  bool showsToolsPage() const { return toolsRow_ != nullptr; }
  QWidget* toolsPageMiddle() const { return middle_; }

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void followState();
  void back();

  DateTimePanelState& state_;
  bool folded_ = false;
  QPointer<QWidget> toolsRow_;
  QPointer<QWidget> middle_;
  // Inside the tools row while one shows, so it may go with it.
  QPointer<GrabBar> bar_;
  platform::ListenerHandle pageListening_;
  platform::ListenerHandle stateListening_;
};

}  // namespace orvane::home
