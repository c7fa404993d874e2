/*
 * Writes and reads the start of a file. For a stand-alone container, writing puts the random
 * integer prefix before the header, and reading skips those integers without checking their
 * values. Reading then takes the five header bytes and throws LaterVersionError when the release
 * refuses the version.
 */
#include "core/stream/ProjectHeader.h"
#include "core/program/Release.h"
#include "core/stream/ValueStream.h"
#include <QRandomGenerator>

void WriteProjectHeader(ValueWriter &writer, int formatVersion, bool standAloneContainer)
{
    // Uses Qt's global generator; the overload that takes a generator lets a caller choose where
    // the prefix values come from.
    WriteProjectHeader(writer, formatVersion, standAloneContainer, *QRandomGenerator::global());
}

void WriteProjectHeader(ValueWriter &writer, int formatVersion, bool standAloneContainer,
                        QRandomGenerator &random)
{
    if (standAloneContainer)
        for (int i = 0; i < ProjectHeader::kRandomPrefixCount; ++i)
            writer.WriteInteger(int32_t(random.bounded(ProjectHeader::kRandomPrefixMax + 1)));
    writer.WriteRawU8(ProjectHeader::kEdition);
    writer.WriteRawU16(ProjectHeader::kCodeWord);
    writer.WriteRawU16(uint16_t(formatVersion));
}

int ReadProjectHeader(ValueReader &reader, bool standAloneContainer)
{
    if (standAloneContainer)
        for (int i = 0; i < ProjectHeader::kRandomPrefixCount; ++i)
            reader.ReadInteger();
    return ReadLibraryHeader(reader);
}

int ReadLibraryHeader(ValueReader &reader)
{
    const QByteArray header = reader.ReadRawBytes(ProjectHeader::kSize);
    // The bytes are edition (0), code word (1-2) and version word (3-4), little-endian, so byte 3
    // is the low byte of the version word.
    const int version = uint8_t(header[3]);
    // The shorter layouts of an older program would read a later file as
    // garbage: the program refuses it with a message.
    if (const QString refusal = Release::RefusalOfVersion(version); !refusal.isEmpty())
        throw LaterVersionError(refusal);
    return version;
}
