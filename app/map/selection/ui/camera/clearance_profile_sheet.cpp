/*
 * Computes the terrain profile between the camera and scene pins and lets the user pick a sample
 * on it, to look at or to place a pin there. Each change of an input runs recompute(), which shows
 * the waiting state, starts a detached computation and rebuilds the content when the result
 * arrives. A shared generation counter decides which result still counts. Within a ready profile,
 * select() updates the chart and readout in place, while every other change goes through
 * rebuild(), which replaces all child widgets.
 */
#include "map/selection/ui/camera/clearance_profile_sheet.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

#include "common/format/length_formatters.h"
#include "common/geo/geodesy.h"
#include "common/widgets/controls/loading_spinner.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/clearance_profile_loading.h"
#include "map/pins/core/aim_direction.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/ui/camera/clearance_chart.h"
#include "map/selection/ui/readout_tile.h"
#include "map/selection/ui/selection_messages.h"
#include "map/state/home_map_camera.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

// The icon is rendered in the given colour at the parent's pixel ratio, so it stays sharp on
// high-density screens.
QToolButton* pinButton(QWidget* parent, const char* icon, const QString& tooltip, const QColor& colour) {
  auto* button = new QToolButton(parent);
  button->setIcon(QIcon(platform::ui::materialIconPixmap(icon, colour, 18, parent->devicePixelRatioF())));
  button->setToolTip(tooltip);
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

ClearanceProfileSheet::ClearanceProfileSheet(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // Each of these values feeds the profile or the tiles. The flag lets pinAtProfileSample() change
  // several of them without a computation for each.
  for (platform::Listenable* source : std::initializer_list<platform::Listenable*>{
           &cameraPinLocation(), &scenePinLocation(), &cameraGroundElevationOverride(), &sceneGroundElevation(),
           &cameraHeight(), &sceneHeight()}) {
    listeners_.push_back(source->addListener([this] {
      if (!suppressInputs_) recompute();
    }));
  }
  setMinimumWidth(340);
  recompute();
}

// Raising the counter first makes a computation that is still running count as outdated from the
// very start of destruction.
ClearanceProfileSheet::~ClearanceProfileSheet() { ++*generation_; }

void ClearanceProfileSheet::showEvent(QShowEvent* event) {
  if (content_ == nullptr) rebuild();
  QWidget::showEvent(event);
}

void ClearanceProfileSheet::recompute() {
  // The selection is an index into the old profile's samples and means nothing in the next one.
  selected_.reset();
  // The number is raised even when no computation follows, so removing a pin also drops a result
  // that is still on its way.
  const int generation = ++*generation_;
  if (!currentClearanceInputs()) {
    state_ = State::noPins;
    profile_.reset();
    rebuild();
    return;
  }
  state_ = State::computing;
  profile_.reset();
  rebuild();
  QPointer<ClearanceProfileSheet> self(this);
  std::weak_ptr<int> counter = generation_;
  // The coroutine gets its values as parameters and not as captures. Parameters are copied into
  // the coroutine frame, while captures would live in the temporary lambda object, which is gone
  // by the time the coroutine resumes.
  platform::runDetached([](QPointer<ClearanceProfileSheet> self, std::weak_ptr<int> counter,
                           int generation) -> QCoro::Task<> {
    std::optional<ClearanceProfile> profile = co_await computeClearanceProfile();
    // If inputs change twice, as generations 4 and 5, the result of 4 finds the counter at 5 and
    // is dropped, whichever finishes first.
    const auto current = counter.lock();
    // A newer computation or a closed sheet drops this one.
    if (!self || !current || *current != generation) co_return;
    self->profile_ = std::move(profile);
    // An empty result means unavailable, so State::ready goes with a set profile_. rebuild()
    // relies on that when it dereferences it.
    self->state_ = self->profile_ ? State::ready : State::unavailable;
    self->rebuild();
  }(self, counter, generation));
}

// Gives the distance from the camera and then the elevation of the selected sample, or an empty
// string when no valid sample is selected.
QString ClearanceProfileSheet::readoutText() const {
  if (!profile_ || !selected_ || *selected_ >= profile_->samples.size()) return {};
  const ProfileSample& s = profile_->samples[*selected_];
  return QString::fromStdString(common::formatDistanceMeters(s.along)) + "  " +
         QString::fromStdString(common::formatHeightPrecise(s.elevation));
}

double ClearanceProfileSheet::readoutFraction() const {
  // Without a selection the readout stands in the middle of the row.
  if (!profile_ || !selected_) return 0.5;
  return profileSampleFraction(*profile_, *selected_);
}

void ClearanceProfileSheet::select(std::size_t index) {
  if (!profile_ || index >= profile_->samples.size()) return;
  // A drag can report the same sample many times. The widgets are then left alone, but the map is
  // still moved to the sample.
  if (selected_ != index) {
    selected_ = index;
    // In place, so that a drag on the chart goes on.
    if (chart_ != nullptr) {
      chart_->setContent(*profile_, selected_);
      updateReadout();
    } else {
      rebuild();
    }
  }
  // No animation, so the map keeps up with a drag that passes many samples.
  homeMapCamera().moveCamera({.target = profile_->samples[index].point, .animate = false});
}

void ClearanceProfileSheet::pinAtProfileSample(common::HomeMapPinKind kind) {
  if (!profile_ || !selected_ || *selected_ >= profile_->samples.size()) return;
  const common::GeoPoint point = profile_->samples[*selected_].point;
  // One recomputation after the placement, not one per changed input.
  suppressInputs_ = true;
  // The camera keeps its height on its new spot.
  placeHomeMapPin(kind, point,
                  {.context = this,
                   .checkRooftop = kind == common::HomeMapPinKind::camera,
                   .keepCameraHeight = kind == common::HomeMapPinKind::camera});
  selectedPin().setValue(common::HomeMapPinKind::scene);
  suppressInputs_ = false;
  recompute();
}

void ClearanceProfileSheet::updateReadout() {
  // The pill exists only in the ready state, and the buttons and row are created and cleared
  // together with it, so this one check covers them all.
  if (pill_ == nullptr) return;
  const auto& colors = platform::ui::Theme::of(this).colors();
  const bool selected = selected_.has_value();
  pinCamera_->setEnabled(selected);
  pinScene_->setEnabled(selected);
  pill_->setText(selected ? readoutText() : selectionText(this, "text_elevation"));
  pill_->setStyleSheet(selected ? QString("QLabel { background: %1; color: %2; border-radius: 14px; padding: 5px 8px; "
                                          "font-weight: 700; font-size: 12px; }")
                                      .arg(colors.accent.name(), colors.accentInk.name())
                                : QString("QLabel { background: transparent; color: %1; border: none; padding: 5px "
                                          "8px; font-weight: 700; font-size: 12px; }")
                                      .arg(colors.text.name()));
  // Text and style both change the size hint, so the fixed size is taken after them.
  pill_->setFixedSize(pill_->sizeHint());
  // The 10 is the pill's vertical padding of 5 px above and below. A line of 15 px gives square
  // buttons of 25 px, about as high as the pill.
  const int side = pill_->fontMetrics().lineSpacing() + 10;
  pinCamera_->setFixedSize(side, side);
  pinScene_->setFixedSize(side, side);
  // The row stands at 2 x fraction - 1 of the width: -1 left, +1 right.
  auto* row = static_cast<QHBoxLayout*>(readoutRow_->layout());
  const double fraction = std::clamp(readoutFraction(), 0.0, 1.0);
  // Items 0 and 4 are the stretches around the two buttons and the pill. A fraction of 0.25 sets
  // them to 25 and 75, so a quarter of the free width lies to the left.
  row->setStretch(0, static_cast<int>(std::round(fraction * 100)));
  row->setStretch(4, static_cast<int>(std::round((1 - fraction) * 100)));
}

void ClearanceProfileSheet::rebuild() {
  // The deletion must wait for the event loop: a click on a pin button leads through
  // pinAtProfileSample() to this point, while that button, a child of the old content, is still
  // handling the click.
  if (content_ != nullptr) {
    layout()->removeWidget(content_);
    content_->deleteLater();
  }
  // These all point into the old content. Null is also what select() and updateReadout() test for,
  // so they must be cleared before any early return.
  chart_ = nullptr;
  pill_ = nullptr;
  pinCamera_ = pinScene_ = nullptr;
  readoutRow_ = nullptr;
  content_ = new QWidget(this);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  layout()->addWidget(content_);
  const auto& colors = platform::ui::Theme::of(this).colors();

  // The pins are read here directly and not from state_, so a missing pin always ends in the hint,
  // and the code below can rely on both.
  const auto camera = cameraPinLocation().value();
  const auto scene = scenePinLocation().value();
  if (!camera || !scene) {
    auto* hint = new QLabel(selectionText(this, "hmsel_drop_both_pins"), content_);
    hint->setObjectName("clearanceHint");
    hint->setWordWrap(true);
    hint->setStyleSheet(QString("color: %1;").arg(colors.dimText.name()));
    column->addWidget(hint);
    return;
  }
  // Distance and bearing run from camera to scene. They need no elevation data, so the tiles are
  // already filled while the profile is computing.
  const common::VincentyResult line = common::vincentyInverse(*camera, *scene);
  auto* tiles = new QHBoxLayout;
  tiles->setSpacing(8);
  tiles->addWidget(new ReadoutTile("straighten", selectionText(this, "text_distance"),
                                   QString::fromStdString(common::formatDistanceMeters(line.distanceMetres)), content_),
                   1);
  tiles->addWidget(new ReadoutTile("navigation", selectionText(this, "hmsel_bearing"),
                                   QString::fromStdString(formatBearing(line.bearingDegrees)), content_),
                   1);
  column->addLayout(tiles);

  auto* box = new QWidget(content_);
  box->setObjectName("clearanceBox");
  box->setAttribute(Qt::WA_StyledBackground, true);
  QColor card = colors.surfaceAlt;
  card.setAlphaF(0.72);
  // The card colour is written with HexArgb because the plain name() would drop the 0.72 opacity.
  box->setStyleSheet(QString("#clearanceBox { background: %1; border: 1px solid %2; border-radius: 14px; }")
                         .arg(card.name(QColor::HexArgb), colors.border.name()));
  auto* inner = new QVBoxLayout(box);
  column->addWidget(box);
  switch (state_) {
    case State::computing: {
      inner->setContentsMargins(0, 0, 0, 0);
      auto* holder = new QWidget(box);
      // The same height as the chart, so the box grows only by the readout row when the profile
      // arrives.
      holder->setFixedHeight(190);
      auto* centre = new QVBoxLayout(holder);
      auto* spinner = new common::LoadingSpinner(28, 2, colors.accent, holder);
      spinner->setObjectName("clearanceSpinner");
      centre->addWidget(spinner, 0, Qt::AlignCenter);
      inner->addWidget(holder);
      break;
    }
    // noPins gets this far only when both pins are set but currentClearanceInputs() still gave
    // nothing.
    case State::unavailable:
    case State::noPins: {
      inner->setContentsMargins(24, 24, 24, 24);
      auto* text = new QLabel(selectionText(this, "hmsel_elevation_profile_unavailable"), box);
      text->setObjectName("clearanceUnavailable");
      text->setStyleSheet(QString("color: %1; background: transparent; border: none;").arg(colors.dimText.name()));
      inner->addWidget(text);
      break;
    }
    case State::ready: {
      inner->setContentsMargins(0, 8, 0, 0);
      readoutRow_ = new QWidget(box);
      auto* row = new QHBoxLayout(readoutRow_);
      row->setContentsMargins(12, 0, 12, 0);
      row->setSpacing(4);
      pinCamera_ = pinButton(readoutRow_, "photo_camera", selectionText(this, "hmsel_pin_camera"), QColor(63, 109, 181));
      pinScene_ = pinButton(readoutRow_, "landscape", selectionText(this, "hmsel_pin_scene"), QColor(236, 54, 96));
      connect(pinCamera_, &QToolButton::clicked, this, [this] { pinAtProfileSample(common::HomeMapPinKind::camera); });
      connect(pinScene_, &QToolButton::clicked, this, [this] { pinAtProfileSample(common::HomeMapPinKind::scene); });
      pill_ = new QLabel(readoutRow_);
      pill_->setObjectName("clearancePill");
      pill_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
      pill_->setWordWrap(false);
      row->addStretch(50);
      row->addWidget(pinCamera_);
      row->addWidget(pill_);
      row->addWidget(pinScene_);
      row->addStretch(50);
      // Must come after both stretches are in the row, because it sets the stretch of items 0 and
      // 4.
      updateReadout();
      inner->addWidget(readoutRow_);
      // The chart holds its own copy of the profile, so select() passes profile and selection to
      // it again on each change.
      chart_ = new ClearanceChart(*profile_, [this](std::size_t i) { select(i); }, selected_, box);
      chart_->setFixedHeight(190);
      inner->addWidget(chart_);
      break;
    }
  }
}

}  // namespace orvane::map
