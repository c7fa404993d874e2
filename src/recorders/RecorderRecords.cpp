/*
 * Writes the y(t) recorder, x-y recorder and table records to a ValueWriter and reads them back
 * from a ValueReader according to the stored file version. Each Write first puts out a raw
 * fixed-size part. It stops there when Release::WriteVersion() is below 40; otherwise it adds the
 * later fields as stream values, and the y(t) record adds its time window from 41. Each Read fills
 * a copy of the current record and assigns it back only at the end, so fields an older version
 * lacks keep their present values, and a read that throws never reaches the assignment. Pen
 * widths, print size, time mode, channel count and column widths are clamped as they are read.
 */
#include "recorders/RecorderRecords.h"
#include "core/program/Release.h"
#include "core/stream/ValueStream.h"
#include "core/text/Sprachen.h"
#include "recorders/TimeBases.h"
#include <algorithm>

namespace {

// A thin wrapper over std::clamp; lo must not exceed hi, which each caller here keeps (0..10,
// 0..200, 1..kMaxChannels, 0..4000).
int Clamp(int v, int lo, int hi)
{
    return std::clamp(v, lo, hi);
}

// The time mode of a record: 0..2, anything else the elapsed-time mode.
int ClampTimeMode(int v)
{
    // Example: 3 or -1 gives 1, the same value as the record's default timeMode.
    return v < 0 || v > 2 ? 1 : v;
}

// Reads grid, zero and text colour in the order both recorder writers put them out.
void ReadColours(ValueReader &r, int32_t &grid, int32_t &zero, int32_t &text)
{
    grid = r.ReadInteger();
    zero = r.ReadInteger();
    text = r.ReadInteger();
}

} // namespace

void YtRecorderRecord::Write(ValueWriter &w) const
{
    // The first eight fields are raw values in every version, so a reader of any version can find
    // them at fixed places.
    w.WriteRawU16(width);
    w.WriteRawU16(height);
    w.WriteRawReal48(samplePeriod);
    w.WriteRawReal48(low);
    w.WriteRawReal48(high);
    w.WriteRawShortString(unit, 10);
    w.WriteRawU8(softScroll ? 1 : 0);
    w.WriteRawI16(int16_t(timebaseIndex));
    const int version = Release::WriteVersion();
    // Writing for a version below 40 ends the record after the time-base index.
    if (version < 40)
        return;
    // This order must match Read exactly: autoZoom, four curve colours, grid, zero and text, four
    // pen widths, the two strings, the two flags, time mode, then the print settings.
    w.WriteBoolean(autoZoom);
    for (int32_t c : curveColours)
        w.WriteInteger(c);
    w.WriteInteger(gridColour);
    w.WriteInteger(zeroColour);
    w.WriteInteger(textColour);
    for (int32_t p : penWidths)
        w.WriteInteger(p);
    w.WriteString(exportPrefix);
    w.WriteString(importFile);
    w.WriteBoolean(overwrite);
    w.WriteBoolean(controlsVisible);
    w.WriteInteger(timeMode);
    print.Write(w);
    // Only from version 41, matching the fileVersion >= 41 branch of Read.
    if (version >= 41)
        w.WriteFloat(timeWindow);
}

void YtRecorderRecord::Read(ValueReader &r, int fileVersion)
{
    YtRecorderRecord rec = *this;
    rec.width = r.ReadRawU16();
    rec.height = r.ReadRawU16();
    rec.samplePeriod = r.ReadRawReal48();
    rec.low = r.ReadRawReal48();
    rec.high = r.ReadRawReal48();
    rec.unit = r.ReadRawShortString(10);
    rec.softScroll = r.ReadRawU8() != 0;
    // FromRecord adds six for files before version 3 and clamps into 0..19; e.g. a stored 3 in a
    // version-2 file becomes 9, the "1 s" entry.
    rec.timebaseIndex = TimeBases::FromRecord(r.ReadRawI16(), fileVersion);
    if (fileVersion >= 40) {
        rec.autoZoom = r.ReadBoolean();
        for (int32_t &c : rec.curveColours)
            c = r.ReadInteger();
        ReadColours(r, rec.gridColour, rec.zeroColour, rec.textColour);
        for (int32_t &p : rec.penWidths)
            p = Clamp(r.ReadInteger(), 0, 10);
        rec.exportPrefix = r.ReadString();
        rec.importFile = r.ReadString();
        rec.overwrite = r.ReadBoolean();
        rec.controlsVisible = r.ReadBoolean();
        rec.timeMode = ClampTimeMode(r.ReadInteger());
        rec.print.Read(r);
        // The print size position is limited to 0..200 after TPrintSettings has read it.
        rec.print.PrintSizePosition = Clamp(rec.print.PrintSizePosition, 0, 200);
    }
    if (fileVersion >= 41)
        rec.timeWindow = double(r.ReadFloat());
    *this = std::move(rec);
}

