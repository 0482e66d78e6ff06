/*
 * Takes the user through finding, confirming and deleting duplicate markers on one widget with a
 * page for each stage. The constructor starts scan() detached; it groups the given rows by a cheap
 * key, reads the suspects from the store again and leaves the ids to delete in sids_. The confirm
 * button leads through startDeletion() to deleteDuplicates(), which deletes in one call and then
 * notifies marker by marker. These coroutines can outlive the widget, so they test a QPointer
 * after a wait before touching members. The answer travels through close() and the route to
 * showMarkerDedupDialog().
 */
#include "user_data/lists/ui/marker_dedup_dialog.h"

#include <unordered_map>

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/sheets/result_sheet.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"
#include "user_data/lists/core/duplicate_marker_selection.h"
#include "user_data/lists/marker_list_filters.h"
#include "user_data/lists/ui/dedup_scanning_indicator.h"
#include "user_data/lists/ui/progress_count_line.h"
#include "user_data/markers/marker_change_notifiers.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

// Deletion notices sent between two repaints. With 45 markers the line shows 20, then 40, and the
// step after the loop brings it to 45.
constexpr int kNotificationsPerFrame = 20;

// Asks for a frame and then waits one frame interval, which gives the event loop time to paint the
// progress just set.
QCoro::Task<> nextFrame() {
  platform::FrameScheduler::instance().scheduleFrame();
  co_await platform::delay(platform::FrameScheduler::kFrameInterval);
}

// Builds the sheet behind the "view" button from copies of the ids and rows, so it needs nothing
// from the dialog's members.
QWidget* duplicateListSheet(const QWidget* context, const std::vector<std::string>& sids,
                            const std::vector<UserDataListRow>& rows) {
  std::unordered_map<std::string, std::string> titles;
  // emplace keeps the first title if an id occurs twice.
  for (const UserDataListRow& row : rows) titles.emplace(row.sid, row.title);
  auto* sheet = new QWidget;
  sheet->setObjectName("duplicateMarkerList");
  auto* column = new QVBoxLayout(sheet);
  column->setContentsMargins(20, 18, 20, 14);
  auto* heading = new QLabel(common::viewMessage(context, "udl_dedup_markers_list_title"), sheet);
  heading->setFont(platform::ui::Theme::of(context).font(1.2, 700));
  column->addWidget(heading);
  auto* list = new QListWidget(sheet);
  list->setObjectName("duplicateMarkerRows");
  for (const std::string& sid : sids) {
    const auto found = titles.find(sid);
    // An id without a row is still listed, under the id itself, so the list has as many lines as
    // there are markers to delete.
    list->addItem(QString::fromUtf8("\u2316  ") + QString::fromStdString(found != titles.end() ? found->second : sid));
  }
  // Only as tall as its rows.
  list->setMaximumHeight(list->sizeHintForRow(0) * static_cast<int>(sids.size()) + 2 * list->frameWidth() + 4);
  column->addWidget(list);
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* done = new QPushButton(common::viewMessage(context, "action_done"), sheet);
  done->setObjectName("done");
  QObject::connect(done, &QPushButton::clicked, sheet, [sheet] {
    platform::ui::Route* route = platform::ui::Route::of(sheet);
    // The active check makes a second click harmless once the route is on its way out.
    if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, nullptr);
  });
  actions->addWidget(done);
  column->addLayout(actions);
  return sheet;
}

}  // namespace

