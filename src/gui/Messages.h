#pragma once
// Every message the program shows goes through ShowMessage: a plain modal box
// titled "Pinforge" with an OK button. Tests install their own handler so that
// no test blocks and every message can be checked.

#include <QString>
#include <functional>

class QWidget;

namespace pinforge::gui {

using MessageHandler = std::function<void(const QString& text)>;

void ShowMessage(const QString& text, QWidget* parent = nullptr);
// Replaces the handler (an empty one restores the message box) and gives back
// the previous one.
MessageHandler SetMessageHandler(MessageHandler handler);

}  // namespace pinforge::gui
