#pragma once
// Chip records for test databases, in the database's own format (TAB after
// each key and between bit names, bit 7 first, a closing TAB on register
// lines). 16F628 and 16F877A follow gputils' p16f628.inc and p16f877a.inc;
// 16F999 is made up to give a chip with RBPU and WPUB bits 0 to 3 only.

#include <QString>

namespace pinforge::test {

// No ADC; two comparators; nRBPU in OPTION_REG; one USART; PORTA and PORTB.
inline const QString kRecord16F628 = QStringLiteral(
    "PIC_NAME:\t16F628\n"
    "MAX_MHZ:\t20\n"
    "CODE_SPACE:\t3584\n"
    "EEPROM_BYTES:\t128\n"
    "RAM_BYTES:\t224\n"
    "I/O_PINS:\t16\n"
    "ADC_PINS:\t0\n"
    "ADC_BITS:\t0\n"
    "COMPARATORS:\t2\n"
    "HARDWARE_PWM:\t1\n"
    "PORTA:\tRA7\tRA6\tRA5\tRA4\tRA3\tRA2\tRA1\tRA0\t\n"
    "PORTB:\tRB7\tRB6\tRB5\tRB4\tRB3\tRB2\tRB1\tRB0\t\n"
    "CMCON:\tC2OUT\tC1OUT\tC2INV\tC1INV\tCIS\tCM2\tCM1\tCM0\t\n"
    "OPTION_REG:\tnRBPU\tINTEDG\tT0CS\tT0SE\tPSA\tPS2\tPS1\tPS0\t\n"
    "TXSTA:\tCSRC\tTX9\tTXEN\tSYNC\t-\tBRGH\tTRMT\tTX9D\t\n"
    "<END>\n");

// Eight ADC channels of 10 bits with PCFG3..PCFG0 and ADCS2, ADFM in
// ADCON1; two comparators; PORTA ... PORTE; one USART.
inline const QString kRecord16F877A = QStringLiteral(
    "PIC_NAME:\t16F877A\n"
    "MAX_MHZ:\t20\n"
    "CODE_SPACE:\t14336\n"
    "EEPROM_BYTES:\t256\n"
    "RAM_BYTES:\t368\n"
    "I/O_PINS:\t33\n"
    "ADC_PINS:\t8\n"
    "ADC_BITS:\t10\n"
    "COMPARATORS:\t2\n"
    "HARDWARE_PWM:\t2\n"
    "PORTA:\t-\t-\tRA5\tRA4\tRA3\tRA2\tRA1\tRA0\t\n"
    "PORTB:\tRB7\tRB6\tRB5\tRB4\tRB3\tRB2\tRB1\tRB0\t\n"
    "PORTC:\tRC7\tRC6\tRC5\tRC4\tRC3\tRC2\tRC1\tRC0\t\n"
    "PORTD:\tRD7\tRD6\tRD5\tRD4\tRD3\tRD2\tRD1\tRD0\t\n"
    "PORTE:\t-\t-\t-\t-\t-\tRE2\tRE1\tRE0\t\n"
    "INTCON:\tGIE\tPEIE\tT0IE\tINTE\tRBIE\tT0IF\tINTF\tRBIF\t\n"
    "ADCON0:\tADCS1\tADCS0\tCHS2\tCHS1\tCHS0\tGO_DONE\t-\tADON\t\n"
    "OPTION_REG:\tnRBPU\tINTEDG\tT0CS\tT0SE\tPSA\tPS2\tPS1\tPS0\t\n"
    "TXSTA:\tCSRC\tTX9\tTXEN\tSYNC\t-\tBRGH\tTRMT\tTX9D\t\n"
    "CMCON:\tC2OUT\tC1OUT\tC2INV\tC1INV\tCIS\tCM2\tCM1\tCM0\t\n"
    "ADCON1:\tADFM\tADCS2\t-\t-\tPCFG3\tPCFG2\tPCFG1\tPCFG0\t\n"
    "<END>\n");

// RBPU (active high) in bit 7 of OPTION_REG and weak pull-up latches for
// RB3 ... RB0 only; no ADC, no comparators.
inline const QString kRecord16F999 = QStringLiteral(
    "PIC_NAME:\t16F999\n"
    "MAX_MHZ:\t32\n"
    "CODE_SPACE:\t7168\n"
    "EEPROM_BYTES:\t256\n"
    "RAM_BYTES:\t384\n"
    "I/O_PINS:\t12\n"
    "ADC_PINS:\t0\n"
    "ADC_BITS:\t0\n"
    "COMPARATORS:\t0\n"
    "HARDWARE_PWM:\t0\n"
    "PORTB:\tRB7\tRB6\tRB5\tRB4\tRB3\tRB2\tRB1\tRB0\t\n"
    "OPTION_REG:\tRBPU\tINTEDG\tT0CS\tT0SE\tPSA\tPS2\tPS1\tPS0\t\n"
    "WPUB:\t-\t-\t-\t-\tWPUB3\tWPUB2\tWPUB1\tWPUB0\t\n"
    "<END>\n");

}  // namespace pinforge::test
