/*
 * Runs the transit preview pane: it listens to the planner, the live aircraft layer and the
 * camera, and rebuilds its widgets from the present sky after nearly every change. User actions
 * and notifications change the focus, focal length or camera mode and then call rebuild, which
 * works out the candidates, picks the focused one and lays out chips, picture and camera boxes.
 * Separately, activation and release take and give back the live aircraft feed, with holdsFeed_
 * keeping the two paired. Work that finishes later holds a weak pointer to alive_ and must test it
 * before touching the host.
 */
#include "planning/ephemeris/transit_preview/ui/transit_preview_host.h"

#include <QHBoxLayout>
#include <QLayoutItem>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "astronomy/sky/sky_body_computation.h"
#include "base/wall_clock.h"
#include "common/context/planning_context.h"
#include "common/format/body_names.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/theme_state.h"
#include "common/widgets/messages/snack_messages.h"
#include "planning/ephemeris/transit_preview/ports.h"
#include "planning/ephemeris/transit_preview/transit_preview_settings.h"
#include "planning/ephemeris/transit_preview/ui/transit_preview_controls.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"

namespace orvane::planning::ephemeris {
namespace {

using platform::ui::Theme;

constexpr double kPictureRadius = 29;
constexpr double kFeetToMetres = 0.3048;

// The port and its members are optional, so callers test a member before calling it.
const TransitPreviewServicesPort& services() { return transitPreviewServicesPort.get(); }

QString message(const QWidget* context, const char* key) {
  return QString::fromStdString(common::appMessagesOf(context)->message(key));
}

// A box that clips its children to a rounded rectangle and paints the
// surface behind them.
class RoundedBox : public QWidget {
 public:
  explicit RoundedBox(QWidget* parent) : QWidget(parent) {}

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kPictureRadius, kPictureRadius);
    // A widget mask clips the children as well, which painting a rounded background would not do.
    // It has to be made again for each new size.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
    QWidget::resizeEvent(event);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Theme::of(this).colors().surfaceAlt);
  }
};

// The camera's live preview image, turned by the rotation setting's quarter turns.
class CameraPreviewView : public QWidget {
 public:
  explicit CameraPreviewView(QWidget* parent) : QWidget(parent) {
    // A new image just repaints this view. The height of the box around it stays as the last
    // rebuild set it.
    if (services().listenCameraPreview) listener_ = services().listenCameraPreview([this] { update(); });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QImage image = services().cameraPreviewImage ? services().cameraPreviewImage() : QImage();
    // The black fill stays visible while no image has arrived.
    if (image.isNull()) return;
    const int turns = previewQuarterTurns(services().cameraPreviewRotation ? services().cameraPreviewRotation() : 0);
    // Unturned images skip the transform. A setting of 5 comes out as one quarter turn, or 90
    // degrees.
    QImage turned = turns == 0 ? image : image.transformed(QTransform().rotate(90.0 * turns));
    painter.drawImage(rect(), turned.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }

 private:
  platform::ListenerHandle listener_;
};

// Passes the unturned image size, since cameraViewAspect swaps the sides itself. No image means no
// ratio, and the box then gets the default height.
std::optional<double> currentCameraAspect() {
  if (!services().cameraPreviewImage) return std::nullopt;
  const QImage image = services().cameraPreviewImage();
  if (image.isNull()) return std::nullopt;
  const int turns = previewQuarterTurns(services().cameraPreviewRotation ? services().cameraPreviewRotation() : 0);
  return cameraViewAspect(std::array{image.width(), image.height()}, turns);
}

}  // namespace

TransitPreviewHost::TransitPreviewHost(SkyTargetKinds allowed, std::vector<TransitSkyItem> items, QWidget* parent)
    : QWidget(parent), allowed_(std::move(allowed)), items_(std::move(items)),
      focalLength_(transitPreviewFocalLength()) {
  // The initial chips must be chosen before the rebuild at the end of the constructor, which reads
  // them.
  focus_.selectedIds = initialTransitSelection(allowed_);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  const auto& port = services();
  // Missing listeners are skipped. The handles are kept in subscriptions_ so that the destructor
  // can drop them together.
  const auto subscribe = [this](const TransitPreviewServicesPort::Listen& listen, std::function<void()> reaction) {
    if (listen) subscriptions_.push_back(listen(std::move(reaction)));
  };
  subscribe(port.listenFocusRequest, [this] { onFocusRequest(); });
  subscribe(port.listenLiveAircraftLayer, [this] { onLayerSwitch(); });
  subscriptions_.push_back(common::PlanningContext::instance().skyBodyPositions().addListener([this] { rebuild(); }));
  subscribe(port.listenAircraftFeed, [this] { rebuild(); });
  subscribe(port.listenDevices, [this] { rebuild(); });
  // The Sun and Moon are drawn as images while the pane lives.
  if (port.showBodiesAsImages) restoreBodies_ = port.showBodiesAsImages();
  focusSelectedAircraft();
  std::weak_ptr<bool> alive = alive_;
  // Activation needs a visible pane, which the constructor can't offer yet, so it waits until
  // after a frame. The pane may be gone by then, hence the weak pointer.
  platform::FrameScheduler::instance().addPostFrameCallback([this, alive] {
    if (alive.lock() && isVisible()) activateTransitPreview();
  });
  platform::FrameScheduler::instance().scheduleFrame();
  rebuild();
}

