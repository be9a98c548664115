// The letterbox and pointer arithmetic of the window and the page (see view_geometry.h).
#include "frontends/shared/view_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/video.h"

ViewBox LetterboxIn(int outputW, int outputH) {
    ViewBox r{0, 0, outputW, outputH};
    if (static_cast<int64_t>(outputW) * MonitorShapeY > static_cast<int64_t>(outputH) * MonitorShapeX) {
        r.w = outputH * MonitorShapeX / MonitorShapeY;
        r.x = (outputW - r.w) / 2;
    } else {
        r.h = outputW * MonitorShapeY / MonitorShapeX;
        r.y = (outputH - r.h) / 2;
    }
    r.w = std::max(r.w, 1);
    r.h = std::max(r.h, 1);
    return r;
}

PointScale PointScaleOf(int windowW, int windowH, int outputW, int outputH) {
    return {windowW > 0 ? static_cast<double>(outputW) / windowW : 1.0,
            windowH > 0 ? static_cast<double>(outputH) / windowH : 1.0};
}

void WindowPointToScreen(const ViewBox& box, PointScale scale, int wx, int wy, int& x, int& y) {
    const double px = (wx * scale.x - box.x) * ScreenWidth / box.w;
    const double py = (wy * scale.y - box.y) * ScreenHeight / box.h;
    x = std::clamp(static_cast<int>(px < 0 ? -1 : px), 0, ScreenWidth - 1);
    y = std::clamp(static_cast<int>(py < 0 ? -1 : py), 0, ScreenHeight - 1);
}

namespace {

// The point at the centre of pixel i of n across a span of the box. Cut down
// to a whole point, the centre can fall left of the pixel when a pixel is
// not a whole number of points wide (pixel 2 of 640 across 700 points spans
// 2.19..3.28, its centre 2.73); the pixel's first whole point is taken then.
int CentrePoint(int boxStart, int boxSize, int n, int i, double scale) {
    const double first = (boxStart + static_cast<double>(i) * boxSize / n) / scale;
    const double centre = (boxStart + (i + 0.5) * boxSize / n) / scale;
    int p = static_cast<int>(centre);
    if (p < first) p = static_cast<int>(std::ceil(first));
    return p;
}

}  // namespace

void ScreenToWindowPoint(const ViewBox& box, PointScale scale, int x, int y, int& wx, int& wy) {
    wx = CentrePoint(box.x, box.w, ScreenWidth, x, scale.x);
    wy = CentrePoint(box.y, box.h, ScreenHeight, y, scale.y);
}

void WholeScaleSize(const ViewBox& box, int maxW, int maxH, int& w, int& h) {
    w = ScreenWidth * std::max(1, box.w / ScreenWidth);
    h = ScreenHeight * std::max(1, box.h / ScreenHeight);
    if (maxW > 0) w = std::min(w, maxW / ScreenWidth * ScreenWidth);
    if (maxH > 0) h = std::min(h, maxH / ScreenHeight * ScreenHeight);
}
