#pragma once

#include <QWidget>
#include <functional>

namespace orvane::home {

class GrabBar;

// A tools page's header middle: its title element, a 10 px gap and a grab bar
// filling the rest. When the title would get no room (less than 28 px in
// all) only the bar shows. A tap on the title runs `action`.
class TitledToolHeader : public QWidget {
 public:
  TitledToolHeader(QWidget* title, GrabBar* bar, std::function<void()> action, QWidget* parent = nullptr);

  QWidget* title() const { return title_; }
  GrabBar* bar() const { return bar_; }
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void layOut();

  QWidget* title_;
  GrabBar* bar_;
  std::function<void()> action_;
};

// A title text of at most two lines, elided at the end of the second.
class HeaderTitleText : public QWidget {
 public:
  static constexpr int kMaxLines = 2;

  explicit HeaderTitleText(QString text, QWidget* parent = nullptr);
  const QString& text() const { return text_; }
  // The lines shown at `width`, the last elided where the text goes on.
  QStringList shownLines(int width) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

}  // namespace orvane::home
