// Fuzzes the reading of the mobile edition's database file: the input is a
// "data.mdb" as a phone, a copy or a damaged disk left it. Opening, walking
// the plan and marker records and converting each may only fail with
// MobileDataFormatError (damage to the file) or std::out_of_range (a read
// beyond a record or the file); every walk ends.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "support/finding.h"
#include "user_data/mobile_import/core/lmdb_reader.h"
#include "user_data/mobile_import/core/mobile_data_format_error.h"
#include "user_data/mobile_import/core/mobile_record.h"
#include "user_data/mobile_import/core/mobile_record_conversion.h"

namespace {

using namespace orvane::user_data;

std::filesystem::path inputPath() {
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("mobile_data_file_fuzz_" + std::to_string(getpid()) + ".mdb");
  return path;
}

void walk(const LmdbReader& reader) {
  auto plans = mobilePlanRecords(reader);
  while (auto plan = plans.next()) (void)convertMobilePlan(*plan);
  auto markers = mobileMarkerRecords(reader);
  while (auto marker = markers.next()) (void)convertMobileMarker(*marker);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(inputPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    LmdbReader reader = openLmdbReader(openLmdbFile(inputPath()));
    try {
      walk(reader);
    } catch (...) {
      closeLmdbReader(reader);
      throw;
    }
    closeLmdbReader(reader);
  } catch (const MobileDataFormatError&) {
  } catch (const std::out_of_range&) {
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("the reader threw another error: ") + error.what());
  }
  return 0;
}
