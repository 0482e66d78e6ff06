/*
 * Builds a tool button whose popup menu holds one checkable entry per sort order. All the work is
 * in the constructor: face, tooltip and check marks are taken from `current` once, and a choice
 * only goes out through `onChosen`, so showing another order takes a newly built button.
 */
#include "community/feedback/ui/submission_sort_menu.h"

#include <QMenu>

#include "common/l10n/view_message.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"

namespace orvane::community {

SubmissionSortMenu::SubmissionSortMenu(SubmissionSort current, std::function<void(SubmissionSort)> onChosen,
                                       QWidget* parent)
    : QToolButton(parent) {
  setObjectName("submissionSortMenu");
  // The arrow is decoded by its explicit length, so the bytes need no terminating zero.
  setText(common::viewMessage(this, submissionSortButtonKey(current)) + QStringLiteral(" ") +
          QString::fromUtf8(submissionSortArrow(current).data(),
                            static_cast<qsizetype>(submissionSortArrow(current).size())));
  setToolTip(common::viewMessage(this, submissionSortMenuKey(current)));
  // Qt's own menu indicator is hidden because the text already ends in an arrow.
  setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; padding: 4px 8px; }"
                               " QToolButton::menu-indicator { image: none; }")
                    .arg(common::toQColor(common::currentPalette().accent).name()));
  setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(this);
  for (const SubmissionSort sort : kSubmissionSorts) {
    QAction* action = menu->addAction(common::viewMessage(this, submissionSortMenuKey(sort)));
    action->setCheckable(true);
    action->setChecked(sort == current);
    // Both captures are copies, since the menu outlives the constructor's parameters and the loop
    // variable.
    connect(action, &QAction::triggered, this, [onChosen, sort] {
      if (onChosen) onChosen(sort);
    });
  }
  setMenu(menu);
}

}  // namespace orvane::community
