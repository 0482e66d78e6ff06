/*
 * The settings page on which the user chooses where live aircraft data comes from, and adds,
 * edits, checks or deletes sources of their own. The chosen source, the user's sources, the
 * catalogue and the check results live in notifiers, and the page draws itself from them. Its
 * handlers change those notifiers, mostly through helper functions that also get the callback to
 * reload the feed's settings; the listeners then schedule one rebuild of the sections. Checks, the
 * scan and adding from the catalogue are coroutines, which test after awaiting whether the page
 * still exists before they touch it. What reaches the running feed is passed in as a set of
 * services, so the page can also work with others.
 */
#include "aerospace/aircraft/ui/aircraft_source_page.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "aerospace/aircraft/aircraft_source_check.h"
#include "aerospace/aircraft/aircraft_user_sources.h"
#include "aerospace/aircraft/core/airplane_source_option.h"
#include "aerospace/aircraft/stop_all_live_aircraft_data.h"
#include "aerospace/aircraft/ui/aircraft_catalogue_picker.h"
#include "aerospace/aircraft/ui/aircraft_request_sheet.h"
#include "aerospace/aircraft/ui/aircraft_source_sections.h"
#include "aerospace/aircraft/ui/aircraft_source_texts.h"
#include "aerospace/aircraft/ui/aircraft_user_source_editor.h"
#include "aerospace/aircraft/ui/catalogue_key_dialog.h"
#include "common/context/location_service.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/issue_log_indicator.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_layer_flags.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/aircraft_catalogue/aircraft_source_catalogue_holder.h"

namespace orvane::aerospace {
namespace {

// Where the checks ask for aircraft: the home map's centre, else the device.
common::GeoPoint checkCentre() {
  if (const auto centre = map::homeMapCamera().currentCameraTarget()) return *centre;
  const common::LocationService& service = common::LocationService::instance();
  return {service.deviceLatitude, service.deviceLongitude};
}

// An rtlSdr option leaves the switch and takes the label at the end, which is worded under a key
// for user sources.
const char* optionLabelKey(AirplaneSourceOption option) {
  switch (option) {
    case AirplaneSourceOption::adsbNetwork: return "airplane_source_adsb_network";
    case AirplaneSourceOption::fr24: return "airplane_source_fr24";
    case AirplaneSourceOption::rtlSdr: break;
  }
  return "airplane_user_source_type_usb_rtl_sdr";
}

}  // namespace

// Connects the page to the running app. The lambdas look up the centre and the catalogue when
// called, so a check uses the map position and the entries of that moment and not those from when
// the page was opened.
AircraftSourcePageServices AircraftSourcePageServices::app() {
  AircraftFeedPoller& poller = AircraftFeedPoller::instance();
  // liveDataActive is true when either the home map's layer switch or the poller's notifier is
  // true. liveDataWatched names the same two notifiers, so a view knows when to ask again; a
  // source added to one belongs in the other too.
  return {
      .checkKind = [&poller](AircraftSourceKind kind) { return checkBuiltInAircraftSource(kind, checkCentre(), poller); },
      .checkSource =
          [&poller](AircraftSourceConfig source) {
            return checkUserAircraftSourceHealth(std::move(source), checkCentre(), poller,
                                                 user_data::aircraftSourceCatalogue().entries().value());
          },
      .reloadFeedSettings = [&poller] { poller.loadAircraftSourceSettings(); },
      .stopLiveData = [] { stopAllLiveAircraftData(); },
      .liveDataActive =
          [&poller] { return map::homeMapLayerFlags().liveAirplanes.value() || poller.pollingNotifier.value(); },
      .liveDataWatched = {&map::homeMapLayerFlags().liveAirplanes, &poller.pollingNotifier},
      .feedIssues = &poller.issueLog,
  };
}

AircraftSourcePage::AircraftSourcePage(AircraftSourcePageServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
  setObjectName(QStringLiteral("aircraftSourcePage"));
}

void AircraftSourcePage::showEvent(QShowEvent* event) {
  // A null content_ marks a page that has not been built. Building waits for the first show
  // because the texts are looked up through the page itself.
  if (content_ == nullptr) build();
  QWidget::showEvent(event);
}

void AircraftSourcePage::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroller = new QScrollArea;
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  content_ = new QWidget(scroller);
  sections_ = new QVBoxLayout(content_);
  sections_->setContentsMargins(18, 12, 18, 24);
  sections_->setSpacing(20);
  scroller->setWidget(content_);
  outer->addWidget(new common::ToolPageScaffold(
      {.title = common::viewMessage(this, "airplane_source_settings_title"), .body = scroller}, this));
  // Runs before the listener on checks is added, so the results it loads into state_ do not
  // schedule a rebuild; the direct rebuild at the end draws them.
  loadSourceCheckResults(state_, platform::Preferences::instance());
  // All the notifiers share this callback, so whichever of them changes, the whole page is drawn
  // again from the current values.
  const auto later = [this] { scheduleRebuild(); };
  listeners_.push_back(selectedAircraftSourceKind().addListener(later));
  listeners_.push_back(userAircraftSources().addListener(later));
  listeners_.push_back(selectedUserSourceId().addListener(later));
  listeners_.push_back(user_data::aircraftSourceCatalogue().addListener(later));
  listeners_.push_back(state_.checks.addListener(later));
  rebuild();
}

