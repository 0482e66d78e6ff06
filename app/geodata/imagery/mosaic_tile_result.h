#pragma once

#include <QImage>
#include <optional>

namespace orvane::geodata {

// What one cell of a tile mosaic got: its 0-based column and row in the
// mosaic and the tile's image, or none.
struct MosaicTileResult {
  int column = 0;
  int row = 0;
  std::optional<QImage> image;
};

// Whether the result is the middle cell (column 1, row 1) of a 3 x 3 mosaic
// and carries an image; such a mosaic is kept only when one of its cells is.
inline bool hasCentreTile(const MosaicTileResult& tile) {
  return tile.column == 1 && tile.row == 1 && tile.image.has_value() && !tile.image->isNull();
}

}  // namespace orvane::geodata
