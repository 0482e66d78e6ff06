#pragma once

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// The GRIB2 fixtures of tools/gfs/make_grib_fixtures.py (written with
// ecCodes) and the values ecCodes' grib_get_data reads from them.
namespace orvane::weather::testing {

inline std::string gfsFixturePath(const std::string& name) { return std::string(ORVANE_GFS_FIXTURES) + "/" + name; }

inline std::string readGfsFixture(const std::string& name) {
  std::ifstream in(gfsFixturePath(name), std::ios::binary);
  if (!in) throw std::runtime_error("missing fixture " + name);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// One message as ecCodes lists it.
struct ReferenceMessage {
  int category = 0;
  int number = 0;
  int surface = 0;
  long level = 0;
  std::string packing;
  int bits = 0;
  int binaryScale = 0;
  int decimalScale = 0;
  std::vector<double> latitudes, longitudes, values;

  // Half a packing step: the most a simple-packed value may lie from the
  // number it packs, so also the most two correct readers may differ by.
  double precision() const { return std::pow(2.0, binaryScale) / std::pow(10.0, decimalScale) / 2; }
};

inline std::vector<ReferenceMessage> readReferenceValues(const std::string& name) {
  std::ifstream in(gfsFixturePath(name));
  if (!in) throw std::runtime_error("missing fixture " + name);
  std::vector<ReferenceMessage> messages;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    if (line.starts_with("# message")) {
      ReferenceMessage m;
      std::istringstream fields(line.substr(line.find("category=")));
      std::string field;
      while (fields >> field) {
        const std::string key = field.substr(0, field.find('='));
        const std::string value = field.substr(field.find('=') + 1);
        if (key == "category") m.category = std::stoi(value);
        if (key == "number") m.number = std::stoi(value);
        if (key == "surface") m.surface = std::stoi(value);
        if (key == "level") m.level = std::stol(value);
        if (key == "packing") m.packing = value;
        if (key == "bits") m.bits = std::stoi(value);
        if (key == "E") m.binaryScale = std::stoi(value);
        if (key == "D") m.decimalScale = std::stoi(value);
      }
      messages.push_back(m);
      continue;
    }
    std::istringstream row(line);
    double latitude = 0, longitude = 0, value = 0;
    row >> latitude >> longitude >> value;
    messages.back().latitudes.push_back(latitude);
    messages.back().longitudes.push_back(longitude);
    messages.back().values.push_back(value);
  }
  return messages;
}

}  // namespace orvane::weather::testing
