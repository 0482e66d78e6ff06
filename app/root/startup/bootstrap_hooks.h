#pragma once

#include <QString>
#include <optional>
#include <string>

#include "common/l10n/app_localizations.h"
#include "common/l10n/message_lookup.h"
#include "home/banners/home_banner.h"

class QWidget;

namespace orvane::root {

// The text of the recording storage notice: the failed check without a
// fallback folder, else the fallback with both folders (none counts as
// empty).
QString recordingStorageNoticeText(const common::AppLocalizations& cards, const std::optional<std::string>& folder,
                                   const std::optional<std::string>& fallbackFolder);

// Shows that notice for 15 s as a snack bar of the root view; nothing while
// there is no root view.
void showRecordingStorageNotice(const std::optional<std::string>& folder,
                                const std::optional<std::string>& fallbackFolder);

// After a change of the interface language: forgets the device place name
// and rebuilds the home page, so that place names are looked up in the new
// language.
void onChosenLocaleChanged();

// Fills the recording storage notice hook and registers the chosen-locale
// listener.
void installBootstrapHooks();

}  // namespace orvane::root
