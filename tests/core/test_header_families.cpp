// Comparator, analog-off and direction lines on real chips of each family,
// with every comparator and analog input switched to digital.

#include <gtest/gtest.h>

#include "core/chip_selection.h"
#include "test_header_support.h"
#include "test_support.h"

using namespace pinforge;
using namespace pinforge::test;

namespace {

// Records in the database's form, their register lines taken from the
// vendor's include files (p<chip>.inc); only the register lines matter here.
const char* const kFamilyRecords =
    "PIC_NAME:\t16F877A\n"
    "MAX_MHZ:\t0\n"
    "CODE_SPACE:\t0\n"
    "EEPROM_BYTES:\t0\n"
    "RAM_BYTES:\t0\n"
    "I/O_PINS:\t0\n"
    "ADC_PINS:\t0\n"
    "ADC_BITS:\t0\n"
    "COMPARATORS:\t0\n"
    "HARDWARE_PWM:\t0\n"
    "PORTA:\t-\t-\tRA5\tRA4\tRA3\tRA2\tRA1\tRA0\t\n"
    "PORTB:\tRB7\tRB6\tRB5\tRB4\tRB3\tRB2\tRB1\tRB0\t\n"
    "PORTC:\tRC7\tRC6\tRC5\tRC4\tRC3\tRC2\tRC1\tRC0\t\n"
    "PORTD:\tRD7\tRD6\tRD5\tRD4\tRD3\tRD2\tRD1\tRD0\t\n"
    "PORTE:\t-\t-\t-\t-\t-\tRE2\tRE1\tRE0\t\n"
    "ADCON0:\tADCS1\tADCS0\tCHS2\tCHS1\tCHS0\tGO_DONE\t-\tADON\t\n"
    "OPTION_REG:\tnRBPU\tINTEDG\tT0CS\tT0SE\tPSA\tPS2\tPS1\tPS0\t\n"
    "CMCON:\tC2OUT\tC1OUT\tC2INV\tC1INV\tCIS\tCM2\tCM1\tCM0\t\n"
    "ADCON1:\tADFM\tADCS2\t-\t-\tPCFG3\tPCFG2\tPCFG1\tPCFG0\t\n"
    "<END>\n"
    "\n"
    "PIC_NAME:\t18F4520\n"
    "MAX_MHZ:\t0\n"
    "CODE_SPACE:\t0\n"
    "EEPROM_BYTES:\t0\n"
    "RAM_BYTES:\t0\n"
    "I/O_PINS:\t0\n"
    "ADC_PINS:\t0\n"
    "ADC_BITS:\t0\n"
    "COMPARATORS:\t0\n"
    "HARDWARE_PWM:\t0\n"
    "PORTA:\tRA7\tRA6\tRA5\tRA4\tRA3\tRA2\tRA1\tRA0\t\n"
    "PORTB:\tRB7\tRB6\tRB5\tRB4\tRB3\tRB2\tRB1\tRB0\t\n"
    "PORTC:\tRC7\tRC6\tRC5\tRC4\tRC3\tRC2\tRC1\tRC0\t\n"
    "PORTD:\tRD7\tRD6\tRD5\tRD4\tRD3\tRD2\tRD1\tRD0\t\n"
    "PORTE:\t-\t-\t-\t-\tRE3\tRE2\tRE1\tRE0\t\n"
    "CMCON:\tC2OUT_CMCON\tC1OUT_CMCON\tC2INV\tC1INV\tCIS\tCM2\tCM1\tCM0\t\n"
    "ADCON2:\tADFM\t-\tACQT2\tACQT1\tACQT0\tADCS2\tADCS1\tADCS0\t\n"
    "ADCON1:\t-\t-\tVCFG1\tVCFG0\tPCFG3\tPCFG2\tPCFG1\tPCFG0\t\n"
    "ADCON0:\t-\t-\tCHS3\tCHS2\tCHS1\tCHS0\tGO_DONE\tADON\t\n"
    "WDTCON:\t-\t-\t-\t-\t-\t-\t-\tSWDTEN\t\n"
    "<END>\n"
    "\n"
    "PIC_NAME:\t18F67J50\n"
    "MAX_MHZ:\t0\n"
    "CODE_SPACE:\t0\n"
    "EEPROM_BYTES:\t0\n"
    "RAM_BYTES:\t0\n"
    "I/O_PINS:\t0\n"
    "ADC_PINS:\t0\n"
    "ADC_BITS:\t0\n"
    "COMPARATORS:\t0\n"
    "HARDWARE_PWM:\t0\n"
    "PORTA:\tRA7\tRA6\tRA5\tRA4\tRA3\tRA2\tRA1\tRA0\t\n"
    "PORTB:\tRB7\tRB6\tRB5\tRB4\tRB3\tRB2\tRB1\tRB0\t\n"
    "PORTC:\tRC7\tRC6\tRC5\tRC4\tRC3\tRC2\tRC1\tRC0\t\n"
    "PORTD:\tRD7\tRD6\tRD5\tRD4\tRD3\tRD2\tRD1\tRD0\t\n"
    "PORTE:\tRE7\tRE6\tRE5\tRE4\tRE3\tRE2\tRE1\tRE0\t\n"
    "PORTF:\tRF7\tRF6\tRF5\tRF4\tRF3\tRF2\t-\t-\t\n"
    "PORTG:\tRDPU\tREPU\t-\tRG4\tRG3\tRG2\tRG1\tRG0\t\n"
    "WDTCON:\tREGSLP\tLVDSTAT\t-\tADSHR\t-\t-\t-\tSWDTEN\t\n"
    "ADCON1:\tADFM\tADCAL\tACQT2\tACQT1\tACQT0\tADCS2\tADCS1\tADCS0\t\n"
    "ANCON0:\tPCFG7\t-\t-\tPCFG4\tPCFG3\tPCFG2\tPCFG1\tPCFG0\t\n"
    "ADCON0:\tVCFG1\tVCFG0\tCHS3\tCHS2\tCHS1\tCHS0\tGO_DONE\tADON\t\n"
    "ANCON1:\t-\t-\t-\t-\tPCFG11\tPCFG10\t-\t-\t\n"
    "CM2CON:\tCON\tCOE\tCPOL\tEVPOL1\tEVPOL0\tCREF\tC1CH1\tC1CH0\t\n"
    "CM1CON:\tCON\tCOE\tCPOL\tEVPOL1\tEVPOL0\tCREF\tC1CH1\tC1CH0\t\n"
    "<END>\n"
    "\n"
    "PIC_NAME:\t16F887\n"
    "MAX_MHZ:\t0\n"
    "CODE_SPACE:\t0\n"
    "EEPROM_BYTES:\t0\n"
    "RAM_BYTES:\t0\n"
    "I/O_PINS:\t0\n"
    "ADC_PINS:\t0\n"
    "ADC_BITS:\t0\n"
    "COMPARATORS:\t0\n"
    "HARDWARE_PWM:\t0\n"
    "PORTA:\tRA7\tRA6\tRA5\tRA4\tRA3\tRA2\tRA1\tRA0\t\n"
    "PORTB:\tRB7\tRB6\tRB5\tRB4\tRB3\tRB2\tRB1\tRB0\t\n"
    "PORTC:\tRC7\tRC6\tRC5\tRC4\tRC3\tRC2\tRC1\tRC0\t\n"
    "PORTD:\tRD7\tRD6\tRD5\tRD4\tRD3\tRD2\tRD1\tRD0\t\n"
    "PORTE:\t-\t-\t-\t-\tRE3\tRE2\tRE1\tRE0\t\n"
    "ADCON0:\tADCS1\tADCS0\tCHS3\tCHS2\tCHS1\tCHS0\tGO_DONE\tADON\t\n"
    "OPTION_REG:\tnRBPU\tINTEDG\tT0CS\tT0SE\tPSA\tPS2\tPS1\tPS0\t\n"
    "WPUB:\tWPUB7\tWPUB6\tWPUB5\tWPUB4\tWPUB3\tWPUB2\tWPUB1\tWPUB0\t\n"
    "ADCON1:\tADFM\t-\tVCFG1\tVCFG0\t-\t-\t-\t-\t\n"
    "WDTCON:\t-\t-\t-\tWDTPS3\tWDTPS2\tWDTPS1\tWDTPS0\tSWDTEN\t\n"
    "CM1CON0:\tC1ON\tC1OUT\tC1OE\tC1POL\t-\tC1R\tC1CH1\tC1CH0\t\n"
    "CM2CON0:\tC2ON\tC2OUT\tC2OE\tC2POL\t-\tC2R\tC2CH1\tC2CH0\t\n"
    "ANSEL:\tANS7\tANS6\tANS5\tANS4\tANS3\tANS2\tANS1\tANS0\t\n"
    "ANSELH:\t-\t-\tANS13\tANS12\tANS11\tANS10\tANS9\tANS8\t\n"
    "<END>\n"
    "\n"
    "PIC_NAME:\t16F1947\n"
    "MAX_MHZ:\t0\n"
    "CODE_SPACE:\t0\n"
    "EEPROM_BYTES:\t0\n"
    "RAM_BYTES:\t0\n"
    "I/O_PINS:\t0\n"
    "ADC_PINS:\t0\n"
    "ADC_BITS:\t0\n"
    "COMPARATORS:\t0\n"
    "HARDWARE_PWM:\t0\n"
    "PORTA:\tRA7\tRA6\tRA5\tRA4\tRA3\tRA2\tRA1\tRA0\t\n"
    "PORTB:\tRB7\tRB6\tRB5\tRB4\tRB3\tRB2\tRB1\tRB0\t\n"
    "PORTC:\tRC7\tRC6\tRC5\tRC4\tRC3\tRC2\tRC1\tRC0\t\n"
    "PORTD:\tRD7\tRD6\tRD5\tRD4\tRD3\tRD2\tRD1\tRD0\t\n"
    "PORTE:\tRE7\tRE6\tRE5\tRE4\tRE3\tRE2\tRE1\tRE0\t\n"
    "OPTION_REG:\tnWPUEN\tINTEDG\tT0CS\tT0SE\tPSA\tPS2\tPS1\tPS0\t\n"
    "WDTCON:\t-\t-\tWDTPS4\tWDTPS3\tWDTPS2\tWDTPS1\tWDTPS0\tSWDTEN\t\n"
    "ADCON0:\t-\tCHS4\tCHS3\tCHS2\tCHS1\tCHS0\tGO_DONE\tADON\t\n"
    "ADCON1:\tADFM\tADCS2\tADCS1\tADCS0\t-\tADNREF\tADPREF1\tADPREF0\t\n"
    "CM1CON0:\tC1ON\tC1OUT_CM1CON0\tC1OE\tC1POL\t-\tC1SP\tC1HYS\tC1SYNC\t\n"
    "CM2CON0:\tC2ON\tC2OUT_CM2CON0\tC2OE\tC2POL\t-\tC2SP\tC2HYS\tC2SYNC\t\n"
    "CM3CON0:\tC3ON\tC3OUT_CM3CON0\tC3OE\tC3POL\t-\tC3SP\tC3HYS\tC3SYNC\t\n"
    "ANSELA:\t-\t-\tANSA5\t-\tANSA3\tANSA2\tANSA1\tANSA0\t\n"
    "ANSELE:\t-\t-\t-\t-\t-\tANSE2\tANSE1\tANSE0\t\n"
    "WPUB:\tWPUB7\tWPUB6\tWPUB5\tWPUB4\tWPUB3\tWPUB2\tWPUB1\tWPUB0\t\n"
    "PORTF:\tRF7\tRF6\tRF5\tRF4\tRF3\tRF2\tRF1\tRF0\t\n"
    "PORTG:\t-\t-\tRG5\tRG4\tRG3\tRG2\tRG1\tRG0\t\n"
    "ANSELF:\tANSF7\tANSF6\tANSF5\tANSF4\tANSF3\tANSF2\tANSF1\tANSF0\t\n"
    "ANSELG:\t-\t-\t-\tANSG4\tANSG3\tANSG2\tANSG1\t-\t\n"
    "<END>\n"
    "\n"
    "PIC_NAME:\t18F46K22\n"
    "MAX_MHZ:\t0\n"
    "CODE_SPACE:\t0\n"
    "EEPROM_BYTES:\t0\n"
    "RAM_BYTES:\t0\n"
    "I/O_PINS:\t0\n"
    "ADC_PINS:\t0\n"
    "ADC_BITS:\t0\n"
    "COMPARATORS:\t0\n"
    "HARDWARE_PWM:\t0\n"
    "ANSELA:\t-\t-\tANSA5\t-\tANSA3\tANSA2\tANSA1\tANSA0\t\n"
    "ANSELB:\t-\t-\tANSB5\tANSB4\tANSB3\tANSB2\tANSB1\tANSB0\t\n"
    "ANSELC:\tANSC7\tANSC6\tANSC5\tANSC4\tANSC3\tANSC2\t-\t-\t\n"
    "ANSELD:\tANSD7\tANSD6\tANSD5\tANSD4\tANSD3\tANSD2\tANSD1\tANSD0\t\n"
    "ANSELE:\t-\t-\t-\t-\t-\tANSE2\tANSE1\tANSE0\t\n"
    "WPUB:\tWPUB7\tWPUB6\tWPUB5\tWPUB4\tWPUB3\tWPUB2\tWPUB1\tWPUB0\t\n"
    "CM2CON:\tC2ON\tC2OUT_CM2CON\tC2OE\tC2POL\tC2SP\tC2R\tC2CH1\tC2CH0\t\n"
    "CM2CON0:\tC2ON\tC2OUT_CM2CON0\tC2OE\tC2POL\tC2SP\tC2R\tC2CH1\tC2CH0\t\n"
    "CM1CON:\tC1ON\tC1OUT_CM1CON\tC1OE\tC1POL\tC1SP\tC1R\tC1CH1\tC1CH0\t\n"
    "CM1CON0:\tC1ON\tC1OUT_CM1CON0\tC1OE\tC1POL\tC1SP\tC1R\tC1CH1\tC1CH0\t\n"
    "PORTA:\tRA7\tRA6\tRA5\tRA4\tRA3\tRA2\tRA1\tRA0\t\n"
    "PORTB:\tRB7\tRB6\tRB5\tRB4\tRB3\tRB2\tRB1\tRB0\t\n"
    "PORTC:\tRC7\tRC6\tRC5\tRC4\tRC3\tRC2\tRC1\tRC0\t\n"
    "PORTD:\tRD7\tRD6\tRD5\tRD4\tRD3\tRD2\tRD1\tRD0\t\n"
    "PORTE:\t-\t-\t-\t-\tRE3\tRE2\tRE1\tRE0\t\n"
    "ADCON2:\tADFM\t-\tACQT2\tACQT1\tACQT0\tADCS2\tADCS1\tADCS0\t\n"
    "ADCON1:\tTRIGSEL\t-\t-\t-\tPVCFG1\tPVCFG0\tNVCFG1\tNVCFG0\t\n"
    "ADCON0:\t-\tCHS4\tCHS3\tCHS2\tCHS1\tCHS0\tGO_DONE\tADON\t\n"
    "WDTCON:\t-\t-\t-\t-\t-\t-\t-\tSWDTEN\t\n"
    "<END>\n"
    "\n"
    "PIC_NAME:\t18F65K22\n"
    "MAX_MHZ:\t0\n"
    "CODE_SPACE:\t0\n"
    "EEPROM_BYTES:\t0\n"
    "RAM_BYTES:\t0\n"
    "I/O_PINS:\t0\n"
    "ADC_PINS:\t0\n"
    "ADC_BITS:\t0\n"
    "COMPARATORS:\t0\n"
    "HARDWARE_PWM:\t0\n"
    "ANCON2:\t-\t-\t-\t-\tANSEL19\tANSEL18\tANSEL17\tANSEL16\t\n"
    "ANCON1:\t-\t-\t-\t-\tANSEL11\tANSEL10\tANSEL9\tANSEL8\t\n"
    "ANCON0:\tANSEL7\tANSEL6\tANSEL5\tANSEL4\tANSEL3\tANSEL2\tANSEL1\tANSEL0\t\n"
    "CM3CON:\tCON\tCOE\tCPOL\tEVPOL1\tEVPOL0\tCREF\tCCH1\tCCH0\t\n"
    "CM2CON:\tCON\tCOE\tCPOL\tEVPOL1\tEVPOL0\tCREF\tCCH1\tCCH0\t\n"
    "CM1CON:\tCON\tCOE\tCPOL\tEVPOL1\tEVPOL0\tCREF\tCCH1\tCCH0\t\n"
    "PORTA:\tRA7\tRA6\tRA5\tRA4\tRA3\tRA2\tRA1\tRA0\t\n"
    "PORTB:\tRB7\tRB6\tRB5\tRB4\tRB3\tRB2\tRB1\tRB0\t\n"
    "PORTC:\tRC7\tRC6\tRC5\tRC4\tRC3\tRC2\tRC1\tRC0\t\n"
    "PORTD:\tRD7\tRD6\tRD5\tRD4\tRD3\tRD2\tRD1\tRD0\t\n"
    "PORTE:\tRE7\tRE6\tRE5\tRE4\tRE3\tRE2\tRE1\tRE0\t\n"
    "PORTF:\tRF7\tRF6\tRF5\tRF4\tRF3\tRF2\tRF1\t-\t\n"
    "PORTG:\t-\t-\tRG5\tRG4\tRG3\tRG2\tRG1\tRG0\t\n"
    "ADCON2:\tADFM\t-\tACQT2\tACQT1\tACQT0\tADCS2\tADCS1\tADCS0\t\n"
    "ADCON1:\tTRIGSEL1\tTRIGSEL0\tVCFG1\tVCFG0\tVNCFG\tCHSN2\tCHSN1\tCHSN0\t\n"
    "ADCON0:\t-\tCHS4\tCHS3\tCHS2\tCHS1\tCHS0\tGO_DONE\tADON\t\n"
    "WDTCON:\tREGSLP\t-\tULPLVL\tSRETEN\t-\tULPEN\tULPSINK\tSWDTEN\t\n"
    "<END>\n"
    "\n"
    "PIC_NAME:\t12F675\n"
    "MAX_MHZ:\t0\n"
    "CODE_SPACE:\t0\n"
    "EEPROM_BYTES:\t0\n"
    "RAM_BYTES:\t0\n"
    "I/O_PINS:\t0\n"
    "ADC_PINS:\t0\n"
    "ADC_BITS:\t0\n"
    "COMPARATORS:\t0\n"
    "HARDWARE_PWM:\t0\n"
    "GPIO:\t-\t-\tGP5\tGP4\tGP3\tGP2\tGP1\tGP0\t\n"
    "CMCON:\t-\tCOUT\t-\tCINV\tCIS\tCM2\tCM1\tCM0\t\n"
    "ADCON0:\tADFM\tVCFG\t-\t-\tCHS1\tCHS0\tGO_DONE\tADON\t\n"
    "OPTION_REG:\tnGPPU\tINTEDG\tT0CS\tT0SE\tPSA\tPS2\tPS1\tPS0\t\n"
    "ANSEL:\t-\tADCS2\tADCS1\tADCS0\tANS3\tANS2\tANS1\tANS0\t\n"
    "<END>\n"
    "\n"
    "PIC_NAME:\t12F683\n"
    "MAX_MHZ:\t0\n"
    "CODE_SPACE:\t0\n"
    "EEPROM_BYTES:\t0\n"
    "RAM_BYTES:\t0\n"
    "I/O_PINS:\t0\n"
    "ADC_PINS:\t0\n"
    "ADC_BITS:\t0\n"
    "COMPARATORS:\t0\n"
    "HARDWARE_PWM:\t0\n"
    "GPIO:\t-\t-\tGP5\tGP4\tGP3\tGP2\tGP1\tGP0\t\n"
    "WDTCON:\t-\t-\t-\tWDTPS3\tWDTPS2\tWDTPS1\tWDTPS0\tSWDTEN\t\n"
    "CMCON0:\t-\tCOUT\t-\tCINV\tCIS\tCM2\tCM1\tCM0\t\n"
    "ADCON0:\tADFM\tVCFG\t-\tCHS2\tCHS1\tCHS0\tGO_DONE\tADON\t\n"
    "OPTION_REG:\tnGPPU\tINTEDG\tT0CS\tT0SE\tPSA\tPS2\tPS1\tPS0\t\n"
    "WPUA:\t-\t-\tWPU5\tWPU4\t-\tWPU2\tWPU1\tWPU0\t\n"
    "ANSEL:\t-\tADCS2\tADCS1\tADCS0\tANS3\tANS2\tANS1\tANS0\t\n"
    "<END>\n"
    "\n"
    "PIC_NAME:\t10F220\n"
    "MAX_MHZ:\t0\n"
    "CODE_SPACE:\t0\n"
    "EEPROM_BYTES:\t0\n"
    "RAM_BYTES:\t0\n"
    "I/O_PINS:\t0\n"
    "ADC_PINS:\t0\n"
    "ADC_BITS:\t0\n"
    "COMPARATORS:\t0\n"
    "HARDWARE_PWM:\t0\n"
    "GPIO:\t-\t-\t-\t-\tGP3\tGP2\tGP1\tGP0\t\n"
    "ADCON0:\tANS1\tANS0\t-\t-\tCHS1\tCHS0\tGO_DONE\tADON\t\n"
    "OPTION_REG:\tnGPWU\tnGPPU\tT0CS\tT0SE\tPSA\tPS2\tPS1\tPS0\t\n"
    "<END>\n"
    "\n"
    "PIC_NAME:\t10F204\n"
    "MAX_MHZ:\t0\n"
    "CODE_SPACE:\t0\n"
    "EEPROM_BYTES:\t0\n"
    "RAM_BYTES:\t0\n"
    "I/O_PINS:\t0\n"
    "ADC_PINS:\t0\n"
    "ADC_BITS:\t0\n"
    "COMPARATORS:\t0\n"
    "HARDWARE_PWM:\t0\n"
    "GPIO:\t-\t-\t-\t-\tGP3\tGP2\tGP1\tGP0\t\n"
    "CMCON0:\tCMPOUT\tnCOUTEN\tPOL\tnCMPT0CS\tCMPON\tCNREF\tCPREF\tnCWU\t\n"
    "OPTION_REG:\tnGPWU\tnGPPU\tT0CS\tT0SE\tPSA\tPS2\tPS1\tPS0\t\n"
    "<END>\n"
    "\n"
    "PIC_NAME:\t18F1230\n"
    "MAX_MHZ:\t0\n"
    "CODE_SPACE:\t0\n"
    "EEPROM_BYTES:\t0\n"
    "RAM_BYTES:\t0\n"
    "I/O_PINS:\t0\n"
    "ADC_PINS:\t0\n"
    "ADC_BITS:\t0\n"
    "COMPARATORS:\t0\n"
    "HARDWARE_PWM:\t0\n"
    "PORTA:\tRA7\tRA6\tRA5\tRA4\tRA3\tRA2\tRA1\tRA0\t\n"
    "PORTB:\tRB7\tRB6\tRB5\tRB4\tRB3\tRB2\tRB1\tRB0\t\n"
    "CMCON:\tC2OUT\tC1OUT\tC0OUT\t-\t-\tCMEN2\tCMEN1\tCMEN0\t\n"
    "ADCON2:\tADFM\t-\tACQT2\tACQT1\tACQT0\tADCS2\tADCS1\tADCS0\t\n"
    "ADCON1:\t-\t-\t-\tVCFG\tPCFG3\tPCFG2\tPCFG1\tPCFG0\t\n"
    "ADCON0:\tSEVTEN\t-\t-\t-\tCHS1\tCHS0\tGO_DONE\tADON\t\n"
    "WDTCON:\t-\t-\t-\t-\t-\t-\t-\tSWDTEN\t\n"
    "<END>\n"
    "\n"
    ;

class HeaderFamilies : public ::testing::Test {
protected:
    TempDir dir_;
    std::string database_ = dir_.write("Pinforge_CONFIGs.txt", kFamilyRecords);

