#include "user_data/lists/ui/lists_registration.h"

#include <QPointer>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "base/json_parse.h"
#include "base/text_trim.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/markers/hidden_marker_tags.h"
#include "common/markers/ports.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/log.h"
#include "platform/ui/page_route.h"
#include "user_data/items/user_data_items.h"
#include "user_data/lists/ui/plan_list_page.h"
#include "user_data/lists/user_data_row_texts.h"
#include "user_data/plan_saving/save_plan_panel_data.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/open_plan_by_sid.h"
#include "user_data/plans/plan_records.h"
#include "user_data/plans/plan_saving_actions.h"
#include "user_data/plans/ports.h"
#include "user_data/plans/working_session.h"
#include "user_data/scene_history/scene_history.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

// An item's title as the list shows it: the document's "title", else the
// title column, trimmed; empty without either.
std::string trimmedTitleOf(const UserDataItem& item) {
  const nlohmann::json data = base::parseJsonOrDiscarded(item.data);
  std::string title;
  if (data.is_object() && data.contains("title") && data["title"].is_string()) title = data["title"].get<std::string>();
  if (base::trimmedText(title).empty() && item.title) title = *item.title;
  return std::string(base::trimmedText(title));
}

// What the list does with the working session, through the home shell.
PlanListShellCallbacks planListShellCallbacks() {
  PlanListShellCallbacks callbacks;
  // Opening an item other than the active plan saves the working session first.
  callbacks.open = [](const QWidget* context, UserDataItem item) -> QCoro::Task<> {
    QPointer<const QWidget> view(context);
    if (!co_await openPlanBySid(item.sid) || !view) co_return;
    std::string title = isSessionAutosaveSid(item.sid) ? common::viewMessage(view, "plan_draft_title").toStdString()
                                                       : trimmedTitleOf(item);
    if (title.empty()) title = common::viewMessage(view, "udl_untitled_plan").toStdString();
    common::showSnackMessage(view, common::viewMessage(view, "plan_opened_toast", {{"title", title}}));
  };
  callbacks.overwrite = [](const QWidget* context, UserDataItem item) -> QCoro::Task<> {
    QPointer<const QWidget> view(context);
    std::string title = trimmedTitleOf(item);
    co_await saveShotIntoPlan(context, std::move(item), defaultPlanDescription());
    if (!view) co_return;
    if (title.empty()) title = activePlanNotifier().value() ? activePlanTitle() : std::string();
    if (title.empty()) title = common::viewMessage(view, "udl_untitled_shot").toStdString();
    common::showSnackMessage(
        view, common::viewMessage(view, "main_saved_shot_toast", {{"kind", std::string("other")}, {"title", title}}));
  };
  callbacks.save = [](const QWidget* context) -> QCoro::Task<> {
    const auto& flow = homePlanShellPort.get().saveShotFlow;
    if (!flow) {
      platform::logLine("[plans] saving a plan is not available");
      co_return;
    }
    co_await flow(context);
  };
  // A new folder is a new working session; the current one is kept first.
  callbacks.newFolder = [](const QWidget*) -> QCoro::Task<> {
    co_await saveWorkingSession();
    co_await closeActivePlan();
  };
  return callbacks;
}

// The plan pill's shot list: the active plan's folder as a plan list, or
// the new-shot action while no stored plan is active.
QCoro::Task<> showActivePlanShots(const QWidget* context, PlanShotActions actions, double latitude, double longitude) {
  QPointer<const QWidget> view(context);
  const auto& active = activePlanNotifier().value();
  std::optional<UserDataItem> item;
  if (active) {
    UserDataStore* store = co_await userDataSyncService().getUserDataStore();
    item = loadPlanRow(*store, active->sid);
  }
  if (!view) co_return;
  if (!item) {
    if (actions.saveNewShot) co_await actions.saveNewShot();
    co_return;
  }
  const UserDataRowBuilder texts = userDataRowBuilderFor(*common::appMessagesOf(view), *common::appLocalizationsOf(view));
  PlanListPage* page = homePlanListPage(latitude, longitude, listRowFromItem(*item, texts));
  co_await common::pushPage(view, std::make_unique<platform::ui::PageRoute>(
                                      page, platform::ui::RouteSettings{.name = PlanListPage::kShotListRoute}));
}

// The pill's shot list and its actions, and the shot edits' undo.
void registerHomePlanShell() {
  PlanShotListPort shell;
  shell.showPlanShotList = &showActivePlanShots;
  // A shot of the list is {"sid": ...}; the list itself opens and overwrites
  // through its own shell callbacks.
  shell.openShotFromList = [](const QWidget*, nlohmann::json shot) -> QCoro::Task<> {
    if (shot.is_object() && shot.value("sid", "").size() > 0) co_await openPlanBySid(shot["sid"]);
  };
  shell.overwriteShot = [](const QWidget* context, nlohmann::json shot) -> QCoro::Task<> {
    QPointer<const QWidget> view(context);
    if (!shot.is_object() || shot.value("sid", "").empty()) co_return;
    UserDataStore* store = co_await userDataSyncService().getUserDataStore();
    const std::optional<UserDataItem> item = loadPlanRow(*store, shot["sid"].get<std::string>());
    if (!item || !view) co_return;
    co_await saveShotIntoPlan(view, *item, defaultPlanDescription());
  };
  // Overwriting a shot is an undoable step of the working session.
  shell.recordShotEdit = [](std::function<QCoro::Task<>()> undo, std::function<QCoro::Task<>()> redo) {
    sceneHistory().recordAfterFrame(
        SceneChange{.kind = SceneChangeKind::editShot, .undo = std::move(undo), .redo = std::move(redo)});
  };
  planShotListPort.fill(std::move(shell));
}

}  // namespace

PlanListPage* homePlanListPage(double latitude, double longitude, std::optional<UserDataListRow> folder) {
  return new PlanListPage({.referenceLatitude = latitude,
                           .referenceLongitude = longitude,
                           .folder = std::move(folder),
                           .callbacks = planListShellCallbacks(),
                           .embedded = false});
}

void registerLists() {
  registerHomePlanShell();
  // The markers on the map leave out the tags the user hid.
  common::markersMapPort.fill({.loadHiddenMarkerTags = []() -> QCoro::Task<std::set<std::string>> {
    co_await common::readHiddenMarkerTags();
    co_return common::hiddenMarkerTags().value();
  }});
}

}  // namespace orvane::user_data
