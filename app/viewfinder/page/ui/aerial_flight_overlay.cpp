/*
 * Flies the simulated drone over the viewfinder page. The sticks, gear chip, altitude slider,
 * readout and toast are overlays of the page, and follow() shows, places and refreshes them from
 * the page's state. A deflected stick starts a ticker whose ticks move the camera pin, change
 * heading and height and bring the eye along. Letting go stops the ticker and, after a delay,
 * endFlight() places the pin for good and reloads the scene or its models. The altitude slider
 * changes the height without the ticker.
 */
#include "viewfinder/page/ui/aerial_flight_overlay.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "l10n/generated/viviz_messages.h"
#include "map/pins/home_map_pins.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/theme.h"
#include "viewfinder/overlays/ui/viewfinder_readout_strips.h"
#include "viewfinder/page/aerial_stick_labels.h"
#include "viewfinder/page/aerial_stick_readout_text.h"
#include "viewfinder/page/ui/aerial_mode.h"
#include "viewfinder/page/ui/altitude_slider.h"
#include "viewfinder/page/ui/drone_sheet.h"
#include "viewfinder/page/ui/flight_stick.h"
#include "viewfinder/page/ui/viewfinder_bottom_occupancy.h"
#include "viewfinder/page/ui/viewfinder_lens_actions.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace orvane::viewfinder {
namespace {

using platform::ui::AnimationClock;
using namespace std::chrono_literals;

// find() looks the controls up by this name, so the constructor has to set the same one.
constexpr const char* kObjectName = "aerialFlightControls";
constexpr int kStickSize = static_cast<int>(kStickPadSize);
constexpr int kEdgeGap = 6;
constexpr int kSliderStripWidth = 42;
constexpr int kSliderStripLeft = 8;
constexpr int kSliderHeight = 206;
constexpr int kReadoutMargin = 12;

// Reads the clock that also drives the tickers and timers here, so that measured times agree with
// their ticks.
double clockSeconds() { return std::chrono::duration<double>(AnimationClock::current().now()).count(); }

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The toast's bold font, a third larger than the view's, in points or pixels.
QFont toastFont(QFont font) {
  // A font sized in pixels reports a point size of -1, so its pixel size is scaled instead: 10 pt
  // becomes 13 pt, while 14 px gives 18.2 and is rounded to 18 px.
  if (font.pointSizeF() > 0) {
    font.setPointSizeF(font.pointSizeF() * 1.3);
  } else {
    font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * 1.3)));
  }
  font.setBold(true);
  return font;
}

QString gearName(const l10n::viviz::Messages& messages, AerialFlightGear gear) {
  switch (gear) {
    case AerialFlightGear::cine: return qs(messages.vrAerialGearCine());
    case AerialFlightGear::sport: return qs(messages.vrAerialGearSport());
    // Leaves the switch for the shared return below, so that the function ends with a name for any
    // value.
    case AerialFlightGear::normal: break;
  }
  return qs(messages.vrAerialGearNormal());
}

// Read afresh on each call, so a changed setting counts from the next tick or label text on.
AerialExpo storedExpo() {
  const ViewfinderSettingValues& settings = viewfinderSettingValues();
  return {.horizontal = settings.aerialExpo[static_cast<int>(AerialStickAxis::horizontal)].value(),
          .vertical = settings.aerialExpo[static_cast<int>(AerialStickAxis::vertical)].value(),
          .yaw = settings.aerialExpo[static_cast<int>(AerialStickAxis::yaw)].value()};
}

}  // namespace

