#include "support/local_satellite_tiles.h"

#include <QBuffer>
#include <QImage>
#include <QUrlQuery>

namespace orvane::testing {
namespace {

std::string pngOf(const QColor& colour) {
  QImage image(256, 256, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

}  // namespace

QColor LocalSatelliteTiles::colourOf(int x, int y) { return QColor((x * 67) % 256, (y * 101) % 256, 90); }

LocalSatelliteTiles::LocalSatelliteTiles()
    : port_(geodata::imageryTileAddressPort, [this](geodata::ImageryTileAddressPort& port) {
        port.tileUrl = [this](geodata::ViewfinderSatelliteSource, int x, int y, int z) {
          return server_.url("/tile?x=" + std::to_string(x) + "&y=" + std::to_string(y) + "&z=" + std::to_string(z));
        };
      }) {
  server_.route("GET", "/tile", [this](const RecordedRequest& request) {
    const QUrlQuery query(QString::fromStdString(request.query));
    const int x = query.queryItemValue("x").toInt();
    const int y = query.queryItemValue("y").toInt();
    ++asks_;
    if (failing && failing(x, y)) return LocalHttpServer::Response{.status = 404, .body = "gone"};
    return LocalHttpServer::Response{.body = pngOf(colourOf(x, y)), .delay = delay};
  });
}

}  // namespace orvane::testing
