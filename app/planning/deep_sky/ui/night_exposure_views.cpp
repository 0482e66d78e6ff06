/*
 * Builds the widgets of a target's exposure plan: the recommended window, the bordered card around
 * it, a row of facts per usable span, and the plan that stacks them. Instants arrive as epoch
 * milliseconds and pass through the selected time zone and the locale's formatters before they
 * become label-over-value facts. The plan keeps the spans and the recommendation it was given, and
 * reads the moonlight choice and the single exposure from the settings at each rebuild. The other
 * widgets are filled once, in their constructors, and the plan replaces them instead of updating
 * them.
 */
#include "planning/deep_sky/ui/night_exposure_views.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/date_time.h"
#include "base/number_text.h"
#include "common/format/date_formatters.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/controls/wrap_layout.h"
#include "common/widgets/device/device_buttons.h"
#include "planning/deep_sky/night_exposure_settings.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;
using platform::ui::ThemeColors;

namespace {

// The display zone's reading of an instant, as a date-time whose own fields
// are that reading: the formatters write a date-time's own fields.
base::DateTime displayReading(std::int64_t ms) {
  const base::ZonedDateTime zoned = platform::toSelectedTimeZone(base::DateTime::fromMillisecondsSinceEpoch(ms));
  // The result carries the wall-clock reading, not the original instant, so it is fit for
  // formatting but not for time arithmetic. With a zone two hours ahead, 22:30 UTC on 3 May
  // becomes a UTC date-time of 00:30 on 4 May. Fractions of a second are dropped.
  return base::DateTime::utc(zoned.year(), zoned.month(), zoned.day(), zoned.hour(), zoned.minute(), zoned.second());
}

common::FormatContext formatContextOf(const common::AppLocalizations& messages) {
  common::FormatContext context;
  context.localeName = messages.localeName();
  context.alwaysUse24HourFormat = common::platformUses24HourClock(context.localeName);
  return context;
}

QString shortDateAndClock(const common::AppLocalizations& messages, std::int64_t ms) {
  const common::FormatContext context = formatContextOf(messages);
  const base::DateTime reading = displayReading(ms);
  return QString::fromStdString(common::formatShortMonthDay(context, reading) + " " +
                                common::formatClockTime(context, reading));
}

// Degrees with the minus sign.
QString degreesText(const std::string& number) {
  // Only a leading hyphen is exchanged for the typographic minus: "-12" becomes "−12°" and "35"
  // becomes "35°".
  QString text = QString::fromStdString(number) + QStringLiteral("°");
  if (text.startsWith('-')) text.replace(0, 1, QChar(0x2212));
  return text;
}

QString text(const common::AppLocalizations& messages, std::string_view key,
             const common::MessageArguments& arguments = {}) {
  // Placeholders are filled in only when arguments are given. An argument whose value is an empty
  // string still counts, which is how NightWindowRow gets its label formatted without a duration.
  return QString::fromStdString(arguments.empty() ? messages.message(key) : messages.formatMessage(key, arguments));
}

QColor dim(const ThemeColors& colors) { return colors.dimText; }

// A fact: its label in small dim text above its value.
QWidget* fact(const QString& label, const QString& value, QWidget* parent = nullptr) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(new common::ThemedText(label, {.sizeFactor = 0.75, .color = dim}));
  column->addWidget(new common::ThemedText(value, {.sizeFactor = 0.9, .weight = 600}));
  return box;
}

QString basisText(const common::AppLocalizations& messages, bool moonless) {
  return text(messages, moonless ? "night_exposure_recommendation_moonless"
                                            : "night_exposure_recommendation_moonlit");
}

QString emptyWindowText(const common::AppLocalizations& messages) { return text(messages, "night_exposure_empty"); }

common::ThemedTextStyle caption() { return {.sizeFactor = 0.85, .color = dim}; }

}  // namespace

