// The command line of every Telmox program, read one way: GNU getopt_long
// conventions (--opt=value and --opt value, unique abbreviations of long
// options, -- ends the options), -h/--help and --version on every program,
// messages that start with the program's name and usage errors that exit 2.
#pragma once

#include <functional>
#include <string>
#include <vector>

// One option a program takes besides --help and --version.
struct CommandOption {
    const char* name;          // the long name, without "--"
    bool takesValue = false;   // --name VALUE or --name=VALUE
};

struct CommandLineSpec {
    const char* program;       // the name in messages: "telmox-export"
    const char* usage;         // the --help text, ending in a newline
    std::vector<CommandOption> options;
    // Options only before the first operand (the rest is the operands'):
    // for a program whose operands carry a command line of their own.
    bool optionsFirst = false;
};

// What one option means to the program: "" when taken, else the reason it is
// refused ("--size needs a whole number 1..4096"), given as a usage error.
using OptionHandler = std::function<std::string(const std::string& name, const std::string& value)>;

struct CommandLineResult {
    // -1: go on with the operands; otherwise the process's exit code (0 after
    // --help or --version, 2 after a usage error, each already printed).
    int exitCode = -1;
    std::vector<std::string> operands;
};

constexpr int ExitUsageError = 2;

// Reads argv[1..argc-1]: the options through handle, in order, and the
// operands (everything not an option, "-" among them, and all after "--").
CommandLineResult ReadCommandLine(const CommandLineSpec& spec, int argc, char** argv, const OptionHandler& handle);

// A usage error found after the options were read: "PROGRAM: MESSAGE" and
// the pointer to --help on standard error; returns ExitUsageError.
int CommandLineUsageError(const CommandLineSpec& spec, const std::string& message);

// The programs' version, "2.0".
const char* TelmoxVersion();
