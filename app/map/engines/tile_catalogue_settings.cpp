#include "map/engines/tile_catalogue_settings.h"

#include <QLocale>

#include "map/engines/core/tile_urls.h"
#include "map/engines/ports.h"

namespace orvane::map {

TileHostSettings& tileHostSettings() {
  static TileHostSettings settings;
  return settings;
}

std::string mapLabelLanguage() { return normaliseLanguageTag(QLocale().name().toStdString()); }

TileCatalogueInputs currentTileCatalogueInputs() {
  TileCatalogueInputs inputs;
  inputs.credentialFor = mapEnginesCredentialsPort.get().credentialFor;
  if (inputs.credentialFor) {
    // No mirror is detected on this platform: the user's two values decide.
    inputs.googleChinaTileHost =
        googleChinaTileHost(inputs.credentialFor("google_china_tiles"), "", inputs.credentialFor("google_tile_mirror"));
  }
  inputs.language = mapLabelLanguage();
  inputs.hosts = tileHostSettings();
  return inputs;
}

}  // namespace orvane::map