void XyRecorderRecord::Write(ValueWriter &w) const
{
    // Same scheme as the y(t) record: raw y range and unit, x range and unit, then from version 40
    // the three colours and print settings.
    w.WriteRawU16(width);
    w.WriteRawU16(height);
    w.WriteRawReal48(low);
    w.WriteRawReal48(high);
    w.WriteRawShortString(unit, 10);
    w.WriteRawReal48(xLow);
    w.WriteRawReal48(xHigh);
    w.WriteRawShortString(xUnit, 10);
    if (Release::WriteVersion() < 40)
        return;
    w.WriteInteger(gridColour);
    w.WriteInteger(zeroColour);
    w.WriteInteger(textColour);
    print.Write(w);
}

void XyRecorderRecord::Read(ValueReader &r, int fileVersion)
{
    // Mirrors Write's order; a file below version 40 leaves colours and print settings as they
    // were on this record.
    XyRecorderRecord rec = *this;
    rec.width = r.ReadRawU16();
    rec.height = r.ReadRawU16();
    rec.low = r.ReadRawReal48();
    rec.high = r.ReadRawReal48();
    rec.unit = r.ReadRawShortString(10);
    rec.xLow = r.ReadRawReal48();
    rec.xHigh = r.ReadRawReal48();
    rec.xUnit = r.ReadRawShortString(10);
    if (fileVersion >= 40) {
        ReadColours(r, rec.gridColour, rec.zeroColour, rec.textColour);
        rec.print.Read(r);
        rec.print.PrintSizePosition = Clamp(rec.print.PrintSizePosition, 0, 200);
    }
    *this = std::move(rec);
}

TFormat TableRecord::DefaultFormat()
{
    TFormat f;
    // Fixed notation, 4 digits, 2 decimals: the padding for new channels and the base each stored
    // format is loaded onto.
    f.Flags = formats::fkFixed;
    f.Digits = 4;
    f.Decimals = 2;
    return f;
}

void TableRecord::Normalise()
{
    // Example: channels 3 gives 3 headings, 3 formats and 5 widths, new widths 64; surplus entries
    // are dropped from the end.
    channels = Clamp(channels, 1, kMaxChannels);
    while (headings.size() < channels)
        headings.append(QString());
    while (headings.size() > channels)
        headings.removeLast();
    formats.resize(size_t(channels), DefaultFormat());
    widths.resize(size_t(channels + 2), 64);
}

void TableRecord::Write(ValueWriter &w) const
{
    TableRecord t = *this;
    // A normalised copy, so the counts written match the channel count the reader loops over; the
    // record itself is left as it is.
    t.Normalise();
    w.WriteRawU16(t.height);
    w.WriteRawI32(t.textColour);
    w.WriteRawI32(t.backgroundColour);
    w.WriteRawI16(int16_t(t.channels));
    // Before version 40 only the headings follow, as short strings with limit 4; formats, widths,
    // font and templates are not written.
    if (Release::WriteVersion() < 40) {
        for (const QString &h : t.headings)
            w.WriteRawShortString(h, 4);
        return;
    }
    for (const QString &h : t.headings)
        w.WriteString(h);
    for (const TFormat &f : t.formats)
        f.SaveToStream(w);
    for (int32_t width : t.widths)
        w.WriteInteger(width);
    w.WriteString(t.fontName);
    w.WriteInteger(t.fontHeight);
    w.WriteInteger(t.headingColour);
    w.WriteString(t.wordTemplate);
    w.WriteString(t.excelTemplate);
}

void TableRecord::Read(ValueReader &r, int fileVersion)
{
    TableRecord t = *this;
    t.height = r.ReadRawU16();
    // A negative colour keeps the current one.
    if (const int32_t c = r.ReadRawI32(); c >= 0)
        t.textColour = c;
    if (const int32_t c = r.ReadRawI32(); c >= 0)
        t.backgroundColour = c;
    // A stored count of 0 or above 16 is clamped, so the heading loops below read 1..16 entries.
    t.channels = Clamp(r.ReadRawI16(), 1, kMaxChannels);
    t.headings.clear();
    if (fileVersion >= 40) {
        for (int c = 0; c < t.channels; ++c)
            t.headings.append(r.ReadString());
    } else if (fileVersion >= 2) {
        for (int c = 0; c < t.channels; ++c)
            t.headings.append(r.ReadRawShortString(4));
    } else {
        // Files before version 2 always hold four headings; those past the channel count are still
        // read to keep the stream position, then discarded.
        for (int c = 0; c < 4; ++c) {
            const QString h = r.ReadRawShortString(4);
            if (c < t.channels)
                t.headings.append(h);
        }
    }
    // Pads the headings and sizes formats and widths before the version-40 loops, which read
    // exactly that many.
    t.Normalise();
    if (fileVersion >= 40) {
        for (TFormat &f : t.formats) {
            // LoadFromStream starts from a default format, not from the one the record held
            // before.
            f = DefaultFormat();
            f.LoadFromStream(r);
        }
        for (int32_t &width : t.widths)
            width = Clamp(r.ReadInteger(), 0, 4000);
        t.fontName = r.ReadString();
        t.fontHeight = r.ReadInteger();
        t.headingColour = r.ReadInteger();
        t.wordTemplate = r.ReadString();
        t.excelTemplate = r.ReadString();
    }
    *this = std::move(t);
}
