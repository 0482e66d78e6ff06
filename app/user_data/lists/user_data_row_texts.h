#pragma once

#include "common/l10n/app_localizations.h"
#include "user_data/lists/user_data_list_row.h"

namespace orvane::user_data {

// The list-row texts of the locale of the two message catalogues: the
// application's own ("viviz") and the cards catalogue.
user_data::UserDataRowBuilder userDataRowBuilderFor(const common::AppLocalizations& messages,
                                                    const common::AppLocalizations& cardMessages);

}  // namespace orvane::user_data
