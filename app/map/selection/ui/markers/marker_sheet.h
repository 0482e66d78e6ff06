#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "map/selection/ui/markers/deferred_sheet.h"
#include "map/selection/ui/markers/marker_sheet_body.h"

class QVBoxLayout;

namespace orvane::map {

// What a marker sheet shows while its record loads: the header (the place
// icon, the title or "Marker" as title and subtitle, at the point) when the
// point is known, then a progress indicator.
class MarkerSheetLoading : public QWidget {
 public:
  MarkerSheetLoading(std::optional<common::GeoPoint> point, std::optional<std::string> title,
                     QWidget* parent = nullptr);
};

// The sheet of one of the user's own markers: loads the marker by its sid
// once, showing MarkerSheetLoading meanwhile; then the marker's body (its
// position editable, saved and deleted in the user data), or, when the sid
// is gone, the selection's own title ("Marker" without one) and point.
class MarkerSheet : public DeferredSheet {
 public:
  // Reads the stored marker of a sid (the user data by default).
  using Loader = std::function<QCoro::Task<std::optional<user_data::MarkerRecord>>(std::string sid)>;
  struct Options {
    std::string sid;
    std::optional<common::GeoPoint> point{};
    std::optional<std::string> title{};
    std::function<void(std::optional<std::string> savedName)> onDismiss{};
    // Told of the saved or deleted record.
    std::function<void(const user_data::MarkerRecord& record)> onChanged{};
    Loader load{};
    MarkerSheetBody::RecordAction save{};
    MarkerSheetBody::RecordAction remove{};
  };

  explicit MarkerSheet(Options options, QWidget* parent = nullptr);

  bool loading() const { return loading_; }
  // The body once the record is there, else null.
  MarkerSheetBody* body() const { return body_; }

 protected:
  void build() override;

 private:
  QCoro::Task<> load();
  void showContent(QWidget* content);
  void showLoaded();

  Options options_;
  QVBoxLayout* column_ = nullptr;
  QWidget* content_ = nullptr;
  MarkerSheetBody* body_ = nullptr;
  bool loading_ = true;
  std::optional<user_data::MarkerRecord> document_;
};

}  // namespace orvane::map
