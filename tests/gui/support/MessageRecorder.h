#pragma once
// Catches every message box the program would show, for as long as it lives,
// so that no test blocks and each message can be checked.

#include <QStringList>

#include "gui/Messages.h"

namespace pinforge::test {

class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    const QStringList& messages() const { return m_messages; }
    void clear() { m_messages.clear(); }

private:
    QStringList m_messages;
    pinforge::gui::MessageHandler m_previous;
};

}  // namespace pinforge::test
