// The serial pages' choices: "Configure Serial Port" and its settings, on
// the page of the port given.

#include <algorithm>

#include "core/chip/serial_ports.h"
#include "core/choices/apply/choice_step.h"
#include "core/choices/pbp_clock.h"
#include "core/choices/serial_setup.h"
#include "core/text/ascii.h"

namespace pinforge::apply {

namespace {

using C = HeaderChoices;

// "the USART1 page (the first port)".
std::string PortText(const SerialPort& port, int number) {
    return std::string("the ") + SerialPageTitle(port.page) + " page (the " + (number == 1 ? "first" : "second") +
           " port)";
}

bool AllDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The page's settings after the rate: "9bit", "tx-only", ...; the message's
// end for a word that is none of them.
std::optional<std::string> ReadSettings(const std::vector<std::string>& parts, SerialPageOptions& page) {
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string word = ToLowerAscii(parts[i]);
        if (word == "9bit") page.nineBits = true;
        else if (word == "tx-only") page.receive = false;
        else if (word == "rx-only") page.transmit = false;
        else if (word == "clear-overrun") page.clearOverrun = true;
        else return "after the rate come 9bit, tx-only or rx-only, and clear-overrun";
    }
    if (!page.transmit && !page.receive) return "give tx-only or rx-only, not both";
    return std::nullopt;
}

class SerialApplier {
public:
    explicit SerialApplier(ChoiceStep& s) : s_(s), ports_(SerialPortsOf(s.profile)) {}

    Refusal Run() {
        for (std::size_t i = 0; i < s_.c.serial.size(); ++i)
            if (Refusal refusal = One(i)) return refusal;
        return std::nullopt;
    }

private:
    Refusal One(std::size_t index) {
        const std::string& choice = s_.c.serial[index];
        auto refuse = [&](const std::string& what) { return s_.Refuse(&C::serial, choice, what, index); };
        if (ports_.empty()) return refuse("the " + s_.Chip() + " has no hardware serial port");
        std::string rest = Trim(choice);
        int number = 1;
        if (const auto colon = rest.find(':'); colon != std::string::npos) {
            const std::string port = Trim(rest.substr(0, colon));
            if (port != "1" && port != "2") return refuse("the port is 1 or 2, as 2:9600");
            number = port[0] - '0';
            rest = rest.substr(colon + 1);
        }
        if (number > static_cast<int>(ports_.size()))
            return refuse("the " + s_.Chip() + " has one serial port; give 1: or no port");
        const SerialPort& port = ports_[number - 1];
        if (given_[port.page]) return refuse(PortText(port, number) + " is given twice");
        given_[port.page] = true;

        const std::vector<std::string> parts = SplitList(rest);
        SerialPageOptions page;
        page.configure = true;
        page.baudText = parts[0];
        if (!ParseBaudText(page.baudText))
            return refuse(AllDigits(page.baudText) && page.baudText.size() > 8
                              ? "the rate " + Echo(page.baudText) + " is out of range; give bits per second, as 9600"
                              : "give the baud rate in bits per second, as 9600 or 2:19200,9bit");
        if (auto problem = ReadSettings(parts, page)) return refuse(*problem);
        const PbpClock clock = PbpClockFor(s_.o);
        const SerialSetup setup = EvaluateSerialSetup(port, page, clock.hz);
        if (!setup.Ok()) {
            std::string message = setup.problem;
            if (!setup.nearest.empty()) message += "; the nearest rates that do: " + JoinRates(setup.nearest);
            if (!clock.fromOscSpeed)
                message += "; 4 MHz is PBP's default clock, " + s_.Name(&C::osc) + " gives another";
            return refuse(message);
        }
        s_.o.serial[port.page] = page;
        return std::nullopt;
    }

    ChoiceStep& s_;
    const std::vector<SerialPort> ports_;
    std::vector<bool> given_ = std::vector<bool>(kSerialPageCount, false);
};

}  // namespace

Refusal ApplySerialChoices(ChoiceStep& s) {
    if (s.c.serial.empty()) return std::nullopt;
    return SerialApplier(s).Run();
}

}  // namespace pinforge::apply
