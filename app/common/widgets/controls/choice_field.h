#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "common/widgets/sheets/value_picker.h"
#include "platform/core/async.h"

class QLabel;

namespace orvane::common::inline widgets {

// The look of a ChoiceField: the label in secondary text (0.85 × base) over a
// bordered, rounded surfaceAlt box holding the value (1.15 × base, weight
// 600), its subtitle in secondary text when there is one, and an
// expand-more icon at the right. A tap anywhere on the box runs onTap.
class ChoiceFieldView : public QWidget {
 public:
  ChoiceFieldView(QString label, QWidget* parent = nullptr);
  void setValueText(const QString& text, const std::optional<QString>& subtitle);
  QString valueText() const;
  // The subtitle line (hidden when there is none).
  QLabel* subtitleLabel() const { return subtitle_; }
  QWidget* box() const { return box_; }
  std::function<void()> onTap;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void restyle();

  QLabel* label_;
  QWidget* box_;
  QLabel* value_;
  QLabel* subtitle_;
};

// The labelled chooser box of the tool pages: shows the value and opens the
// plain choice sheet of the options, titled with the label.
template <typename T>
class ChoiceField : public ChoiceFieldView {
 public:
  struct Params {
    QString label{};
    T value{};
    std::vector<T> options{};
    std::function<QString(const T&)> labelOf;
    std::function<void(const T&)> onSelected{};
    std::function<std::optional<QString>(const T&)> subtitleOf{};
  };
  explicit ChoiceField(Params params, QWidget* parent = nullptr)
      : ChoiceFieldView(params.label, parent), params_(std::move(params)) {
    show(params_.value);
    onTap = [this] { open(); };
  }
  // Shows `value` (the owner's answer to onSelected).
  void setValue(const T& value) {
    params_.value = value;
    show(value);
  }
  const T& value() const { return params_.value; }
  void open() {
    platform::runDetached(showValueChoiceSheet<T>(this, params_.value, params_.labelOf, params_.onSelected,
                                                  params_.label, params_.options, params_.subtitleOf));
  }

 private:
  void show(const T& value) {
    std::optional<QString> subtitle = params_.subtitleOf ? params_.subtitleOf(value) : std::nullopt;
    if (subtitle && subtitle->isEmpty()) subtitle.reset();
    setValueText(params_.labelOf(value), subtitle);
  }

  Params params_;
};

}  // namespace orvane::common::widgets
