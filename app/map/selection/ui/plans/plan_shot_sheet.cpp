/*
 * Loads a saved plan shot from the user data store, lays it out as a panel with an action bar, and
 * runs the flows behind the actions. refreshPlanShotSheet() fetches the row and rebuild() draws
 * the sheet from it, so the flows that overwrite, rename or reprioritise a shot end with a refresh
 * instead of editing row_. Taps pass through showingFailures(), which catches what a flow throws.
 * Flows suspend while dialogs or the store are awaited, so after a wait they test a QPointer
 * before using the sheet, or work from copied values.
 */
#include "map/selection/ui/plans/plan_shot_sheet.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "base/text_trim.h"
#include "common/format/view_format_context.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/controls/plan_priority_pickers.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/home_selection.h"
#include "map/selection/ui/plans/ports.h"
#include "map/selection/ui/selection_messages.h"
#include "map/selection/ui/selection_panel.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "map/selection/ui/sheet_dialogs.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/plans/plan_export.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/plans/plan_records.h"
#include "user_data/plans/plan_shot_edits.h"
#include "user_data/plans/ports.h"
#include "user_data/plans/zoned_time_formatter.h"
#include "user_data/reminders/reminder_list.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

constexpr int kPlaceholderHeight = 96;

// The painter ignores the colour it is handed and uses the captured one, so an icon can show a
// state such as a ringing reminder or a priority.
SheetActionIconPainter iconIn(std::string icon, QColor colour) {
  return [icon = std::move(icon), colour](QPainter& painter, const QRectF& box, const QColor&) {
    platform::ui::paintMaterialIcon(painter, box, icon, colour, 24);
  };
}

// Gives none when the store has no row for sid. The summary is made from a list of one row, and
// front() relies on getting an entry back for it.
QCoro::Task<std::optional<user_data::PlanSummary>> loadShot(std::string sid) {
  user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
  auto row = user_data::loadPlanRow(*store, sid);
  if (!row) co_return std::nullopt;
  auto summaries = user_data::planSummaries({*row});
  co_return summaries.front();
}

// The counter is shared, so it can still be read after the sheet is destroyed. Two quick refreshes
// expect 1 and 2; when the first finishes it finds 2 in the counter and drops its row, so an older
// load can't replace a newer one. The arguments are taken by value because they must outlive the
// caller's frame.
QCoro::Task<> reload(QPointer<PlanShotSheet> sheet, std::string sid, std::shared_ptr<int> generation, int expected,
                     std::function<void(std::optional<user_data::PlanSummary>)> done) {
  auto loading = loadShot(std::move(sid));
  auto row = co_await std::move(loading);
  if (!sheet || *generation != expected) co_return;
  done(std::move(row));
}

// The title the user gave the shot, blank when none: the document's "title"
// (the summary writes "Untitled plan" in place of a blank one).
std::string givenTitle(const user_data::PlanSummary& row) {
  const nlohmann::json document = base::parseJsonOrDiscarded(row.item.data);
  // Discarded or non-object JSON fails this test and falls through to the item's own title. A
  // string title is returned as it stands, even when blank; callers trim it.
  if (document.is_object()) {
    if (const auto title = document.find("title"); title != document.end() && title->is_string()) {
      return title->get<std::string>();
    }
  }
  return row.item.title.value_or("");
}

// Runs an action of the sheet; a failure is logged and, while the sheet
// stands, told in a short message.
QCoro::Task<> showingFailures(QPointer<PlanShotSheet> sheet, QCoro::Task<> flow) {
  // A QCoro task starts when it is called and holds its exception until awaited, so the co_await
  // inside this block is where a flow's failure comes out, even one thrown before its first wait.
  try {
    co_await std::move(flow);
  } catch (...) {
    const std::string error = platform::describeError(std::current_exception());
    platform::logLine("[plans] a plan action failed: " + error);
    if (sheet) common::showSnackMessage(sheet, selectionText(sheet, "hmsel_action_failed", {{"error", error}}));
  }
}

}  // namespace

