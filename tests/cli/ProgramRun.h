#pragma once
// Runs the built ledcodegen-cli through the shell, as a script would, under a
// time limit: a run still going after the limit is killed, so that a program
// that blocks fails its test instead of stopping the test run.

#include <string>

// The exit status of a run killed at the limit.
inline constexpr int kKilledAtTheLimit = -1;

// Runs "ledcodegen-cli <arguments> <redirections>" in the current folder
// (arguments and redirections already quoted for the shell), with the C
// locale, its standard input piped from the shell command feeder when one is
// given; returns the exit status, or kKilledAtTheLimit.
int runProgram(const std::string& arguments, const std::string& redirections, const std::string& feeder = "");

// The program's path quoted for the shell.
std::string quotedProgramPath();
