#include "common/l10n/chosen_locale.h"

namespace orvane::common::inline l10n {

platform::ValueNotifier<std::optional<LocaleParts>>& chosenLocaleNotifier() {
  static platform::ValueNotifier<std::optional<LocaleParts>> chosen;
  return chosen;
}

}  // namespace orvane::common::l10n
