#pragma once

#include <QString>
#include <optional>
#include <string>

#include "common/l10n/app_localizations.h"
#include "common/l10n/message_lookup.h"
#include "home/banners/home_banner.h"
#include "root/startup/ports.h"

class QWidget;

namespace orvane::planning {
struct SkyglowLayerState;
}  // namespace orvane::planning

namespace orvane::root {

// Whether the direction (degrees) lies within half the horizontal field of
// view of the camera; true without a camera (the viewfinder is closed).
bool inViewfinderFrame(double azimuth, double altitude, const std::optional<ViewfinderCamera>& camera);

// The skyglow's share of the sky's brightness for exposures: the loaded
// data's overall level times the brightness fraction of the layer's sky
// brightness; 0 without skyglow data.
double skyglowExposureFactor(const planning::SkyglowLayerState& layer);

// The brightness fraction of an artificial sky brightness (mcd/m²): 0.12
// while unknown or negative, 0 up to 0.00174, 1 from 7.13, logarithmic
// between.
double skyglowBrightnessFraction(std::optional<double> brightness);

// The language tag of a chosen locale, parts joined by "-" ("zh-Hant"), or
// "en" when none is chosen.
std::string chosenLocaleTag(const std::optional<common::LocaleParts>& chosen);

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

// Fills the hooks of the features with the bodies above and registers the
// chosen-locale listener.
void installBootstrapHooks();

}  // namespace orvane::root
