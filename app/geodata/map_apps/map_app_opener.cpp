#include "geodata/map_apps/map_app_opener.h"

#include <QByteArray>
#include <QDesktopServices>
#include <QUrl>
#include <string>

#include "geodata/map_apps/core/external_map_apps.h"
#include "platform/core/log.h"

namespace orvane::geodata {

bool openPlaceInMapApp(const common::GeoPoint& point) {
  const std::string link = googleMapsSearchLink(point);
  // The link is already percent-encoded; strict parsing keeps it as it is.
  const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(link), QUrl::StrictMode);
  if (url.isValid() && QDesktopServices::openUrl(url)) return true;
  platform::logLine("Could not open the place in a map application: " + link);
  return false;
}

}  // namespace orvane::geodata
