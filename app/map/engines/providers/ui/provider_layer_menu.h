#pragma once

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/core/listener_handle.h"

class QLabel;
class QMenu;
class QPushButton;

namespace orvane::map {

class ProviderCredentialsStore;

// One selectable map layer of a tile provider: its style name and label.
struct ProviderLayerOption {
  std::string id;
  QString label;
};

// The map layers a tile provider offers, labelled in the language of `context`.
std::vector<ProviderLayerOption> providerLayerOptions(const QWidget* context, const std::string& providerId);

// A button ("Layers: all", "Layers: 1/3") that opens a menu of tick boxes,
// one per layer of a tile provider; each change is stored at once and the
// menu stays open. Empty for a provider with fewer than two layers. Follows
// the store.
class ProviderLayerMenu : public QWidget {
 public:
  ProviderLayerMenu(ProviderCredentialsStore& store, std::string providerId, QWidget* parent = nullptr);
  ~ProviderLayerMenu() override;

  const std::vector<ProviderLayerOption>& options() const { return options_; }
  // The ids chosen now (all while nothing is stored).
  std::vector<std::string> chosenIds() const;
  QPushButton* button() const { return button_; }
  QMenu* menu() const { return menu_; }
  // Ticks or clears an option as the menu entry does.
  void setOptionChosen(const std::string& id, bool chosen);

 private:
  void refresh();

  ProviderCredentialsStore& store_;
  std::string providerId_;
  std::vector<ProviderLayerOption> options_;
  QPushButton* button_ = nullptr;
  QLabel* buttonText_ = nullptr;
  QLabel* arrow_ = nullptr;
  QMenu* menu_ = nullptr;
  platform::ListenerHandle storeListener_;
};

}  // namespace orvane::map
