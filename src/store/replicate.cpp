// Replicate (F3) is not built yet; F2 still records its mark.
#include "store/replicate.h"

void Replicate() {}
