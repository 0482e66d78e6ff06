#include "weather/forecast/ui/weather_panel_controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "common/format/date_formatters.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/controls/view_format_context.h"
#include "common/widgets/controls/wrap_layout.h"
#include "platform/ui/theme.h"
#include "weather/forecast/ui/weather_model_chip.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {

namespace {

using platform::ui::Theme;

constexpr int kChipHeight = 30;

const std::vector<WeatherForecastCategory>& chipCategories() {
  static const std::vector<WeatherForecastCategory> categories{
      WeatherForecastCategory::all, WeatherForecastCategory::basic, WeatherForecastCategory::photography,
      WeatherForecastCategory::airQuality, WeatherForecastCategory::advanced};
  return categories;
}

}  // namespace

const char* weatherCategoryKey(WeatherForecastCategory category) {
  switch (category) {
    case WeatherForecastCategory::basic:
      return "weather_category_basic";
    case WeatherForecastCategory::photography:
      return "weather_category_photography";
    case WeatherForecastCategory::airQuality:
      return "weather_category_air_quality";
    case WeatherForecastCategory::advanced:
      return "weather_category_advanced";
    case WeatherForecastCategory::all:
      break;
  }
  return "weather_category_all";
}

WeatherChip::WeatherChip(QString label, bool selected, std::function<void()> onPressed, QWidget* parent)
    : QAbstractButton(parent), selected_(selected) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  setFont(Theme::of(this).font(0.85, 600));
  connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
    if (onPressed) onPressed();
  });
}

QSize WeatherChip::sizeHint() const {
  return QSize(fontMetrics().horizontalAdvance(text()) + 24, kChipHeight);
}

void WeatherChip::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(selected_ ? colors.accent : colors.border, 1));
  p.setBrush(selected_ ? colors.accentSoft : colors.surfaceAlt);
  p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  p.setPen(selected_ ? colors.accent : colors.text);
  p.setFont(font());
  p.drawText(rect(), Qt::AlignCenter, text());
}

WeatherPanelHeader::WeatherPanelHeader(const base::DateTime& shownTime, bool busy, std::function<void()> onRefresh,
                                       QWidget* parent)
    : QWidget(parent) {
  setObjectName("weatherPanelHeader");
  const auto& colors = Theme::of(this).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(common::iconLabel("table_chart", 20, colors.accent, this), 0, Qt::AlignTop);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(0);
  const QString title = common::viewMessage(this, "title_weather");
  titles->addWidget(common::themedLabel(title, this, 1.3, 700, {}, false));
  const std::string when = common::formatDateAndClockTime(common::viewFormatContext(this), shownTime);
  titles->addWidget(common::themedLabel(QString::fromStdString(when), this, 0.72, 400, colors.dimText, false));
  row->addLayout(titles, 1);
  refresh_ = new common::RefreshButton(std::move(onRefresh), busy, this);
  row->addWidget(refresh_);
  row->addWidget(common::buildInfoButton(common::viewMessage(this, "info_weather_body"), title, this));
}

WeatherPanelMessage::WeatherPanelMessage(QString text, bool spinner, QWidget* parent)
    : QWidget(parent), text_(std::move(text)) {
  setObjectName("weatherPanelMessage");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 8, 14, 8);
  row->setSpacing(8);
  if (spinner) row->addWidget(new common::LoadingSpinner(14, 2, {}, this));
  row->addWidget(common::themedLabel(text_, this, 0.85, 700, {}, false));
}

void WeatherPanelMessage::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(2, 1, -2, -3);
  // A soft shadow below the pill.
  QColor shadow(0, 0, 0, 60);
  p.setPen(Qt::NoPen);
  p.setBrush(shadow);
  p.drawRoundedRect(box.translated(0, 2), box.height() / 2, box.height() / 2);
  QColor fill = colors.surface;
  fill.setAlphaF(0.86f);
  p.setBrush(fill);
  p.setPen(QPen(colors.border, 1));
  p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

QWidget* buildWeatherModeToggle(WeatherForecastMode mode, std::function<void(WeatherForecastMode)> onMode,
                                QWidget* parent) {
  auto* toggle = new common::SegmentedPicker<WeatherForecastMode>(
      mode, {WeatherForecastMode::icons, WeatherForecastMode::numbers},
      [parent](const WeatherForecastMode& m) {
        return common::viewMessage(parent, m == WeatherForecastMode::icons ? "weather_mode_summarized"
                                                                           : "weather_mode_raw");
      },
      [onMode = std::move(onMode)](const WeatherForecastMode& m) { onMode(m); }, parent);
  toggle->setObjectName("weatherModeToggle");
  toggle->setFixedHeight(33);
  return toggle;
}

WeatherCategoryBar::WeatherCategoryBar(WeatherForecastCategory category, bool soundingOpen,
                                       std::function<void()> onSoundingToggle,
                                       std::function<void(WeatherForecastCategory)> onCategory, QWidget* parent)
    : QWidget(parent) {
  setObjectName("weatherCategoryBar");
  auto* layout = new common::WrapLayout(this, 6, 6);
  layout->setContentsMargins(0, 0, 0, 0);
  if (!soundingOpen && onCategory) {
    for (const WeatherForecastCategory c : chipCategories()) {
      auto* chip = new WeatherChip(common::viewMessage(this, weatherCategoryKey(c)), c == category,
                                   [onCategory, c] { onCategory(c); }, this);
      layout->addWidget(chip);
      chips_.push_back(chip);
    }
  }
  if (!onSoundingToggle) return;  // the sounding card's toggle row brings its own button
  auto* sounding = new WeatherChip(common::viewMessage(this, "weather_sounding"), soundingOpen,
                                   std::move(onSoundingToggle), this);
  sounding->setObjectName("weather-sounding-toggle");
  layout->addWidget(sounding);
  chips_.push_back(sounding);
}

int WeatherCategoryBar::heightForWidth(int width) const { return layout()->heightForWidth(width); }

QWidget* buildModelChipAndModeRow(QWidget* parent, WeatherForecastMode mode, bool archive,
                                  std::function<void()> onModelChanged,
                                  std::function<void(WeatherForecastMode)> onMode) {
  auto* box = new QWidget(parent);
  box->setObjectName("modelChipAndModeRow");
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(buildWeatherModelChip(box, std::move(onModelChanged), archive));
  const bool numbers = mode == WeatherForecastMode::numbers;
  auto* switcher = new WeatherChip(common::viewMessage(box, numbers ? "weather_mode_raw" : "weather_mode_summarized"), numbers,
                                   [onMode = std::move(onMode), numbers] {
                                     onMode(numbers ? WeatherForecastMode::icons : WeatherForecastMode::numbers);
                                   },
                                   box);
  switcher->setObjectName("weatherCompactModeSwitch");
  row->addWidget(switcher);
  row->addStretch(1);
  return box;
}

}  // namespace orvane::weather
