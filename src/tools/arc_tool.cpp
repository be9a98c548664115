// The elliptic arc tool's handles are not built yet: with tool 4 chosen the
// rubber-band steps draw nothing and commit nothing.
#include "tools/arc_tool.h"

int16_t ArcHandle1UpX = 0, ArcHandle1UpY = 0, ArcHandle1RightX = 0, ArcHandle1RightY = 0;
int16_t ArcHandle2UpX = 0, ArcHandle2UpY = 0, ArcHandle2RightX = 0, ArcHandle2RightY = 0;
int16_t ArcGuideX = 0, ArcGuideY = 0;

void ResetArcToolState() {
    ArcGuideX = 0;
    ArcGuideY = 0;
}

void ArcStartShape() {}
void ArcTrackShape() {}
void ArcEraseRubberBand(bool final) {}
void ArcCommitShape() {}
