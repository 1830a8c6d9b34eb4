#include "core/choices/choice_message.h"

#include "core/text/ascii.h"

namespace pinforge {

std::string ChoiceName(const Choice& choice, ChoiceSource source) {
    if (source == ChoiceSource::SetupFile) return choice.key;
    return std::string("--") + (choice.carrier ? choice.carrier : choice.key);
}

std::string ChoiceSaid(const Choice& choice, const std::string& value, ChoiceSource source) {
    if (choice.kind == ChoiceKind::Flag) return ChoiceName(choice, source) + ": ";
    return ChoiceName(choice, source) + " " + Echo(value) + ": ";
}

}  // namespace pinforge
