#include "home/front_page/card_panel_hooks.h"

#include <QLabel>
#include <QVBoxLayout>
#include <map>

namespace orvane::home {

CardPanelFactory& dayViewPanelFactory() {
  static CardPanelFactory factory;
  return factory;
}

CardPanelFactory& sunMoonPanelFactory() {
  static CardPanelFactory factory;
  return factory;
}

CardPanelFactory& milkyWayPanelFactory() {
  static CardPanelFactory factory;
  return factory;
}

CardPanelFactory& featureCardPageFactory(const std::string& cardId) {
  static std::map<std::string, CardPanelFactory> factories;
  return factories[cardId];
}

QWidget* missingCardAdapterView(const QString& adapterName) {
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
