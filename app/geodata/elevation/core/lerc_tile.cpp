#include "geodata/elevation/core/lerc_tile.h"

#include <Lerc_c_api.h>
#include <Lerc_types.h>

#include <limits>
#include <string>

#include "geodata/elevation/core/elevation_data_error.h"

namespace orvane::geodata {

LercTile decodeLerc(std::span<const std::byte> bytes, std::string_view source) {
  const auto fail = [&](const std::string& what) { return ElevationDataError(std::string(source) + ": " + what); };
  if (bytes.empty()) throw fail("the tile is empty");
  if (bytes.size() > std::numeric_limits<unsigned int>::max()) throw fail("the tile is too large");
  const auto* blob = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto blobSize = static_cast<unsigned int>(bytes.size());

  using Info = LercNS::InfoArrOrder;
  unsigned int info[static_cast<int>(Info::_last)] = {};
  double range[static_cast<int>(LercNS::DataRangeArrOrder::_last)] = {};
  if (lerc_getBlobInfo(blob, blobSize, info, range, static_cast<int>(Info::_last),
                       static_cast<int>(LercNS::DataRangeArrOrder::_last)) != 0) {
    throw fail("not a LERC tile");
  }
  const auto at = [&](Info field) { return info[static_cast<int>(field)]; };
  const unsigned int columns = at(Info::nCols);
  const unsigned int rows = at(Info::nRows);
  if (at(Info::nDepth) != 1 || at(Info::nBands) != 1) throw fail("the tile holds more than one value per sample");
  if (columns == 0 || rows == 0 || columns > kMaxLercTileSide || rows > kMaxLercTileSide) {
    throw fail("the tile claims " + std::to_string(columns) + " x " + std::to_string(rows) + " samples");
  }
  if (at(Info::nMasks) > 1) throw fail("the tile holds more than one mask");

  LercTile tile;
  tile.width = static_cast<int>(columns);
  tile.height = static_cast<int>(rows);
  const std::size_t count = std::size_t{columns} * rows;
  std::vector<double> values(count);
  std::vector<std::uint8_t> mask(count);
  if (lerc_decodeToDouble(blob, blobSize, 1, mask.data(), 1, tile.width, tile.height, 1, values.data()) != 0) {
    throw fail("the tile's samples cannot be decoded");
  }
  tile.heights.assign(values.begin(), values.end());
  if (at(Info::nMasks) == 1) tile.mask = std::move(mask);
  return tile;
}

}  // namespace orvane::geodata
