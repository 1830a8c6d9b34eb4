// The Ports page's choices: whole ports, then single pins, written into the
// port store as the page saves its rows.

#include <algorithm>

#include "core/choices/apply/choice_step.h"
#include "core/text/ascii.h"

namespace pinforge::apply {

namespace {

using C = HeaderChoices;

struct PinSetting {
    bool input = false;
    bool high = false;
};

// "in", "out", "in,high", ...; false for anything else.
bool ParseSetting(const std::string& text, PinSetting& setting) {
    const std::vector<std::string> parts = SplitList(ToLowerAscii(text));
    if (parts.empty() || parts.size() > 2) return false;
    if (parts[0] != "in" && parts[0] != "out") return false;
    setting.input = parts[0] == "in";
    if (parts.size() == 2) {
        if (parts[1] != "high" && parts[1] != "low") return false;
        setting.high = parts[1] == "high";
    }
    return true;
}

constexpr const char* kSettingHint = "give in or out, optionally followed by ,high or ,low (in,high)";

class PortApplier {
public:
    explicit PortApplier(ChoiceStep& s) : s_(s) {}

    Refusal Run() {
        for (std::size_t i = 0; i < s_.c.ports.size(); ++i)
            if (Refusal refusal = Port(i)) return refusal;
        for (std::size_t i = 0; i < s_.c.pins.size(); ++i)
            if (Refusal refusal = Pin(i)) return refusal;
        return std::nullopt;
    }

private:
    // "PORTB.3=in" into its name, upper case, and its setting.
    static bool Split(const std::string& choice, std::string& name, std::string& setting) {
        const auto eq = choice.find('=');
        if (eq == std::string::npos) return false;
        name = ToUpperAscii(Trim(choice.substr(0, eq)));
        setting = choice.substr(eq + 1);
        return true;
    }

    // The port named `name` if it has a tab on the Ports page; else the
    // message's end.
    std::optional<std::string> FindPort(const std::string& name, int& port) const {
        const auto& tabs = s_.offer.portTabs;
        const auto id = PortIdFromCaption(name);
        if (std::find(tabs.begin(), tabs.end(), name) == tabs.end() || !id)
            return "the " + s_.Chip() + " has no port " + Echo(name) + " on its Ports page; " +
                   (tabs.empty() ? "it has no ports" : "it offers " + Join(tabs));
        port = *id;
        return std::nullopt;
    }

    std::vector<std::string> PinsOf(int port) const {
        std::vector<std::string> pins;
        for (int n = 0; n < kPinsPerPort; ++n)
            if (s_.profile.PortPins[port][n]) pins.push_back(std::string(PortName(port)) + "." + std::to_string(n));
        return pins;
    }

    // Ticks the rows of `pins` and sets their buttons, then saves the port's
    // rows as the Ports page does on leaving the tab. An input-only pin's row
    // offers Input only.
    void SetPins(int port, const std::vector<int>& pins, PinSetting setting) {
        const char* caption = PortName(port);
        PortRows rows = *LoadPortRows(s_.ports, caption);
        for (int n = 0; n < kPinsPerPort; ++n) rows[n].tickVisible = s_.profile.PortPins[port][n];
        for (int n : pins) {
            rows[n].ticked = true;
            rows[n].input = setting.input || s_.profile.InputOnlyPins[port][n];
            rows[n].high = setting.high;
        }
        SavePortRows(s_.ports, caption, rows);
    }

    Refusal Port(std::size_t index) {
        const std::string& choice = s_.c.ports[index];
        auto refuse = [&](const std::string& what) { return s_.Refuse(&C::ports, choice, what, index); };
        std::string name, text;
        PinSetting setting;
        int port = 0;
        if (!Split(choice, name, text)) return refuse("give NAME=in|out[,high|low], as PORTB=out");
        if (auto problem = FindPort(name, port)) return refuse(*problem);
        if (!ParseSetting(text, setting)) return refuse(kSettingHint);
        std::vector<int> pins;
        for (int n = 0; n < kPinsPerPort; ++n)
            if (s_.profile.PortPins[port][n]) pins.push_back(n);
        SetPins(port, pins, setting);
        return std::nullopt;
    }

    Refusal Pin(std::size_t index) {
        const std::string& choice = s_.c.pins[index];
        auto refuse = [&](const std::string& what) { return s_.Refuse(&C::pins, choice, what, index); };
        std::string name, text;
        PinSetting setting;
        int port = 0;
        if (!Split(choice, name, text)) return refuse("give NAME=in|out[,high|low], as PORTB.3=in");
        const auto dot = name.rfind('.');
        if (dot == std::string::npos)
            return refuse("name one pin as the Ports page does, as PORTB.3 (" + s_.Name(&C::ports) +
                          " sets a whole port)");
        if (auto problem = FindPort(name.substr(0, dot), port)) return refuse(*problem);
        const std::string digit = name.substr(dot + 1);
        if (digit.size() != 1 || digit[0] < '0' || digit[0] > '7' || !s_.profile.PortPins[port][digit[0] - '0'])
            return refuse("the " + s_.Chip() + " has no pin " + Echo(name) + "; " + PortName(port) + " offers " +
                          (PinsOf(port).empty() ? std::string("no pins") : Join(PinsOf(port))));
        if (!ParseSetting(text, setting)) return refuse(kSettingHint);
        if (!setting.input && s_.profile.InputOnlyPins[port][digit[0] - '0'])
            return refuse("pin " + name + " of the " + s_.Chip() + " can only be an input (" + kInputOnlyReason +
                          "); give " + name + "=in");
        SetPins(port, {digit[0] - '0'}, setting);
        return std::nullopt;
    }

    ChoiceStep& s_;
};

}  // namespace

Refusal ApplyPortChoices(ChoiceStep& s) { return PortApplier(s).Run(); }

}  // namespace pinforge::apply
