#include <gtest/gtest.h>

#include <vector>

#include "astronomy/engine/constellation.h"
#include "astronomy/engine/eclipse_elements.h"
#include "astronomy/engine/generated/sky_tables.h"

namespace orvane::astro {
namespace {

TEST(SolarEclipseElementTable, ShapeAndTellingRows) {
  const std::vector<double>& table = solarEclipseElements();
  ASSERT_EQ(table.size(), 687u * 28u);
  EXPECT_EQ(&table, &solarEclipseElements());  // built once
  const std::vector<std::vector<double>> telling = {
      {2415522.731807, 6.0, -4.0, 4.0, -0.9, -0.9, 0.300079, 0.5746928, -0.0000044, -0.0000096, -0.324922,
       0.0785243, -0.000116, -0.00000122, 19.4025593, 0.009131, -0.000004, 270.9475098, 15.0011597, 0.0, 0.532993,
       0.0000393, -0.0000127, -0.013079, 0.0000392, -0.0000126, 0.0046205, 0.0045975},
      {2452082.003314, 12.0, -4.0, 4.0, 64.2, 64.2, 0.01034, 0.5653861, 0.0000292, -0.00000886, -0.57183, 0.0551256,
       -0.0001339, -0.00000098, 23.4397697, -0.000183, -0.000006, 359.5601501, 14.9991951, 0.0, 0.536972, -0.0000944,
       -0.0000121, -0.00912, -0.0000939, -0.0000121, 0.0046005, 0.0045775},
      {2488492.594741, 2.0, -4.0, 4.0, 205.2, 205.2, -0.593492, 0.4746287, -0.0000129, -0.00000623, 0.813701,
       0.2494472, -0.0000001, -0.00000344, -8.0823898, 0.015124, 0.000002, 206.8755646, 15.0030355, 0.0, 0.557486,
       0.0001228, -0.0000111, 0.011292, 0.0001222, -0.000011, 0.0047223, 0.0046988},
  };
  const std::size_t rows[] = {0, 228, 452};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t c = 0; c < 28; ++c) EXPECT_EQ(table[rows[i] * 28 + c], telling[i][c]) << rows[i] << ":" << c;
  for (std::size_t row = 1; row < 687; ++row) {
    EXPECT_GE(table[row * 28] - table[(row - 1) * 28], 29.27) << row;
    EXPECT_EQ(table[row * 28 + 2], -4.0);
    EXPECT_EQ(table[row * 28 + 3], 4.0);
  }
}

TEST(ConstellationBoundaryTable, TellingRows) {
  struct Row {
    std::size_t row;
    int index;
    double raLo, raHi, decLo;
  };
  const Row rows[] = {
      {0, 83, 0, 8640, 2112},      {1, 83, 2880, 5220, 2076},  {2, 83, 7560, 8280, 2068},
      {3, 83, 6480, 7560, 2064},   {4, 15, 0, 2880, 2040},     {5, 10, 3300, 3840, 1968},
      {6, 15, 0, 1800, 1920},      {7, 10, 3840, 5220, 1920},  {8, 83, 6300, 6480, 1920},
      {9, 33, 7260, 7560, 1920},   {28, 15, 7393.2, 7416, 1462}, {353, 17, 2760, 4920, -1980},
      {354, 2, 4920, 6480, -1980}, {355, 52, 1260, 2760, -2040}, {356, 57, 0, 8640, -2160},
  };
  ASSERT_EQ(generated::kConstellationStrips.size(), 357u);
  for (const Row& r : rows) {
    const generated::ConstellationStrip& s = generated::kConstellationStrips[r.row];
    EXPECT_EQ(s.index, r.index) << r.row;
    EXPECT_EQ(s.raLo, r.raLo) << r.row;
    EXPECT_EQ(s.raHi, r.raHi) << r.row;
    EXPECT_EQ(s.decLo, r.decLo) << r.row;
  }
  EXPECT_STREQ(constellationNames()[1].name, "Antila");
  EXPECT_STREQ(constellationNames()[73].symbol, "Ser");
  EXPECT_STREQ(constellationNames()[87].name, "Vulpecula");
}

TEST(GalileanTermTable, ConstantsAndTellingTerms) {
  using generated::kGalileanMoons;
  using generated::kGalileanTerms;
  struct Moon {
    double mu, lambda0, motion;
    int a, l, z, zeta;
  };
  const Moon moons[] = {
      {2.82489428433814e-7, 1.446213296021224, 3.5515522861824, 1, 4, 3, 2},
      {2.82483274392893e-7, -0.3735263437471362, 1.76932271112347, 2, 8, 7, 4},
      {2.82498184184723e-7, 0.2874089391143348, 0.878207923589328, 2, 8, 8, 4},
      {2.82492144889909e-7, -0.3620341291375704, 0.376486233433828, 3, 6, 9, 4},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(kGalileanMoons[i].mu, moons[i].mu) << i;
    EXPECT_DOUBLE_EQ(kGalileanMoons[i].meanLongitudeAtEpoch, moons[i].lambda0) << i;
    EXPECT_DOUBLE_EQ(kGalileanMoons[i].meanMotion, moons[i].motion) << i;
    EXPECT_EQ(kGalileanMoons[i].semiMajorAxis.count, moons[i].a);
    EXPECT_EQ(kGalileanMoons[i].longitude.count, moons[i].l);
    EXPECT_EQ(kGalileanMoons[i].eccentricity.count, moons[i].z);
    EXPECT_EQ(kGalileanMoons[i].inclination.count, moons[i].zeta);
  }
  struct Term {
    generated::GalileanTermSpan span;
    int k;
    double amplitude, phase, frequency;
  };
  const Term terms[] = {
      {kGalileanMoons[0].semiMajorAxis, 0, 0.0028210960212903, 0, 0},
      {kGalileanMoons[0].longitude, 0, -0.0001925258348666, 4.9369589722645, 0.01358483658305},
      {kGalileanMoons[0].eccentricity, 0, 0.0041510849668155, 4.089939635545, -0.01290686414666},
      {kGalileanMoons[0].inclination, 0, 0.0003142172466014, 2.7964219722923, -0.002315096098},
      {kGalileanMoons[1].semiMajorAxis, 0, 0.0044871037804314, 0, 0},
      {kGalileanMoons[1].semiMajorAxis, 1, 4.324367498e-7, 1.819645606291, 1.7822295777568},
      {kGalileanMoons[2].semiMajorAxis, 0, 0.0071566594572575, 0, 0},
      {kGalileanMoons[2].semiMajorAxis, 1, 1.393029911e-6, 1.1586745884981, 2.6733443704266},
      {kGalileanMoons[3].semiMajorAxis, 0, 0.0125879701715314, 0, 0},
      {kGalileanMoons[3].semiMajorAxis, 1, 3.595204947e-6, 0.64965776007116, 0.50172168165034},
      {kGalileanMoons[3].semiMajorAxis, 2, 2.7580210652e-6, 1.808423578151, 3.1750660413359},
      {kGalileanMoons[3].inclination, 0, 0.0038422977898495, 2.4133922085557, 0},
  };
  for (const Term& t : terms) {
    const generated::GalileanTerm& g = kGalileanTerms[static_cast<std::size_t>(t.span.first + t.k)];
    EXPECT_DOUBLE_EQ(g.amplitude, t.amplitude);
    EXPECT_DOUBLE_EQ(g.phase, t.phase);
    EXPECT_DOUBLE_EQ(g.frequency, t.frequency);
  }
}

}  // namespace
}  // namespace orvane::astro
