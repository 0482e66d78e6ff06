#pragma once

#include "astronomy/engine/astro_time.h"

namespace orvane::astro::sky {

// The equinoxes and solstices of one year, in this order: March equinox
// (the Sun's ecliptic longitude of date 0), June solstice (90), September
// equinox (180), December solstice (270).
struct SeasonInstants {
  AstroTime marchEquinox;
  AstroTime juneSolstice;
  AstroTime septemberEquinox;
  AstroTime decemberSolstice;
};

// When the Sun's apparent ecliptic longitude of date reaches `longitude`
// (degrees), searched over the 20 days from 00:00 UT on the 10th of the
// month. Throws AstroEngineError "Cannot find solution for Sun longitude 90.0
// for year 2025" when the span holds no crossing.
AstroTime sunLongitudeInstant(int year, int month, double longitude);

// The four instants of the year; throws as sunLongitudeInstant.
SeasonInstants seasonInstants(int year);

}  // namespace orvane::astro::sky