GearToastView::GearToastView(QWidget* parent) : QWidget(parent) {
  setObjectName("aerialGearToast");
  // The toast lies over the middle of the view and must not take presses meant for what is below
  // it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Measured with the enlarged font that paintEvent() draws with; the additions leave 20 px on
// either side and 10 px above and below.
QSize GearToastView::sizeHint() const {
  const QFont bold = toastFont(font());
  return {QFontMetrics(bold).horizontalAdvance(text_) + 40, QFontMetrics(bold).height() + 20};
}

void GearToastView::showGear(const std::optional<QString>& name) {
  if (name) {
    text_ = *name;
    // Grown or shrunk for the new name about the same centre.
    const QPoint centre = geometry().center();
    resize(sizeHint());
    // rect() already has the new size, so taking its centre away gives the new top left corner: a
    // centre of (200, 100) and a size of 101 by 41 give (150, 80).
    move(centre - rect().center());
    fadeTo(1, kGearToastFadeInMs);
  } else {
    // text_ keeps the old name, which is still drawn while it fades out.
    fadeTo(0, kGearToastFadeOutMs);
  }
  update();
}

void GearToastView::fadeTo(double target, double durationMs) {
  // The running fade is dropped and the new one starts from the opacity reached so far, so turning
  // round halfway gives no jump. The duration isn't shortened: going from 0.5 to 0 takes as long
  // as from 1 to 0.
  fade_.remove();
  const double from = opacity_;
  if (from == target) return;
  const double start = clockSeconds();
  fade_ = AnimationClock::current().addTicker([this, from, target, start, durationMs] {
    // Linear in time: 50 ms into a 200 ms fade from 0 to 1, t and the opacity are 0.25. The clamp
    // keeps a late tick from running past the target.
    const double t = std::clamp((clockSeconds() - start) * 1000 / durationMs, 0.0, 1.0);
    opacity_ = from + (target - from) * t;
    update();
    if (t >= 1) fade_.remove();
  });
}

void GearToastView::paintEvent(QPaintEvent*) {
  // follow() leaves the faded toast visible as a widget, so the painting has to be skipped here.
  if (opacity_ <= 0 || text_.isEmpty()) return;
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(opacity_);
  QPainterPath box;
  box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  QColor fill = theme.colors().surface;
  fill.setAlphaF(0.88);
  painter.fillPath(box, fill);
  painter.setFont(toastFont(font()));
  painter.setPen(theme.colors().text);
  painter.drawText(rect(), Qt::AlignCenter, text_);
}

AerialFlightControls* AerialFlightControls::find(const ViewfinderPage& page) {
  return page.findChild<AerialFlightControls*>(kObjectName, Qt::FindDirectChildrenOnly);
}

// Creates the controls at the first call for a page. The constructor makes the page their parent,
// so the page deletes them and later calls find them by name.
AerialFlightControls& AerialFlightControls::of(ViewfinderPage& page) {
  if (AerialFlightControls* controls = find(page)) return *controls;
  return *new AerialFlightControls(page);
}

AerialFlightControls::AerialFlightControls(ViewfinderPage& page) : QObject(&page), page_(page) {
  setObjectName(kObjectName);
  const l10n::viviz::Messages messages(*common::appMessagesOf(&page));
  const ViewfinderSettingValues& settings = viewfinderSettingValues();
  shownMode_ = settings.aerialStickMode.value();
  // A stick reports its own side and passes none for the other, which onStickChanged() takes as
  // unchanged.
  const auto makeStick = [&](bool leftStick) {
    auto* stick = new FlightStick(
        {.onOutput =
             [this, leftStick](StickVector output) {
               if (leftStick) {
                 onStickChanged(output, std::nullopt);
               } else {
                 onStickChanged(std::nullopt, output);
               }
             },
         .quarterTurns = 0,
         .labels = aerialStickEdgeLabels(messages, shownMode_, leftStick),
         .labelText =
             [this, leftStick](StickVector vector) {
               // Mode, expo and speeds are looked up at each call, so the text follows settings
               // changed after the stick was built.
               return qs(stickReadoutText(stickReadout(vector, leftStick, viewfinderSettingValues().aerialStickMode.value(),
                                                       storedExpo(), currentFlightSpeeds())));
             }});
    stick->setObjectName(leftStick ? "aerialLeftStick" : "aerialRightStick");
    stick->resize(kStickSize, kStickSize);
    return stick;
  };
  left_ = makeStick(true);
  right_ = makeStick(false);

  // The gear chip: the three-gear switch and the drone settings button.
  chip_ = new QWidget;
  chip_->setObjectName("aerialGearChip");
  auto* row = new QHBoxLayout(chip_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  gears_ = new FlightGearSwitch(settings.aerialFlightGear.value(), [this](AerialFlightGear gear) { chooseGear(gear); });
  row->addWidget(gears_);
  settings_ = new QToolButton;
  settings_->setObjectName("aerialDroneSettings");
  settings_->setText(QStringLiteral("⚙"));
  settings_->setToolTip(qs(messages.vrAerialSettings()));
  settings_->setAccessibleName(settings_->toolTip());
  settings_->setFixedSize(40, 40);
  connect(settings_, &QToolButton::clicked, this, [this] { openDroneSheet(page_); });
  row->addWidget(settings_);
  // Sized here from its finished contents, as placeControls() centres the chip by its width and
  // doesn't resize it.
  chip_->resize(chip_->sizeHint());

  toast_ = new GearToastView;
  altitude_ = new AltitudeSlider({.heightM = aerialShotOf(page).heightM,
                                  .usUnits = common::DisplaySettings::instance().unitSystem() == common::UnitSystem::us,
                                  .onChanged = [this](double heightM) { setAerialHeight(false, heightM); },
                                  .onChangeEnd = [this](double heightM) { setAerialHeight(true, heightM); }});
  altitude_->setObjectName("aerialAltitudeSlider");
  altitude_->resize(kSliderStripWidth, kSliderHeight);
  readoutHost_ = new QWidget;
  readoutHost_->setObjectName("aerialReadout");

  for (QWidget* view : {static_cast<QWidget*>(left_), static_cast<QWidget*>(right_), chip_,
                        static_cast<QWidget*>(altitude_), readoutHost_}) {
    page.addOverlay(view, {});
  }
  // follow() is handed over once, with the last view added: it handles all six views, so the
  // others get an empty callback, and by now the members it uses are set.
  page.addOverlay(toast_, [this] { follow(); });
}

// The sticks and the altitude slider exclude each other. Full screen hides all the views but the
// readout, which depends on the aerial mode alone.
void AerialFlightControls::follow() {
  const ViewfinderPageState& state = page_.state();
  const bool shown = state.aerialMode && !state.fullscreen;
  left_->setVisible(shown && !state.aerial.altitudeSliderShown);
  right_->setVisible(shown && !state.aerial.altitudeSliderShown);
  chip_->setVisible(shown);
  altitude_->setVisible(shown && state.aerial.altitudeSliderShown);
  readoutHost_->setVisible(state.aerialMode);
  toast_->setVisible(shown);
  // Outside the aerial mode hiding is all there is to do; going on would hide the ground readout
  // and could lift the eye.
  if (!state.aerialMode) return;
  gears_->setGear(viewfinderSettingValues().aerialFlightGear.value());
  altitude_->setHeightM(aerialShotOf(page_).heightM);
  placeControls();
  refreshReadout();
  // A scene loaded while flying (around a new point, or after a reload)
  // comes with its eye on the ground: it is brought up to the drone.
  if (state.scene) {
    if (const std::optional<double> target = targetEyeAltitude(page_)) {
      // Differences up to 0.01 m are left alone, as rounding could otherwise have the height
      // applied again at each pass.
      if (std::abs(state.scene->inputs.cameraPose.z - *target) > 0.01) applyEyeHeight(page_);
    }
  }
}

// Vertical positions count within the part of the page above the bottom panel. On a page 800 px
// high with 200 px covered, height is 600 and a chip 40 px high goes to 600 - 6 - 40 = 554. The
// toast and the altitude slider are centred in that part as well.
void AerialFlightControls::placeControls() {
  const int width = page_.width();
  // The sticks stand above a panel over the page's bottom.
  const int height = page_.height() - static_cast<int>(std::lround(std::max(0.0, bottomOccupancy(page_))));
  const StickPadding leftPad = stickPadding(width, true);
  const StickPadding rightPad = stickPadding(width, false);
  left_->move(static_cast<int>(leftPad.left), height - static_cast<int>(leftPad.bottom) - kStickSize);
  right_->move(width - static_cast<int>(rightPad.right) - kStickSize,
               height - static_cast<int>(rightPad.bottom) - kStickSize);
  chip_->move((width - chip_->width()) / 2, height - kEdgeGap - chip_->height());
  toast_->resize(toast_->sizeHint());
  toast_->move((width - toast_->width()) / 2, (height - toast_->height()) / 2);
  altitude_->move(kSliderStripLeft, (height - kSliderHeight) / 2);
  // Each raise() puts a view above those raised before it, so the toast, last in the list, ends on
  // top.
  for (QWidget* view : {static_cast<QWidget*>(left_), static_cast<QWidget*>(right_), chip_,
                        static_cast<QWidget*>(altitude_), readoutHost_, static_cast<QWidget*>(toast_)}) {
    view->raise();
  }
  // The drone readout stands where the ground readout was.
  if (GroundReadoutStrip* ground = page_.sceneCanvas()->readouts()) ground->hide();
}

void AerialFlightControls::refreshReadout() {
  const AerialShotSettings shot = aerialShotOf(page_);
  std::optional<double> ground;
  // The ground under the drone is the eye's altitude less the drone's height: an eye at 520 m with
  // the drone 120 m up gives 400 m. It stays none while the eye's target is unknown.
  if (const std::optional<double> eye = targetEyeAltitude(page_)) ground = *eye - shot.heightM;
  const AerialReadoutParams params{.heightMetres = shot.heightM,
                                   .groundElevationMetres = ground,
                                   .headingDegrees = shot.headingDeg,
                                   .tiltDegrees = shot.gimbalPitchDeg,
                                   .vertical = false,
                                   .panel = false,
                                   .onTap = [this] { openDroneSheet(page_); }};
  // The strip is rebuilt when one of the four shown values differs. onTap is left out, as
  // std::function objects can't be compared and it does the same each time.
  const bool same = readout_ && readout_->params().heightMetres == params.heightMetres &&
                    readout_->params().groundElevationMetres == params.groundElevationMetres &&
                    readout_->params().headingDegrees == params.headingDegrees &&
                    readout_->params().tiltDegrees == params.tiltDegrees;
  if (!same) {
    if (readout_) {
      // The strip may be the one whose chip is being tapped: it goes once the tap is over.
      readout_->hide();
      readout_->deleteLater();
    }
    readout_ = new AerialReadoutStrip(params, readoutHost_);
    // A child created after its parent was shown stays hidden until it is shown itself.
    readout_->show();
    readoutHost_->resize(readout_->sizeHint());
    readout_->resize(readout_->sizeHint());
  }
  // Done even for an unchanged strip, as the page's width may have changed and the readout keeps
  // to the right edge.
  readoutHost_->move(page_.width() - readoutHost_->width() - kReadoutMargin, kReadoutMargin);
}

FlightSpeeds AerialFlightControls::currentFlightSpeeds() const {
  const ViewfinderSettingValues& settings = viewfinderSettingValues();
  return flightSpeedsFor(settings.aerialFlightGear.value(), aerialPresetOf(aerialShotOf(page_)).speeds,
                         settings.aerialSpeedMultiplier.value());
}

// An argument of none leaves that stick as it stands. Whether the flight goes on is decided from
// both sticks, so letting go of one while the other is deflected keeps the drone moving.
void AerialFlightControls::onStickChanged(std::optional<StickVector> left, std::optional<StickVector> right) {
  bool active = false;
  page_.update([&](ViewfinderPageState& state) {
    if (left) state.aerial.leftStick = *left;
    if (right) state.aerial.rightStick = *right;
    active = state.aerial.leftStick != StickVector{} || state.aerial.rightStick != StickVector{};
    state.aerial.sticksActive = active;
  });
  // A stick taken up again within the release delay calls off the pending end, so the same flight
  // continues with its start point and flown distance.
  cancelRelease();
  if (active) {
    startFlightTicker();
    return;
  }
  stopAerialTicker();
  release_ = AnimationClock::current().callAfter(std::chrono::milliseconds(static_cast<int>(kFlightReleaseMs)), [this] {
    release_.release();
    endFlight();
  });
}

void AerialFlightControls::startFlightTicker() {
  // Further stick movement arrives here with the ticker running; starting anew would set the
  // elapsed time back to 0.
  if (ticker_.active()) return;
  // Both times begin anew with the ticker, so the pause since the last flight isn't counted as
  // flying time.
  lastTickSeconds_ = 0;
  tickerStartSeconds_ = clockSeconds();
  ticker_ = AnimationClock::current().addTicker([this] { onFlightTick(clockSeconds() - tickerStartSeconds_); });
}

void AerialFlightControls::stopAerialTicker() {
  ticker_.remove();
  lastTickSeconds_ = 0;
}

void AerialFlightControls::cancelRelease() { release_.remove(); }

void AerialFlightControls::onFlightTick(double elapsedSeconds) {
  const ViewfinderPageState& state = page_.state();
  // The mode may be left while a stick is still deflected; the ticker then ends itself at its next
  // tick.
  if (!state.aerialMode) {
    stopAerialTicker();
    return;
  }
  const double dt = flightTickSeconds(elapsedSeconds, lastTickSeconds_);
  // Noted before the early return, so that the next step is measured from this tick even when this
  // one moves nothing.
  lastTickSeconds_ = elapsedSeconds;
  if (dt <= 0) return;
  const ViewfinderSettingValues& settings = viewfinderSettingValues();
  const StickAxes controls =
      stickAxes(state.aerial.leftStick, settings.aerialStickMode.value(), state.aerial.rightStick);
  AerialShotSettings shot = aerialShotOf(page_);
  const std::optional<FlightStep> step =
      flightStep(controls, storedExpo(), currentFlightSpeeds(), shot.headingDeg, shot.heightM, dt);
  if (!step) return;
  // The pin moves before the eye is set below, as the eye's height depends on the ground at the
  // new point.
  moveDrone(step->forwardM, step->headingDeg, step->strafeM);
  shot.headingDeg = step->headingDeg;
  shot.heightM = step->heightM;
  applyAerialShotSettings(page_, shot, true);
  // The eye follows the pin over the terrain, and the drone's height.
  applyEyeHeight(page_);
  // A long flight is committed on the way. endFlight() doesn't stop the ticker, so with a stick
  // still deflected the drone flies on, and the next move counts its distance from 0 and notes a
  // new start point.
  if (flightCommitDue(page_.state().aerial.flownDistanceM)) endFlight();
}

void AerialFlightControls::moveDrone(double forwardM, double headingDeg, double strafeM) {
  // Turning or climbing on the spot ends here, so flightMoved stays unset and endFlight() doesn't
  // load the scene anew.
  if (forwardM == 0 && strafeM == 0) return;
  const std::optional<common::GeoPoint> start = aerialCameraPoint(page_);
  if (!start) return;
  const std::optional<common::GeoPoint> end = flownPoint(*start, forwardM, headingDeg, strafeM);
  if (!end) return;
  page_.update([&](ViewfinderPageState& state) {
    // Noted at the first move of a flight, before the pin's value is overwritten below; later
    // moves find it set and leave it.
    if (!state.aerial.preFlightCameraPoint) state.aerial.preFlightCameraPoint = map::cameraPinLocation().value();
    state.aerial.flightMoved = true;
    state.aerial.flownDistanceM += movedDistance(forwardM, strafeM);
  });
  // Only the point is published while flying; the pin is placed for good when the flight ends.
  map::cameraPinLocation().setValue(end);
}

// Reached from the release delay and from a tick that has flown far enough. The flight's record is
// taken out of the state first, so a second call finds no move and no earlier point.
void AerialFlightControls::endFlight() {
  bool moved = false;
  std::optional<common::GeoPoint> before;
  page_.update([&](ViewfinderPageState& state) {
    state.aerial.flownDistanceM = 0;
    state.aerial.sticksActive = false;
    // The exchange stands before the &&, so the flag is cleared even when the mode is already off.
    moved = std::exchange(state.aerial.flightMoved, false) && state.aerialMode;
    before = std::exchange(state.aerial.preFlightCameraPoint, std::nullopt);
  });
  if (!page_.state().aerialMode) return;
  if (const std::optional<common::GeoPoint> pin = map::cameraPinLocation().value()) {
    // The pin's value is already the flown point, so the point from before the first move has to
    // be passed along; it is none when the drone didn't move.
    map::placeHomeMapPin(map::HomeMapPinKind::camera, pin,
                         {.context = &page_, .keepCameraHeight = true, .resolveGroundElevation = false,
                          .previousPoint = before});
    common::context::PlanningContext::instance().setPlanningLocation(*pin);
    applyAerialShotSettings(page_, aerialShotOf(page_), true);
  }
  syncLensToApp(page_, false);
  if (moved) {
    // The terrain is loaded around the drone; its eye is brought up when it comes.
    page_.loadViewfinderScene();
  } else {
    // The drone is still over the same point, so the models, labels and picture are refreshed
    // without loading the scene.
    page_.reloadSceneModels(true);
    page_.refreshPeakLabels();
    page_.scheduleSceneRefresh();
  }
  refreshDroneSheet(page_);
}

// While the slider moves, the shot goes straight into the page's state and the camera follows. The
// final call applies it as settings and reloads the models. The height is clamped on both ways.
void AerialFlightControls::setAerialHeight(bool final, double heightM) {
  AerialShotSettings shot = aerialShotOf(page_);
  shot.heightM = std::clamp(heightM, kMinAerialHeightM, kMaxAerialHeightM);
  if (!final) {
    page_.update([&](ViewfinderPageState& state) {
      // Set although no stick moved; the final call clears it again, so a run of previews has to
      // end with one.
      state.aerial.sticksActive = true;
      state.aerial.shot = shot;
    });
    applyAerialCamera(page_);
    return;
  }
  page_.update([](ViewfinderPageState& state) { state.aerial.sticksActive = false; });
  applyAerialShotSettings(page_, shot);
  page_.reloadSceneModels(true);
  page_.refreshPeakLabels();
}

void AerialFlightControls::chooseGear(AerialFlightGear gear) {
  platform::services::playHaptic(platform::services::HapticKind::light);
  setAerialFlightGear(gear);
  const l10n::viviz::Messages messages(*common::appMessagesOf(&page_));
  // The gear in the state and the toast on the view are set together here and cleared together by
  // the timer below.
  page_.update([&](ViewfinderPageState& state) { state.aerial.gearToast = gear; });
  toast_->showGear(gearName(messages, gear));
  toastTimer_ = AnimationClock::current().callAfter(std::chrono::milliseconds(static_cast<int>(kGearToastMs)), [this] {
    toastTimer_.release();
    page_.update([](ViewfinderPageState& state) { state.aerial.gearToast.reset(); });
    toast_->showGear(std::nullopt);
  });
  refreshDroneSheet(page_);
}

}  // namespace orvane::viewfinder
