#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "astronomy/engine/eclipse_shadow.h"
#include "base/message_lookup.h"

namespace orvane::astro {

// Solar or lunar eclipses.
enum class EclipseFamily { solar, lunar };
// The eclipse catalogue's family filter, in its order.
enum class EclipseFamilyFilter { all, solar, lunar };

using base::MessageLookup;

// The key of an eclipse kind's label: "eclipse_penumbral" … "eclipse_total".
std::string_view eclipseKindLabelKey(EclipseKind kind);
// The localised label of an eclipse kind.
std::string eclipseKindLabel(const MessageLookup& messages, EclipseKind kind);
// The localised label of an eclipse family: "Solar" or "Lunar".
std::string eclipseFamilyLabel(const MessageLookup& messages, EclipseFamily family);
// The title of an eclipse: its own message for the six usual pairs, else the
// kind's label, a space and the family's eclipse word.
std::string eclipseTitle(const MessageLookup& messages, EclipseFamily family, EclipseKind kind);
// The family filter's label, followed by " · " and the kind's label when a kind is given.
std::string eclipseFilterLabel(const MessageLookup& messages, EclipseFamilyFilter familyFilter,
                               std::optional<EclipseKind> kind);

}  // namespace orvane::astro
