// The overlay hooks' defaults: nothing to take off or put back.
#include "store/overlays.h"

namespace {

void Nothing() {}
void NothingMoved(int16_t, int16_t) {}

}  // namespace

OverlayHooks Overlays = {Nothing, Nothing, NothingMoved, Nothing};
