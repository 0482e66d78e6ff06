/*
 * Lays out a dialog panel with a title, an optional body and a row of buttons, and paints its
 * rounded background itself. The constructor turns each action into a styled button whose press
 * either runs the action's own callback or closes the dialog with its result. The buttons are also
 * kept in a list, so that they can be looked up by label later.
 */
#include "map/selection/ui/markers/marker_dialog_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/widgets/dialogs/app_navigation.h"
#include "platform/ui/theme.h"

namespace orvane::map {

using platform::ui::Theme;

// The button is made without a parent, so colours and font are read from `themed`, and the caller
// has to give it a parent.
QPushButton* makeMarkerDialogButton(const QWidget* themed, const QString& label, MarkerDialogAction::Look look) {
  const auto& colors = Theme::of(themed).colors();
  auto* button = new QPushButton(label);
  button->setCursor(Qt::PointingHandCursor);
  button->setFont(Theme::of(themed).font(1.0, 600));
  QColor background(Qt::transparent);
  QColor foreground = colors.accent;
  if (look == MarkerDialogAction::Look::filled) {
    background = colors.accent;
    foreground = colors.accentInk;
  } else if (look == MarkerDialogAction::Look::destructive) {
    background = colors.statusBad;
    foreground = Qt::white;
  }
  QColor disabledBackground = background;
  // Disabling scales the alpha: an opaque background drops to 0.3, while the transparent one of
  // the text look stays at 0.
  disabledBackground.setAlphaF(background.alphaF() * 0.3f);
  button->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:10px;"
                                       "padding:8px 16px;}QPushButton:disabled{background:%3;color:%4;}")
                            .arg(background.name(QColor::HexArgb), foreground.name(QColor::HexArgb),
                                 disabledBackground.name(QColor::HexArgb), colors.dimText.name(QColor::HexArgb)));
  return button;
}

MarkerDialogFrame::MarkerDialogFrame(QString title, QWidget* body, std::vector<MarkerDialogAction> actions,
                                     int maxWidth, QWidget* parent)
    : QWidget(parent) {
  setMaximumWidth(maxWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 18, 20, 14);
  column->setSpacing(12);
  title_ = new QLabel(title, this);
  title_->setObjectName("marker_dialog_title");
  title_->setWordWrap(true);
  title_->setFont(Theme::of(this).font(1.2, 600));
  column->addWidget(title_);
  // The layout makes the frame the parent of the body, which takes the spare height. A null body
  // is left out.
  if (body != nullptr) column->addWidget(body, 1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (MarkerDialogAction& action : actions) {
    QPushButton* button = makeMarkerDialogButton(this, action.label, action.look);
    button->setParent(this);
    if (!action.objectName.isEmpty()) button->setObjectName(action.objectName);
    // The actions were passed by value, so the result and callback can be moved into the handler.
    // With a callback set the frame does not close itself and the result goes unused.
    connect(button, &QPushButton::clicked, this,
            [this, result = std::move(action.result), onPressed = std::move(action.onPressed)] {
              if (onPressed) {
                onPressed();
              } else {
                common::closeSheetOrPop(this, result);
              }
            });
    row->addWidget(button);
    buttons_.push_back(button);
  }
  column->addLayout(row);
}

QString MarkerDialogFrame::titleText() const { return title_->text(); }

// Compares the shown text exactly; of two buttons with the same label the first one added is
// returned.
QPushButton* MarkerDialogFrame::button(const QString& label) const {
  for (QPushButton* button : buttons_) {
    if (button->text() == label) return button;
  }
  return nullptr;
}

void MarkerDialogFrame::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.surface);
  // The half pixel inset keeps the one pixel border whole: on a 400 pixel wide panel its centre
  // runs from 0.5 to 399.5, so the line covers 0 to 400.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
}

}  // namespace orvane::map
