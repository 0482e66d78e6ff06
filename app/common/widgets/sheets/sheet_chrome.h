#pragma once

#include <QMargins>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "common/widgets/controls/view_text.h"

namespace orvane::common::inline widgets {

class CompactIconButton;

// The title row of a sheet: the title (text colour, 1.3 × base, weight 600
// unless a style is given) taking the free width, and a compact close button
// that runs `onClose`.
class SheetTitleBar : public QWidget {
 public:
  SheetTitleBar(QString title, std::function<void()> onClose, QMargins padding = {20, 4, 20, 4},
                std::optional<TextStyle> titleStyle = std::nullopt, QWidget* parent = nullptr);
  CompactIconButton* closeButton() const { return close_; }

 private:
  CompactIconButton* close_;
};

// `content` with a compact close button over its top-right corner, `topOffset`
// from the top and 20 from the right, that closes the current route of the
// nearest navigator; `closeHidden` leaves the button out. Returns the wrapper.
QWidget* wrapWithCornerCloseButton(QWidget* content, bool closeHidden = false, int topOffset = 23);

}  // namespace orvane::common::widgets