// "  Pier " shows as "Pier", and a title of spaces alone shows the untitled text. The view points
// into title, so it is copied into a QString before returning.
QString planShotDisplayTitle(const QObject* context, const std::string& title) {
  const std::string_view trimmed = base::trimmedText(title);
  if (trimmed.empty()) return selectionText(context, "text_untitled");
  return QString::fromUtf8(trimmed.data(), static_cast<qsizetype>(trimmed.size()));
}

QCoro::Task<bool> confirmPlanShotDelete(QWidget* context, QString displayTitle) {
  SheetConfirmDialog dialog{selectionText(context, "shot_delete_confirm", {{"title", displayTitle.toStdString()}}),
                            {},
                            selectionText(context, "action_cancel"),
                            selectionText(context, "action_delete"),
                            Theme::of(context).colors().statusBad};
  co_return co_await askSheetConfirmation(context, std::move(dialog));
}

QCoro::Task<bool> confirmPlanShotOverwrite(QWidget* context, QString displayTitle) {
  SheetConfirmDialog dialog{selectionText(context, "hmplans_overwrite_q"),
                            selectionText(context, "hmplans_overwrite_body", {{"title", displayTitle.toStdString()}}),
                            selectionText(context, "action_cancel"), selectionText(context, "action_overwrite")};
  co_return co_await askSheetConfirmation(context, std::move(dialog));
}

QCoro::Task<std::optional<int>> pickPlanPriority(QWidget* context, int current) {
  return common::showPlanPriorityList(context, current);
}

