/*
 * Shows street-level imagery in a page hosted by PanoramaPane and keeps it in step with the
 * viewfinder. Calls go out through sendScript: svInit when the page has loaded, then svMoveTo and
 * svSetViewport as the owner changes the place, view or rotation. Answers come back through
 * pageMessage, which records the reported view and position and passes them to the Setup
 * callbacks. setup_ holds what the owner asked for; lastPov_ and lastPosition_, once set, take its
 * place when the page is initialised again.
 */
#include "viewfinder/panorama/street_view_pane.h"

#include <QResizeEvent>
#include <QTimer>

#include "common/format/js_string.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "platform/core/async.h"
#include "viewfinder/panorama/core/panorama_script_call.h"

namespace orvane::viewfinder {
namespace {

constexpr const char* kProviderId = "google_streetview";

std::string number(double value) { return panoramaScriptNumber(value); }

// The argument is taken by value because the task runs detached: the coroutine frame keeps its own
// copy of both functions while the load is awaited, even if the pane is gone by then.
QCoro::Task<> countUse(StreetViewUsage usage) {
  if (usage.loadProviderCredentials) co_await usage.loadProviderCredentials();
  if (usage.recordProviderUsage) usage.recordProviderUsage(kProviderId, 1);
}

}  // namespace

StreetViewUsage providerStoreUsage() {
  return {.loadProviderCredentials = [] { return map::ProviderCredentialsStore::instance().load(); },
          .recordProviderUsage = [](std::string_view providerId, std::int64_t count) {
            map::ProviderCredentialsStore::instance().recordProviderUsage(providerId, count);
          }};
}

std::optional<std::string> streetViewCredential() {
  const std::string key = map::ProviderCredentialsStore::instance().credentialFor(kProviderId);
  if (key.empty()) return std::nullopt;
  return key;
}

StreetViewPane::StreetViewPane(Setup setup, QWidget* parent)
    : PanoramaPane(QString::fromLatin1(kPageAsset), kErrorText, parent), setup_(std::move(setup)) {
  setObjectName(QStringLiteral("streetViewPane"));
  // Has to run from this constructor: during the base constructor setup_ does not exist yet, and
  // virtual calls such as pageCreated() would not reach this class.
  buildPage();
}

void StreetViewPane::pageCreated() {
  if (setup_.onCreated) setup_.onCreated();
}

void StreetViewPane::pageLoaded() {
  const PanoramaPosition position = lastPosition_.value_or(PanoramaPosition{setup_.latitude, setup_.longitude});
  const PanoramaPov pov = lastPov_.value_or(PanoramaPov{setup_.heading, setup_.pitch, setup_.zoom});
  sendScript(panoramaScriptCall(
      "svInit", {common::quoteJsString(QString::fromStdString(setup_.key)).toStdString(), number(position.latitude),
                 number(position.longitude), number(pov.heading), number(pov.pitch), number(pov.zoom), "true",
                 std::to_string(setup_.rotation)}));
}

void StreetViewPane::pageMessage(const PanoramaPageMessage& message) {
  if (message.type == "ready") {
    if (!page()) return;
    const std::shared_ptr<PanoramaPageHandle> handle = makeHandle();
    if (setup_.onReady) setup_.onReady(handle);
    // A view or rotation set while there was no handle was stored but not sent, so the current
    // values go out now.
    scheduleViewportUpdate();
  } else if (message.type == "panoCreated") {
    platform::runDetached(countUse(setup_.usage));
  } else if (message.type == "pov") {
    const std::optional<PanoramaPov> pov = streetViewPovOf(message.data);
    if (!pov) return;
    lastPov_ = pov;
    if (setup_.onPov) setup_.onPov(pov->heading, pov->pitch, pov->zoom);
  } else if (message.type == "position") {
    const std::optional<PanoramaPosition> position = panoramaPositionOf(message.data);
    // Data that cannot be read leaves the last position as it was and calls nobody.
    if (!position) return;
    lastPosition_ = position;
    if (setup_.onPosition) setup_.onPosition(position->latitude, position->longitude);
  } else if (message.type == "noPano") {
    if (setup_.onNoPano) setup_.onNoPano();
  } else if (message.type == "error") {
    reportError(panoramaErrorTextOf(message.data, kErrorText));
  }
}

void StreetViewPane::reportError(const std::string& message) {
  if (setup_.onError) setup_.onError(message);
}

void StreetViewPane::setPosition(double latitude, double longitude) {
  setup_.latitude = latitude;
  setup_.longitude = longitude;
  if (!handle() || handle()->closed()) return;
  // Compared with the place the page reported, not the one last asked for, so an owner that passes
  // onPosition straight back here causes no further move.
  if (lastPosition_ && isSamePanoramaPosition(*lastPosition_, {latitude, longitude})) return;
  sendScript(panoramaScriptCall("svMoveTo", {number(latitude), number(longitude)}));
}

void StreetViewPane::setView(double heading, double pitch, double zoom) {
  setup_.heading = heading;
  setup_.pitch = pitch;
  setup_.zoom = zoom;
  scheduleViewportUpdate();
}

void StreetViewPane::setRotation(int rotation) {
  if (rotation == setup_.rotation) return;
  setup_.rotation = rotation;
  scheduleViewportUpdate();
}

void StreetViewPane::resizeEvent(QResizeEvent* event) {
  PanoramaPane::resizeEvent(event);
  // The first layout only records its size. From 800x600 to 600x800 the viewport is sent again.
  const bool changed = laidOutSize_ && *laidOutSize_ != event->size();
  laidOutSize_ = event->size();
  if (changed) scheduleViewportUpdate();
}

// The values are read when the timer fires, so setView and setRotation called together go out in
// one svSetViewport. The pane is the timer's context object, which drops the call if the pane is
// destroyed first.
void StreetViewPane::scheduleViewportUpdate() {
  if (viewportPending_) return;
  viewportPending_ = true;
  // After the frame being built, so that a burst of changes sends one update.
  QTimer::singleShot(0, this, [this] { updateViewport(); });
}

void StreetViewPane::updateViewport() {
  viewportPending_ = false;
  // Recorded before the check below, so that a view set while no page is ready is still the one
  // pageLoaded starts from.
  lastPov_ = PanoramaPov{setup_.heading, setup_.pitch, setup_.zoom};
  if (!handle() || !page()) return;
  sendScript(panoramaScriptCall("svSetViewport", {std::to_string(setup_.rotation), number(setup_.heading),
                                                  number(setup_.pitch), number(setup_.zoom)}));
}

std::unique_ptr<StreetViewPane> createStreetViewPane(StreetViewPane::Setup setup, QWidget* parent) {
  if (setup.key.empty()) return nullptr;
  return std::make_unique<StreetViewPane>(std::move(setup), parent);
}

}  // namespace orvane::viewfinder
