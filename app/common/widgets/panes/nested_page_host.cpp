#include "common/widgets/panes/nested_page_host.h"

#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "common/widgets/controls/discard_later.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/dialogs/hover_tooltip.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/route.h"
#include "platform/ui/scope.h"

namespace orvane::common::inline widgets {
namespace {

// A result is completed at most once, whichever closing reaches it first.
void completeOnce(const platform::Completer<void>& result) {
  if (!result.isCompleted()) result.complete();
}

}  // namespace

NestedPageHost::NestedPageHost(PageBuilder root, NestedPagesLayout layout, QWidget* parent)
    : QWidget(parent), layout_(std::move(layout)), filler_(new QWidget(this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  filler_->setObjectName(QStringLiteral("nestedPageFiller"));
  filler_->hide();
  // Tooltips in the panes show as bubbles in the window's overlay.
  platform::ui::provideScope(this, std::make_shared<TooltipHost>());
  auto rootEntry = std::make_unique<NestedPageEntry>();
  rootEntry->builder = std::move(root);
  entries_.push_back(std::move(rootEntry));
  revealListener_ = reveal_.addListener([this] {
    if (scrollArea_ == nullptr) return;
    QScrollBar* bar = scrollArea_->horizontalScrollBar();
    bar->setValue(static_cast<int>(std::lround(platform::ui::Animation::lerp(revealFrom_, bar->maximum(), reveal_.value()))));
  });
  rebuild();
}

NestedPageHost::~NestedPageHost() { disposeNestedPageHost(); }

void NestedPageHost::disposeNestedPageHost() {
  // Openers waiting on pages still open hear that they are gone; later, as
  // their resumption must not run inside this destructor. The root page has
  // no opener.
  for (std::size_t i = 1; i < entries_.size(); ++i) {
    const platform::Completer<void>& result = entries_[i]->result;
    if (!result.isCompleted()) platform::scheduleMicrotask([result] { completeOnce(result); });
  }
  revealListener_.remove();
  reveal_.stop();
}

QWidget* NestedPageHost::page(int index) const {
  if (index < 0 || index >= pageCount()) return nullptr;
  return entries_[static_cast<std::size_t>(index)]->content;
}

QCoro::Task<void> NestedPageHost::pushNestedPage(int index, PageBuilder builder) {
  auto entry = std::make_unique<NestedPageEntry>();
  entry->builder = std::move(builder);
  platform::Completer<void> closed = entry->result;
  if (index + 1 < pageCount()) closeFrom(index + 1);
  entries_.push_back(std::move(entry));
  rebuild();
  // The new pane may stand beyond the right edge of a scrolling layout.
  platform::FrameScheduler::instance().addPostFrameCallback([self = QPointer<NestedPageHost>(this)] {
    if (self != nullptr) self->revealNewest();
  });
  platform::FrameScheduler::instance().scheduleFrame();
  co_await closed;
}

void NestedPageHost::popNestedPagesTo(int index) {
  if (index <= 0 || index >= pageCount()) return;
  closeFrom(index);
  rebuild();
}

void NestedPageHost::closeFrom(int index) {
  while (pageCount() > index) {
    std::unique_ptr<NestedPageEntry> entry = std::move(entries_.back());
    entries_.pop_back();
    // Later: the close may come from a button on the page itself.
    common::discardLater(entry->pane);
    if (!entry->result.isCompleted()) {
      platform::scheduleMicrotask([result = entry->result] { completeOnce(result); });
    }
  }
}

QWidget* NestedPageHost::paneAt(int index) {
  NestedPageEntry& entry = *entries_[static_cast<std::size_t>(index)];
  if (entry.pane != nullptr) return entry.pane;
  auto* pane = new QWidget(this);
  pane->setObjectName(QStringLiteral("nestedPage%1").arg(index));
  // The pane owns its scope, which stays valid until the pane is gone.
  platform::ui::provideScope(pane, std::make_shared<NestedPageScope>(NestedPageScope{
                                       .index = index,
                                       .pushNestedPage = [this](int opener, PageBuilder builder) {
                                         return pushNestedPage(opener, std::move(builder));
                                       },
                                       .popNestedPagesTo = [this](int at) { popNestedPagesTo(at); },
                                   }));
  auto* column = new QVBoxLayout(pane);
  column->setContentsMargins(0, 0, 0, 0);
  entry.pane = pane;
  entry.content = entry.builder ? entry.builder() : nullptr;
  if (entry.content != nullptr) column->addWidget(entry.content);
  return pane;
}

void NestedPageHost::rebuild() {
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

void NestedPageHost::revealNewest() {
  if (scrollArea_ == nullptr || pageCount() < 2) return;
  revealFrom_ = scrollArea_->horizontalScrollBar()->value();
  reveal_.setValue(0);
  reveal_.forward();
}

void NestedPageHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (useWideLayout(this) != wasWide_) rebuild();
}

void NestedPageHost::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (useWideLayout(this) != wasWide_) rebuild();
  if (guardInstalled_) return;
  if (platform::ui::Route* route = platform::ui::Route::of(this)) {
    guardInstalled_ = true;
    // The back gesture closes the newest pane first; the route goes only
    // from the root page alone.
    route->setPopGuard([self = QPointer<NestedPageHost>(this)] {
      if (self == nullptr || self->pageCount() <= 1) return true;
      self->popNestedPagesTo(self->pageCount() - 1);
      return false;
    });
  }
}

}  // namespace orvane::common::widgets
