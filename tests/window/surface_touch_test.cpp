// The window surface's pages touched ahead of the first present: every
// pixel stays as it was, whatever the surface's size against the pieces
// the helpers take (the sanitizer build also sees a touch past the end),
// and a surface taken again while helpers still run is safe.
#include "frontends/window/surface_touch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct SurfaceCase {
    int w, h;
    const char* what;
};

constexpr SurfaceCase Cases[] = {
    {1280, 960, "the window's first size, many pieces"},
    {3, 2, "smaller than one page"},
    {1023, 17, "a last piece cut short"},
    {2560, 1920, "a high-DPI window"},
};

std::vector<uint8_t> Pattern(const SDL_Surface* s) {
    const size_t bytes = static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h);
    std::vector<uint8_t> pattern(bytes);
    for (size_t i = 0; i < bytes; ++i) pattern[i] = static_cast<uint8_t>(i * 7 + i / 4096);
    return pattern;
}

TEST(SurfaceTouch, LeavesEveryPixelAsItWas) {
    for (const SurfaceCase& c : Cases) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(s, nullptr) << SDL_GetError();
        const std::vector<uint8_t> pattern = Pattern(s);
        std::memcpy(s->pixels, pattern.data(), pattern.size());
        StartSurfaceTouch(s);
        FinishSurfaceTouch();
        EXPECT_EQ(std::memcmp(s->pixels, pattern.data(), pattern.size()), 0) << c.what << " (" << c.w << "x" << c.h
                                                                              << ")";
        SDL_FreeSurface(s);
    }
}

TEST(SurfaceTouch, NewSurfaceWaitsForTheHelpersOfTheLast) {
    SDL_Surface* first = SDL_CreateRGBSurfaceWithFormat(0, 1280, 960, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* second = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    StartSurfaceTouch(first);
    StartSurfaceTouch(second);   // the first surface is done with here
    SDL_FreeSurface(first);
    FinishSurfaceTouch();
    FinishSurfaceTouch();        // nothing left to wait for
    StartSurfaceTouch(nullptr);  // no surface: nothing to touch
    FinishSurfaceTouch();
    SDL_FreeSurface(second);
}

}  // namespace
