// The drawing area's viewport.
#include "state/drawing_area.h"

#include "platform/graphics.h"

void SelectDrawingArea() {
    SetViewPort(DrawingAreaLeft, DrawingAreaTop, DrawingAreaRight, DrawingAreaBottom, true);
}
