#pragma once

#include <QWidget>
#include <functional>

namespace orvane::user_data {

// The block builder's top bar: back, the title, "Edit source" and save,
// over a 1 px border line.
class ModelBuilderTopBar : public QWidget {
 public:
  ModelBuilderTopBar(std::function<void()> back, std::function<void()> editSource, std::function<void()> save,
                     QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The note above the recognised blocks in source mode, with "Convert to
// blocks".
class SourceModeBanner : public QWidget {
 public:
  SourceModeBanner(std::function<void()> convert, QWidget* parent = nullptr);
};

// The bottom panel of source mode in place of the palette: "Convert to
// blocks" and "Edit source" side by side.
class SourceModeActions : public QWidget {
 public:
  SourceModeActions(std::function<void()> editSource, std::function<void()> convert, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvane::user_data
