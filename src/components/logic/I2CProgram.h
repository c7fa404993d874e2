#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The step program of the I2C master and what its dialog edits: the command
// list, the clock source and the loop count. The list operations of the
// dialog's buttons live here, so the widget only shows the list.
struct TI2CProgram {
    enum Command : int32_t {
        Start = 0,
        SendReadAddress = 1,
        SendWriteAddress = 2,
        SendDataByte = 3,
        ReceiveDataByte = 4,
        Stop = 5,
        Acknowledge = 6,
        WaitAcknowledge = 7,
        NoAcknowledge = 8,
        LoopStart = 9,
        LoopEnd = 10,
    };
    static constexpr int kCommandCount = 11;
    // Button tags beyond the commands.
    static constexpr int kDeleteTag = 11;
    static constexpr int kUpTag = 12;
    static constexpr int kDownTag = 13;
    static constexpr int kButtonCount = 14;
    static constexpr int kMinLoops = 1;
    static constexpr int kMaxLoops = 100000;
    static constexpr int kHelpId = 18757;

    static bool IsCommand(int32_t code) { return code >= 0 && code < kCommandCount; }
    // The caption of the button with this tag.
    static QString ButtonCaption(int tag);
    // The program list's text of a command.
    static QString ListText(int32_t command);

    // What a click on the button with `tag` does to the list with entry
    // `selected` selected (-1: none); returns the entry selected afterwards.
    int ApplyButton(int tag, int selected);
    // Drops codes no button can make and second loop marks: a program with
    // two loop starts would never finish its expansion.
    void Repair();
    int IndexOf(int32_t command) const;

    std::vector<int32_t> Commands;
    bool InternalClock = true;
    int32_t Loops = 1;
};

// The step-program dialog as the I2C master sees it. The window lives in a
// library above the model; the application installs its factory at start,
// tests install their own. Without one the dialog answers cancel.
class I2CProgramDialog {
public:
    static constexpr int mrOK = 1;
    static constexpr int mrCancel = 2;

    using Factory = std::function<std::unique_ptr<I2CProgramDialog>()>;
    // An empty factory removes the installed one.
    static void InstallFactory(Factory factory);
    static bool HasFactory();
    // A new dialog, or nullptr when none is installed.
    static std::unique_ptr<I2CProgramDialog> Create();

    virtual ~I2CProgramDialog();
    // Shows the dialog modally on `program`; OK leaves the user's program
    // there, cancel leaves it as it was.
    virtual int ShowModal(TI2CProgram &program) = 0;
};
