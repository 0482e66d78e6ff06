#include "weather/cards/ui/moon_day_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "astronomy/sky/day_fraction_search.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/date_time.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/legacy_language_codes.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/painters/moon_phase_painter.h"
#include "platform/ui/material_icons.h"
#include "weather/bodies/core/crescent_visibility.h"
#include "weather/cards/core/moon_day.h"
#include "weather/cards/day_card_loaders.h"
#include "weather/cards/ui/calendar_dot.h"
#include "weather/cards/ui/card_info_row.h"
#include "weather/cards/ui/card_rows.h"

namespace orvane::weather {

namespace {

using astro::sky::YallopZone;
constexpr double kDiscFactor = 0.475;

QString fixedText(double value, int decimals) { return QString::number(value, 'f', decimals); }

std::int64_t localMidnightMs(const base::CalendarDate& date) {
  return base::DateTime::local(date.year, date.month, date.day).millisecondsSinceEpoch();
}

// The clock time of the crescent's best moment in the selected display zone.
QString displayZoneClock(const QWidget* context, std::int64_t ms) {
  const base::ZonedDateTime zoned =
      platform::SelectedTimeZone::instance().toSelectedTimeZone(base::DateTime::fromMillisecondsSinceEpoch(ms));
  const base::DateTime fields = base::DateTime::utc(zoned.year(), zoned.month(), zoned.day(), zoned.hour(), zoned.minute());
  return QString::fromStdString(common::formatClockTime(common::formatContextOf(context), fields));
}

QWidget* crescentPanel(const QWidget* context, const astro::sky::CrescentVisibility& crescent, QWidget* parent) {
  const QColor zone = crescentZoneColor(crescent.zone, platform::ui::Theme::of(context).colors());
  auto* frame = new QWidget(parent);
  frame->setObjectName("crescentPanel");
  QColor fill = zone;
  fill.setAlphaF(0.1f);
  QColor border = zone;
  border.setAlphaF(0.35f);
  frame->setAttribute(Qt::WA_StyledBackground, true);
  frame->setStyleSheet(QStringLiteral("#crescentPanel { background: %1; border: 1px solid %2; border-radius: 12px; }")
                           .arg(fill.name(QColor::HexArgb), border.name(QColor::HexArgb)));
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(5);
  const auto& theme = platform::ui::Theme::of(context);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(7);
  auto* eye = new QLabel(platform::ui::materialIcon("visibility_outlined"), frame);
  eye->setFont(platform::ui::materialIconFont(theme.baseFontSize() + 2));
  eye->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(zone.name()));
  titleRow->addWidget(eye);
  titleRow->addWidget(new common::ThemedText(common::viewMessage(context, "yallop_title"), {.weight = 600}), 1);
  column->addLayout(titleRow);
  const QString verdict = crescentVerdict(context, crescent.zone);
  const QString text = common::viewMessage(
      context, crescent.evening ? "yallop_observation_after_sunset" : "yallop_observation_before_sunrise",
      {{"time", displayZoneClock(context, crescent.bestTimeMilliseconds).toStdString()},
       {"q", fixedText(crescent.q, 2).toStdString()},
       {"verdict", verdict.toStdString()}});
  column->addWidget(new common::ThemedText(
      text, {.weight = 600, .color = [zone](const platform::ui::ThemeColors&) { return zone; }, .maxLines = 2}));
  return frame;
}

}  // namespace

MoonPicture::MoonPicture(const MoonDayData& day, int size, QWidget* parent)
    : QWidget(parent), phaseAngle_(day.phaseAngle), brightLimbAngle_(day.brightLimbAngle), size_(size) {
  setFixedSize(size, size);
}

