/*
 * Builds the settings page as a column of sections whose rows read the ephemeris store and write
 * straight back to it. A write comes back through the store's listener to storeChanged, which
 * normally replaces the whole column, so that selected options and the conditional moonlight
 * section match the new values. While a thumb is held, the existing rows are refreshed in place
 * instead. The column is first built when the page is first shown, and store changes before that
 * are ignored.
 */
#include "common/settings/ui/ephemeris_settings_page.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "common/l10n/view_message.h"
#include "common/settings/ephemeris_settings.h"
#include "common/settings/ui/range_slider.h"
#include "common/settings/ui/altitude_range_slider.h"
#include "common/settings/ui/settings_slider_row.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/settings/settings_option.h"
#include "common/widgets/settings/settings_section.h"

namespace orvane::common::inline settings {

namespace {

QString text(const QWidget* context, const char* key) { return viewMessage(context, key); }

// Rounds for display only; the setting keeps its fraction.
QString rounded(const QWidget* context, const char* key, double value) {
  return viewMessage(context, key, {{"value", static_cast<std::int64_t>(std::lround(value))}});
}

// Option rows choosing the index of `key`; the row of the held value is selected.
std::vector<QWidget*> optionRows(const std::vector<QString>& labels, const char* key) {
  // The position of a label is the value stored for it, so reordering or inserting labels changes
  // what already stored settings mean. A held value that equals none of the indexes leaves every
  // row unselected.
  std::vector<QWidget*> rows;
  const double held = ephemerisSetting(key);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const double index = static_cast<double>(i);
    // The callback keeps the key as a bare pointer, so it must outlive the row; the callers here
    // pass string literals.
    rows.push_back(new SettingsOptionRow(labels[i], std::nullopt, held == index,
                                         [key, index] { setEphemerisSetting(key, index); }));
  }
  return rows;
}

}  // namespace

EphemerisSettingsPage::EphemerisSettingsPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ephemerisSettingsPage"));
  // Loaded before the listener is added, so the page does not react to its own loading.
  loadEphemerisSettings();
  listener_ = EphemerisSettings::instance().addListener([this] { storeChanged(); });
}

void EphemerisSettingsPage::showEvent(QShowEvent* event) {
  // Show events come again each time the page reappears; the flag keeps the layout and scaffold
  // from being made twice.
  if (!built_) {
    built_ = true;
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ToolPageScaffold({.title = text(this, "eset_title"), .body = scroll_}, this));
    rebuild();
  }
  QWidget::showEvent(event);
}

// Rebuilding would throw away the slider under the user's pointer and end the drag, so both kinds
// of slider are checked first. If one is held, all rows are refreshed, not just that one, since
// the others may show settings that changed as well.
void EphemerisSettingsPage::storeChanged() {
  if (!built_) return;
  for (SettingsSliderRow* row : sliders_) {
    if (row->slider()->isSliderDown()) {
      for (SettingsSliderRow* other : sliders_) other->refresh();
      for (AltitudeRangeSlider* other : ranges_) other->refresh();
      return;
    }
  }
  for (AltitudeRangeSlider* row : ranges_) {
    if (row->slider()->dragging()) {
      for (SettingsSliderRow* other : sliders_) other->refresh();
      for (AltitudeRangeSlider* other : ranges_) other->refresh();
      return;
    }
  }
  rebuild();
}

