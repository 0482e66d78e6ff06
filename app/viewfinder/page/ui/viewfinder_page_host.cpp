#include "viewfinder/page/ui/viewfinder_page_host.h"

#include <QResizeEvent>

#include <map>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "platform/core/frame_scheduler.h"

namespace orvane::viewfinder {
namespace {

// Every open page by its key, hosted or waiting for a host.
std::map<std::string, QPointer<ViewfinderPage>>& openPages() {
  static std::map<std::string, QPointer<ViewfinderPage>> pages;
  return pages;
}

// Closes the page of `key` unless a host holds it.
void closeUnlessHosted(const std::string& key) {
  auto& pages = openPages();
  const auto it = pages.find(key);
  if (it == pages.end()) return;
  const QPointer<ViewfinderPage> page = it->second;
  if (page && dynamic_cast<ViewfinderPageHost*>(page->parentWidget()) != nullptr) return;
  pages.erase(it);
  delete page.data();
}

}  // namespace

ViewfinderPageHost::ViewfinderPageHost(ViewfinderConfiguration params, QWidget* parent) : QWidget(parent) {
  const std::string key = params.key;
  setObjectName(QString::fromStdString(key));
  QPointer<ViewfinderPage>& open = openPages()[key];
  if (open) {
    // The opener's new view takes the page from its last one, which may
    // still stand until the opener removes it.
    page_ = open;
    if (auto* last = dynamic_cast<ViewfinderPageHost*>(page_->parentWidget())) last->page_ = nullptr;
    page_->setParent(this);
    page_->setConfiguration(std::move(params));
  } else {
    page_ = new ViewfinderPage(std::move(params), this);
    open = page_;
  }
  page_->setGeometry(rect());
  page_->show();
}

ViewfinderPageHost::~ViewfinderPageHost() {
  if (!page_) return;
  // Out of the host before the host's children go: the page waits a frame
  // for the opener's next view, hidden beside the view that provides the
  // app's messages, which its views go on reading meanwhile.
  const std::string key = page_->state().params.key;
  page_->hide();
  const common::LocalizationScope* scope = common::LocalizationScope::nearest(this);
  page_->setParent(scope != nullptr ? qobject_cast<QWidget*>(scope->parent()) : nullptr);
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback([key] { closeUnlessHosted(key); });
  frames.scheduleFrame();
}

void ViewfinderPageHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (page_) page_->setGeometry(rect());
}

void closeUnhostedViewfinderPagesForTesting() {
  auto& pages = openPages();
  for (auto it = pages.begin(); it != pages.end();) {
    const std::string key = (it++)->first;
    closeUnlessHosted(key);
  }
}

}  // namespace orvane::viewfinder
