// Writes the inventory of a program's help numbers as Markdown, for the
// writers of the help topics: every class of sheet objects, every device
// and front panel element the program registers, grouped by the help
// number it asks for, with its library captions, pins and dialog in the
// three languages; then every help number written in the sources with
// the place it stands (the dialogs of the main window and the panel
// window are found there).
//
//   zen_help_inventory <out.md> <40|30> <source folder>
#include "core/library/BiboGroups.h"
#include "support/HelpWalk.h"
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

using helpwalk::ClassEntry;

// Language tags in the index order of helpwalk's per-language arrays: everywhere below, index l of
// a PerLanguage or of pins, fields or messages is written with kLanguageNames[l].
const char *const kLanguageNames[] = {"de", "en", "fr"};

QString Code(const QString &text) { return QStringLiteral("`") + text + QStringLiteral("`"); }

QString Quoted(const QString &text) { return QStringLiteral("\"") + text + QStringLiteral("\""); }

// Empty names print as "(unnamed)" and are kept in their place, so {"A", ""} becomes "`A`
// (unnamed)"; an empty list prints the word "none" instead of nothing.
QString CodeList(const QStringList &names)
{
    if (names.isEmpty())
        return QStringLiteral("none");
    QStringList coded;
    for (const QString &n : names)
        coded << (n.isEmpty() ? QStringLiteral("(unnamed)") : Code(n));
    return coded.join(QLatin1Char(' '));
}


// "de X · en Y · fr Z", or the one text when all three are the same.
QString ThreeLanguages(const helpwalk::PerLanguage &texts)
{
    // When all three texts are equal, only one is quoted, so a class captioned "Lamp" in every
    // language prints just "Lamp" with no language tags.
    if (texts[0] == texts[1] && texts[1] == texts[2])
        return Quoted(texts[0]);
    QStringList parts;
    for (int l = 0; l < helpwalk::kLanguages; ++l)
        parts << QString::fromLatin1(kLanguageNames[l]) + QLatin1Char(' ') + Quoted(texts[size_t(l)]);
    return parts.join(QStringLiteral(" · "));
}

void WritePins(QTextStream &out, const ClassEntry &e)
{
    // Identical pins in all three languages give one line with no language tag; otherwise there is
    // one line per language, marked " (de)", " (en)" or " (fr)".
    const bool same = e.pins[0] == e.pins[1] && e.pins[1] == e.pins[2];
    for (int l = 0; l < (same ? 1 : helpwalk::kLanguages); ++l) {
        const QString which = same ? QString() : QStringLiteral(" (%1)").arg(QString::fromLatin1(kLanguageNames[l]));
        out << "  - pins" << which << ": inputs " << CodeList(e.pins[size_t(l)].inputs) << "; outputs "
            << CodeList(e.pins[size_t(l)].outputs) << "\n";
    }
    // pinCountControl holds the caption of the dialog control that changed the pin count when the
    // walk probed it (main sets options.pinCountProbe); empty means no control did.
    out << "  - pin count: "
        << (e.pinCountControl.isEmpty() ? QStringLiteral("fixed (no control of its dialog changes it)")
                                        : QStringLiteral("settable in the dialog (\"%1\")").arg(e.pinCountControl))
        << "\n";
}

