// The serial registers the importer declares: the baud control with BRG16
// and the high divisor byte, which has no bit section, once per port, by the
// port's name.

#include "core/importer/builder_sources.h"
#include "core/importer/include_file.h"

#include "test_include_text.h"
#include "test_support.h"

using namespace pinforge;
using namespace pinforge::test;

namespace test_importer_serial {

const std::vector<std::string> kBaudcon = {"ABDOVF", "RCIDL", "DTRXP", "CKTXP", "BRG16", "-", "WUE", "ABDEN"};

// After p18f46k22.inc: the first port's registers under two or three names
// (BAUDCON, BAUDCON1, BAUDCTL; SPBRGH, SPBRGH1), optionally a second port.
std::vector<DeviceRegister> Declared(bool secondPort, bool highByte = true) {
    std::string text = ";----- Register Files -----------------------------------------------------\r\n";
    if (secondPort) text += Equ("BAUDCON2", 0xF70) + Equ("SPBRGH2", 0xF76) + Equ("TXSTA2", 0xF72);
    text += Equ("TXSTA", 0xFAC) + Equ("TXSTA1", 0xFAC);
    if (highByte) text += Equ("SPBRGH", 0xFB0) + Equ("SPBRGH1", 0xFB0);
    text += Equ("BAUDCON", 0xFB8) + Equ("BAUDCON1", 0xFB8) + Equ("BAUDCTL", 0xFB8);
    if (secondPort) text += Bits("BAUDCON2", kBaudcon) + Bits("TXSTA2", kTxsta);
    text += Bits("TXSTA", kTxsta) + Bits("TXSTA1", kTxsta);
    for (const char* reg : {"BAUDCON", "BAUDCON1", "BAUDCTL"}) text += Bits(reg, kBaudcon);
    TempDir dir;
    const IncludeFile include = ReadIncludeFile(dir.write("p18f99k99.inc", text + "\r\n;=====\r\n"));
    EXPECT_FALSE(include.error);
    return DeviceRegisters(include);
}

std::vector<std::string> Names(const std::vector<DeviceRegister>& registers) {
    std::vector<std::string> names;
    for (const auto& reg : registers) names.push_back(reg.name);
    return names;
}

TEST(ImporterSerial, BaudRegistersOncePerPortByThePortsName) {
    const auto one = Declared(false);
    EXPECT_EQ(Names(one), (std::vector<std::string>{"TXSTA", "BAUDCON", "SPBRGH"}));
    // The high byte has no bits of its own to name.
    EXPECT_EQ(one.back().bits, (RegisterBitNames{"-", "-", "-", "-", "-", "-", "-", "-"}));
    ASSERT_TRUE(one.back().address);
    EXPECT_EQ(*one.back().address, 0xFB0u);

    // With a second port the first one's registers keep their number.
    EXPECT_EQ(Names(Declared(true)),
              (std::vector<std::string>{"BAUDCON2", "TXSTA2", "TXSTA1", "BAUDCON1", "SPBRGH1", "SPBRGH2"}));

    // A USART without the 16-bit generator lists no high byte.
    EXPECT_EQ(Names(Declared(false, false)), (std::vector<std::string>{"TXSTA", "BAUDCON"}));
}

}  // namespace test_importer_serial