TransitPreviewHost::~TransitPreviewHost() {
  *alive_ = false;
  // Subscriptions go first, so that a notification set off by the calls below can't start a
  // rebuild on a host being destroyed.
  subscriptions_.clear();
  // The camera is stopped just when this pane has it on.
  if (cameraMode_ != TransitPreviewCameraMode::off && services().stopCameraPreview) services().stopCameraPreview();
  releaseTransitPreview();
  if (restoreBodies_) restoreBodies_();
}

void TransitPreviewHost::setInputs(SkyTargetKinds allowed, std::vector<TransitSkyItem> items) {
  // The comparison must come before the move below replaces items_. Unchanged items ask for no new
  // aircraft focus, so a choice the user made since then is left alone.
  const bool sameItems = items == items_;
  allowed_ = std::move(allowed);
  items_ = std::move(items);
  if (!sameItems) focusSelectedAircraft();
  activateTransitPreview();
  rebuild();
}

double TransitPreviewHost::screenHeight() const {
  // A pane that is itself the window is passed over, since its own height would otherwise feed
  // back into the box heights computed from it.
  if (const QWidget* top = window(); top && top != this && top->height() > 0) return top->height();
  if (const QScreen* s = screen()) return s->size().height();
  return 800;
}

double TransitPreviewHost::defaultHeight() const { return transitPaneDefaultHeight(screenHeight()); }

// Asks the planner to focus the aircraft when exactly one item is selected; with none or several
// it does nothing. The answer comes back through the focus request listener.
void TransitPreviewHost::focusSelectedAircraft() {
  std::vector<const TransitSkyItem*> selected;
  for (const auto& item : items_) {
    if (item.selected) selected.push_back(&item);
  }
  if (selected.size() != 1) return;
  // The id is copied because items_ may be replaced before the callback runs. The item is then
  // looked up again, and if it has gone no request is made.
  const std::string id = selected.front()->id;
  std::weak_ptr<bool> alive = alive_;
  platform::FrameScheduler::instance().addPostFrameCallback([this, alive, id] {
    if (!alive.lock() || !isVisible()) return;
    for (const auto& item : items_) {
      if (item.id != id) continue;
      // The first known altitude is used, or 0 when none is known. For example, 35000 feet are
      // passed on as 10668 metres.
      double feet = 0;
      for (const auto& value : item.altitudesFeet) {
        if (value) {
          feet = *value;
          break;
        }
      }
      if (services().requestAircraftFocus) {
        services().requestAircraftFocus(item.id, feet * kFeetToMetres, item.latitude, item.longitude);
      }
      return;
    }
  });
  platform::FrameScheduler::instance().scheduleFrame();
}

void TransitPreviewHost::onFocusRequest() {
  if (!isVisible()) return;
  // Without a request function the aircraft focus is cleared, just as by an empty request.
  applyAircraftFocusRequest(focus_, services().focusRequest ? services().focusRequest() : std::nullopt);
  rebuild();
}

void TransitPreviewHost::onLayerSwitch() {
  const bool on = services().liveAircraftLayerOn && services().liveAircraftLayerOn();
  if (!on) {
    releaseTransitPreview();
  } else if (isVisible()) {
    activateTransitPreview();
  }
}

// May be called repeatedly: the flag lets a release through just once for each hold. It is cleared
// before the call, so a nested call finds nothing left to release.
void TransitPreviewHost::releaseTransitPreview() {
  if (!holdsFeed_) return;
  holdsFeed_ = false;
  if (services().releaseAircraftFeed) services().releaseAircraftFeed();
}

