// The Special menu (test points, parts lists, printing) is not built yet: the
// menu item opens nothing.
#include "records/special_menu.h"

void SpecialMenu() {}
void ResetTestPointBuffer() {}
