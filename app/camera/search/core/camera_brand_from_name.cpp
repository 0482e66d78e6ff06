/*
 * Tells a camera's brand from its name with an ordered table of text tests. The name is
 * upper-cased once, then the first test that holds decides, so table texts must be upper case and
 * their order matters. A separate check tells which brands count as having a Bluetooth remote.
 */
#include "camera/search/core/camera_brand_from_name.h"

#include <regex>
#include <string>

namespace orvane::camera {

namespace {

enum class Test { contains, startsWith, matches };

struct BrandTest {
  Test test;
  // Plain text for the first two kinds of test, a regular expression for the third.
  const char* text;
  CameraBrand brand;
};

// In this order: Sony's model prefixes come before the other makers' words.
constexpr BrandTest kBrandTests[] = {
    {Test::contains, "ILCE", CameraBrand::sony},
    {Test::contains, "ILME", CameraBrand::sony},
    {Test::contains, "DSC-", CameraBrand::sony},
    {Test::contains, "ZV-", CameraBrand::sony},
    {Test::contains, "SONY", CameraBrand::sony},
    {Test::startsWith, "A7", CameraBrand::sony},
    {Test::startsWith, "A9", CameraBrand::sony},
    {Test::startsWith, "A1", CameraBrand::sony},
    {Test::contains, "CANON", CameraBrand::canon},
    {Test::contains, "EOS", CameraBrand::canon},
    {Test::contains, "NIKON", CameraBrand::nikon},
    {Test::matches, R"(^Z[\s_]?\d)", CameraBrand::nikon},
    {Test::matches, "^D[0-9]{3,4}$", CameraBrand::nikon},
    {Test::contains, "FUJIFILM", CameraBrand::fuji},
    {Test::contains, "FUJI", CameraBrand::fuji},
    {Test::matches, R"(^X-?[A-Z]*\d)", CameraBrand::fuji},
    // Fujifilm bodies advertise a four-digit hexadecimal id before the model.
    {Test::matches, R"(^[0-9A-F]{4}(?:X-|X\d|GFX))", CameraBrand::fuji},
    {Test::startsWith, "GFX", CameraBrand::fuji},
    {Test::contains, "PANASONIC", CameraBrand::panasonic},
    {Test::startsWith, "LUMIX", CameraBrand::panasonic},
    {Test::startsWith, "DC-", CameraBrand::panasonic},
    {Test::startsWith, "DMC-", CameraBrand::panasonic},
    {Test::contains, "OLYMPUS", CameraBrand::olympus},
    {Test::contains, "OM DIGITAL", CameraBrand::olympus},
    {Test::contains, "OM SYSTEM", CameraBrand::olympus},
    {Test::startsWith, "OM-D", CameraBrand::olympus},
    {Test::matches, R"(^OM-\d)", CameraBrand::olympus},
};

bool holds(const BrandTest& test, const std::string& upper) {
  switch (test.test) {
    case Test::contains:
      return upper.find(test.text) != std::string::npos;
    case Test::startsWith:
      return upper.starts_with(test.text);
    case Test::matches:
      // The search looks anywhere in the name, so a pattern has to anchor itself: "^D[0-9]{3,4}$"
      // takes "D850" but not "D850X".
      return std::regex_search(upper, std::regex(test.text));
  }
  return false;
}

}  // namespace

std::optional<CameraBrand> cameraBrandFromName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) {
    // Only ASCII letters change, so the result does not depend on the locale and other UTF-8 bytes
    // pass through.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  for (const BrandTest& test : kBrandTests) {
    // "zv-e10" becomes "ZV-E10" and stops at a Sony test; "Z 6" passes those and reaches Nikon's Z
    // pattern.
    if (holds(test, upper)) return test.brand;
  }
  // An empty name ends here too, as each test needs at least one character.
  return std::nullopt;
}

// Written as an exclusion, so a brand added to the enum counts as having a remote until it is
// named here.
bool hasBluetoothRemote(CameraBrand brand) { return brand != CameraBrand::panasonic && brand != CameraBrand::olympus; }

}  // namespace orvane::camera
