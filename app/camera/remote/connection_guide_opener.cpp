/*
 * Looks up the manual page for the given brand, link and model, passes it to the URL launcher, and
 * falls back to a localized snack message for any result other than opened.
 */
#include "camera/remote/connection_guide_opener.h"

#include <QWidget>

#include "camera/remote/core/camera_setup_guide_link.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/snack_messages.h"
#include "l10n/generated/cards_messages.h"
#include "platform/services/url_launcher.h"

namespace orvane::camera {

void openConnectionGuide(const QWidget* context, CameraBrand brand, CameraLink link, const std::string& model) {
  const CameraSetupGuideLink guide = cameraSetupGuideLink(brand, link, model);
  if (platform::services::openExternalUrl(guide.address, "_blank") == platform::services::UrlOpening::opened) return;
  // Only the failure message needs the widget, so a null or hidden one drops the message without
  // affecting the opening attempt.
  if (context == nullptr || !context->isVisible()) return;
  const l10n::cards::Messages texts(*common::appLocalizationsOf(context));
  common::showSnackMessage(context, QString::fromStdString(texts.ridizuConnectionGuideFailed()));
}

}  // namespace orvane::camera
