// Repeating the records after ReplicateMark in a direction.
#pragma once

void Replicate();
