#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "map/legal/core/html_document.h"

class QLabel;
class QScrollArea;
class QStackedLayout;

namespace orvane::map {

class LegalBlocksView;
class LegalDocumentErrorView;

// The route name of the legal document page.
inline constexpr const char* kLegalDocumentPageRoute = "LegalDocumentPage";

// What the page shows: a load running, a failed load, or the document's part
// to show with the title found in it.
struct LegalDocumentPageState {
  bool loading = false;
  bool failed = false;
  std::shared_ptr<const HtmlNode> document{};  // keeps documentRoot alive
  const HtmlNode* documentRoot = nullptr;
  std::optional<std::string> documentTitle{};
};

// A full-screen page showing an HTML document of the application's assets
// (`assetPath` below ":/", "privacy/privacy_viviz.html") with the
// application's own text styles, under a title bar with the configured
// title, else the document's, else "privacy_title". The document loads when
// the page is made; a failure shows the error view, whose button loads again.
class LegalDocumentPage : public QWidget {
  Q_OBJECT

 public:
  LegalDocumentPage(std::string assetPath, std::optional<std::string> title = std::nullopt, QWidget* parent = nullptr);
  ~LegalDocumentPage() override;

  const LegalDocumentPageState& state() const { return state_; }
  const std::string& assetPath() const { return assetPath_; }
  QString titleText() const;
  QLabel* titleLabel() const { return title_; }
  // The shown blocks, or null while loading or failed.
  LegalBlocksView* blocksView() const { return blocks_; }
  LegalDocumentErrorView* errorView() const { return error_; }

  // Reads and parses the asset off the UI loop and shows it (see the class
  // comment). A result that arrives after the page is gone is dropped.
  QCoro::Task<> loadLegalDocument();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void rebuild();
  // The title and the error view's texts, once messages are reachable.
  void refreshTexts();

  std::string assetPath_;
  std::optional<std::string> configuredTitle_;
  LegalDocumentPageState state_;
  int generation_ = 0;
  QLabel* title_ = nullptr;
  QWidget* titleBar_ = nullptr;
  QWidget* backButton_ = nullptr;
  QStackedLayout* body_ = nullptr;
  QWidget* spinner_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  LegalBlocksView* blocks_ = nullptr;
  LegalDocumentErrorView* error_ = nullptr;
};

}  // namespace orvane::map
