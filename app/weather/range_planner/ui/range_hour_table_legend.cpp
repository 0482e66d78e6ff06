/*
 * Builds the legend of an hour table as a wrapping row of small items. One function decides which
 * entries a view has and in which order; the other turns each entry into a mark beside a label. An
 * entry with an icon name gets that icon, and one with an empty name gets a painted colour swatch.
 * Fonts and label colours are taken from the theme once, when the legend is built.
 */
#include "weather/range_planner/ui/range_hour_table_legend.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/wrap_layout.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::weather {

using platform::ui::Theme;

namespace {

// The colour mark of an entry: a filled block for areas, or a thin bar for something drawn as a
// line.
class Swatch : public QWidget {
 public:
  Swatch(QColor colour, bool thin, QWidget* parent) : QWidget(parent), colour_(colour), thin_(thin) {
    setFixedSize(12, 10);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    if (thin_) {
      // A bar 3 high starting at 3.5 lies in the middle of the widget's height of 10.
      painter.drawRoundedRect(QRectF(0, 3.5, 12, 3), 1.5, 1.5);
    } else {
      painter.drawRoundedRect(QRectF(0, 0, 12, 10), 2, 2);
    }
  }

 private:
  QColor colour_;
  bool thin_;
};

}  // namespace

// The first two entries explain the upper table's paired values and appear in both views; the rest
// depend on what the lower table shows.
std::vector<RangeLegendEntry> rangeHourTableLegend(const QWidget* context, bool overhead) {
  const auto messages = common::appLocalizationsOf(context);
  const auto text = [&](const char* key) { return messages->message(key); };
  std::vector<RangeLegendEntry> entries = {
      {text("text_temperature") + " / " + text("weather_row_dew_point"), "thermostat_rounded", QColor(), false},
      {text("weather_row_wind") + " / " + text("weather_row_wind_gust"), "air_rounded", QColor(), false},
  };
  if (overhead) {
    QColor humid(0xE8, 0xEC, 0xF2);
    humid.setAlphaF(0.8f);
    entries.push_back({text("weather_range_humid_air"), "", humid, false});
    entries.push_back({text("weather_day_rain"), "", QColor(0x4F, 0x9D, 0xFF), false});
    entries.push_back({text("weather_day_showers"), "", QColor(0xC7, 0x7D, 0xFF), false});
    entries.push_back({text("weather_day_snow"), "", QColor(0xA9, 0xE4, 0xFF), false});
    // The only thin entry, so its mark is a bar and not a block.
    entries.push_back({text("weather_row_freezing_level"), "", QColor(0xFF, 0xC8, 0x3D), true});
    entries.push_back({text("weather_cp_base"), "vertical_align_bottom_rounded", QColor(), false});
  } else {
    // Without comparison the precipitation row is labelled by this icon alone, so the legend
    // supplies its name; the icon has to stay the same as in the cover rows.
    entries.push_back({text("weather_row_precip_probability"), "umbrella_rounded", QColor(), false});
  }
  return entries;
}

// The box belongs to `parent` and owns its items, so the caller has nothing to delete.
QWidget* buildRangeHourTableLegend(bool overhead, QWidget* parent) {
  const Theme& theme = Theme::of(parent);
  auto* box = new QWidget(parent);
  box->setObjectName("rangeHourTableLegend");
  auto* wrap = new common::WrapLayout(box, 14, 4);
  wrap->setContentsMargins(0, 0, 0, 0);
  QFont font = theme.font();
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(11.5 * theme.baseFontSize() / Theme::kDefaultBaseFontSize))));
  for (const RangeLegendEntry& entry : rangeHourTableLegend(parent, overhead)) {
    auto* item = new QWidget(box);
    item->setObjectName("legendItem");
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    if (!entry.icon.empty()) {
      auto* icon = new QLabel(item);
      // Rendered for the screen's pixel ratio so that the icon stays sharp at 14 logical pixels.
      icon->setPixmap(platform::ui::materialIconPixmap(entry.icon, theme.colors().dimText, 14, box->devicePixelRatioF()));
      row->addWidget(icon, 0, Qt::AlignVCenter);
    } else {
      row->addWidget(new Swatch(entry.colour, entry.thin, item), 0, Qt::AlignVCenter);
    }
    auto* label = new QLabel(QString::fromStdString(entry.label), item);
    label->setObjectName("legendLabel");
    label->setFont(font);
    label->setStyleSheet(QString("color: %1;").arg(theme.colors().dimText.name()));
    row->addWidget(label, 0, Qt::AlignVCenter);
    wrap->addWidget(item);
  }
  return box;
}

}  // namespace orvane::weather