MarkerDedupDialog::MarkerDedupDialog(const QWidget* context, std::vector<UserDataListRow> rows,
                                     UserDataSyncService& sync, QWidget* parent)
    : QWidget(parent), rows_(std::move(rows)), sync_(sync) {
  setObjectName("markerDedupDialog");
  setMinimumWidth(340);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 22, 24, 16);
  column->setSpacing(14);
  auto* heading = new QLabel(common::viewMessage(context, "action_deduplicate"), this);
  heading->setObjectName("dedupTitle");
  heading->setFont(platform::ui::Theme::of(context).font(1.2, 700));
  column->addWidget(heading);

  // The pages are added in the order of the Stage values, since showStage() uses the stage as the
  // page index: scanning 0, confirming 1, deleting 2. A new stage needs its page at the same
  // position.
  pages_ = new QStackedLayout();
  auto* scanning = new QWidget(this);
  auto* scanningRow = new QHBoxLayout(scanning);
  scanningRow->addWidget(new DedupScanningIndicator(scanning), 0, Qt::AlignCenter);
  pages_->addWidget(scanning);

  auto* confirming = new QWidget(this);
  auto* confirmColumn = new QVBoxLayout(confirming);
  confirmColumn->setContentsMargins(0, 0, 0, 0);
  question_ = new QLabel(confirming);
  question_->setObjectName("dedupQuestion");
  question_->setWordWrap(true);
  confirmColumn->addWidget(question_);
  auto* actions = new QHBoxLayout();
  auto* view = new QPushButton(common::viewMessage(context, "udl_dedup_markers_view_list"), confirming);
  view->setObjectName("view");
  view->setFlat(true);
  connect(view, &QPushButton::clicked, this, [this] { showList(); });
  actions->addWidget(view);
  actions->addStretch(1);
  auto* cancel = new QPushButton(common::viewMessage(context, "action_cancel"), confirming);
  cancel->setObjectName("cancel");
  cancel->setFlat(true);
  connect(cancel, &QPushButton::clicked, this, [this] { close(nullptr); });
  actions->addWidget(cancel);
  auto* dedup = new QPushButton(common::viewMessage(context, "action_deduplicate"), confirming);
  dedup->setObjectName("deduplicate");
  connect(dedup, &QPushButton::clicked, this, [this] { startDeletion(); });
  actions->addWidget(dedup);
  confirmColumn->addLayout(actions);
  pages_->addWidget(confirming);

  progressHolder_ = new QWidget(this);
  auto* progressColumn = new QVBoxLayout(progressHolder_);
  progressColumn->setContentsMargins(0, 0, 0, 0);
  progress_ = new ProgressCountLine(0, 1, progressHolder_);
  progressColumn->addWidget(progress_);
  pages_->addWidget(progressHolder_);
  column->addLayout(pages_);
  // Puts the labels and the page in line with the initial stage before the scan begins.
  showStage();

  QPointer<MarkerDedupDialog> self(this);
  // The lambda captures nothing and takes the pointer as a parameter: parameters are copied into
  // the coroutine's frame, while captures would die with the temporary lambda at the first wait.
  platform::runDetached([](QPointer<MarkerDedupDialog> dialog) -> QCoro::Task<> {
    if (dialog) co_await dialog->scan();
  }(self));
}

// Brings the widgets in line with stage_, sids_, done_ and total_; call it after changing any of
// them. The question is set on the confirming page alone, because the count is known from then on.
void MarkerDedupDialog::showStage() {
  pages_->setCurrentIndex(static_cast<int>(stage_));
  if (stage_ == Stage::confirming) {
    question_->setText(common::viewMessage(this, "udl_dedup_markers_confirm",
                                           {{"count", static_cast<std::int64_t>(sids_.size())}}));
  }
  // progress_ is declared as a plain QWidget, but the constructor stores a ProgressCountLine in
  // it, which is what makes this cast valid.
  static_cast<ProgressCountLine*>(progress_)->setProgress(done_, total_);
}

void MarkerDedupDialog::setProgress(int done, int total) {
  done_ = done;
  // The total is kept at 1 or more, so an empty deletion gives 0 of 1 and not 0 of 0.
  total_ = std::max(total, 1);
  progressSteps_.emplace_back(done_, total_);
  showStage();
}

// Narrows the rows in two passes: the key finds possible duplicates in memory, then
// selectDuplicateMarkerSids() decides on the stored texts. It ends either on the confirming page
// or by closing with 0.
QCoro::Task<> MarkerDedupDialog::scan() {
  QPointer<MarkerDedupDialog> self(this);
  // The dialog is on screen before the work starts.
  co_await platform::delay(std::chrono::milliseconds(0));
  if (!self) co_return;
  // Rows that match another row in memory are the only ones read again.
  std::vector<std::vector<const UserDataListRow*>> groups;
  // Maps a key to its index in groups. Rows with keys A, B, A give the groups {first, third} and
  // {second}, and the second group is then skipped as too small.
  std::unordered_map<std::string, std::size_t> groupOfKey;
  for (const UserDataListRow& row : rows_) {
    const auto [found, added] = groupOfKey.try_emplace(markerDuplicateKey(row), groups.size());
    if (added) groups.emplace_back();
    // The pointers stay valid because rows_ isn't changed after construction, and they are not
    // used once the dialog is gone.
    groups[found->second].push_back(&row);
  }
  UserDataStore* store = co_await sync_.getUserDataStore();
  if (!self) co_return;
  std::vector<DedupCandidate> candidates;
  for (const auto& group : groups) {
    if (group.size() < 2) continue;
    for (const UserDataListRow* row : group) {
      // A marker the store doesn't return is compared by the data already loaded with its row.
      const std::optional<UserDataItem> stored = readStoredItem(*store, OrvaneUserDataKind::marker, row->sid);
      candidates.push_back({row->sid, stored ? stored->data : row->item.data, row->modifiedAt});
    }
  }
  std::vector<std::string> sids;
  if (!candidates.empty()) {
    // The candidates are moved into the task, so the background work touches neither the dialog
    // nor rows_.
    sids = co_await platform::runInBackground(
        [candidates = std::move(candidates)] { return selectDuplicateMarkerSids(candidates); });
  }
  if (!self) co_return;
  if (sids.empty()) {
    // An integer 0 reports that there was nothing to delete, unlike the null of a cancel, which
    // the caller receives as no result.
    close(0);
    co_return;
  }
  sids_ = std::move(sids);
  stage_ = Stage::confirming;
  done_ = 0;
  total_ = std::max(static_cast<int>(sids_.size()), 1);
  showStage();
}

