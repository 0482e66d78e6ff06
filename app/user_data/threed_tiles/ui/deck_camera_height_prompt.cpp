/*
 * Works out whether the camera should be lifted onto a structure found at its pin, and offers that
 * in a snack bar. The checks run from the cheapest facts to the prompt memory, and the home widget
 * is held weakly because the bar's buttons act long after this code has returned. The suggested
 * height is fixed when the offer is made, while the pin's position is checked again when the offer
 * is accepted.
 */
#include "user_data/threed_tiles/ui/deck_camera_height_prompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "common/format/length_formatters.h"
#include "common/geo/geodesy.h"
#include "common/l10n/message_lookup.h"
#include "common/terrain/ground_prompt_places.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/camera_pin_setters.h"
#include "map/pins/home_map_pins.h"

namespace orvane::user_data {
namespace {

constexpr std::chrono::seconds kOfferShown{10};

bool cameraPinAt(const common::GeoPoint& point) {
  const auto& pin = map::cameraPinLocation().value();
  return pin && common::distanceBetween(*pin, point) < 1;
}

std::string offerKey(common::Google3DGroundKind kind) {
  switch (kind) {
    case common::Google3DGroundKind::bridge:
      return "g3da_suggest_deck";
    case common::Google3DGroundKind::roof:
      return "g3da_suggest_roof";
    default:
      return "g3da_suggest_upper";
  }
}

}  // namespace

double suggestedDeckCameraHeight(double structureHeight) {
  const double current = map::cameraHeight().value();
  const double eye = current > 0 && current <= 3 ? current : 1.5;
  // What the elevation source adds is the eye's elevation less the set camera height. With a
  // camera height of 2, an eye elevation of 5 and a structure of 12, the source adds 3 and the
  // result is 12 + 2 - 3 = 11. A camera height of 20 is outside the standing range, so 1.5 is used
  // for the eye.
  const double sourceAdds = map::cameraEyeElevation() - current;
  return structureHeight + eye - sourceAdds;
}

QCoro::Task<> suggestDeckCameraHeight(const QWidget* home, common::GeoPoint point, common::ThreeDTilesGround ground,
                                      double groundHeight) {
  if (!ground.deckHeight) co_return;
  const double structure = *ground.deckHeight - groundHeight;
  const double suggested = suggestedDeckCameraHeight(structure);
  if (std::abs(map::cameraHeight().value() - suggested) < 1) co_return;
  if (common::wasGroundPromptedNear(point)) co_return;
  const QPointer<const QWidget> context(home);
  if (!context || !cameraPinAt(point)) co_return;
  // Recorded before the bar is shown, so an offer that is declined or left to expire counts as
  // made too.
  common::rememberGroundPromptAt(point);
  if (!context) co_return;
  const auto messages = common::appMessagesOf(context);
  if (!messages) co_return;
  const QString text = QString::fromStdString(
      messages->formatMessage(offerKey(ground.kind), {{"height", common::formatHeightPrecise(structure)}}));
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("g3d_deck_offer"));
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(text, content);
  label->setWordWrap(true);
  row->addWidget(label, 1);
  auto* no = new QPushButton(QString::fromStdString(messages->message("g3da_no")), content);
  no->setObjectName(QStringLiteral("g3d_deck_offer_no"));
  no->setFlat(true);
  row->addWidget(no);
  QObject::connect(no, &QPushButton::clicked, content, [context] {
    if (!context) return;
    if (auto* messenger = common::SnackBarMessenger::of(context)) messenger->hideCurrent();
  });
  common::SnackAction yes{.label = QString::fromStdString(messages->message("g3da_yes")),
                          .color = {},
                          .onPressed = [point, suggested, structure] {
                            // The pin can move while the bar is up, so it is compared with the
                            // point again. The clamp turns a suggestion of -2 into 0 and one of
                            // 1200 into 1000; the structure height is passed on unclamped.
                            if (cameraPinAt(point)) map::setCameraHeight(std::clamp(suggested, 0.0, 1000.0), structure);
                          }};
  common::showSnackBarOn(context, content, std::move(yes), kOfferShown);
}

}  // namespace orvane::user_data
