#pragma once

#include <QWidget>
#include <functional>
#include <nlohmann/json.hpp>

class QHBoxLayout;

namespace orvane::aerospace {

// Closes the route `dialog` stands in with `result`, when it is still shown.
void closeSourceDialog(QWidget* dialog, nlohmann::json result);

// The source dialogs' action row: "action_cancel" (object name "cancel")
// closing `dialog` with null, and, when `onSave` is given, "action_save"
// (object name "save") running it; texts from the messages of `context`.
QHBoxLayout* sourceDialogActions(const QWidget* context, QWidget* dialog, std::function<void()> onSave = {});

}  // namespace orvane::aerospace