void WriteDialog(QTextStream &out, const helpwalk::SeenDialog &d)
{
    // The help number 0 stands for a dialog that asks for no help and is printed as "none";
    // helpClass adds the class whose topic the dialog names first.
    if (!d.opened) {
        out << "  - dialog: none opens\n";
    } else {
        out << "  - dialog " << Code(d.className) << " (see below): caption " << ThreeLanguages(d.caption) << "; help "
            << (d.helpNumber ? QString::number(d.helpNumber) : QStringLiteral("none"))
            << (d.helpClass.isEmpty() ? QString()
                                      : QStringLiteral(" (the topic naming %1 first)").arg(Code(d.helpClass)))
            << (d.helpButton ? QStringLiteral(" (help button)") : QString()) << "\n";
        for (int l = 0; l < helpwalk::kLanguages; ++l)
            if (!d.fields[size_t(l)].isEmpty()) {
                QStringList quoted;
                for (const QString &f : d.fields[size_t(l)])
                    quoted << Quoted(f);
                out << "    - fields (" << kLanguageNames[l] << "): " << quoted.join(QStringLiteral(", ")) << "\n";
            }
    }
    // Messages from all three languages are pooled and deduplicated, so a text that is the same in
    // every language prints once; simplified() folds its line breaks so it stays on one Markdown
    // line.
    QStringList messages;
    for (const QStringList &inLanguage : d.messages)
        messages << inLanguage;
    messages.removeDuplicates();
    for (const QString &m : messages)
        out << "  - message on opening: " << Quoted(m.simplified()) << "\n";
}

// `number` is the help number of the heading the entry is written under. Comparing it with
// e.helpNumber tells which number this is: a component with its own 120 and a dialog asking for
// 130, written under 130, prints "its dialog's help; its own help number is 120". Elements written
// with 0 get no help text.
void WriteEntry(QTextStream &out, const ClassEntry &e, int number)
{
    out << "- **" << e.className << "** (" << helpwalk::KindName(e.kind);
    if (!e.component.isEmpty())
        out << " of " << Code(e.component);
    out << ")";
    if (e.kind == ClassEntry::Window)
        out << ": asks for it\n";
    else if (e.kind == ClassEntry::Element)
        out << (number ? QStringLiteral(": its dialog's help is %1\n").arg(number) : QStringLiteral("\n"));
    else if (e.helpNumber == number)
        out << ": its own help number (F1, the library's help square)\n";
    else
        out << ": its dialog's help; its own help number is " << e.helpNumber << "\n";
    // Only the German caption is tested: an entry with no German caption gets no caption line at
    // all.
    if (!e.caption[0].isEmpty())
        out << "  - library caption: " << ThreeLanguages(e.caption) << "\n";
    // A negative group means the class has no library group; otherwise the group's caption is
    // looked up in each language.
    if (e.group >= 0) {
        helpwalk::PerLanguage groups;
        for (int l = 0; l < helpwalk::kLanguages; ++l)
            groups[size_t(l)] = BiboGroups::Caption(e.group, l);
        out << "  - library group " << e.group << ": " << ThreeLanguages(groups) << "\n";
    }
    // Only components and devices get pin lines; windows, elements and other objects skip them.
    if (e.kind == ClassEntry::Component || e.kind == ClassEntry::Device)
        WritePins(out, e);
    WriteDialog(out, e.dialog);
}

// A help number as the sources write it, with where.
struct SourceNumber {
    QString file;
    int line = 0;
    QString text;
};

// Calls `read` with the path (from `root`) and the opened file of every
// source file.
void ForEachSource(const QString &root, const std::function<void(const QString &, QFile &)> &read)
{
    QDirIterator it(root + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            read(path.mid(root.size() + 1), file);
    }
}

// The file that defines each class's constructor, by class name.
QHash<QString, QString> ScanConstructors(const QString &root)
{
    // Matches "TName::TName(" with the same name on both sides. When a constructor appears in more
    // than one file, the first file the directory walk yields is kept.
    static const QRegularExpression pattern(QStringLiteral(R"(\b(T\w+)::\1\s*\()"));
    QHash<QString, QString> files;
    ForEachSource(root, [&files](const QString &path, QFile &file) {
        auto matches = pattern.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext()) {
            const QString name = matches.next().captured(1);
            if (!files.contains(name))
                files.insert(name, path);
        }
    });
    return files;
}

