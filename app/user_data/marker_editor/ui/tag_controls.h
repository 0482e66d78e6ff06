#pragma once

#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace orvane::user_data {

// A tag of the marker: a rounded chip filled with the accent at 14 % and
// bordered with it at 50 %, the text and a small cross (dimText) that calls
// `onRemove`; the text itself does nothing.
class TagChip : public QWidget {
 public:
  TagChip(const QString& tag, std::function<void()> onRemove, QWidget* parent = nullptr);
  QToolButton* removeButton() const { return remove_; }
  QString tag() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* text_ = nullptr;
  QToolButton* remove_ = nullptr;
};

// The entry of a new tag: a filled rounded field (surfaceAlt, no border
// line) with a leading plus, the hint "Add a tag", the shared clear control
// and, while the trimmed text is not empty, an accent check mark ("Add")
// that calls `onAdd`; so does Return. Every edit and a clear call `onChanged`.
class TagEntryField : public QLineEdit {
 public:
  TagEntryField(std::function<void()> onChanged, std::function<void()> onAdd, QWidget* parent = nullptr);
  // The check mark; hidden while the trimmed text is empty.
  QAction* checkAction() const { return add_; }

 private:
  QAction* add_ = nullptr;
};

// A suggested tag: a rounded chip bordered in the palette's border colour
// with a small plus and the text, both dimText; a tap anywhere calls `onTap`.
class TagSuggestionChip : public QWidget {
 public:
  TagSuggestionChip(const QString& tag, std::function<void()> onTap, QWidget* parent = nullptr);
  QString tag() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QLabel* text_ = nullptr;
  std::function<void()> onTap_;
};

}  // namespace orvane::user_data
