#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "platform/core/listener_handle.h"

class QComboBox;
class QLineEdit;

namespace orvane::map {

// How Google tiles are reached, on the card of the Google tiles: the
// detected default, the international host, the China mirror, or a custom
// mirror host the user types. The card gives the trimmed custom host and
// two callbacks: edits of the custom field go to `onEdit`, a non-custom
// choice sends the emptied field to `onReset`.
class MirrorChooser : public QWidget {
 public:
  static constexpr const char* kDefault = "__default__";
  static constexpr const char* kInternational = "__international__";
  static constexpr const char* kChina = "__china__";
  static constexpr const char* kCustom = "__custom__";

  MirrorChooser(QString customHost, std::function<void(QString)> onEdit, std::function<void(QString)> onReset,
                QWidget* parent = nullptr);

  // The card's new custom host after a rebuild: replaces the field's text
  // (selection cleared) only when it changed and the field does not already
  // hold it.
  void setCustomHost(const QString& customHost);

  // The value of the chosen entry, and a choice as the menu makes it.
  QString selectedValue() const;
  void choose(const QString& value);
  bool customFieldShown() const;
  QComboBox* dropDown() const { return dropDown_; }
  QLineEdit* customField() const { return field_; }

 private:
  void refresh();

  QString input_;
  std::function<void(QString)> onEdit_;
  std::function<void(QString)> onReset_;
  bool customShown_ = false;
  QComboBox* dropDown_ = nullptr;
  QLineEdit* field_ = nullptr;
  platform::ListenerHandle modeListener_;
  platform::ListenerHandle detectedListener_;
};

}  // namespace orvane::map
