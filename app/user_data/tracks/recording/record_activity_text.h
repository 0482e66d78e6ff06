#pragma once

#include <string>

#include "common/l10n/app_localizations.h"
#include "user_data/tracks/recording/record_activity.h"

namespace orvane::user_data {

// The activity's name in the interface language ("Walk", "Find center").
std::string recordActivityLabel(const common::AppLocalizations& messages, RecordActivity activity);
// The activity chooser's line under the name: for a track activity its pace
// and sample spacing ("about 5 km/h · a point every 5 m", in the user's
// units), for a measure activity what to do.
std::string recordActivityHint(const common::AppLocalizations& messages, RecordActivity activity);

}  // namespace orvane::user_data
