#pragma once
#include "components/panel_io/DescribedComponent.h"
#include "components/panel_io/files/DataFiles.h"
#include "components/panel_io/files/RecordingFile.h"
#include "components/panel_io/trust/OutsideTrust.h"
#include "core/text/Format.h"
#include <QDateTime>
#include <array>
#include <functional>

// Writes the values of 1..16 channels as one ";"-separated line per falling
// edge of "|Add" into "Data/<prefix>.TXT" (or the next free numbered file),
// optionally followed by the time and the date.
// Writes only in a trusted project (a project is outside input).
class TBTMesswertRecorder : public TDescribedComponent, public TOutsideActor {
public:
    static constexpr int kMaxChannels = 16;

    TBTMesswertRecorder();
    void NameInputPins() override;
    void SimStart() override;
    void SimStop() override {}
    void Calculate() override;
    int EditProperties() override;
    QString GetHint() const override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;

    // The file of the coming run: the prefix's file, or the first numbered
    // one that does not exist yet. Empty when the prefix is no file name.
    QString NextFileName() const;
    // The line for the current input values (without line end).
    QString BuildLine() const;
    // A channel value without number formats (where the edition has none):
    // the shared number text with the system's decimal separator.
    static QString PlainValueText(Extended value);
    QString OutsideDescription() const override;

    int32_t Channels = 1;
    QString Prefix;
    QString CurrentFileName; // local path
    bool TimeColumn = true;
    bool DateColumn = false;
    bool Overwrite = true;
    bool LastAdd = false;
    bool LastReset = false;
    std::array<TFormat, kMaxChannels + 1> Formats;
    // The time of day and date put into the lines.
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

protected:
    void DrawSymbol(QPainter &canvas) override;
    void CheckPinCounts() override;

private:
    void CreateFile();
    // A failed write stops the lines until the next reset or run.
    TRecordingFile m_file;
    // The run's file was not made because the project was not trusted yet.
    bool m_fileHeld = false;
};
