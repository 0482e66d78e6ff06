#include "astronomy/engine/constellation.h"

#include <cmath>
#include <stdexcept>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/generated/sky_tables.h"
#include "astronomy/engine/spherical_coordinates.h"
#include "astronomy/engine/viviz_orientation.h"
#include "base/angle_math.h"
#include "base/number_text.h"

namespace orvane::astro {
namespace {

// B1875.0 (1874-12-31 18:12:21.95 UT) in UT days since J2000.
constexpr double kB1875Ut = -45655.74141261017;

}  // namespace

const std::array<ConstellationName, 88>& constellationNames() {
  static const std::array<ConstellationName, 88> kNames = {{
      {"And", "Andromeda"},        {"Ant", "Antila"},           {"Aps", "Apus"},
      {"Aql", "Aquila"},           {"Aqr", "Aquarius"},         {"Ara", "Ara"},
      {"Ari", "Aries"},            {"Aur", "Auriga"},           {"Boo", "Bootes"},
      {"Cae", "Caelum"},           {"Cam", "Camelopardis"},     {"Cap", "Capricornus"},
      {"Car", "Carina"},           {"Cas", "Cassiopeia"},       {"Cen", "Centaurus"},
      {"Cep", "Cepheus"},          {"Cet", "Cetus"},            {"Cha", "Chamaeleon"},
      {"Cir", "Circinus"},         {"CMa", "Canis Major"},      {"CMi", "Canis Minor"},
      {"Cnc", "Cancer"},           {"Col", "Columba"},          {"Com", "Coma Berenices"},
      {"CrA", "Corona Australis"}, {"CrB", "Corona Borealis"},  {"Crt", "Crater"},
      {"Cru", "Crux"},             {"Crv", "Corvus"},           {"CVn", "Canes Venatici"},
      {"Cyg", "Cygnus"},           {"Del", "Delphinus"},        {"Dor", "Dorado"},
      {"Dra", "Draco"},            {"Equ", "Equuleus"},         {"Eri", "Eridanus"},
      {"For", "Fornax"},           {"Gem", "Gemini"},           {"Gru", "Grus"},
      {"Her", "Hercules"},         {"Hor", "Horologium"},       {"Hya", "Hydra"},
      {"Hyi", "Hydrus"},           {"Ind", "Indus"},            {"Lac", "Lacerta"},
      {"Leo", "Leo"},              {"Lep", "Lepus"},            {"Lib", "Libra"},
      {"LMi", "Leo Minor"},        {"Lup", "Lupus"},            {"Lyn", "Lynx"},
      {"Lyr", "Lyra"},             {"Men", "Mensa"},            {"Mic", "Microscopium"},
      {"Mon", "Monoceros"},        {"Mus", "Musca"},            {"Nor", "Norma"},
      {"Oct", "Octans"},           {"Oph", "Ophiuchus"},        {"Ori", "Orion"},
      {"Pav", "Pavo"},             {"Peg", "Pegasus"},          {"Per", "Perseus"},
      {"Phe", "Phoenix"},          {"Pic", "Pictor"},           {"PsA", "Pisces Austrinus"},
      {"Psc", "Pisces"},           {"Pup", "Puppis"},           {"Pyx", "Pyxis"},
      {"Ret", "Reticulum"},        {"Scl", "Sculptor"},         {"Sco", "Scorpius"},
      {"Sct", "Scutum"},           {"Ser", "Serpens"},          {"Sex", "Sextans"},
      {"Sge", "Sagitta"},          {"Sgr", "Sagittarius"},      {"Tau", "Taurus"},
      {"Tel", "Telescopium"},      {"TrA", "Triangulum Australe"}, {"Tri", "Triangulum"},
      {"Tuc", "Tucana"},           {"UMa", "Ursa Major"},       {"UMi", "Ursa Minor"},
      {"Vel", "Vela"},             {"Vir", "Virgo"},            {"Vol", "Volans"},
      {"Vul", "Vulpecula"},
  }};
  return kNames;
}

const RotationMatrix& constellationEpochRotation() {
  thread_local const RotationMatrix kRotation = rotationJ2000ToOfDate(AstroTime(kB1875Ut));
  return kRotation;
}

ConstellationInfo constellationAt(double raHours, double decDegrees) {
  if (decDegrees < -90.0 || decDegrees > 90.0)
    throw std::invalid_argument("Invalid declination angle " + base::shortestDoubleText(decDegrees) +
                                ". Must be -90..+90.");
  // An infinite right ascension has no place on the sky; reducing it would never end.
  if (std::isinf(raHours))
    throw std::invalid_argument("Invalid right ascension " + base::shortestDoubleText(raHours) + ".");

  const double longitude = base::normalizeDegrees(15.0 * raHours);

  const AstroVector j2000 = vectorFromSpherical({decDegrees, longitude, 1.0}, j2000Time());
  const EquatorialCoordinates epoch =
      equatorialFromVector(rotateVector(constellationEpochRotation(), j2000));
  const double raUnits = epoch.ra * 360.0;
  const double decUnits = epoch.dec * 24.0;
  for (const generated::ConstellationStrip& strip : generated::kConstellationStrips) {
    if (strip.decLo <= decUnits && raUnits < strip.raHi && strip.raLo <= raUnits) {
      const ConstellationName& entry = constellationNames()[static_cast<std::size_t>(strip.index)];
      return {entry.symbol, entry.name};
    }
  }
  throw AstroEngineError("Unable to find constellation for coordinates RA=" + base::shortestDoubleText(raHours) +
                         ", DEC=" + base::shortestDoubleText(decDegrees));
}

}  // namespace orvane::astro
