/*
 * Builds the step of the offline flow where an area is confirmed, and runs the deletions of cached
 * map data from it. The constructor lays out the fixed controls once and starts loading the
 * history; reloadHistory fetches the rows and rebuildHistory draws them. The clear button and the
 * remove buttons of the rows share one coroutine, runAreaPickerCacheAction, which asks first,
 * deletes and then loads the history again. busy_ is set while it deletes and blocks confirming,
 * opening a history row and a second deletion.
 */
#include "user_data/offline_regions/ui/offline_area_picker_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/dialogs/question_dialog.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/engines/offline_download_area.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/offline_regions/offline_flow_state.h"
#include "user_data/offline_regions/ui/offline_controls.h"
#include "user_data/offline_regions/ui/offline_flow_sheet.h"
#include "user_data/offline_regions/ui/offline_map_cache.h"

namespace orvane::user_data {
namespace {

// HexArgb puts the alpha first, as Qt style sheets expect with eight digits: opaque red becomes
// #ffff0000.
QString hex(const QColor& colour) { return colour.name(QColor::HexArgb); }

}  // namespace

OfflineAreaPickerView::OfflineAreaPickerView(Callbacks callbacks, QWidget* parent)
    : QWidget(parent), callbacks_(std::move(callbacks)) {
  setObjectName("offline_area_picker");
  const auto& theme = platform::ui::Theme::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(offlineSheetHeader(this, common::viewMessage(this, "hmprefs_offline_region_title"), {}, "close",
                                       callbacks_.close));

  auto* hint = new QWidget(this);
  auto* hintRow = new QHBoxLayout(hint);
  hintRow->setContentsMargins(4, 0, 4, 0);
  auto* glyph = new QLabel(platform::ui::materialIcon("crop_free"), hint);
  glyph->setFont(platform::ui::materialIconFont(18));
  hintRow->addWidget(glyph, 0, Qt::AlignTop);
  auto* hintText = new QLabel(common::viewMessage(this, "hmprefs_offline_region_hint"), hint);
  hintText->setObjectName("offline_region_hint");
  hintText->setWordWrap(true);
  QFont small = hintText->font();
  small.setPixelSize(static_cast<int>(theme.textSize(0.9)));
  hintText->setFont(small);
  hintText->setStyleSheet("color: " + hex(theme.colors().dimText) + ";");
  hintRow->addWidget(hintText, 1);
  column->addWidget(hint);

  auto* actions = new QWidget(this);
  auto* actionRow = new QHBoxLayout(actions);
  actionRow->setContentsMargins(0, 0, 0, 0);
  actionRow->setSpacing(8);
  auto* confirm = new OfflinePrimaryButton(common::viewMessage(this, "hmprefs_offline_region_confirm"), "check",
                                           [this] {
                                             // updateBusy leaves this button as it is, so a click
                                             // during a deletion is dropped here.
                                             if (!busy_ && callbacks_.confirm) callbacks_.confirm();
                                           },
                                           false, actions);
  confirm->setObjectName("offline_region_confirm");
  actionRow->addWidget(confirm, 1);
  auto* reset = new OfflineIconButton("refresh", common::viewMessage(this, "hmprefs_offline_region_reset"), [] {
    // The hook is looked up at the click, not when the view is built, so the one set at that
    // moment runs; with none set the click does nothing.
    if (const auto& hook = OfflineFlowState::instance().areaFrameResetHook) platform::runDetached(hook());
  }, actions);
  reset->setObjectName("offline_region_reset");
  actionRow->addWidget(reset);
  recenter_ = new OfflineIconButton("zoom_in_map", common::viewMessage(this, "hmprefs_offline_region_recenter"), [] {
    if (const auto& region = OfflineFlowState::instance().areaFrameRegion.value()) {
      platform::runDetached(focusOfflineRegion(*region));
    }
  }, actions);
  recenter_->setObjectName("offline_region_recenter");
  actionRow->addWidget(recenter_);
  column->addWidget(actions);
  // The current value is applied once here; the listener then follows its changes.
  recenter_->setVisible(OfflineFlowState::instance().areaFrameOffScreen.value());
  offScreenListener_ = OfflineFlowState::instance().areaFrameOffScreen.addListener(
      [this] { recenter_->setVisible(OfflineFlowState::instance().areaFrameOffScreen.value()); });

  clearCache_ = new QPushButton(this);
  clearCache_->setObjectName("offline_cache_clear");
  auto* clearRow = new QHBoxLayout(clearCache_);
  clearRow->setContentsMargins(12, 8, 12, 8);
  auto* sweep = new QLabel(platform::ui::materialIcon("delete_sweep"), clearCache_);
  sweep->setObjectName("offline_cache_clear_icon");
  sweep->setFont(platform::ui::materialIconFont(18));
  clearSpinner_ = new common::LoadingSpinner(16, 2, {}, clearCache_);
  clearRow->addStretch();
  clearRow->addWidget(sweep);
  clearRow->addWidget(clearSpinner_);
  clearRow->addWidget(new QLabel(common::viewMessage(this, "offline_cache_clear"), clearCache_));
  clearRow->addStretch();
  // QPushButton takes its size from its own text and icon, not from a layout inside it, and this
  // one has neither, so the height is set by hand.
  clearCache_->setMinimumHeight(38);
  connect(clearCache_, &QPushButton::clicked, this, [this] { platform::runDetached(runAreaPickerCacheAction(std::nullopt)); });
  column->addWidget(clearCache_);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("offline_history");
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* list = new QWidget(scroll);
  historyLayout_ = new QVBoxLayout(list);
  historyLayout_->setContentsMargins(0, 0, 0, 12);
  scroll->setWidget(list);
  column->addWidget(scroll, 1);
  updateBusy();
  platform::runDetached(reloadHistory());
}

OfflineAreaPickerView::~OfflineAreaPickerView() { *alive_ = false; }

// Loads the history with its saved shares and redraws it. alive_ is the one strong owner of the
// flag, so the weak pointer expires with the view; after the wait it is checked before a member is
// touched, as the view may have been closed meanwhile.
QCoro::Task<> OfflineAreaPickerView::reloadHistory() {
  std::weak_ptr<bool> alive = alive_;
  auto rows = co_await offlineHistoryWithSavedRatios();
  if (alive.expired()) co_return;
  history_ = std::move(rows);
  rebuildHistory();
}

// Empties the layout, the final stretch included, and draws history_ anew. With no history loaded
// or an empty one, nothing is added, not even the title.
void OfflineAreaPickerView::rebuildHistory() {
  while (QLayoutItem* item = historyLayout_->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  if (!history_ || history_->empty()) return;
  auto* title = new QLabel(common::viewMessage(this, "hmprefs_offline_history"), historyLayout_->parentWidget());
  title->setObjectName("offline_history_title");
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  historyLayout_->addWidget(title);
  for (const auto& [entry, ratio] : *history_) {
    // Both handlers copy the entry, because reloadHistory replaces history_ and a reference into
    // it would then dangle.
    auto* row = new OfflineHistoryRow(
        entry.region, ratio,
        [this, entry] {
          if (!busy_ && callbacks_.historyRow) callbacks_.historyRow(entry);
        },
        [this, entry] { platform::runDetached(runAreaPickerCacheAction(entry)); }, historyLayout_->parentWidget());
    historyLayout_->addWidget(row);
    // A widget created under a parent that is already visible starts hidden, so rows added by a
    // later reload are shown explicitly.
    row->show();
  }
  title->show();
  historyLayout_->addStretch();
}

// Swaps the sweep icon for the spinner and disables the clear button while busy_ is set. It has to
// be called after each change of busy_, which does not update the view by itself.
void OfflineAreaPickerView::updateBusy() {
  clearCache_->setEnabled(!busy_);
  clearSpinner_->setVisible(busy_);
  if (auto* icon = clearCache_->findChild<QLabel*>("offline_cache_clear_icon")) icon->setVisible(!busy_);
}

// With an entry it removes that area, without one it clears the whole map cache. It refuses while
// an offline download is active, then asks the user. The entry is taken by value, so it stays
// valid across the waits even when the row that passed it is gone.
QCoro::Task<> OfflineAreaPickerView::runAreaPickerCacheAction(std::optional<OfflineRegionHistoryEntry> entry) {
  if (busy_) co_return;
  if (map::isOfflineDownloadActive()) {
    common::showSnackMessage(this, common::viewMessage(this, "offline_cache_download_active"));
    co_return;
  }
  std::weak_ptr<bool> alive = alive_;
  QPointer<OfflineAreaPickerView> self(this);
  const bool confirmed = co_await common::askQuestion(
      this, "offline_cache_confirm", common::viewMessage(this, entry ? "offline_cache_remove" : "offline_cache_clear"),
      common::viewMessage(this, entry ? "offline_cache_remove_hint" : "offline_cache_clear_hint"),
      common::viewMessage(this, "action_delete"));
  // busy_ is still unset while the question is open, so another action may have started by the
  // time it is answered; it is therefore tested again. The view may also have been closed under
  // the question.
  if (!confirmed || alive.expired() || self == nullptr || self->busy_) co_return;
  self->busy_ = true;
  self->updateBusy();
  bool failed = false;
  try {
    if (entry) {
      co_await removeOfflineArea(*entry);
    } else {
      co_await clearOfflineMapCache();
    }
  } catch (const std::exception& error) {
    platform::logLine(std::string("[offline] map cache action failed: ") + error.what());
    // The failure is only noted here. The message needs the view, so it waits until the check
    // below has shown that the view still exists.
    failed = true;
  }
  if (alive.expired() || self == nullptr) co_return;
  if (failed) common::showSnackMessage(self, common::viewMessage(self, "offline_cache_failed"));
  self->busy_ = false;
  self->updateBusy();
  // The history is loaded again after a failure too, since the deletion may have got part of the
  // way.
  co_await self->reloadHistory();
}

}  // namespace orvane::user_data
