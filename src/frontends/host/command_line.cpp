// One command-line reader for the window, the replay and the export tool.
#include "frontends/host/command_line.h"

#include <getopt.h>

#include <cstdio>
#include <cstring>

#ifndef TELMOX_VERSION
#define TELMOX_VERSION "2.0"
#endif

namespace {

// getopt_long's own return values for --help and --version; a program's
// options are numbered from OptionBase on, by their place in its
// CommandLineSpec.
constexpr int HelpOption = 'h';
constexpr int VersionOption = 256;
constexpr int OptionBase = 257;

}  // namespace

const char* TelmoxVersion() { return TELMOX_VERSION; }

int CommandLineUsageError(const CommandLineSpec& spec, const std::string& message) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", spec.program, message.c_str(),
                 spec.program);
    return ExitUsageError;
}

CommandLineResult ReadCommandLine(const CommandLineSpec& spec, int argc, char** argv, const OptionHandler& handle) {
    CommandLineResult result;
    std::vector<option> table;
    table.push_back({"help", no_argument, nullptr, HelpOption});
    table.push_back({"version", no_argument, nullptr, VersionOption});
    for (size_t i = 0; i < spec.options.size(); ++i)
        table.push_back({spec.options[i].name, spec.options[i].takesValue ? required_argument : no_argument, nullptr,
                         OptionBase + static_cast<int>(i)});
    table.push_back({nullptr, 0, nullptr, 0});
    // "+": stop at the first operand; ":": a missing value is ':' not '?'.
    const char* shortOptions = spec.optionsFirst ? "+:h" : ":h";

    // getopt keeps its place in globals: 0 starts a fresh scan (glibc), so
    // the reader can be used more than once in a process (the tests do).
    optind = 0;
    opterr = 0;
    for (;;) {
        int index = -1;
        const int c = getopt_long(argc, argv, shortOptions, table.data(), &index);
        if (c == -1) break;
        if (c == HelpOption) {
            std::fputs(spec.usage, stdout);
            result.exitCode = 0;
            return result;
        }
        if (c == VersionOption) {
            std::printf("%s %s\n", spec.program, TelmoxVersion());
            result.exitCode = 0;
            return result;
        }
        if (c == ':' || c == '?') {
            // The word as the user typed it: getopt has just stepped past it.
            const std::string word = optind > 0 && optind <= argc ? argv[optind - 1] : "";
            const bool isLong = word.rfind("--", 0) == 0;
            const std::string shown = isLong ? word.substr(0, word.find('=')) : std::string("-") + static_cast<char>(optopt);
            std::string message;
            if (c == ':') message = shown + " needs a value";
            else if (isLong && optopt != 0 && word.find('=') != std::string::npos) message = shown + " takes no value";
            else message = "unknown or ambiguous option " + shown;
            result.exitCode = CommandLineUsageError(spec, message);
            return result;
        }
        const CommandOption& o = spec.options[static_cast<size_t>(c - OptionBase)];
        const std::string refusal = handle(o.name, optarg != nullptr ? optarg : "");
        if (!refusal.empty()) {
            result.exitCode = CommandLineUsageError(spec, refusal);
            return result;
        }
    }
    for (int i = optind; i < argc; ++i) result.operands.emplace_back(argv[i]);
    return result;
}