QMap<int, QList<SourceNumber>> ScanSources(const QString &root)
{
    // Three forms: a call to one of the four functions with a literal of at least three digits, an
    // assignment of such a literal to a name containing "help" or "Help", and a conditional "?
    // 1234 : 5678", whose two numbers fill groups 3 and 4 and are both recorded.
    static const QRegularExpression pattern(QStringLiteral(
        R"((?:ShowHelp|SetHelpContext|SetNumber|ShowLookOnly)\s*\(\s*(\d{3,})|\b\w*[Hh]elp\w*\s*=\s*(\d{3,})\b|\?\s*(\d{4,})\s*:\s*(\d{4,}))"));
    QMap<int, QList<SourceNumber>> numbers;
    ForEachSource(root, [&numbers](const QString &path, QFile &file) {
        int line = 0;
        while (!file.atEnd()) {
            // Line numbers count from 1, as editors show them; the trimmed line is also the text
            // printed in the report.
            ++line;
            const QString text = QString::fromUtf8(file.readLine()).trimmed();
            // Only lines containing "elp" are searched, so a SetNumber, ShowLookOnly or
            // conditional match is recorded only where the same line also mentions help.
            if (!text.contains(QLatin1String("elp")))
                continue;
            auto matches = pattern.globalMatch(text);
            while (matches.hasNext()) {
                const QRegularExpressionMatch m = matches.next();
                for (int g = 1; g <= 4; ++g)
                    if (!m.captured(g).isEmpty())
                        numbers[m.captured(g).toInt()].append({path, line, text});
            }
        }
    });
    return numbers;
}

} // namespace

