/*
 * Supplies the application's own labels, icons and legend rows for the calendar's controls, as
 * three functions in a CalendarPresentation. The sky-event parts rest on one table of sample
 * records per category, so the filter icons and the legend draw the same examples. A filter kind
 * is first checked for a message or icon of its own and otherwise matched to a category by name.
 * The functions capture nothing and keep no state; whatever depends on the view comes from the
 * context passed to each call.
 */
#include "planning/sky_events/calendar/ui/calendar_presentation_defaults.h"

#include <QPainter>
#include <optional>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/view_texts.h"
#include "planning/sky_events/calendar/ui/sky_event_icon.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

// The colour the app gives the Sun in its charts.
const QColor kSunColour(0xFF, 0xB7, 0x1D);

// Builds a record for drawing only: kind and variant choose the example, and the time is simply
// the moment of the call.
SkyEventRecord sample(SkyEventKind kind, int variant = 0) {
  SkyEventRecord record;
  record.timeMicroseconds = base::DateTime::now().microsecondsSinceEpoch();
  record.kind = kind;
  record.variant = variant;
  return record;
}

// The English legend lines, for a catalogue that does not have them yet.
const char* englishLegend(SkyEventCategory category) {
  switch (category) {
    case SkyEventCategory::moon:
      return "Moon phases & supermoons";
    case SkyEventCategory::eclipse:
      return "Solar & lunar eclipses";
    case SkyEventCategory::season:
      return "Equinoxes & solstices";
    case SkyEventCategory::apsis:
      return "Moon perigee & apogee";
    case SkyEventCategory::planet:
      return "Planet oppositions & elongations";
    case SkyEventCategory::conjunction:
      return "Conjunctions (close pairings)";
    case SkyEventCategory::meteor:
      return "Meteor shower peaks";
    case SkyEventCategory::galaxy:
      return "Milky Way Eye (arch + moonrise/set)";
    case SkyEventCategory::crescent:
      return "Crescent moons";
    case SkyEventCategory::sameTrack:
      return "Sun–Moon same track";
  }
  // Reached only by a value that is none of the enumerators above.
  return "";
}

// The category of the same name as an agenda filter kind, if any.
std::optional<SkyEventCategory> categoryOf(AgendaFilterKind kind) {
  // Walks the categories by index, so the enumerators must run from 0 to the count without gaps.
  // The two enums are tied together only by their names: renaming a value on one side makes the
  // lookup return nothing, and that filter kind then loses its label and icon.
  for (int index = 0; index < kSkyEventCategoryCount; ++index) {
    const auto category = static_cast<SkyEventCategory>(index);
    if (skyEventCategoryName(category) == agendaFilterKindName(kind)) return category;
  }
  return std::nullopt;
}

// The samples of a category side by side, 2 apart: 22 big alone, 18 in pairs.
QPixmap samplesPicture(SkyEventCategory category, int size, double latitude, double ratio) {
  const std::vector<SkyEventRecord> samples = skyEventCategorySamples(category);
  // The 18 to 22 proportion is scaled to the asked size in whole numbers: a pair at size 22 gets
  // 18 each and a total width of 18 + 2 + 18 = 38, and at size 18 it gets 14 each and 30 in total.
  const int each = samples.size() > 1 ? size * 18 / 22 : size;
  const int width = static_cast<int>(samples.size()) * each + (static_cast<int>(samples.size()) - 1) * 2;
  // The pixmap is allocated in device pixels, then given its ratio so that the painter below works
  // in logical units. At ratio 2 a 38 by 22 picture holds 76 by 44 pixels.
  QPixmap picture(QSize(width, size) * ratio);
  picture.setDevicePixelRatio(ratio);
  // A new pixmap has undefined content, so it is cleared before the icons are drawn over it.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  int x = 0;
  for (const SkyEventRecord& record : samples) {
    // Smaller icons are centred in the height: 18 in 22 starts at y = 2.
    painter.drawPixmap(QPointF(x, (size - each) / 2.0), skyEventIcon(record, each, latitude, ratio));
    x += each + 2;
  }
  return picture;
}

}  // namespace

