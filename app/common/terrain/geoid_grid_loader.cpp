#include "common/terrain/geoid_grid_loader.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace orvane::common::inline terrain {

std::optional<GeoidGrid> loadGeoidGrid(std::string_view resourcePath) {
  const QString path = QString::fromUtf8(resourcePath.data(), static_cast<qsizetype>(resourcePath.size()));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    platform::logLine("[geoid] cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    return std::nullopt;
  }
  const QByteArray bytes = file.readAll();
  std::optional<GeoidGrid> grid =
      GeoidGrid::fromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  if (!grid) {
    platform::logLine("[geoid] " + path.toStdString() + " holds " + std::to_string(bytes.size()) + " bytes, not " +
                      std::to_string(GeoidGrid::kByteCount));
  }
  return grid;
}

}  // namespace orvane::common::terrain
