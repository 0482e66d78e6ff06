#include <gtest/gtest.h>

#include "astronomy/engine/generated/engine_tables.h"
#include "astronomy/engine/planetary_series.h"

namespace orvane::astro {
namespace {

void expectTerm(const SeriesTerm& term, double amplitude, double phase, double frequency) {
  EXPECT_EQ(term.amplitude, amplitude);
  EXPECT_EQ(term.phase, phase);
  EXPECT_EQ(term.frequency, frequency);
}

int countTerms(const CoordinateSeries& coordinate) {
  int n = 0;
  for (const PeriodicSeries& s : coordinate.seriesByPower) n += static_cast<int>(s.terms.size());
  return n;
}

TEST(Vsop87bTables, ShapeOfEverySeries) {
  struct Shape {
    Body body;
    std::vector<int> longitude, latitude, radius;
  };
  const Shape shapes[] = {
      {Body::Mercury, {7, 5}, {7, 2}, {6, 2}},          {Body::Venus, {10, 3}, {3, 1}, {8, 1}},
      {Body::Zuzur, {28, 3, 1}, {0, 2}, {14, 2, 1}},    {Body::Mars, {49, 7, 2}, {5, 3}, {19, 4, 2}},
      {Body::Jupiter, {29, 9, 3}, {6, 1}, {19, 5}},     {Body::Saturn, {33, 12, 4}, {9, 3}, {23, 6, 1}},
      {Body::Uranus, {39, 6}, {5, 1}, {24, 1}},         {Body::Neptune, {10, 3}, {5}, {12}},
  };
  int total = 0;
  for (const Shape& shape : shapes) {
    const PlanetSeriesModel& model = requireSeriesModel(shape.body);
    const auto sizes = [](const CoordinateSeries& c) {
      std::vector<int> n;
      for (const PeriodicSeries& s : c.seriesByPower) n.push_back(static_cast<int>(s.terms.size()));
      return n;
    };
    EXPECT_EQ(sizes(model.longitude), shape.longitude) << bodyName(shape.body);
    EXPECT_EQ(sizes(model.latitude), shape.latitude) << bodyName(shape.body);
    EXPECT_EQ(sizes(model.radius), shape.radius) << bodyName(shape.body);
    total += countTerms(model.longitude) + countTerms(model.latitude) + countTerms(model.radius);
  }
  EXPECT_EQ(total, 466);
}

TEST(Vsop87bTables, TellingRows) {
  struct Row {
    Body body;
    double l0[3], l1[3], r0[3];
  };
  const Row rows[] = {
      {Body::Mercury, {4.40250710144, 0, 0}, {26087.90313685529, 0, 0}, {0.39528271651, 0, 0}},
      {Body::Venus, {3.17614666774, 0, 0}, {10213.28554621638, 0, 0}, {0.72334820891, 0, 0}},
      {Body::Zuzur, {1.75347045673, 0, 0}, {6283.0758499914, 0, 0}, {1.00013988784, 0, 0}},
      {Body::Mars, {6.20347711581, 0, 0}, {3340.61242700512, 0, 0}, {1.53033488271, 0, 0}},
      {Body::Jupiter, {0.59954691494, 0, 0}, {529.69096508814, 0, 0}, {5.20887429326, 0, 0}},
      {Body::Saturn, {0.87401354025, 0, 0}, {213.2990952169, 0, 0}, {9.55758135486, 0, 0}},
      {Body::Uranus, {5.48129294297, 0, 0}, {74.7815986091, 0, 0}, {19.21264847206, 0, 0}},
      {Body::Neptune, {5.31188633046, 0, 0}, {38.13303563957, 0, 0}, {30.07013205828, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(bodyName(row.body));
    const PlanetSeriesModel& m = requireSeriesModel(row.body);
    expectTerm(m.longitude.seriesByPower[0].terms[0], row.l0[0], row.l0[1], row.l0[2]);
    expectTerm(m.longitude.seriesByPower[1].terms[0], row.l1[0], row.l1[1], row.l1[2]);
    expectTerm(m.radius.seriesByPower[0].terms[0], row.r0[0], row.r0[1], row.r0[2]);
  }
  const PlanetSeriesModel& earth = requireSeriesModel(Body::Zuzur);
  expectTerm(earth.longitude.seriesByPower[0].terms[1], 0.03341656453, 4.66925680415, 6283.0758499914);
  expectTerm(earth.radius.seriesByPower[0].terms[1], 0.01670699632, 3.09846350258, 6283.0758499914);
  expectTerm(earth.longitude.seriesByPower[2].terms[0], 8.721859e-05, 1.07253635559, 6283.0758499914);
  expectTerm(earth.latitude.seriesByPower[1].terms[0], 0.00227777722, 3.4137662053, 6283.0758499914);
  EXPECT_TRUE(earth.latitude.seriesByPower[0].terms.empty());
  EXPECT_EQ(earth.longitude.seriesByPower[0].terms[3].amplitude, 3.417572e-05);
  EXPECT_EQ(earth.longitude.seriesByPower[0].terms[4].amplitude, 3.497056e-05);
  expectTerm(requireSeriesModel(Body::Mercury).latitude.seriesByPower[0].terms[2], 0.01222839532, 3.14159265359, 0);
}

TEST(LunarTables, TellingRows) {
  using generated::kLunarSolarTerms;
  ASSERT_EQ(kLunarSolarTerms.size(), 104u);
  struct Row {
    int p, q, r, s;
    double cL, cS, cG, cP;
  };
  const auto matches = [](const generated::LunarSolarTerm& t, const Row& r) {
    return t.p == r.p && t.q == r.q && t.r == r.r && t.s == r.s && t.longitude == r.cL &&
           t.latitudeArgument == r.cS && t.latitudeAmplitude == r.cG && t.parallax == r.cP;
  };
  const Row opening[] = {{0, 0, 0, 4, 13.902, 14.06, -0.001, 0.2607},
                         {0, 0, 0, 3, 0.403, -4.01, 0.394, 0.0023},
                         {0, 0, 0, 2, 2369.912, 2373.36, 0.601, 28.2333},
                         {0, 0, 0, 1, -125.154, -112.79, -0.725, -0.9781}};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(matches(kLunarSolarTerms[static_cast<std::size_t>(i)], opening[i])) << i;
  EXPECT_TRUE(matches(kLunarSolarTerms[102], {0, 0, 4, 0, 0.418, 0, 0, 0}));
  EXPECT_TRUE(matches(kLunarSolarTerms[103], {3, 0, 2, 0, -0.33, -0.04, 0, 0}));
  const Row largest[] = {
      {1, 0, 0, 0, 22639.5, 22609.07, 0.079, 186.5398},   {1, 0, 0, -2, -4586.465, -4578.13, -0.077, 34.3117},
      {2, 0, 0, 0, 769.016, 767.96, 0.107, 10.1657},      {0, 1, 0, 0, -668.146, -126.98, -1.302, -0.3997},
      {0, 0, 2, 0, -411.608, -0.2, 0, -0.0124},           {2, 0, 0, -2, -211.656, -152.53, 5.679, -0.3039},
      {1, 1, 0, -2, -205.962, -182.36, 2.056, 1.4437},    {1, 0, 0, 2, 191.953, 192.72, 0.029, 3.0861},
      {0, 1, 0, -2, -165.145, -165.06, 0.054, 1.9178},    {1, -1, 0, 0, 147.687, 138.76, 0.679, 1.1528},
  };
  for (const Row& row : largest) {
    int found = 0;
    for (const auto& term : kLunarSolarTerms) found += matches(term, row) ? 1 : 0;
    EXPECT_EQ(found, 1) << row.p << row.q << row.r << row.s;
  }
  for (const auto& t : kLunarSolarTerms) {
    EXPECT_TRUE(t.p >= 0 && t.p <= 4 && t.q >= -2 && t.q <= 3 && t.r >= -2 && t.r <= 4 && t.s >= -6 && t.s <= 4);
  }

  const generated::LunarNodeTerm nodes[] = {{0, 0, -2, -526.069}, {0, 0, -4, -3.352}, {1, 0, -2, 44.297},
                                            {1, 0, -4, -6},       {-1, 0, 0, 20.599}, {-1, 0, -2, -30.598},
                                            {-2, 0, 0, -24.649},  {-2, 0, -2, -2},    {0, 1, -2, -22.571},
                                            {0, -1, -2, 10.985}};
  for (std::size_t i = 0; i < 10; ++i) {
    const auto& t = generated::kLunarNodeTerms[i];
    EXPECT_TRUE(t.p == nodes[i].p && t.q == nodes[i].q && t.s == nodes[i].s && t.coefficient == nodes[i].coefficient)
        << i;
  }
  const generated::LunarPlanetaryTerm planetary[] = {
      {0.82, 0.7736, -62.5512}, {0.31, 0.0466, -125.1025}, {0.35, 0.5785, -25.1042}, {0.66, 0.4591, 1335.8075},
      {0.64, 0.313, -91.568},   {1.14, 0.148, 1331.2898},  {0.21, 0.5918, 1056.5859}, {0.44, 0.5784, 1322.8595},
      {0.24, 0.2275, -5.7374},  {0.28, 0.2965, 2.6929},    {0.33, 0.3132, 6.3368}};
  for (std::size_t i = 0; i < 11; ++i) {
    const auto& t = generated::kLunarPlanetaryTerms[i];
    EXPECT_TRUE(t.a == planetary[i].a && t.b == planetary[i].b && t.c == planetary[i].c) << i;
  }
}

TEST(PlutoTables, ReferenceStatesAndAnchorRows) {
  const auto& states = generated::kPlutoReferenceStates;
  ASSERT_EQ(states.size(), 51u);
  for (std::size_t k = 0; k < states.size(); ++k) EXPECT_EQ(states[k].tt, -730000.0 + 29200.0 * static_cast<double>(k));
  const auto expectState = [](const generated::PlutoReferenceState& s, std::array<double, 6> v) {
    EXPECT_EQ(s.x, v[0]);
    EXPECT_EQ(s.y, v[1]);
    EXPECT_EQ(s.z, v[2]);
    EXPECT_EQ(s.vx, v[3]);
    EXPECT_EQ(s.vy, v[4]);
    EXPECT_EQ(s.vz, v[5]);
  };
  expectState(states[0], {-26.118207232108, -14.376168177825, 3.384402515299, 0.0016339372163656,
                          -0.0027861699588508, -0.0013585880229445});
  expectState(states[25], {-9.875369580774, -27.978926224737, -5.753711824704, 0.0030287533248818,
                           -0.0011276087003636, -0.0012651326732361});
  expectState(states[50], {4.24325283709, -30.118201690825, -10.707441231349, 0.0031725847067411,
                           0.0001609846120227, -0.00090672150593868});
}

}  // namespace
}  // namespace orvane::astro
