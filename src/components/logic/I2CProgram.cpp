/*
 * Maps command codes and button tags to their captions and list texts, and carries out the dialog
 * buttons' edits on the command list: commands go in at the selection, the two loop marks are kept
 * single and moved rather than added again, and entries can be deleted or moved up and down.
 * Repair cleans a list that was not built by the buttons, keeping the first of each loop mark and
 * clamping the loop count. The dialog itself is reached only through a factory held in a
 * function-local static, installed once and used by Create.
 */
#include "components/logic/I2CProgram.h"
#include <algorithm>
#include <array>

namespace {

// Button captions and list texts by command code. The list indents
// everything but START, STOP and the loop marks.
constexpr std::array<const char *, TI2CProgram::kButtonCount> kButtonCaptions{
    "START",          "SEND READ ADRESS", "SEND WRITE ADRESS", "SEND DATA BYTE", "RECEIVE DATA BYTE",
    "STOP",           "ACKNOWLEDGE",      "WAIT ACKNOWLEDGE",  "NO ACKNOWLEDGE", "LOOP START",
    "LOOP END",       "DELETE",           "UP",                "DOWN"};

// Indexed by command code and sized kCommandCount, so only the eleven commands have a list text;
// ListText returns an empty string for the delete, up and down tags.
constexpr std::array<const char *, TI2CProgram::kCommandCount> kListTexts{
    "START",
    "  SEND READ ADDRESS",
    "  SEND WRITE ADDRESS",
    "  SEND DATA BYTE",
    "  RECEIVE DATA BYTE",
    "STOP",
    "  ACKNOWLEDE",
    "  WAIT ACKNOWLEDGE",
    "  NO ACKNOWLEDE",
    "----- LOOP START -----",
    "-----  LOOP END  -----"};

// A function-local static is built on its first call, so installing works even from another file's
// static setup; every caller shares this one factory.
I2CProgramDialog::Factory &InstalledFactory()
{
    static I2CProgramDialog::Factory factory;
    return factory;
}

} // namespace

QString TI2CProgram::ButtonCaption(int tag)
{
    if (tag < 0 || tag >= kButtonCount)
        return QString();
    return QString::fromLatin1(kButtonCaptions[size_t(tag)]);
}

QString TI2CProgram::ListText(int32_t command)
{
    if (!IsCommand(command))
        return QString();
    return QString::fromLatin1(kListTexts[size_t(command)]);
}

int TI2CProgram::IndexOf(int32_t command) const
{
    const auto it = std::find(Commands.begin(), Commands.end(), command);
    return it == Commands.end() ? -1 : int(it - Commands.begin());
}

int TI2CProgram::ApplyButton(int tag, int selected)
{
    const int count = int(Commands.size());
    const bool hasSelection = selected >= 0 && selected < count;
    // Without a selection the command is appended and the selection stays as it was (-1 stays -1).
    // With entry 2 selected the command takes index 2, the old entry moves to 3, and 3 is
    // returned.
    auto insert = [&](int32_t command) {
        if (!hasSelection) {
            Commands.push_back(command);
            return selected;
        }
        Commands.insert(Commands.begin() + selected, command);
        // The selected entry moved down one place and stays selected, so
        // further commands go in before it in the order they are clicked.
        return selected + 1;
    };

    // A loop mark that already exists is moved to the selection, not added again. For [START, LOOP
    // START, A, B] with 3 selected: erasing gives [START, A, B], at = min(3, 3) = 3, so the mark
    // goes to the end and 3 is returned.
    if (tag == LoopStart || tag == LoopEnd) {
        const int existing = IndexOf(tag);
        if (existing < 0)
            return insert(tag);
        if (!hasSelection)
            return selected;
        Commands.erase(Commands.begin() + existing);
        // The clamp keeps the index within the list after the erase shortened it by one.
        const int at = std::min(selected, int(Commands.size()));
        Commands.insert(Commands.begin() + at, tag);
        return at;
    }
    if (IsCommand(tag))
        return insert(tag);

    switch (tag) {
    case kDeleteTag:
        if (!hasSelection)
            return selected;
        Commands.erase(Commands.begin() + selected);
        // The entry that followed moves into the selected place and stays selected; deleting the
        // last entry (3 entries, selected 2, size now 2) leaves nothing selected.
        return selected < int(Commands.size()) ? selected : -1;
    case kUpTag:
        if (!hasSelection || selected == 0)
            return selected;
        std::swap(Commands[size_t(selected)], Commands[size_t(selected - 1)]);
        return selected - 1;
    case kDownTag:
        // selected > count - 2 means the last entry, which cannot move down; in a list of one,
        // count - 2 is -1, so entry 0 stays.
        if (!hasSelection || selected > count - 2)
            return selected;
        std::swap(Commands[size_t(selected)], Commands[size_t(selected + 1)]);
        return selected + 1;
    default:
        // Tags that are neither commands nor delete, up or down change nothing.
        return selected;
    }
}

void TI2CProgram::Repair()
{
    std::vector<int32_t> kept;
    kept.reserve(Commands.size());
    bool loopStart = false;
    bool loopEnd = false;
    for (const int32_t command : Commands) {
        if (!IsCommand(command))
            continue;
        // Any code other than LOOP START binds to loopEnd, but the flag is read and set only for
        // the two loop marks.
        bool &seen = command == LoopStart ? loopStart : loopEnd;
        if (command == LoopStart || command == LoopEnd) {
            if (seen)
                continue;
            seen = true;
        }
        kept.push_back(command);
    }
    Commands = std::move(kept);
    // A loaded count outside 1..100000 is pulled to the nearer bound.
    Loops = std::clamp(Loops, kMinLoops, kMaxLoops);
}

void I2CProgramDialog::InstallFactory(Factory factory)
{
    InstalledFactory() = std::move(factory);
}

bool I2CProgramDialog::HasFactory()
{
    return bool(InstalledFactory());
}

std::unique_ptr<I2CProgramDialog> I2CProgramDialog::Create()
{
    return InstalledFactory() ? InstalledFactory()() : nullptr;
}

I2CProgramDialog::~I2CProgramDialog() = default;
