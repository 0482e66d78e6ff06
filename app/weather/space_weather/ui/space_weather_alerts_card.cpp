/*
 * Shows the space weather alerts of a chosen age range as a scrolling list of painted rows. The
 * card gives its base class a fetch and a clock through behaviour(), and buildFrame turns the
 * resulting cycle into the shared card frame with a body from buildBody. A change of range
 * rebuilds the card from the data it has, so filtering happens at build time and not at fetch
 * time. Each row composes its texts once and then measures and paints them with the same fonts and
 * the same line splitting.
 */
#include "weather/space_weather/ui/space_weather_alerts_card.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/feature_texts.h"
#include "common/l10n/locale_helpers.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_controls.h"
#include "platform/ui/theme.h"
#include "weather/space_weather/alert_range.h"
#include "weather/space_weather/swpc_notice_source.h"
#include "weather/space_weather/ui/alert_range_picker.h"
#include "weather/space_weather/ui/space_weather_card_frame.h"

namespace orvane::weather {
namespace {

// heightForWidth and paintEvent both use these three distances. They must add them up alike, or
// the headline is cut off or leaves a gap at the bottom.
constexpr double kPaddingX = 10;
constexpr double kPaddingY = 8;
constexpr double kLineGap = 4;
constexpr int kListHeight = 240;

QString rangeLabel(const QWidget* context, base::Duration range) {
  return QString::fromStdString(common::alertRangeLabel(*common::appLocalizationsOf(context), range));
}

}  // namespace

std::string alertAgeText(const SpaceWeatherAlert& alert, const base::DateTime& now, std::string_view localeName) {
  if (!alert.issueTime) return {};
  const base::Duration age = now.difference(*alert.issueTime);
  // This also catches an issue time later than now, whose age is negative. An age of 59 seconds
  // gives the empty text, one of 60 seconds gives a duration.
  if (age < base::Duration::minutes(1)) return {};
  return common::formatCompactDuration(age, localeName);
}

// The alert must have an issue time, since the time line is made from it. The age is fixed at the
// given moment; it moves on when the card builds new rows.
SpaceWeatherAlertRow::SpaceWeatherAlertRow(const SpaceWeatherAlert& alert, const base::DateTime& now, QWidget* parent)
    : QWidget(parent) {
  setObjectName("spaceWeatherAlertRow");
  // The height is fixed to what the row asks for, and that depends on the width, since a narrow
  // row may wrap the headline onto a second line.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  const common::FormatContext format = common::formatContextOf(parent);
  timeLine_ = QString::fromStdString(common::formatDateAndClockTime(format, alert.issueTime->toLocal()));
  const std::string age = alertAgeText(alert, now, common::appLocalizationsOf(parent)->localeName());
  if (!age.empty()) {
    timeLine_ += QStringLiteral("  ·  ") + common::viewMessage(parent, "message_time_difference_before_now",
                                                              {{"time", age}});
  }
  headline_ = QString::fromStdString(alert.productId + "  " + alert.headline);
}

QFont SpaceWeatherAlertRow::timeFont() const { return platform::ui::Theme::of(this).font(0.72); }
QFont SpaceWeatherAlertRow::headlineFont() const { return platform::ui::Theme::of(this).font(0.85, 600); }

// Lets QTextLayout find the word breaks, but uses them for the first line alone. If the text would
// break at 40 and 80, the first line is characters 0 to 39 and the second is everything from 40
// on, elided to the width, so the third line's text is not silently dropped.
QStringList SpaceWeatherAlertRow::headlineLines(double width) const {
  const QFont font = headlineFont();
  const QFontMetricsF metrics(font);
  QTextLayout layout(headline_, font);
  QStringList lines;
  layout.beginLayout();
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // The width must be set before the line's length is read, because it decides where the line
    // ends and where the next one starts.
    line.setLineWidth(width);
    if (lines.size() == 1) {
      // The second line takes the rest of the text, cut to fit.
      lines.append(metrics.elidedText(headline_.mid(line.textStart()), Qt::ElideRight, width));
      break;
    }
    lines.append(headline_.mid(line.textStart(), line.textLength()).trimmed());
  }
  layout.endLayout();
  return lines;
}

int SpaceWeatherAlertRow::heightForWidth(int width) const {
  const double inner = std::max(1.0, width - 2 * kPaddingX);
  const double headline = QFontMetricsF(headlineFont()).lineSpacing() * std::max<qsizetype>(1, headlineLines(inner).size());
  return static_cast<int>(std::ceil(2 * kPaddingY + QFontMetricsF(timeFont()).height() + kLineGap + headline));
}

QSize SpaceWeatherAlertRow::sizeHint() const {
  const int width = std::max(200, this->width());
  return {width, heightForWidth(width)};
}