void EphemerisSettingsPage::rebuild() {
  // Remembered because the new body would otherwise lose the user's place; choosing an option far
  // down the page also leads here.
  const int scrolled = scroll_->verticalScrollBar()->value();
  // These lists hold plain pointers to rows of the old body, which is deleted below; they must
  // hold only rows of the new one.
  sliders_.clear();
  ranges_.clear();
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(18, 12, 18, 28);
  column->setSpacing(0);
  // The rows read their texts through the page: they are made under it.
  body->setParent(scroll_);
  const QWidget* c = body;

  // Adds one titled section to the column; the footnote is left unset when no note key is given.
  const auto section = [&](const char* title, std::vector<QWidget*> rows, const char* note = nullptr) {
    SettingsSection::Params params{.title = text(c, title), .rows = std::move(rows)};
    if (note) params.footnote = text(c, note);
    column->addWidget(new SettingsSection(std::move(params)));
  };
  const auto degrees = [c](double value) { return rounded(c, "eset_degrees", value); };
  // Makes a slider row and records it in sliders_, so that storeChanged can find it. A slider
  // created without this step would not be noticed while dragged, and a rebuild would cut its drag
  // short.
  const auto slider = [&](std::optional<QString> label, const char* key, double minimum, double maximum,
                          std::optional<int> steps, std::function<QString(double)> valueText) {
    auto* row = new SettingsSliderRow(
        {.label = std::move(label), .settingKey = key, .minimum = minimum, .maximum = maximum, .steps = steps,
         .valueText = std::move(valueText)},
        body);
    sliders_.push_back(row);
    return row;
  };
  // The same for a two-thumb row, recorded in ranges_.
  const auto range = [&](const char* low, const char* high, double minimum, double maximum) {
    auto* row = new AltitudeRangeSlider(low, high, minimum, maximum, body);
    ranges_.push_back(row);
    return row;
  };

  std::vector<QString> places;
  // The index is also the number of decimals: the rows offer 0, 1, 2 and 3 places, and the third
  // row stores 2.
  for (int n = 0; n <= 3; ++n) places.push_back(viewMessage(c, "eset_decimal_places", {{"count", std::int64_t{n}}}));
  section("eset_angle", optionRows(places, "angleDigits"), "eset_angle_note");
  section("eset_clock",
          optionRows({text(c, "eset_whole_seconds"), text(c, "eset_tenths"), text(c, "eset_hundredths"),
                      text(c, "eset_milliseconds")},
                     "fractionDigits"),
          "eset_clock_note");
  section("eset_event_time", optionRows({text(c, "eset_minutes"), text(c, "eset_seconds")}, "eventSeconds"));
  section("eset_night", {slider(std::nullopt, "nightSunAltitude", -24, -6, std::nullopt, degrees)}, "eset_night_note");
  section("eset_target_min", {slider(std::nullopt, "minTargetAltitude", 0, 90, std::nullopt, degrees)},
          "eset_target_note");
  section("eset_moon", optionRows({text(c, "eset_moon_modeled"), text(c, "eset_moon_any"), text(c, "eset_moon_down"),
                                   text(c, "eset_moon_low")},
                                  "moonlightPolicy"));
  // Taken from the store at each build, so choosing another policy adds or removes the section
  // below through the rebuild that follows the change.
  lowMoonlightShown_ = moonlightPolicy() == MoonlightPolicy::lowMoonlight;
  if (lowMoonlightShown_) {
    section("eset_moon_low",
            {slider(text(c, "eset_moon_illum"), "maxMoonIllumination", 0, 1, 100,
                    [c](double value) { return rounded(c, "eset_percent", value * 100); }),
             slider(text(c, "eset_moon_gap"), "minMoonSeparation", 0, 180, std::nullopt, degrees)});
  }
  section("astro_event_galaxy_eye", {range("galaxyEyeMinApex", "galaxyEyeMaxApex", 0, 90)}, "eset_eye_note");
  section("theme_golden_hour", {range("goldenLow", "goldenHigh", -4, 6)}, "eset_sun_altitude_range");
  section("text_blue_hour", {range("blueLow", "blueHigh", -10, -2)}, "eset_sun_altitude_range");
  section("eset_altitude", optionRows({text(c, "eset_apparent"), text(c, "eset_geometric")}, "geometricAltitude"),
          "eset_altitude_note");
  column->addStretch(1);

  // QScrollArea::setWidget deletes the widget it replaces at once, so the old body is taken out
  // first. This rebuild may have been started by a click on a row inside that body, whose handler
  // is still running; deleteLater keeps the row alive until control is back in the event loop.
  QWidget* old = scroll_->takeWidget();
  scroll_->setWidget(body);
  if (old) old->deleteLater();
  // The scroll bar limits the value to its current range, so a position beyond the end of a
  // shorter page does no harm.
  scroll_->verticalScrollBar()->setValue(scrolled);
}

}  // namespace orvane::common::settings
