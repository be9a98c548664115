// The page's pictures of the drawing (see web_pictures.h).
#include "frontends/web/web_pictures.h"

#include <vector>

#include "frontends/web/web_frontend.h"
#include "platform/video.h"
#include "state/drawing_area.h"

namespace {

struct PictureState {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
};
PictureState P;

}  // namespace

const uint32_t* TakeViewPicture() {
    const int w = DrawingAreaRight - DrawingAreaLeft + 1;
    const int h = DrawingAreaBottom - DrawingAreaTop + 1;
    // Rows at the monitor's shape: a pixel is 640 x 3 / (200 x 4) times as tall as wide.
    const int outH = (h * ScreenWidth * MonitorShapeY * 2 + ScreenHeight * MonitorShapeX) /
                     (ScreenHeight * MonitorShapeX * 2);
    P.width = w;
    P.height = outH;
    P.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(outH));
    const bool twoColour = Screen.twoColour;
    for (int y = 0; y < outH; ++y) {
        const int row = DrawingAreaTop + static_cast<int>((static_cast<int64_t>(2 * y + 1) * h) / (2 * outH));
        for (int x = 0; x < w; ++x) {
            P.pixels[static_cast<size_t>(y) * w + x] = PageRgba(Screen.pixels[row][DrawingAreaLeft + x], twoColour);
        }
    }
    return P.pixels.data();
}

int PictureWidth() { return P.width; }
int PictureHeight() { return P.height; }
