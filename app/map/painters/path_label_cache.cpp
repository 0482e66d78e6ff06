/*
 * Keeps laid-out labels in one static map, so repeated requests skip font setup, layout and
 * measuring. pathLabel looks up a key and, on a miss, builds, measures and stores the entry. The
 * reference it returns points into the map and holds only until a later miss empties the map or
 * the cache is cleared.
 */
#include "map/painters/path_label_cache.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <unordered_map>

namespace orvane::map {
namespace {

constexpr std::size_t kMaxLabels = 128;

std::unordered_map<QString, PathLabel>& cache() {
  static std::unordered_map<QString, PathLabel> labels;
  return labels;
}

}  // namespace

const PathLabel& pathLabel(const QString& text, double fontSize, const QColor& colour) {
  // The key uses the unrounded size: 10.2 and 10.4 make two entries, though both are laid out at
  // 10 px.
  const QString key = text + QLatin1Char('|') + QString::number(fontSize) + QLatin1Char('|') +
                      QString::number(colour.rgba());
  auto& labels = cache();
  if (const auto hit = labels.find(key); hit != labels.end()) return hit->second;
  if (labels.size() > kMaxLabels - 1) labels.clear();
  PathLabel label;
  label.font = QGuiApplication::font();
  label.font.setPixelSize(std::max(1, int(std::lround(fontSize))));
  label.font.setWeight(QFont::DemiBold);
  label.colour = colour;
  label.text = QStaticText(text);
  label.text.setTextFormat(Qt::PlainText);
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  label.text.setTextOption(option);
  label.text.prepare(QTransform(), label.font);
  const QFontMetricsF metrics(label.font);
  label.size = QSizeF(metrics.horizontalAdvance(text), metrics.height());
  // Growth of an unordered_map does not move its elements, so inserting here leaves earlier
  // references valid.
  return labels.emplace(key, std::move(label)).first->second;
}

std::size_t pathLabelCacheSize() { return cache().size(); }
void clearPathLabelCacheForTesting() { cache().clear(); }

}  // namespace orvane::map
