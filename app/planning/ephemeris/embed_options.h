#pragma once

#include <QDate>
#include <QDateTime>
#include <optional>
#include <string>

#include "planning/ephemeris/embed_kind.h"

namespace orvane::planning {

// The arguments a tool is opened with. The page keeps those that belong to
// the tool (the weather range for the weather timeline, the shoot arguments
// for the shoot tools) while it is active and drops the rest.
struct EmbedOptions {
  std::optional<QDateTime> weatherStart{};
  std::optional<QDateTime> weatherEnd{};
  std::optional<WeatherForecastInitialCategory> weatherSection{};
  // The shoot window; the duration is end minus start when both are given.
  std::optional<QDateTime> shootStart{};
  std::optional<QDateTime> shootEnd{};
  // The shooting interval in seconds; the shoot views take a value above 0.
  std::optional<double> shootValue{};
  std::optional<QDateTime> shootKeyTime{};
  // The presets chosen in the timelapse tab, by member name.
  std::optional<std::string> firstPreset{};
  std::optional<std::string> secondPreset{};
  // The number of days of a multi-day shoot.
  std::optional<int> dayCount{};
  // Return the panel to its rest level after opening; false collapses it to
  // level 4 so that the map shows.
  bool restoreRest = true;
};

// The arguments the page keeps for its active tool.
struct EmbedArguments {
  std::optional<QDateTime> weatherStart{};
  std::optional<QDateTime> weatherEnd{};
  WeatherForecastInitialCategory weatherSection = WeatherForecastInitialCategory::all;
  std::optional<qint64> shootDurationMs{};
  std::optional<double> shootValue{};
  // A wall-clock time of the selected display zone.
  std::optional<QDateTime> shootStart{};
  std::optional<QDateTime> shootKeyTime{};
  std::optional<std::string> firstPreset{};
  std::optional<std::string> secondPreset{};
  std::optional<QDate> startDay{};
  std::optional<int> dayCount{};

  friend bool operator==(const EmbedArguments&, const EmbedArguments&) = default;
};

}  // namespace orvane::planning
