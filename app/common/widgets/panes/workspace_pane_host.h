#pragma once

#include <QPointer>
#include <QScrollArea>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "common/widgets/panes/workspace_pane_scope.h"
#include "platform/core/completer.h"
#include "platform/ui/animation.h"

namespace orvane::common::inline widgets {

// Makes the view that shows the root pane and the newest pane (both owned by
// the host, to be placed in the view's layout), or nullptr to show the newest
// pane alone. Asked on every change of the stack, and when the window turns
// wide or narrow (useWideLayout).
using WorkspacePaneLayout = std::function<QWidget*(const QWidget* context, QWidget* rootPane, QWidget* newestPane)>;

// A stack of pages shown as panes beside a root page: the settings window and
// the tool windows. The root page (depth 0) stays; each page opened from a
// pane comes after it, closing the pages that followed that pane. The layout
// callback shows the root and the newest page side by side on a wide window;
// otherwise the newest page fills the host.
//
// Every page stands in a pane that provides its WorkspacePaneScope. A page
// keeps its widget while it is in the stack, also while a later page covers
// it; closing it deletes it and completes its opener's future. While pages
// are open beyond the root, the back gesture of the route holding the host
// (its pop guard) closes the newest page instead of the route.
class WorkspacePaneHost : public QWidget {
 public:
  // The horizontal scroll to the newest pane after an open.
  static constexpr std::chrono::milliseconds kRevealDuration{200};

  WorkspacePaneHost(PageBuilder root, WorkspacePaneLayout layout, QWidget* parent = nullptr);
  ~WorkspacePaneHost() override;

  // Opens a page after depth `depth` (see WorkspacePaneScope::open).
  QCoro::Task<void> open(int depth, PageBuilder builder);
  // Closes the page at `index` and those after it when 0 < index < pageCount().
  void close(int index);

  int pageCount() const { return static_cast<int>(entries_.size()); }
  // The page at `index` (its content), or nullptr when not built yet.
  QWidget* page(int index) const;
  // The view the layout callback made, or nullptr while the newest pane
  // shows alone.
  QWidget* layoutView() const { return layoutView_; }
  // The layout's view when it is a scroll view: after an open it scrolls to
  // its end, where the newest pane stands, over kRevealDuration.
  QScrollArea* scrollArea() const { return scrollArea_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct Entry;

  // Takes the pages from `index` on out of the stack and deletes them; their
  // openers hear it in a microtask, once the stack is whole again.
  void closeFrom(int index);
  void rebuild();
  QWidget* paneAt(int index);
  void revealNewest();

  WorkspacePaneLayout layout_;
  std::vector<std::unique_ptr<Entry>> entries_;
  QPointer<QWidget> layoutView_;
  QPointer<QWidget> shown_;
  QWidget* filler_;
  QPointer<QScrollArea> scrollArea_;
  platform::ui::Animation reveal_{platform::ui::Motion{kRevealDuration, platform::ui::curves::easeOutCubic}};
  platform::ListenerHandle revealListener_;
  int revealFrom_ = 0;
  bool guardInstalled_ = false;
  bool wasWide_ = false;
};

}  // namespace orvane::common::widgets
