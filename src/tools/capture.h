// The capture of a component: F6 marks where it starts in the drawing, F7
// takes what was drawn since into the library buffer, and the next
// rectangle dragged is its capture frame. Pin marking follows.
#pragma once

// F6: marks the start of a capture (UsedCount now). A capture already under
// way or a frame still awaited is answered with the alarm beep.
void StartCapture();
// F7: copies the records drawn since F6 into LibraryBuffer with page stamps
// 0 and awaits the frame (rectangle tool). The alarm beep, and nothing
// else, without F6, during a pending frame, with no record drawn since F6,
// or with more than the buffer's 500 records.
void EndCapture();
// The capture frame from the rubber band's anchor and the pointer, ordered
// min <= max, in world coordinates; the pin tables are cleared.
void SetCaptureFrame();