// Returns one or two examples for each category, in the order they are drawn from left to right.
// Season uses one kind twice and tells its two examples apart by variant.
std::vector<SkyEventRecord> skyEventCategorySamples(SkyEventCategory category) {
  switch (category) {
    case SkyEventCategory::moon:
      return {sample(SkyEventKind::firstQuarter), sample(SkyEventKind::fullMoon)};
    case SkyEventCategory::eclipse:
      return {sample(SkyEventKind::solarEclipse), sample(SkyEventKind::lunarEclipse)};
    case SkyEventCategory::season:
      return {sample(SkyEventKind::equinoxSolstice, 0), sample(SkyEventKind::equinoxSolstice, 3)};
    case SkyEventCategory::apsis:
      return {sample(SkyEventKind::perigee), sample(SkyEventKind::apogee)};
    case SkyEventCategory::planet:
      return {sample(SkyEventKind::opposition), sample(SkyEventKind::greatestElongation)};
    case SkyEventCategory::conjunction:
      return {sample(SkyEventKind::conjunction)};
    case SkyEventCategory::meteor:
      return {sample(SkyEventKind::meteorShower)};
    case SkyEventCategory::galaxy:
      return {sample(SkyEventKind::galaxyEye), sample(SkyEventKind::galaxyEyeWinter)};
    case SkyEventCategory::crescent:
      return {sample(SkyEventKind::eyebrowMoonrise), sample(SkyEventKind::hornMoon)};
    case SkyEventCategory::sameTrack:
      return {sample(SkyEventKind::sunMoonSameTrack)};
  }
  return {};
}

QString skyEventCategoryLegend(const QWidget* context, SkyEventCategory category) {
  // The English line is decoded as UTF-8 because one of them contains a dash outside ASCII.
  return common::widgets::appText(context, skyEventCategoryLegendKey(category),
                                  QString::fromUtf8(englishLegend(category)));
}

CalendarPresentation defaultCalendarPresentation() {
  CalendarPresentation presentation;
  // The moon filter has a short label of its own here, although its icon below is found through
  // the category lookup.
  presentation.agendaFilterLabel = [](const QWidget* context, AgendaFilterKind kind) {
    switch (kind) {
      case AgendaFilterKind::sun:
        return common::viewMessage(context, "body_sun");
      case AgendaFilterKind::moon:
        return common::viewMessage(context, "body_moon");
      case AgendaFilterKind::milkyWay:
        return common::viewMessage(context, "text_milky_way");
      case AgendaFilterKind::plan:
        return common::viewMessage(context, "text_plans");
      default:
        break;
    }
    const std::optional<SkyEventCategory> category = categoryOf(kind);
    // A kind without a category gets an empty label, not an error.
    return category ? skyEventCategoryLegend(context, *category) : QString();
  };
  presentation.agendaFilterIcon = [](const QWidget* context, AgendaFilterKind kind, int size) {
    // Without a widget there is no screen to ask, so the icon is drawn at ratio 1.
    const double ratio = context != nullptr ? context->devicePixelRatioF() : 1.0;
    switch (kind) {
      case AgendaFilterKind::sun:
        return platform::ui::materialIconPixmap("wb_sunny_outlined", kSunColour, size, ratio);
      case AgendaFilterKind::milkyWay:
        // The galaxy category is named directly instead of being looked up by name. Filter icons
        // are drawn for latitude 0, since this function is given none; the legend rows below use
        // the latitude passed to them.
        return samplesPicture(SkyEventCategory::galaxy, size, 0, ratio);
      case AgendaFilterKind::plan:
        return platform::ui::materialIconPixmap("event_note_outlined",
                                                platform::ui::Theme::of(context).colors().accent, size, ratio);
      default:
        break;
    }
    const std::optional<SkyEventCategory> category = categoryOf(kind);
    return category ? samplesPicture(*category, size, 0, ratio) : QPixmap();
  };
  presentation.eventsLegendRows = [](const QWidget* context, double latitude) {
    const double ratio = context != nullptr ? context->devicePixelRatioF() : 1.0;
    std::vector<EventsLegendRow> rows;
    for (int index = 0; index < kSkyEventCategoryCount; ++index) {
      const auto category = static_cast<SkyEventCategory>(index);
      EventsLegendRow row;
      for (const SkyEventRecord& record : skyEventCategorySamples(category)) {
        // Each sample stays a pixmap of its own at 22, even in pairs, as the legend lays them out
        // itself; samplesPicture joins and shrinks them for the small filter icons.
        row.samples.push_back(skyEventIcon(record, 22, latitude, ratio));
      }
      row.text = skyEventCategoryLegend(context, category);
      rows.push_back(std::move(row));
    }
    return rows;
  };
  return presentation;
}

}  // namespace orvane::planning
