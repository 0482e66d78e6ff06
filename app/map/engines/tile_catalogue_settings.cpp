/*
 * Gathers the inputs of the tile catalogue, read afresh at each call from the credentials port,
 * the Google host state, the locale and the process-wide host settings.
 */
#include "map/engines/tile_catalogue_settings.h"

#include <QLocale>

#include "map/engines/core/tile_urls.h"
#include "map/engines/google_tile_host.h"
#include "map/engines/ports.h"

namespace orvane::map {

TileHostSettings& tileHostSettings() {
  // Handed out by reference, so a replaced host shows in the next inputs.
  static TileHostSettings settings;
  return settings;
}

std::string mapLabelLanguage() { return normaliseLanguageTag(QLocale().name().toStdString()); }

TileCatalogueInputs currentTileCatalogueInputs() {
  TileCatalogueInputs inputs;
  inputs.credentialFor = mapEnginesCredentialsPort.get().credentialFor;
  inputs.googleTileHost = googleTileHostState().active.value();
  inputs.googleChinaTileHost = googleChinaTileHost();
  inputs.language = mapLabelLanguage();
  inputs.hosts = tileHostSettings();
  return inputs;
}

}  // namespace orvane::map
