/*
 * Turns the tab model's state into a row of tiles and connects that row to the page around it.
 * Changed page inputs, new body positions and stored model answers lead to a rebuild, which
 * refreshes the model and then builds the tiles; a stored failure builds the tiles alone. A tapped
 * tile goes through the page's openTool first and falls back to a sheet for the aircraft transit.
 * The body class at the end supplies fresh inputs whenever the page's tab, highlight or panel
 * level changes.
 */
#include "planning/ephemeris/sky_objects/ui/sky_objects_tab_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "planning/ephemeris/sky_objects/core/sky_objects_keys.h"
#include "planning/ephemeris/sky_objects/ports.h"
#include "planning/ephemeris/sky_objects/ui/transit_windows_button.h"
#include "planning/ephemeris/transit_preview/aircraft_sheet_header_hook.h"
#include "planning/ephemeris/transit_preview/ports.h"
#include "planning/ephemeris/ephemeris_page_context.h"
#include "planning/ephemeris/ui/ephemeris_tile.h"
#include "platform/core/async.h"
#include "platform/core/listenable.h"

namespace orvane::planning::ephemeris {
namespace {

// The day is that of the selected zone, not of UTC: 23:30 UTC on 5 March gives "3/6" in a zone
// nine hours ahead. Neither number is padded with a zero.
std::string monthSlashDay(const base::DateTime& utc) {
  const base::ZonedDateTime z = platform::toSelectedTimeZone(utc);
  return std::to_string(z.month()) + "/" + std::to_string(z.day());
}

}  // namespace

// A failure must not queue a full rebuild: the model has cleared its key by then, so a refresh
// would start the same request again at once and a lasting failure would loop. An answer may,
// because its key still stands and the refresh finds nothing to do.
SkyObjectsTabView::SkyObjectsTabView(SkyObjectsTabPageInputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)),
      model_(std::make_unique<SkyObjectsTabModel>([this] { scheduleRebuild(); }, [this] { queuedTiles_.schedule(); })) {
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  // The stretch stays last and takes the spare height, so the row put in at index 0 keeps to the
  // top.
  layout_->addStretch(1);
  planningListener_ =
      common::PlanningContext::instance().skyBodyPositions().addListener([this] { scheduleRebuild(); });
  rebuild();
}

SkyObjectsTabView::~SkyObjectsTabView() = default;

void SkyObjectsTabView::setPageInputs(SkyObjectsTabPageInputs inputs) {
  inputs_ = std::move(inputs);
  rebuild();
}

void SkyObjectsTabView::scheduleRebuild() {
  queuedRebuild_.schedule();
}

// An unset openTool counts as a refusal. A refused tool other than the aircraft transit does
// nothing.
void SkyObjectsTabView::open(AerospaceTool tool) {
  if (inputs_.openTool && inputs_.openTool(tool)) return;
  if (tool == AerospaceTool::airplaneTransit) openAircraftTransitSheet();
}

namespace {

// The sheet stands in for the aircraft transit tool's full-screen card:
// while it is open the header slot builds the preview pane.
QCoro::Task<> showAircraftTransitSheet(QWidget* context) {
  // The hook is told before the sheet is built, because the builder asks it for the header; what
  // it returned is kept across the wait to end this same view afterwards.
  const std::shared_ptr<const AircraftSheetHeaderBuilder> own = AircraftSheetHeaderHook::instance().viewStarted(false);
  common::widgets::SheetBuilder builder = [] {
    const SkyTargetKinds kinds{SkyTargetKind::sun, SkyTargetKind::moon, SkyTargetKind::sundog, SkyTargetKind::rainbow};
    auto* sheet = new QWidget;
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(16, 8, 16, 16);
    // The header actions: for staff, the corridor transit windows.
    auto* actions = new QHBoxLayout();
    actions->addStretch(1);
    actions->addWidget(new TransitWindowsButton(sheet));
    column->addLayout(actions);
    if (QWidget* header = AircraftSheetHeaderHook::instance().buildHeader(sheet, kinds, {})) {
      header->setObjectName("aircraftSheetHeader");
      column->addWidget(header);
      column->addSpacing(10);
    }
    column->addStretch(1);
    sheet->setMinimumHeight(420);
    return sheet;
  };
  co_await common::widgets::showAppBottomSheet(context, std::move(builder));
  AircraftSheetHeaderHook::instance().viewDisposed(own);
}

}  // namespace

