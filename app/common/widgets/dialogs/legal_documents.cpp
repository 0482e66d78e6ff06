#include "common/widgets/dialogs/legal_documents.h"

#include <QWidget>
#include <nlohmann/json.hpp>

#include "common/l10n/legacy_language_codes.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route_registry.h"

namespace orvane::common::inline widgets {

std::string privacyPolicyAssetPath(const QWidget* context) {
  const std::string locale = appMessagesOf(context)->localeName();
  const std::string language = canonicalLanguageCode(locale.substr(0, locale.find_first_of("_-")));
  return language == "zh" ? "privacy/privacy_viviz_zh.html" : "privacy/privacy_viviz.html";
}

QCoro::Task<> openLegalDocumentPage(const QWidget* context, std::string assetPath, std::optional<std::string> title) {
  platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(context);
  if (navigator == nullptr || !navigator->routeRegistry().contains(kLegalDocumentRoute)) {
    platform::logLine("[legal] no legal document page to show " + assetPath);
    showSnackMessage(context, viewMessage(context, "privacy_policy_unavailable"));
    co_return;
  }
  nlohmann::json arguments{{"document", std::move(assetPath)}};
  if (title) arguments["title"] = *title;
  co_await navigator->pushNamed(kLegalDocumentRoute, std::move(arguments));
}

QCoro::Task<> openPrivacyPolicy(const QWidget* context) {
  co_await openLegalDocumentPage(context, privacyPolicyAssetPath(context));
}

}  // namespace orvane::common::widgets
