// A vector picture of the schematic as an SVG document: one emulated pixel
// one unit wide and 2.4 units tall, as the monitor showed it; fill patterns
// as tiles, the text as invisible text over the drawn characters so a
// viewer finds and copies it.
#pragma once

#include <string>

#include "pictures/vector_picture.h"

// The document; title is UTF-8.
std::string SvgDocument(const VectorPicture& picture, ColourScheme scheme, const std::string& title);

// Writes the document to a host file; false with the reason on failure.
bool WriteSvgFile(const std::string& hostPath, const VectorPicture& picture, ColourScheme scheme,
                  const std::string& title, std::string& reason);
