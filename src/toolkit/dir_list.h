// The directory listing window of the File menu.
#pragma once

#include <string>

extern std::string DirListPath;

void ListDirectory();
