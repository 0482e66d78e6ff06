#pragma once

#include <QWidget>

#include "common/widgets/sheets/open_sheet_registry.h"
#include "platform/core/listener_handle.h"

namespace orvane::common::inline widgets {

// Wraps a sheet's content with the sheet's close handle: makes the handle
// visible to the content (popups and sheets opened from it register in the
// same registry) and, while the handle is not the top of its registry, cuts
// the content off from pointer and keyboard input. Follows every change of
// the registry.
class OpenSheetHandleScope : public QWidget {
 public:
  OpenSheetHandleScope(OpenSheetHandlePtr handle, QWidget* child, QWidget* parent = nullptr);
  ~OpenSheetHandleScope() override;

  QWidget* child() const { return child_; }
  // Whether the content takes input now (the handle is on top).
  bool isActive() const { return active_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();

  OpenSheetHandlePtr handle_;
  QWidget* child_;
  QWidget* shield_;
  bool active_ = true;
  platform::ListenerHandle registryListener_;
};

}  // namespace orvane::common::widgets
