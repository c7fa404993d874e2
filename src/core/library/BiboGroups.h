#pragma once
#include <QString>
#include <array>
#include <functional>
#include <vector>

// The fixed table of library groups: each group is one library file in the
// library folder ("EXP_BIBO/"), shown under one branch of the group menu.
namespace BiboGroups {

// The menu branch and the group button's picture.
enum Kind : int { ControlElements = 0, Logic = 1, Analogue = 2, Miscellaneous = 3, Hardware = 4 };

struct TBiboGroup {
    const char *German;   // UTF-8
    const char *English;
    const char *French;
    const char *FileName;
    Kind kind;
};

constexpr int kCount = 50;
// The hardware groups by number, for the devices that register into them.
enum HardwareGroup : int {
    kPcGeneral = 12,
    kKolter = 18,
    kElv = 19,
    kModulBus = 20,
    kRs232 = 21,
    kMultimeter = 24,
    kRelayCards = 25,
    kPortAccess = 26,
    kBmc = 28,
    kMeilhaus = 29,
    kPhidgets = 30,
    kLabJack = 31,
    kHygrosens = 32,
    kFischertechnik = 33,
    kConrad = 40,
    kVelleman = 41,
    kOpc = 42,
    kMidi = 43,
    kOtherMakers = 49,
};
// Group 39 takes its caption from the dictionary.
constexpr int kHotkeysGroup = 39;
constexpr int kMaxCaptionLength = 30;
constexpr int kMaxFileNameLength = 20;

const TBiboGroup &Group(int number);
// The caption by the language index (0 German, 1 English, 2 French; any
// other index German, as windows do).
QString Caption(int number, int language);
// The caption in the current language.
QString Caption(int number);
QString FileName(int number);
Kind KindOf(int number);
// The resource name of the group button's picture for a kind.
QString KindPicture(Kind kind);

// The group menu: the groups under each kind's branch in menu order; -1
// stands for a separator.
constexpr int kSeparator = -1;
constexpr int kBranchCount = 5;
// The captions of the five branches in the current language, in menu order.
QString BranchCaption(int branch);
// The branches in menu order are ControlElements, Logic, Analogue,
// Miscellaneous, Hardware; each list holds group numbers and separators.
const std::array<std::vector<int>, kBranchCount> &MenuItems();

// A position in the group menu.
struct MenuPosition {
    int branch = -1;
    int item = -1;
    bool operator==(const MenuPosition &) const = default;
};
// Where group `number` sits in the menu; (-1, -1) when it has no entry.
MenuPosition Find(int number);

// Whether a group shows in the menu: the program shows only the groups
// that hold something of its edition.
using ShownGroup = std::function<bool(int number)>;
// The menu without the groups `shown` rejects: a separator stays only
// between two groups that show; a branch may end up empty.
std::array<std::vector<int>, kBranchCount> MenuItems(const ShownGroup &shown);
// The group of the next (plus) or previous (minus) item of that menu from
// the group `number`, skipping separators and wrapping over the branches;
// a group without an entry or that does not show starts from the first
// branch.
int Next(int number, const ShownGroup &shown);
int Previous(int number, const ShownGroup &shown);

} // namespace BiboGroups
