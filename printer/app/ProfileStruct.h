// Structure values in ini files: every byte as two hexadecimal digits in
// memory order, then a checksum byte (the sum of the data bytes modulo 256).
#pragma once

#include <cstdint>

// Decodes text into exactly size bytes; false when the length is not
// 2 * size + 2, a digit is not hexadecimal, or the checksum differs.
bool DecodeProfileStruct(const char* text, void* out, uint32_t size);

// Reads section/key of the ini file at path as such a structure; false when
// the key is missing or the value is not valid, leaving out unchanged.
bool ReadProfileStruct(const char* section, const char* key, void* out, uint32_t size,
                       const char* path);
