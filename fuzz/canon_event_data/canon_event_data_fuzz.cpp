// Fuzzes reading a Canon body's EOS event and viewfinder data phases and
// applying the batch to the held properties. Any bytes give a batch or none
// without reading past the end; what is read stays inside the data.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "camera/drivers/core/canon_event_batch.h"
#include "camera/drivers/core/canon_live_view_blocks.h"
#include "camera/drivers/core/canon_property_state.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  const auto jpeg = orvane::camera::findCanonLiveViewJpeg(bytes);
  if (jpeg && jpeg->size() + 8 > size) orvane::fuzz::finding("a JPEG longer than its data phase");
  std::size_t total = 0;
  for (const auto& block : orvane::camera::listCanonLiveViewBlocks(bytes)) {
    if (block.head.size() > 32 || block.head.size() > block.length) orvane::fuzz::finding("a block head too long");
    total += block.length + 8;
  }
  if (total > size) orvane::fuzz::finding("blocks longer than their data phase");
  const auto batch = orvane::camera::parseCanonEventBatch(bytes);
  if (!batch) return 0;
  if (static_cast<std::size_t>(batch->records) * 8 > size) orvane::fuzz::finding("more records than bytes allow");
  orvane::camera::CanonPropertyState state;
  state.apply(*batch, true, -1);
  state.apply(*batch, false, 10);
  return 0;
}