void SpaceWeatherAlertRow::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = colours.border;
  fill.setAlphaF(0.16f);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(QRectF(rect()), 8, 8);

  const double inner = width() - 2 * kPaddingX;
  double y = kPaddingY;
  const QFontMetricsF timeMetrics(timeFont());
  painter.setFont(timeFont());
  painter.setPen(colours.dimText);
  // drawText places the baseline at the given point, so the ascent is added to the top of the
  // line. The headline lines below do the same.
  painter.drawText(QPointF(kPaddingX, y + timeMetrics.ascent()), timeMetrics.elidedText(timeLine_, Qt::ElideRight, inner));
  y += timeMetrics.height() + kLineGap;
  const QFontMetricsF headlineMetrics(headlineFont());
  painter.setFont(headlineFont());
  painter.setPen(colours.text);
  for (const QString& line : headlineLines(inner)) {
    painter.drawText(QPointF(kPaddingX, y + headlineMetrics.ascent()), line);
    y += headlineMetrics.lineSpacing();
  }
}

SpaceWeatherAlertsCard::SpaceWeatherAlertsCard(CardClock clock, QWidget* parent)
    : SpaceWeatherCardView(parent), clock_(std::move(clock)) {
  setObjectName("spaceWeatherAlertsCard");
  // A new range needs no fetch: rebuilding is enough, because the pill label and the filter read
  // the range afresh.
  rangeListener_ = spaceWeatherAlertRange().addListener([this] { rebuild(); });
}

// The cycle gets the same clock that buildBody uses to filter the alerts and work out their ages.
SpaceWeatherAlertsCard::Cycle::Behaviour SpaceWeatherAlertsCard::behaviour() {
  return {
      .fetch = [] { return fetchSwpcAlerts(); },
      .newestTime = {},
      .warningRule = std::nullopt,
      .texts = spaceWeatherCardTexts(common::appLocalizationsOf(this)),
      .now = clock_,
  };
}

QWidget* SpaceWeatherAlertsCard::buildFrame(Cycle& cycle) {
  // Unlike the solar wind card's pill, this one needs no listener for its label, as it is made
  // anew whenever the range changes. The frame's header takes it over from this card.
  auto* pill = new common::DropdownPill({.label = rangeLabel(this, spaceWeatherAlertRange().value()),
                                         .onTap = [this] { platform::runDetached(showAlertRangePicker(this)); },
                                         .leadingIcon = "date_range"},
                                        this);
  pill->setObjectName("alertRangePill");
  return buildSpaceWeatherCardFrame({.icon = "campaign_rounded",
                                     .title = common::viewMessage(this, "title_swpc_alerts"),
                                     .rangePill = pill,
                                     .rangePillGap = 8,
                                     .infoText = common::viewMessage(this, "info_swpc_alerts_body"),
                                     .headerGap = 6,
                                     .failure = failureOf(cycle, QStringLiteral("NOAA SWPC")),
                                     .body = buildBody(cycle),
                                     .footerGap = 8,
                                     .sourceLabel = QStringLiteral("NOAA SWPC"),
                                     .issues = &cycle.issues(),
                                     .savedAt = cycle.savedAt(),
                                     .refreshing = cycle.refreshing(),
                                     .onRefresh = [this] { refresh(); }},
                                    this);
}

QWidget* SpaceWeatherAlertsCard::buildBody(const Cycle& cycle) {
  // The time is read once, so the filter and the ages in all rows refer to the same moment.
  const base::DateTime now = clock_();
  const base::Duration range = spaceWeatherAlertRange().value();
  const std::vector<SpaceWeatherAlert> shown = shownAlerts(cycle.data(), range, now);
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Without an answer there is nothing to count: the failure line says why.
  if (cycle.answeredAt()) {
    QLabel* count = buildSpaceWeatherCaption(
        common::viewMessage(this, "swpc_alert_count", {{"count", static_cast<std::int64_t>(shown.size())}}), body);
    count->setObjectName("swpcAlertCount");
    column->addWidget(count);
    column->addSpacing(4);
  }
  // The order of the checks matters. A load with nothing to show gives the spinner; no answer and
  // no load leaves the body bare under the frame's failure line; an answer with no alert in the
  // range names that range. Alerts that are already there stay visible during a load.
  if (cycle.loading() && shown.empty()) {
    column->addWidget(buildSpaceWeatherLoadingBody(body));
    return body;
  }
  if (!cycle.answeredAt()) return body;
  if (shown.empty()) {
    QLabel* empty = buildSpaceWeatherCaption(
        common::viewMessage(this, "swpc_alerts_empty", {{"range", rangeLabel(this, range).toStdString()}}), body);
    empty->setObjectName("swpcAlertsEmpty");
    column->addWidget(empty);
    return body;
  }
  auto* list = new QWidget(body);
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(8);
  for (const SpaceWeatherAlert& alert : shown) rows->addWidget(new SpaceWeatherAlertRow(alert, now, list));
  // The stretch takes the spare height, so a few short rows stay together at the top instead of
  // spreading over the list.
  rows->addStretch(1);
  auto* scroll = new QScrollArea(body);
  scroll->setObjectName("swpcAlertList");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The list follows the viewport's width, which the rows need in order to wrap their headlines,
  // as there is no horizontal scrolling.
  scroll->setWidgetResizable(true);
  // The height is the same for any number of alerts. With rows 70 high and gaps of 8, three rows
  // take 226 and fit, while four take 304 and scroll.
  scroll->setFixedHeight(kListHeight);
  scroll->viewport()->setAutoFillBackground(false);
  list->setAutoFillBackground(false);
  scroll->setWidget(list);
  column->addWidget(scroll);
  return body;
}

}  // namespace orvane::weather
