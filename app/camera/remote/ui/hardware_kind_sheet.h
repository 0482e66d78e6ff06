#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <functional>
#include <optional>

#include "camera/remote/core/hardware_kind.h"

class QPushButton;

namespace orvane::camera {

// The hardware sheet's list: one row per offered kind (offeredHardwareKinds),
// an accent icon then the title. A tap on a row calls `onChosen` with its
// kind. Reads its texts from the localization above `parent`, or above
// `textsFrom` when given.
class HardwareKindSheet : public QWidget {
 public:
  HardwareKindSheet(std::optional<bool> staffTools, std::function<void(HardwareKind)> onChosen,
                    const QWidget* textsFrom = nullptr, QWidget* parent = nullptr);
  // The row of `kind`, or null when it is not offered.
  QPushButton* row(HardwareKind kind) const;
};

// Opens the hardware sheet from `context` as a modal sheet and completes with
// the kind tapped, or none when it was dismissed.
QCoro::Task<std::optional<HardwareKind>> showHardwareKindSheet(const QWidget* context, std::optional<bool> staffTools);

}  // namespace orvane::camera
