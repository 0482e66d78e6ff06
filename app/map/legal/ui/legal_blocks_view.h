#pragma once

#include <QWidget>
#include <vector>

#include "map/legal/core/legal_blocks.h"
#include "map/legal/ui/legal_text_view.h"

class QVBoxLayout;

namespace orvane::map {

// The look the blocks take from the page: the base text size, the palette's
// colours and the application's font family.
struct LegalBlockLook {
  double baseSize = 14;
  QColor text{};
  QColor dimText{};
  QColor accent{};
  QColor surface{};
  QColor border{};
  QColor background{};  // the page's, behind transparent table rows
  QString fontFamily{};
};

// A column of a legal document's blocks at full width: headings, paragraphs,
// lists, tables, rules and callout boxes with their spacing.
class LegalBlocksView : public QWidget {
 public:
  LegalBlocksView(const std::vector<LegalBlock>& blocks, const LegalBlockLook& look, QWidget* parent = nullptr);
};

// A table of inline cells with border lines, the header rows on the surface colour.
class LegalTableView : public QWidget {
 public:
  LegalTableView(const LegalBlock& table, const LegalBlockLook& look, QWidget* parent = nullptr);

  int rowCount() const { return rows_; }
  int columnCount() const { return columns_; }
  // The text view of a cell.
  LegalTextView* cell(int row, int column) const;
  bool isHeaderRow(int row) const { return headers_[static_cast<std::size_t>(row)]; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int rows_ = 0;
  int columns_ = 0;
  std::vector<bool> headers_;
  std::vector<LegalTextView*> cells_;
  QColor surface_;
  QColor border_;
  QColor background_;
};

// A callout: the blocks in a surface-coloured box with rounded corners, a
// thick accent line on its left and thin border lines elsewhere.
class LegalCalloutBox : public QWidget {
 public:
  LegalCalloutBox(const std::vector<LegalBlock>& blocks, const LegalBlockLook& look, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor surface_;
  QColor accent_;
  QColor border_;
};

}  // namespace orvane::map
