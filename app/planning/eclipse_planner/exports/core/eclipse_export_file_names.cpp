/*
 * Builds the export file names from one shared prefix of family word and date, to which each
 * function adds its own ending.
 */
#include "planning/eclipse_planner/exports/core/eclipse_export_file_names.h"

#include <array>
#include <cstdio>

namespace orvane::planning {

namespace {

std::string namePrefix(astro::EclipseFamily family, const base::ZonedDateTime& date) {
  std::array<char, 16> monthDay{};
  // Zero padding makes names of the same family and year sort by date.
  std::snprintf(monthDay.data(), monthDay.size(), "_%02d_%02d", date.month(), date.day());
  const char* word = family == astro::EclipseFamily::solar ? "solar" : "lunar";
  return std::string(word) + "_eclipse_" + std::to_string(date.year()) + monthDay.data();
}

}  // namespace

std::string exposureCsvFileName(astro::EclipseFamily family, const base::ZonedDateTime& date, bool raw) {
  return namePrefix(family, date) + (raw ? "_exposure_raw.csv" : "_exposure.csv");
}

std::string scheduleCsvFileName(astro::EclipseFamily family, const base::ZonedDateTime& date) {
  return namePrefix(family, date) + "_schedule.csv";
}

std::string exposureImageFileName(astro::EclipseFamily family, const base::ZonedDateTime& date, int index,
                                  int count) {
  std::string name = namePrefix(family, date) + "_exposure";
  // The index counts from 0, the name from 1: index 1 of 3 ends in "_exposure_2of3.png", a single
  // card in "_exposure.png".
  if (count >= 2) name += "_" + std::to_string(index + 1) + "of" + std::to_string(count);
  return name + ".png";
}

}  // namespace orvane::planning
