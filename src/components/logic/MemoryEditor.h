#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

// What the memory editor of RAM and ROM shows and the user leaves in it.
struct THexEditorData {
    static constexpr int kBufferSize = 65536;
    static constexpr int kSizeEntries = 9; // "256" .. "64k"

    QString Caption;
    int32_t HelpId = 0;
    int SizeEntry = 0; // entry e: 2^(e + 8) bytes
    bool AutoLoad = false;
    QString FileName;
    uint8_t DisplayMode = 0; // 0 hexadecimal, 1 binary, 2 decimal
    bool RunTimeAdjustable = false;
    // The size can be changed only in the editor, not during a run nor in a
    // built program.
    bool DesignTime = true;
    // The run-time check box is shown (in the editor of a program whose
    // files keep the flag).
    bool RunTimeShown = true;
    // The whole 64 KB buffer; the first Size() bytes are the memory.
    QByteArray Buffer = QByteArray(kBufferSize, '\0');

    int Size() const { return 1 << (SizeEntry + 8); }
};

// The memory editor as RAM and ROM see it. The dialog itself is a widget
// above the model: the application installs its factory at start, tests
// install their own. Without one, the editor answers cancel.
class MemoryEditor {
public:
    static constexpr int mrOK = 1;
    static constexpr int mrCancel = 2;

    using Factory = std::function<std::unique_ptr<MemoryEditor>()>;
    static void InstallFactory(Factory factory);
    static std::unique_ptr<MemoryEditor> Create();

    // Where a memory file that cannot be loaded at the start of a run is
    // reported; without one the report goes to the log.
    using Reporter = std::function<void(const QString &message)>;
    static void InstallReporter(Reporter reporter);
    static void Report(const QString &message);

    virtual ~MemoryEditor();
    // Shows the editor modally on `data`; OK leaves the user's state there.
    virtual int ShowModal(THexEditorData &data) = 0;
};
