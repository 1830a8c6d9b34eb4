#include "core/setup/setup_keys.h"

namespace pinforge::setup {

namespace {

using Kind = SetupKey::Kind;

SetupKey Flag(const char* name, bool HeaderChoices::*field) { return {name, Kind::Flag, "", field}; }
SetupKey Single(const char* name, std::optional<std::string> HeaderChoices::*field, const char* example) {
    return {name, Kind::Single, example, nullptr, field};
}
SetupKey Repeated(const char* name, std::vector<std::string> HeaderChoices::*field, const char* example) {
    return {name, Kind::Repeated, example, nullptr, nullptr, field};
}

bool SameName(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        const char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (c != b[i]) return false;
    }
    return i == a.size() && !b[i];
}

}  // namespace

const std::vector<SetupKey>& SetupKeys() {
    // The pages' order: General, Ports, ADC and Comparator, the serial pages,
    // Config. Pins come after whole ports, as the command line applies them.
    static const std::vector<SetupKey> keys = {
        Single("osc", &HeaderChoices::osc, "20"),
        Flag("internal", &HeaderChoices::internal),
        Flag("bootloader", &HeaderChoices::bootloader),
        Repeated("pullups", &HeaderChoices::pullups, "PORTB = enabled"),
        Single("latches", &HeaderChoices::latches, "RB0,RB1"),
        Repeated("port", &HeaderChoices::ports, "PORTB = out,low"),
        Repeated("pin", &HeaderChoices::pins, "PORTB.3 = in,low"),
        Flag("all-digital", &HeaderChoices::allDigital),
        Flag("comparators-off", &HeaderChoices::comparatorsOff),
        Single("adc", &HeaderChoices::adc, "defines"),
        Single("adc-bits", &HeaderChoices::adcBits, "10"),
        Single("adc-clock", &HeaderChoices::adcClock, "011"),
        Single("adc-sample", &HeaderChoices::adcSample, "50"),
        Single("analog", &HeaderChoices::analog, "AN0,AN3"),
        Single("adc-config", &HeaderChoices::adcConfig, "0110"),
        Single("channel", &HeaderChoices::channel, "101"),
        Single("clock-code", &HeaderChoices::clockCode, "011"),
        Single("adc-on", &HeaderChoices::adcOn, "on"),
        Single("justify", &HeaderChoices::justify, "right"),
        Flag("no-merge", &HeaderChoices::noMerge),
        Repeated("serial", &HeaderChoices::serial, "1:9600,clear-overrun"),
        Flag("config", &HeaderChoices::config),
        Repeated("config-setting", &HeaderChoices::configSettings, "FOSC = HS"),
    };
    return keys;
}

const SetupKey* FindSetupKey(const std::string& name) {
    for (const SetupKey& key : SetupKeys())
        if (SameName(name, key.name)) return &key;
    return nullptr;
}

void AddChoice(const SetupKey& key, const std::string& value, HeaderChoices& choices) {
    switch (key.kind) {
        case Kind::Flag: choices.*key.flag = true; break;
        case Kind::Single: choices.*key.single = value; break;
        case Kind::Repeated: (choices.*key.repeated).push_back(value); break;
    }
}

}  // namespace pinforge::setup
