/*
 * Keeps the offline flow's bottom sheet in line with the step in the shared OfflineFlowState. The
 * views' callbacks and the free functions write that step; the sheet's listener then builds the
 * matching view or, at step none, takes the sheet down. One sheet at a time sits in a static slot,
 * so the free functions can open and remove it without being handed a pointer. A download runs as
 * a detached coroutine that can outlive the sheet, so it looks for the sheet again after waiting.
 * The selected region and history entry have to be written before the step, because the step
 * change builds the view from them.
 */
#include "user_data/offline_regions/ui/offline_flow_sheet.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/engines/core/offline_pack_job.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "map/state/home_map_obstructions.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/log.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/theme.h"
#include "user_data/offline_regions/offline_flow_state.h"
#include "user_data/offline_regions/offline_region_history.h"
#include "user_data/offline_regions/offline_summary_sheet_height.h"
#include "user_data/offline_regions/ui/offline_area_picker_view.h"
#include "user_data/offline_regions/ui/offline_download_control.h"
#include "user_data/offline_regions/ui/offline_download_run.h"
#include "user_data/offline_regions/ui/offline_downloading_view.h"
#include "user_data/offline_regions/ui/offline_summary_view.h"
#include "user_data/offline_regions/ui/ports.h"

namespace orvane::user_data {
namespace {

constexpr int kMaxSheetWidth = 640;
constexpr int kHandleHeight = 22;
constexpr const char* kSelectedRegionOwner = "offline_selected_region";
constexpr const char* kSheetObstructionOwner = "offline_flow_sheet";

// The open sheet and its place in the overlay. The QPointers turn null when Qt destroys the
// widgets by another route, such as with their window, so a dead sheet reads as none open.
struct SheetSlot {
  platform::ui::OverlayEntry entry;
  QPointer<OfflineFlowSheet> sheet;
  QPointer<platform::ui::OverlayHost> overlay;
};

SheetSlot& sheetSlot() {
  static SheetSlot slot;
  return slot;
}

OfflineFlowState& flow() { return OfflineFlowState::instance(); }

// The port's function may be unset, and then nothing is shown. The task is detached, so callers go
// on without waiting for the coverage.
void showCoverage() {
  const auto& port = offlineRegionsCoveragePort.get();
  if (port.showOfflineElevationCoverage) platform::runDetached(port.showOfflineElevationCoverage());
}

void hideCoverage() {
  const auto& port = offlineRegionsCoveragePort.get();
  if (port.hideOfflineCoverage) port.hideOfflineCoverage();
}

}  // namespace

OfflineFlowSheet::OfflineFlowSheet(QWidget* parent)
    : QWidget(parent),
      animation_({.duration = std::chrono::milliseconds(240)}),
      layout_(new QVBoxLayout(this)) {
  setObjectName("offline_flow_sheet");
  setAttribute(Qt::WA_StyledBackground);
  layout_->setContentsMargins(16, kHandleHeight, 16, 12);
  // The sheet's height is the step's, whatever its view would like.
  layout_->setSizeConstraint(QLayout::SetNoConstraint);
  auto* effect = new QGraphicsOpacityEffect(this);
  effect->setOpacity(1);
  setGraphicsEffect(effect);
  animation_.setValue(1);
  // A one-shot request from reopenOfflineDownload(): it is cleared as it is used, so the next
  // ordinary opening appears in place at value 1 instead of sliding in from 0.
  if (flow().slideInOnNextOpen) {
    flow().slideInOnNextOpen = false;
    animation_.setValue(0);
    animation_.forward();
  }
  animationListener_ = animation_.addListener([this] { relayout(); });
  stepListener_ = flow().offlineFlowStep.addListener([this] { onStep(); });
  // The sheet's position and size derive from its host, so the host's resizes have to reach
  // relayout() through the event filter.
  if (parent != nullptr) parent->installEventFilter(this);
  updateSelectedRegionOverlay();
  rebuild();
  loadSummarySheetHeight();
}

OfflineFlowSheet::~OfflineFlowSheet() {
  *alive_ = false;
  // Undoes the registration made in relayout(); otherwise the map would go on keeping clear of a
  // sheet that is gone.
  map::homeMapObstructions().unregisterFloatingPanel(kSheetObstructionOwner);
}

// Without a host the sheet's own height stands in, but at least 600: a 480 high sheet is measured
// against 600.
double OfflineFlowSheet::hostHeight() const {
  return parentWidget() != nullptr ? parentWidget()->height() : std::max(height(), 600);
}

// The height comes from the step, the dragged height and the saved summary height together. The
// width fills the host up to the limit: a host 400 wide gives 400, one 1000 wide gives 640.
QSize OfflineFlowSheet::sizeHint() const {
  const double screen = hostHeight();
  const double h = offlineSheetHeight(flow().offlineFlowStep.value(), draggedHeight_, savedSummarySheetHeight(), screen);
  const int hostWidth = parentWidget() != nullptr ? parentWidget()->width() : kMaxSheetWidth;
  return {std::min(kMaxSheetWidth, hostWidth), static_cast<int>(h)};
}

// Centres the sheet on the host's bottom edge and applies the slide for the current animation
// value. In a host of 1000 x 800, a 640 x 400 sheet rests at x = (1000 - 640) / 2 = 180 and y =
// 800 - 400 = 400. Runs on each animation tick, host resize, drag and rebuild.
void OfflineFlowSheet::relayout() {
  const double a = animation_.value();
  const QSize size = sizeHint();
  const double screenWidth = parentWidget() != nullptr ? parentWidget()->width() : size.width();
  const OfflineSheetSlide slide = offlineSheetSlide(a, screenWidth, hostHeight());
  if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect())) effect->setOpacity(slide.opacity);
  if (parentWidget() != nullptr) {
    const int x = (parentWidget()->width() - size.width()) / 2;
    const int y = parentWidget()->height() - size.height();
    // Scaled about its top-left corner and moved up and left while it slides in.
    const QSize scaled(static_cast<int>(size.width() * slide.scale), static_cast<int>(size.height() * slide.scale));
    setGeometry(QRect(QPoint(x + static_cast<int>(slide.dx), y + static_cast<int>(slide.dy)), slide.scale < 1 ? scaled : size));
    // The map keeps the frame and its focusing clear of the sheet.
    const QPoint left = parentWidget()->mapToGlobal(QPoint(x, 0));
    // The resting height and span are registered, not the scaled ones, so the space the map keeps
    // clear stays steady during the slide. The span is in global screen coordinates.
    map::homeMapObstructions().registerFloatingPanel(
        kSheetObstructionOwner, size.height(),
        map::HomeMapObstructions::ScreenSpan{static_cast<double>(left.x()), static_cast<double>(left.x() + size.width())});
  }
}

