/*
 * Draws the outlook for one summit: a strip of days and, below it, the details of the shown day.
 * rebuild groups the forecast's hours into days, picks the shown one with cloudSeaShownDay and
 * makes each row again, with verdict, numbers, meters and reasons taken from that day's best hour.
 * A tap on a day goes through selectDate, which stores the date, tells the owner and rebuilds.
 * Since the cells are new each time, the selection of the previous build is kept so that they can
 * animate the change.
 */
#include "planning/summits/ui/cloud_sea_forecast_panel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "common/format/date_formatters.h"
#include "common/format/value_formatters.h"
#include "common/settings/display_settings.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/wrap_layout.h"
#include "planning/summits/ports.h"
#include "planning/summits/ui/cloud_sea_hourly_chart_painter.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using platform::ui::Theme;

// Limits the cells of the strip only; a forecast with more days is still grouped and searched in
// full.
constexpr std::size_t kShownDays = 7;

// Both parts are padded, so five past six reads "06:05".
QString hourMinute(const base::WallClock& time) {
  return QString::fromStdString(common::twoDigits(time.hour) + ":" + common::twoDigits(time.minute));
}

// Gives bare declarations without a selector. The callers wrap them in "QFrame#name { }" to keep
// the frame off the labels inside.
QString boxStyle(const QColor& fill, const QColor& border) {
  return QString("background: %1; border: 1px solid %2; border-radius: 10px;")
      .arg(fill.name(QColor::HexArgb), border.name(QColor::HexArgb));
}

// The cell box's fill and frame, selected or not.
struct CellBox {
  QColor fill;
  QColor border;
};

// Alpha is mixed like the colour channels because a selected cell's fill is translucent: between 1
// and 0.16 it stands at 0.58 halfway.
QColor mixColours(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(static_cast<float>(platform::ui::Animation::lerp(a.redF(), b.redF(), t)),
                          static_cast<float>(platform::ui::Animation::lerp(a.greenF(), b.greenF(), t)),
                          static_cast<float>(platform::ui::Animation::lerp(a.blueF(), b.blueF(), t)),
                          static_cast<float>(platform::ui::Animation::lerp(a.alphaF(), b.alphaF(), t)));
}

// One day of the strip; a press selects it. A cell whose selection changed
// since the strip was last built moves its box to the new look over 160 ms.
class CloudSeaDayCell : public QFrame {
 public:
  CloudSeaDayCell(const CloudSeaDay& day, const base::CalendarDate& firstDate, bool selected, bool wasSelected,
                  std::function<void()> onTap, QWidget* parent)
      : QFrame(parent), onTap_(std::move(onTap)) {
    setObjectName("cloudSeaDayCell");
    setCursor(Qt::PointingHandCursor);
    const Theme& theme = Theme::of(parent);
    const QColor colour = cloudSeaVerdictColour(parent, cloudSeaDayVerdict(day.bestHour.score));
    const CellBox on{common::withOpacity(colour, 0.16), colour};
    const CellBox off{theme.colors().surfaceAlt, theme.colors().border};
    // The cell is new on each build and has no earlier look of its own, so wasSelected supplies
    // it. A newly chosen day runs from off to on, the one it replaces from on to off; for the
    // other cells both ends are equal.
    from_ = wasSelected ? on : off;
    to_ = selected ? on : off;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 6, 4, 6);
    column->setSpacing(2);
    auto* label = common::themedLabel(cloudSeaDayLabel(parent, day.date, firstDate), this, 0.72, 600,
                                      selected ? colour : theme.colors().dimText);
    label->setAlignment(Qt::AlignCenter);
    // The label has to be transparent, or it would cover the box that paintEvent draws behind it.
    label->setStyleSheet("border: none; background: transparent;");
    column->addWidget(label);
    // The text is rounded; the verdict and colour come from the unrounded score.
    auto* score = common::themedLabel(QString::number(std::lround(day.bestHour.score * 100)), this, 1.0, 800, colour,
                                      false);
    score->setObjectName("cloudSeaDayScore");
    score->setAlignment(Qt::AlignCenter);
    score->setStyleSheet("border: none; background: transparent;");
    column->addWidget(score);
    auto* bar = new QFrame(this);
    bar->setFixedSize(18, 3);
    bar->setStyleSheet(QString("background: %1; border: none; border-radius: 1px;").arg(colour.name()));
    column->addWidget(bar, 0, Qt::AlignHCenter);
    // Connected before the animation starts, so that its ticks repaint the cell.
    repaintOnTick_ = change_.addListener([this] { update(); });
    if (wasSelected != selected) {
      change_.forward();
    } else {
      // Goes straight to the end look, so an unchanged cell does not move when the strip is built
      // again.
      change_.setValue(1);
    }
  }

  // The box's fill and frame now.
  CellBox box() const {
    const double t = change_.value();
    return {mixColours(from_.fill, to_.fill, t), mixColours(from_.border, to_.border, t)};
  }

 protected:
  // The box is painted by hand so that it can follow the animation, which a fixed style sheet
  // would not. Child widgets are painted after their parent, so the labels stay on top.
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    const CellBox now = box();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(now.border, 1));
    painter.setBrush(now.fill);
    // The 1 px pen is centred on its path, so the path is set in by half a pixel. In a cell 40
    // wide it runs from 0.5 to 39.5 and the line fills 0 to 40, with nothing cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
  CellBox from_;
  CellBox to_;
  platform::ui::Animation change_{{.duration = std::chrono::milliseconds(160)}};
  // Declared after change_, so it is destroyed before the animation it listens to.
  platform::ListenerHandle repaintOnTick_;
};

