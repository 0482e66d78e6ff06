#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>

class QWidget;

namespace orvane::home {

// Puts the PNG picture on the clipboard as an image through the host's
// pasteboard channel ("writeImage"); any failure is logged ("copy image
// failed: ...") and answers false.
QCoro::Task<bool> copyImageToClipboard(QByteArray pngBytes);

// The view drawn at pixel ratio 3, as PNG bytes. Throws std::runtime_error
// when the picture cannot be made.
QByteArray captureBoundaryPng(QWidget* boundary);

// Saves the view's picture in the save panel as "Orvane <now in ms>.png",
// with the usual saved confirmation; failures reach the caller.
QCoro::Task<> saveViewPicture(QWidget* boundary);

}  // namespace orvane::home