bool OfflineFlowSheet::eventFilter(QObject* watched, QEvent* event) {
  // Only reacts to the resize; the event is still passed on, so the host handles it as usual.
  if (watched == parentWidget() && event->type() == QEvent::Resize) relayout();
  return QWidget::eventFilter(watched, event);
}

void OfflineFlowSheet::paintEvent(QPaintEvent*) {
  const auto& colours = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // The half-pixel inset puts the 1 px border on pixel centres, which keeps it sharp. The bottom
  // lies 12 px below the widget, so the lower border is clipped and the sheet seems to run on past
  // the host's edge.
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, 12), 16, 16);
  painter.fillPath(path, colours.background);
  painter.setPen(QPen(colours.border, 1));
  painter.drawPath(path);
  // The drag handle.
  painter.setPen(Qt::NoPen);
  QColor handle = colours.dimText;
  handle.setAlphaF(0.5);
  painter.setBrush(handle);
  // A 40 x 5 bar centred across the sheet: at width 640 it spans x 300 to 340. At y 8 to 13 it
  // lies inside the 22 px strip that accepts a drag.
  painter.drawRoundedRect(QRectF(width() / 2.0 - 20, 8, 40, 5), 2.5, 2.5);
}

void OfflineFlowSheet::mousePressEvent(QMouseEvent* event) {
  // A press below the handle strip leaves dragStartY_ empty, which makes the move and release
  // handlers ignore the gesture. The position is global because the sheet's top edge moves during
  // the drag and would shift a local y.
  if (event->position().y() <= kHandleHeight) dragStartY_ = event->globalPosition().y();
}

