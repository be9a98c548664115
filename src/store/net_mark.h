// Ctrl-K, a key the DOS program never read: the net under the pointer
// marked, every wire and pin of it, until the next key or click (the
// transient mark of transient_mark.h), so the user sees what is connected.
// On a spot that is no net the page's unconnected pins and near misses are
// marked instead; when there are none either, the alarm beep.
#pragma once

void MarkNetUnderPointer();