// A box that calls onTap when a press ends on it, if it has one.
class TapFrame : public QFrame {
 public:
  TapFrame(std::function<void()> onTap, QWidget* parent) : QFrame(parent), onTap_(std::move(onTap)) {
    // The hand cursor appears only when a tap has an effect.
    if (onTap_) setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

// The sunrise or sunset light: its time and the verdict text in the verdict's
// colour, or "cloud_sea_light_unknown" dimmed when the event is not known.
// With what the horizon rating saw, a chart icon and a chevron show that a
// tap opens it.
QWidget* buildLightChip(const char* labelKey, const std::optional<CloudSeaSunLight>& light, QWidget* parent) {
  const Theme& theme = Theme::of(parent);
  const std::optional<CloudSeaVerdict> verdict =
      light ? std::optional(sunLightVerdict(light->score)) : std::nullopt;
  const QColor colour = verdict ? cloudSeaVerdictColour(parent, *verdict) : theme.colors().dimText;
  // Null when the light is unknown or carries no horizon detail; the chip then gets no tap action.
  const CloudSeaHorizonDetailHandle detail = light ? light->horizonDetail : nullptr;
  const auto show = cloudSeaHorizonLightPort.get().showHorizonDetailSheet;
  std::function<void()> onTap;
  QPointer<QWidget> context(parent);
  // Both are needed: a detail to show and a port function that opens the sheet. If either is
  // missing, onTap stays empty, and the name, margin, icon and chevron below follow from that.
  if (detail && show) {
    onTap = [context, detail, show] {
      if (context) {
        show(context, detail, common::viewMessage(context, "weather_section_horizon_hint"),
             common::viewMessage(context, "weather_section_title"));
      }
    };
  }
  // onTap is copied, not moved, because the lines below still test it to choose the chip's look.
  auto* chip = new TapFrame(onTap, parent);
  chip->setObjectName(onTap ? "cloudSeaLightChipWithDetail" : "cloudSeaLightChip");
  chip->setStyleSheet(
      QString("QFrame#%1 { %2 }").arg(chip->objectName(), boxStyle(common::withOpacity(colour, 0.12), colour)));
  auto* row = new QHBoxLayout(chip);
  row->setContentsMargins(8, 6, onTap ? 4 : 8, 6);
  row->setSpacing(6);
  row->addWidget(common::iconLabel(onTap ? "area_chart" : "wb_twilight", 18, colour, chip));
  auto* column = new QVBoxLayout;
  column->setSpacing(1);
  // An unknown time still fills the placeholder, so the label keeps its wording.
  const QString time = light ? hourMinute(light->eventTime) : QStringLiteral("--:--");
  column->addWidget(common::themedLabel(common::viewMessage(parent, labelKey, {{"time", time.toStdString()}}), chip,
                                        0.78, 600));
  auto* verdictText = common::themedLabel(
      common::viewMessage(parent, verdict ? sunLightLabelKey(*verdict) : kCloudSeaLightUnknownKey), chip, 0.78, 700,
      colour);
  verdictText->setObjectName("cloudSeaLightVerdict");
  column->addWidget(verdictText);
  row->addLayout(column, 1);
  if (onTap) row->addWidget(common::iconLabel("chevron_right", 16, colour, chip), 0, Qt::AlignVCenter);
  return chip;
}

// A factor of the shown day's best hour: its name, its value as a whole
// percent and a bar, good from 0.7, caution from 0.4, else bad.
QWidget* buildFactorMeter(const char* labelKey, double value, QWidget* parent) {
  const auto& colors = Theme::of(parent).colors();
  // The colour is chosen from the unrounded value: 0.696 reads 70% but still has the caution
  // colour.
  const QColor colour = value >= 0.7 ? colors.statusGood : value >= 0.4 ? colors.statusCaution : colors.statusBad;
  auto* meter = new QWidget(parent);
  meter->setObjectName("cloudSeaFactorMeter");
  auto* column = new QVBoxLayout(meter);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(3);
  column->addWidget(common::themedLabel(common::viewMessage(parent, labelKey), meter, 0.72, 500, colors.dimText));
  auto* percent = common::themedLabel(QString::number(std::lround(value * 100)) + "%", meter, 0.95, 800, colour, false);
  percent->setObjectName("cloudSeaFactorValue");
  column->addWidget(percent);
  auto* track = new QFrame(meter);
  track->setFixedHeight(4);
  track->setStyleSheet(QString("background: %1; border: none; border-radius: 2px;").arg(colors.surfaceAlt.name()));
  auto* fill = new QFrame(track);
  fill->setStyleSheet(QString("background: %1; border: none; border-radius: 2px;").arg(colour.name()));
  auto* fillRow = new QHBoxLayout(track);
  fillRow->setContentsMargins(0, 0, 0, 0);
  fillRow->setSpacing(0);
  // Fill and rest are stretch factors that add up to 100, so 0.42 splits the track 42 to 58. The
  // clamp keeps both from going negative when the value lies outside 0 to 1.
  const int share = static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 100));
  fillRow->addWidget(fill, share);
  fillRow->addStretch(100 - share);
  column->addWidget(track);
  return meter;
}

