#pragma once

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common/sky/core/deep_sky_object.h"
#include "planning/alignment/ports.h"
#include "planning/deep_sky/core/sky_names.h"

namespace orvane::planning {

// The sky object picker's view of a deep-sky object: its designation, English
// common name, title in `locale`, search names, and whether one of its names
// (id or alias) has a row of well-known names.
AlignDeepSkyChoice alignDeepSkyChoice(const std::optional<SkyNameLocale>& locale, const common::DeepSkyObject& object);

// Every object of the packaged catalogue as a picker choice, titled in
// `locale`; fails as the catalogue's load fails.
QCoro::Task<std::vector<AlignDeepSkyChoice>> loadAlignDeepSkyChoices(std::optional<SkyNameLocale> locale);

}  // namespace orvane::planning
