#ifndef GLYPHRANE_CONVERT_DEFINITION_HEADER_H_
#define GLYPHRANE_CONVERT_DEFINITION_HEADER_H_

#include <cstddef>
#include <cstdint>

// The block size a definition file says it was made for: a line "blocks: W x H"
// (anything may follow) in the free text before its first "#data" line, which
// every reader of records ignores; the generator writes it. False when the text
// before the first record has no such line, or its numbers are not 1 to 9999.
bool ReadDeclaredBlockSize(const char* text, size_t size, uint32_t* width, uint32_t* height);

// The same from the file at path; false when it cannot be read.
bool ReadDefinitionFileBlockSize(const char* path, uint32_t* width, uint32_t* height);

#endif  // GLYPHRANE_CONVERT_DEFINITION_HEADER_H_
