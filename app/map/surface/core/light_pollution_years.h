#pragma once

#include <array>
#include <optional>

namespace orvane::map {

// The years of light-pollution and night-lights data, newest first.
inline constexpr std::array<int, 14> kLightPollutionYears{2025, 2024, 2023, 2022, 2021, 2020, 2019,
                                                         2018, 2017, 2016, 2015, 2014, 2013, 2012};

bool isLightPollutionYear(int year);

// The data year shown for a requested year: the requested one when it is
// offered; else the planning year (2025 without one) brought down to the
// newest offered year not later than it, 2012 when earlier than all.
int lightPollutionDataYear(std::optional<int> requestedYear, std::optional<int> planningYear);

}  // namespace orvane::map
