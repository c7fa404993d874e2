#pragma once
#include "core/text/Format.h"
#include "recorders/PrintLayout.h"
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

class ValueReader;
class ValueWriter;

// The records of the recorder elements and the table, the part after the
// element base record. Each is a value type with its writer and a reader that
// follows the stored file version; counts and indexes read are checked or
// clamped before use, and a damaged record throws StreamError.

// The y(t) recorder element.
struct YtRecorderRecord {
    static constexpr int kVersion = 41;
    uint16_t width = 320, height = 192;
    double samplePeriod = 0.1;
    double low = -10, high = 10;
    QString unit = QStringLiteral("mV");
    bool softScroll = true;
    int timebaseIndex = 0;
    bool autoZoom = false;
    std::array<int32_t, 4> curveColours{255, 0xFF0000, 0x008000, 0xFF00FF};
    int32_t gridColour = 0xC0C0C0, zeroColour = 0, textColour = 0x808080;
    std::array<int32_t, 4> penWidths{0, 0, 0, 0};
    QString exportPrefix, importFile;
    bool overwrite = false;
    bool controlsVisible = true;
    int timeMode = 1;
    TPrintSettings print = PrintLayout::ChartDefaults();
    double timeWindow = 0;

    void Write(ValueWriter &w) const;
    // Fields 9..38 from version 40, the time window from 41; a version below 3
    // shifts the time-base index by the six entries older files lacked.
    void Read(ValueReader &r, int fileVersion);
    bool operator==(const YtRecorderRecord &) const = default;
};

// The x-y recorder element.
struct XyRecorderRecord {
    uint16_t width = 320, height = 192;
    double low = -10, high = 10;
    QString unit = QStringLiteral("mA");
    double xLow = -10, xHigh = 10;
    QString xUnit = QStringLiteral("mV");
    int32_t gridColour = 0xC0C0C0, zeroColour = 0, textColour = 0x808080;
    TPrintSettings print = PrintLayout::ChartDefaults();

    void Write(ValueWriter &w) const;
    void Read(ValueReader &r, int fileVersion); // fields 9..24 from version 40
    bool operator==(const XyRecorderRecord &) const = default;
};

// The table element.
struct TableRecord {
    static constexpr int kMaxChannels = 16;
    uint16_t height = 192;
    int32_t textColour = 0, backgroundColour = 0xFFFFFF;
    int channels = 1;                 // 1..16
    QStringList headings;             // one per channel
    std::vector<TFormat> formats;     // one per channel
    std::vector<int32_t> widths;      // one per grid column (channels + 2)
    QString fontName = QStringLiteral("Arial");
    int32_t fontHeight = -11; // Windows height: Arial 8 points
    int32_t headingColour = 0xC0C0C0;
    QString wordTemplate, excelTemplate;

    static TFormat DefaultFormat();
    // Headings, formats and widths sized to the channel count.
    void Normalise();
    void Write(ValueWriter &w) const;
    // Headings as Strings from version 40, 5-byte short strings one per
    // channel from 2, four of them below 2; fields 6..12 from version 40.
    void Read(ValueReader &r, int fileVersion);
    bool operator==(const TableRecord &) const = default;
};
