#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "planning/eclipse_catalogue/core/eclipse_local_circumstances.h"

namespace orvane::planning {

// One tile of a local eclipse's contact strip; only greatest eclipse is emphasised.
struct ContactTileSpec {
  bool emphasised = false;
  EclipseContact contact;
  std::string label;
};

// The message of a key in the user's language.
using ContactLabelText = std::function<std::string(std::string_view key)>;

// The solar contacts in time order: first contact, second (when the place
// lies in the central path), greatest, third, fourth; inner contacts are
// "Annular" ones for an annular local kind and "Total" ones otherwise.
std::vector<ContactTileSpec> solarEclipseContacts(const LocalSolarEclipseSummary& summary,
                                                  const ContactLabelText& text);

// The lunar contacts in time order: P1, U1, U2, greatest, U3, U4, P4, each
// umbral one only when the circumstances have it.
std::vector<ContactTileSpec> lunarEclipseContacts(const LunarLocalCircumstances& circumstances,
                                                  const ContactLabelText& text);

// Where a scrolling strip of equal tiles first stands: the first emphasised
// tile (else the middle one) centred in the viewport, as far as the ends allow.
double contactScrollerInitialOffset(const std::vector<ContactTileSpec>& tiles, double tileWidth,
                                    double viewportWidth);

}  // namespace orvane::planning
