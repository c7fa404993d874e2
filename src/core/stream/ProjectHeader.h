#pragma once
#include "core/stream/ValueStream.h"
#include <cstdint>

class QRandomGenerator;
class ValueReader;
class ValueWriter;

// The start of every project, macro and library file: five raw bytes
// (edition, code word, format version word). A stand-alone container
// ("comp.mod") puts 59 random integers in the value encoding before them,
// so that the built program's project does not begin like an ordinary one.
namespace ProjectHeader {

constexpr uint8_t kEdition = 2;
constexpr uint16_t kCodeWord = 48190;
constexpr int kSize = 5;
constexpr int kRandomPrefixCount = 59;
constexpr int kRandomPrefixMax = 29999;

} // namespace ProjectHeader

// Writes the random prefix (stand-alone container only) and the header with
// `formatVersion` in its version word.
void WriteProjectHeader(ValueWriter &writer, int formatVersion, bool standAloneContainer);
void WriteProjectHeader(ValueWriter &writer, int formatVersion, bool standAloneContainer,
                        QRandomGenerator &random);

// A file refused for its version: a later program saved it, it is not
// damaged. The message says so.
class LaterVersionError : public StreamError {
public:
    using StreamError::StreamError;
};

// Skips the random prefix when `standAloneContainer` is set and reads the
// header; returns the file's format version (the low byte of the version
// word). The edition and code word are not examined. Throws StreamError
// when the stream ends early or the prefix holds something other than
// integers, and LaterVersionError when the version is later than the
// installed program reads.
int ReadProjectHeader(ValueReader &reader, bool standAloneContainer);

// The header of a library file, which never carries a prefix.
int ReadLibraryHeader(ValueReader &reader);
