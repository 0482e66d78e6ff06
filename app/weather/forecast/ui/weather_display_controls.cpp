/*
 * Draws and drives the controls that choose how the weather page shows its values and which rows
 * it lists. The mode button and the segments of the mode toggle share one pattern: a setter stores
 * the state at once and runs a blend between 0 and 1, whose listener repaints, and painting mixes
 * two theme colours by that blend. Taps change the control first and then pass the new mode to the
 * owner's callback. The category picker keeps no new state of its own; it opens a sheet and
 * forwards the choice.
 */
#include "weather/forecast/ui/weather_display_controls.h"

#include <QHBoxLayout>
#include <QPainter>
#include <chrono>
#include <map>

#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/dialogs/app_tooltip.h"
#include "common/widgets/sheets/value_picker.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "weather/forecast/ui/weather_grid_cells.h"
#include "weather/forecast/ui/weather_panel_controls.h"

namespace orvane::weather {

namespace {

using platform::ui::Theme;

const platform::ui::Motion kColourMotion{.duration = std::chrono::milliseconds(140),
                                         .curve = platform::ui::curves::easeOutCubic};

// Interpolates each channel, alpha included, on its own: a red of 0.2 mixed towards 0.6 at t =
// 0.25 gives 0.3. `t` is not clamped here, so the caller supplies a value from 0 (`from`) to 1
// (`to`).
QColor mix(const QColor& from, const QColor& to, double t) {
  const auto lerp = [t](float a, float b) { return a + (b - a) * static_cast<float>(t); };
  return QColor::fromRgbF(lerp(from.redF(), to.redF()), lerp(from.greenF(), to.greenF()), lerp(from.blueF(), to.blueF()),
                          lerp(from.alphaF(), to.alphaF()));
}

// The same two message keys label the halves of WeatherModeToggle, so the button's tooltip and the
// toggle use the same wording.
const char* modeKey(WeatherForecastMode mode) {
  return mode == WeatherForecastMode::numbers ? "weather_mode_raw" : "weather_mode_summarized";
}

WeatherForecastMode other(WeatherForecastMode mode) {
  return mode == WeatherForecastMode::numbers ? WeatherForecastMode::icons : WeatherForecastMode::numbers;
}

}  // namespace

WeatherModeButton::WeatherModeButton(WeatherForecastMode mode, std::function<void(WeatherForecastMode)> onMode,
                                     QWidget* parent)
    : QAbstractButton(parent), mode_(mode), onMode_(std::move(onMode)), blend_(kColourMotion) {
  setObjectName("weatherModeButton");
  setFixedSize(33, 33);
  setCursor(Qt::PointingHandCursor);
  // The blend is 1 for numbers and 0 for icons. It is set before the listener is attached, so a
  // new button starts in its resting colours without easing.
  blend_.setValue(mode == WeatherForecastMode::numbers ? 1 : 0);
  blendListener_ = blend_.addListener([this] { update(); });
  connect(this, &QAbstractButton::clicked, this, [this] {
    // The target is worked out before setMode overwrites `mode_`; calling other(mode_) afterwards
    // would hand the old mode to the callback.
    const WeatherForecastMode next = other(mode_);
    setMode(next);
    if (onMode_) onMode_(next);
  });
}

// Does not run `onMode_`, so an owner can set the mode from outside without being called back.
// Setting the current mode again returns early and leaves a running blend alone.
void WeatherModeButton::setMode(WeatherForecastMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  if (mode == WeatherForecastMode::numbers) {
    blend_.forward();
  } else {
    blend_.reverse();
  }
  updateTooltip();
}

// The constructor sets no tooltip; it is looked up here whenever the button is shown, and again in
// setMode after a change.
void WeatherModeButton::showEvent(QShowEvent* event) {
  QAbstractButton::showEvent(event);
  updateTooltip();
}

void WeatherModeButton::updateTooltip() { common::setAppTooltip(this, common::viewMessage(this, modeKey(mode_))); }

void WeatherModeButton::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  const double t = blend_.value();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset keeps the 1 px outline, which is centred on its path, inside the widget:
  // at 33 px the circle runs from 0.5 to 32.5.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(mix(colors.border, colors.accent, t), 1));
  p.setBrush(mix(colors.surfaceAlt, colors.accent, t));
  p.drawEllipse(box);
  // The icon is rendered at 18 logical pixels for the screen's pixel ratio, then centred by hand:
  // (33 − 18) / 2 puts it at 7.5, 7.5.
  const QPixmap icon =
      platform::ui::materialIconPixmap("table_rows", mix(colors.dimText, colors.accentInk, t), 18, devicePixelRatioF());
  p.drawPixmap(QPointF((width() - 18) / 2.0, (height() - 18) / 2.0), icon);
}

