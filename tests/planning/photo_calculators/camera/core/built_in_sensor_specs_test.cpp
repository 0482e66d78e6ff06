/*
 * Compares the built-in sensor table with a second copy written as compact text, so that a slip in
 * a size, a name or the order shows up. expand turns each maker's text into single specs, which
 * are joined in order and matched row by row with builtInSensorTable. A second test needs no
 * parsing: it checks counts per maker, unique keys, positive values and a few rows written out in
 * full.
 */
#include "planning/photo_calculators/camera/core/built_in_sensor_specs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace orvane::planning {
namespace {

// One maker's bodies in table order. Order matters both inside the text and between groups,
// because the comparison goes by row index.
struct MakerGroup {
  const char* maker;
  // Written by hand and not derived from the text, so an entry lost or added in bodies is reported
  // with its maker and not only as a shift of later rows.
  std::size_t count;
  // "model[, model…] W×H MP; …": the models before a size share it.
  const char* bodies;
};

// The built-in table as the camera list is published, maker by maker.
const MakerGroup kPublished[] = {
      {"Sony", 35,
       "A1 35.9×24 50.1; A1 II 35.7×23.8 50.1; A9 III 35.6×23.8 24.6; A9 35.6×23.8 24.2; A7 V 35.9×23.9 33; A7 IV 35.9×23.9 33; A7 III 35.6×23.8 24.2; A7 II 35.8×23.9 24.3; A7 35.8×23.9 24.3; A7R VI 35.9×24 66.8; A7R V 35.7×23.8 61; A7R IV 35.7×23.8 61; A7R III 35.9×24 42.4; A7R II 35.9×24 42.4; A7R 35.9×24 36.4; A7S III 35.6×23.8 12.1; A7S II 35.6×23.8 12.2; A7S 35.6×23.8 12.2; A7C II 35.9×23.9 33; A7C R 35.7×23.8 61; A7C 35.6×23.8 24.2; A9 II 35.6×23.8 24.2; FX3 35.6×23.8 12.1; FX2 35.9×23.9 33; FX30 23.3×15.5 26; A6700 23.3×15.5 26; ZV-E1 35.6×23.8 12.1; ZV-E10 II 23.3×15.5 26; ZV-E10 23.5×15.6 24.2; RX1R III 35.7×23.8 61; RX10 V 13.2×8.8 20.1; RX10 IV 13.2×8.8 20.1; RX10 III 13.2×8.8 20.1; RX10 II 13.2×8.8 20.2; RX10 13.2×8.8 20.2"},
      {"Canon", 24,
       "EOS R1 36×24 24.2; EOS R5 36×24 45; EOS R5 Mark II 36×24 45; EOS R5 C 36×24 45; EOS R6 Mark III 35.9×23.9 32.5; EOS R6 Mark II 35.9×23.9 24.2; EOS R6 35.9×23.9 20.1; EOS R 36×24 30.3; EOS Ra 36×24 30.3; EOS RP 35.9×24 26.2; EOS R3 36×24 24.1; EOS R8 35.9×24 24.2; EOS R7 22.3×14.8 32.5; EOS R10 22.3×14.9 24.2; EOS R50 22.3×14.9 24.2; EOS R50 V 22.3×14.9 24.2; EOS R100 22.3×14.9 24.1; EOS 5DS 36×24 50.6; EOS 5DS R 36×24 50.6; EOS 6D Mark II 35.9×24 26.2; EOS-1D X Mark II 35.9×23.9 20.2; EOS-1D X Mark III 35.9×23.9 20.1; EOS 90D 22.3×14.8 32.5; EOS 80D 22.3×14.9 24.2"},
      {"Nikon", 21,
       "Z9, Z8, Z7, Z7 II 35.9×23.9 45.7; Z6, Z6 III, Z6 II 35.9×23.9 24.5; Z5 35.9×23.9 24.3; Z5 II, Zf, ZR 35.9×23.9 24.5; Z fc, Z50, Z50 II, Z30 23.5×15.7 20.9; D6, D5 35.9×23.9 20.8; D850 35.9×23.9 45.7; D780 35.9×23.9 24.5; D500, D7500 23.5×15.7 20.9"},
      {"Fujifilm", 38,
       "X-H1 23.5×15.6 24.3; X-T5, X-T50 23.5×15.6 40.2; X-T4, X-T3 23.5×15.6 26.1; X-T2 23.6×15.6 24.3; X-T30 II, X-T30 23.5×15.6 26.1; X-T20 23.6×15.6 24.3; X-T10 23.6×15.6 16.3; X-H2 23.5×15.6 40.2; X-H2S, X-S20, X-S10, X-Pro3 23.5×15.6 26.1; X-Pro2 23.6×15.6 24.3; X-E4 23.5×15.6 26.1; X-E5 23.5×15.7 40.2; X-E3 23.6×15.6 24.3; X-E2S 23.6×15.6 16.3; X-M5 23.5×15.6 26.1; X-A7, X-A5, X-A3 23.5×15.7 24.2; X-A2 23.6×15.6 16.3; X100V 23.5×15.6 26.1; X100VI 23.5×15.6 40.2; X100F 23.6×15.6 24.3; X100 23.6×15.8 12.3; X half 13.3×8.8 17.74; GFX100, GFX100 II, GFX100S, GFX100S II, GFX100RF 43.8×32.9 102; GFX 50S, GFX 50R 43.8×32.9 51.4; GFX50S II 43.8×32.9 51"},
      {"Panasonic", 15,
       "Lumix S1R II 36×24 44.3; Lumix S1R 36×24 47.3; Lumix S1 II 35.6×23.8 24.1; Lumix S1IIE 35.8×23.8 24.2; Lumix S1, Lumix S5 II, Lumix S5 IIX, Lumix S5 35.6×23.8 24.2; Lumix S1H 36×24 24.2; Lumix GH7, Lumix GH6 17.3×13 25.2; Lumix GH5 II, Lumix GH5 17.3×13 20.3; Lumix G9 II 17.3×13 25.2; Lumix G9 17.3×13 20.3"},
      {"OM System", 5,
       "OM-3, OM-1 Mark II, OM-1, OM-5, OM-5 Mark II 17.4×13 20.4"},
      {"Olympus", 9,
       "OM-D E-M1X, OM-D E-M1 Mark III, OM-D E-M1 Mark II 17.4×13 20.4; OM-D E-M1 17.3×13 16.3; OM-D E-M5 Mark III 17.4×13 20.4; OM-D E-M5 Mark II, OM-D E-M5 17.3×13 16.1; OM-D E-M10 Mark IV, PEN-F 17.3×13 20.3"},
      {"Leica", 14,
       "Q3 43, Q3 36×24 60.3; Q2 36×24 47.3; M11, M11 Monochrom 36×24 60.3; M10-R, M10 Monochrom 36×24 40.9; M10 36×24 24; SL3 36×24 60.3; SL3-S 36×24 24; SL2 36×24 47.3; SL2-S 36×24 24.6; CL, TL2 23.6×15.7 24.2"},
      {"Phase One", 6,
       "IQ4 150MP, IQ4 150MP Achromatic 53.4×40 151; IQ4 100MP Trichromatic, IQ3 100MP, IQ3 100MP Achromatic, IQ3 100MP Trichromatic 53.4×40 101"},
      {"Hasselblad", 11,
       "H6D-100c 53.4×40 100; H6D-50c 43.8×32.9 50; H5D-60 53.7×40.2 60; H5D-50c 43.8×32.9 50; H4D-60 53.7×40.2 60; X1D-50c, X1D II 50C, 907X & CFV II 50C 43.8×32.9 50; X2D 100C, X2D II 100C, 907X & CFV 100C 43.8×32.9 100"},
      {"Pentax", 6,
       "K-1 35.9×24 36.4; K-3 Mark III, K-3 Mark III Monochrome 23.3×15.5 25.7; K-1 Mark II 35.9×24 36.4; KF 23.5×15.6 24.2; KP 23.5×15.6 24.3"},
      {"Ricoh", 5,
       "GR, GR II 23.7×15.7 16.2; GR III, GR IIIx 23.5×15.6 24.2; GR IV 23.3×15.5 25.74"},
      {"Sigma", 9,
       "fp L 35.9×23.9 61; fp, BF 35.9×23.9 24.6; sd Quattro H 26.6×17.9 44.8; sd Quattro 23.5×15.7 29.5; dp0 Quattro, dp1 Quattro, dp2 Quattro, dp3 Quattro 23.5×15.7 29"},
      {"Samsung", 6,
       "NX1, NX500 23.5×15.7 28.2; NX30, NX300, NX3000, Galaxy NX 23.5×15.7 20.3"},
      {"Blackmagic Design", 7,
       "PYXIS 6K, Cinema Camera 6K 35.64×23.32 24.6; Pocket Cinema Camera 6K G2, Pocket Cinema Camera 6K Zid, Pocket Cinema Camera 6K 23.1×12.99 21.2; Pocket Cinema Camera 4K 18.96×10 8.8; URSA Mini Zid 12K 27.03×14.25 79.6"},
      {"RED", 5,
       "V-RAPTOR 8K VV, V-RAPTOR XL 8K VV, MONSTRO 8K VV 40.96×21.6 35.4; KOMODO 6K 27.03×14.26 19.9; DRAGON 6K 30.7×15.8 19.4"},
      {"ARRI", 4,
       "ALEXA 65 54.12×25.58 20.3; ALEXA Mini LF, ALEXA LF 36.7×25.54 13.8; ALEXA 35 27.99×19.22 14.6"},
};

// Unfolds one group into a spec per model. "Z6, Z6 III, Z6 II 35.9×23.9 24.5" gives three specs in
// that order, all with 35.9, 23.9 and 24.5.
std::vector<common::SensorSpec> expand(const MakerGroup& group) {
  std::vector<common::SensorSpec> specs;
  // The size is anchored at the end and the models take what comes before it, so names may hold
  // spaces and digits: "Q3 43, Q3 36×24 60.3" splits into "Q3 43, Q3" and 36, 24, 60.3. The × is
  // several bytes in UTF-8 and works here because it stands outside the brackets, where it is
  // matched as a plain sequence.
  static const std::regex sized(R"(^(.+) ([0-9.]+)×([0-9.]+) ([0-9.]+)$)");
  std::string rest = group.bodies;
  while (!rest.empty()) {
    const auto end = rest.find("; ");
    const std::string part = rest.substr(0, end);
    // The last entry has no separator after it. Without the test for npos, adding 2 would wrap
    // round to 1 and the loop would go on with the tail of the same entry. The rest is moved on
    // before the match, so an unreadable entry is passed over and cannot hold the loop.
    rest = end == std::string::npos ? std::string() : rest.substr(end + 2);
    // The match points into part, so part has to be a named string that lives until the last use
    // of the match.
    std::smatch match;
    if (!std::regex_match(part, match, sized)) {
      ADD_FAILURE() << "unreadable entry " << part;
      continue;
    }
    std::string models = match[1];
    while (!models.empty()) {
      const auto comma = models.find(", ");
      // When no comma is left, substr up to npos takes the whole remaining name. strtod reads
      // "35.9" to the same double as the literal 35.9, so parsed sizes can equal those of the
      // table exactly.
      specs.push_back({models.substr(0, comma), group.maker, std::strtod(match[2].str().c_str(), nullptr),
                       std::strtod(match[3].str().c_str(), nullptr), std::strtod(match[4].str().c_str(), nullptr)});
      models = comma == std::string::npos ? std::string() : models.substr(comma + 2);
    }
  }
  return specs;
}

TEST(BuiltInSensorSpecs, EveryRowAsPublishedInOrder) {
  std::vector<common::SensorSpec> published;
  for (const MakerGroup& group : kPublished) {
    const auto specs = expand(group);
    // A wrong count does not stop the test, so all makers with a mismatch are named in one run.
    EXPECT_EQ(specs.size(), group.count) << group.maker;
    published.insert(published.end(), specs.begin(), specs.end());
  }
  const auto table = builtInSensorTable();
  // Both sizes must hold before the loop, which indexes the two lists with the same i and would
  // otherwise run past the shorter one.
  ASSERT_EQ(table.size(), 220u);
  ASSERT_EQ(published.size(), 220u);
  for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i], published[i]) << "row " << i;
}

