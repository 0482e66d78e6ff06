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
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;
using platform::ui::ThemeColors;

namespace {

// The display zone's reading of an instant, as a date-time whose own fields
// are that reading: the formatters write a date-time's own fields.
base::DateTime displayReading(std::int64_t ms) {
  const base::ZonedDateTime zoned = platform::toSelectedTimeZone(base::DateTime::fromMillisecondsSinceEpoch(ms));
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
  QString text = QString::fromStdString(number) + QStringLiteral("°");
  if (text.startsWith('-')) text.replace(0, 1, QChar(0x2212));
  return text;
}

QString text(const common::AppLocalizations& messages, std::string_view key,
             const common::MessageArguments& arguments = {}) {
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

// A small icon in the dim colour and a value in the text colour.
class IconChip : public QWidget {
 public:
  IconChip(std::string_view icon, const QString& text) : icon_(icon) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* glyph = new IconGlyph(icon_);
    row->addWidget(glyph, 0, Qt::AlignVCenter);
    row->addWidget(new common::ThemedText(text, {.sizeFactor = 0.85, .weight = 600}), 0, Qt::AlignVCenter);
  }

 private:
  class IconGlyph : public QWidget {
   public:
    explicit IconGlyph(std::string name) : name_(std::move(name)) {
      setFixedSize(14, 14);
      Theme::repaintOnChange(this);
    }

   protected:
    void paintEvent(QPaintEvent*) override {
      QPainter painter(this);
      platform::ui::paintMaterialIcon(painter, QRectF(rect()), name_, Theme::of(this).colors().dimText, 14);
    }

   private:
    std::string name_;
  };
  std::string icon_;
};

QString emptyWindowText(const common::AppLocalizations& messages) { return text(messages, "night_exposure_empty"); }

}  // namespace

RecommendationLine::RecommendationLine(const common::AppLocalizations& messages,
                                       const std::optional<RecommendedExposureWindow>& window, QWidget* parent)
    : ThemedText({}, {.sizeFactor = 0.85}, parent) {
  setObjectName("nightRecommendationLine");
  if (!window) {
    setText(emptyWindowText(messages));
    return;
  }
  setText(planning::text(messages, "night_exposure_recommendation_title") + ": " + shortDateAndClock(messages, window->startMs) +
          " – " + shortDateAndClock(messages, window->endMs) + " · " +
          degreesText(base::roundedText(window->peakAltitude)) + " · " + basisText(messages, window->moonless));
}

RecommendedWindowCard::RecommendedWindowCard(const common::AppLocalizations& messages,
                                             const std::optional<RecommendedExposureWindow>& window,
                                             bool showPeakAltitude, QWidget* parent)
    : QWidget(parent) {
  setObjectName("nightRecommendedWindowCard");
  Theme::repaintOnChange(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(10, 10, 10, 10);
  column->setSpacing(8);
  column->addWidget(new common::ThemedText(text(messages, "night_exposure_recommendation_title"), {.weight = 700}));
  if (!window) {
    column->addWidget(new common::ThemedText(emptyWindowText(messages), {.sizeFactor = 0.85, .color = dim}));
    return;
  }
  auto* facts = new QWidget;
  auto* wrap = new common::WrapLayout(facts, 16, 8);
  wrap->addWidget(fact(text(messages, "text_start"), shortDateAndClock(messages, window->startMs)));
  wrap->addWidget(fact(text(messages, "text_end"), shortDateAndClock(messages, window->endMs)));
  wrap->addWidget(fact(text(messages, "text_duration"),
                       QString::fromStdString(formatWindowDuration(window->endMs - window->startMs))));
  if (showPeakAltitude) {
    wrap->addWidget(fact(text(messages, "night_exposure_recommendation_peak_altitude"),
                         degreesText(base::roundedText(window->peakAltitude))));
  }
  column->addWidget(facts);
  column->addWidget(new common::ThemedText(basisText(messages, window->moonless), {.sizeFactor = 0.8, .color = dim}));
}

void RecommendedWindowCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ThemeColors& colors = Theme::of(this).colors();
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.surfaceAlt);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

ExposureWindowRow::ExposureWindowRow(const common::AppLocalizations& messages, const VisibilitySegment& window,
                                     std::optional<std::int64_t> frames, QWidget* parent)
    : QWidget(parent) {
  setObjectName("nightExposureWindowRow");
  auto* wrap = new common::WrapLayout(this, 16, 6);
  wrap->addWidget(fact(text(messages, "text_start"), shortDateAndClock(messages, window.startMs)));
  wrap->addWidget(fact(text(messages, "text_end"), shortDateAndClock(messages, window.endMs)));
  const std::string duration = formatWindowDuration(window.endMs - window.startMs);
  wrap->addWidget(new IconChip(window.moonUp ? "dark_mode" : "hourglass_bottom",
                               text(messages, window.moonUp ? "night_exposure_span_moonlit" : "night_exposure_span_moonless",
                                    {{"duration", duration}})));
  if (frames) {
    wrap->addWidget(new IconChip("photo_camera", text(messages, "pano_frame_count", {{"count", *frames}})));
  }
  if (window.moonUp) {
    wrap->addWidget(new IconChip("brightness_2", QString::fromStdString(base::roundedText(window.illumination * 100)) +
                                                     QStringLiteral(" %")));
    wrap->addWidget(new IconChip("height", degreesText(base::fixedTextTiesAway(window.minMoonAltitude, 1)) +
                                               QStringLiteral("–") +
                                               degreesText(base::fixedTextTiesAway(window.maxMoonAltitude, 1))));
  }
}

ExposurePlan::ExposurePlan(std::shared_ptr<const common::AppLocalizations> messages,
                           std::vector<VisibilitySegment> windows, std::optional<RecommendedExposureWindow> recommended,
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
  if (extra_) extra_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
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

void ExposurePlan::rebuild() {
  const common::AppLocalizations& messages = *messages_;
  auto* column = static_cast<QVBoxLayout*>(layout());
  if (extra_) column->removeWidget(extra_);
  common::clearLayout(column);

  const QString date =
      QString::fromStdString(common::formatShortMonthDay(formatContextOf(messages), displayReading(nightDateMs_)));
  column->addWidget(new common::ThemedText(text(messages, "night_exposure_title", {{"date", date.toStdString()}}),
                                           {.weight = 700}));
  if (recommended_) column->addWidget(new RecommendedWindowCard(messages, recommended_, false));
  if (extra_) column->addWidget(extra_);

  const std::vector<VisibilitySegment> kept = countedSegmentDuration(windows_, settings_.moonTimeCounts()).segments;
  auto* facts = new QWidget;
  auto* wrap = new common::WrapLayout(facts, 8, 8);
  wrap->addWidget(fact(text(messages, "night_exposure_available_label"),
                       QString::fromStdString(formatWindowDuration(totalWindowDuration(kept)))));
  const double seconds = settings_.exposureSeconds();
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

  if (kept.empty()) {
    column->addWidget(new common::ThemedText(emptyWindowText(messages), {.sizeFactor = 0.85, .color = dim}));
    return;
  }
  const auto exposure = base::Duration::milliseconds(std::llround(1000 * seconds));
  for (const VisibilitySegment& window : kept) {
    std::optional<std::int64_t> frames;
    // A non-positive exposure counts no frames rather than failing the plan.
    if (exposure.inMicroseconds() > 0) frames = framesInWindow(window, exposure, base::Duration{});
    column->addWidget(new ExposureWindowRow(messages, window, frames));
  }
}

}  // namespace orvane::planning
