/*
 * Shows a full-window preview of one landmark shot, where the user can shift the time and change
 * the focal length before opening it. showServerPlanPreview() notes the pinned planning time, sets
 * the shot's time and awaits the dialog. The dialog passes time changes on through the shared
 * planning time, and rebuilds its viewfinder only for a new focal length. It closes with the
 * chosen time in milliseconds, or with null; any result but an integer puts the noted planning
 * time back. previewAndApplyServerPlanShot() adds the step of handing a chosen time to the page.
 */
#include "user_data/landmark_plans/ui/plan_preview_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

#include "common/context/planning_context.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/thin_scroll_bars.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "platform/ui/dialog_route.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "user_data/landmark_plans/core/server_shot_plan.h"
#include "user_data/landmark_plans/ports.h"
#include "user_data/lists/ui/focal_length_chip.h"
#include "user_data/lists/ui/preview_time_control.h"

namespace orvane::user_data {
namespace {

constexpr int kEdgeGap = 4;
constexpr int kBottomGap = 6;
constexpr int kWindowInset = 8;

// Rounds to whole numbers, and the result also names the chips and goes into the viewfinder key.
// Two lengths that round alike, such as 23.6 and 24, would count as the same there.
QString focalText(double focalLength) { return QString::number(static_cast<long long>(std::lround(focalLength))); }

// What stands in for the viewfinder when this build has none.
QWidget* unavailableViewfinder(QWidget* parent) {
  auto* label = new QLabel(common::viewMessage(parent, "front_page_card_unavailable"), parent);
  label->setObjectName(QStringLiteral("planPreviewUnavailable"));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: white; background: black; padding: 24px;"));
  return label;
}

// The default presenter: pushes the dialog on the navigator found from the context and returns
// what the route was closed with. Having no navigator throws, which showServerPlanPreview()
// handles by restoring the time and rethrowing.
QCoro::Task<nlohmann::json> presentOnRoot(QWidget* context, common::PageBuilder builder) {
  platform::ui::Navigator* navigator = common::appNavigatorOf(context, true);
  if (navigator == nullptr) throw std::logic_error("showServerPlanPreview: no navigator above the view");
  platform::ui::DialogRoute::Options options;
  options.background = Qt::black;
  options.cornerRadius = 14;
  options.enter = {std::chrono::milliseconds(100), platform::ui::curves::easeOut};
  co_return co_await navigator->push(std::make_unique<platform::ui::DialogRoute>(builder(), platform::ui::RouteSettings{},
                                                                                 options));
}

}  // namespace

PlanPreviewDialog::PlanPreviewDialog(ServerPlanShotItem item, QWidget* parent)
    : QWidget(parent), item_(std::move(item)), focalLength_(pickServerPlanFocalLength(item_.plan)) {
  setObjectName(QStringLiteral("planPreviewDialog"));
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("#planPreviewDialog { background: black; }"));
  // The port's hold is optional. What it returns is kept and called in the destructor, so the hold
  // lasts exactly as long as the dialog.
  if (const auto& hold = planPreviewPort.get().holdPreviewOverlays) restoreOverlays_ = hold();
}

void PlanPreviewDialog::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget can be shown more than once; the controls are made only the first time.
  if (bottom_ != nullptr) return;
  // The texts are known once the dialog is shown.
  bottom_ = new QWidget(this);
  bottom_->setObjectName(QStringLiteral("planPreviewControls"));
  bottomColumn_ = new QVBoxLayout(bottom_);
  bottomColumn_->setContentsMargins(0, 0, 0, 0);
  bottomColumn_->setSpacing(6);
  // Children added to a widget that is already visible stay hidden until shown explicitly.
  bottom_->show();

  open_ = new QPushButton(platform::ui::materialQIcon("open_in_new", Qt::white, 18),
                          common::viewMessage(this, "action_open"), this);
  open_->setObjectName(QStringLiteral("planPreviewOpen"));
  open_->setStyleSheet(QStringLiteral("QPushButton { color: white; background: rgba(0,0,0,153); border: none;"
                                      " border-radius: 8px; padding: 8px 16px; }"));
  // Closing with an integer is what marks the shot as opened; the caller takes any other result as
  // a dismissal.
  connect(open_, &QPushButton::clicked, this,
          [this] { common::closeSheetOrPop(this, chosenTime().millisecondsSinceEpoch()); });
  open_->show();
  rebuild();
}

PlanPreviewDialog::~PlanPreviewDialog() {
  if (restoreOverlays_) restoreOverlays_();
}