void OfflineFlowSheet::mouseMoveEvent(QMouseEvent* event) {
  if (!dragStartY_) return;
  const double y = event->globalPosition().y();
  dragHandle(y - *dragStartY_);
  // The start moves along with the pointer, so each event hands on just its own increment: a press
  // at 500 followed by moves to 490 and 470 gives -10 and then -20.
  dragStartY_ = y;
}

void OfflineFlowSheet::mouseReleaseEvent(QMouseEvent*) {
  if (!dragStartY_) return;
  dragStartY_.reset();
  endHandleDrag();
}

// Applies the increment to the height in effect now, so a first drag carries on from the step's or
// the saved height without a jump. The result is stored in draggedHeight_, which sizeHint() reads
// in relayout().
void OfflineFlowSheet::dragHandle(double dy) {
  const double screen = hostHeight();
  const double current =
      offlineSheetHeight(flow().offlineFlowStep.value(), draggedHeight_, savedSummarySheetHeight(), screen);
  draggedHeight_ = draggedOfflineSheetHeight(current, dy, screen);
  relayout();
}

void OfflineFlowSheet::endHandleDrag() {
  // Only the summary's height is kept beyond the step. A height dragged in another step lasts
  // until onStep() clears it.
  if (flow().offlineFlowStep.value() == OfflineFlowStep::summary && draggedHeight_) saveSummarySheetHeight(*draggedHeight_);
}

// Reacts to a changed step. At none it returns right after the removal, so a sheet that has left
// its slot builds no further view.
void OfflineFlowSheet::onStep() {
  if (flow().offlineFlowStep.value() == OfflineFlowStep::none) {
    hideCoverage();
    removeSelectedRegionOverlay();
    removeOfflineFlowSheet();
    return;
  }
  // A dragged height belongs to the step it was dragged in; left in place, it would override the
  // next step's own height.
  draggedHeight_.reset();
  updateSelectedRegionOverlay();
  rebuild();
}

// The area is drawn in the two steps that follow its confirmation. While an area is still being
// chosen, or with no region set, an earlier drawing is taken away.
void OfflineFlowSheet::updateSelectedRegionOverlay() {
  const OfflineFlowStep step = flow().offlineFlowStep.value();
  const auto& region = flow().offlineSelectedRegion.value();
  if (region && (step == OfflineFlowStep::summary || step == OfflineFlowStep::downloading)) {
    drawSelectedRegionOverlay(*region);
  } else {
    removeSelectedRegionOverlay();
  }
}