NightExposureRecommendation::NightExposureRecommendation(const common::AppLocalizations& messages,
                                                         const std::optional<NightRecommendedWindow>& recommendation,
                                                         bool showPeakAltitude, QWidget* parent)
    : QWidget(parent) {
  setObjectName("nightExposureRecommendation");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new common::ThemedText(text(messages, "night_exposure_recommendation_title"), {.weight = 700}));
  // Without a window the title is followed by the empty-window text alone; the return also keeps
  // the code below from reading a missing recommendation.
  if (!recommendation) {
    column->addSpacing(6);
    column->addWidget(new common::ThemedText(emptyWindowText(messages), caption()));
    return;
  }
  column->addSpacing(8);
  auto* chips = new QWidget;
  auto* wrap = new common::WrapLayout(chips, 8, 8);
  wrap->addWidget(fact(text(messages, "text_start"), shortDateAndClock(messages, recommendation->startMs)));
  wrap->addWidget(fact(text(messages, "text_end"), shortDateAndClock(messages, recommendation->endMs)));
  wrap->addWidget(fact(text(messages, "text_duration"),
                       QString::fromStdString(formatHms(recommendation->endMs - recommendation->startMs))));
  // The plan view passes false because it lists the peak altitude among its own facts; the compact
  // details card passes true.
  if (showPeakAltitude) {
    wrap->addWidget(fact(text(messages, "night_exposure_recommendation_peak_altitude"),
                         degreesText(base::roundedText(recommendation->peakAltitude))));
  }
  column->addWidget(chips);
  column->addSpacing(6);
  column->addWidget(new common::ThemedText(basisText(messages, recommendation->moonless), caption()));
}

NightExposureCard::NightExposureCard(const std::vector<QWidget*>& children, QWidget* parent) : QWidget(parent) {
  setObjectName("nightExposureCard");
  Theme::repaintOnChange(this);
  auto* column = new QVBoxLayout(this);
  // The bottom margin is 2 because the last child is followed by 8 pixels of spacing as well: 2 +
  // 8 gives the same 10 as the other sides.
  column->setContentsMargins(10, 10, 10, 2);
  column->setSpacing(0);
  for (QWidget* child : children) {
    column->addWidget(child);
    column->addSpacing(8);
  }
}

void NightExposureCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Colours are looked up at each paint, so the repaint requested in the constructor is enough to
  // follow a theme change.
  const ThemeColors& colors = Theme::of(this).colors();
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.surfaceAlt);
  // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the whole border inside
  // the widget. At a width of 100 the path runs from 0.5 to 99.5 and the stroke covers 0 to 100.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

NightWindowRow::NightWindowRow(const common::AppLocalizations& messages, const VisibilitySpan& span,
                               std::optional<std::int64_t> frames, QWidget* parent)
    : QWidget(parent) {
  setObjectName("nightWindowRow");
  auto* wrap = new common::WrapLayout(this, 8, 8);
  wrap->addWidget(fact(text(messages, "text_start"), shortDateAndClock(messages, span.startMs)));
  wrap->addWidget(fact(text(messages, "text_end"), shortDateAndClock(messages, span.endMs)));
  // The span labels take the duration as an argument elsewhere; here the
  // duration is the chip's value, so the argument is empty.
  wrap->addWidget(fact(text(messages, span.moonlit ? "night_exposure_span_moonlit" : "night_exposure_span_moonless",
                            {{"duration", std::string()}}),
                       QString::fromStdString(formatHms(span.endMs - span.startMs))));
  // A count of 0 is still shown; the fact is left out only when no count was given.
  if (frames) wrap->addWidget(fact(text(messages, "tl_frames"), QString::number(*frames)));
  if (span.moonlit) {
    // Illumination is held as a fraction, so 0.42 is shown as 42%.
    wrap->addWidget(fact(text(messages, "night_exposure_moon_illumination_label"),
                         QString::fromStdString(base::roundedText(span.moonIllumination * 100)) + QStringLiteral("%")));
    // Both ends of the range keep one decimal: separations of 42.31 and 47.08 read "42.3°–47.1°".
    wrap->addWidget(fact(text(messages, "night_exposure_moon_separation_label"),
                         degreesText(base::fixedTextTiesAway(span.minSeparation, 1)) + QStringLiteral("–") +
                             degreesText(base::fixedTextTiesAway(span.maxSeparation, 1))));
  }
}