// Null before the first show and for a length that has no chip.
QPushButton* PlanPreviewDialog::focalChip(double focalLength) const {
  return chipRow_ != nullptr ? chipRow_->findChild<QPushButton*>("previewFocal" + focalText(focalLength)) : nullptr;
}

base::DateTime PlanPreviewDialog::chosenTime() const {
  // The cast comes before the multiplication so that it is done in 64 bits; an offset of 90 s adds
  // 90,000 ms.
  return base::DateTime::fromMillisecondsSinceEpoch(
      item_.shot.time.millisecondsSinceEpoch() + static_cast<std::int64_t>(offsetSeconds_) * 1000, true);
}

// Called by the time control for every step. During a drag the controls are left alone, and the
// planning time alone carries the change to the viewfinder.
void PlanPreviewDialog::changeOffset(int seconds) {
  offsetSeconds_ = std::clamp(seconds, -kPreviewHalfRangeSeconds, kPreviewHalfRangeSeconds);
  if (timeControl_ == nullptr || !timeControl_->slider()->isSliderDown()) rebuild();
  common::setPlanningTime(chosenTime(), false);
}

void PlanPreviewDialog::chooseFocalLength(double focalLength) {
  focalLength_ = focalLength;
  rebuild();
}

void PlanPreviewDialog::rebuild() {
  // Before the first show there are no controls to fill; showEvent() calls again once they exist.
  if (bottom_ == nullptr) return;
  // The key holds all that calls for a new viewfinder. The time offset is left out on purpose, or
  // every slider step would build another one.
  const std::string key = "plan-preview-" + item_.plan.objectId + "-" +
                          std::to_string(item_.shot.time.millisecondsSinceEpoch()) + "-" +
                          focalText(focalLength_).toStdString();
  // A new focal length makes a new viewfinder; a new offset reaches the one
  // there through the planning time.
  if (key != viewfinderKey_ || viewfinder_ == nullptr) {
    viewfinderKey_ = key;
    delete viewfinder_;
    PlanPreviewViewfinder request{.key = key,
                                  .camera = {item_.plan.cameraLat, item_.plan.cameraLng},
                                  .azimuth = item_.plan.azimuth,
                                  .elevation = item_.plan.elevation,
                                  .focalLength = focalLength_,
                                  .cameraHeight = item_.plan.cameraHeight,
                                  .cameraElevation = item_.plan.cameraElevation,
                                  .close = [self = QPointer<PlanPreviewDialog>(this)] {
                                    // The viewfinder may keep this callback longer than the dialog
                                    // lives, hence the guarded pointer. Closing with null counts
                                    // as a dismissal.
                                    if (self) common::closeSheetOrPop(self, nullptr);
                                  }};
    // The builder may be unset or may return null; both cases end in the placeholder label.
    const auto& build = planPreviewPort.get().buildViewfinder;
    viewfinder_ = build ? build(request, this) : nullptr;
    if (viewfinder_ == nullptr) viewfinder_ = unavailableViewfinder(this);
    // setParent() hides the widget, so show() must come after it.
    viewfinder_->setParent(this);
    viewfinder_->setGeometry(rect());
    viewfinder_->show();
    // Goes to the bottom of the stack, or it would cover the controls and the open button.
    viewfinder_->lower();
  }

  // The controls are made anew with the values they show; the old ones go
  // once the event that changed them (their own tap or slide) is over.
  for (QWidget* old : {static_cast<QWidget*>(timeControl_), chipRow_}) {
    // Both are null on the first run.
    if (old == nullptr) continue;
    // Hidden at once because deleteLater() only takes effect later; until then the old control
    // would be drawn along with the new one.
    old->hide();
    bottomColumn_->removeWidget(old);
    old->deleteLater();
  }
  timeControl_ = new PreviewTimeControl({.latitude = item_.plan.cameraLat,
                                         .longitude = item_.plan.cameraLng,
                                         .shotTimeMs = item_.shot.time.millisecondsSinceEpoch(),
                                         .offsetSeconds = offsetSeconds_,
                                         .rangeSeconds = kPreviewHalfRangeSeconds,
                                         .onOffsetChanged = [this](int seconds) { changeOffset(seconds); }},
                                        bottom_);
  bottomColumn_->addWidget(timeControl_);
  // While the slider is dragged it stays (a new one would lose the drag);
  // the pill shows the new time when it is let go.
  connect(timeControl_->slider(), &QAbstractSlider::sliderReleased, this, [this] { rebuild(); });

  auto* scroll = new QScrollArea(bottom_);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  common::useThinScrollBars(scroll);
  scroll->setStyleSheet(QStringLiteral("background: transparent;"));
  auto* chips = new QWidget(scroll);
  auto* row = new QHBoxLayout(chips);
  row->setContentsMargins(8, 0, 8, 0);
  row->setSpacing(6);
  for (const double focal : kPreviewFocalLengths) {
    // The lengths are compared exactly, so a focal length outside the list matches no chip.
    auto* chip = new FocalLengthChip(focal, focal == focalLength_, [this, focal] { chooseFocalLength(focal); }, chips);
    chip->setObjectName("previewFocal" + focalText(focal));
    row->addWidget(chip);
  }
  row->addStretch(1);
  scroll->setWidget(chips);
  // Lets the chip row grow to the full width, where the stretch keeps the chips together at the
  // start.
  scroll->setWidgetResizable(true);
  scroll->setFixedHeight(chips->sizeHint().height() + 4);
  chipRow_ = scroll;
  bottomColumn_->addWidget(chipRow_);
  timeControl_->show();
  chipRow_->show();
  placeOpenButton();
}

