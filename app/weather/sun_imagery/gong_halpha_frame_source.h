#pragma once

#include "weather/sun_imagery/sun_frame_source.h"

namespace orvane::weather {

// The H-alpha frames of the GONG network's day folders (kGongHostKey),
// stations A and Z left out.
class GongHalphaFrameSource : public SunFrameSource {
 public:
  QCoro::Task<SunFrameListResult> frameList(base::Duration window) const override;
  QCoro::Task<SunFrameResult> frameAt(base::DateTime moment) const override;
};

}  // namespace orvane::weather
