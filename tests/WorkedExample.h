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

// What ledcodegen-cli says of it on the standard error after writing the
// code: cell 9 is not the bottom cell of column 2, so that column has no
// closing of its own.
inline const std::string kWorkedExampleWarning =
    "warning: The last column, column 2, has no closing of its own: its LEDs stay lit through the closing block's "
    "1421 us, so it smears along the disc.\n";
