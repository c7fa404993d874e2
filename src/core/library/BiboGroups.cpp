/*
 * Holds the fixed table of the 50 library groups, indexed by group number: captions in three
 * languages, the file name, and the kind that picks the menu branch and the button picture. Every
 * accessor that takes a group number goes through Checked, so an out-of-range number reads group 0
 * instead of failing. The group menu is a static list of group numbers and separators per branch.
 * MenuItems(shown) filters that list, and Next and Previous rebuild the filtered menu on each call
 * and step through it with FindIn and Step, wrapping over the branches.
 */
#include "core/library/BiboGroups.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"

namespace BiboGroups {
namespace {

using K = Kind;
// The row index is the group number, which BiboGenerator's table and the hardware enum rely on.
// Rows 17 and 27 are identical, file name included, and neither appears in the group menu.
constexpr TBiboGroup kGroups[kCount] = {
    {"Bedienung digital", "Digital controls", "Commandes digitales", "bedien_d.bib", K::ControlElements},
    {"Bedienung analog", "Analogue controls", "Commandes analogiques", "bedien_a.bib", K::ControlElements},
    {"Gatter", "Gates", "Portes", "gatter.bib", K::Logic},
    {"Flipflops", "Flip-flops", "Flip-flops", "flipflop.bib", K::Logic},
    {"Zähler", "Counter", "Compteurs", "zaehler.bib", K::Logic},
    {"Register", "Register", "Registres", "register.bib", K::Logic},
    {"Schieberegister", "Shift register", "Reg. à décalage", "schieber.bib", K::Logic},
    {"Multiplexer", "Multiplexer", "Multiplexeurs", "mux.bib", K::Logic},
    {"Arithmetik", "Arithmetic", "Arithmétique", "arithm.bib", K::Logic},
    {"Ram && Rom", "RAM && ROM", "RAM && ROM", "ramrom.bib", K::Logic},
    {"Zeitgeber", "Timer", "Timers", "timer.bib", K::Logic},
    {"Diverses", "Miscellaneous", "Divers", "diverses.bib", K::Miscellaneous},
    {"Allgemein, PC", "Miscellaneous", "PC général", "hardware.bib", K::Hardware},
    {"Berechnung", "Calculation", "Calcul", "Math.bib", K::Analogue},
    {"AD/DA-Wandler", "AD/DA", "AN/NA", "wandler.bib", K::Logic},
    {"Sonstige", "Miscellaneous", "Divers", "analog.bib", K::Analogue},
    {"Anzeigen", "Displays", "Afficheurs", "anzeigen.bib", K::ControlElements},
    {"Digitales", "Logic", "Logique", "digital.bib", K::Logic},
    {"Kolter", "Kolter", "Kolter", "kolter.bib", K::Hardware},
    {"ELV", "ELV", "ELV", "elv.bib", K::Hardware},
    {"ModulBus", "ModulBus", "ModulBus", "modulbus.bib", K::Hardware},
    {"RS-232", "RS-232", "RS-232", "com.bib", K::Hardware},
    {"Uhren", "Clocks", "Horloges", "uhren.bib", K::ControlElements},
    {"Dekoder", "Decoder", "Décodeur", "dekoder.bib", K::Logic},
    {"Multimeter", "Multimeter", "Multimètres", "dmm.bib", K::Hardware},
    {"Relaiskarten", "Relay cards", "Cartes Relais", "relais.bib", K::Hardware},
    {"Portzugriffe", "Port access", "Port d´accès", "ports.bib", K::Hardware},
    {"Digitales", "Logic", "Logique", "digital.bib", K::Logic},
    {"BMC", "BMC", "BMC", "bmc.bib", K::Hardware},
    {"Meilhaus", "Meilhaus", "Meilhaus", "meilhaus.bib", K::Hardware},
    {"Phidgets", "Phidgets", "Phidgets", "phidgets.bib", K::Hardware},
    {"LabJack", "LabJack", "LabJack", "labjack.bib", K::Hardware},
    {"Hygrosens", "Hygrosens", "Hygrosens", "Hygrosens.bib", K::Hardware},
    {"fischertechnik", "fischertechnik", "fischertechnik", "fischertechnik.bib", K::Hardware},
    {"Regler", "Controllers", "Controlleurs", "Regler.bib", K::Analogue},
    {"Strings", "Strings", "Chaîne", "Strings.bib", K::Miscellaneous},
    {"Schreiber", "Plots", "Plots", "Schreiber.bib", K::ControlElements},
    {"Dateizugriff", "File access", "Fichers", "Files.bib", K::Miscellaneous},
    {"DDE", "DDE", "DDE", "DDE.bib", K::Miscellaneous},
    {"Hotkeys", "Hotkeys", "Hotkeys", "Hotkeys.bib", K::Miscellaneous},
    {"Conrad", "Conrad", "Conrad", "Conrad.bib", K::Hardware},
    {"Velleman", "Velleman", "Velleman", "Velleman.bib", K::Hardware},
    {"OPC", "OPC", "OPC", "OPC.bib", K::Hardware},
    {"MIDI", "MIDI", "MIDI", "MIDI.bib", K::Hardware},
    {"Vergleicher", "Comparators", "Comparateurs", "Vergleicher.bib", K::Analogue},
    {"Verstärker", "Amplifiers", "Amplificateurs", "Verstaerker.bib", K::Analogue},
    {"Multiplexer", "Multiplexer", "Multiplexeurs", "AMUX.bib", K::Analogue},
    {"Quellen", "Sources", "Sources", "Quellen.bib", K::Analogue},
    {"Plus,Masse,Test", "Vcc,Ground,Test", "Vcc,Ground,Test", "Masse.bib", K::Miscellaneous},
    {"Andere Hersteller", "Other manufacturers", "Autres fabricants", "HW_Andere.bib", K::Hardware},
};

// Clamps the index: Checked(-1) and Checked(50) both return row 0.
const TBiboGroup &Checked(int number)
{
    return kGroups[(number >= 0 && number < kCount) ? number : 0];
}

using Menu = std::array<std::vector<int>, kBranchCount>;

// Scans the branches in order, and the items of each branch in order, and returns the first hit.
// The default (-1, -1) means the number has no entry, as for groups 17 and 27.
MenuPosition FindIn(const Menu &menu, int number)
{
    for (int b = 0; b < kBranchCount; ++b)
        for (int i = 0; i < int(menu[size_t(b)].size()); ++i)
            if (menu[size_t(b)][size_t(i)] == number)
                return {b, i};
    return {};
}

// A group without a position starts from a virtual slot before branch 0's first item. Going
// forward from there lands on that first item. Going backward gives item -2, which is out of
// range, so it wraps to the last item of branch 4. Inside a branch a separator is passed by one
// extra step; this always lands on a group, because the filtered menu keeps separators only
// between two groups.
int Step(const Menu &menu, int number, bool forward)
{
    MenuPosition p = FindIn(menu, number);
    if (p.branch < 0)
        p = {0, -1};
    const auto isGroup = [&](int b, int i) { return menu[size_t(b)][size_t(i)] != kSeparator; };
    const int count = int(menu[size_t(p.branch)].size());
    int item = p.item + (forward ? 1 : -1);
    if (item >= 0 && item < count) {
        if (!isGroup(p.branch, item))
            item += forward ? 1 : -1;
        return menu[size_t(p.branch)][size_t(item)];
    }
    int branch = p.branch;
    // Five tries visit every branch, the last being the starting branch itself, so a menu with one
    // non-empty branch wraps within it. Only a menu whose branches are all empty returns the
    // number unchanged.
    for (int n = 0; n < kBranchCount; ++n) {
        branch = (branch + (forward ? 1 : kBranchCount - 1)) % kBranchCount;
        const auto &items = menu[size_t(branch)];
        if (!items.empty())
            return forward ? items.front() : items.back();
    }
    return number;
}

} // namespace

const TBiboGroup &Group(int number)
{
    return Checked(number);
}

QString Caption(int number, int language)
{
    const TBiboGroup &g = Checked(number);
    // The hotkeys group's German text serves as the key into the translator's list, and the first
    // entry whose German text equals it supplies the caption. Every other group reads the table.
    if (number == kHotkeysGroup) {
        // The dictionary's text, in the language asked for.
        for (const TTranslation &t : Translator::Translations())
            if (t.German == QLatin1String(g.German))
                return language == 1 ? t.English : language == 2 ? t.French : t.German;
        return QStringLiteral("???");
    }
    switch (language) {
    case 1:
        return QString::fromUtf8(g.English);
    case 2:
        return QString::fromUtf8(g.French);
    default:
        return QString::fromUtf8(g.German);
    }
}

QString Caption(int number)
{
    return Caption(number, Sprachen::LanguageIndex());
}

QString FileName(int number)
{
    return QString::fromLatin1(Checked(number).FileName);
}

Kind KindOf(int number)
{
    return Checked(number).kind;
}

QString KindPicture(Kind kind)
{
    // Picture names follow the enum order; a kind outside 0..4 falls back to the first name.
    static const char *const pictures[] = {"LED", "GATTER", "ANALOG", "DIVERSES", "HARDWARE"};
    return QString::fromLatin1(pictures[int(kind) >= 0 && int(kind) < 5 ? int(kind) : 0]);
}

QString BranchCaption(int branch)
{
    struct Texts {
        const char *german, *english, *french;
    };
    static const Texts captions[] = {
        {"Frontplattenelemente", "Control elements", "Eléments de commande"},
        {"Logikbauteile", "Logic components", "Composants logiques"},
        {"Analoges", "Analogue components", "Composants analogiques"},
        {"Diverses", "Miscellaneous", "Divers"},
        {"Hardware", "Hardware components", "Composants Hardware"},
    };
    // An out-of-range branch index falls back to the first branch's texts, as Checked does for
    // groups.
    const Texts &t = captions[branch >= 0 && branch < kBranchCount ? branch : 0];
    return Sprachen::Pick(QString::fromUtf8(t.german), QString::fromUtf8(t.english), QString::fromUtf8(t.french));
}

const std::array<std::vector<int>, kBranchCount> &MenuItems()
{
    constexpr int S = kSeparator;
    // Built once, on the first call, and shared. Branch 4 has two separators that split the
    // hardware groups into three runs. Groups 17 and 27 appear in no branch.
    static const std::array<std::vector<int>, kBranchCount> items = {{
        {16, 1, 0, 36, 22},
        {14, 8, 23, 3, 2, 7, 9, 5, 6, 10, 4},
        {13, 46, 47, 34, 44, 45, S, 15},
        {48, 37, 38, 39, 35, S, 11},
        {12, 43, 24, 42, 26, 25, 21, S, 28, 40, 19, 33, 32, 18, 31, 29, 20, 30, 41, S, 49},
    }};
    return items;
}

// A separator in the source list only marks that one is due. It is emitted just before the next
// group that shows, and only if the branch already holds a group, so leading, trailing and doubled
// separators vanish. Example: hiding 15 leaves the analogue branch ending at 45 with no separator;
// hiding 13, 46, 47, 34, 44 and 45 leaves just 15. A null `shown` keeps every group.
Menu MenuItems(const ShownGroup &shown)
{
    Menu result;
    for (int b = 0; b < kBranchCount; ++b) {
        std::vector<int> &items = result[size_t(b)];
        bool separatorDue = false;
        for (const int g : MenuItems()[size_t(b)]) {
            if (g == kSeparator) {
                separatorDue = !items.empty();
                continue;
            }
            if (shown && !shown(g))
                continue;
            if (separatorDue)
                items.push_back(kSeparator);
            separatorDue = false;
            items.push_back(g);
        }
    }
    return result;
}

MenuPosition Find(int number)
{
    return FindIn(MenuItems(), number);
}

int Next(int number, const ShownGroup &shown)
{
    // The menu is rebuilt on every call, so a change in what `shown` accepts takes effect at once.
    return Step(MenuItems(shown), number, true);
}

int Previous(int number, const ShownGroup &shown)
{
    return Step(MenuItems(shown), number, false);
}

} // namespace BiboGroups
