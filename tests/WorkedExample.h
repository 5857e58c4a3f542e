#pragma once
// The worked example: speed 1500, radius 50, cells 1, 3 and 9 lit.

#include <string>

// The code file written for it, byte for byte.
inline const std::string kWorkedExampleFile =
    "//1\r\nPORTB.4=1;\r\n//3\r\nPORTB.2=1;\r\ndelay_us(407);\r\nPORTB=0;\r\nPORTD=0;\r\n"
    "//9\r\nPORTB.3=1;\r\n//end\r\ndelay_us(1421);\r\nPORTB=0;\r\nPORTD=0;\r\ndelay_ms(5);\r\n";

// Its pattern as text art.
inline const std::string kWorkedExampleArt = "#.......................................\n"
                                             ".#......................................\n"
                                             "#.......................................\n"
                                             "........................................\n"
                                             "........................................\n"
                                             "........................................\n"
                                             "........................................\n";
