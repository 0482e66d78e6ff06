/*
 * Supplies the small widgets and chip texts from which the night target rows and cards are put
 * together. Colours travel as functions of the theme, which the icon resolves each time it paints,
 * so one function can serve both halves of a chip. The two rows with a dropdown pill share one
 * helper and differ in name, caption, value and icon. Values are turned into text when a widget is
 * built, so a changed value needs a new widget.
 */
#include "planning/deep_sky/ui/night_target_parts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/date_time.h"
#include "base/number_text.h"
#include "common/format/date_formatters.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/themed_text.h"
#include "planning/deep_sky/core/format_decimal_trimmed.h"
#include "platform/ui/material_icons.h"

namespace orvane::planning {

using platform::ui::Theme;
using platform::ui::ThemeColors;

namespace {

// Keeps a colour function instead of a colour and calls it in each paint, so the repaint on a
// theme change is enough to recolour the icon.
class ChipIcon : public QWidget {
 public:
  ChipIcon(std::string name, std::function<QColor(const ThemeColors&)> colour)
      : name_(std::move(name)), colour_(std::move(colour)) {
    setFixedSize(13, 13);
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    platform::ui::paintMaterialIcon(painter, QRectF(rect()), name_, colour_(Theme::of(this).colors()), 13);
  }

