#include "platform/ui/material_icons.h"

#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/core/log.h"
#include "platform/ui/material_icon_table.h"

namespace orvane::platform::ui {
namespace {

std::string_view nameAt(std::size_t index) {
  const auto begin = detail::kMaterialIconNameOffsets[index];
  const auto end = detail::kMaterialIconNameOffsets[index + 1];
  return std::string_view(detail::kMaterialIconNames + begin, end - begin);
}

struct LoadedFont {
  bool available = false;
  QString family = QStringLiteral("Material Icons");
};

const LoadedFont& loadedFont() {
  static const LoadedFont font = [] {
    LoadedFont loaded;
    if (!QFile::exists(QString::fromUtf8(kMaterialIconFontPath))) {
      logLine(std::string("[icons] the Material Icons font is missing at ") + kMaterialIconFontPath +
              " (package fonts-material-design-icons-iconfont); icons draw as boxes");
      return loaded;
    }
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(kMaterialIconFontPath));
    const QStringList families = id < 0 ? QStringList{} : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
      logLine(std::string("[icons] cannot load the Material Icons font from ") + kMaterialIconFontPath +
              "; icons draw as boxes");
      return loaded;
    }
    loaded.available = true;
    loaded.family = families.front();
    return loaded;
  }();
  return font;
}

}  // namespace

namespace {

std::optional<char16_t> lookUpCodepoint(std::string_view name) {
  std::size_t low = 0;
  std::size_t high = detail::kMaterialIconCount;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const std::string_view candidate = nameAt(middle);
    if (candidate == name) return detail::kMaterialIconCodepoints[middle];
    if (candidate < name) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<char16_t> materialIconCodepoint(std::string_view name) {
  if (std::optional<char16_t> codepoint = lookUpCodepoint(name)) return codepoint;
  // The font draws one style: a name with a style suffix takes its base glyph.
  for (const std::string_view suffix : {"_rounded", "_outlined", "_sharp"}) {
    if (name.size() > suffix.size() && name.ends_with(suffix)) {
      return lookUpCodepoint(name.substr(0, name.size() - suffix.size()));
    }
  }
  return std::nullopt;
}

QString materialIcon(std::string_view name) {
  const auto codepoint = materialIconCodepoint(name);
  if (!codepoint) throw std::invalid_argument("no Material icon named '" + std::string(name) + "'");
  return QString(QChar(*codepoint));
}

bool loadMaterialIconFont() { return loadedFont().available; }

QFont materialIconFont(double pixelSize) {
  QFont font(loadedFont().family);
  font.setPixelSize(std::max(1, qRound(pixelSize)));
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

void paintMaterialIcon(QPainter& painter, const QRectF& box, std::string_view name, const QColor& color,
                       double size) {
  const QString glyph = materialIcon(name);
  painter.save();
  painter.setFont(materialIconFont(size));
  painter.setPen(color);
  const QRectF square(box.center().x() - size / 2, box.center().y() - size / 2, size, size);
  painter.drawText(square, Qt::AlignCenter, glyph);
  painter.restore();
}

QPixmap materialIconPixmap(std::string_view name, const QColor& color, int size, double devicePixelRatio) {
  QPixmap pixmap(QSize(size, size) * devicePixelRatio);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::TextAntialiasing);
  paintMaterialIcon(painter, QRectF(0, 0, size, size), name, color, size);
  return pixmap;
}

QIcon materialQIcon(std::string_view name, const QColor& color, int size) {
  QIcon icon;
  icon.addPixmap(materialIconPixmap(name, color, size, 1.0));
  icon.addPixmap(materialIconPixmap(name, color, size, 2.0));
  return icon;
}

}  // namespace orvane::platform::ui
