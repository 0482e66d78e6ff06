#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "map/engines/providers/core/credential_focus_action.h"
#include "map/engines/providers/core/provider_catalogue.h"

class QComboBox;
class QLabel;
class QVBoxLayout;

namespace orvane::map {

class ProviderCredentialCard;
class ProviderCredentialsStore;
class ThreeDTilesRouteChooser;

// One category of the service-provider page: its header, the elevation
// source picker or the 3D-tiles route chips where the category has them, and
// one card per visible provider. refresh() follows the store and the page's
// focus without remaking the cards, so an edit in progress survives.
class ProviderCategorySection : public QWidget {
 public:
  using FocusRule = std::function<CredentialFocusAction(std::string_view providerId)>;

  ProviderCategorySection(ProviderCredentialsStore& store, const ProviderServiceCategory& category, FocusRule focusRule,
                          std::function<void()> clearFocus, bool showChinaRegion, QWidget* parent = nullptr);

  const ProviderServiceCategory& category() const { return category_; }
  void refresh();
  // The card of a provider of this category (shown or not); null when none.
  ProviderCredentialCard* card(std::string_view providerId) const;
  // The 3D-tiles route chooser; null in other categories.
  ThreeDTilesRouteChooser* routeChooser() const { return routeChooser_; }
  // Whether the provider's card is listed now.
  bool isProviderVisible(const ProviderServiceDefinition& provider) const;
  // The elevation picker's selected option id; "" in other categories.
  std::string selectedElevationChoice() const;

 private:
  void buildElevationPicker(QVBoxLayout* column);
  void buildThreeDTilesRoute(QVBoxLayout* column);
  void buildAutoGroundToggle(QVBoxLayout* column);
  void refreshPicker();

  ProviderCredentialsStore& store_;
  const ProviderServiceCategory& category_;
  FocusRule focusRule_;
  std::function<void()> clearFocus_;
  bool showChinaRegion_;
  std::map<std::string, ProviderCredentialCard*, std::less<>> cards_;
  QComboBox* picker_ = nullptr;
  QLabel* needsKeyWarning_ = nullptr;
  QWidget* paidNotice_ = nullptr;
  QLabel* paidText_ = nullptr;
  ThreeDTilesRouteChooser* routeChooser_ = nullptr;
};

// The route of the 3D tiles the chooser shows: "cesium_ion" when Cesium ion
// is the preferred provider, else "google_3d_tiles".
std::string threeDTilesRouteOf(const ProviderCredentialsStore& store);

}  // namespace orvane::map