void MarkerDedupDialog::startDeletion() {
  if (stage_ == Stage::deleting) return;
  // Set before the coroutine starts, so a further press already meets the check above.
  stage_ = Stage::deleting;
  platform::runDetached([](QPointer<MarkerDedupDialog> dialog) -> QCoro::Task<> {
    if (dialog) co_await dialog->deleteDuplicates();
  }(QPointer<MarkerDedupDialog>(this)));
}

// Works from locals after the first wait, because the dialog may be destroyed at any of the waits
// while the deletion has to finish.
QCoro::Task<> MarkerDedupDialog::deleteDuplicates() {
  QPointer<MarkerDedupDialog> self(this);
  const std::vector<std::string> sids = sids_;
  const int count = static_cast<int>(sids.size());
  setProgress(0, count);
  // Taken before the first wait: the deletion goes on when the dialog is closed meanwhile.
  UserDataSyncService& sync = sync_;
  co_await nextFrame();
  co_await sync.deleteUserDataItems(OrvaneUserDataKind::marker, sids);
  for (int j = 0; j < count; ++j) {
    notifyMarkerDeleted(sids[static_cast<std::size_t>(j)]);
    // Once the dialog is gone the loop no longer pauses, but the remaining notices are still sent.
    if ((j + 1) % kNotificationsPerFrame != 0 || !self) continue;
    setProgress(j + 1, count);
    co_await nextFrame();
  }
  if (!self) co_return;
  setProgress(count, count);
  // Leaves the completed count on screen for a moment before the dialog closes.
  co_await platform::delay(std::chrono::milliseconds(120));
  if (self) close(count);
}

// Ends the dialog's own route with the given result; without an active route it does nothing, so a
// late call after a dismissal has no effect.
void MarkerDedupDialog::close(nlohmann::json result) {
  platform::ui::Route* route = platform::ui::Route::of(this);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, std::move(result));
}

void MarkerDedupDialog::showList() {
  QPointer<const QWidget> context(this);
  // The ids and rows go in as copies, so the list can be built even if the dialog's members are
  // gone by then.
  platform::runDetached([](QPointer<const QWidget> from, std::vector<std::string> sids,
                           std::vector<UserDataListRow> rows) -> QCoro::Task<> {
    if (!from) co_return;
    co_await common::showAdaptiveSheet(from, [from, sids, rows] { return duplicateListSheet(from, sids, rows); });
  }(context, sids_, rows_));
}

QCoro::Task<std::optional<int>> showMarkerDedupDialog(
    const QWidget* context, std::vector<UserDataListRow> rows, UserDataSyncService& sync,
    std::function<QCoro::Task<nlohmann::json>(const QWidget*, common::SheetBuilder)> presenter) {
  QPointer<const QWidget> asking(context);
  // The builder copies the rows for each dialog it makes, but holds the sync service by reference,
  // so the service must outlive the sheet.
  common::SheetBuilder builder = [asking, rows = std::move(rows), &sync] {
    return new MarkerDedupDialog(asking, rows, sync);
  };
  QCoro::Task<nlohmann::json> shown =
      presenter ? presenter(context, std::move(builder)) : common::showAdaptiveSheet(context, std::move(builder));
  const nlohmann::json answer = co_await std::move(shown);
  // Cancelling yields null, which is not an integer and so becomes no result; 0 passes through as
  // a number.
  if (!answer.is_number_integer()) co_return std::nullopt;
  co_return answer.get<int>();
}

}  // namespace orvane::user_data
