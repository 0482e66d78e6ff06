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
  // The size is checked first: a file of another size is no grid, and reading
  // it whole could take any amount of memory (or, for a stream, never end).
  const auto expected = static_cast<qint64>(GeoidGrid::kByteCount);
  if (file.size() != expected) {
    platform::logLine("[geoid] " + path.toStdString() + " is " + std::to_string(file.size()) + " bytes long, not " +
                      std::to_string(expected));
    return std::nullopt;
  }
  // One byte more than a grid tells a file that grew since its size was taken.
  const QByteArray bytes = file.read(expected + 1);
  std::optional<GeoidGrid> grid =
      GeoidGrid::fromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  if (!grid) {
    platform::logLine("[geoid] " + path.toStdString() + " holds " + std::to_string(bytes.size()) + " bytes, not " +
                      std::to_string(expected));
  }
  return grid;
}

}  // namespace orvane::common::terrain
