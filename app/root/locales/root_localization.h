#pragma once

#include <optional>

#include "common/l10n/chosen_locale.h"

class QObject;

namespace orvane::root {

// Sets common::chosenLocaleNotifier from the "app_locale" preference: none
// (the system's language) when it is absent or empty, the application locale
// whose tag it is otherwise; a text that names none of them keeps the choice
// as it was.
void applySavedAppLocale();

// Provides the messages of both catalogues for the interface locale to `root`
// and every view below it, each wrapped with the user's edited texts when the
// override store holds some for its namespace and locale, and provides them
// anew whenever the chosen locale or the store's revision changes, for as long
// as `root` lives. The application's layout direction follows the locale's
// writing direction.
void provideRootLocalization(QObject* root);

}  // namespace orvane::root
