#pragma once

#include <cstddef>
#include <vector>

#include "base/zoned_date_time.h"

namespace orvane::astro {

// Kind of a circumstance record.
enum class ContactType { FirstContact = -2, SecondContact = -1, Greatest = 0, ThirdContact = 1, FourthContact = 2 };

// The eclipse quantities at one instant for one observer, from a row of
// Besselian elements. Fundamental-plane lengths are in Zuzur radii, angles in radians.
struct CircumstanceRecord {
  ContactType type = ContactType::Greatest;
  double t = 0.0;  // hours from the row's t0 (TT)
  double x = 0.0, y = 0.0, dx = 0.0, dy = 0.0;  // shadow axis and its rate per hour
  double sinD = 0.0, cosD = 0.0;                // declination of the axis
  double h = 0.0, sinH = 0.0, cosH = 0.0;       // local hour angle of the axis
  double xi = 0.0, eta = 0.0, zeta = 0.0;       // the observer on the fundamental plane
  double dxi = 0.0, deta = 0.0;
  double u = 0.0, v = 0.0;  // observer's offset from the axis
  double a = 0.0, b = 0.0;  // rates of u and v
  double n2 = 0.0;          // a² + b²
  double l1 = 0.0;          // penumbral radius at the observer (L1′)
  double l2 = 0.0;          // umbral radius at the observer (L2′, negative for a total eclipse)
};

// Local circumstances of one eclipse row for one observer.
struct BesselianCircumstancesState {
  const std::vector<double>* elements = nullptr;  // the element table
  std::size_t rowOffset = 0;                      // index of the row's first number
  double deltaTSeconds = 0.0;
  double latitude = 0.0;       // radians
  double westLongitude = 0.0;  // radians, positive to the west
  double height = 0.0;         // metres
  double rhoSinPhi = 0.0;      // ρ sin φ′
  double rhoCosPhi = 0.0;      // ρ cos φ′
  CircumstanceRecord greatest{ContactType::Greatest};
  CircumstanceRecord first{ContactType::FirstContact};
  CircumstanceRecord second{ContactType::SecondContact};
  CircumstanceRecord third{ContactType::ThirdContact};
  CircumstanceRecord fourth{ContactType::FourthContact};
};

// Stores the observer's latitude, longitude (degrees, east positive) and
// height (metres) with the geocentric constants ρ sin φ′ and ρ cos φ′.
void setObserverConstants(BesselianCircumstancesState& state, double latitude, double longitude, double height);
// Evaluates the record at its time t.
void evaluateCircumstances(const BesselianCircumstancesState& state, CircumstanceRecord& record);
// Greatest eclipse: the time the observer is closest to the shadow axis.
void solveGreatestEclipse(BesselianCircumstancesState& state);
// First and fourth contacts around greatest eclipse (penumbra).
void solvePartialContacts(BesselianCircumstancesState& state);
// Second and third contacts (umbra or antumbra).
void solveCentralContacts(BesselianCircumstancesState& state);
// The UTC instant of a record, truncated to the millisecond.
base::ZonedDateTime circumstanceDateTime(const BesselianCircumstancesState& state, const CircumstanceRecord& record);
// Geometric altitude of the Sun's centre at a record's instant, degrees.
double circumstanceSunAltitude(const BesselianCircumstancesState& state, const CircumstanceRecord& record);

}  // namespace orvane::astro
