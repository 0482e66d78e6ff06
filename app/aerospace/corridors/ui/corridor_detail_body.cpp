/*
 * Turns one displayed corridor into a column of text rows and a button. The index is looked up
 * afresh in the controller's list at each rebuild, so the widgets keep a position and not a
 * corridor. A controller notification, a language change or a new index rebuilds the whole column,
 * which also creates a new direction line. That line listens to the camera pin and rewrites its
 * own text without touching the other rows.
 */
#include "aerospace/corridors/ui/corridor_detail_body.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "aerospace/corridors/aircraft_corridor_controller.h"
#include "aerospace/corridors/core/corridor_end_directions.h"
#include "aerospace/corridors/core/corridor_hourly_passes.h"
#include "aerospace/corridors/core/corridor_records.h"
#include "aerospace/corridors/corridor_main_aircraft_type.h"
#include "aerospace/corridors/corridor_time_zone.h"
#include "common/format/ephemeris_formats.h"
#include "common/format/length_formatters.h"
#include "common/format/small_values.h"
#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/themed_controls.h"
#include "map/state/home_map_camera_state.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

constexpr double kMetresPerFoot = 0.3048;
// Fewer samples than this through the nearest section are shown as a caution.
constexpr int kFewSamples = 20;

QString message(const QObject* context, const char* key, const common::MessageArguments& arguments = {}) {
  return common::viewMessage(context, key, arguments);
}

// Expects feet, as the section's low, median and high values are passed in here unconverted: 10000
// becomes 3048 metres, which the formatter takes.
std::string heightText(double feet) { return common::formatHeightWhole(feet * kMetresPerFoot); }

const char* typeKey(CorridorAircraftType type) {
  // There is no default case, so a compiler that checks switches over enums can report a new type
  // without a text. `unknown`, like a value outside the enumerators, ends at the last return.
  switch (type) {
    case CorridorAircraftType::small: return "aircraft_corridors_type_small";
    case CorridorAircraftType::larger: return "aircraft_corridors_type_larger";
    case CorridorAircraftType::rotorcraft: return "aircraft_corridors_type_rotorcraft";
    case CorridorAircraftType::unknown: break;
  }
  return "aircraft_corridors_type_unknown";
}

std::string hourText(int hour) {
  char text[8];
  // Hours are padded to two digits, 5 giving "05:00". An end hour of 24 stays "24:00", which with
  // its terminator takes six of the eight bytes.
  std::snprintf(text, sizeof text, "%02d:00", hour);
  return text;
}

// The displayed corridor at `index` while an analysis is loaded, else null.
CorridorResultRef corridorAt(int index) {
  const AircraftCorridorController& controller = AircraftCorridorController::instance();
  const DisplayedCorridorList& list = controller.displayedCorridors();
  // A negative index has to be refused before the cast below, which would turn -1 into a huge
  // position.
  if (!controller.siteResult() || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
  return (*list)[static_cast<std::size_t>(index)];
}

QLabel* line(const QString& text, QWidget* parent, QColor colour = {}) {
  return common::themedLabel(text, parent, 1.0, 400, colour);
}

}  // namespace

QString corridorPeakText(const QWidget* context, int hour) {
  return message(context, "aircraft_corridors_peak", {{"start", hourText(hour)}, {"end", hourText(hour + 1)}});
}

CorridorDirectionLine::CorridorDirectionLine(int index, QWidget* parent) : QLabel(parent), index_(index) {
  setWordWrap(true);
  pinListener_ = map::homeMapCameraState().cameraPinPoint.addListener([this] { rebuild(); });
  rebuild();
}

void CorridorDirectionLine::rebuild() {
  const AircraftCorridorController& controller = AircraftCorridorController::instance();
  const std::optional<common::GeoPoint> pin = map::homeMapCameraState().cameraPinPoint.value();
  // The pin wins over the stored observer, and the same test picks the matching sentence further
  // down. A change of observer is not listened for here: the body creates a new line when the
  // controller notifies.
  const std::optional<common::GeoPoint> point = pin ? pin : controller.observer();
  const CorridorResultRef corridor = corridorAt(index_);
  const std::optional<CorridorEndDirections> ends =
      point && corridor ? corridorEndDirections(*corridor, point->latitude, point->longitude) : std::nullopt;
  // Hiding the label as well as clearing it keeps an empty row out of the body's column. A later
  // pin change can bring it back through `show()`.
  if (!ends) {
    clear();
    hide();
    return;
  }
  const auto messageText = [this](const std::string& key) { return message(this, key.c_str()).toStdString(); };
  const auto endText = [&](const CorridorEndDirection& end) {
    return message(this, "aircraft_corridors_direction_height",
                   {{"direction", common::compassPointName(messageText, end.bearingDegrees)},
                    {"height", heightText(end.section.median)}})
        .toStdString();
  };
  setText(message(this, pin ? "aircraft_corridors_camera_direction" : "aircraft_corridors_observer_direction",
                  {{"start", endText(ends->first)}, {"end", endText(ends->last)}}));
  show();
}

