#pragma once

#include <QPainter>
#include <QString>
#include <QWidget>
#include <functional>

namespace orvane::home {

// One row of the search sheet's lists: a 24-pixel picture, the title (up to
// 2 lines) and the detail lines under it (up to 4, dim). A click calls
// `onTap`. The picture is drawn by `paintIcon` in its square.
class SearchResultRow : public QWidget {
  Q_OBJECT

 public:
  using IconPainter = std::function<void(QPainter& painter, const QRectF& box, const QColor& colour)>;

  SearchResultRow(IconPainter paintIcon, QString title, QString detail, std::function<void()> onTap,
                  QWidget* parent = nullptr);

  const QString& title() const { return title_; }
  const QString& detail() const { return detail_; }
  // Taps the row as a click does.
  void tap();

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

  // A Material icon as a row picture.
  static IconPainter materialIcon(const char* name);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QRect titleRect(int width) const;
  QRect detailRect(int width, int titleHeight) const;
  int textHeight(const QString& text, const QFont& font, int width, int maxLines) const;

  IconPainter paintIcon_;
  QString title_;
  QString detail_;
  std::function<void()> onTap_;
  bool hovered_ = false;
};

}  // namespace orvane::home