 private:
  std::string name_;
  std::function<QColor(const ThemeColors&)> colour_;
};

QString textOf(const common::AppLocalizations& messages, std::string_view key) {
  return QString::fromStdString(messages.message(key));
}

}  // namespace

QColor summaryChipColour(const ThemeColors& colors, SummaryChipColour colour) {
  switch (colour) {
    case SummaryChipColour::text: return colors.text;
    case SummaryChipColour::statusGood: return colors.statusGood;
    case SummaryChipColour::dimText: return colors.dimText;
    case SummaryChipColour::statusCaution: return colors.statusCaution;
  }
  // Reached only by a value outside the enumerators, which then takes the text colour.
  return colors.text;
}

std::vector<SummaryChipSpec> nightTargetSummaryChips(const common::AppLocalizations& messages,
                                                     const NightTargetResult& result) {
  // Part minutes are cut off, not rounded: 7,545,000 ms are 125.75 minutes, which become 125 and
  // read "2:05". The hours are not padded.
  const std::int64_t minutes = result.usableDurationMs / 60000;
  const std::string duration = std::to_string(minutes / 60) + ":" + base::zeroPadded(minutes % 60, 2);
  // Built from the messages alone, as no widget is at hand here; the platform's clock setting is
  // looked up for the same locale.
  common::FormatContext context;
  context.localeName = messages.localeName();
  context.alwaysUse24HourFormat = common::platformUses24HourClock(context.localeName);
  const base::ZonedDateTime best =
      platform::toSelectedTimeZone(base::DateTime::fromMillisecondsSinceEpoch(result.best.timeMs));
  // The zone's clock fields are relabelled as UTC for the formatter, so the reading holds local
  // digits and must not be used as an instant.
  const base::DateTime reading =
      base::DateTime::utc(best.year(), best.month(), best.day(), best.hour(), best.minute(), best.second());
  // A Moon 44° away at altitude 10 gives the caution colour; at altitude 0, or at exactly 45°, the
  // chip stays dim.
  const bool moonNear = result.best.moonAltitude > 0 && result.best.moonSeparation < 45;
  return {
      {"hourglass_bottom", QString::fromStdString(messages.formatMessage("night_exposure_total", {{"duration", duration}})),
       SummaryChipColour::text},
      {"schedule", QString::fromStdString(common::formatClockTime(context, reading)), SummaryChipColour::statusGood},
      {"height",
       QString::fromStdString(
           messages.formatMessage("night_deep_sky_alt_value", {{"alt", formatDecimalTrimmed(result.best.altitude, 0)}})),
       SummaryChipColour::dimText},
      {"nightlight",
       QString::fromStdString(
           messages.formatMessage("night_deep_sky_moon_sep", {{"sep", formatDecimalTrimmed(result.best.moonSeparation, 0)}})),
       moonNear ? SummaryChipColour::statusCaution : SummaryChipColour::dimText},
  };
}

SummaryChip::SummaryChip(const std::string& icon, const QString& text,
                         std::function<QColor(const ThemeColors&)> colour, QWidget* parent)
    : QWidget(parent) {
  setObjectName("nightSummaryChip");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(3);
  // The function is copied, not moved, because the text in the next statement takes the same one.
  row->addWidget(new ChipIcon(icon, colour), 0, Qt::AlignVCenter);
  row->addWidget(new common::ThemedText(text, {.sizeFactor = 0.6, .weight = 600, .color = colour}), 0,
                 Qt::AlignVCenter);
}

namespace {

// Fills `line` with a dim caption taking the free width and a dropdown pill.
void captionAndPill(QWidget* line, const char* name, const QString& caption, common::widgets::DropdownPillParams pill) {
  // The widget must not have a layout yet, since the row layout installs itself on it. The pill's
  // name is derived from the line's: "minAltitudeRow" gives "minAltitudeRowPill".
  line->setObjectName(name);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  // Stretch 1 against the pill's 0 gives the caption the spare width and keeps the pill at its own
  // size at the end of the line.
  row->addWidget(new common::ThemedText(caption, {.sizeFactor = 0.85,
                                                  .color = [](const ThemeColors& colors) { return colors.dimText; }}),
                 1, Qt::AlignVCenter);
  auto* button = new common::widgets::DropdownPill(std::move(pill));
  button->setObjectName(QString(name) + "Pill");
  row->addWidget(button, 0, Qt::AlignVCenter);
}

}  // namespace

// The limit is only shown here: a tap calls onTap, and a new limit takes a new row.
MagnitudeLimitRow::MagnitudeLimitRow(const common::AppLocalizations& messages, double limit,
                                     std::function<void()> onTap, QWidget* parent)
    : QWidget(parent) {
  captionAndPill(
      this, "magnitudeLimitRow", textOf(messages, "night_deep_sky_filter_hint"),
      {.label = QString::fromStdString(
           messages.formatMessage("night_deep_sky_mag_value", {{"mag", formatDecimalTrimmed(limit, 0)}})),
       .onTap = std::move(onTap),
       .leadingIcon = "tune"});
}

NightMinAltitudeRow::NightMinAltitudeRow(const common::AppLocalizations& messages, double degrees,
                                       std::function<void()> onTap, QWidget* parent)
    : QWidget(parent) {
  QString value = QString::fromStdString(formatDecimalTrimmed(degrees, 1)) + QStringLiteral("°");
  // Swaps a leading hyphen for the true minus sign, so -5.5 reads "−5.5°"; other values pass
  // unchanged.
  if (value.startsWith('-')) value.replace(0, 1, QChar(0x2212));
  captionAndPill(this, "minAltitudeRow", textOf(messages, "night_exposure_min_altitude"),
                 {.label = value, .onTap = std::move(onTap), .leadingIcon = "height"});
}

NightMessageBox::NightMessageBox(const QString& text, QWidget* parent) : QWidget(parent) {
  setObjectName("nightMessageBox");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  column->addWidget(new common::ThemedText(text));
  // The frame is painted by this widget itself, so it has to ask for its own repaint when the
  // theme changes.
  Theme::repaintOnChange(this);
}

void NightMessageBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ThemeColors& colors = Theme::of(this).colors();
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.surfaceAlt);
  // A 1-unit pen is centred on its path, so the half-unit inset keeps the whole stroke inside: at
  // width 100 the path runs from 0.5 to 99.5 and the stroke covers 0 to 100.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

CatalogueLoadingLine::CatalogueLoadingLine(const common::AppLocalizations& messages, QWidget* parent)
    : QWidget(parent) {
  setObjectName("catalogueLoadingLine");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  row->addWidget(new common::LoadingSpinner(18, 2), 0, Qt::AlignVCenter);
  // The text takes the remaining width, which keeps the ring at the start of the line.
  row->addWidget(new common::ThemedText(textOf(messages, "deep_sky_loading")), 1, Qt::AlignVCenter);
}

// The colour is given as a function of the theme, not as a value fixed when the line is built.
CatalogueLoadFailedLine::CatalogueLoadFailedLine(const common::AppLocalizations& messages, QWidget* parent)
    : ThemedText(textOf(messages, "deep_sky_load_failed"),
                 {.color = [](const ThemeColors& colors) { return colors.statusBad; }}, parent) {
  setObjectName("catalogueLoadFailedLine");
}

}  // namespace orvane::planning
