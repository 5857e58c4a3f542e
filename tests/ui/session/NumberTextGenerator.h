#pragma once
// Texts for the speed and radius fields, drawn so that the edges of the
// number grammar come up often: empty and blank texts, signs, both kinds of
// decimal separator, exponents around the limit of 500 digits' worth, zero of
// either sign, values beyond and below the double range, words, and
// characters outside ASCII. Half are plain numbers, most of which the program
// accepts, so that runs get through to the code file too.

#include "SessionRandom.h"

#include <QString>

QString randomNumberText(SessionRandom& random);
