#pragma once
#include "core/files/SaveFile.h"
#include "recorders/ChartGeometry.h"
#include "recorders/YtRecording.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The graph file (".GRF"): one recording of the y(t) recorder as CR LF text
// in the 8-bit code page, one item per line, reals in the 23-character
// scientific form. Compose writes the edition's form (version 40, or
// release 3.0's without the version tag, the time mode and the start time);
// Parse reads it, files without the time-base line and files without the
// version tag (which lack the time mode and start time), and refuses a
// version the edition does not read.
namespace GraphFile {

constexpr int kVersion = 40;

struct Channel {
    QString unit;
    QString name = QStringLiteral("Kurve");
    int32_t colour = 255;
    std::vector<GrafPoint> points;
    bool operator==(const Channel &) const = default;
};

struct CommentLabel {
    QString text;
    Extended labelX = 0, labelY = 0; // where the label sits, in chart values
    Extended pointX = 0, pointY = 0; // the commented point
    bool operator==(const CommentLabel &) const = default;
};

struct Data {
    bool hasTimebase = true;     // false: the file began with the x-unit label
    int timebaseIndex = 0;       // 0..19; 6 (100 ms) when the file had none
    QString xUnit = QStringLiteral("t");
    QString yUnit;
    ChartRange range;
    ChartLimits limits;
    QString headline;
    int version = kVersion;      // 0 when the headline line had no tag
    bool hasTime = true;         // time mode and start time were in the file
    int timeMode = tmZeit;
    double startZeit = 0;
    QStringList comments;
    std::vector<Channel> channels;
    std::vector<CommentLabel> labels;
    bool operator==(const Data &) const = default;
};

// The 23-character form: " 1.20000000000000E+0001", "-1.50000000000000E+0000".
QByteArray RealText(Extended value);

QByteArray Compose(const Data &data);
// nullopt and a message in the current language for a broken file; nothing
// of a broken file is handed out, so the caller keeps its data.
std::optional<Data> Parse(const QByteArray &bytes, QString *error);

// Through the program's save routine; false and a message on failure.
bool Save(const QString &path, const Data &data, QString *error,
          SaveFile::Links links = SaveFile::Links::Follow);
std::optional<Data> Load(const QString &path, QString *error);

} // namespace GraphFile
