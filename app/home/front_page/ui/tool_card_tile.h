#pragma once

#include <QAbstractButton>
#include <string>

namespace orvane::home {

struct ToolCardEntry;

// A tool card's tile on the front page: its icon, title and description (when
// the card has one) on a rounded surface; a click opens the card's page.
class ToolCardTile : public QAbstractButton {
  Q_OBJECT

 public:
  explicit ToolCardTile(const ToolCardEntry& entry, QWidget* parent = nullptr);

  const std::string& cardId() const { return cardId_; }
  QString titleText() const { return title_; }
  QString subtitleText() const { return subtitle_; }
  QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  const ToolCardEntry& entry_;
  std::string cardId_;
  QString title_;
  QString subtitle_;
};

}  // namespace orvane::home
