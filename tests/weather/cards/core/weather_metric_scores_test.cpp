#include "weather/cards/core/weather_metric_scores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace orvane::weather {
namespace {

// The hours of a short forecast, linked to their neighbours.
ForecastHours linked(std::vector<ForecastHour> hours) {
  ForecastHours list(std::move(hours));
  list.link();
  return list;
}

// An hour of some cloud (so that the all-calm rule stays out of the way) and
// no precipitation, without neighbours.
ForecastHour calmHour() { return ForecastHour{.cloudTotal = 10, .precipitation = 0}; }

TEST(CloudInstabilityScore, EachFactorTableRowByRow) {
  // A factor alone in the blend: score = truncate(weight × factor × 100).
  struct Case {
    const char* what;
    double input;
    int score;
  };
  const auto single = [](double weight, double factor) { return static_cast<int>(std::trunc(weight * factor * 100)); };

  // Cloud change against the previous hour only: (|c - cp|) / 2.
  const Case cloud[] = {{"2", 4, single(0.25, 0)},     {"2.5", 5, single(0.25, 0.2)}, {"8", 16, single(0.25, 0.2)},
                        {"8.5", 17, single(0.25, 0.4)}, {"15", 30, single(0.25, 0.4)}, {"15.5", 31, single(0.25, 0.6)},
                        {"25", 50, single(0.25, 0.6)},  {"25.5", 51, single(0.25, 0.8)}, {"35", 70, single(0.25, 0.8)},
                        {"35.5", 71, single(0.25, 1)}};
  for (const Case& c : cloud) {
    const ForecastHours hours = linked({ForecastHour{.cloudTotal = 0, .precipitation = 0},
                                        ForecastHour{.cloudTotal = c.input, .precipitation = 0}});
    EXPECT_EQ(cloudInstabilityScore(hours[1]), c.score) << "cloud change " << c.what;
  }
  // Precipitation change against the previous hour: |p - pp| / 2.
  const Case rain[] = {{"0.09", 0.18, single(0.25, 0)},   {"0.1", 0.2, single(0.25, 0.3)},
                       {"0.29", 0.58, single(0.25, 0.3)}, {"0.3", 0.6, single(0.25, 0.5)},
                       {"0.69", 1.38, single(0.25, 0.5)}, {"0.7", 1.4, single(0.25, 0.7)},
                       {"1.19", 2.38, single(0.25, 0.7)}, {"1.2", 2.4, single(0.25, 1)}};
  for (const Case& c : rain) {
    const ForecastHours hours = linked({ForecastHour{.cloudTotal = 10, .precipitation = 0},
                                        ForecastHour{.cloudTotal = 10, .precipitation = c.input}});
    EXPECT_EQ(cloudInstabilityScore(hours[1]), c.score) << "precipitation change " << c.what;
  }
  const Case cape[] = {{"99", 99, single(0.25, 0.1)},     {"100", 100, single(0.25, 0.3)},
                       {"499", 499, single(0.25, 0.3)},   {"500", 500, single(0.25, 0.5)},
                       {"999", 999, single(0.25, 0.5)},   {"1000", 1000, single(0.25, 0.7)},
                       {"1499", 1499, single(0.25, 0.7)}, {"1500", 1500, single(0.25, 0.9)},
                       {"2499", 2499, single(0.25, 0.9)}, {"2500", 2500, single(0.25, 1)}};
  for (const Case& c : cape) {
    ForecastHour hour = calmHour();
    hour.cape = c.input;
    EXPECT_EQ(cloudInstabilityScore(hour), c.score) << "CAPE " << c.what;
  }
  const Case cin[] = {{"-24", -24, single(0.125, 0.9)},   {"-25", -25, single(0.125, 0.6)},
                      {"-74", -74, single(0.125, 0.6)},   {"-75", -75, single(0.125, 0.3)},
                      {"-124", -124, single(0.125, 0.3)}, {"-125", -125, single(0.125, 0.1)},
                      {"-199", -199, single(0.125, 0.1)}, {"-200", -200, single(0.125, 0)}};
  for (const Case& c : cin) {
    ForecastHour hour = calmHour();
    hour.convectiveInhibition = c.input;
    EXPECT_EQ(cloudInstabilityScore(hour), c.score) << "CIN " << c.what;
  }
  const Case lifted[] = {{"-8.1", -8.1, single(0.125, 1)},  {"-8", -8, single(0.125, 0.9)},
                         {"-6.1", -6.1, single(0.125, 0.9)}, {"-6", -6, single(0.125, 0.7)},
                         {"-4.1", -4.1, single(0.125, 0.7)}, {"-4", -4, single(0.125, 0.5)},
                         {"-2.1", -2.1, single(0.125, 0.5)}, {"-2", -2, single(0.125, 0.3)},
                         {"-0.1", -0.1, single(0.125, 0.3)}, {"0", 0, single(0.125, 0.1)},
                         {"1.9", 1.9, single(0.125, 0.1)},   {"2", 2, single(0.125, 0)}};
  for (const Case& c : lifted) {
    ForecastHour hour = calmHour();
    hour.liftedIndex = c.input;
    EXPECT_EQ(cloudInstabilityScore(hour), c.score) << "lifted index " << c.what;
  }
}

TEST(CloudInstabilityScore, NeighboursBlendAndTheCalmRule) {
  // No precipitation: no score, whatever the CAPE.
  EXPECT_EQ(cloudInstabilityScore(ForecastHour{.cape = 3000}), std::nullopt);
  // A cloudless hour between cloudless neighbours with CAPE 50 is 0, not 2.
  const ForecastHours calm = linked({ForecastHour{.precipitation = 0}, ForecastHour{.precipitation = 0, .cape = 50},
                                     ForecastHour{.precipitation = 0}});
  EXPECT_EQ(cloudInstabilityScore(calm[1]), 0);
  EXPECT_EQ(cloudInstabilityScore(ForecastHour{.cloudTotal = 1, .precipitation = 0, .cape = 50}), 2);
  // Both neighbours: cloud 20 → 50 → 60 changes (30 + 10) / 2 = 20 (0.6); precipitation
  // 0 → 1 → 0 changes 1 (0.7); CAPE 1200 (0.7), CIN -30 (0.6), lifted index -3 (0.5).
  const ForecastHours storm =
      linked({ForecastHour{.cloudTotal = 20, .precipitation = 0},
              ForecastHour{.cloudTotal = 50, .precipitation = 1, .cape = 1200, .convectiveInhibition = -30,
                           .liftedIndex = -3},
              ForecastHour{.cloudTotal = 60, .precipitation = 0}});
  EXPECT_EQ(cloudInstabilityScore(storm[1]), 63);  // truncate(15 + 17.5 + 17.5 + 7.5 + 6.25)
  // An unlinked copy has no neighbours.
  const ForecastHour alone = storm[1];
  EXPECT_FALSE(alone.previous);
  EXPECT_EQ(cloudInstabilityScore(alone), 31);  // truncate(17.5 + 7.5 + 6.25): no changes without neighbours
}

// An hour whose every vibrancy factor is 1 (washed air 0): 0.97 in all.
ForecastHour vividHour() {
  ForecastHour hour;
  hour.humidity = 40;
  hour.variables.set("total_column_integrated_water_vapour", 15);
  hour.pm2_5 = 20;
  hour.pm10 = 40;
  hour.aerosolOpticalDepth = 0.2;
  hour.usAqi = 50;
  hour.visibilityKm = 25;
  hour.variables.set("pressure_msl", 1020);
  hour.boundaryLayerHeight = 1000;
  hour.precipitationProbability = 10;
  return hour;
}

TEST(ColourVibrancyScore, EachFactorTableRowByRow) {
  struct Row {
    double input;
    double factor;
  };
  struct Factor {
    const char* name;
    std::size_t index;  // in the blend
    double weight;
    void (*set)(ForecastHour&, double);
    std::vector<Row> rows;
  };
  const std::vector<Factor> factors = {
      {"humidity", 0, 0.1, [](ForecastHour& h, double v) { h.humidity = v; },
       {{40, 1}, {40.4, 1}, {50, 0.7 - 0.15}, {60, 0.4}, {70, 0.4 - 0.15}, {80, 0.1}, {81, 0}}},
      {"water vapour", 1, 0.1,
       [](ForecastHour& h, double v) { h.variables.set("total_column_integrated_water_vapour", v); },
       {{15, 1}, {20, 0.7 - 0.15}, {25, 0.4}, {40, 0.1}, {40.5, 0}}},
      {"pm2.5", 2, 0.15, [](ForecastHour& h, double v) { h.pm2_5 = v; },
       {{10, 1}, {30, 1}, {40, 0.75}, {50, 0.5}, {50.5, 0}, {5, 0.5}, {7.5, 0.75}, {4.9, 0}}},
      {"pm10", 3, 0.1, [](ForecastHour& h, double v) { h.pm10 = v; },
       {{20, 1}, {60, 1}, {80, 0.75}, {100, 0.5}, {101, 0}, {10, 0.5}, {15, 0.75}, {9.9, 0}}},
      {"aerosol", 4, 0.25, [](ForecastHour& h, double v) { h.aerosolOpticalDepth = v; },
       {{0.15, 1}, {0.4, 1}, {0.5, 0.75}, {0.6, 0.5}, {0.61, 0}, {0.05, 0.5}, {0.1, 0.75}, {0.049, 0}}},
      {"air quality", 5, 0.05, [](ForecastHour& h, double v) { h.usAqi = static_cast<int>(v); },
       {{50, 1}, {75, 0.75}, {100, 0.5}, {125, 0.2}, {150, 0.1}, {151, 0}}},
      {"visibility", 6, 0.1, [](ForecastHour& h, double v) { h.visibilityKm = v; },
       {{25, 1}, {17.5, 0.75}, {10, 0.5}, {9.9, 0}}},
      {"pressure", 7, 0.05, [](ForecastHour& h, double v) { h.variables.set("pressure_msl", v); },
       {{1015, 1}, {1030, 1}, {1040, 0.8}, {1080, 0}, {1130, -1}, {1010, 0.75}, {1005, 0.5}, {1004.9, 0}}},
      {"boundary layer", 8, 0.05, [](ForecastHour& h, double v) { h.boundaryLayerHeight = v; },
       {{1000, 1}, {750, 0.75}, {500, 0.5}, {499, 0}}},
      {"precipitation probability", 9, 0.02, [](ForecastHour& h, double v) { h.precipitationProbability = v; },
       {{10, 1}, {10.4, 1}, {20, 0.75}, {30, 0.5}, {31, 0}}},
  };
  for (const Factor& f : factors) {
    for (const Row& r : f.rows) {
      ForecastHour hour = vividHour();
      f.set(hour, r.input);
      // The blend in the order of its terms, washed air last.
      std::array<double, 11> terms{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
      terms[f.index] = r.factor;
      const std::array<double, 11> weights{0.1, 0.1, 0.15, 0.1, 0.25, 0.05, 0.1, 0.05, 0.05, 0.02, 0.08};
      double blend = 0;
      for (std::size_t i = 0; i < terms.size(); ++i) blend += weights[i] * terms[i];
      const int expected = static_cast<int>(std::trunc(std::clamp(blend * 100, 0.0, 100.0)));
      EXPECT_EQ(colourVibrancyScore(hour), expected) << f.name << " " << r.input;
    }
  }
}

TEST(ColourVibrancyScore, WashedAirMissingInputsAndTheClamp) {
  EXPECT_EQ(colourVibrancyScore(vividHour()), 97);
  // Rain above 1 mm in one of the three hours before washes the air (+8); the
  // weights add up to 1.05, and the clamp keeps the score at 100.
  for (int before = 1; before <= 4; ++before) {
    std::vector<ForecastHour> list(5, vividHour());
    list[static_cast<std::size_t>(4 - before)].precipitation = 1.1;
    const ForecastHours hours = linked(list);
    EXPECT_EQ(colourVibrancyScore(hours[4]), before <= 3 ? 100 : 97) << before << " hours before";
  }
  std::vector<ForecastHour> light(2, vividHour());
  light[0].precipitation = 1;  // not above 1 mm
  EXPECT_EQ(colourVibrancyScore(linked(light)[1]), 97);
  // Any one of the ten inputs missing gives none.
  const std::vector<void (*)(ForecastHour&)> drops = {
      [](ForecastHour& h) { h.humidity.reset(); },
      [](ForecastHour& h) { h.variables.set("total_column_integrated_water_vapour", std::nullopt); },
      [](ForecastHour& h) { h.pm2_5.reset(); },
      [](ForecastHour& h) { h.pm10.reset(); },
      [](ForecastHour& h) { h.aerosolOpticalDepth.reset(); },
      [](ForecastHour& h) { h.usAqi.reset(); },
      [](ForecastHour& h) { h.visibilityKm.reset(); },
      [](ForecastHour& h) { h.variables.set("pressure_msl", std::nullopt); },
      [](ForecastHour& h) { h.boundaryLayerHeight.reset(); },
      [](ForecastHour& h) { h.precipitationProbability.reset(); },
  };
  for (std::size_t i = 0; i < drops.size(); ++i) {
    ForecastHour hour = vividHour();
    drops[i](hour);
    EXPECT_EQ(colourVibrancyScore(hour), std::nullopt) << "input " << i;
  }
  // Every factor at its worst and a very high pressure still ends at 0.
  ForecastHour grey;
  grey.humidity = 95;
  grey.variables.set("total_column_integrated_water_vapour", 50);
  grey.pm2_5 = 80;
  grey.pm10 = 150;
  grey.aerosolOpticalDepth = 1;
  grey.usAqi = 200;
  grey.visibilityKm = 2;
  grey.variables.set("pressure_msl", 1200);
  grey.boundaryLayerHeight = 100;
  grey.precipitationProbability = 90;
  EXPECT_EQ(colourVibrancyScore(grey), 0);
}

TEST(TelephotoClarityScore, VisibilityHazeAndWind) {
  EXPECT_EQ(telephotoClarityScore(ForecastHour{.windSpeed = 10}), std::nullopt);
  struct Case {
    double km;
    std::optional<double> windKmh;
    std::optional<double> depth;
    int score;
  };
  const Case cases[] = {
      {30, std::nullopt, std::nullopt, 87},  // (100 + 80 + 80) / 3 = 86.7
      {45, 0.0, 0.1, 100},                   // visibility held at 100, no haze, calm
      {15, 27.0, 0.3, 60},                   // V 50, haze 20 → A 80, 7.5 m/s → S 50
      {3, 108.0, 2.0, 3},                    // V 10, A 0, 30 m/s → S 0
  };
  for (const Case& c : cases) {
    ForecastHour hour{.windSpeed = c.windKmh, .visibilityKm = c.km, .aerosolOpticalDepth = c.depth};
    EXPECT_EQ(telephotoClarityScore(hour), c.score) << c.km;
  }
}

TEST(ContrailScore, ThresholdAndEachTable) {
  const auto at250 = [](std::optional<double> t, std::optional<double> h, std::optional<double> wKmh) {
    ForecastHour hour;
    hour.variables.set("temperature_250hPa", t);
    hour.variables.set("relative_humidity_250hPa", h);
    hour.variables.set("wind_speed_250hPa", wKmh);
    return contrailScore(hour);
  };
  EXPECT_EQ(at250(std::nullopt, 80, 36), std::nullopt);
  EXPECT_EQ(at250(-50, std::nullopt, 36), std::nullopt);
  EXPECT_EQ(at250(-50, 80, std::nullopt), std::nullopt);
  EXPECT_EQ(at250(-50, -1, 36), 0);
  EXPECT_EQ(at250(-50, 101, 36), 0);
  EXPECT_EQ(at250(-50, 80, -1), 0);
  // The threshold: -39 - (h - 100) × 0.2, here -35 at 80 %; warmer gives 0.
  EXPECT_EQ(at250(-34.9, 80, 36), 0);
  // Temperature table (h 80 → 1, w 10 m/s → 0.6): round((g + 1.6) / 3 × 100).
  const std::pair<double, double> temperature[] = {{-60, 1},   {-59.9, 0.9}, {-55, 0.9}, {-54.9, 0.8}, {-50, 0.8},
                                                   {-49.9, 0.6}, {-45, 0.6}, {-44.9, 0.4}, {-40, 0.4}, {-39.9, 0.2}};
  for (const auto& [t, g] : temperature) {
    EXPECT_EQ(at250(t, 80, 36), static_cast<int>(std::round((g + 1.6) / 3 * 100))) << t;
  }
  // Humidity table (T -70 → 1, w 10 m/s → 0.6).
  const std::pair<double, double> humidity[] = {{100, 1}, {80, 1}, {79.9, 0.8}, {70, 0.8}, {69.9, 0.6},
                                                {60, 0.6}, {59.9, 0.4}, {50, 0.4}, {49.9, 0.2}, {0, 0.2}};
  for (const auto& [h, l] : humidity) {
    EXPECT_EQ(at250(-70, h, 36), static_cast<int>(std::round((1.6 + l) / 3 * 100))) << h;
  }
  // Wind table in m/s (T -70, h 80 → 2).
  const std::pair<double, double> wind[] = {{30.1, 0.2}, {30, 0.4}, {20.1, 0.4}, {20, 0.8}, {10.1, 0.8},
                                            {10, 0.6},   {5.1, 0.6}, {5, 0.4},   {0, 0.4}};
  for (const auto& [w, o] : wind) {
    EXPECT_EQ(at250(-70, 80, w * 3.6), static_cast<int>(std::round((2 + o) / 3 * 100))) << w;
  }
}

TEST(LowFogChance, KindsAndTheirConditions) {
  const auto hour = [](double t, double dew, double rh, double windKmh, double sun, std::optional<double> layer) {
    ForecastHour h{.temperature = t, .dewPoint = dew, .humidity = rh, .windSpeed = windKmh};
    h.sunAltitude = sun;
    h.boundaryLayerHeight = layer;
    return lowFogChance(h);
  };
  EXPECT_EQ(lowFogChance(ForecastHour{.temperature = 5, .dewPoint = 5, .humidity = 100}), std::nullopt);
  // Saturated calm air at night: radiation fog, as likely as the humidity.
  EXPECT_EQ(hour(5, 5, 100, 3.6, -5, std::nullopt), (FogChance{FogKind::radiation, 100}));
  EXPECT_EQ(hour(5.5, 5, 90, 3.6, -5, std::nullopt), (FogChance{FogKind::radiation, 54}));  // exp(-0.5) × 0.9
  // The Sun above 10°: no fog.
  EXPECT_EQ(hour(5, 5, 100, 3.6, 10.1, 500.0), std::nullopt);
  // Radiation needs wind at most 2 m/s: at 3 m/s with a 200 m layer, advection.
  EXPECT_EQ(hour(5, 5, 100, 10.8, 0, 200.0), (FogChance{FogKind::advection, 70}));  // 1 × 1 × (1 - 0.3)
  EXPECT_EQ(hour(5, 5, 100, 10.8, 0, 199.0), std::nullopt);
  // Advection from 1.5 m/s replaces radiation only when strictly larger.
  EXPECT_EQ(hour(5, 5, 100, 7.2, 0, 500.0), (FogChance{FogKind::radiation, 100}));
  // Evaporation from a spread of 2 °C: min(s / 6, 1) × e × (1 - u / 8).
  EXPECT_EQ(hour(14, 8, 80, 0, 0, std::nullopt), (FogChance{FogKind::evaporation, 80}));
  EXPECT_EQ(hour(7, 5, 90, 0, 0, std::nullopt), (FogChance{FogKind::evaporation, 30}));  // beats exp(-2) × 0.9
  EXPECT_EQ(hour(7, 5, 60, 0, 0, std::nullopt), (FogChance{FogKind::evaporation, 20}));
}

TEST(LowFogChance, TiesKeepTheEarlierKind) {
  // Radiation 0 (spread 3) and advection 0 tie: radiation stays; evaporation
  // 3 / 6 × 0.5 × (1 - 2 / 8) = 18 takes over.
  ForecastHour h{.temperature = 13, .dewPoint = 10, .humidity = 50, .windSpeed = 7.2};
  h.boundaryLayerHeight = 300;
  EXPECT_EQ(lowFogChance(h), (FogChance{FogKind::evaporation, 18}));
  // Advection and evaporation both 0: advection stays.
  ForecastHour a{.temperature = 13, .dewPoint = 10, .humidity = 50, .windSpeed = 36};
  a.boundaryLayerHeight = 300;
  EXPECT_EQ(lowFogChance(a), (FogChance{FogKind::advection, 0}));
  // Radiation 0 and advection 0 in dry air, no evaporation (spread below 2): radiation.
  ForecastHour r{.temperature = 11, .dewPoint = 10, .humidity = 0, .windSpeed = 7.2};
  r.boundaryLayerHeight = 300;
  EXPECT_EQ(lowFogChance(r), (FogChance{FogKind::radiation, 0}));
}

TEST(VisibilityBadness, EachBandOnBothSides) {
  const std::pair<double, int> cases[] = {
      {0, 100},     {100, 100},   {300, 95},    {500, 90},   {750, 82},   {1000, 75},  {1500, 67},
      {2000, 60},   {3000, 50},   {4000, 40},   {7000, 30},  {10000, 20}, {15000, 12}, {20000, 5},
      {22500, 2},   {24140, 1},   {25000, 0},   {25001, 0},  {NAN, 0},    {400, 92},
  };
  for (const auto& [metres, badness] : cases) EXPECT_EQ(visibilityBadness(metres), badness) << metres;
}

TEST(AerosolHazePercent, EachBandOnBothSides) {
  const std::pair<double, int> cases[] = {{0, 0},     {0.1, 0},    {0.2, 10},   {0.3, 20},  {0.4, 30},
                                          {0.5, 40},  {0.65, 50},  {0.8, 60},   {1.0, 70},  {1.2, 80},
                                          {1.35, 90}, {1.5, 100},  {1.51, 100}, {NAN, 100}};
  for (const auto& [depth, haze] : cases) EXPECT_EQ(aerosolHazePercent(depth), haze) << depth;
}

}  // namespace
}  // namespace orvane::weather