// Safe to repeat, as the feed is taken once, but each run for a visible pane with the layer on
// moves the planning time to now. In the other cases it gives the feed back instead.
void TransitPreviewHost::activateTransitPreview() {
  const auto& port = services();
  if (!isVisible() || !port.liveAircraftLayerOn || !port.liveAircraftLayerOn()) {
    releaseTransitPreview();
    return;
  }
  common::setPlanningTime(base::DateTime::now(), false);
  if (port.showBodiesWhenOff) port.showBodiesWhenOff();
  std::weak_ptr<bool> alive = alive_;
  // The coroutine lambda captures nothing and takes parameters, which are copied into the
  // coroutine's frame. Captures would live in the temporary lambda object, which is gone once this
  // statement ends, while the prompt may still be open.
  platform::runDetached([](TransitPreviewHost* self, std::weak_ptr<bool> alive) -> QCoro::Task<> {
    const auto& port = services();
    if (port.overlayAircraftOff && port.overlayAircraftOff()) {
      const bool goOn = port.promptAirplaneLiveFirstUse ? co_await port.promptAirplaneLiveFirstUse(self) : true;
      // The host may have been deleted while the prompt was open, so alive is tested before self
      // is used.
      if (!alive.lock() || !goOn || !self->isVisible()) co_return;
      // The layer may also have been switched off during the prompt.
      if (!port.liveAircraftLayerOn || !port.liveAircraftLayerOn()) co_return;
    }
    if (port.setOverlayAircraftTransits) port.setOverlayAircraftTransits();
    // Tested after the wait, because another activation may have taken the feed in the meantime.
    if (!self->holdsFeed_ && port.holdAircraftFeed) {
      port.holdAircraftFeed();
      self->holdsFeed_ = true;
    }
  }(this, alive));
}

void TransitPreviewHost::toggleTarget(const TransitPreviewTarget& target) {
  // Clearing may notify onFocusRequest, which rewrites the aircraft focus and rebuilds. Doing it
  // first leaves the last word to the tapped chip.
  if (services().clearChosenAircraft) services().clearChosenAircraft();
  toggleTransitTarget(focus_, target);
  rebuild();
}

void TransitPreviewHost::setPreviewFocalLength(double millimetres) {
  focalLength_ = millimetres;
  // The rebuild reads focalLength_, not the stored setting, so it needn't wait for the line below.
  rebuild();
  setAirplanePreviewFocalMm(millimetres);
}

void TransitPreviewHost::setCameraBeside(bool beside) {
  cameraMode_ = beside ? TransitPreviewCameraMode::beside : TransitPreviewCameraMode::only;
  storeCameraBesideChoice(beside);
  rebuild();
}

// Switches the camera view off when it is on in either layout. Otherwise it starts the preview in
// the layout last stored, or shows a message when no camera can be started.
void TransitPreviewHost::toggleLiveCameraBackground() {
  const auto& port = services();
  if (cameraMode_ != TransitPreviewCameraMode::off) {
    if (port.stopCameraPreview) port.stopCameraPreview();
    cameraMode_ = TransitPreviewCameraMode::off;
    rebuild();
    return;
  }
  if (!port.cameraConnected || !port.cameraConnected() || !port.startCameraPreview) {
    common::showSnackMessage(this, message(this, "vr_background_camera_none"));
    return;
  }
  // The mode is set before the start is awaited, so the camera box appears at once. A failed start
  // puts it back to off below.
  cameraMode_ = transitPreviewCameraBeside() ? TransitPreviewCameraMode::beside : TransitPreviewCameraMode::only;
  rebuild();
  std::weak_ptr<bool> alive = alive_;
  platform::runDetached([](TransitPreviewHost* self, std::weak_ptr<bool> alive) -> QCoro::Task<> {
    // The camera service may call this long after the start, even when the pane no longer exists.
    const auto ended = [self, alive] {
      if (!alive.lock()) return;
      self->cameraMode_ = TransitPreviewCameraMode::off;
      self->rebuild();
    };
    // Stays false when the start throws, so an exception ends in the same way as a refused start.
    bool started = false;
    try {
      started = co_await services().startCameraPreview(ended);
    } catch (const std::exception& error) {
      platform::logLine(std::string("Transit preview: the camera preview did not start: ") + error.what());
    }
    if (!started && alive.lock()) {
      self->cameraMode_ = TransitPreviewCameraMode::off;
      self->rebuild();
    }
  }(this, alive));
}

void TransitPreviewHost::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The candidates depend on the clock and no timer here refreshes them, so showing the pane
  // brings them up to date.
  rebuild();
}

void TransitPreviewHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only a new width matters. A rebuild can change the pane's height itself, and reacting to that
  // could set off one rebuild after another.
  if (event->size().width() != lastBuildWidth_) rebuild();
}