void OfflineFlowSheet::rebuild() {
  const OfflineFlowStep step = flow().offlineFlowStep.value();
  if (stepView_ != nullptr) {
    stepView_->hide();
    // The rebuild can be started by a callback of this very view, such as its back button, so the
    // view has to survive until control returns to the event loop. Hiding it first keeps it from
    // showing beside its successor.
    stepView_->deleteLater();
    stepView_ = nullptr;
  }
  builtStep_ = step;
  // The callbacks handed to the views test this pointer, so one that fires after the sheet is
  // destroyed does nothing.
  QPointer<OfflineFlowSheet> self(this);
  switch (step) {
    case OfflineFlowStep::none: break;
    case OfflineFlowStep::selectRegion:
      stepView_ = new OfflineAreaPickerView(
          {.confirm = [self] { if (self) platform::runDetached(self->confirmFramedArea()); },
           .close = [] { closeOfflineFlow(); },
           .historyRow = [self](const OfflineRegionHistoryEntry& entry) { if (self) self->openHistoryEntry(entry); }},
          this);
      break;
    case OfflineFlowStep::summary:
      stepView_ = new OfflineSummaryView(
          flow().offlineSelectedRegion.value(), historyEntry_,
          {.back = [] { OfflineFlowState::instance().offlineFlowStep.setValue(OfflineFlowStep::selectRegion); },
           .download = [self](const OfflineContentSelection& s) {
             if (self) self->startOfflineDownload(s.overviewMaps, s.detailMaps, s.detailMarkersOnly, s.elevation,
                                                  s.lightPollution, s.markers);
           }},
          this);
      break;
    case OfflineFlowStep::downloading:
      // With an error text this view shows the failure instead of the progress, so runDownload()
      // only has to set errorText_ and rebuild.
      stepView_ = new OfflineDownloadingView(
          errorText_, [] { closeOfflineFlow(); }, [self] { if (self) self->stopAndReturnToSummary(); },
          [self] { if (self) platform::runDetached(self->minimiseOfflineFlow()); }, this);
      break;
  }
  if (stepView_ != nullptr) {
    layout_->addWidget(stepView_, 1);
    stepView_->show();
  }
  // The new step may have another height, and in the constructor this call gives the sheet its
  // first geometry.
  relayout();
}

// Records the area in the history, switches to the downloading step and starts the download
// without waiting for it. Without a selected region nothing happens. The light pollution choice
// goes to the download but is not part of the history record.
void OfflineFlowSheet::startOfflineDownload(bool overviewMaps, bool detailMaps, bool detailMarkersOnly, bool elevation,
                                            bool lightPollution, bool markers) {
  const std::optional<OfflineRegion> region = flow().offlineSelectedRegion.value();
  if (!region) return;
  try {
    addOfflineRegionHistory(*region, overviewMaps, detailMaps, detailMarkersOnly, elevation, markers);
  } catch (const std::exception& error) {
    // The download starts even when the history cannot be written.
    platform::logLine(std::string("[offline] history not written: ") + error.what());
  }
  errorText_.reset();
  // When the step is already downloading, setting it again is no change of step, so a view still
  // showing the previous error is replaced here.
  if (flow().offlineFlowStep.value() == OfflineFlowStep::downloading) rebuild();
  flow().offlineFlowStep.setValue(OfflineFlowStep::downloading);
  platform::runDetached(runDownload(*region, overviewMaps, detailMaps, detailMarkersOnly, elevation, lightPollution, markers));
}

// The arguments are taken by value because the caller returns while the download is still running,
// and references would dangle after the first wait. A failure is shown in the sheet; a
// cancellation closes the flow if it is still at the downloading step; for other outcomes nothing
// is done here.
QCoro::Task<> OfflineFlowSheet::runDownload(OfflineRegion region, bool overviewMaps, bool detailMaps,
                                            bool detailMarkersOnly, bool elevation, bool lightPollution, bool markers) {
  const map::OfflineDownloadRequest request{.overview = overviewMaps, .detail = detailMaps,
                                            .detailNearMarkersOnly = detailMarkersOnly};
  std::weak_ptr<bool> alive = alive_;
  QPointer<OfflineFlowSheet> self(this);
  const OfflineDownloadOutcome outcome = co_await runOfflineDownload(region, request, elevation, lightPollution, markers);
  if (outcome.kind == OfflineDownloadOutcome::Kind::failed) {
    // The sheet may have been minimised or closed during the wait, which leaves no view to carry
    // the error.
    if (alive.expired() || self == nullptr) co_return;
    self->errorText_ = outcome.noConnection ? common::viewMessage(self, "error_no_connection")
                                                        : QString::fromStdString(outcome.error);
    // The failure does not change the step, so no listener would swap the progress for the error
    // text.
    self->rebuild();
  } else if (outcome.kind == OfflineDownloadOutcome::Kind::cancelled &&
             flow().offlineFlowStep.value() == OfflineFlowStep::downloading) {
    closeOfflineFlow();
  }
}

