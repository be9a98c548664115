// The program's entry: start-up in its fixed order, the main loop, shutdown.
#pragma once

// The program as the machine's process runs it (argv[0] is the program name).
int TelmoxMain(int argc, char** argv);