void TransitPreviewHost::rebuild() {
  // A pane built before it joins a window gets its texts once it is shown.
  if (!common::LocalizationScope::nearest(this)) return;
  lastBuildWidth_ = width();
  // Candidates for now (not the planning time) at the planning place.
  const common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
  astro::sky::SkyBodyRequest request;
  request.wallClock = base::WallClock::of(base::DateTime::now().toUtc());
  request.latitude = positions.latitude();
  request.longitude = positions.longitude();
  const astro::sky::SkyBodyNumbers sky = astro::sky::computeSkyBodyPositions(request).numbers;
  const common::FormatContext format = common::formatContextOf(this);
  const common::ThemePalette& palette = common::currentPalette();
  TransitTargetInputs inputs;
  inputs.allowed = allowed_;
  inputs.sun = {sky.sunAzimuth, sky.sunAltitude};
  inputs.moon = {sky.moonAzimuth, sky.moonAltitude};
  inputs.sunName = common::localizedBodyName(format, "Sun");
  inputs.moonName = common::localizedBodyName(format, "Moon");
  inputs.sunColour = palette.sun.value;
  inputs.moonColour = palette.moon.value;
  inputs.aircraftFocus = focus_.aircraftFocus;
  candidates_ = buildTransitTargets(inputs);
  const auto& port = services();
  std::optional<std::string> feedBody;
  if (focus_.aircraftFocus) {
    if (port.followedTransitBody) feedBody = port.followedTransitBody();
  } else if (port.selectedCandidateTransitBody) {
    feedBody = port.selectedCandidateTransitBody();
  }
  // May change the selection in focus_, so it has to run before the chips below read selectedIds.
  focused_ = chooseTransitFocus(focus_, candidates_, feedBody);

  if (body_) {
    body_->hide();
    // A rebuild is often started by a tap inside this very body, whose mouse handler is still
    // running. Deleting later keeps that widget and its callback alive until control is back in
    // the event loop; hiding it takes it off the screen now.
    body_->deleteLater();
    body_ = nullptr;
  }
  while (QLayoutItem* item = layout_->takeAt(0)) delete item;
  // Stays empty when no picture box is built, that is without a target or with the camera alone.
  skyViewKey_.clear();
  if (!focused_) return;  // nothing to aim at: an empty box
  body_ = new QWidget(this);
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* chipsRow = new QWidget(body_);
  auto* chips = new QHBoxLayout(chipsRow);
  chips->setContentsMargins(0, 0, 0, 0);
  chips->setSpacing(6);
  for (const auto& target : candidates_) {
    // The callback holds its own copy of the target, because candidates_ is replaced by the
    // rebuild that the tap causes.
    chips->addWidget(new ToggleChip(target, focus_.selectedIds.count(target.id) > 0,
                                           [this, target] { toggleTarget(target); }, chipsRow));
  }
  // The 2 px gap is stated net of the row's 6 px spacing, hence a spacer of -4.
  chips->addSpacing(2 - 6);
  chips->addWidget(new AltAzReadout(*focused_, chipsRow));
  chips->addStretch(1);
  auto* scroll = new QScrollArea(body_);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the row scrolls by dragging or the wheel
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  scroll->setWidget(chipsRow);
  scroll->setFixedHeight(chipsRow->sizeHint().height() + 2);
  scroll->viewport()->setAutoFillBackground(false);
  chipsRow->setAutoFillBackground(false);
  column->addWidget(scroll);
  column->addSpacing(6);

  // The camera takes the picture's place when shown alone. The focal-length chips go as well,
  // since they act on the sky view.
  column->addWidget(cameraMode_ == TransitPreviewCameraMode::only ? buildCameraBox(body_, false) : buildPictureBox(body_));
  if (cameraMode_ != TransitPreviewCameraMode::only) {
    column->addSpacing(6);
    column->addWidget(new FocalLengthChips(focalLength_, [this](double mm) { setPreviewFocalLength(mm); }, body_));
  }
  if (cameraMode_ == TransitPreviewCameraMode::beside) {
    column->addSpacing(6);
    column->addWidget(buildCameraBox(body_, true));
  }
  layout_->addWidget(body_);
  layout_->addStretch(0);
  // A child made after its parent is on screen starts out hidden.
  body_->show();
  // Applies the geometry now instead of on a later turn of the event loop.
  layout_->activate();
}

