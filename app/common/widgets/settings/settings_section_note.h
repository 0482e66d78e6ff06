#pragma once

#include <QString>
#include <QWidget>

namespace orvane::common::inline widgets {

// The footnote of a settings section: dim text at 0.85 × base, line height
// 1.35, wrapped, padding 18, 10, 18, 12.
class SettingsSectionNote : public QWidget {
 public:
  explicit SettingsSectionNote(QString text, QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

}  // namespace orvane::common::widgets
