// The program's entry: start-up in its fixed order, the main loop, shutdown.
#pragma once

// The program as the machine's process runs it (argv[0] is the program name).
int TelmoxMain(int argc, char** argv);

// Steps of the start-up that the tests' editor machine takes as well:
// A new editing session: the whole editor reset and the tools' overlay hooks
// installed, the reset run, no
// schematic or library name.
void StartEditorSession();

// What the program takes for the adapter detection reports: the driver and
// mode it starts, and whether that is a two-colour mode. nullptr for an
// adapter the program cannot run on.
struct VideoChoice {
    int detected;
    int driver;
    int mode;
    bool twoColour;
};
const VideoChoice* FindVideoChoice(int detected);

// The end of every clean run: the measurement window closed, graphics shut
// and the memory released. TelmoxMain does it after the main loop, and a
// close from the host before it ends the run from where it stands.
void ShutDownEditor();
