#pragma once

#include <QWidget>
#include <memory>

#include "planning/deep_sky/deep_sky_catalogue_tab_state.h"

class QVBoxLayout;

namespace orvane::planning {

class DeepSkyCatalogueBrowser;

// The deep-sky catalogue card of the ephemeris page's astronomy targets: in a
// rounded card, the selected target alone (its header rows, given showTitle,
// and its year-visibility card) when the tab opened for a catalogue
// selection on the desktop home workspace; otherwise the loading row, the
// failure line, or the catalogue browser.
class DeepSkyCatalogueTab : public QWidget {
 public:
  explicit DeepSkyCatalogueTab(bool showTitle, QWidget* parent = nullptr,
                               DeepSkyCatalogueTabServices services = appDeepSkyCatalogueTabServices());
  ~DeepSkyCatalogueTab() override;

  bool showTitle() const { return showTitle_; }
  DeepSkyCatalogueTabState& state() { return *state_; }
  // The browser once the catalogue is loaded (and not in selected-target mode), else null.
  DeepSkyCatalogueBrowser* browser() const { return browser_; }
  // What the card shows now.
  QWidget* content() const { return content_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void rebuild();
  void showContent(QWidget* content);
  void showInfo();

  bool showTitle_;
  std::unique_ptr<DeepSkyCatalogueTabState> state_;
  QVBoxLayout* column_ = nullptr;
  QWidget* content_ = nullptr;
  DeepSkyCatalogueBrowser* browser_ = nullptr;
};

}  // namespace orvane::planning
