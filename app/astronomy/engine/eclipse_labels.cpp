/*
 * Turns eclipse kinds, families and catalogue filters into display text. Message keys are chosen
 * here and handed to the caller's MessageLookup, so the code keeps no state. The title and filter
 * functions fall back on or append the kind label, whose key comes from a single switch.
 */
#include "astronomy/engine/eclipse_labels.h"

namespace orvane::astro {

std::string_view eclipseKindLabelKey(EclipseKind kind) {
  switch (kind) {
    case EclipseKind::Penumbral:
      return "eclipse_penumbral";
    case EclipseKind::Partial:
      return "eclipse_partial";
    case EclipseKind::Annular:
      return "eclipse_annular";
    case EclipseKind::Total:
      break;
  }
  // Total leaves the switch by break and shares this return, which also ends the function for a
  // value outside the enumerators.
  return "eclipse_total";
}

std::string eclipseKindLabel(const MessageLookup& messages, EclipseKind kind) {
  return messages(eclipseKindLabelKey(kind));
}

std::string eclipseFamilyLabel(const MessageLookup& messages, EclipseFamily family) {
  return messages(family == EclipseFamily::solar ? "ephem_eclipse_solar" : "ephem_eclipse_lunar");
}

std::string eclipseTitle(const MessageLookup& messages, EclipseFamily family, EclipseKind kind) {
  if (family == EclipseFamily::lunar) {
    if (kind == EclipseKind::Penumbral) return messages("evp_lunar_penumbral");
    if (kind == EclipseKind::Partial) return messages("eclipse_title_lunar_partial");
    if (kind == EclipseKind::Total) return messages("eclipse_title_lunar_total");
    // Of the four named kinds only Annular gets this far, since the other three have a lunar
    // message of their own.
    return eclipseKindLabel(messages, kind) + " " + messages("text_lunar_eclipse");
  }
  if (kind == EclipseKind::Partial) return messages("eclipse_title_solar_partial");
  if (kind == EclipseKind::Annular) return messages("eclipse_title_solar_annular");
  if (kind == EclipseKind::Total) return messages("eclipse_title_solar_total");
  // Reached by Penumbral, which has no solar title message.
  return eclipseKindLabel(messages, kind) + " " + messages("text_solar_eclipse");
}

std::string eclipseFilterLabel(const MessageLookup& messages, EclipseFamilyFilter familyFilter,
                               std::optional<EclipseKind> kind) {
  std::string label;
  switch (familyFilter) {
    case EclipseFamilyFilter::all:
      label = messages("eclipse_filter_family_all");
      break;
    case EclipseFamilyFilter::solar:
      label = messages("eclipse_filter_family_solar");
      break;
    case EclipseFamilyFilter::lunar:
      label = messages("eclipse_filter_family_lunar");
      break;
  }
  // Without a kind the family label stands alone, with no trailing separator.
  if (kind) label += " · " + eclipseKindLabel(messages, *kind);
  return label;
}

}  // namespace orvane::astro