// Read from the current list at each call. After a check has been awaited, the ids passed on with
// its result thus no longer include a source deleted in the meantime.
std::vector<std::string> AircraftSourcePage::userSourceIds() const {
  std::vector<std::string> ids;
  for (const AircraftSourceConfig& source : userAircraftSources().value()) ids.push_back(source.id);
  return ids;
}

// Merges changes: however many notifiers fire before the event loop comes round, the first sets
// the flag and the rest return here, so the page is rebuilt once.
void AircraftSourcePage::scheduleRebuild() {
  if (rebuildPending_) return;
  rebuildPending_ = true;
  // A change often comes from a handler of a view that the rebuild replaces:
  // rebuild once that handler has returned.
  QTimer::singleShot(0, this, [this] {
    // Cleared before the rebuild, so a change made while it runs can schedule the next one. The
    // page is the timer's context object, so Qt drops the call if the page is destroyed first.
    rebuildPending_ = false;
    rebuild();
  });
}

void AircraftSourcePage::rebuild() {
  // The widgets are deleted at once, which relies on scheduleRebuild having let their handlers
  // return; calling rebuild straight from a button's handler would destroy that button while it is
  // still in use. The stretch has no widget, and deleting null does nothing.
  while (QLayoutItem* item = sections_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const AircraftSourceCheckState& checks = state_.checks.value();
  const std::optional<std::string> selectedId = selectedUserSourceId().value();

  // The feed's status chip: its issues at a glance; a tap lists its requests.
  if (services_.feedIssues != nullptr) {
    // Without a feed issue log there is no chip, and the page starts with the built-in sources.
    const QString title = common::viewMessage(this, "hmsel_aircraft");
    auto* chip = new common::IssueLogIndicator(*services_.feedIssues, title, content_);
    chip->setObjectName(QStringLiteral("aircraftFeedStatusChip"));
    chip->setOnTap([this, title] {
      platform::runDetached(openAircraftRequestSheet(this, *services_.feedIssues, title));
    });
    sections_->addWidget(chip, 0, Qt::AlignLeft);
  }

  // The built-in sources: the automatic choice and the extra options.
  auto* builtIn = new QWidget(content_);
  builtIn->setObjectName(QStringLiteral("builtInSourcesSection"));
  auto* builtInColumn = new QVBoxLayout(builtIn);
  builtInColumn->setContentsMargins(0, 0, 0, 0);
  builtInColumn->setSpacing(6);
  auto* builtInTitle = new QLabel(common::viewMessage(this, "airplane_source_builtin_section"), builtIn);
  builtInTitle->setFont(platform::ui::Theme::of(this).font(1.05, 700));
  builtInColumn->addWidget(builtInTitle);
  // An empty value has two meanings here: the automatic choice, or a user source being selected.
  // The test in addChoice tells them apart.
  const std::optional<AircraftSourceKind> chosen = selectedId ? std::nullopt : selectedAircraftSourceKind().value();
  const auto addChoice = [&](std::optional<AircraftSourceKind> kind, const QString& label, const QString& name) {
    // With a user source selected, chosen is empty and equals the empty kind of the automatic
    // choice, so comparing kinds alone would mark "auto" as well; testing selectedId first leaves
    // all the built-in choices unmarked.
    const bool isChosen = !selectedId && chosen == kind;
    QString text = (isChosen ? platform::ui::materialIcon("radio_button_checked")
                             : platform::ui::materialIcon("radio_button_unchecked")) +
                   QStringLiteral("  ") + label;
    // The automatic choice has no kind and so no result of its own; an option that has not been
    // checked gets no summary either.
    if (kind) {
      if (const auto result = checks.builtInResults.find(*kind); result != checks.builtInResults.end()) {
        text += QStringLiteral("  ·  ") + aircraftSourceHealthSummary(this, result->second);
      }
    }
    auto* choice = new QPushButton(text, builtIn);
    choice->setObjectName(name);
    choice->setCheckable(true);
    choice->setChecked(isChosen);
    choice->setStyleSheet(QStringLiteral("QPushButton{text-align:left;padding:8px 12px;}"));
    // The kind is captured by value because the click comes long after addChoice has returned.
    connect(choice, &QPushButton::clicked, this, [this, kind] { chooseBuiltIn(kind); });
    builtInColumn->addWidget(choice);
  };
  addChoice(std::nullopt, common::viewMessage(this, "airplane_source_auto"), QStringLiteral("builtInSource_auto"));
  for (const AirplaneSourceOption option : offeredExtraSourceOptions()) {
    // scanSources goes through the same list of options, so the choices offered here are the ones
    // a scan can give a result.
    const AircraftSourceKind kind = airplaneSourceOptionKind(option);
    addChoice(kind, common::viewMessage(this, optionLabelKey(option)),
              QStringLiteral("builtInSource_") + QString::fromUtf8(aircraftSourceKindName(kind).data()));
  }
  sections_->addWidget(builtIn);

  // The scanning flag is a plain value, as a change of checks rebuilds the page. Live data is
  // different: the page does not listen to it, so the section gets the function and the notifiers
  // to follow it by itself.
  sections_->addWidget(new AircraftSourceScanSection({
      .scanning = checks.scanning,
      .onScan = [this] { platform::runDetached(scanSources()); },
      .onStopLiveData = [this] { stopLiveData(); },
      .liveDataActive = services_.liveDataActive,
      .liveDataWatched = services_.liveDataWatched,
  }, content_));

  // The section gets the values as they are now and reports back through callbacks; it is
  // replaced, not updated, when one of them changes. Adding and editing share one editor: no
  // source plus a type starts a new one, an existing source opens that one.
  sections_->addWidget(new UserAircraftSourcesSection({
      .sources = userAircraftSources().value(),
      .selectedId = selectedId,
      .checkingId = checks.checkingUserSourceId,
      .health = checks.userSourceResults,
      .catalogue = user_data::aircraftSourceCatalogue().entries().value(),
      .onAddReceiver = [this] { platform::runDetached(editUserAircraftSource(this, std::nullopt, AirplaneUserSourceType::receiver)); },
      .onAddAggregate = [this] { platform::runDetached(editUserAircraftSource(this, std::nullopt, AirplaneUserSourceType::custom)); },
      .onAddTcpSbs = [this] { platform::runDetached(editUserAircraftSource(this, std::nullopt, AirplaneUserSourceType::tcpSbs)); },
      .onAddCatalogSource = [this] { platform::runDetached(addCatalogAircraftSource()); },
      .onEdit = [this](const AircraftSourceConfig& source) { platform::runDetached(editUserAircraftSource(this, source)); },
      .onDelete = [this](const AircraftSourceConfig& source) { deleteUserAircraftSource(source); },
      .onToggleSelection = [this](const AircraftSourceConfig& source) { toggleUserAircraftSourceSelection(source); },
      .onCheck = [this](const AircraftSourceConfig& source) { platform::runDetached(checkUserAircraftSource(source)); },
  }, content_));
  sections_->addStretch(1);
}

// An empty kind stands for the automatic choice. The view is not changed here; the marks move when
// the notifiers report the new choice.
void AircraftSourcePage::chooseBuiltIn(std::optional<AircraftSourceKind> kind) {
  chooseBuiltInAircraftSource(platform::Preferences::instance(), kind, services_.reloadFeedSettings);
}

void AircraftSourcePage::toggleUserAircraftSourceSelection(const AircraftSourceConfig& source) {
  // Choosing the selected source again turns it off and goes back to the automatic choice. With no
  // user source selected the value is empty and equals no id, so the code goes on to activate the
  // source.
  if (selectedUserSourceId().value() == source.id) {
    chooseBuiltInAircraftSource(platform::Preferences::instance(), std::nullopt, services_.reloadFeedSettings);
    return;
  }
  activateUserAircraftSource(platform::Preferences::instance(), source,
                             user_data::aircraftSourceCatalogue().entries().value(), services_.reloadFeedSettings);
}

void AircraftSourcePage::deleteUserAircraftSource(const AircraftSourceConfig& source) {
  // A copy, because the list in the notifier is changed by saving a new one and not in place.
  std::vector<AircraftSourceConfig> sources = userAircraftSources().value();
  std::erase_if(sources, [&](const AircraftSourceConfig& s) { return s.id == source.id; });
  // Asked before the list is saved, so the answer cannot depend on what saving does to the
  // selection.
  const bool wasSelected = selectedUserSourceId().value() == source.id;
  saveUserAircraftSources(platform::Preferences::instance(), sources, aircraftSourcesEditTimeNow());
  // Falls back to the automatic choice, so the selection does not go on naming a source that is no
  // longer in the list. Deleting a source that was not selected leaves the choice as it is.
  if (wasSelected) {
    chooseBuiltInAircraftSource(platform::Preferences::instance(), std::nullopt, services_.reloadFeedSettings);
  }
}

// The source is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle once it is suspended.
QCoro::Task<> AircraftSourcePage::checkUserAircraftSource(AircraftSourceConfig source) {
  AircraftSourceCheckState checking = state_.checks.value();
  // One check at a time. A scan sets one of these two fields before each check it awaits, so a tap
  // on a single check during a scan is ignored as well.
  if (checking.checkingKind || checking.checkingUserSourceId) co_return;
  checking.checkingUserSourceId = source.id;
  state_.checks.setValue(std::move(checking));
  // The weak pointer is local to the coroutine, so it can still be asked after the page is gone.
  // Members, state_ among them, may be used after the await only once this test has passed.
  const std::weak_ptr<bool> alive = alive_;
  const AircraftSourceHealth health = co_await services_.checkSource(source);
  if (alive.expired()) co_return;
  recordSourceCheckResult(state_, source.id, health, userSourceIds());
  saveSourceCheckResults(state_, platform::Preferences::instance());
}

QCoro::Task<> AircraftSourcePage::scanSources() {
  // The flag is set below before the first await, so a second tap on scan finds it and returns
  // here.
  if (state_.checks.value().scanning) co_return;
  const std::weak_ptr<bool> alive = alive_;
  AircraftSourceCheckState start = state_.checks.value();
  start.scanning = true;
  state_.checks.setValue(std::move(start));
  // The checks run one after another, and each result is recorded as soon as it arrives, so the
  // page fills in while the scan goes on.
  for (const AirplaneSourceOption option : offeredExtraSourceOptions()) {
    const AircraftSourceKind kind = airplaneSourceOptionKind(option);
    // Copied afresh from the notifier each time: the value now holds the results recorded so far,
    // and writing back an older copy would lose them.
    AircraftSourceCheckState next = state_.checks.value();
    next.checkingKind = kind;
    state_.checks.setValue(std::move(next));
    const AircraftSourceHealth health = co_await services_.checkKind(kind);
    if (alive.expired()) co_return;
    recordSourceCheckResult(state_, aircraftSourceKindName(kind), health, userSourceIds());
  }
  for (const AircraftSourceConfig& source : userAircraftSources().value()) {
    // Sources of this type are passed over; the scan makes no check for them and records no
    // result.
    if (source.type == AirplaneUserSourceType::usbRtlSdr) continue;
    AircraftSourceCheckState next = state_.checks.value();
    next.checkingUserSourceId = source.id;
    state_.checks.setValue(std::move(next));
    const AircraftSourceHealth health = co_await services_.checkSource(source);
    if (alive.expired()) co_return;
    recordSourceCheckResult(state_, source.id, health, userSourceIds());
  }
  // Reached when the last check has been recorded. The results are stored once, here; a scan whose
  // page is destroyed on the way has returned earlier, without this save.
  AircraftSourceCheckState done = state_.checks.value();
  done.scanning = false;
  state_.checks.setValue(std::move(done));
  saveSourceCheckResults(state_, platform::Preferences::instance());
}

QCoro::Task<> AircraftSourcePage::addCatalogAircraftSource() {
  const std::weak_ptr<bool> alive = alive_;
  const std::optional<user_data::AircraftSourceCatalogEntry> entry = co_await pickAircraftSourceFromCatalogue(this);
  // A cancelled or dismissed picker gives no entry, and nothing is changed.
  if (!entry || alive.expired()) co_return;
  // The id follows from the catalogue's own: sourceId "abc" always gives "catalog_abc". Adding the
  // same entry twice therefore meets the first one in the search below.
  const std::string id = "catalog_" + entry->sourceId;
  const std::vector<AircraftSourceConfig>& sources = userAircraftSources().value();
  // An entry already in the list is not added again, and its stored settings stay as they are. The
  // user is told so, and the existing source is activated unless it is already the selected one.
  if (const auto existing = std::ranges::find(sources, id, &AircraftSourceConfig::id); existing != sources.end()) {
    common::showSnackMessage(this, common::viewMessage(this, "airplane_catalog_already_added", {{"name", entry->name}}));
    if (selectedUserSourceId().value() != id) {
      activateUserAircraftSource(platform::Preferences::instance(), *existing,
                                 user_data::aircraftSourceCatalogue().entries().value(), services_.reloadFeedSettings);
    }
    co_return;
  }
  std::optional<std::string> key;
  // The key is asked for before anything is saved, so cancelling this dialog leaves the list and
  // the selection untouched. An entry that needs no key is added with an empty one.
  if (entry->requiresKey) {
    key = co_await promptCatalogSourceKey(this, *entry);
    if (!key || alive.expired()) co_return;
  }
  const AircraftSourceConfig added{.id = id,
                                   .name = entry->name,
                                   .type = AirplaneUserSourceType::catalog,
                                   .url = entry->urlTemplate,
                                   .catalogId = entry->sourceId,
                                   .apiKey = key};
  // Read again after the dialogs, so changes made to the list while they were open are kept.
  std::vector<AircraftSourceConfig> next = userAircraftSources().value();
  next.push_back(added);
  // Saved first, so the list already contains the source when it becomes the selected one.
  saveUserAircraftSources(platform::Preferences::instance(), next, aircraftSourcesEditTimeNow());
  activateUserAircraftSource(platform::Preferences::instance(), added,
                             user_data::aircraftSourceCatalogue().entries().value(), services_.reloadFeedSettings);
}

void AircraftSourcePage::stopLiveData() {
  // The service may be left empty, in which case there is nothing to call. The message follows the
  // call, so it appears once the service has returned.
  if (services_.stopLiveData) services_.stopLiveData();
  common::showSnackMessage(this, common::viewMessage(this, "airplane_source_live_stopped"));
}

}  // namespace orvane::aerospace
