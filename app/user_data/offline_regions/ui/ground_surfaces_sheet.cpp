/*
 * Builds a sheet around a GroundSurfacesList, waits for it to close and returns the row that was
 * picked. The holder for the row starts empty, so a sheet closed without a pick gives none.
 */
#include "user_data/offline_regions/ui/ground_surfaces_sheet.h"

#include <QVBoxLayout>
#include <memory>
#include <utility>

#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/overlay_sheet.h"
#include "user_data/offline_regions/ui/ground_surfaces_list.h"

namespace orvane::user_data {

QCoro::Task<std::optional<GroundSurfaceRow>> pickGroundSurface(const QWidget* context, common::GeoPoint point,
                                                               double groundHeight) {
  auto* content = new QWidget(const_cast<QWidget*>(context));
  content->hide();
  content->setObjectName(QStringLiteral("ground_surfaces_sheet"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 8, 0, 16);
  // The row travels beside the sheet's result, which only says that one was picked.
  auto picked = std::make_shared<std::optional<GroundSurfaceRow>>();
  column->addWidget(new GroundSurfacesList(
      point.latitude, point.longitude, groundHeight,
      [content, picked](const GroundSurfaceRow& row) {
        *picked = row;
        // The row is stored first, because closing lets the waiting coroutine go on and read it.
        common::closeSheetOrPop(content, true);
      },
      std::nullopt, content));
  co_await common::showOverlaySheet(context, content);
  // A const reference cannot be moved from, so the row is copied out and the shared holder keeps
  // its value.
  co_return std::as_const(*picked);
}

}  // namespace orvane::user_data