// A reason behind the verdict, marked as favourable or not.
QWidget* buildReasonChip(bool good, const QString& text, QWidget* parent) {
  const auto& colors = Theme::of(parent).colors();
  const QColor colour = good ? colors.statusGood : colors.statusBad;
  auto* chip = new QFrame(parent);
  chip->setObjectName(good ? "cloudSeaReasonGood" : "cloudSeaReasonBad");
  chip->setStyleSheet(QString("QFrame#%1 { %2 }").arg(chip->objectName(), boxStyle(common::withOpacity(colour, 0.12), colour)));
  auto* row = new QHBoxLayout(chip);
  row->setContentsMargins(6, 3, 8, 3);
  row->setSpacing(4);
  row->addWidget(common::iconLabel(good ? "check" : "close", 14, colour, chip));
  row->addWidget(common::themedLabel(text, chip, 0.72, 600, colour, false));
  return chip;
}

}  // namespace

QColor cloudSeaVerdictColour(const QWidget* context, CloudSeaVerdict verdict) {
  const auto& colors = Theme::of(context).colors();
  // There is no default case, so a compiler can warn when a new verdict is not handled. The return
  // after the switch covers a value outside the enumeration.
  switch (verdict) {
    case CloudSeaVerdict::excellent:
    case CloudSeaVerdict::good: return colors.statusGood;
    case CloudSeaVerdict::possible: return colors.statusCaution;
    case CloudSeaVerdict::poor: return colors.statusBad;
  }
  return colors.statusBad;
}

// Days are counted from the forecast's first date, not from the device clock: a difference of 0 is
// today, 1 is tomorrow, and any other gives the short weekday name in the message locale.
QString cloudSeaDayLabel(const QWidget* context, const base::CalendarDate& date, const base::CalendarDate& firstDate) {
  const std::int64_t days = date.daysSinceEpoch() - firstDate.daysSinceEpoch();
  if (days == 0) return common::viewMessage(context, "weather_today");
  if (days == 1) return common::viewMessage(context, "text_tomorrow");
  const QLocale locale(QString::fromStdString(common::appLocalizationsOf(context)->localeName()));
  // QLocale counts Monday as 1 and Sunday as 7.
  const int weekday = date.weekdayFromSunday() == 0 ? 7 : date.weekdayFromSunday();
  return locale.dayName(weekday, QLocale::ShortFormat);
}

