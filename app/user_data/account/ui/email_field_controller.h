#pragma once

#include <QColor>
#include <QLineEdit>
#include <optional>

namespace orvane::user_data {

// The e-mail input of the registration form: while suggestEmailCorrection
// has a correction for its text and the text holds an "@" before its last
// character, everything after the first "@" is underlined with a wavy line
// (1.5 thick) in the field's hint colour (the theme's error colour unless
// set).
class EmailFieldController : public QLineEdit {
 public:
  explicit EmailFieldController(QWidget* parent = nullptr);

  void setHintColor(const QColor& color);
  QColor hintColor() const;

  // Whether the underline is drawn for the current text.
  bool showsTypo() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QColor> hintColor_;
};

}  // namespace orvane::user_data
