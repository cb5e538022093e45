#pragma once

#include "engine/core/String.h"

namespace tinyxml2 {
class XMLElement;
}

// The attribute's bytes, each one taken as one UTF-16 unit; empty when it is absent. The resource
// and sound descriptions name files and entries in single-byte text, so no UTF-8 decoding is done:
// a name reads back exactly as the bytes on disk.
[[nodiscard]] String ByteString(const tinyxml2::XMLElement* element, const char* attribute);
