#include "common/widgets/panes/workspace_pane_host.h"

#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "common/widgets/controls/discard_later.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/dialogs/in_host_tooltip.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/route.h"
#include "platform/ui/scope.h"

namespace orvane::common::inline widgets {

// One page of the stack: how to make it, the pane that holds it (made on
// first show, carrying the page's scope) and the signal of its closing.
struct WorkspacePaneHost::Entry {
  PageBuilder builder;
  platform::Completer<void> closed;
  QPointer<QWidget> pane;
  QPointer<QWidget> content;
};

WorkspacePaneHost::WorkspacePaneHost(PageBuilder root, WorkspacePaneLayout layout, QWidget* parent)
    : QWidget(parent), layout_(std::move(layout)), filler_(new QWidget(this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  filler_->setObjectName(QStringLiteral("workspacePaneFiller"));
  filler_->hide();
  // Tooltips in the panes show as bubbles in the window's overlay.
  platform::ui::provideScope(this, std::make_shared<TooltipHost>());
  auto rootEntry = std::make_unique<Entry>();
  rootEntry->builder = std::move(root);
  entries_.push_back(std::move(rootEntry));
  revealListener_ = reveal_.addListener([this] {
    if (scrollArea_ == nullptr) return;
    QScrollBar* bar = scrollArea_->horizontalScrollBar();
    bar->setValue(static_cast<int>(std::lround(platform::ui::Animation::lerp(revealFrom_, bar->maximum(), reveal_.value()))));
  });
  rebuild();
}

WorkspacePaneHost::~WorkspacePaneHost() {
  // Openers waiting on pages still open hear that they are gone.
  for (auto& entry : entries_) {
    if (!entry->closed.isCompleted()) {
      platform::scheduleMicrotask([closed = entry->closed] { closed.complete(); });
    }
  }
}

QWidget* WorkspacePaneHost::page(int index) const {
  if (index < 0 || index >= pageCount()) return nullptr;
  return entries_[static_cast<std::size_t>(index)]->content;
}

QCoro::Task<void> WorkspacePaneHost::open(int depth, PageBuilder builder) {
  auto entry = std::make_unique<Entry>();
  entry->builder = std::move(builder);
  platform::Completer<void> closed = entry->closed;
  if (depth + 1 < pageCount()) closeFrom(depth + 1);
  entries_.push_back(std::move(entry));
  rebuild();
  // The new pane may stand beyond the right edge of a scrolling layout.
  platform::FrameScheduler::instance().addPostFrameCallback([self = QPointer<WorkspacePaneHost>(this)] {
    if (self != nullptr) self->revealNewest();
  });
  platform::FrameScheduler::instance().scheduleFrame();
  co_await closed;
}

void WorkspacePaneHost::close(int index) {
  if (index <= 0 || index >= pageCount()) return;
  closeFrom(index);
  rebuild();
}

void WorkspacePaneHost::closeFrom(int index) {
  while (pageCount() > index) {
    std::unique_ptr<Entry> entry = std::move(entries_.back());
    entries_.pop_back();
    // Later: the close may come from a button on the page itself.
    common::discardLater(entry->pane);
    if (!entry->closed.isCompleted()) {
      platform::scheduleMicrotask([closed = entry->closed] { closed.complete(); });
    }
  }
}

QWidget* WorkspacePaneHost::paneAt(int index) {
  Entry& entry = *entries_[static_cast<std::size_t>(index)];
  if (entry.pane != nullptr) return entry.pane;
  auto* pane = new QWidget(this);
  pane->setObjectName(QStringLiteral("workspacePane%1").arg(index));
  // The pane owns its scope, which stays valid until the pane is gone.
  platform::ui::provideScope(pane, std::make_shared<WorkspacePaneScope>(WorkspacePaneScope{
                                       .depth = index,
                                       .open = [this](int depth, PageBuilder builder) { return open(depth, std::move(builder)); },
                                       .close = [this](int at) { close(at); },
                                   }));
  auto* column = new QVBoxLayout(pane);
  column->setContentsMargins(0, 0, 0, 0);
  entry.pane = pane;
  entry.content = entry.builder ? entry.builder() : nullptr;
  if (entry.content != nullptr) column->addWidget(entry.content);
  return pane;
}

void WorkspacePaneHost::rebuild() {
  auto* column = static_cast<QVBoxLayout*>(layout());
  if (shown_ != nullptr) column->removeWidget(shown_);
  // The panes come back to the host before the old view goes, so that they
  // survive it.
  // Each layout sets the sizes it wants anew.
  const auto takeBack = [this](QWidget* pane) {
    pane->hide();
    if (pane->parentWidget() != this) pane->setParent(this);
    pane->setMinimumWidth(0);
    pane->setMaximumWidth(QWIDGETSIZE_MAX);
  };
  for (auto& entry : entries_) {
    if (entry->pane != nullptr) takeBack(entry->pane);
  }
  takeBack(filler_);
  delete layoutView_;

  QWidget* rootPane = paneAt(0);
  QWidget* newestPane = pageCount() > 1 ? paneAt(pageCount() - 1) : filler_;
  wasWide_ = useWideLayout(this);
  layoutView_ = layout_ ? layout_(this, rootPane, newestPane) : nullptr;
  scrollArea_ = qobject_cast<QScrollArea*>(layoutView_.data());
  shown_ = layoutView_ != nullptr ? layoutView_.data() : (pageCount() > 1 ? newestPane : rootPane);
  column->addWidget(shown_);
  if (layoutView_ != nullptr) {
    rootPane->show();
    newestPane->show();
  }
  shown_->show();
}

void WorkspacePaneHost::revealNewest() {
  if (scrollArea_ == nullptr || pageCount() < 2) return;
  revealFrom_ = scrollArea_->horizontalScrollBar()->value();
  reveal_.setValue(0);
  reveal_.forward();
}

void WorkspacePaneHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (useWideLayout(this) != wasWide_) rebuild();
}

void WorkspacePaneHost::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (useWideLayout(this) != wasWide_) rebuild();
  if (guardInstalled_) return;
  if (platform::ui::Route* route = platform::ui::Route::of(this)) {
    guardInstalled_ = true;
    // The back gesture closes the newest pane first; the route goes only
    // from the root page alone.
    route->setPopGuard([self = QPointer<WorkspacePaneHost>(this)] {
      if (self == nullptr || self->pageCount() <= 1) return true;
      self->close(self->pageCount() - 1);
      return false;
    });
  }
}

}  // namespace orvane::common::widgets
