// Where the 640x200 screen sits in the window or the page, and the pointer's
// way between output points and screen pixels. Pure arithmetic: the window
// gives it the sizes SDL reports, the page those of its canvas, and the tests
// give it sizes of their own.
//
// The screen is shown at 4:3 (each pixel 2.4 times as tall as wide), in the
// largest such box that fits the renderer's output, centred with black bars.
// Sizes are in output pixels; on high-DPI displays a window point is more
// than one output pixel.
#pragma once

// A rectangle of output pixels.
struct ViewBox {
    int x, y, w, h;
};

// The 4:3 letterbox inside an output of the given size (at least 1x1).
ViewBox LetterboxIn(int outputW, int outputH);

// Output pixels per window point, across and down (1 where a size is unknown).
struct PointScale {
    double x, y;
};
PointScale PointScaleOf(int windowW, int windowH, int outputW, int outputH);

// Window point -> screen pixel, held inside the screen.
void WindowPointToScreen(const ViewBox& box, PointScale scale, int wx, int wy, int& x, int& y);

// Screen pixel -> window point at the pixel's centre (or its first whole
// point), so mapping it back gives the same pixel wherever a pixel is at
// least one point across.
void ScreenToWindowPoint(const ViewBox& box, PointScale scale, int x, int y, int& wx, int& wy);

// The intermediate picture for a letterbox: the largest whole-number
// multiple of 640x200 that fits in it (at least 1x1), within the renderer's
// largest texture where that is known (maxW, maxH above 0; a size comes out
// 0 when not even 1x fits there).
void WholeScaleSize(const ViewBox& box, int maxW, int maxH, int& w, int& h);