// Needs a focused target, which rebuild makes sure of by returning early without one. The buttons
// are made after the sky widget and kept out of the layout, so they float above it.
QWidget* TransitPreviewHost::buildPictureBox(QWidget* parent) {
  auto* box = new RoundedBox(parent);
  box->setObjectName("transitSkyView");
  // A pane not yet laid out counts as infinitely wide, which transitViewHeight answers with the
  // default height.
  const double available = width() > 0 ? width() : std::numeric_limits<double>::infinity();
  // The composition aspect of the viewfinder settings is not known here; the
  // pane's default height stands in for it.
  box->setFixedHeight(static_cast<int>(std::round(transitViewHeight(std::nullopt, available, screenHeight(), defaultHeight()))));
  // Sky targets carry no aircraft ids, so a non-empty set marks the focused aircraft. It gets no
  // fixed aim, and the sky view then follows the aircraft.
  const bool aircraft = !focused_->aircraftIds.empty();
  skyViewKey_ = transitSkyViewKey(aircraft, focalLength_);
  auto* stack = new QVBoxLayout(box);
  stack->setContentsMargins(0, 0, 0, 0);
  const auto& port = services();
  QWidget* sky = nullptr;
  if (port.buildSkyView) {
    std::optional<SkyDirection> aim;
    if (!aircraft) aim = SkyDirection{focused_->azimuth, focused_->altitude};
    sky = port.buildSkyView(skyViewKey_, aim, focalLength_, box);
  }
  if (!sky) {
    // Without the viewfinder the box names the target it would aim at.
    auto* label = new QLabel(QString::fromStdString(focused_->label) + "  —", box);
    label->setObjectName("skyViewUnavailable");
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QString("color: %1;").arg(Theme::of(this).colors().dimText.name()));
    sky = label;
  }
  stack->addWidget(sky);

  auto* fullscreen = new PreviewIconButton("fullscreen_rounded", {}, false, [this] {
    // Reads focused_ at the time of the tap, so it must be tested again.
    if (focused_ && services().openFullscreen) services().openFullscreen(*focused_);
  }, box);
  fullscreen->setObjectName("transitFullscreen");
  fullscreen->resize(fullscreen->sizeHint());
  const int boxWidth = width() > 0 ? width() : 300;
  fullscreen->move(boxWidth - 8 - fullscreen->width(), 8);
  if (port.cameraConnected && port.cameraConnected()) {
    auto* camera = new PreviewIconButton("photo_camera_outlined", message(this, "vr_background_camera"),
                                         cameraMode_ != TransitPreviewCameraMode::off, [this] { toggleLiveCameraBackground(); }, box);
    camera->setObjectName("transitCameraButton");
    camera->resize(camera->sizeHint());
    // Relies on the fixed height set above, which takes effect at once.
    camera->move(boxWidth - 8 - camera->width(), box->height() - 8 - camera->height());
  }
  return box;
}

// With withSwap true, as in the layout beside the sky view, the box gets just the button that
// leads to the camera alone. With false it also carries the camera button, because the picture box
// that normally holds it isn't built.
QWidget* TransitPreviewHost::buildCameraBox(QWidget* parent, bool withSwap) {
  auto* box = new RoundedBox(parent);
  box->setObjectName("transitCameraView");
  const double available = width() > 0 ? width() : std::numeric_limits<double>::infinity();
  box->setFixedHeight(
      static_cast<int>(std::round(transitViewHeight(currentCameraAspect(), available, screenHeight(), defaultHeight()))));
  auto* stack = new QVBoxLayout(box);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->addWidget(new CameraPreviewView(box));
  const int boxWidth = width() > 0 ? width() : 300;
  int right = boxWidth - 8;
  // Places buttons from right to left. In a 400 px box the first ends at 392; if it is 38 px wide,
  // the next one ends at 392 - 46 = 346.
  const auto place = [&](QWidget* button) {
    button->resize(button->sizeHint());
    button->move(right - button->width(), box->height() - 8 - button->height());
    right -= button->width() + 8;
  };
  if (withSwap) {
    auto* swap = makePreviewLayoutButton(true, [this] { setCameraBeside(false); }, box);
    swap->setObjectName("transitSwapOnly");
    place(swap);
    return box;
  }
  const auto& port = services();
  if (port.cameraConnected && port.cameraConnected()) {
    auto* camera = new PreviewIconButton("photo_camera_outlined", message(this, "vr_background_camera"), true,
                                         [this] { toggleLiveCameraBackground(); }, box);
    camera->setObjectName("transitCameraButton");
    place(camera);
  }
  auto* swap = makePreviewLayoutButton(false, [this] { setCameraBeside(true); }, box);
  swap->setObjectName("transitSwapBeside");
  place(swap);
  return box;
}

}  // namespace orvane::planning::ephemeris
