/*
 * Moves the camera pin to the device's position after the user agrees. The work has up to two
 * suspensions, locating the device and waiting for the dialog, and after each one it checks that
 * the calling panel is still there before going on. The position lives in the shared
 * LocationService, where latitude and longitude both at 0 mean that none is known.
 */
#include "map/selection/ui/camera/use_current_location.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>

#include "common/context/location_service.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/pins/home_map_pins.h"
#include "map/pins/ui/overlay_dialog.h"
#include "map/state/home_map_camera.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Builds the card without a parent; its buttons answer through `close` with false or true. The
// style sheet selects the card by object name, so its border does not spread to the labels and
// buttons inside.
QWidget* buildConfirmation(const QWidget* context, OverlayDialogClose close) {
  const auto viviz = common::appMessagesOf(context);
  const auto cards = common::appLocalizationsOf(context);
  auto* card = new QWidget;
  card->setObjectName("useCurrentLocationDialog");
  card->setAttribute(Qt::WA_StyledBackground, true);
  const auto& c = platform::ui::Theme::of(context).colors();
  card->setStyleSheet(QString("#useCurrentLocationDialog { background: %1; border: 1px solid %2; border-radius: 16px; }")
                          .arg(c.surface.name(), c.border.name()));
  card->setMaximumWidth(420);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(20, 18, 20, 14);
  column->setSpacing(10);
  auto* title = new QLabel(qs(viviz->message("hmsel_use_current_location_q")), card);
  QFont font = title->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.15);
  title->setFont(font);
  auto* body = new QLabel(qs(viviz->message("hmsel_use_current_location_body")), card);
  body->setWordWrap(true);
  column->addWidget(title);
  column->addWidget(body);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(qs(cards->message("action_cancel")), card);
  cancel->setObjectName("useCurrentLocationCancel");
  auto* move = new QPushButton(qs(viviz->message("hmsel_move")), card);
  move->setObjectName("useCurrentLocationMove");
  move->setDefault(true);
  move->setStyleSheet(QString("QPushButton { background: %1; color: %2; border-radius: 8px; padding: 6px 14px; }")
                          .arg(c.accent.name(), c.accentInk.name()));
  QObject::connect(cancel, &QPushButton::clicked, card, [close] { close(false); });
  QObject::connect(move, &QPushButton::clicked, card, [close] { close(true); });
  buttons->addWidget(cancel);
  buttons->addWidget(move);
  column->addLayout(buttons);
  return card;
}

}  // namespace

QCoro::Task<bool> confirmUseCurrentLocation(const QWidget* context) {
  std::function<QWidget*(OverlayDialogClose)> build = [context](OverlayDialogClose close) {
    return buildConfirmation(context, std::move(close));
  };
  const nlohmann::json answer = co_await showOverlayDialog(context, std::move(build));
  // Only an explicit true counts as consent; any other answer, including one that is not a
  // boolean, means no.
  co_return answer.is_boolean() && answer.get<bool>();
}

QCoro::Task<> useCurrentLocationForCamera(const QWidget* context, std::function<bool()> stillShown) {
  // The panel can be destroyed during either co_await; the guarded pointer then turns null where a
  // plain one would dangle.
  QPointer<const QWidget> view(context);
  // An empty `stillShown` leaves the widget's existence as the only condition.
  auto shown = [&] { return view && (!stillShown || stillShown()); };
  common::LocationService& service = common::LocationService::instance();
  // Both must be zero: latitude 0 with longitude 30 is a known position on the equator.
  auto unknown = [&service] { return service.deviceLatitude == 0 && service.deviceLongitude == 0; };
  // A position that is already known is used as it is, without locating again.
  if (unknown()) {
    try {
      co_await common::locateDevice(service, view.data());
    } catch (const std::exception& error) {
      // Reported below as no position.
      platform::logLine(std::string("[home-map] locating for the camera pin failed: ") + error.what());
    }
    // Reached after success and failure alike, so a failed attempt reports nothing once the panel
    // has gone.
    if (!shown()) co_return;
  }
  // Asked again because locating may have thrown, or returned without a position.
  if (unknown()) {
    const auto messages = common::appMessagesOf(view.data());
    common::showSnackMessage(view.data(), qs(messages->message(service.permissionDenied
                                                                   ? "hmsel_location_permission_required"
                                                                   : "hmsel_current_location_unavailable")));
    co_return;
  }
  // Copied before the question, so the pin lands on the position known at that time even if the
  // service updates while the dialog is open.
  const common::GeoPoint device{service.deviceLatitude, service.deviceLongitude};
  const bool yes = co_await confirmUseCurrentLocation(view.data());
  if (!yes || !shown()) co_return;
  // Looked up while the view is known to exist; it is tested once more after the pin and the map
  // have moved.
  const QString moved = qs(common::appMessagesOf(view.data())->message("hmsel_camera_pin_moved"));
  placeHomeMapPin(common::HomeMapPinKind::camera, device, {.context = view.data(), .checkRooftop = true});
  homeMapCamera().moveCamera({.target = device});
  if (view) common::showSnackMessage(view.data(), moved, std::nullopt, std::chrono::seconds(2));
}

}  // namespace orvane::map
