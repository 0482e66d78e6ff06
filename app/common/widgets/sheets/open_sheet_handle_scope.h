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
//
// Without a handle the scope registers a layer of its own, the newest, with
// the registry of `parent` (a page handle when `modal`, else an overlay
// handle) and releases it when it goes; a given handle is left to its owner.
// Under an enclosing scope, or without a registry, it registers nothing and
// the content takes input as usual.
class OpenSheetHandleScope : public QWidget {
 public:
  OpenSheetHandleScope(OpenSheetHandlePtr handle, QWidget* child, QWidget* parent = nullptr, bool modal = true);
  ~OpenSheetHandleScope() override;

  QWidget* child() const { return child_; }
  // The handle in use (null when there is none) and whether the scope
  // registered it itself.
  const OpenSheetHandlePtr& handle() const { return handle_; }
  bool ownsHandle() const { return ownsHandle_; }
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
  bool ownsHandle_ = false;
  platform::ListenerHandle registryListener_;
};

}  // namespace orvane::common::widgets