// Three steps: the selected date if it has a day, else the first date, else the best day. A
// selection that a newer forecast no longer covers therefore falls back to the first day instead
// of leaving the details empty.
std::optional<CloudSeaDay> cloudSeaShownDay(const std::vector<CloudSeaDay>& days, const base::CalendarDate& firstDate,
                                            const std::optional<base::CalendarDate>& selected) {
  const auto onDate = [&](const base::CalendarDate& date) {
    return std::find_if(days.begin(), days.end(), [&](const CloudSeaDay& day) { return day.date == date; });
  };
  const base::CalendarDate effective = selected && onDate(*selected) != days.end() ? *selected : firstDate;
  if (const auto day = onDate(effective); day != days.end()) return *day;
  return bestCloudSeaDay(days);
}

CloudSeaForecastPanel::CloudSeaForecastPanel(CloudSeaForecast forecast, std::optional<base::CalendarDate> selectedDate,
                                             std::function<void(const base::CalendarDate&)> onSelect, QWidget* parent)
    : QWidget(parent), forecast_(std::move(forecast)), selectedDate_(selectedDate), onSelect_(std::move(onSelect)) {
  setObjectName("cloudSeaForecastPanel");
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);  // the gaps between the rows are set one by one
  // Comes last, as it needs column_ and the stored forecast and selection.
  rebuild();
}

// The date may belong to the tapped cell, which rebuild clears away, so it is stored and passed on
// before that. The owner keeps it for the next panel it makes.
void CloudSeaForecastPanel::selectDate(const base::CalendarDate& date) {
  selectedDate_ = date;
  if (onSelect_) onSelect_(date);
  rebuild();
}

