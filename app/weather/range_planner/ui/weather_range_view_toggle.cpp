/*
 * Draws a two-segment switch as two flat buttons in a rounded box, with the chosen look fixed at
 * construction. A click passes that segment's view to the callback and changes nothing here, so
 * the owner has to build a new toggle to show a new choice.
 */
#include "weather/range_planner/ui/weather_range_view_toggle.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "common/l10n/message_lookup.h"
#include "platform/ui/theme.h"

namespace orvane::weather {

using platform::ui::Theme;

namespace {

QPushButton* makeSegment(const QString& label, bool selected, QWidget* parent) {
  const Theme& theme = Theme::of(parent);
  auto* button = new QPushButton(label, parent);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  // Ignoring the label's own width lets the equal stretch factors split the row in halves, however
  // long either text is.
  button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  QFont font = theme.font();
  // Scales with the theme: at the default base size 12.5 rounds to 13 px, at twice that size it is
  // 25 px. The floor of 1 is there because Qt rejects a pixel size of zero or less.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(12.5 * theme.baseFontSize() / Theme::kDefaultBaseFontSize))));
  font.setWeight(selected ? QFont::Bold : QFont::DemiBold);
  button->setFont(font);
  QColor soft = theme.colors().accent;
  soft.setAlphaF(0.18f);
  // The HexArgb form carries the 18% alpha into the style sheet; plain name() would drop it and
  // paint solid accent.
  button->setStyleSheet(QString("QPushButton { border: none; border-radius: 8px; padding: 7px 8px; color: %1; "
                                "background: %2; }")
                            .arg(selected ? theme.colors().accent.name() : theme.colors().dimText.name(),
                                 selected ? soft.name(QColor::HexArgb) : QStringLiteral("transparent")));
  return button;
}

}  // namespace

WeatherRangeViewToggle::WeatherRangeViewToggle(RangeCloudView view, std::function<void(RangeCloudView)> onChange,
                                               QWidget* parent)
    : QWidget(parent) {
  setObjectName("weatherRangeViewToggle");
  const auto messages = common::appLocalizationsOf(parent ? parent : this);
  const Theme& theme = Theme::of(parent ? parent : this);
  QColor box = theme.colors().border;
  box.setAlphaF(0.22f);
  setAttribute(Qt::WA_StyledBackground);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setStyleSheet(QString("#weatherRangeViewToggle { background: %1; border-radius: 10px; }").arg(box.name(QColor::HexArgb)));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(0);
  cover_ = makeSegment(QString::fromStdString(messages->message("weather_range_view_cover")),
                       view == RangeCloudView::cover, this);
  overhead_ = makeSegment(QString::fromStdString(messages->message("weather_range_view_overhead")),
                          view == RangeCloudView::overhead, this);
  cover_->setObjectName("rangeViewCover");
  overhead_->setObjectName("rangeViewOverhead");
  row->addWidget(cover_, 1);
  row->addWidget(overhead_, 1);
  // The callback is captured by value, so the connection keeps its own copy after the constructor
  // returns; an empty callback makes the tap do nothing.
  QObject::connect(cover_, &QPushButton::clicked, this, [onChange] {
    if (onChange) onChange(RangeCloudView::cover);
  });
  QObject::connect(overhead_, &QPushButton::clicked, this, [onChange] {
    if (onChange) onChange(RangeCloudView::overhead);
  });
}

QPushButton* WeatherRangeViewToggle::segment(RangeCloudView view) const {
  return view == RangeCloudView::cover ? cover_ : overhead_;
}

}  // namespace orvane::weather
