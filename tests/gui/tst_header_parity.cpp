// The same header from the window and from pinforge-header: each scenario is
// clicked in the main window right after picking the chip, and given to the
// tool as choices; both must write exactly the expected lines.

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "support/BuildPaths.h"
#include "support/Controls.h"
#include "support/FixtureRecords.h"
#include "support/MainWindowFixture.h"
#include "support/MessageRecorder.h"
#include "support/ProgramFolder.h"
#include "support/UserWindow.h"

using namespace pinforge::test;

namespace {

// After gputils' p16f887.inc: the ANS0..ANS13 check list, four clock items,
// CHS3..CHS0, ADFM, WPUB latches and nRBPU.
const QString kRecord16F887 = QStringLiteral(
    "PIC_NAME:\t16F887\nMAX_MHZ:\t20\nCODE_SPACE:\t14336\nEEPROM_BYTES:\t256\nRAM_BYTES:\t368\n"
    "I/O_PINS:\t36\nADC_PINS:\t14\nADC_BITS:\t10\nCOMPARATORS:\t2\nHARDWARE_PWM:\t2\n"
    "PORTA:\tRA7\tRA6\tRA5\tRA4\tRA3\tRA2\tRA1\tRA0\t\n"
    "PORTB:\tRB7\tRB6\tRB5\tRB4\tRB3\tRB2\tRB1\tRB0\t\n"
    "PORTE:\t-\t-\t-\t-\tRE3\tRE2\tRE1\tRE0\t\n"
    "ADCON0:\tADCS1\tADCS0\tCHS3\tCHS2\tCHS1\tCHS0\tGO_DONE\tADON\t\n"
    "ADCON1:\tADFM\t-\tVCFG1\tVCFG0\t-\t-\t-\t-\t\n"
    "OPTION_REG:\tnRBPU\tINTEDG\tT0CS\tT0SE\tPSA\tPS2\tPS1\tPS0\t\n"
    "WPUB:\tWPUB7\tWPUB6\tWPUB5\tWPUB4\tWPUB3\tWPUB2\tWPUB1\tWPUB0\t\n"
    "CM1CON0:\tC1ON\tC1OUT\tC1OE\tC1POL\t-\tC1R\tC1CH1\tC1CH0\t\n"
    "CM2CON0:\tC2ON\tC2OUT\tC2OE\tC2POL\t-\tC2R\tC2CH1\tC2CH0\t\n"
    "ANSEL:\tANS7\tANS6\tANS5\tANS4\tANS3\tANS2\tANS1\tANS0\t\n"
    "ANSELH:\t-\t-\tANS13\tANS12\tANS11\tANS10\tANS9\tANS8\t\n"
    "<END>\n");

// After p12f675.inc: GPIO only, active-low nGPPU, ANSEL with ADC clock bits.
const QString kRecord12F675 = QStringLiteral(
    "PIC_NAME:\t12F675\nMAX_MHZ:\t20\nCODE_SPACE:\t1792\nEEPROM_BYTES:\t128\nRAM_BYTES:\t64\n"
    "I/O_PINS:\t6\nADC_PINS:\t4\nADC_BITS:\t10\nCOMPARATORS:\t1\nHARDWARE_PWM:\t0\n"
    "GPIO:\t-\t-\tGP5\tGP4\tGP3\tGP2\tGP1\tGP0\t\n"
    "CMCON:\t-\tCOUT\t-\tCINV\tCIS\tCM2\tCM1\tCM0\t\n"
    "ADCON0:\tADFM\tVCFG\t-\t-\tCHS1\tCHS0\tGO_DONE\tADON\t\n"
    "OPTION_REG:\tnGPPU\tINTEDG\tT0CS\tT0SE\tPSA\tPS2\tPS1\tPS0\t\n"
    "ANSEL:\t-\tADCS2\tADCS1\tADCS0\tANS3\tANS2\tANS1\tANS0\t\n"
    "INPUT_ONLY:\tGP3\t\n"
    "<END>\n");

// After p16f1827.inc: per-port analog selects, comparators in CMxCON0,
// latches WPUA5 and WPUB0..7, no port-wide pull-up bit.
const QString kRecord16F1827 = QStringLiteral(
    "PIC_NAME:\t16F1827\nMAX_MHZ:\t32\nCODE_SPACE:\t7168\nEEPROM_BYTES:\t256\nRAM_BYTES:\t384\n"
    "I/O_PINS:\t16\nADC_PINS:\t12\nADC_BITS:\t10\nCOMPARATORS:\t2\nHARDWARE_PWM:\t4\n"
    "PORTA:\tRA7\tRA6\tRA5\tRA4\tRA3\tRA2\tRA1\tRA0\t\n"
    "PORTB:\tRB7\tRB6\tRB5\tRB4\tRB3\tRB2\tRB1\tRB0\t\n"
    "OPTION_REG:\tnWPUEN\tINTEDG\tTMR0CS\tTMR0SE\tPSA\tPS2\tPS1\tPS0\t\n"
    "ADCON0:\t-\tCHS4\tCHS3\tCHS2\tCHS1\tCHS0\tGO_DONE\tADON\t\n"
    "ADCON1:\tADFM\tADCS2\tADCS1\tADCS0\t-\tADNREF\tADPREF1\tADPREF0\t\n"
    "CM1CON0:\tC1ON\tC1OUT\tC1OE\tC1POL\t-\tC1SP\tC1HYS\tC1SYNC\t\n"
    "CM2CON0:\tC2ON\tC2OUT\tC2OE\tC2POL\t-\tC2SP\tC2HYS\tC2SYNC\t\n"
    "ANSELA:\t-\t-\t-\tANSA4\tANSA3\tANSA2\tANSA1\tANSA0\t\n"
    "ANSELB:\tANSB7\tANSB6\tANSB5\tANSB4\tANSB3\tANSB2\tANSB1\t-\t\n"
    "WPUA:\t-\t-\tWPUA5\t-\t-\t-\t-\t-\t\n"
    "WPUB:\tWPUB7\tWPUB6\tWPUB5\tWPUB4\tWPUB3\tWPUB2\tWPUB1\tWPUB0\t\n"
    "OSCCON:\tSPLLEN\tIRCF3\tIRCF2\tIRCF1\tIRCF0\t-\tSCS1\tSCS0\t\n"
    "<END>\n");

// After p18f67j50.inc: ANCON0/ANCON1 of PCFG bits behind ADSHR, comparators
// in CMxCON, nRBPU in INTCON2, two EUSARTs with BRG16 and SPBRGHn.
const QString kRecord18F67J50 = QStringLiteral(
    "PIC_NAME:\t18F67J50\nMAX_MHZ:\t48\nCODE_SPACE:\t131072\nEEPROM_BYTES:\t0\nRAM_BYTES:\t3904\n"
    "I/O_PINS:\t49\nADC_PINS:\t8\nADC_BITS:\t10\nCOMPARATORS:\t2\nHARDWARE_PWM:\t2\n"
    "PORTA:\tRA7\tRA6\tRA5\tRA4\tRA3\tRA2\tRA1\tRA0\t\n"
    "PORTB:\tRB7\tRB6\tRB5\tRB4\tRB3\tRB2\tRB1\tRB0\t\n"
    "WDTCON:\tREGSLP\tLVDSTAT\t-\tADSHR\t-\t-\t-\tSWDTEN\t\n"
    "ADCON1:\tADFM\tADCAL\tACQT2\tACQT1\tACQT0\tADCS2\tADCS1\tADCS0\t\n"
    "ANCON0:\tPCFG7\t-\t-\tPCFG4\tPCFG3\tPCFG2\tPCFG1\tPCFG0\t\n"
    "ADCON0:\tVCFG1\tVCFG0\tCHS3\tCHS2\tCHS1\tCHS0\tGO_DONE\tADON\t\n"
    "ANCON1:\t-\t-\t-\t-\tPCFG11\tPCFG10\t-\t-\t\n"
    "CM1CON:\tCON\tCOE\tCPOL\tEVPOL1\tEVPOL0\tCREF\tC1CH1\tC1CH0\t\n"
    "CM2CON:\tCON\tCOE\tCPOL\tEVPOL1\tEVPOL0\tCREF\tC1CH1\tC1CH0\t\n"
    "INTCON2:\tnRBPU\tINTEDG0\tINTEDG1\tINTEDG2\tINTEDG3\tTMR0IP\tINT3IP\tRBIP\t\n"
    "BAUDCON2:\tABDOVF\tRCIDL\tRXDTP\tTXCKP\tBRG16\t-\tWUE\tABDEN\t\n"
    "BAUDCON1:\tABDOVF\tRCIDL\tRXDTP\tTXCKP\tBRG16\t-\tWUE\tABDEN\t\n"
    "RCSTA2:\tSPEN\tRX9\tSREN\tCREN\tADDEN\tFERR\tOERR\tRX9D\t\n"
    "TXSTA2:\tCSRC\tTX9\tTXEN\tSYNC\tSENDB\tBRGH\tTRMT\tTX9D\t\n"
    "RCSTA1:\tSPEN\tRX9\tSREN\tCREN\tADDEN\tFERR\tOERR\tRX9D\t\n"
    "TXSTA1:\tCSRC\tTX9\tTXEN\tSYNC\tSENDB\tBRGH\tTRMT\tTX9D\t\n"
    "SPBRGH1:\t-\t-\t-\t-\t-\t-\t-\t-\t\n"
    "SPBRGH2:\t-\t-\t-\t-\t-\t-\t-\t-\t\n"
    "<END>\n");

// One case of the parity test, told twice: choices for the tool and clicks for the window must
// describe the same setup, since both results are compared with the single expected list. A row
// that changes one side has to change the other two fields with it.
struct Scenario {
    const char* name;
    QString chip;
    // Goes straight onto the command line behind the chip name, so each option and its value are
    // separate entries.
    QStringList choices;                  // pinforge-header's, after CHIP
    // Runs after the chip has been picked and before Configure is pressed. It only needs to touch
    // what differs from the window's defaults, as long as the tool's defaults agree.
    std::function<void(Window&)> clicks;  // the same in the window
    // Compared as a whole list, so the order of the lines counts as much as their text, and an
    // extra or absent line fails the row.
    QStringList expected;
};

// The suffix matters because initTestCase looks the file up by its exact name before any row runs.
QString ToolPath() {
#ifdef Q_OS_WIN
    return BinDir() + QStringLiteral("/pinforge-header.exe");
#else
    return BinDir() + QStringLiteral("/pinforge-header");
#endif
}

// Builds the table on the first call and hands out the same one afterwards, so an index stored by
// sameHeader_data still means the same row in sameHeader. Bit positions in the expected lines
// follow the chip records, which list a register's names from bit 7 down to bit 0: BRG16 is fifth
// in BAUDCON1, hence BAUDCON1.3.
const std::vector<Scenario>& Scenarios() {
    static const std::vector<Scenario> scenarios = {
        {"16F877A end to end",
         "16F877A",
         {"--osc", "20", "--port", "PORTB=out", "--pin", "PORTB.0=in", "--pin", "PORTB.1=in", "--pin",
          "PORTB.2=in", "--pin", "PORTB.3=in", "--all-digital"},
         [](Window& w) {
             w.click("chkOscSpeed");
             w.choose("cmbOscSpeed", "20 MHz");
             w.portTab("PORTB");
             // Ticking a pin's box without choosing a direction leaves it an output: RB4 to RB7
             // get no further click and end up as the four leading zeros of TRISB = %00001111.
             for (const char* box : {"chk0", "chk1", "chk2", "chk3", "chk4", "chk5", "chk6", "chk7"})
                 w.click(box);
             // Matches the --pin options, which override --port PORTB=out for bits 0 to 3 and so
             // set the low half of TRISB to ones.
             for (const char* input : {"rdo0I", "rdo1I", "rdo2I", "rdo3I"}) w.click(input);
             // Despite the control's name this is the counterpart of --all-digital: it yields
             // CMCON = 7 and ADCON1 = 7.
             w.click("chkADCAllAnalog");
         },
         {"DEFINE OSC 20", "PORTB = %00000000", "TRISB = %00001111", "CMCON = 7", "ADCON1 = 7"}},
        {"internal oscillator with the 4x PLL",
         "16F1827",
         {"--osc", "32", "--internal"},
         [](Window& w) {
             w.click("chkOscSpeed");
             w.click("chkInternalOsc");
             // 32 MHz is reached as 8 MHz times four. In OSCCON = %11110000 bit 7 is SPLLEN, bits
             // 6 to 3 are IRCF = 1110 for 8 MHz, and the SCS bits stay 00.
             w.choose("cmbOscSpeed", "32 MHz");
         },
         {"DEFINE OSC 32", "OSCCON = %11110000"}},
        {"two serial ports, one with the 16-bit divisor, one sending 9 bits",
         "18F67J50",
         {"--osc", "16", "--serial", "1:115200", "--serial", "2:9600,tx-only,9bit"},
         [](Window& w) {
             w.click("chkOscSpeed");
             // The clock enters both divisors below, so another speed here changes the expected
             // SPBRG and SPBRGH values of both ports.
             w.choose("cmbOscSpeed", "16 MHz");
             w.click("chkUsart1Configure");
             // With BRG16 and BRGH set the divisor is clock / (4 * baud) - 1, rounded: 16000000 /
             // 460800 - 1 = 33.7, so SPBRG is 34 and SPBRGH1 is 0.
             w.choose("cmbUsart1Baud", "115200");
             // No baud rate is chosen for this port, so the row also relies on 9600 being preset.
             // 16000000 / 38400 - 1 = 415.7 rounds to 416, which is 1 * 256 + 160: SPBRGH2 = 1 and
             // SPBRG 160.
             w.click("chkUsart2Configure");
             // This click turns receiving off, the tool's tx-only. CREN drops out of RCSTA, which
             // goes from 0x90 on port 1 to 0x80 with only SPEN left.
             w.click("chkUsart2Receive");
             // Nine bits add TX9 (0x40) to TXEN and BRGH (0x24), giving the TXSTA value 0x64.
             w.click("rdoUsart2Bits9");
         },
         {"DEFINE OSC 16", "DEFINE HSER_RCSTA 0x90", "DEFINE HSER_TXSTA 0x24", "DEFINE HSER_BAUD 115200",
          "DEFINE HSER_SPBRG 34", "BAUDCON1.3 = 1", "SPBRGH1 = 0", "DEFINE HSER2_RCSTA 0x80",
          "DEFINE HSER2_TXSTA 0x64", "DEFINE HSER2_BAUD 9600", "DEFINE HSER2_SPBRG 160", "BAUDCON2.3 = 1",
          "SPBRGH2 = 1"}},
        {"pull-ups enabled on an active-low chip",
         "16F628",
         {"--pullups", "PORTB=enabled", "--bootloader"},
         [](Window& w) {
             w.click("chkBootloader");
             w.click("chkPortBPullUps");
             // The enable bit is active low, so enabled must come out as a 0 in OPTION_REG.7; the
             // next scenario expects the opposite value.
             w.click("rdoPortBPullupsEnabled");
         },
         {"DEFINE LOADER_USED 1", "OPTION_REG.7 = 0"}},
        {"pull-ups disabled on an active-low chip",
         "16F628",
         {"--pullups", "PORTB=disabled"},
         [](Window& w) {
             w.click("chkPortBPullUps");
             w.click("rdoPortBPullupsDisabled");
         },
         {"OPTION_REG.7 = 1"}},
        {"pull-ups on an 18F chip's INTCON2",
         "18F67J50",
         {"--pullups", "PORTB=enabled"},
         [](Window& w) {
             w.click("chkPortBPullUps");
             // Same active-low rule as in OPTION_REG, but this chip's record has nRBPU as bit 7 of
             // INTCON2, so the register must come from the record.
             w.click("rdoPortBPullupsEnabled");
         },
         {"INTCON2.7 = 0"}},
        {"PBP defines",
         "16F877A",
         {"--adc", "defines", "--adc-bits", "10", "--adc-clock", "011", "--adc-sample", "100"},
         [](Window& w) {
             w.click("chkConfigureADC");
             w.click("rdoADC10bit");
             // The list shows the code in binary while the define is decimal: 011 becomes
             // ADC_CLOCK 3.
             w.choose("cmbPBPADCClockSource", "011 = FRC");
             w.choose("cmbPBPADCSampleTime", "100");
         },
         {"DEFINE ADC_BITS 10", "DEFINE ADC_CLOCK 3", "DEFINE ADC_SAMPLEUS 100"}},
        {"registers set directly, merged",
         "16F887",
         {"--adc", "registers", "--analog", "AN0,AN2", "--channel", "0010", "--clock-code", "10", "--adc-on",
          "on", "--justify", "right"},
         [](Window& w) {
             w.click("chkConfigureADC");
             w.click("rdoSetADCRegistersDirectly");
             // Each ticked entry sets its own ANSEL bit: AN0 and AN2 give %00000101. ANSELH has no
             // ticked input but is still written, as zero.
             w.tick("chklstADCConfigA", "AN0 is analog");
             w.tick("chklstADCConfigA", "AN2 is analog");
             w.click("chkADCChannelSelect");
             // First of three choices that share ADCON0. Clock code 10, channel 0010, GO_DONE 0
             // and ADON 1 join up to %10001001, one merged write.
             w.choose("cmbADCChannelSelect", "0010 (2)");
             w.click("chkADCMPASMClockSource");
             w.choose("cmbMPASMADCClockSource", "10 = FOSC/32");
             w.click("chkADON");
             w.click("chkJustification");
             // Right justification is ADFM = 1, bit 7 of ADCON1 on this chip, hence %10000000.
             w.click("rdoADCJustifyRight");
         },
         {"DEFINE ADC_BITS 10", "ANSEL = %00000101", "ADCON0 = %10001001", "ADCON1 = %10000000", "ANSELH = %00000000"}},
        {"registers set directly, Configure from another page",
         "16F877A",
         {"--adc", "registers", "--adc-config", "0110", "--no-merge"},
         [](Window& w) {
             w.click("chkConfigureADC");
             w.click("rdoSetADCRegistersDirectly");
             // The four digits are the values of ADCON1.3 down to ADCON1.0, so 0110 reads 0, 1, 1,
             // 0 in the expected lines.
             w.choose("cmbADCConfigA", "0110 (6)");
             // Leaving the ADC page before Configure is the point of this row: the window then
             // writes bit by bit, which the tool does only when given --no-merge.
             w.page("tabGeneral");
         },
         {"ADCON1.3 = 0", "ADCON1.2 = 1", "ADCON1.1 = 1", "ADCON1.0 = 0"}},
        {"latches of WPUA and WPUB",
         "16F1827",
         {"--latches", "RA5,RB0"},
         [](Window& w) {
             w.click("chkPullUpLatches");
             // WPUA has a latch for RA5 alone, so only WPUA.5 is written, whereas WPUB has all
             // eight and the seven that are not ticked are expected as explicit zeros.
             w.tick("chklstPullUpLatches", "RA5");
             w.tick("chklstPullUpLatches", "RB0");
         },
         {"WPUA.5 = 1", "WPUB.7 = 0", "WPUB.6 = 0", "WPUB.5 = 0", "WPUB.4 = 0", "WPUB.3 = 0", "WPUB.2 = 0",
          "WPUB.1 = 0", "WPUB.0 = 1", "OPTION_REG.7 = 0"}},  // nWPUEN: the latches need it
        {"active-high pull-ups with latches",
         "16F999",
         {"--pullups", "PORTB=enabled", "--latches", "RB2"},
         [](Window& w) {
             w.click("chkPortBPullUps");
             // The counterpart to the 16F628 rows: on this chip enabled is expected as a 1 in
             // OPTION_REG.7, so the polarity cannot be fixed in code.
             w.click("rdoPortBPullupsEnabled");
             w.click("chkPullUpLatches");
             // Only WPUB.3 to WPUB.0 are expected, with the one for RB2 set.
             w.tick("chklstPullUpLatches", "RB2");
         },
         {"OPTION_REG.7 = 1", "WPUB.3 = 0", "WPUB.2 = 1", "WPUB.1 = 0", "WPUB.0 = 0"}},
        {"GPIO pins one by one",
         "12F675",
         {"--pullups", "GPIO=enabled", "--pin", "GPIO.5=in", "--pin", "GPIO.0=out,high"},
         [](Window& w) {
             w.click("chkGPIOPullUps");
             w.click("rdoGPIOPullupsEnabled");
             // Only two of the six pins are configured, so the lines address single bits and leave
             // the others alone; with every pin chosen, as in the next scenario, whole registers
             // are written.
             w.click("chk5");
             w.click("rdo5I");
             w.click("chk0");
             // Choosing a high level implies an output, as out,high does for the tool: GPIO.0 = %1
             // together with TRISIO.0 = %0.
             w.click("rdo0H");
         },
         {"OPTION_REG.7 = 0", "GPIO.5 = %0", "GPIO.0 = %1", "TRISIO.5 = %1", "TRISIO.0 = %0"}},
        {"every GPIO pin the chip has",
         "12F675",
         {"--port", "GPIO=in"},
         [](Window& w) {
             // The record lists GP0 to GP5 only, so bits 7 and 6 of TRISIO stay 0 in %00111111.
             for (const char* box : {"chk0", "chk1", "chk2", "chk3", "chk4", "chk5"}) w.click(box);
             for (const char* input : {"rdo0I", "rdo1I", "rdo2I", "rdo3I", "rdo4I", "rdo5I"}) w.click(input);
         },
         {"GPIO = %00000000", "TRISIO = %00111111"}},
        {"converter read with the comparator off",
         "12F675",
         {"--adc", "defines", "--adc-bits", "10", "--adc-clock", "001", "--comparators-off"},
         [](Window& w) {
             w.click("chkConfigureADC");
             w.click("rdoADC10bit");
             w.choose("cmbPBPADCClockSource", "001 = FOSC/8");  // FOSC/2 is too fast at 4 MHz
             // Turns the comparator off through CMCON = 7. No sample time is chosen on either
             // side, so this row also pins the shared default of 50.
             w.click("chkCompAllAnalog");
         },
         {"DEFINE ADC_BITS 10", "DEFINE ADC_CLOCK 1", "DEFINE ADC_SAMPLEUS 50", "CMCON = 7"}},
        {"every GPIO pin an output but the MCLR pin GP3",
         "12F675",
         {"--port", "GPIO=out"},
         [](Window& w) {
             for (const char* box : {"chk0", "chk1", "chk2", "chk3", "chk4", "chk5"}) w.click(box);
             // rdo3O is left out because GP3 is on the record's INPUT_ONLY line. The tool has to
             // reach the same result from a plain GPIO=out, keeping bit 3 set in TRISIO =
             // %00001000.
             for (const char* output : {"rdo0O", "rdo1O", "rdo2O", "rdo4O", "rdo5O"}) w.click(output);
         },
         {"GPIO = %00000000", "TRISIO = %00001000"}},
        {"all-digital on a 16F1xxx chip",
         "16F1827",
         {"--all-digital"},
         [](Window& w) { w.click("chkADCAllAnalog"); },
         {"CM1CON0.7 = 0", "CM2CON0.7 = 0", "ANSELA = 0", "ANSELB = 0"}},
        {"comparators off on an 18F..J chip",
         "18F67J50",
         {"--comparators-off"},
         [](Window& w) { w.click("chkCompAllAnalog"); },
         {"CM1CON.7 = 0", "CM2CON.7 = 0", "WDTCON.4 = 1", "ANCON0 = 0xFF", "ANCON1 = 0x7F", "WDTCON.4 = 0"}},
    };
    return scenarios;
}

}  // namespace