void OfflineFlowSheet::stopAndReturnToSummary() {
  // The step has to leave downloading before the stop: runDownload() closes the whole flow when it
  // sees a cancellation at the downloading step, and the user would lose the summary.
  flow().offlineFlowStep.setValue(OfflineFlowStep::summary);
  stopOfflineDownload();
}

void OfflineFlowSheet::showOfflineSummary(const OfflineRegion& region) {
  // The region goes first, since the step's listener reads it for both the summary view and the
  // overlay on the map.
  flow().offlineSelectedRegion.setValue(region);
  flow().offlineFlowStep.setValue(OfflineFlowStep::summary);
}

void OfflineFlowSheet::openHistoryEntry(const OfflineRegionHistoryEntry& entry) {
  platform::runDetached(focusOfflineRegion(entry.region));
  // Set before the step changes, because rebuild() hands it to the summary view.
  historyEntry_ = entry;
  showOfflineSummary(entry.region);
}

// Takes the framed area to the summary. With no frame, or an invalid region, a message is shown
// and the step stays as it is.
QCoro::Task<> OfflineFlowSheet::confirmFramedArea() {
  QPointer<OfflineFlowSheet> self(this);
  const std::optional<OfflineRegion> region = flow().areaFrameRegion.value();
  if (self == nullptr) co_return;
  if (region && isValidOfflineRegion(*region)) {
    // A newly framed area must not open its summary with the history entry chosen earlier.
    self->historyEntry_.reset();
    self->showOfflineSummary(*region);
  } else {
    common::showSnackMessage(self, common::viewMessage(self, "hmprefs_offline_map_no_area"));
  }
}

// Plays the slide backwards and collapses the flow once it has ended; collapsing at once would
// remove the sheet before the slide could be seen.
QCoro::Task<> OfflineFlowSheet::minimiseOfflineFlow() {
  QPointer<OfflineFlowSheet> self(this);
  platform::Completer<void> dismissed;
  // Registered before reverse() so that the end of the slide cannot be missed. The handle stays in
  // the coroutine across the wait, and the isCompleted() test stops a second dismissal from
  // completing twice.
  auto handle = animation_.addStatusListener([dismissed](platform::ui::AnimationStatus status) {
    if (status == platform::ui::AnimationStatus::dismissed && !dismissed.isCompleted()) dismissed.complete();
  });
  animation_.reverse();
  co_await dismissed;
  if (self != nullptr) collapseOfflineFlowToChip();
}

void enterOfflineFlow(const QWidget* context) {
  flow().offlineSelectedRegion.setValue(std::nullopt);
  // Set before the sheet is opened, because the constructor builds its view from the current step.
  // A sheet that is already open follows through its listener.
  flow().offlineFlowStep.setValue(OfflineFlowStep::selectRegion);
  showCoverage();
  if (currentOfflineFlowSheet() == nullptr) openOfflineFlowSheet(platform::ui::OverlayHost::rootOf(context));
}

// Repeats the cleanup that onStep() does, since that listener exists only while a sheet is open,
// and also clears the region and the chip. It does not itself stop a running download.
void closeOfflineFlow() {
  flow().offlineFlowStep.setValue(OfflineFlowStep::none);
  flow().offlineSelectedRegion.setValue(std::nullopt);
  hideCoverage();
  removeSelectedRegionOverlay();
  removeOfflineFlowSheet();
  hideOfflineDownloadChip();
}

