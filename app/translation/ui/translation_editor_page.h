#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/core/listener_handle.h"
#include "translation/translation_catalog_load.h"

namespace orvane::common::inline widgets {
class ToolPageScaffold;
}  // namespace orvane::common::widgets

namespace orvane::translation {

class TranslationSearchView;

// The in-app translation editor: the catalogue of the interface's locale,
// searched by what the user saw, with the My Changes button in the app bar.
// While the catalogue loads it shows a progress indicator, when it fails a
// message; a change of the interface language loads the new locale's
// catalogue and keeps the query.
class TranslationEditorPage : public QWidget {
  Q_OBJECT

 public:
  explicit TranslationEditorPage(QWidget* parent = nullptr);

  // The catalogue load of the locale shown, or null before the page is shown.
  const std::shared_ptr<TranslationCatalogLoad>& catalogue() const { return catalogue_; }
  // The search view once the catalogue has loaded, else null.
  TranslationSearchView* searchView() const { return searchView_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Starts loading when the page has no catalogue or its locale changed.
  void ensureCatalogue();
  void rebuild();
  void showBody();

  std::shared_ptr<TranslationCatalogLoad> catalogue_;
  std::shared_ptr<QString> searchText_ = std::make_shared<QString>();
  common::ToolPageScaffold* scaffold_ = nullptr;
  QWidget* body_ = nullptr;
  TranslationSearchView* searchView_ = nullptr;
  platform::ListenerHandle catalogueListener_;
  platform::ListenerHandle localeListener_;
  platform::ListenerHandle revisionListener_;
};

}  // namespace orvane::translation
