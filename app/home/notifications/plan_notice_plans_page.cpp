/*
 * Shows the plans a notice covers and lets the user pick one. The first show builds the frame and
 * starts a detached load; when the store is ready, the plans are kept in plans_ and one row is
 * made for each. Rows refer to plans by index, and a pick rewrites the original link for that plan
 * and hands it back to openPlanNotice.
 */
#include "home/notifications/plan_notice_plans_page.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/settings/settings_option.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::home {

PlanNoticePlansPage::PlanNoticePlansPage(PlanNoticePayload notice, std::string link, std::function<void()> onDone,
                                         QWidget* parent)
    : QWidget(parent), notice_(std::move(notice)), link_(std::move(link)), onDone_(std::move(onDone)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

void PlanNoticePlansPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget can be shown many times; the flag keeps a later show from building a second frame and
  // loading again.
  if (loadStarted_) return;
  loadStarted_ = true;
  // The frame stands at once, empty while the store is read.
  auto* list = new QWidget;
  rows_ = new QVBoxLayout(list);
  rows_->setContentsMargins(0, 8, 0, 8);
  rows_->setSpacing(0);
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(list);
  auto* page = new common::ToolPageScaffold({.title = common::viewMessage(this, "user_data_plans_menu"), .body = scroll});
  layout()->addWidget(page);
  page->show();
  layout()->activate();
  // Started last because the load ends in showPlans, which needs rows_ to exist even if the store
  // is ready at once.
  platform::runDetached(loadPlansForNotice());
}

QCoro::Task<> PlanNoticePlansPage::loadPlansForNotice() {
  // The page may be closed while the store opens. The pointer is taken before the wait and tested
  // after it, before any member is touched.
  QPointer<PlanNoticePlansPage> self(this);
  QCoro::Task<user_data::UserDataStore*> opening = user_data::userDataSyncService().getUserDataStore();
  user_data::UserDataStore* store = co_await opening;
  if (self == nullptr) co_return;
  plans_ = plansCoveredBy(*store, notice_);
  showPlans();
}

// Appends to rows_ without clearing it, so it must run only once per page.
void PlanNoticePlansPage::showPlans() {
  if (plans_.empty()) {
    auto* empty = new QLabel(common::viewMessage(this, "plan_notice_no_plans"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setWordWrap(true);
    empty->setContentsMargins(24, 32, 24, 32);
    rows_->addWidget(empty);
  }
  const common::FormatContext format = common::formatContextOf(this);
  for (std::size_t i = 0; i < plans_.size(); ++i) {
    const PlanNoticeEntry& plan = plans_[i];
    const QString title =
        plan.title.empty() ? common::viewMessage(this, "udl_untitled_shot") : QString::fromStdString(plan.title);
    // The row captures its index, which stays valid because plans_ is filled before the rows are
    // made and not changed afterwards.
    rows_->addWidget(new common::SettingsOptionRow(
        title, QString::fromStdString(common::formatDateTime(format, plan.time)), false, [this, i] { choose(i); }));
  }
  rows_->addStretch(1);
  // Children added to a parent that is already visible do not become visible at once, so each row
  // is shown explicitly before the layout is activated.
  for (QWidget* row : rows_->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) row->show();
  rows_->activate();
}

void PlanNoticePlansPage::choose(std::size_t index) {
  if (index >= plans_.size()) return;
  // The narrowed link carries the plan's sid, so openPlanNotice goes straight to the plan instead
  // of pushing another chooser.
  const std::optional<std::string> narrowed = narrowedPlanNoticeLink(link_, plans_[index].sid);
  if (!narrowed) {
    platform::logLine("[plan-notice] the chooser's link no longer reads");
    return;
  }
  // The callback is copied, not moved, so the page can still serve another pick if this plan turns
  // out to be gone.
  platform::runDetached(openPlanNotice(this, *narrowed, onDone_));
}

// Returns a page without a parent, so the receiver has to take ownership of it.
QWidget* planChooserView(const PlanNoticePayload& notice, const std::string& link, std::function<void()> onDone) {
  return new PlanNoticePlansPage(notice, link, std::move(onDone));
}

}  // namespace orvane::home