PlanShotSheet::PlanShotSheet(std::string sid, SelectionSheetContext context, QWidget* parent)
    : QWidget(parent), sid_(std::move(sid)), context_(std::move(context)) {
  setObjectName(QStringLiteral("home.selection.planShot"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  // Without a parent the start is left to event(), which runs it when the sheet is put into one.
  if (parent) start();
}

bool PlanShotSheet::event(QEvent* event) {
  // ParentChange also comes when a widget loses its parent, hence the parentWidget() test. The
  // started_ test keeps a later move from adding the pin listeners a second time.
  if (event->type() == QEvent::ParentChange && parentWidget() && !started_) start();
  return QWidget::event(event);
}

void PlanShotSheet::start() {
  // Set before rebuild(), which returns at once while it is false. The first rebuild() has no row
  // yet and puts up the placeholder; the refresh after it brings the row.
  started_ = true;
  for (auto* notifier : {&cameraPinLocation(), &scenePinLocation()}) {
    listeners_.push_back(notifier->addListener([this] { rebuild(); }));
  }
  rebuild();
  refreshPlanShotSheet();
}

PlanShotSheet::~PlanShotSheet() = default;

// A context without a stillShown callback counts as shown.
bool PlanShotSheet::shown() const { return !context_.stillShown || context_.stillShown(); }

void PlanShotSheet::refreshPlanShotSheet() {
  // Raising the counter makes loads still under way outdated; the one started here carries the new
  // number.
  const int expected = ++*generation_;
  QPointer<PlanShotSheet> self(this);
  platform::runDetached(reload(self, sid_, generation_, expected, [self](std::optional<user_data::PlanSummary> row) {
    // self is used without a null test because reload() tests it right before this call, with no
    // wait in between. A row that arrives when the host no longer shows this sheet is ignored, and
    // so does not dismiss whatever is selected by then.
    if (!self->shown()) return;
    if (!row) {
      dismissHomeSelection();
      return;
    }
    self->row_ = std::move(row);
    self->rebuild();
  }));
}

std::vector<SheetAction> PlanShotSheet::planShotActions() {
  std::vector<SheetAction> actions;
  QPointer<PlanShotSheet> self(this);
  // Turns a member flow into a tap handler. The sheet is tested at the time of the tap, since the
  // bar's handlers are kept as copies and hold no claim on the sheet's lifetime.
  const auto run = [self](QCoro::Task<> (PlanShotSheet::*flow)()) {
    return [self, flow] {
      if (self) platform::runDetached(showingFailures(self, (self.data()->*flow)()));
    };
  };
  const auto& colours = Theme::of(this).colors();
  SheetAction open{"open_in_browser", selectionText(this, "action_open")};
  open.id = "open";
  open.onTap = run(&PlanShotSheet::openShot);
  actions.push_back(std::move(open));
  SheetAction reminder{"notifications_none", selectionText(this, "action_reminder")};
  reminder.id = "reminder";
  // Read from the reminder list on every call, so the bell changes only when the actions are built
  // again.
  const bool ringing = user_data::planHasActiveReminder(user_data::ReminderList::instance().reminders(), sid_);
  reminder.iconBuilder = ringing ? iconIn("notifications_active", colours.statusCaution)
                                 : iconIn("notifications_none", colours.accent);
  reminder.onTap = run(&PlanShotSheet::editReminder);
  actions.push_back(std::move(reminder));
  SheetAction overwrite{"save_as", selectionText(this, "action_overwrite")};
  overwrite.id = "overwrite";
  overwrite.onTap = run(&PlanShotSheet::overwriteShot);
  actions.push_back(std::move(overwrite));
  // Before the row is loaded the star is drawn as for priority 0, the outlined one.
  const int priority = row_ ? row_->priority : 0;
  SheetAction star{"star_outline", selectionText(this, "plan_priority")};
  star.id = "priority";
  star.iconBuilder = priority == 0 ? iconIn("star_outline", colours.accent) : iconIn("star", common::planPriorityColor(this, priority));
  star.onTap = run(&PlanShotSheet::choosePriority);
  actions.push_back(std::move(star));
  SheetAction rename{"drive_file_rename_outline", selectionText(this, "action_rename")};
  rename.id = "rename";
  rename.onTap = run(&PlanShotSheet::renameShot);
  actions.push_back(std::move(rename));
  SheetAction share{"share", selectionText(this, "label_ar_share")};
  share.id = "share";
  share.onTap = run(&PlanShotSheet::shareShot);
  actions.push_back(std::move(share));
  SheetAction remove{"delete_outline", selectionText(this, "action_delete")};
  remove.id = "delete";
  remove.destructive = true;
  remove.onTap = run(&PlanShotSheet::deleteShot);
  actions.push_back(std::move(remove));
  return actions;
}

QCoro::Task<> PlanShotSheet::openShot() {
  if (!row_) co_return;
  QPointer<PlanShotSheet> self(this);
  const QString title = planShotDisplayTitle(this, givenTitle(*row_));
  // Copied: the sheet may close while the store opens.
  const user_data::UserDataItem item = row_->item;
  user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
  auto opening = user_data::openSavedPlan(*store, item, user_data::usualPlanningTimeSetter());
  co_await std::move(opening);
  // The selection is dismissed only after the plan has opened, so a failed opening leaves the
  // sheet up. The message needs the sheet as its context and is skipped when the sheet is gone.
  dismissHomeSelection();
  if (!self) co_return;
  common::showSnackMessage(self, selectionText(self, "plan_opened_toast", {{"title", title.toStdString()}}));
}

QCoro::Task<> PlanShotSheet::editReminder() {
  // The busy flag keeps a second tap from opening another editor while the first is awaited.
  if (reminderBusy_ || !row_) co_return;
  const auto& port = user_data::planReminderEditorPort;
  if (!port.filled() || !port.get().editPlaceReminder) {
    platform::logLine("[plans] reminder editor not available");
    co_return;
  }
  QPointer<PlanShotSheet> self(this);
  reminderBusy_ = true;
  std::optional<common::GeoPoint> point;
  // The point stays empty unless both coordinates are present; half a position is not passed on.
  if (row_->item.lat && row_->item.lng) point = common::GeoPoint{*row_->item.lat, *row_->item.lng};
  try {
    auto editing = port.get().editPlaceReminder(this, point, sid_,
                                                base::DateTime::fromMillisecondsSinceEpoch(row_->planTimeMs),
                                                planShotDisplayTitle(this, givenTitle(*row_)).toStdString());
    co_await std::move(editing);
  } catch (...) {
    // The flag is cleared on failure too, or the reminder action would stay dead for the life of
    // the sheet. The error is thrown on so that showingFailures() can report it.
    if (self) self->reminderBusy_ = false;
    throw;
  }
  if (self) {
    reminderBusy_ = false;
    // Nothing in the row changed, so no load is needed; the rebuild makes the actions again and
    // with them the bell icon.
    rebuild();
  }
}

QCoro::Task<> PlanShotSheet::overwriteShot() {
  if (!row_) co_return;
  QPointer<PlanShotSheet> self(this);
  auto asking = confirmPlanShotOverwrite(this, planShotDisplayTitle(this, givenTitle(*row_)));
  // The order matters: self is tested before shown(), which reads a member of the sheet. A
  // confirmed question whose sheet has since left the screen overwrites nothing.
  if (!co_await std::move(asking) || !self || !shown()) co_return;
  const auto& port = planShotOverwritePort;
  if (!port.filled() || !port.get().overwritePlanWithCurrentState) {
    platform::logLine("[plans] overwriting a plan with the current state is not available");
    co_return;
  }
  auto overwriting = port.get().overwritePlanWithCurrentState(this, sid_);
  co_await std::move(overwriting);
  if (!self) co_return;
  refreshPlanShotSheet();
  // Selected again so that the map shows the new point.
  if (selectedPlanShotSid().value() == sid_ && port.get().selectPlanShot) port.get().selectPlanShot(sid_);
}

QCoro::Task<> PlanShotSheet::choosePriority() {
  if (!row_) co_return;
  QPointer<PlanShotSheet> self(this);
  // Copied: the sheet may close while the picker is shown.
  const std::string sid = sid_;
  auto picking = pickPlanPriority(this, row_->priority);
  const auto chosen = co_await std::move(picking);
  // Only a dismissed list gives none. Priority 0 is a real choice and is stored.
  if (!chosen) co_return;
  co_await user_data::setPlanShotPriority(user_data::userDataSyncService(), sid, *chosen);
  if (self) refreshPlanShotSheet();
}

QCoro::Task<> PlanShotSheet::setPriority(int priority) {
  // Compared with the loaded row: with 2 loaded, choosing 2 writes nothing and choosing 0 is
  // stored.
  if (!row_ || row_->priority == priority) co_return;
  QPointer<PlanShotSheet> self(this);
  const std::string sid = sid_;
  co_await user_data::setPlanShotPriority(user_data::userDataSyncService(), sid, priority);
  if (self) refreshPlanShotSheet();
}

QCoro::Task<> PlanShotSheet::renameShot() {
  if (!row_) co_return;
  QPointer<PlanShotSheet> self(this);
  const std::string sid = sid_;
  // The entry starts from the given title and not the display title, so an untitled shot offers
  // its blank title instead of the "untitled" text, which could otherwise be saved as a name.
  SheetTextEntry entry{selectionText(this, "shot_rename_title"), selectionText(this, "shot_rename_hint"),
                       QString::fromStdString(givenTitle(*row_)), selectionText(this, "action_cancel"),
                       selectionText(this, "action_save")};
  auto asking = askSheetText(this, std::move(entry));
  const auto answer = co_await std::move(asking);
  if (!answer) co_return;
  const std::string title(base::trimmedText(*answer));
  // An answer of spaces alone counts as no answer, and the old title stays.
  if (title.empty()) co_return;
  co_await user_data::renamePlanShot(user_data::userDataSyncService(), sid, title);
  if (self) refreshPlanShotSheet();
}

QCoro::Task<> PlanShotSheet::shareShot() {
  QPointer<PlanShotSheet> self(this);
  const std::string sid = sid_;
  user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
  // The row is read afresh from the store, so the shared document is the stored one even if row_
  // is older or not loaded yet.
  auto row = user_data::loadPlanRow(*store, sid);
  if (!row || !self || !shown()) co_return;
  try {
    auto sharing = user_data::exportPlanDocument(self, std::move(*row));
    co_await std::move(sharing);
  } catch (const user_data::PlanExportUnavailable& unavailable) {
    platform::logLine(std::string("[plans] sharing is not available: ") + unavailable.what());
  }
}

QCoro::Task<> PlanShotSheet::deleteShot() {
  if (!row_) co_return;
  // Copied: the sheet may close while the dialog or the store is awaited.
  const std::string sid = sid_;
  auto asking = confirmPlanShotDelete(this, planShotDisplayTitle(this, givenTitle(*row_)));
  // From here on the flow uses the copied sid and no member, so a confirmed deletion runs to its
  // end even when the sheet has closed.
  if (!co_await std::move(asking)) co_return;
  co_await user_data::deletePlanShot(user_data::userDataSyncService(), sid);
  // The stored reference goes too, so the next start does not open a deleted shot.
  if (user_data::openedShotSid().value() == sid) {
    co_await user_data::storeOpenedShotSid(std::string(), user_data::currentPlanGeneration());
  }
  dismissHomeSelection();
}

void PlanShotSheet::rebuild() {
  if (!started_) return;
  // takeAt() hands over the layout item, which must be deleted here, while its widget still
  // belongs to the sheet. The action bar is kept for reuse. The other views go through
  // deleteLater(), so a view whose own handler led here is not destroyed while that handler runs.
  while (QLayoutItem* item = column_->takeAt(0)) {
    if (QWidget* view = item->widget(); view && view != bar_) view->deleteLater();
    delete item;
  }
  head_ = nullptr;
  placeholder_ = nullptr;
  if (!row_) {
    if (bar_) bar_->hide();
    placeholder_ = new QWidget(this);
    placeholder_->setObjectName(QStringLiteral("placeholder"));
    placeholder_->setFixedHeight(kPlaceholderHeight);
    column_->addWidget(placeholder_);
    return;
  }
  SelectionPanel::Content content;
  if (row_->item.lat && row_->item.lng) content.point = {*row_->item.lat, *row_->item.lng};
  content.title = planShotDisplayTitle(this, givenTitle(*row_));
  content.icon = "photo_camera_outlined";
  const QString when = QString::fromStdString(
      user_data::defaultZonedTimeFormatter().formatPlanDateTime(row_->planTimeMs, common::formatContextOf(this)));
  QPointer<PlanShotSheet> self(this);
  // The body is built from captured copies of the time and priority, so it does not depend on row_
  // when the panel calls it. The star handler tests self, as a tap comes later still.
  content.body = [when, self, priority = row_->priority]() -> QWidget* {
    SelectionPanelHeader::Content header;
    header.icon = "schedule";
    header.title = when;
    header.noBadge = true;
    auto* body = new QWidget;
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    rows->addWidget(new SelectionPanelHeader(std::move(header)));
    rows->addWidget(new common::PlanPriorityStars(priority, [self](int chosen) {
      if (self) platform::runDetached(showingFailures(self, self->setPriority(chosen)));
    }));
    return body;
  };
  head_ = new SelectionPanel(std::move(content), this);
  column_->addWidget(head_);
  // The bar is created with the first loaded row and afterwards only given new actions, which
  // carry the current priority and reminder icons.
  if (!bar_) {
    bar_ = new SheetActionBar(planShotActions(), std::string("planShot"), this);
    bar_->setObjectName(QStringLiteral("home.selection.planShot.actions"));
  } else {
    bar_->setActions(planShotActions(), std::string("planShot"));
    bar_->show();
  }
  column_->addWidget(bar_);
}

void registerPlanShotSheets(SelectionSheetRegistry& registry) {
  registry.add(SelectionSheetKind::planShot, [](const SelectionSheetContext& context) -> QWidget* {
    // A request without an item id gets no sheet. The sheet is made without a parent, so it starts
    // loading only when it is placed in one.
    if (!context.request.itemId) return nullptr;
    return new PlanShotSheet(*context.request.itemId, context);
  });
}

}  // namespace orvane::map
