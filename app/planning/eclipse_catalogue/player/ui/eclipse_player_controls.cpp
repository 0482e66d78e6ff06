/*
 * Builds the playback row and keeps it in step with the player state. User input leaves through
 * the three actions: a tap on the button, each move of a drag and its release. It comes back
 * through showPlayerPosition, which hands one position to the canvas, the header and this row. The
 * slider counts in whole steps, so positions are converted to and from fractions at its edge.
 */
#include "planning/eclipse_catalogue/player/ui/eclipse_player_controls.h"

#include <QHBoxLayout>
#include <QSlider>
#include <algorithm>
#include <cmath>

#include "common/widgets/cards/card_controls.h"
#include "planning/eclipse_catalogue/player/eclipse_player_state.h"
#include "planning/eclipse_catalogue/player/ui/eclipse_player_canvas.h"
#include "planning/eclipse_catalogue/player/ui/eclipse_player_header.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// The slider's resolution: finer than one frame of the 18-second replay.
constexpr int kSliderSteps = 10000;

QString sliderStyle(const platform::ui::ThemeColors& colors) {
  return QStringLiteral(
             "QSlider::groove:horizontal { height: 4px; border-radius: 2px; background: %2; }"
             "QSlider::sub-page:horizontal { height: 4px; border-radius: 2px; background: %1; }"
             "QSlider::add-page:horizontal { height: 4px; border-radius: 2px; background: %2; }"
             "QSlider::handle:horizontal { width: 14px; margin: -5px 0; border-radius: 7px; background: %1; }")
      .arg(colors.accent.name(QColor::HexArgb), colors.border.name(QColor::HexArgb));
}

}  // namespace

// The slider's colours are taken from the parent's theme once, here at construction.
EclipsePlayerControls::EclipsePlayerControls(Actions actions, bool large, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)), large_(large), row_(new QHBoxLayout(this)),
      slider_(new QSlider(Qt::Horizontal, this)) {
  setObjectName(QStringLiteral("eclipsePlayerControls"));
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(4);
  slider_->setObjectName(QStringLiteral("eclipsePlayerSlider"));
  slider_->setRange(0, kSliderSteps);
  slider_->setStyleSheet(sliderStyle(platform::ui::Theme::of(parent).colors()));
  // An unheld slider does not emit sliderMoved on setValue, so show() never feeds back into
  // onScrub. A drag to step 2500 reports 0.25.
  connect(slider_, &QSlider::sliderMoved, this, [this](int value) {
    if (actions_.onScrub) actions_.onScrub(static_cast<double>(value) / kSliderSteps);
  });
  connect(slider_, &QSlider::sliderReleased, this, [this] {
    if (actions_.onScrubEnd) actions_.onScrubEnd(sliderPosition());
  });
  // show() reads button_ without a check, so a button has to exist before the constructor ends.
  placeButton(false);
  row_->addWidget(slider_, 1);
}

void EclipsePlayerControls::placeButton(bool playing) {
  // The button draws its state from construction: a new one replaces it.
  if (button_) {
    // deleteLater keeps the old button alive until control returns to the event loop, because its
    // own tap may have led here. Hiding it keeps it off the screen meanwhile.
    button_->hide();
    row_->removeWidget(button_);
    button_->deleteLater();
  }
  button_ = new common::PlayPauseButton([this] {
    if (actions_.onPlayPause) actions_.onPlayPause();
  }, playing, large_, std::nullopt, this);
  button_->setObjectName(QStringLiteral("eclipsePlayerPlayPause"));
  // Index 0 keeps the button before the slider, which has moved up to that place once the old
  // button is removed.
  row_->insertWidget(0, button_);
  button_->show();
}

void EclipsePlayerControls::show(bool playing, double position) {
  if (button_->isPlaying() != playing) placeButton(playing);
  if (slider_->isSliderDown()) return;
  const QSignalBlocker quiet(slider_);
  // Rounds to the nearest step: 0.33337 gives 3334, and 1.2 is clamped and gives 10000.
  slider_->setValue(static_cast<int>(std::lround(std::clamp(position, 0.0, 1.0) * kSliderSteps)));
}

double EclipsePlayerControls::sliderPosition() const {
  return static_cast<double>(slider_->value()) / kSliderSteps;
}

void showPlayerPosition(const EclipsePlayerState& state, EclipsePlayerCanvas& canvas, EclipsePlayerHeader& header,
                        EclipsePlayerControls& controls) {
  // The canvas receives pointers to the state's own geometry and horizon, not copies, so the state
  // has to outlive what the canvas shows.
  const EclipsePlayerGeometry& g = state.geometry();
  const double position = state.position();
  canvas.show({.geometry = &g, .position = position, .horizon = &state.horizon(), .generation = state.generation()});
  header.show(state.input().entry, state.playerTimeAt(position), g.lunarFrames, g.solarFrames, position);
  controls.show(state.playing(), position);
}

}  // namespace orvane::planning
