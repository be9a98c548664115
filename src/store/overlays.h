// The screen's temporary overlays, the cursor guides and the measurement
// window, as the store's repaint, scroll and load must treat them: off the
// screen before the drawing area is painted anew and back on after it. The
// overlays belong to the tools floor, which sets these hooks when an editing
// session starts (InstallToolOverlays, tools/guides.h). Until then they do
// nothing, which is right for a machine that never shows an overlay.
#pragma once

#include <cstdint>

struct OverlayHooks {
    // Before a repaint: the guides off the screen (in two-colour mode with
    // the saved drawing area restored).
    void (*takeOff)();
    // After a repaint, with the fresh picture saved: the guides that are
    // switched on back at the pointer.
    void (*putBack)();
    // After a scroll step's repaint: the view moved by (dx, dy) world pixels;
    // what the tools keep in drawing-area coordinates follows the drawing,
    // and what is not in the store (a component being placed) is drawn again.
    void (*scrolled)(int16_t dx, int16_t dy);
    // Before a load discards the drawing and resets the editor: every
    // overlay closed, so that the reset does not forget one on the screen.
    void (*closeAll)();
};

extern OverlayHooks Overlays;
