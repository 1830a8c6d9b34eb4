#include "help_text.h"

#include <algorithm>
#include <memory>

namespace pinforge::cli {

std::string Wrap(const std::string& text, std::size_t width) {
    std::string out, line;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    return out + line;
}

std::string HelpFormatter::make_option_desc(const CLI::Option* option) const {
    const bool wrapped = std::find(wrapped_.begin(), wrapped_.end(), option) != wrapped_.end();
    return wrapped ? Wrap(option->get_description()) : option->get_description();
}

HelpFormatter& UseHelpFormatter(CLI::App& app) {
    auto formatter = std::make_shared<HelpFormatter>();
    app.formatter(formatter);
    return *formatter;
}

const char* const kDescription =
    "Writes to standard output the PBP set-up header that Pinforge's window\n"
    "writes on \"Configure\" for CHIP, with the same choices made in the window\n"
    "right after picking the chip: one statement a line, each ended by LF.\n"
    "\n"
    "Without choices the state is the window's after picking a chip: nothing\n"
    "ticked, \"4 MHz\", \"PBP Defines\", resolution \"8 bit\", sample time 50, the\n"
    "first item of every list, every pin of the Ports page unconfigured, Output\n"
    "and Low, the General page on show. Each choice below stands for a control\n"
    "of the window.\n";

const char* const kFooter =
    "\n"
    "Every choice is checked against what the window offers for the chip: a\n"
    "pull-up port without its box, a pin or port the Ports page does not show,\n"
    "an item that is not in a list, a resolution button the chip hides, or a\n"
    "choice whose control does nothing with the --adc style given, is refused\n"
    "with a message that says what the chip offers. On any error (a refused\n"
    "choice, an unknown chip, a chip database that cannot be read, a wrong\n"
    "option) the message goes to standard error, nothing goes to standard\n"
    "output, and the exit status is 2. Names and keywords may be given in any\n"
    "case; lists are comma-separated.\n"
    "\n"
    "Examples:\n"
    "  pinforge-header --list\n"
    "  pinforge-header --info 16F877A\n"
    "  pinforge-header 16F877A --osc 20 --port PORTB=out --pin PORTB.0=in \\\n"
    "      --pin PORTB.1=in --pin PORTB.2=in --pin PORTB.3=in --all-digital\n"
    "    DEFINE OSC 20\n"
    "    PORTB = %00000000\n"
    "    TRISB = %00001111\n"
    "    CMCON = 7\n"
    "    ADCON1 = 7\n"
    "  pinforge-header 16F877A --adc defines --adc-bits 10 --adc-clock 010\n"
    "  pinforge-header 16F887 --adc registers --analog AN0,AN2 --adc-on on\n"
    "  pinforge-header 12F675 --pullups GPIO=enabled --pin GPIO.5=in \\\n"
    "      --pin GPIO.0=out,high\n"
    "  pinforge-header 18F46K22 --osc 16 --serial 1:115200 --serial 2:9600,tx-only\n"
    "  pinforge-header --db my/Pinforge_CONFIGs.txt 18F452 --bootloader\n"
    "  pinforge-header 16F877A --osc 20 --all-digital --save-setup board.txt\n"
    "  pinforge-header --setup board.txt\n"
    "  pinforge-header --setup board.txt --bootloader\n"
    "  pinforge-header --config-list 16F877A\n"
    "  pinforge-header 16F877A --osc 20 --config FOSC=HS WDTE=OFF LVP=OFF\n"
    "    #CONFIG\n"
    "        __config _FOSC_HS & _WDTE_OFF & _PWRTE_OFF & _BOREN_ON & _LVP_OFF & ...\n"
    "    #ENDCONFIG\n"
    "    DEFINE OSC 20\n";

}  // namespace pinforge::cli
