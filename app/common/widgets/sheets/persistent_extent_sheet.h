#pragma once

#include <QString>
#include <qcoro/qcorotask.h>
#include <functional>
#include <optional>
#include <string>

#include "common/widgets/sheets/draggable_sheet.h"

namespace orvane::common::inline widgets {

// How far a sheet with a remembered extent opens and can be dragged, as
// fractions of the window's height.
inline constexpr double kPersistentSheetDefaultExtent = 0.62;
inline constexpr double kPersistentSheetMinExtent = 0.32;
inline constexpr double kPersistentSheetMaxExtent = 0.92;

// The extent a stored preference opens the sheet at: the default when none or
// no finite number is stored, else the stored one kept within the limits.
double persistentSheetExtent(std::optional<double> stored);

// A draggable bottom sheet that opens at the height it had when it last
// closed, remembered under a preference key: on the background colour with
// rounded top corners, a drag handle, a title bar with a close button and the
// built content. Dragged down to its minimum it closes the sheet that holds
// it; whichever way it goes, its extent is written when it is destroyed.
class PersistentExtentSheet : public DraggableSheet {
 public:
  // Builds the body; `sheet` is this sheet, which the body may drag.
  using ContentBuilder = std::function<QWidget*(QWidget* context, DraggableSheet& sheet)>;

  // `messagesFrom`: the view whose texts the body reads (the sheet is built
  // before it joins the window).
  PersistentExtentSheet(std::string preferenceKey, QString title, const ContentBuilder& content,
                        const QWidget* messagesFrom = nullptr, QWidget* parent = nullptr);
  ~PersistentExtentSheet() override;

  double restoredExtent() const { return restoredExtent_; }

 private:
  std::string preferenceKey_;
  double restoredExtent_;
};

// Shows a PersistentExtentSheet in a bottom sheet over `context` on the
// theme's background; completes when it closes.
QCoro::Task<> openPersistentExtentSheet(const QWidget* context, std::string preferenceKey, QString title,
                                        PersistentExtentSheet::ContentBuilder content);

}  // namespace orvane::common::widgets