TEST(BuiltInSensorSpecs, CountsPerMakerAndTellingRows) {
  // These add up to the 220 rows of the table. The maps are compared whole, so a maker missing
  // here or spelled differently in the table fails too.
  const std::map<std::string, std::size_t> counts{
      {"Sony", 35},    {"Canon", 24},     {"Nikon", 21},      {"Fujifilm", 38},  {"Panasonic", 15},
      {"OM System", 5}, {"Olympus", 9},   {"Leica", 14},      {"Phase One", 6},  {"Hasselblad", 11},
      {"Pentax", 6},   {"Ricoh", 5},      {"Sigma", 9},       {"Samsung", 6},    {"Blackmagic Design", 7},
      {"RED", 5},      {"ARRI", 4}};
  std::map<std::string, std::size_t> seen;
  std::set<std::string> keys;
  const auto table = builtInSensorTable();
  for (const auto& spec : table) {
    // The maker is read without a check, so each built-in row has to have one.
    ++seen[*spec.maker];
    // insert reports false for a key already present. Keys have to be unique because a backend row
    // takes the place of the built-in body with its key.
    EXPECT_TRUE(keys.insert(spec.key()).second) << "repeated key " << spec.key();
    EXPECT_TRUE(spec.megapixels && *spec.megapixels > 0) << spec.key();
    EXPECT_GT(spec.widthMm, 0) << spec.key();
    EXPECT_GT(spec.heightMm, 0) << spec.key();
  }
  EXPECT_EQ(seen, counts);

  // Looks a row up by its exact spelling, not by the lower-case key, so a change of case in the
  // table counts as missing.
  const auto find = [&](const std::string& maker, const std::string& model) {
    for (const auto& spec : table) {
      if (spec.maker == maker && spec.name == model) return spec;
    }
    ADD_FAILURE() << maker << " " << model << " missing";
    // The empty spec lets the test go on after the failure, so the remaining rows are still
    // checked.
    return common::SensorSpec{};
  };
  // First and last row pin the order of the makers at both ends of the table.
  EXPECT_EQ(table.front(), (common::SensorSpec{"A1", "Sony", 35.9, 24, 50.1}));
  EXPECT_EQ(table.back(), (common::SensorSpec{"ALEXA 35", "ARRI", 27.99, 19.22, 14.6}));
  EXPECT_EQ(find("Nikon", "Z9"), (common::SensorSpec{"Z9", "Nikon", 35.9, 23.9, 45.7})) << "the size of its group";
  EXPECT_EQ(find("Fujifilm", "X half"), (common::SensorSpec{"X half", "Fujifilm", 13.3, 8.8, 17.74}));
  EXPECT_EQ(find("Hasselblad", "907X & CFV II 50C"), (common::SensorSpec{"907X & CFV II 50C", "Hasselblad", 43.8, 32.9, 50}));
  // A name that ends in a number must stay whole: 43 belongs to the model and not to the size.
  EXPECT_EQ(find("Leica", "Q3 43"), (common::SensorSpec{"Q3 43", "Leica", 36, 24, 60.3}));
  EXPECT_EQ(find("Panasonic", "Lumix S1IIE"), (common::SensorSpec{"Lumix S1IIE", "Panasonic", 35.8, 23.8, 24.2}));
  EXPECT_EQ(find("Blackmagic Design", "Pocket Cinema Camera 4K"),
            (common::SensorSpec{"Pocket Cinema Camera 4K", "Blackmagic Design", 18.96, 10, 8.8}));
  EXPECT_EQ(find("Ricoh", "GR IV"), (common::SensorSpec{"GR IV", "Ricoh", 23.3, 15.5, 25.74}));
}

}  // namespace
}  // namespace orvane::planning
