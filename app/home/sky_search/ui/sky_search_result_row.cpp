#include "home/sky_search/ui/sky_search_result_row.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/widgets/controls/themed_controls.h"
#include "home/sky_search/core/sky_search_result_row_layout.h"
#include "home/sky_search/sun_moon_summary_texts.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

// The zone's clock reading as plain fields, as the formatters take them.
base::DateTime wallFields(const base::ZonedDateTime& time) {
  const base::WallClock wall = time.wallClock();
  return base::DateTime::utc(wall.year, wall.month, wall.day, wall.hour, wall.minute, wall.second);
}

QLabel* chipLabel(const QString& text, QWidget* parent) {
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(parent).colors();
  QLabel* chip = common::themedLabel(text, parent, 0.8, 600, colours.text, false);
  chip->setStyleSheet(QStringLiteral("QLabel { background: %1; border: 1px solid %2; border-radius: 10px;"
                                     " padding: 2px 8px; }")
                          .arg(colours.surfaceAlt.name(), colours.border.name()));
  return chip;
}

}  // namespace

SkySearchResultRowData skySearchResultRowData(const SkySearchResult& result, SkySearchTarget target,
                                              const std::optional<SunMoonDaySummary>& snapshot, bool selected,
                                              const QWidget* context) {
  const common::FormatContext format = common::formatContextOf(context);
  const base::DateTime start = wallFields(result.start);
  QString subtitle = QString::fromStdString(common::formatClockTime(format, start));
  if (showsRangeEnd(result.start.toUtc().millisecondsSinceEpoch(), result.end.toUtc().millisecondsSinceEpoch())) {
    subtitle += QStringLiteral(" – ") + QString::fromStdString(common::formatClockTime(format, wallFields(result.end)));
  }
  QStringList chips;
  if (snapshot) {
    for (const std::string& text : sunMoonSummaryTexts(format, target, *snapshot)) chips << QString::fromStdString(text);
  }
  const double sunAltitude = snapshot ? snapshot->sunAltitude : -90;
  return {.title = QString::fromStdString(common::formatDisplayDate(format, start)),
          .subtitle = subtitle,
          .chips = chips,
          .barColour = QColor::fromRgba(sunLightBandColour(sunLightBandOf(sunAltitude))),
          .selected = selected};
}

SkySearchResultRow::SkySearchResultRow(SkySearchResultRowData data, QWidget* parent)
    : QWidget(parent), data_(std::move(data)) {
  setObjectName(QStringLiteral("skySearchResultRow"));
  setCursor(Qt::PointingHandCursor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(13, 9, 12, 9);
  column->setSpacing(0);
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(this).colors();
  QLabel* title = common::themedLabel(data_.title, this, 0.95, data_.selected ? 700 : 600, colours.text, false);
  title->setObjectName(QStringLiteral("skySearchResultTitle"));
  QLabel* subtitle = common::themedLabel(data_.subtitle, this, 0.85, 400, colours.dimText, false);
  subtitle->setObjectName(QStringLiteral("skySearchResultSubtitle"));
  column->addWidget(title);
  column->addWidget(subtitle);
  column->addSpacing(5);
  column->addWidget(new SkySearchChipRow(data_.chips, this));
}

void SkySearchResultRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (data_.selected) painter.fillRect(rect(), platform::ui::withAlpha(platform::ui::Theme::of(this).colors().accent, 0.12));
  QPainterPath bar;
  bar.addRoundedRect(QRectF(0, 7, 4, std::max(0, height() - 14)), 4, 4);
  painter.fillPath(bar, data_.barColour);
}

SkySearchChipRow::SkySearchChipRow(const QStringList& chips, QWidget* parent) : QWidget(parent) {
  for (const QString& text : chips) chips_.push_back(chipLabel(text, this));
}

QSize SkySearchChipRow::sizeHint() const {
  int width = 0;
  int height = 0;
  for (const QWidget* chip : chips_) {
    width += chip->sizeHint().width();
    height = std::max(height, chip->sizeHint().height());
  }
  return {width + 16 * std::max(0, static_cast<int>(chips_.size()) - 1), height};
}

QSize SkySearchChipRow::minimumSizeHint() const { return {0, sizeHint().height()}; }

void SkySearchChipRow::resizeEvent(QResizeEvent*) {
  std::vector<double> preferred;
  for (const QWidget* chip : chips_) preferred.push_back(chip->sizeHint().width());
  const std::vector<ChipPlacement> placed = layOutChipRow(width(), preferred);
  for (std::size_t i = 0; i < chips_.size(); ++i) {
    const int chipHeight = chips_[i]->sizeHint().height();
    chips_[i]->setGeometry(static_cast<int>(placed[i].x), (height() - chipHeight) / 2,
                           static_cast<int>(placed[i].width), chipHeight);
  }
}

}  // namespace orvane::home
