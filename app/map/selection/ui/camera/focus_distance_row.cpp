/*
 * Shows the focus distance and turns taps and slider drags into changes of the shared camera
 * state. The row keeps a copy of what it shows in state_, which its owner replaces through
 * setState(); the chips and the slider write to the shared state and don't alter that copy
 * themselves. A drag runs through dragStart(), dragMove() and dragEnd(), and each position is
 * applied to the distance held at its start.
 */
#include "map/selection/ui/camera/focus_distance_row.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/wrap_layout.h"
#include "map/overlays/camera_focus_distance.h"
#include "map/pins/core/depth_of_field.h"
#include "map/pins/ui/chips_and_toggle_row.h"
#include "map/pins/ui/details_toggle_button.h"
#include "map/pins/ui/option_chip.h"
#include "map/pins/ui/zoom_map_to_distance.h"
#include "map/state/home_map_camera_helpers.h"
#include "map/state/home_map_camera_state.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {
QString qs(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

FocusDistanceRow::FocusDistanceRow(FocusDistanceRowState state, std::function<void()> onToggleDetails,
                                   QWidget* parent)
    : QWidget(parent), state_(state) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);

  auto* head = new QHBoxLayout;
  label_ = new QLabel(this);
  value_ = new QPushButton(this);
  value_->setObjectName("focusDistanceValue");
  value_->setFlat(true);
  value_->setCursor(Qt::PointingHandCursor);
  value_->setLayoutDirection(Qt::RightToLeft);  // the zoom icon after the text
  connect(value_, &QPushButton::clicked, this, [this] { zoomMapToDistance(this, state_.focusM); });
  head->addWidget(label_, 1);
  head->addWidget(value_);
  column->addLayout(head);

  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName("focusDistanceSlider");
  // QSlider holds whole numbers, so -1..1 is spread over -1000..1000 and the resting place, 0, is
  // the middle.
  slider_->setRange(-kSliderSteps, kSliderSteps);
  slider_->setValue(0);
  connect(slider_, &QSlider::sliderPressed, this, [this] { dragStart(); });
  // sliderMoved is emitted for a drag by the user and not for setValue(), so putting the slider
  // back in the middle publishes nothing.
  connect(slider_, &QSlider::sliderMoved, this, [this](int v) { dragMove(static_cast<double>(v) / kSliderSteps); });
  connect(slider_, &QSlider::sliderReleased, this, [this] { dragEnd(); });
  column->addWidget(slider_);

  auto* chips = new QWidget;
  auto* wrap = new common::WrapLayout(chips, 8, 6);
  wrap->setContentsMargins(0, 0, 0, 0);
  // The chips read state_ when tapped, not when built, so they act on the latest state the row was
  // given.
  sceneChip_ = new OptionChip({}, [this] { map::setFocusTracksScene(!state_.tracksScene); }, false, chips);
  hyperfocalChip_ = new OptionChip({}, [this] { setCameraFocusDistance(state_.hyperfocalM); }, false, chips);
  infinityChip_ = new OptionChip(
      {}, [] { setCameraFocusDistance(std::numeric_limits<double>::infinity()); }, false, chips);
  sceneChip_->setObjectName("focusChipScene");
  hyperfocalChip_->setObjectName("focusChipHyperfocal");
  infinityChip_->setObjectName("focusChipInfinity");
  for (QWidget* chip : {static_cast<QWidget*>(sceneChip_), static_cast<QWidget*>(hyperfocalChip_),
                        static_cast<QWidget*>(infinityChip_)}) {
    wrap->addWidget(chip);
  }
  details_ = new DetailsToggleButton({}, state_.detailsShown, std::move(onToggleDetails));
  details_->setObjectName("focusDetailsToggle");
  chipsRow_ = new ChipsAndToggleRow(chips, details_, this);
  column->addWidget(chipsRow_);
  refresh();
}

void FocusDistanceRow::showEvent(QShowEvent* event) {
  applyTexts();
  QWidget::showEvent(event);
}

