/*
 * Declares the functions that supply each language's column, among which skyNameColumn picks by
 * SkyNameColumnId. A column is a span and owns nothing, so each function must return a view of
 * entries that outlive the call.
 */
#pragma once

#include "planning/deep_sky/core/sky_name_table.h"

namespace orvane::planning {

// The columns of the sky-object name table, one function per language.
SkyNameColumn englishSkyNames();
SkyNameColumn simplifiedChineseSkyNames();
SkyNameColumn traditionalChineseSkyNames();
SkyNameColumn arabicSkyNames();
SkyNameColumn germanSkyNames();
SkyNameColumn greekSkyNames();
SkyNameColumn spanishSkyNames();
SkyNameColumn frenchSkyNames();
SkyNameColumn hebrewSkyNames();
SkyNameColumn italianSkyNames();
SkyNameColumn japaneseSkyNames();
SkyNameColumn koreanSkyNames();
SkyNameColumn polishSkyNames();
SkyNameColumn portugueseSkyNames();
SkyNameColumn russianSkyNames();
SkyNameColumn turkishSkyNames();

}  // namespace orvane::planning
