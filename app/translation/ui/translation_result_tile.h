#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "translation/core/translation_catalog_entry.h"

namespace orvane::translation {

// One search result: the text as the application shows it in the locale
// (under its English text for other locales), with the state of its rewrite,
// on a card framed in the accent colour while a rewrite applies. The card
// opens the text; the chevron shows where the text is used.
class TranslationResultTile : public QWidget {
  Q_OBJECT

 public:
  TranslationResultTile(const TranslationCatalogEntry& entry, std::string locale, bool expanded,
                        std::function<void()> onTap, std::function<void()> onToggleExpanded, QWidget* parent);

  bool highlighted() const { return highlighted_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
  bool highlighted_ = false;
};

}  // namespace orvane::translation
