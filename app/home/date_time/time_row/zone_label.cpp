/*
 * Turns the selected display zone into the texts and colours that the time row and the zone report
 * show. The texts ask the SelectedTimeZone singleton on every call and store nothing, so they
 * follow a change of zone at once. The colour and the warning depend on the status passed in, not
 * on the singleton's zone.
 */
#include "home/date_time/time_row/zone_label.h"

#include "common/l10n/view_message.h"
#include "home/date_time/time_row/core/zone_label_names.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

platform::SelectedTimeZone& zone() { return platform::SelectedTimeZone::instance(); }

// Mixes each channel, alpha included, in a straight line: 0.2 towards 0.8 with t = 0.3 gives 0.38.
// Keep t within 0..1, or a channel can leave the range QColor accepts.
QColor mixed(const QColor& from, const QColor& to, double t) {
  return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t, from.greenF() + (to.greenF() - from.greenF()) * t,
                          from.blueF() + (to.blueF() - from.blueF()) * t,
                          from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

}  // namespace

std::string selectedZoneAbbreviation(const base::DateTime& t) {
  if (const auto offset = zone().displayZoneFixedOffset()) return formatUtcOffset(offset->inSeconds());
  if (const auto& rules = zone().displayZone()) {
    // The rules are asked for this very instant, so one zone can answer differently in winter and
    // summer.
    std::string abbreviation = rules->abbreviationAt(t.microsecondsSinceEpoch());
    if (!abbreviation.empty()) return abbreviation;
  }
  return t.toLocal().timeZoneName();
}

// With neither a fixed offset nor zone rules, both abbreviations passed on are the device's and
// therefore equal.
std::string zoneDisplayName(const base::DateTime& t, std::string_view localeName) {
  ZoneLabelInputs inputs;
  inputs.longitudeFallback = zone().displayZoneFixedOffset().has_value();
  if (const auto name = zone().displayZoneName()) inputs.zoneId = std::string(*name);
  inputs.zoneAbbreviation = selectedZoneAbbreviation(t);
  inputs.deviceAbbreviation = t.toLocal().timeZoneName();
  return zoneLabelText(inputs, localeName);
}

QColor zoneLabelColour(platform::EphemerisTimezoneStatus status) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::application().colors();
  switch (status) {
    case platform::EphemerisTimezoneStatus::mapperUnconfirmed:
      return colors.statusCaution;
    case platform::EphemerisTimezoneStatus::longitudeFallback:
      return colors.statusBad;
    default:
      return mixed(colors.dimText, colors.text, 0.3);
  }
}

std::optional<QString> zoneStatusWarning(platform::EphemerisTimezoneStatus status, const QObject* context) {
  switch (status) {
    case platform::EphemerisTimezoneStatus::mapperUnconfirmed:
      return common::viewMessage(context, "dtp_tz_warn_border");
    case platform::EphemerisTimezoneStatus::longitudeFallback:
      return common::viewMessage(context, "dtp_tz_warn_longitude");
    default:
      return std::nullopt;
  }
}

// Both offsets are taken at the same instant, so a difference between them is one of zones, not of
// dates.
std::string zoneDiagnosticText(const base::DateTime& t) {
  const auto name = zone().displayZoneName();
  const std::string id = name ? std::string(*name) : std::string("longitude estimate");
  return id + ", " + formatUtcOffset(zone().selectedZoneOffset(t).inSeconds()) + "; phone " +
         formatUtcOffset(t.toLocal().timeZoneOffset().inSeconds());
}

}  // namespace orvane::home
