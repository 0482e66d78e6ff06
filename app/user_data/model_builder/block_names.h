#pragma once

#include <string>
#include <string_view>

#include "common/l10n/app_localizations.h"
#include "user_data/model_builder/core/block_catalogue.h"

namespace orvane::user_data {

// The builder's texts in the current locale: `viviz` and `cards` are the
// message objects of the two namespaces.

// The kind's localized name, looked up by its command word.
std::string blockDisplayName(const BlockKind& kind, const common::AppLocalizations& viviz);

// The message key of a parameter's label ("mb_param_length"), by its name;
// empty for a name no catalogue form uses.
std::string_view parameterLabelKey(std::string_view name);

// The parameter's localized label, looked up by its name.
std::string parameterLabel(const BlockParameter& parameter, const common::AppLocalizations& viviz,
                           const common::AppLocalizations& cards);

// The labels of the form's parameters joined by " · ".
std::string formLabel(const BlockForm& form, const common::AppLocalizations& viviz,
                      const common::AppLocalizations& cards);

// The unit new builder pages start in: feet when the display unit system is
// US customary, else metres.
ModelBuilderUnit defaultBuilderUnit();

}  // namespace orvane::user_data
