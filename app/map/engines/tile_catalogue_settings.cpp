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
  inputs.language = mapLabelLanguage();
  inputs.hosts = tileHostSettings();
  return inputs;
}

TileProviderAccess currentTileProviderAccess() {
  const auto& port = mapEnginesCredentialsPort.get();
  TileProviderAccess access;
  access.flagOn = port.providerEnabledFlag;
  if (port.credentialFor) {
    access.keyUsable = [credentialFor = port.credentialFor, flag = port.providerEnabledFlag](std::string_view id) {
      return !credentialFor(id).empty() && (!flag || flag(id));
    };
  }
  return access;
}

}  // namespace orvane::map