// Unlike closeOfflineFlow(), this keeps the selected region, so a sheet reopened from the chip can
// draw the area again.
void collapseOfflineFlowToChip() {
  flow().offlineDownloadChipVisible.setValue(true);
  flow().offlineFlowStep.setValue(OfflineFlowStep::none);
  hideCoverage();
  removeSelectedRegionOverlay();
  removeOfflineFlowSheet();
}

// An open sheet is returned whatever `overlay` is; with none open, a null overlay gives null.
OfflineFlowSheet* openOfflineFlowSheet(platform::ui::OverlayHost* overlay) {
  SheetSlot& slot = sheetSlot();
  if (slot.sheet != nullptr) return slot.sheet;
  if (overlay == nullptr) return nullptr;
  auto* sheet = new OfflineFlowSheet(overlay);
  slot.entry = overlay->insert(sheet, platform::ui::OverlayPlacement::aligned(Qt::AlignBottom | Qt::AlignHCenter));
  slot.sheet = sheet;
  slot.overlay = overlay;
  sheet->show();
  return sheet;
}

void removeOfflineFlowSheet() {
  SheetSlot& slot = sheetSlot();
  slot.entry.remove();
  // Emptying the slot lets the next opening build a fresh sheet without waiting for the old widget
  // to be destroyed.
  slot.entry = {};
  slot.sheet = nullptr;
  slot.overlay = nullptr;
}

OfflineFlowSheet* currentOfflineFlowSheet() { return sheetSlot().sheet; }

void hideOfflineDownloadChip() { flow().offlineDownloadChipVisible.setValue(false); }

void reopenOfflineDownload(const QWidget* context) {
  hideOfflineDownloadChip();
  platform::ui::OverlayHost* overlay = platform::ui::OverlayHost::rootOf(context);
  flow().offlineFlowStep.setValue(OfflineFlowStep::downloading);
  showCoverage();
  if (currentOfflineFlowSheet() == nullptr) {
    // Set only when a new sheet is about to be built, as its constructor is what uses up the flag.
    flow().slideInOnNextOpen = true;
    openOfflineFlowSheet(overlay);
  }
}

void drawSelectedRegionOverlay(const OfflineRegion& region) {
  const QColor accent = platform::ui::Theme::application().colors().accent;
  // The stroke is forced opaque and the fill keeps its colour under a new alpha: an accent of
  // 0xFF3366CC gives the stroke 0xFF3366CC and the fill 0x143366CC.
  const std::uint32_t stroke = accent.rgba() | 0xFF000000u;
  // The accent at opacity 0.08 (alpha round(0.08 x 255) = 20).
  const std::uint32_t fill = (stroke & 0x00FFFFFFu) | (20u << 24);
  map::MapPolygon shape{.id = kSelectedRegionOwner,
                        .outerRing = {{region.north, region.west}, {region.north, region.east},
                                      {region.south, region.east}, {region.south, region.west}},
                        .strokeColour = stroke,
                        .strokeWidth = 3,
                        .fillColour = fill,
                        .drawingOrder = 905};
  map::homeMapItems().setOverlayShapes(kSelectedRegionOwner, {}, {std::move(shape)});
}

void removeSelectedRegionOverlay() { map::homeMapItems().removeOverlayShapes(kSelectedRegionOwner); }

QCoro::Task<> focusOfflineRegion(OfflineRegion region) {
  if (const auto& fit = flow().areaFrameFitHook) {
    co_await fit(region);
    co_return;
  }
  co_await flyToOfflineRegion(region);
}

// Aims at the middle of the bounds: north 48, south 46, east 10 and west 8 give 47, 9. The task
// ends once the move has been requested, not when the camera arrives.
QCoro::Task<> flyToOfflineRegion(OfflineRegion region) {
  map::homeMapCamera().moveCamera(
      {.target = common::GeoPoint{(region.north + region.south) / 2, (region.east + region.west) / 2},
       .zoom = offlineRegionZoom(region),
       .animate = true});
  co_return;
}

}  // namespace orvane::user_data