CorridorDetailBody::CorridorDetailBody(int index, std::function<void()> openWindows, QWidget* parent)
    : QWidget(parent), index_(index), openWindows_(std::move(openWindows)), column_(new QVBoxLayout(this)) {
  column_->setContentsMargins(20, 4, 20, 20);
  column_->setSpacing(4);
  controllerListener_ = AircraftCorridorController::instance().addListener([this] { rebuild(); });
  rebuild();
}

void CorridorDetailBody::setIndex(int index) {
  // The same index needs no work, because changes to the corridor behind it arrive through the
  // controller listener.
  if (index == index_) return;
  index_ = index;
  rebuild();
}

void CorridorDetailBody::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The rows hold finished strings, so a new language means making them again. The direction line
  // has no handler of its own for this and is replaced along with the rest.
  if (event->type() == QEvent::LanguageChange) rebuild();
}

void CorridorDetailBody::rebuild() {
  common::clearLayout(column_);
  const AircraftCorridorController& controller = AircraftCorridorController::instance();
  const CorridorResultRef corridor = corridorAt(index_);
  const auto& colours = platform::ui::Theme::of(this).colors();
  if (!corridor) {
    column_->addWidget(line(message(this, "aircraft_corridors_empty"), this, colours.dimText));
    return;
  }
  // This dereference relies on the return above: `corridorAt` gives a corridor only while a site
  // result is loaded.
  const CorridorSiteResult& site = *controller.siteResult();
  const CorridorSection section = controller.nearestCorridorSection(*corridor);
  const auto passes = static_cast<std::int64_t>(corridor->passes.size());

  column_->addWidget(line(
      message(this, "aircraft_corridors_main_type",
              {{"type", message(this, typeKey(corridorMainAircraftType(corridor))).toStdString()}}),
      this));
  column_->addWidget(new CorridorDirectionLine(index_, this));
  column_->addWidget(line(message(this, "aircraft_corridors_passes", {{"count", passes}}), this));
  // A truncated analysis shows its pass count without a daily rate. Otherwise 45 passes over a
  // span of 30 days give 1.5, shown with one decimal.
  if (!site.truncated) {
    const double rate = static_cast<double>(passes) / corridorSiteSpanDays(site);
    column_->addWidget(line(
        message(this, "aircraft_corridors_daily",
                {{"rate", common::formatLocaleDecimal(common::formatContextOf(this), rate, 1)}}),
        this));
  }
  // The passes are counted per hour in the corridor time zone, and the busiest hour becomes a
  // one-hour range, so 23 ends at 24:00 and not at 00:00.
  column_->addWidget(
      line(corridorPeakText(this, corridorBusiestHour(corridorHourlyPassCounts(*corridor, corridorTimeZone()))), this));
  column_->addSpacing(12);
  column_->addWidget(line(
      message(this, "aircraft_corridors_width", {{"width", common::formatKmOrMiles(section.right - section.left)}}),
      this));
  column_->addWidget(line(message(this, "aircraft_corridors_altitude",
                                  {{"low", heightText(section.low)}, {"high", heightText(section.high)}}),
                          this));
  // The limit itself counts as enough: 20 samples use the normal text colour, 19 the caution
  // colour.
  column_->addWidget(line(message(this, "aircraft_corridors_section_samples",
                                  {{"count", static_cast<std::int64_t>(section.samples)}}),
                          this, section.samples >= kFewSamples ? colours.text : colours.statusCaution));
  column_->addSpacing(12);
  QPushButton* windows = common::accentButton(message(this, "aircraft_corridors_opportunities"), this);
  windows->setObjectName(QStringLiteral("corridor-detail-windows"));
  connect(windows, &QPushButton::clicked, this, [this] {
    // An empty function is allowed; the button then does nothing.
    if (openWindows_) openWindows_();
  });
  column_->addWidget(windows);
}

}  // namespace orvane::aerospace