WeatherModeSegment::WeatherModeSegment(QString label, bool selected, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), selected_(selected), blend_(kColourMotion) {
  setText(std::move(label));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  blend_.setValue(selected ? 1 : 0);
  blendListener_ = blend_.addListener([this] { update(); });
  // A tap does not select the segment by itself. WeatherModeToggle::choose sets both halves, which
  // keeps one of them selected at a time.
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

// `selected_` changes at once while the blend catches up, so selected() already reports the new
// state during the easing.
void WeatherModeSegment::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  if (selected) {
    blend_.forward();
  } else {
    blend_.reverse();
  }
}

void WeatherModeSegment::paintEvent(QPaintEvent*) {
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  const double t = blend_.value();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The accent's own alpha is scaled by the blend, so at 0 the fill vanishes and the toggle's
  // track shows through.
  QColor fill = colors.accent;
  fill.setAlphaF(fill.alphaF() * static_cast<float>(t));
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  const QRectF box(rect());
  p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  p.setPen(mix(colors.dimText, colors.accentInk, t));
  // The weight follows `selected_` and jumps between 700 and 600 at once; only the colours ease.
  drawWrappedText(p, text(), theme.font(0.85, selected_ ? 700 : 600), box.adjusted(6, 0, -6, 0), 2, true);
}

WeatherModeToggle::WeatherModeToggle(WeatherForecastMode mode, std::function<void(WeatherForecastMode)> onMode,
                                     QWidget* parent)
    : QWidget(parent), onMode_(std::move(onMode)) {
  setObjectName("weatherModeToggle");
  setFixedHeight(33);
  auto* row = new QHBoxLayout(this);
  // The 3 px margins inside the 33 px height leave 27 px for the segments, and the equal stretch
  // factors below split the width evenly.
  row->setContentsMargins(3, 3, 3, 3);
  row->setSpacing(0);
  icons_ = new WeatherModeSegment(common::viewMessage(this, "weather_mode_summarized"),
                                  mode == WeatherForecastMode::icons, [this] { choose(WeatherForecastMode::icons); },
                                  this);
  numbers_ = new WeatherModeSegment(common::viewMessage(this, "weather_mode_raw"),
                                    mode == WeatherForecastMode::numbers,
                                    [this] { choose(WeatherForecastMode::numbers); }, this);
  row->addWidget(icons_, 1);
  row->addWidget(numbers_, 1);
}

// Tapping the half that is already selected changes nothing on screen, as setSelected returns
// early, but `onMode_` still runs. Owners must accept a callback with the unchanged mode.
void WeatherModeToggle::choose(WeatherForecastMode mode) {
  icons_->setSelected(mode == WeatherForecastMode::icons);
  numbers_->setSelected(mode == WeatherForecastMode::numbers);
  if (onMode_) onMode_(mode);
}

void WeatherModeToggle::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(colors.border, 1));
  p.setBrush(colors.surfaceAlt);
  p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

// The list is built on the first call and shared by reference afterwards. Both the picker's label
// map and the sheet's choices come from it, so a category added here reaches both.
const std::vector<WeatherForecastCategory>& weatherCategoryOrder() {
  static const std::vector<WeatherForecastCategory> order{
      WeatherForecastCategory::all, WeatherForecastCategory::basic, WeatherForecastCategory::photography,
      WeatherForecastCategory::airQuality, WeatherForecastCategory::advanced};
  return order;
}

// `category_` is set here and not updated after a choice, so the pill's label and the marked entry
// change only when the owner builds a new picker.
WeatherCategoryPicker::WeatherCategoryPicker(WeatherForecastCategory category,
                                             std::function<void(WeatherForecastCategory)> onCategory,
                                             QWidget* parent)
    : QWidget(parent), category_(category), onCategory_(std::move(onCategory)) {
  setObjectName("weatherCategoryPicker");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  pill_ = new common::DropdownPill(
      {.label = common::viewMessage(this, weatherCategoryKey(category)),
       .onTap = [this] { open(); },
       .leadingIcon = std::string("filter_list")},
      this);
  row->addWidget(pill_, 0, Qt::AlignLeft | Qt::AlignVCenter);
  row->addStretch(1);
}

void WeatherCategoryPicker::open() {
  // The texts are resolved up front because the lookup needs this widget. The sheet's label
  // callback uses at(), which throws for a missing key, so the map must cover each category
  // offered.
  std::map<WeatherForecastCategory, QString> labels;
  for (const WeatherForecastCategory c : weatherCategoryOrder()) labels[c] = common::viewMessage(this, weatherCategoryKey(c));
  // The choice rebuilds the page, which may delete this picker: the callbacks hold copies only.
  platform::runDetached(common::showValueChoiceSheet<WeatherForecastCategory>(
      this, category_, [labels](const WeatherForecastCategory& c) { return labels.at(c); },
      [onCategory = onCategory_](const WeatherForecastCategory& c) {
        if (onCategory) onCategory(c);
      },
      common::viewMessage(this, "text_category"), weatherCategoryOrder()));
}

}  // namespace orvane::weather