// Runs on every show, as the constructor leaves the label and chips without text. New texts change
// the widths, so the toggle and the row have to be laid out again.
void FocusDistanceRow::applyTexts() {
  const auto viviz = common::appMessagesOf(this);
  const auto cards = common::appLocalizationsOf(this);
  label_->setText(qs(cards->message("text_focus_distance")));
  sceneChip_->setText(qs(viviz->message("hmsel_scene")));
  hyperfocalChip_->setText(qs(cards->message("text_hyperfocal")));
  infinityChip_->setText(qs(cards->message("text_infinity")));
  details_->setText(qs(cards->message("text_details")));
  details_->updateGeometry();
  chipsRow_->updateGeometry();
}

// Leaves the slider and dragBase_ alone, so updates that arrive in the middle of a drag don't
// disturb it.
void FocusDistanceRow::setState(FocusDistanceRowState state) {
  state_ = state;
  refresh();
}

double FocusDistanceRow::sliderPosition() const { return static_cast<double>(slider_->value()) / kSliderSteps; }

void FocusDistanceRow::refresh() {
  // At infinity there is no distance to zoom the map to, so the value shows the infinity sign,
  // loses its icon and can't be tapped.
  const bool finite = std::isfinite(state_.focusM);
  const auto& c = platform::ui::Theme::of(this).colors();
  // The state is in metres and the formatter takes kilometres: 2500 becomes 2.5.
  value_->setText(finite ? qs(common::formatDistanceKm(state_.focusM / 1000.0)) : QStringLiteral("\u221E"));
  value_->setIcon(finite ? QIcon(platform::ui::materialIconPixmap("zoom_out_map", c.accent, 16, devicePixelRatioF()))
                         : QIcon());
  value_->setEnabled(finite);
  QFont bold = value_->font();
  bold.setBold(true);
  value_->setFont(bold);
  value_->setStyleSheet(QString("QPushButton { color: %1; border: none; padding: 2px 4px; }").arg(c.accent.name()));
  // Without both pins there is no scene distance to focus on, so the chip is hidden.
  sceneChip_->setVisible(state_.sceneDistanceM.has_value());
  sceneChip_->setSelected(state_.tracksScene);
  details_->setExpanded(state_.detailsShown);
  chipsRow_->updateGeometry();
}

// Tracking is switched off before the base is read, so a state update caused by the switch is
// already included. The base then stays fixed for the whole drag: state_.focusM may follow the
// published values, and scaling from it would compound every move.
void FocusDistanceRow::dragStart() {
  if (state_.tracksScene) map::setFocusTracksScene(false);
  dragBase_ = focusSliderBase(state_.focusM, state_.hyperfocalM);
  dragging_ = true;
}

void FocusDistanceRow::dragMove(double position) {
  // A move without a press before it starts the drag itself, so dragBase_ is always set for the
  // current drag.
  if (!dragging_) dragStart();
  {
    // The handle still moves while signals are blocked; only valueChanged and the like are held
    // back. A position of 0.25 sets step 250.
    const QSignalBlocker quiet(slider_);
    slider_->setValue(static_cast<int>(std::lround(position * kSliderSteps)));
  }
  // Published while dragging; stored only when the drag ends.
  map::homeMapCameraState().cameraFocusDistanceM.setValue(focusSliderDistance(dragBase_, position));
}

void FocusDistanceRow::dragEnd() {
  // A release without a drag stores nothing.
  if (!dragging_) return;
  dragging_ = false;
  // The position has to be read before the slider returns to 0. It comes from the slider's whole
  // step, so a last move to 0.2504 is stored as 0.25.
  setCameraFocusDistance(focusSliderDistance(dragBase_, sliderPosition()));
  // Back in the middle, the next drag scales from the newly stored distance. The blocker keeps
  // this reset from looking like a change of value.
  const QSignalBlocker quiet(slider_);
  slider_->setValue(0);
}

}  // namespace orvane::map