    // Selects the chip as the window does and writes the header with both
    // "to Digital" boxes ticked.
    Lines AllDigital(const std::string& chip, PortStore& ports) {
        ChipProfile profile;
        const ChipSelection selection = SelectChip(database_, chip, profile, ports);
        EXPECT_TRUE(selection.record.found) << chip;
        profile_ = profile;
        HeaderOptions o;
        o.adcAllAnalog = o.compAllAnalog = true;
        return GenerateHeader(profile, ports, o);
    }

    ChipProfile profile_;
};

TEST_F(HeaderFamilies, ComparatorAndAnalogOffLines) {
    const struct {
        const char* chip;
        Lines expected;
    } rows[] = {
        {"16F877A", {"CMCON = 7", "ADCON1 = 7"}},
        {"18F4520", {"CMCON = 7", "ADCON1 = 0x0F"}},
        {"18F67J50", {"CM1CON.7 = 0", "CM2CON.7 = 0", "WDTCON.4 = 1", "ANCON0 = 0xFF",
                      "ANCON1 = 0x7F", "WDTCON.4 = 0"}},
        {"16F887", {"CM1CON0.7 = 0", "CM2CON0.7 = 0", "ANSEL = 0", "ANSELH = 0"}},
        {"16F1947", {"CM1CON0.7 = 0", "CM2CON0.7 = 0", "CM3CON0.7 = 0", "ANSELA = 0", "ANSELE = 0",
                     "ANSELF = 0", "ANSELG = 0"}},
        {"18F46K22", {"CM1CON0.7 = 0", "CM2CON0.7 = 0", "CM1CON.7 = 0", "CM2CON.7 = 0", "ANSELA = 0",
                      "ANSELB = 0", "ANSELC = 0", "ANSELD = 0", "ANSELE = 0"}},
        {"18F65K22", {"CM1CON.7 = 0", "CM2CON.7 = 0", "CM3CON.7 = 0", "ANCON0 = 0", "ANCON1 = 0",
                      "ANCON2 = 0"}},
        {"12F675", {"CMCON = 7", "ANSEL.3 = 0", "ANSEL.2 = 0", "ANSEL.1 = 0", "ANSEL.0 = 0"}},
        {"12F683", {"CMCON0 = 7", "ANSEL.3 = 0", "ANSEL.2 = 0", "ANSEL.1 = 0", "ANSEL.0 = 0"}},
        {"10F220", {"ADCON0.7 = 0", "ADCON0.6 = 0"}},
        {"10F204", {"CMCON0.3 = 0"}},
        {"18F1230", {"' CMCON already 0", "ADCON1 = 0x0F"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.chip);
        PortStore ports;  // no pin configured: no port lines
        EXPECT_EQ(AllDigital(row.chip, ports), row.expected);
    }
}

TEST_F(HeaderFamilies, GpioDirectionRegisterIsTrisio) {
    PortStore ports;
    AllDigital("12F675", ports);
    for (int n = 0; n < 6; ++n) ports.PortConfigure[GPIO][n] = true;
    ports.PortTris[GPIO][3] = true;  // GP3 is input only
    const Lines lines = GenerateHeader(profile_, ports, HeaderOptions{});
    EXPECT_EQ(lines, (Lines{"GPIO = %00000000", "TRISIO = %00001000"}));
}

}  // namespace
