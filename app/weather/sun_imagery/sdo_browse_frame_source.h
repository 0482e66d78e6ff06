#pragma once

#include <string>

#include "weather/sun_imagery/sun_frame_source.h"

namespace orvane::weather {

// The frames of one SDO channel in the SDO browse archive's day folders
// (kSdoHostKey), picked by the code in their file names ("0171", "HMIIC").
class SdoBrowseFrameSource : public SunFrameSource {
 public:
  explicit SdoBrowseFrameSource(std::string code) : code_(std::move(code)) {}

  QCoro::Task<SunFrameListResult> frameList(base::Duration window) const override;
  QCoro::Task<SunFrameResult> frameAt(base::DateTime moment) const override;

 private:
  std::string code_;
};

}  // namespace orvane::weather
