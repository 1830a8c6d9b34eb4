#include "support/MessageRecorder.h"

namespace pinforge::test {

MessageRecorder::MessageRecorder()
    : m_previous(pinforge::gui::SetMessageHandler([this](const QString& text) { m_messages << text; })) {}

MessageRecorder::~MessageRecorder() { pinforge::gui::SetMessageHandler(std::move(m_previous)); }

}  // namespace pinforge::test
