#pragma once

#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace orvane::map {

class OfflineEngineHost;

// The name of a catalogue language code ("zh-Hant") as `context` shows it.
using LanguageNamer = std::function<QString(const QWidget* context, const std::string& code)>;

// The hidden host of the offline engine's page, a child of `root`, whose
// views follow the engine's switch; it asks for model downloads with the
// download dialog, naming the languages with `languageName`.
OfflineEngineHost* createOfflineEngineHost(QWidget* root, LanguageNamer languageName);

}  // namespace orvane::map
