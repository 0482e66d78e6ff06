#include "map/legal/legal_links.h"

#include <QUrl>

#include "base/text_trim.h"
#include "platform/core/log.h"
#include "platform/services/url_launcher.h"

namespace orvane::map {

void openLegalLink(const std::string& address) {
  const std::string trimmed(base::trimmedText(address));
  if (trimmed.empty()) return;
  // A refused address is logged by the launcher itself.
  if (platform::services::openExternalUrl(trimmed, "") == platform::services::UrlOpening::failed) {
    // The scheme and host only: an address may carry more than a log should keep.
    const QUrl url(QString::fromStdString(trimmed));
    platform::logLine("Open legal link failed: no application could open " +
                      url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo | QUrl::RemovePath)
                          .toStdString());
  }
}

}  // namespace orvane::map
