#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace orvane::common::inline widgets {

// One option of a choice sheet as written: a short leading text (a code, a
// value; empty for none), the label and the lines under it (empty for none;
// "\n" between lines).
struct ChoiceRow {
  QString leading;
  QString label;
  QString subtitle;
  // A Material icon before the label, in `iconColour` (invalid: the secondary
  // text colour); none when empty.
  QString icon{};
  QColor iconColour{};
  // A plan priority (1..3) shown as its star badge after the label; 0: none.
  int priorityBadge = 0;
};

// Presents a sheet's content in another way than the standard sheet: given the
// context and a builder of the content, completes when that view closes.
using ChoicePresenter =
    std::function<QCoro::Task<nlohmann::json>(const QWidget* context, std::function<QWidget*()> buildContent)>;

// The optional choices of a choice sheet.
struct ChoiceSheetStyle {
  bool dragHandle = false;       // shows the drag handle and hides the corner close button
  bool hideCloseButton = false;  // hides the corner close button without a drag handle
  double heightFactor = 0.8;     // the sheet's maximum height, as a fraction of the window's
  bool alwaysShowThumb = false;  // the list's scroll thumb shows at all times
  ChoicePresenter presenter{};   // when given, presents the content instead of the sheet
};

// The list of a choice sheet: rows painted as they scroll into view, the
// selected one marked in accent with a filled check; a click on a row calls
// onChoose with its index. Centres the selected row once it has a size.
class ChoiceListView : public QAbstractScrollArea {
 public:
  static constexpr int kPadX = 20;
  static constexpr int kPadY = 13;
  static constexpr int kLeadingMinWidth = 44;
  static constexpr int kGap = 12;
  static constexpr int kMarkBox = 32;
  static constexpr int kRowIcon = 22;
  static constexpr int kBadgeStar = 14;
  static constexpr int kMarkIcon = 22;

  ChoiceListView(std::vector<ChoiceRow> rows, std::optional<int> selected, std::function<void(int)> onChoose,
                 QWidget* parent = nullptr);

  int rowCount() const { return static_cast<int>(rows_.size()); }
  // The marked row; none when the selection is not among the rows.
  std::optional<int> selectedIndex() const { return selected_; }
  const ChoiceRow& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
  // Replaces the lines under row `index`'s label; the rows below move.
  void setSubtitle(int index, QString subtitle);
  // Top of row `index` in the list's content, and its height, logical pixels.
  int rowTop(int index) const { return tops_[static_cast<std::size_t>(index)]; }
  int rowHeight(int index) const { return rowTop(index + 1) - rowTop(index); }
  int contentHeight() const { return tops_.back(); }
  int scrollOffset() const;
  // The rows painted by the last paint (first and one past the last).
  std::pair<int, int> paintedRows() const { return painted_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  int rowAt(int y) const;
  void measure();
  void revealSelected();

  std::vector<ChoiceRow> rows_;
  std::optional<int> selected_;
  std::function<void(int)> onChoose_;
  std::vector<int> tops_;
  int hovered_ = -1;
  int pressed_ = -1;
  bool revealed_ = false;
  std::pair<int, int> painted_{0, 0};
};

// Opens the single-choice sheet over `rows`, `selected` marked and centred in
// view; choosing a row closes the sheet, then calls onChoose with its index.
// Completes when the sheet closes.
QCoro::Task<nlohmann::json> showChoiceSheetRows(const QWidget* context, std::optional<int> selected,
                                                std::vector<ChoiceRow> rows, std::function<void(int)> onChoose,
                                                const QString& title, ChoiceSheetStyle style = {});

// How a choice sheet writes options of type T: the label, and optionally the
// leading text and the second line.
template <typename T>
struct ChoiceText {
  std::function<QString(const T&)> labelOf;
  std::function<QString(const T&)> leadingOf{};
  std::function<QString(const T&)> subtitleOf{};
};

// The application's single-choice picker over any option type: `selected` is
// found among `options` by ==; the sheet knows nothing else of T.
template <typename T>
QCoro::Task<nlohmann::json> showChoiceSheet(const QWidget* context, const T& selected, ChoiceText<T> text,
                                            std::function<void(const T&)> onChoose, const QString& title,
                                            std::vector<T> options, ChoiceSheetStyle style = {}) {
  std::vector<ChoiceRow> rows;
  std::optional<int> selectedIndex;
  rows.reserve(options.size());
  for (std::size_t i = 0; i < options.size(); ++i) {
    const T& option = options[i];
    rows.push_back({text.leadingOf ? text.leadingOf(option) : QString(), text.labelOf(option),
                    text.subtitleOf ? text.subtitleOf(option) : QString()});
    if (!selectedIndex && option == selected) selectedIndex = static_cast<int>(i);
  }
  auto choose = [options = std::move(options), onChoose = std::move(onChoose)](int index) {
    if (onChoose) onChoose(options[static_cast<std::size_t>(index)]);
  };
  return showChoiceSheetRows(context, selectedIndex, std::move(rows), std::move(choose), title, std::move(style));
}

}  // namespace orvane::common::widgets
