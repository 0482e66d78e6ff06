/*
 * Builds the red, centred and wrapping error text shown in place of a card page.
 */
#include "home/front_page/card_panel_hooks.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvane::home {

QWidget* missingCardAdapterView(const QString& adapterName) {
  // Created without a parent: whoever receives the view has to give it one or delete it. The
  // layout and label go with it.
  auto* view = new QWidget;
  view->setObjectName(QStringLiteral("missingCardAdapter"));
  auto* layout = new QVBoxLayout(view);
  auto* label = new QLabel(QStringLiteral("Missing OrvaneCards adapter: ") + adapterName, view);
  label->setObjectName(QStringLiteral("errorText"));
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(QStringLiteral("color: #d32f2f;"));
  layout->addWidget(label);
  return view;
}

}  // namespace orvane::home
