#pragma once

namespace orvane::map {

// Plan documents are shared the way marker files are: exporting a plan asks
// for the file's name in the share name dialog and offers the file on the
// share sheet (user_data::planShareSheetPort).
void registerPlanSharing();

}  // namespace orvane::map
