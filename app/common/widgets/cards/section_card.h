#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace orvane::common::inline widgets {

class CompactIconButton;

// The views side by side, each an equal share of the width, 6 apart; the row
// is at most 384 wide and sits at the left.
QWidget* buildEvenRow(const std::vector<QWidget*>& views, QWidget* parent = nullptr);

// Opens the modal sheet that explains a card: the info-outline icon and the
// title over the info text (dim, line height 1.45) in a scroll view, with a
// corner close button; at most 0.75 × the window's height. Completes when it
// closes.
QCoro::Task<nlohmann::json> showInfoSheet(const QWidget* context, QString infoText, QString title);

// A compact info-outline button that opens showInfoSheet with the text and title.
CompactIconButton* buildInfoButton(QString infoText, QString title, QWidget* parent = nullptr);

// The parameters of a section of a card page.
struct SectionCardParams {
  QString title{};
  QString infoText{};
  bool headerShown = true;
  std::optional<QString> iconText{};  // a short word ("VR") shown instead of the icon
  bool inCard = true;
  std::optional<std::string> icon{};  // Material icon name
};

// A section: a header (the icon or icon text in accent, the title at
// 1.15 × base weight 700, the info button) 12 above the children, which stand
// in a left-aligned column; in a rounded card, else padded 12 (8 without a
// header).
QWidget* buildSectionCard(std::vector<QWidget*> children, SectionCardParams params, QWidget* parent = nullptr);

}  // namespace orvane::common::widgets