void SkyObjectsTabView::openAircraftTransitSheet() { platform::runDetached(showAircraftTransitSheet(this)); }

void SkyObjectsTabView::rebuild() {
  const common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
  model_->refresh(positions.latitude(), positions.longitude());
  buildTiles();
}

void SkyObjectsTabView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (tilesPending_) buildTiles();
}

void SkyObjectsTabView::buildTiles() {
  // The messages are dereferenced below, so without a localization scope the build is put off
  // until showEvent. The flag is set afresh on each call, so a later build that succeeds cancels
  // the pending one.
  tilesPending_ = common::LocalizationScope::nearest(this) == nullptr;
  if (tilesPending_) return;
  const common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
  AerospaceTileInputs tiles;
  tiles.passesAvailable = SkyObjectsTabModel::passesAvailable();
  tiles.launchesAvailable = SkyObjectsTabModel::launchesAvailable();
  // Until the positions are computed the bodies count as down.
  const double sunAltitude = positions.valid() ? positions.numbers().sunAltitude : -90;
  const double moonAltitude = positions.valid() ? positions.numbers().moonAltitude : -90;
  tiles.aircraftSubtitleKey = aircraftTransitSubtitleKey(sunAltitude, moonAltitude);
  const auto& preview = transitPreviewServicesPort.get();
  liveAircraft_.setValue(preview.liveAircraftLayerOn && preview.liveAircraftLayerOn());
  tiles.liveAircraft = &liveAircraft_;
  tiles.describeLaunch = skyObjectsAerospacePort.get().describeLaunch;
  tiles.monthSlashDay = monthSlashDay;
  tiles.open = [this](AerospaceTool tool) { open(tool); };
  std::vector<EphemerisTile> built =
      aerospaceTiles(model_->state(), tiles, *common::appMessagesOf(this), *common::appLocalizationsOf(this));
  // A new row for every build: the row lays its tiles out when it is sized.
  if (row_) {
    layout_->removeWidget(row_);
    // Hidden at once so that the old and new rows do not show together. Deletion waits for the
    // event loop, since a tap on the old row can change the page's values and so start this build
    // from inside the row's own handler.
    row_->hide();
    row_->deleteLater();
  }
  row_ = new EphemerisTileRow(std::move(built), inputs_.highlightedKey, inputs_.panelLevel, this);
  layout_->insertWidget(0, row_);
  row_->show();
}

namespace {

constexpr int kSkyObjectsTab = 3;

SkyObjectsTabPageInputs pageInputs(EphemerisPageContext& page) {
  SkyObjectsTabPageInputs inputs;
  inputs.highlightedKey =
      page.currentTab().value() == kSkyObjectsTab ? page.highlightedSection().value() : std::nullopt;
  inputs.panelLevel = page.panelLevel().value();
  std::shared_ptr<const bool> alive = page.aliveFlag();
  inputs.openTool = [&page, alive](AerospaceTool tool) {
    // Once the page is gone its reference must not be touched; true counts the tap as handled, so
    // the tab opens no sheet for it.
    if (!*alive) return true;
    switch (tool) {
      case AerospaceTool::stationPasses: page.openTool(EmbedKind::stationPasses); return true;
      case AerospaceTool::stationTransits: page.openTool(EmbedKind::stationTransits); return true;
      case AerospaceTool::rocketLaunches: page.openTool(EmbedKind::rocketLaunches); return true;
      // No aircraft transit planner in this build: the tab opens the preview pane's sheet itself.
      case AerospaceTool::airplaneTransit: return false;
    }
    return false;
  };
  return inputs;
}

class SkyObjectsTabBody : public SkyObjectsTabView {
 public:
  SkyObjectsTabBody(EphemerisPageContext& page, QWidget* parent)
      : SkyObjectsTabView(pageInputs(page), parent), page_(page) {
    // page_ is a reference read again on each change, so the page must outlive this body.
    const auto follow = [this] { setPageInputs(pageInputs(page_)); };
    listener_ = platform::listenToAll({&page.currentTab(), &page.highlightedSection(), &page.panelLevel()}, follow);
  }

 private:
  EphemerisPageContext& page_;
  platform::ListenerHandle listener_;
};

}  // namespace

// The parent owns the body; with a null parent the caller does.
QWidget* buildSkyObjectsTabBody(EphemerisPageContext& page, QWidget* parent) {
  return new SkyObjectsTabBody(page, parent);
}

}  // namespace orvane::planning::ephemeris
