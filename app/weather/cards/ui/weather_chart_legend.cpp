/*
 * Lays out and paints the chart's legend. itemsForWidth does the geometry for a width: it measures
 * each key with its caption, packs them into lines and returns finished boxes. heightForWidth
 * takes the lowest edge of those boxes and paintEvent draws them as they are, so the reserved
 * height and the drawing agree. No layout is cached; each call measures again with the current
 * font.
 */
#include "weather/cards/ui/weather_chart_legend.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/ui/theme.h"

namespace orvane::weather {
namespace {

constexpr double kItemGap = 10;
constexpr double kLineGap = 5;
constexpr double kKeyGap = 4;
constexpr double kCornerRadius = 2;

constexpr FixedLabelTexts kCloudLayers{"Cloud layers", "云层", "雲層"};
constexpr FixedLabelTexts kRain{"Rain", "降水", "降水"};
constexpr FixedLabelTexts kDayNight{"Day/night", "昼夜", "晝夜"};

// One legend entry: its caption, the size of a single mark and one colour per mark. The marks of a
// key touch, so three colours at 7 px make a key 21 px wide. The caption pointer needs a target
// that lives as long as the static list, as the constants above do.
struct Key {
  const FixedLabelTexts* caption;
  QSizeF mark;
  std::vector<QRgb> colours;
};

const std::vector<Key>& keys() {
  static const std::vector<Key> kKeys{
      {&kCloudLayers, {7, 8}, {0xFFDDE6EAu, 0xFFA8D7BEu, 0xFF8FAAC2u}},
      {&kRain, {3, 14}, {0xFF4F9DFFu}},
      {&kDayNight, {7, 8}, {0xFF2C344Cu, 0xFFE3A84Bu}},
  };
  return kKeys;
}

// Layout and painting both take the font from here; with two different fonts the captions would
// miss their boxes.
QFont captionFont(const QWidget* view) { return platform::ui::Theme::of(view).font(0.85, 500); }

}  // namespace

WeatherChartLegend::WeatherChartLegend(FixedLabelForm labels, QWidget* parent) : QWidget(parent), labels_(labels) {
  setObjectName("weatherChartLegend");
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  platform::ui::Theme::repaintOnChange(this);
}

std::vector<WeatherChartLegend::Item> WeatherChartLegend::itemsForWidth(int width) const {
  const QFont font = captionFont(this);
  const QFontMetricsF metrics(font);
  // Line height 1.0: the caption is as tall as its font size.
  const double captionHeight = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();

  struct Measured {
    Item item;
    double keyWidth;
    double height;
    double width;
  };
  std::vector<Measured> measured;
  for (const Key& key : keys()) {
    Measured m;
    m.item.caption = QString::fromStdString(fixedLabel(*key.caption, labels_));
    m.keyWidth = key.mark.width() * key.colours.size();
    // The taller of mark and caption sets the item's height and the other is centred in it. With a
    // 12 px caption, the 14 px rain bar gives a height of 14 and its caption starts at 1.
    m.height = std::max(key.mark.height(), captionHeight);
    m.width = m.keyWidth + kKeyGap + metrics.horizontalAdvance(m.item.caption);
    for (std::size_t i = 0; i < key.colours.size(); ++i) {
      m.item.marks.push_back({QRectF(i * key.mark.width(), (m.height - key.mark.height()) / 2, key.mark.width(),
                                     key.mark.height()),
                              QColor::fromRgba(key.colours[i])});
    }
    m.item.captionBox = QRectF(m.keyWidth + kKeyGap, (m.height - captionHeight) / 2,
                               metrics.horizontalAdvance(m.item.caption), captionHeight);
    measured.push_back(std::move(m));
  }

  // Greedy lines, each centred.
  std::vector<Item> items;
  double top = 0;
  std::size_t first = 0;
  // Each pass fills one line and takes its first item without a width check, so the loop advances
  // even when an item is wider than the widget. At width 200, items 90, 40 and 70 wide put 90 + 10
  // + 40 = 140 on the first line, from x = 30; the third would make 220 and wraps, starting at x =
  // 65.
  while (first < measured.size()) {
    std::size_t end = first + 1;
    double lineWidth = measured[first].width;
    while (end < measured.size() && lineWidth + kItemGap + measured[end].width <= width) {
      lineWidth += kItemGap + measured[end].width;
      ++end;
    }
    double lineHeight = 0;
    for (std::size_t i = first; i < end; ++i) lineHeight = std::max(lineHeight, measured[i].height);
    // The clamp starts a line that is too wide at the left edge instead of at a negative x.
    double x = std::max(0.0, (width - lineWidth) / 2);
    for (std::size_t i = first; i < end; ++i) {
      Item item = measured[i].item;
      const QPointF origin(x, top + (lineHeight - measured[i].height) / 2);
      for (auto& mark : item.marks) mark.first.translate(origin);
      item.captionBox.translate(origin);
      items.push_back(std::move(item));
      x += measured[i].width + kItemGap;
    }
    top += lineHeight + kLineGap;
    first = end;
  }
  return items;
}

int WeatherChartLegend::heightForWidth(int width) const {
  // Measured from the boxes, because the running top in itemsForWidth also counts a gap after the
  // last line.
  double bottom = 0;
  for (const Item& item : itemsForWidth(width)) {
    bottom = std::max(bottom, item.captionBox.bottom());
    for (const auto& mark : item.marks) bottom = std::max(bottom, mark.first.bottom());
  }
  return static_cast<int>(std::ceil(bottom));
}

QSize WeatherChartLegend::sizeHint() const {
  const int width = std::max(this->width(), 320);
  return {width, heightForWidth(width)};
}

// As the grid's: the height follows the width the layout gives.
QSize WeatherChartLegend::minimumSizeHint() const { return {0, 0}; }

void WeatherChartLegend::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(captionFont(this));
  const QColor dim = platform::ui::Theme::of(this).colors().dimText;
  for (const Item& item : itemsForWidth(width())) {
    painter.setPen(Qt::NoPen);
    for (const auto& [box, colour] : item.marks) {
      painter.setBrush(colour);
      painter.drawRoundedRect(box, kCornerRadius, kCornerRadius);
    }
    painter.setPen(dim);
    painter.drawText(item.captionBox, Qt::AlignLeft | Qt::AlignVCenter, item.caption);
  }
}

}  // namespace orvane::weather