void CloudSeaForecastPanel::rebuild() {
  common::clearLayout(column_);
  // The first build has nothing to move from.
  const std::optional<base::CalendarDate> before = built_ ? builtSelection_ : selectedDate_;
  built_ = true;
  // Overwritten only after the old value was read into before. With the second day selected and
  // the third tapped, before is the second and selectedDate_ the third, so just those two cells
  // move.
  builtSelection_ = selectedDate_;
  const std::vector<CloudSeaDay> days = buildCloudSeaDays(forecast_);
  // With no days the panel stays empty; the code below relies on there being at least one.
  if (days.empty()) return;
  // The earliest date is searched for, so the hours need not be in order.
  const auto earliest = std::min_element(forecast_.hours.begin(), forecast_.hours.end(), [](const auto& a, const auto& b) {
    return calendarDateOf(a.localTime) < calendarDateOf(b.localTime);
  });
  const base::CalendarDate firstDate = calendarDateOf(earliest->localTime);
  const std::optional<CloudSeaDay> shown = cloudSeaShownDay(days, firstDate, selectedDate_);

  auto* strip = new QHBoxLayout;
  strip->setSpacing(4);
  std::size_t count = 0;
  for (const CloudSeaDay& day : days) {
    // Days before the first date get no cell, nor does any day after the seventh cell.
    if (day.date < firstDate || count == kShownDays) continue;
    ++count;
    const base::CalendarDate date = day.date;
    // The highlight follows selectedDate_, not the shown day: with nothing selected the details
    // are those of the first date while no cell is lit.
    strip->addWidget(new CloudSeaDayCell(day, firstDate, selectedDate_ == date, before == date,
                                         [this, date] { selectDate(date); }, this),
                     1);
  }
  column_->addLayout(strip);
  column_->addSpacing(12);

  // The verdict takes the unrounded score, as the day cells do, so the strip and this row agree in
  // colour.
  const CloudSeaVerdict verdict = cloudSeaDayVerdict(shown->bestHour.score);
  const QColor colour = cloudSeaVerdictColour(this, verdict);
  auto* verdictRow = new QHBoxLayout;
  auto* verdictText = common::themedLabel(common::viewMessage(this, cloudSeaVerdictLabelKey(verdict)), this, 1.85, 800,
                                          colour, false);
  verdictText->setObjectName("cloudSeaVerdict");
  verdictRow->addWidget(verdictText, 1);
  verdictRow->addWidget(common::themedLabel(QString::number(std::lround(shown->bestHour.score * 100)), this, 1.85, 800,
                                            colour, false));
  column_->addLayout(verdictRow);
  column_->addSpacing(4);

  const CloudSeaHour& hour = shown->bestHour;
  const base::WallClock& best = hour.localTime;
  const std::string bestDate = common::twoDigits(best.month) + "/" + common::twoDigits(best.day);
  auto* bestTime = common::themedLabel(
      common::viewMessage(this, "cloud_sea_best_time", {{"date", bestDate}, {"time", hourMinute(best).toStdString()}}),
      this, 0.85, 700, Theme::of(this).colors().dimText);
  bestTime->setObjectName("cloudSeaBestTime");
  column_->addWidget(bestTime);
  column_->addSpacing(2);
  // The sign picks the text and the size goes in without it: 35.6 gives "above" with 36, -120.4
  // gives "below" with 120.
  const long margin = std::lround(hour.marginM);
  auto* cloudBase = common::themedLabel(
      common::viewMessage(this, margin >= 0 ? "cloud_sea_cloud_base_above" : "cloud_sea_cloud_base_below",
                          {{"base", static_cast<std::int64_t>(std::lround(hour.cloudTopM))},
                           {"clearance", static_cast<std::int64_t>(margin >= 0 ? margin : -margin)}}),
      this, 0.78, 400, Theme::of(this).colors().dimText);
  cloudBase->setObjectName("cloudSeaCloudBase");
  column_->addWidget(cloudBase);
  column_->addSpacing(8);

  auto* lights = new QHBoxLayout;
  lights->setSpacing(8);
  lights->addWidget(buildLightChip("cloud_sea_sunrise_at", shown->sunriseLight, this), 1);
  lights->addWidget(buildLightChip("cloud_sea_sunset_at", shown->sunsetLight, this), 1);
  column_->addLayout(lights);
  column_->addSpacing(12);

  auto* meters = new QHBoxLayout;
  meters->setSpacing(8);
  meters->addWidget(buildFactorMeter("cloud_sea_deck", hour.deckFactor, this), 1);
  meters->addWidget(buildFactorMeter("cloud_sea_upper_sky", hour.upperSkyFactor, this), 1);
  meters->addWidget(buildFactorMeter("cloud_sea_calm", hour.calmFactor, this), 1);
  column_->addLayout(meters);
  column_->addSpacing(10);

  // The shown day's hours, bar by bar.
  auto dayHours = std::make_shared<std::vector<CloudSeaHour>>();
  // Chosen by local calendar date and kept in forecast order. The list is made for the chart and
  // handed over to it, so it does not depend on this build's local values.
  for (const CloudSeaHour& entry : forecast_.hours) {
    if (calendarDateOf(entry.localTime) == shown->date) dayHours->push_back(entry);
  }
  // The place of the forecast's first hour, as every hour carries it.
  const double latitude = forecast_.hours.empty() ? 0.0 : forecast_.hours.front().latitude;
  const double longitude = forecast_.hours.empty() ? 0.0 : forecast_.hours.front().longitude;
  column_->addWidget(new CloudSeaHourlyChart(std::move(dayHours), shown->date, latitude, longitude, this));
  column_->addSpacing(8);

  auto* reasonBox = new QWidget(this);
  auto* reasons = new common::WrapLayout(reasonBox, 6, 6);
  // A margin of exactly 0 counts as above the cloud.
  const bool above = hour.marginM >= 0;
  reasons->addWidget(buildReasonChip(
      above, common::viewMessage(this, above ? "cloud_sea_reason_above_cloud" : "cloud_sea_reason_below_cloud"), this));
  // Low cloud speaks for the day, since it forms the sea seen from above, so here more is better.
  // The text is the same either way and only the mark changes; 34.6 reads 35 but is still marked
  // unfavourable.
  reasons->addWidget(buildReasonChip(
      hour.lowCloudPct >= 35,
      common::viewMessage(this, "cloud_sea_reason_low_cloud",
                          {{"percent", static_cast<std::int64_t>(std::lround(hour.lowCloudPct))}}),
      this));
  // High cloud counts the other way: up to and including 45 is favourable.
  reasons->addWidget(
      buildReasonChip(hour.highCloudPct <= 45, common::viewMessage(this, "cloud_sea_reason_upper_clear"), this));
  // The wind is shown in the user's unit, but the limit of 18 is compared in km/h, so the mark
  // does not depend on that setting. The "kph" placeholder takes the formatted text, whichever
  // unit was chosen.
  const std::string wind = common::formatWindSpeed(common::DisplaySettings::instance().windSpeedUnit(), hour.windKmh);
  reasons->addWidget(
      buildReasonChip(hour.windKmh <= 18, common::viewMessage(this, "cloud_sea_reason_wind", {{"kph", wind}}), this));
  column_->addWidget(reasonBox);
}

}  // namespace orvane::planning
