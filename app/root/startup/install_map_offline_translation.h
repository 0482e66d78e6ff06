#pragma once

class QWidget;

namespace orvane::map {
class OfflineEngineHost;
}

namespace orvane::root {

// The hidden host of the offline engine's page, a child of `root`; it asks
// for model downloads with the download dialog, naming the languages in the
// interface language.
map::OfflineEngineHost* createOfflineEngineHost(QWidget* root);

}  // namespace orvane::root
