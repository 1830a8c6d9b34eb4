#include "gui/Messages.h"

#include <QApplication>
#include <QMessageBox>

namespace pinforge::gui {

namespace {
MessageHandler& CurrentHandler() {
    static MessageHandler handler;
    return handler;
}
}  // namespace

void ShowMessage(const QString& text, QWidget* parent) {
    if (const auto& handler = CurrentHandler()) {
        handler(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Pinforge"), text, QMessageBox::Ok, parent);
    box.exec();
}

MessageHandler SetMessageHandler(MessageHandler handler) {
    MessageHandler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}

}  // namespace pinforge::gui
