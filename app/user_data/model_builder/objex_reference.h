#pragma once

#include <string>

#include "common/l10n/app_localizations.h"
#include "user_data/model_builder/core/block_catalogue.h"

namespace orvane::user_data {

// The complete reference of the model script language, written to be pasted
// into a conversation with an AI assistant with a reference picture: the
// instruction, the rules, the units, every shape and transform form, the
// materials, custom geometry, map geometry and an example; lines joined by
// "\n" without a final newline. Messages in the locale of `viviz`; the
// units note names `unit`'s code.
std::string buildObjExReference(const common::AppLocalizations& viviz, ModelBuilderUnit unit);

// buildObjExReference in the unit new builder pages start in.
std::string buildObjExReference(const common::AppLocalizations& viviz);

}  // namespace orvane::user_data
