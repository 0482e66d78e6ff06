#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "planning/deep_sky/core/deep_sky_catalogue.h"

namespace orvane::planning {

// The texts that name a deep-sky object on every screen: its designation
// (M42), its English common name (Orion Nebula) and its plain title
// (M42 - Orion Nebula), and the forms used to compare names.

// Upper case, letters and digits only, leading zeros of an NGC, IC or M
// number dropped: NGC 0224 -> NGC224, SH2-276 -> SH2276. The key of the
// well-known names.
std::string normaliseDeepSkyName(std::string_view text);

// Upper case without spaces, leading zeros of every letters-then-number run
// dropped: ngc 0224 -> NGC224; SH2-276 stays SH2-276.
std::string compactDesignation(std::string_view text);

// The first Messier name (M31, m31) upper-cased, else the object's id.
std::string deepSkyDesignation(const common::DeepSkyObject& object);

// The first name that reads as words (not a designation, not "Messier …",
// not a catalogue number or a name in CJK characters only), or none.
std::optional<std::string> deepSkyCommonName(const common::DeepSkyObject& object);

// The designation, with " - " and the common name when there is one.
std::string deepSkyPlainTitle(const common::DeepSkyObject& object);

// The object's key in the sky-object name table, from its id, else from its
// names in order.
std::optional<std::string> deepSkyNameKey(const common::DeepSkyObject& object);

// Whether the normalised text has a row of well-known names.
bool hasWellKnownName(std::string_view text);

// IC 434's own "Flame Nebula" name (the data set files the neighbouring
// Flame Nebula's name under it).
bool isIc434FlameNebulaName(const common::DeepSkyObject& object, std::string_view name);

}  // namespace orvane::planning
