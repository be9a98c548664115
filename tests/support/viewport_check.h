// The kernel's viewport checked whole in one assertion; a failure shows the
// viewport in force beside the one expected.
#pragma once

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "state/drawing_area.h"

// The corners (and, where given, the clip flag) of the current viewport.
inline ::testing::AssertionResult ViewportIs(int x1, int y1, int x2, int y2) {
    ViewPortType vp{};
    GetViewSettings(vp);
    if (vp.x1 == x1 && vp.y1 == y1 && vp.x2 == x2 && vp.y2 == y2) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "viewport (" << vp.x1 << "," << vp.y1 << ")-(" << vp.x2 << ","
                                         << vp.y2 << "), expected (" << x1 << "," << y1 << ")-(" << x2 << ","
                                         << y2 << ")";
}

inline ::testing::AssertionResult ViewportIs(int x1, int y1, int x2, int y2, bool clip) {
    ::testing::AssertionResult corners = ViewportIs(x1, y1, x2, y2);
    if (!corners) return corners;
    ViewPortType vp{};
    GetViewSettings(vp);
    if (vp.clip == clip) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "viewport clipping " << (vp.clip ? "on" : "off") << ", expected "
                                         << (clip ? "on" : "off");
}

// The drawing area, where the tools draw.
inline ::testing::AssertionResult DrawingAreaIsCurrent() {
    return ViewportIs(DrawingAreaLeft, DrawingAreaTop, DrawingAreaRight, DrawingAreaBottom);
}
