/*
 * Holds the single page factory, created empty on first use.
 */
#include "planning/ephemeris/ephemeris_page_factory.h"

namespace orvane::planning {

EphemerisPageFactory& ephemerisPageFactory() {
  static EphemerisPageFactory factory;
  return factory;
}

}  // namespace orvane::planning
