#pragma once

#include <QWidget>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/listener_handle.h"
#include "translation/core/translation_catalog_entry.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace orvane::translation {

class TranslationResultTile;

// The editor's search over the loaded catalogue: the intro, the search field,
// the recent searches while the field is empty, the count line and the
// results, best first. The results follow every change of the field; their
// tiles follow every change of the user's rewrites.
class TranslationSearchView : public QWidget {
  Q_OBJECT

 public:
  // `searchText`: the page's query, which outlives a reload of the catalogue.
  TranslationSearchView(std::vector<TranslationCatalogEntry> catalogue, std::string locale,
                        std::shared_ptr<QString> searchText, QWidget* parent);

  QLineEdit* field() const { return field_; }
  // The current results.
  std::vector<const TranslationCatalogEntry*> results() const;
  // The result tiles built so far (they are built as the list scrolls).
  std::vector<TranslationResultTile*> tiles() const;
  QLabel* countLine() const { return count_; }
  // The recent-searches block, hidden while it has nothing to show.
  QWidget* recentSearches() const { return recent_; }
  const std::optional<std::string>& expandedId() const { return expandedId_; }

  // Sets the field's text (as a chip or the clear button does) and searches.
  void setQuery(const QString& text);
  // As a tap on the result: records the search and opens the edit sheet.
  void openResult(std::size_t resultIndex);
  // As the result's chevron: shows or hides where it is used.
  void toggleExpanded(std::size_t resultIndex);

 private:
  void runSearch();
  // Builds the first `count` tiles anew.
  void rebuildTiles(std::size_t count);
  void appendTiles(std::size_t upTo);
  void rebuildRecentSearches();
  void updateCount();
  // Reads the view's own texts again (the user may have rewritten them).
  void refreshTexts();

  std::vector<TranslationCatalogEntry> catalogue_;
  std::string locale_;
  std::shared_ptr<QString> searchText_;
  std::vector<std::size_t> results_;
  std::optional<std::string> expandedId_;
  QLabel* intro_ = nullptr;
  QLineEdit* field_ = nullptr;
  QWidget* recent_ = nullptr;
  QLabel* count_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* listLayout_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  std::size_t built_ = 0;
  platform::ListenerHandle revisionListener_;
  platform::ListenerHandle historyListener_;
};

}  // namespace orvane::translation
