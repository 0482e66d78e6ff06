#pragma once

#include <QPointer>
#include <QScrollArea>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "common/widgets/panes/nested_page_scope.h"
#include "platform/core/completer.h"
#include "platform/ui/animation.h"

namespace orvane::common::inline widgets {

// Makes the view that shows the root pane and the newest pane (both owned by
// the host, to be placed in the view's layout), or nullptr to show the newest
// pane alone. Asked on every change of the stack, and when the window turns
// wide or narrow (useWideLayout).
using NestedPagesLayout = std::function<QWidget*(const QWidget* context, QWidget* rootPane, QWidget* newestPane)>;

// One page of a host's stack: how to make it, the pane that holds it (made on
// first show, carrying the page's scope) and the result its opener awaits.
struct NestedPageEntry {
  PageBuilder builder;
  platform::Completer<void> result;
  QPointer<QWidget> pane;
  QPointer<QWidget> content;
};

// A stack of pages shown as panes beside a root page: the settings window and
// the tool windows. The root page (index 0) stays; each page opened from a
// pane comes after it, closing the pages that followed that pane. The layout
// callback shows the root and the newest page side by side on a wide window;
// otherwise the newest page fills the host.
//
// Every page stands in a pane that provides its NestedPageScope. A page
// keeps its widget while it is in the stack, also while a later page covers
// it; closing it deletes it and completes its opener's future. While pages
// are open beyond the root, the back gesture of the route holding the host
// (its pop guard) closes the newest page instead of the route. Destroyed, it
// disposes itself (disposeNestedPageHost).
class NestedPageHost : public QWidget {
 public:
  // The horizontal scroll to the newest pane after an open.
  static constexpr std::chrono::milliseconds kRevealDuration{200};

  NestedPageHost(PageBuilder root, NestedPagesLayout layout, QWidget* parent = nullptr);
  ~NestedPageHost() override;

  // Opens a page after the page at `index` (see NestedPageScope::pushNestedPage).
  QCoro::Task<void> pushNestedPage(int index, PageBuilder builder);
  // Closes the page at `index` and those after it when 0 < index < pageCount().
  void popNestedPagesTo(int index);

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
  // Takes the pages from `index` on out of the stack and deletes them; their
  // openers hear it in a microtask, once the stack is whole again.
  void closeFrom(int index);
  // Completes, in order, the result of every page after the root that is not
  // completed yet (its opener hears in a microtask), then stops the scroll.
  void disposeNestedPageHost();
  void rebuild();
  QWidget* paneAt(int index);
  void revealNewest();

  NestedPagesLayout layout_;
  std::vector<std::unique_ptr<NestedPageEntry>> entries_;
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