void MoonPicture::paintEvent(QPaintEvent*) {
  static const QImage photo(QStringLiteral(":/images/moon_s.png"));
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  const double s = size_;
  QPainterPath disc;
  disc.addEllipse(QPointF(s / 2, s / 2), kDiscFactor * s, kDiscFactor * s);
  painter.setClipPath(disc);
  painter.save();
  painter.translate(s / 2, s / 2);
  painter.rotate(brightLimbAngle_);
  painter.translate(-s / 2, -s / 2);
  if (!photo.isNull()) {
    const QImage scaled = photo.scaled(QSize(size_, size_), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(QPointF((s - scaled.width()) / 2, (s - scaled.height()) / 2), scaled);
  } else {
    painter.fillPath(disc, QColor(0xBDBDBD));
  }
  painter.restore();
  common::MoonPhasePainter phase;
  phase.radiusFactor = kDiscFactor;
  phase.phaseAngle = std::fmod(std::fmod(180 - phaseAngle_, 360.0) + 360.0, 360.0);
  phase.brightLimbAngle = brightLimbAngle_;
  phase.shadowColour = QColor::fromRgbF(7 / 255.0f, 7 / 255.0f, 7 / 255.0f, 0.76f);
  phase.terminatorSoftness = 0.01;
  phase.adjustShadowAlpha = true;  // earthshine: the dark side keeps a glow
  phase.paint(painter, QSizeF(s, s));
}

MoonDayBadge::MoonDayBadge(const MoonDayData& day, QWidget* parent) : QWidget(parent) {
  setFixedSize(16, 20);
  auto* picture = new MoonPicture(day, 16, this);
  picture->move(0, 0);
  const auto& colors = platform::ui::Theme::of(parent).colors();
  if (day.principalPhaseDay) dotColour_ = colors.text;
  else if (day.crescentZone) dotColour_ = crescentZoneColor(*day.crescentZone, colors);
  if (dotColour_) {
    auto* dot = new CalendarDot(*dotColour_, 4, this);
    dot->setFixedSize(4, 4);
    dot->move(6, 16);
  }
}

QColor crescentZoneColor(YallopZone zone, const platform::ui::ThemeColors& colors) {
  switch (zone) {
    case YallopZone::a:
    case YallopZone::b:
      return colors.statusGood;
    case YallopZone::c:
    case YallopZone::d:
      return colors.statusCaution;
    case YallopZone::e:
    case YallopZone::f:
      break;
  }
  return colors.statusBad;
}

QString crescentVerdict(const QWidget* context, YallopZone zone) {
  switch (zone) {
    case YallopZone::a:
      return common::viewMessage(context, "yallop_a");
    case YallopZone::b:
      return common::viewMessage(context, "yallop_b");
    case YallopZone::c:
    case YallopZone::d:
      return common::viewMessage(context, "moon_crescent_optical_aid");
    case YallopZone::e:
    case YallopZone::f:
      break;
  }
  return common::viewMessage(context, "moon_crescent_not_visible");
}

QString moonPhaseName(const QWidget* context, double phaseAngle) {
  return common::viewMessage(context, moonPhaseNameKey(phaseAngle));
}

QString constellationLabel(const QWidget* context, const MoonDayData& day) {
  const std::string locale = common::formatContextOf(context).localeName;
  const std::string language = common::canonicalLanguageCode(locale.substr(0, locale.find_first_of("_-")));
  if (language == "zh") {
    if (const auto name = chineseConstellationName(day.constellationAbbreviation)) {
      return QString::fromUtf8(name->data(), static_cast<qsizetype>(name->size()));
    }
  }
  return QString::fromStdString(day.constellationName);
}

QString apparentSizeText(const QWidget* context, double distanceKm) {
  const int n = apparentSizePercent(distanceKm);
  if (n == 0) return common::viewMessage(context, "calx_size_same");
  return common::viewMessage(context, n < 0 ? "calx_size_smaller" : "calx_size_larger",
                             {{"percent", std::to_string(std::abs(n))}});
}

QString moonTimeLabel(const QWidget* context, std::int64_t instantMs, const base::CalendarDate& cardDate) {
  const common::FormatContext format = common::formatContextOf(context);
  const base::DateTime at = base::DateTime::fromMillisecondsSinceEpoch(instantMs);
  const QString clock = QString::fromStdString(common::formatClockTime(format, at));
  if (base::CalendarDate{at.year(), at.month(), at.day()} == cardDate) return clock;
  return QString::fromStdString(common::formatShortMonthDay(format, at)) + " " + clock;
}

QWidget* buildMoonDayCard(const base::CalendarDate& date, const DayCardData* data, double latitude,
                          double longitude, QWidget* parent) {
  const auto* day = dynamic_cast<const MoonDayData*>(data);
  if (day == nullptr) return buildCardNoData(common::viewMessage(parent, "calx_no_data"), parent);
  std::vector<QWidget*> rows;
  auto* pictureBox = new QWidget;
  auto* pictureLayout = new QHBoxLayout(pictureBox);
  pictureLayout->setContentsMargins(0, 0, 0, 18);
  pictureLayout->addStretch();
  pictureLayout->addWidget(new MoonPicture(*day, 96));
  pictureLayout->addStretch();
  rows.push_back(pictureBox);
  const auto row = [&](const char* key, const QString& value, std::optional<QColor> colour = std::nullopt) {
    rows.push_back(new CardInfoRow(common::viewMessage(parent, key), value, colour));
  };
  row("text_phase", moonPhaseName(parent, day->phaseAngle));
  row("calx_moon_age", common::viewMessage(parent, "message_days", {{"days", fixedText(day->ageDays, 1).toStdString()}}));
  row("calx_moon_illumination", QString::number(std::lround(day->illumination * 100)) + "%");
  row("text_constellation", constellationLabel(parent, *day));
  row("text_apparent_size", apparentSizeText(parent, day->distanceKm));
  row("text_distance", QString::fromStdString(formatGroupedInteger(std::llround(day->distanceKm))) + " km");

  auto fraction = [&](const base::CalendarDate& d, bool rise) {
    const double offsetHours =
        base::DateTime::local(d.year, d.month, d.day).timeZoneOffset().inMinutes() / 60.0;
    return astro::sky::moonRiseSetDayFraction(static_cast<int>(d.year), d.month, d.day, rise, latitude, longitude,
                                              offsetHours);
  };
  const MoonRiseAndSet times = findMoonRiseAndSet(date, fraction, localMidnightMs);
  const QColor accent = platform::ui::Theme::of(parent).colors().accent;
  if (times.rise) row("text_moonrise", moonTimeLabel(parent, *times.rise, date), accent);
  if (times.set) row("text_moonset", moonTimeLabel(parent, *times.set, date), accent);

  if (const auto crescent = yallopCrescentVisibility(date, latitude, longitude, selectedCrescentZoneKey())) {
    auto* box = new QWidget;
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 7, 0, 7);
    boxLayout->addWidget(crescentPanel(parent, *crescent, box));
    rows.push_back(box);
  }
  return buildCardColumn(rows, parent);
}

}  // namespace orvane::weather
