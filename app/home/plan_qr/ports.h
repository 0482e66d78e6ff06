#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <functional>
#include <vector>

#include "common/state/core/port_registry.h"
#include "user_data/store/core/user_data_item.h"

namespace orvane::home {

// What the share sheet needs of the marker sheets. Start-up fills it; left
// empty, the markers option says that it is not available.
struct ShareSheetPort {
  // Saves the stored markers as one markers file (or says there are none).
  std::function<QCoro::Task<>(const QWidget* context, std::vector<user_data::UserDataItem> markers)>
      shareMarkerItems{};
};
inline common::Port<ShareSheetPort> shareSheetPort{"home/plan_qr/ShareSheet", common::PortNeed::optional};

}  // namespace orvane::home