// Runs each scenario as a data row against one shared folder, so window and tool read the same
// chip database.
class TestHeaderParity : public QObject {
    Q_OBJECT

    ProgramFolder folder;

private slots:
    // Runs once before the rows; if a check fails here, Qt Test skips them all.
    void initTestCase() {
        QVERIFY2(QFileInfo::exists(ToolPath()), qPrintable("build pinforge-header first: " + ToolPath()));
        // Must hold a record for every chip named in Scenarios(), otherwise that row has nothing
        // to pick.
        folder.WriteRecords({kRecord16F877A, kRecord16F628, kRecord16F999, kRecord16F887, kRecord12F675,
                             kRecord16F1827, kRecord18F67J50});
    }

    void sameHeader_data() {
        QTest::addColumn<int>("index");
        // Passes the index rather than the Scenario, which is not a type registered for test
        // columns. The scenario's name becomes the row name, so it should stay unique.
        for (std::size_t i = 0; i < Scenarios().size(); ++i) QTest::newRow(Scenarios()[i].name) << int(i);
    }

    void sameHeader() {
        QFETCH(int, index);
        const Scenario& scenario = Scenarios()[index];

        // Created before the window so that messages raised while it starts are recorded too.
        MessageRecorder messages;
        Window window(folder);
        QVERIFY(window.ready());
        window.pick(scenario.chip);
        scenario.clicks(window);
        // A failed check inside a helper only leaves that helper, so the test has to stop here
        // itself before comparing a half-configured window.
        if (QTest::currentTestFailed()) return;
        QCOMPARE(window.configure(), scenario.expected);
        QCOMPARE(messages.messages(), QStringList());

        QProcess tool;
        // The tool gets the path of the database in the same folder the window was opened on.
        tool.start(ToolPath(), QStringList{"--db", folder.databasePath(), scenario.chip} + scenario.choices);
        // False both when the tool could not be started and when it is still running after 30
        // seconds.
        QVERIFY(tool.waitForFinished(30000));
        // Checked before the exit code so that a failing tool's own message appears in the test
        // log.
        QCOMPARE(QString::fromLatin1(tool.readAllStandardError()), QString());
        // The exit code below means something only after a normal exit.
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), 0);
        const QString out = QString::fromLatin1(tool.readAllStandardOutput());
        QVERIFY(out.endsWith(QLatin1Char('\n')));
        // Drops just the final newline, as splitting would otherwise add an empty last entry:
        // "A\nB\n" gives A and B. A second trailing newline would still show up as an extra line.
        QCOMPARE(out.chopped(1).split(QLatin1Char('\n')), scenario.expected);
    }
};

// Provides main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestHeaderParity)
#include "tst_header_parity.moc"
