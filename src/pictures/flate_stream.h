// The PDF's streams in the zlib format of /FlateDecode: compressed by zlib
// where the build has it (the native programs), else (the page, which has no
// zlib) in deflate's stored blocks, which every reader takes as they are.
#pragma once

#include <string>

// False when zlib fails (out of memory).
bool FlateStream(const std::string& data, std::string& out);

// The stored form alone, whatever the build.
std::string StoredFlateStream(const std::string& data);