int main(int argc, char **argv)
{
    // The second argument must be exactly "40" or "30"; anything else, or the wrong argument
    // count, prints the usage and exits with 2.
    if (argc != 4 || (std::strcmp(argv[2], "40") != 0 && std::strcmp(argv[2], "30") != 0)) {
        std::fprintf(stderr, "usage: zen_help_inventory <out.md> <40|30> <source folder>\n");
        return 2;
    }
    // The walk creates and opens widgets, so the offscreen platform is set before QApplication is
    // built, and no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int program = std::atoi(argv[2]);
    helpwalk::Options options;
    options.pinCountProbe = true;
    const std::vector<ClassEntry> entries = helpwalk::Walk(program, options);

    // Each entry under its own help number and, where its dialog asks for
    // another, under that one as well.
    QMap<int, QList<const ClassEntry *>> byNumber;
    QList<const ClassEntry *> withoutNumber; // elements whose dialog asks for no help
    for (const ClassEntry &e : entries) {
        // Elements are never listed under their own help number, only under the one their dialog
        // asks for.
        if (e.kind != ClassEntry::Element)
            byNumber[e.helpNumber] << &e;
        // An entry goes under its dialog's number only when that number is non-zero and either it
        // is an element or the number differs from its own. A component with 120 and a dialog
        // asking for 120 stands once under 120; with a dialog asking for 130 it stands under both.
        if (e.dialog.helpNumber != 0 && (e.kind == ClassEntry::Element || e.dialog.helpNumber != e.helpNumber))
            byNumber[e.dialog.helpNumber] << &e;
        else if (e.kind == ClassEntry::Element && e.dialog.helpNumber == 0)
            withoutNumber << &e;
    }
    const QMap<int, QList<SourceNumber>> sources = ScanSources(QString::fromLocal8Bit(argv[3]));
    const QHash<QString, QString> constructors = ScanConstructors(QString::fromLocal8Bit(argv[3]));
    // Every dialog the walk opened: the help numbers it asked for, the
    // classes it edits.
    struct DialogSummary {
        const helpwalk::SeenDialog *first = nullptr;
        QSet<int> numbers;
        QStringList classes;
    };
    QMap<QString, DialogSummary> dialogs;
    for (const ClassEntry &e : entries) {
        if (!e.dialog.opened)
            continue;
        // Dialogs are grouped by dialog class name; the caption shown is the one seen at the first
        // entry that opened it, and a 0 in numbers records that some opening asked for no help.
        DialogSummary &d = dialogs[e.dialog.className];
        if (!d.first)
            d.first = &e.dialog;
        d.numbers.insert(e.dialog.helpNumber);
        d.classes << e.className;
    }

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "zen_help_inventory: cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream out(&file);
    int components = 0, devices = 0, elements = 0, windows = 0, others = 0;
    // Each entry is counted under its kind; any kind other than the four named ones counts as
    // "others".
    for (const ClassEntry &e : entries)
        (e.kind == ClassEntry::Component ? components
         : e.kind == ClassEntry::Device  ? devices
         : e.kind == ClassEntry::Element ? elements
         : e.kind == ClassEntry::Window  ? windows
                                         : others)++;
    out << "# Help numbers of zentrova" << program << "\n\n"
        << "Written by `zen_help_inventory` from the built classes: " << components << " component classes, "
        << devices << " devices, " << elements << " element links, " << windows
        << " dialogs of the main window and the front panel window, " << others << " other sheet objects; "
        << byNumber.size() << " help numbers.\n\n"
        << "Each class stands under the help number it passes (F1 on it, the sheet menu's help, the library's "
           "help square) and, where its property dialog's help button asks for another number, under that one too. "
           "Pins are named as the class names them when placed from the library. Captions and fields are those the "
           "program shows in German (de), English (en) and French (fr). An element stands once per component that "
           "links it, set up as that component sets it up.\n\n"
        << "The last section lists every help number written in the sources, with the place; numbers the walk did "
           "not meet belong to the program's other dialogs (main window, front panel window, hardware).\n\n";
    out << "## By help number\n\n";
    for (auto it = byNumber.cbegin(); it != byNumber.cend(); ++it) {
        // Entries that pass help number 0 are gathered under the heading labelled as the table of
        // contents.
        out << "### " << it.key() << (it.key() == 0 ? " (the table of contents)" : "") << "\n\n";
        for (const ClassEntry *e : it.value())
            WriteEntry(out, *e, it.key());
        out << "\n";
    }
    out << "## The dialogs the walk opened\n\n";
    for (auto it = dialogs.cbegin(); it != dialogs.cend(); ++it) {
        // The set is sorted into a list so the numbers print in ascending order; a 0 sorts first
        // and prints as "none".
        QList<int> numbers(it.value().numbers.cbegin(), it.value().numbers.cend());
        std::sort(numbers.begin(), numbers.end());
        QStringList numberTexts;
        for (int n : numbers)
            numberTexts << (n ? QString::number(n) : QStringLiteral("none"));
        QStringList classes = it.value().classes;
        classes.removeDuplicates();
        // At most 12 class names are printed, followed by ", ..." when there are more, but the
        // count before them is the full number of distinct classes.
        out << "- " << Code(it.key()) << " (" << constructors.value(it.key(), QStringLiteral("source not found"))
            << "): caption " << ThreeLanguages(it.value().first->caption) << "; help " << numberTexts.join(QStringLiteral(", "))
            << "; edits " << classes.size() << " classes: " << classes.mid(0, 12).join(QStringLiteral(", "))
            << (classes.size() > 12 ? QStringLiteral(", ...") : QString()) << "\n";
    }
    out << "\n## Elements whose dialog asks for no help number\n\n";
    for (const ClassEntry *e : withoutNumber)
        WriteEntry(out, *e, 0);
    out << "\n## Help numbers in the sources\n\n";
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
        // A number found in the sources but absent from byNumber was met by no class or dialog the
        // walk reached.
        out << "- **" << it.key() << "**" << (byNumber.contains(it.key()) ? "" : " (not met by the walk)") << "\n";
        for (const SourceNumber &s : it.value())
            out << "  - " << s.file << ":" << s.line << ": " << Code(s.text) << "\n";
    }
    out.flush();
    // The exit code reflects write errors only after the flush, so a failed or partial write of
    // the file returns 1.
    return file.error() == QFile::NoError ? 0 : 1;
}
