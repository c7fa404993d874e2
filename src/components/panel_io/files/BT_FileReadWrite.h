#pragma once
#include "components/panel_io/DescribedComponent.h"
#include "components/panel_io/files/DataFiles.h"
#include "components/panel_io/files/RecordingFile.h"
#include "components/panel_io/trust/OutsideTrust.h"
#include <QFile>
#include <cstdint>

// Byte-clocked file access: the reader puts the next byte of a file on
// eight outputs at each falling clock edge, the writer appends the byte on
// its eight inputs at each rising edge. The file is opened for each byte
// and closed after it, so other programs can use it during a run.
class TBTFileComponent : public TDescribedComponent {
public:
    QString GetHint() const override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    void SimStop() override;

    QString FileName;
    bool LastClock = false;
    bool LastReset = true;
    bool Enable = true;

protected:
    explicit TBTFileComponent(const TComponentDescription &description);
    void DrawSymbol(QPainter &canvas) override;
    // The file row, then the options rows; the file is closed afterwards.
    int EditFile(bool save);
    virtual void CloseFile() = 0;
};

// Reads only in a trusted project: the bytes of any file it names could
// leave the machine through another component. A file not there reads as
// empty; one that is there but cannot be read (no plain file, a link that
// leads nowhere, no right to read it) reads as empty too and is told once a
// run (RunMessages).
class TBTFileRead : public TBTFileComponent, public TOutsideActor {
public:
    enum { kClock = 0, kReset = 1 };
    enum { kNotEof = 0 };

    TBTFileRead();
    void SimStart() override;
    void Calculate() override;
    int EditProperties() override { return EditFile(false); }

    void OpenFile();
    void CloseFile() override;
    // The byte at the read position, 0 when none was read.
    uint8_t ReadByte();
    bool AtEnd();
    qint64 FileSize();
    QString OutsideDescription() const override;

    qint64 ReadPosition = 0;

private:
    QFile m_file;
    TRunReport m_report; // what cannot be read is told once a run
};

// Writes only in a trusted project (a project is outside input).
class TBTFileWrite : public TBTFileComponent, public TOutsideActor {
public:
    enum { kClock = 8, kReset = 9 };

    TBTFileWrite();
    void SimStart() override;
    void Calculate() override;
    int EditProperties() override { return EditFile(true); }

    // Appends one byte; a failure is reported once per run, and no byte
    // goes in after it until the next reset or run (TRecordingFile).
    void WriteByte(uint8_t byte);
    // Empties the file (only a plain file in the "Data" or project folder
    // is replaced: a link, a folder, a named pipe or a device there is
    // refused, and the reason told); when that fails, no byte goes in until
    // the next reset or run.
    void CreateNewFile();
    void CloseFile() override {}

    // The local path the bytes go to.
    QString TargetPath() const;
    QString OutsideDescription() const override;

private:
    // Makes the "Data" folder for a file in it; false, told once, when it
    // cannot be made.
    bool FolderReady(const QString &path);
    TRecordingFile m_file;
};
