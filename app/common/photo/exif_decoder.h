#pragma once

#include "common/photo/core/decoded_exif.h"
#include "common/photo/core/exif_sources.h"

namespace orvane::common::inline photo {

// Decodes one EXIF block (starting with its TIFF header) with libexiv2 into
// the main, EXIF, GPS and interoperability directories; maker notes and the
// thumbnail directory are left out. Throws PhotoExifError (badExifBlock) when
// libexiv2 rejects the block.
DecodedExif decodeTiffExif(PhotoBytes tiffBlock);

}  // namespace orvane::common::photo
