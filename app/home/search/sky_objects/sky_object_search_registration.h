#pragma once

namespace orvane::home {

// The sky-object search's catalogues and names beyond the star list: the
// packaged comets and asteroids, and the planets', showers' and deep-sky
// objects' names in the interface language. The home module calls it once.
void registerSkyObjectSearchCatalogue();

}  // namespace orvane::home
