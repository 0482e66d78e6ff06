#include "root/privacy/ui/open_privacy_policy.h"

#include <QWidget>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route_registry.h"

namespace orvane::root {

const char* privacyPolicyDocument(const QWidget* context) {
  const std::string locale = common::appMessagesOf(context)->localeName();
  return locale.starts_with("zh") ? "privacy/privacy_viviz_zh.html" : "privacy/privacy_viviz.html";
}

void openPrivacyPolicy(QWidget* context) {
  platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(context);
  if (navigator == nullptr || !navigator->routeRegistry().contains(kLegalDocumentRoute)) {
    platform::logLine("[privacy] no legal document page to show the privacy policy");
    common::showSnackMessage(context, common::viewMessage(context, "privacy_policy_unavailable"));
    return;
  }
  platform::runDetached(
      navigator->pushNamed(kLegalDocumentRoute, {{"document", privacyPolicyDocument(context)}}));
}

}  // namespace orvane::root
