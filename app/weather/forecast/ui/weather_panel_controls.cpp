/*
 * Assembles the weather panel's header, message pill, category bar and the row of model chip and
 * mode button, and paints the small text chip they use. The pieces take their state and callbacks
 * at construction and pass taps outwards without changing that state, so the chip's selection or
 * the sounding state changes when the owner rebuilds them. The model chip, mode toggle, mode
 * button and category picker come from their own sources and are placed here in layouts.
 */
#include "weather/forecast/ui/weather_panel_controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "common/format/date_formatters.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/view_format_context.h"
#include "platform/ui/theme.h"
#include "weather/forecast/ui/refresh_header_row.h"
#include "weather/forecast/ui/weather_display_controls.h"
#include "weather/forecast/ui/weather_model_chip.h"
#include "weather/forecast/ui/window_title.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {

namespace {

using platform::ui::Theme;

constexpr int kChipHeight = 30;

}  // namespace

// The category of all rows shares the final return with any value that has no case, so a key is
// returned for each input.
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
  // The font is stored on the widget so that sizeHint and paintEvent measure and draw with the
  // same one.
  setFont(Theme::of(this).font(0.85, 600));
  // The chip does not flip `selected_` on a tap; it reports the tap and keeps its look.
  connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
    if (onPressed) onPressed();
  });
}

QSize WeatherChip::sizeHint() const {
  // Adds 12 on each side of the text: a label 60 wide gives a chip of 84 × 30.
  return QSize(fontMetrics().horizontalAdvance(text()) + 24, kChipHeight);
}

void WeatherChip::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Inset by half a pixel so that the 1 px outline is not cut at the widget's edge.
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
  row->setSpacing(0);
  row->addWidget(common::iconLabel("table_chart", 20, colors.accent, this), 0, Qt::AlignVCenter);
  row->addSpacing(8);
  const QString title = common::viewMessage(this, "title_weather");
  auto* titleRow =
      new RefreshHeaderRow(new WindowTitle(title, shownTime, std::nullopt, this, 1.3), busy, std::move(onRefresh), this);
  // The button is created inside the title row; the header keeps a pointer to it for access and
  // does not delete it.
  refresh_ = titleRow->refreshButton();
  // The title row takes all the spare width, which pushes the info button to the far end. The same
  // title heads the info button's content.
  row->addWidget(titleRow, 1);
  row->addWidget(common::buildInfoButton(common::viewMessage(this, "info_weather_body"), title, this));
}

WeatherPanelMessage::WeatherPanelMessage(QString text, bool spinner, QWidget* parent)
    : QWidget(parent), text_(std::move(text)) {
  setObjectName("weatherPanelMessage");
  // Mouse events pass through to whatever lies under the message, so the pill does not block the
  // content it floats over.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 9, 14, 9);
  row->setSpacing(8);
  if (spinner) row->addWidget(new common::LoadingSpinner(14, 2, {}, this));
  row->addWidget(common::themedLabel(text_, this, 0.85, 700, {}, false));
}

void WeatherPanelMessage::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The pill is smaller than the widget, with 2 left at the sides, 1 above and 3 below, as room
  // for the shadow.
  const QRectF box = QRectF(rect()).adjusted(2, 1, -2, -3);
  // A soft shadow below the pill: black at 22 % spread over a few rings.
  p.setPen(Qt::NoPen);
  // The rings are drawn from the largest to the smallest and overlap. Each has an alpha of 19 (255
  // × 0.22 / 3 = 18.7, rounded), so the shadow is about 22 % where all three cover it and fades
  // outwards. The shift of 2 and the halved growth at the top push it downwards.
  for (int i = 3; i >= 1; --i) {
    const QRectF ring = box.translated(0, 2).adjusted(-i, -i / 2.0, i, i);
    p.setBrush(QColor(0, 0, 0, static_cast<int>(std::lround(255 * 0.22 / 3))));
    p.drawRoundedRect(ring, ring.height() / 2, ring.height() / 2);
  }
  // The fill is translucent, so some of the shadow and of the content behind shows through the
  // pill.
  QColor fill = colors.surface;
  fill.setAlphaF(0.86f);
  QColor border = colors.border;
  border.setAlphaF(0.55f);
  p.setBrush(fill);
  p.setPen(QPen(border, 1));
  p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

QWidget* buildWeatherModeToggle(WeatherForecastMode mode, std::function<void(WeatherForecastMode)> onMode,
                                QWidget* parent) {
  // With a parent, Qt deletes the toggle along with it; with a null parent the caller owns it.
  return new WeatherModeToggle(mode, std::move(onMode), parent);
}

WeatherCategoryBar::WeatherCategoryBar(WeatherForecastCategory category, bool soundingOpen,
                                       std::function<void()> onSoundingToggle,
                                       std::function<void(WeatherForecastCategory)> onCategory, QWidget* parent)
    : QWidget(parent) {
  setObjectName("weatherCategoryBar");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  // The picker appears only while the sounding is closed and a category handler exists; otherwise
  // `picker_` is not set here. The stretch then takes its place and keeps the sounding chip at the
  // right end.
  if (!soundingOpen && onCategory) {
    picker_ = new WeatherCategoryPicker(category, std::move(onCategory), this);
    row->addWidget(picker_, 1);
  } else {
    row->addStretch(1);
  }
  // This return leaves `chips_` without an entry, so readers of the list must allow for it being
  // empty.
  if (!onSoundingToggle) return;  // the sounding card's toggle row brings its own button
  auto* sounding = new WeatherChip(common::viewMessage(this, "weather_sounding"), soundingOpen,
                                   std::move(onSoundingToggle), this);
  sounding->setObjectName("weather-sounding-toggle");
  row->addWidget(sounding);
  // The list only refers to the chip; the bar owns it as its parent.
  chips_.push_back(sounding);
}


QWidget* buildModelChipAndModeRow(QWidget* parent, WeatherForecastMode mode, bool archive,
                                  std::function<void()> onModelChanged,
                                  std::function<void(WeatherForecastMode)> onMode) {
  auto* box = new QWidget(parent);
  box->setObjectName("modelChipAndModeRow");
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  // The stretch of 1 gives the chip's column the spare width, while the left alignment keeps the
  // chip at its own size, so the mode button ends up at the right edge.
  row->addWidget(buildWeatherModelChip(box, std::move(onModelChanged), archive), 1, Qt::AlignLeft);
  row->addWidget(new WeatherModeButton(mode, std::move(onMode), box));
  return box;
}

}  // namespace orvane::weather
