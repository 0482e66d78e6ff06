#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>

#include "common/widgets/sheets/draggable_sheet.h"

class QScrollArea;

namespace orvane::camera {

// How the untested-cameras sheet opens and how far it can be dragged, as
// fractions of the screen height.
inline constexpr common::DraggableSheetExtent kUntestedCamerasSheetExtent{.initial = 0.72, .min = 0.40, .max = 0.95};

// The makers the camera remote controls but that were not tried on real
// bodies: a header, an invitation to try them and send a camera report, and
// one block per maker (Fujifilm, Panasonic, Olympus, OM System), in a
// scrolling list. Reads its texts and the groups when it is made.
class UntestedCamerasSheet : public QWidget {
 public:
  explicit UntestedCamerasSheet(QWidget* parent = nullptr);
  QScrollArea* scrollArea() const { return scroll_; }

 private:
  QScrollArea* scroll_;
};

// Opens the untested-cameras sheet from `context` as a modal sheet that may
// take the full height, in a draggable frame (kUntestedCamerasSheetExtent);
// completes when it closes.
QCoro::Task<> showUntestedCamerasSheet(const QWidget* context);

}  // namespace orvane::camera