// Places both overlays by hand, as the dialog has no layout of its own. Needs the controls and the
// open button to exist, which its callers make sure of.
void PlanPreviewDialog::placeOpenButton() {
  // The children have just been swapped, so the cached size hint must go before it is read.
  bottomColumn_->invalidate();
  const QSize bottomSize(width(), bottomColumn_->sizeHint().height());
  // Anchored to the bottom edge: in a dialog 600 px high, controls of 120 px start at 600 - 6 -
  // 120 = 474.
  bottom_->setGeometry(0, height() - kBottomGap - bottomSize.height(), bottomSize.width(), bottomSize.height());
  bottom_->raise();
  const QSize openSize = open_->sizeHint();
  // The trailing top corner: with a width of 400 and a button of 100, x is 296, or 4 when the
  // layout runs right to left.
  const int x = layoutDirection() == Qt::RightToLeft ? kEdgeGap : width() - kEdgeGap - openSize.width();
  open_->setGeometry(x, kEdgeGap, openSize.width(), openSize.height());
  open_->raise();
}

// A resize can arrive before the first show, when neither the viewfinder nor the controls exist
// yet.
void PlanPreviewDialog::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (viewfinder_ != nullptr) viewfinder_->setGeometry(rect());
  if (bottom_ != nullptr) placeOpenButton();
}

QSize PlanPreviewDialog::sizeHint() const {
  // The dialog fills the window but for a narrow margin.
  const QWidget* area = parentWidget() != nullptr ? parentWidget() : window();
  // Without a parent, window() is the dialog itself, whose size can't serve as its own hint; a
  // fixed size is used instead.
  if (area == nullptr || area == this) return {800, 600};
  // An area of 1000 x 700 gives 984 x 684.
  return area->size() - QSize(2 * kWindowInset, 2 * kWindowInset);
}

QCoro::Task<std::optional<base::DateTime>> showServerPlanPreview(QWidget* context, ServerPlanShotItem item,
                                                                 PlanPreviewPresenter presenter) {
  common::PlanningContext& planning = common::PlanningContext::instance();
  // Must be read before the next line replaces it. It may be empty, and then empty is what gets
  // restored.
  const std::optional<base::DateTime> noted = planning.clock().pinnedTime();
  common::setPlanningTime(item.shot.time, false);
  if (!presenter) presenter = presentOnRoot;
  nlohmann::json result;
  try {
    // The lambda holds its own copy of the item, so each call of the builder can make a complete
    // dialog.
    result = co_await presenter(context, [item] { return new PlanPreviewDialog(item); });
  } catch (...) {
    // A failed presentation must not leave the shot's time set, so the noted one goes back before
    // the error travels on.
    planning.applyPlanningTime(noted);
    throw;
  }
  // On this path the planning time is not restored: it stays at the time the user chose.
  if (result.is_number_integer()) {
    co_return base::DateTime::fromMillisecondsSinceEpoch(result.get<std::int64_t>(), true);
  }
  planning.applyPlanningTime(noted);
  co_return std::nullopt;
}

QCoro::Task<> previewAndApplyServerPlanShot(
    QWidget* page, ServerPlanShotItem item,
    std::function<void(const ServerPlan&, const ServerPlanShot&, base::DateTime)> apply,
    PlanPreviewPresenter presenter) {
  // The page may be destroyed while the preview is open. The guarded pointer turns null then, and
  // apply is skipped.
  const QPointer<QWidget> shown(page);
  // The presenter is moved because it isn't needed again; the item is copied, since apply uses it
  // after the wait.
  const std::optional<base::DateTime> time = co_await showServerPlanPreview(page, item, std::move(presenter));
  if (time && shown && apply) apply(item.plan, item.shot, *time);
}

}  // namespace orvane::user_data
