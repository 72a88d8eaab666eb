// Identifier keys: identifiers of up to five characters packed base 38 and
// shifted left by 5 bits, as the scenery files store them.
#pragma once

#include <cstddef>
#include <cstdint>

using IdentKey = uint32_t;

// The key of an identifier of up to five characters '0'-'9', 'A'-'Z' (other
// characters give keys of no identifier); 0 for null or "".
IdentKey KeyFromIdent(const char* text);

// Writes the identifier of a key into out (outBytes of room, 6 or more) and
// answers true. A key that decodes to more than five characters is no
// identifier: out gets "0" and the answer is false. A key of 0 gives "0".
bool IdentFromKey(IdentKey key, char* out, size_t outBytes);
