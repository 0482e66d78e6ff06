#pragma once

#include <QPointer>
#include <memory>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "map/selection/online_marker_staff_sheet_state.h"
#include "map/selection/public_marker/public_marker_sheet_state.h"
#include "map/selection/ui/markers/deferred_sheet.h"
#include "map/selection/ui/selection_sheet_registry.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::map {

class MarkerSheetBody;

// The sheet that staff users get for a published marker: at once the marker
// as the map focused it (else the loading header), then the fetched marker
// in the common marker body with its author, Override, Review while it
// waits for review, and delete or deactivate on the backend. A marker the
// backend no longer returns ends in the public marker sheet.
class OnlineMarkerStaffSheet : public DeferredSheet {
 public:
  // Empty services are the application's; `fallbackServices` are those of
  // the public marker sheet shown when the marker is not found.
  explicit OnlineMarkerStaffSheet(const SelectionSheetContext& context, OnlineMarkerStaffServices services = {},
                                  PublicMarkerServices fallbackServices = {}, QWidget* parent = nullptr);
  ~OnlineMarkerStaffSheet() override;

  const OnlineMarkerStaffSheetState& state() const { return *state_; }
  // The body once a record is there, else null.
  MarkerSheetBody* body() const { return body_; }
  // The public marker sheet shown when the marker was not found, else null.
  QWidget* fallback() const { return fallback_; }

 protected:
  void build() override;

 private:
  void refresh();
  void showContent(QWidget* content);
  MarkerSheetBody* makeBody(std::shared_ptr<user_data::MarkerRecord> record);
  std::function<void()> reviewAction();
  QCoro::Task<> review();

  SelectionSheetContext context_;
  PublicMarkerServices fallbackServices_;
  std::shared_ptr<OnlineMarkerStaffSheetState> state_;
  platform::ListenerHandle stateListener_;
  QVBoxLayout* column_ = nullptr;
  QPointer<QWidget> content_;
  QPointer<MarkerSheetBody> body_;
  QPointer<QWidget> fallback_;
  bool reviewShown_ = false;
};

}  // namespace orvane::map