NightExposurePlanView::NightExposurePlanView(std::shared_ptr<const common::AppLocalizations> messages,
                           std::vector<VisibilitySpan> windows, std::optional<NightRecommendedWindow> recommended,
                           QWidget* extra, std::int64_t nightDateMs, NightExposureSettings& settings,
                           std::function<void()> onEditExposure, QWidget* parent)
    : QWidget(parent),
      messages_(std::move(messages)),
      windows_(std::move(windows)),
      recommended_(recommended),
      extra_(extra),
      nightDateMs_(nightDateMs),
      settings_(settings),
      onEditExposure_(std::move(onEditExposure)) {
  setObjectName("nightExposurePlan");
  // The plan becomes the parent of the extra widget and would delete it on its own destruction. A
  // caller that wants to keep the widget has to give it another parent first, as
  // NightExposureDetailsView::showState() does.
  if (extra_) extra_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  // Needs the column installed above, which rebuild() fetches through layout(). The listener then
  // repeats the same work on each settings notification.
  rebuild();
  settingsListener_ = settings_.addListener([this] { rebuild(); });
}

namespace {

// The single-exposure fact, an ink well with corners 8 pressed to edit the
// exposure.
class ExposureFact : public common::InkButton {
 public:
  ExposureFact(const QString& label, const QString& value, std::function<void()> onPress)
      : InkButton(std::move(onPress)) {
    setObjectName("night-single-exposure");
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(fact(label, value));
  }

  // Both size hints come from the layout inside the button, so the button is measured by its label
  // and value.
  QSize sizeHint() const override { return layout()->sizeHint(); }
  QSize minimumSizeHint() const override { return layout()->minimumSize(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 8, 8);
    paintInk(painter, shape);
  }
};

}  // namespace

void NightExposurePlanView::rebuild() {
  const common::AppLocalizations& messages = *messages_;
  auto* column = static_cast<QVBoxLayout*>(layout());
  // Takes the extra widget out of the column before the clearing, so that it survives and can be
  // added again below. It remains a child of the plan throughout.
  if (extra_) column->removeWidget(extra_);
  common::clearLayout(column);

  const QString date =
      QString::fromStdString(common::formatShortMonthDay(formatContextOf(messages), displayReading(nightDateMs_)));
  column->addWidget(new common::ThemedText(text(messages, "night_exposure_title", {{"date", date.toStdString()}}),
                                           {.weight = 700}));
  if (recommended_) column->addWidget(new NightExposureCard({new NightExposureRecommendation(messages, recommended_, false)}));
  if (extra_) column->addWidget(extra_);

  // Filters a fresh copy at each rebuild and leaves windows_ whole, so spans dropped while
  // moonlight does not count can return when the setting changes. The recommendation is not worked
  // out again here; it stays as passed to the constructor.
  const std::vector<VisibilitySpan> kept = spansForPlan(windows_, settings_.includeMoonlit());
  auto* facts = new QWidget;
  auto* wrap = new common::WrapLayout(facts, 8, 8);
  wrap->addWidget(fact(text(messages, "night_exposure_available_label"),
                       QString::fromStdString(formatHms(availableWindowTotal(windows_, settings_.includeMoonlit())))));
  const double seconds = settings_.singleExposureSeconds();
  // Whole seconds are written without a decimal and others with one: 30 gives "30" and 2.5 gives
  // "2.5".
  const std::string secondsText =
      seconds == std::floor(seconds) ? base::roundedText(seconds) : base::fixedTextTiesAway(seconds, 1);
  wrap->addWidget(new ExposureFact(text(messages, "night_exposure_single_seconds"),
                                   QString::fromStdString(secondsText) + " " +
                                       text(messages, "unit_second_short"),
                                   onEditExposure_));
  if (recommended_) {
    wrap->addWidget(fact(text(messages, "night_exposure_recommendation_peak_altitude"),
                         degreesText(base::roundedText(recommended_->peakAltitude))));
  }
  column->addWidget(facts);

  // The total, the exposure and any peak altitude are already in the column, so an empty night
  // still shows them and the exposure can still be edited.
  if (kept.empty()) {
    column->addWidget(new common::ThemedText(emptyWindowText(messages), caption()));
    return;
  }
  // Rounded to whole milliseconds: 2.5 s becomes 2500 ms. A positive setting under half a
  // millisecond becomes zero and is then treated like a non-positive one.
  const auto exposure = base::Duration::milliseconds(std::llround(1000 * seconds));
  for (const VisibilitySpan& window : kept) {
    // Stays empty when the exposure is not positive, and the row then has no frames fact.
    std::optional<std::int64_t> frames;
    // A non-positive exposure counts no frames rather than failing the plan.
    if (exposure.inMicroseconds() > 0) frames = framesInWindow(window, exposure, base::Duration{});
    column->addWidget(new NightWindowRow(messages, window, frames));
  }
}

}  // namespace orvane::planning
