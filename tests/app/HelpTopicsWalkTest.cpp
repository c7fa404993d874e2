// Every help either program can ask for has its topic in each language:
// every registered class of sheet objects and every device (the topic
// naming the class, else that of its help number), every front panel
// element's and every other dialog's help button, and the windows' own
// help, as the walk over the program finds them; F1 in each dialog asks
// what its help button asks. A component's or device's topic names every
// pin the class has in that program (as placed from the library, in
// backticks), so that a topic stays in step with its pins. Every dialog
// with a topic shows one help button of its own, placed whole and clear of
// the other controls, that opens what F1 opens. What is missing
// is also written to the build folder (help-report/missing-40.txt,
// -30.txt) for the writers.
//
// The topics say what the program shows: an order of pins a topic states
// ("from top to bottom: `D0`, `D1`") is the order in which the sheet draws
// them, every other statement placing a pin ("`C4` is the bottom output",
// "`Q` au-dessus de `/Q`") holds on the sheet, and a topic that says where
// pins stand (an order, or the place of one pin) lists its pins in its
// tables as drawn, as every component topic's own table of pins does, row
// by row and within a row (a pin named alike on both sides, as the bus
// driver's `D0`, on the side the row's words put it: "(right)", "input");
// a topic of zentrova30 names, in its tables
// (the first column of every table naming rows, whatever its heading) and
// its running text, only rows its dialogs show there (a dialog's own
// topic, as the COM dialog's, against that dialog), and no hotkey action,
// as zentrova30 has none; and a topic of either program with a table of
// its dialog's rows names every row that dialog shows in a line of its
// own, each first cell a row the dialog shows.
#include "components/logic/BT_Math.h"
#include "components/panel_io/generators/BT_Generators.h"
#include "core/model/ClassRegistry.h"
#include "core/program/MainState.h"
#include "core/text/Sprachen.h"
#include "help/HelpBook.h"
#include "help/HelpFiles.h"
#include "support/HelpWalk.h"
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <map>
#include <gtest/gtest.h>
#include <iostream>

namespace {

using helpwalk::ClassEntry;


// What an entry asks for help by: its own class and number (F1, the sheet
// menu, the library's help square: a component's or device's class, whose
// topic comes first), and what its dialog's help button asks for.
struct Asked {
    int number;
    QString className; // empty: by number alone
    bool classOnly = false; // a window's dialog asking by class: its number is another topic's
};
QList<Asked> AskedFor(const ClassEntry &e)
{
    QList<Asked> asked;
    if (e.kind == ClassEntry::Component || e.kind == ClassEntry::Device)
        asked.append({e.helpNumber, e.className});
    if (e.kind == ClassEntry::Window)
        asked.append({e.helpNumber, QString()});
    if (e.dialog.opened && e.dialog.helpNumber != 0)
        asked.append({e.dialog.helpNumber, e.dialog.helpClass,
                      e.kind == ClassEntry::Window && !e.dialog.helpClass.isEmpty()});
    return asked;
}

void WriteReport(int program, const QStringList &lines)
{
    const QDir dir(QStringLiteral(ZEN_HELP_REPORT_DIR));
    QDir().mkpath(dir.path());
    QFile file(dir.filePath(QStringLiteral("missing-%1.txt").arg(program)));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

// The topics of a program, read once.
const HelpBookReader::Result &TopicsOfProgram(int program)
{
    static std::map<int, HelpBookReader::Result> read;
    auto it = read.find(program);
    if (it == read.end())
        it = read.emplace(program, HelpBookReader::Read(QStringLiteral(ZEN_HELP_TOPICS_DIR), program,
                                                        QStringLiteral("help/topics/")))
                 .first;
    return it->second;
}

QString TopicPlace(int language, const HelpTopic &topic, int bodyLine)
{
    return QStringLiteral("help/topics/%1/%2.md:%3")
        .arg(HelpFiles::LanguageCode(language), topic.id)
        .arg(topic.bodyLine + bodyLine - 1);
}

// Components whose topics also describe the pins of a setting other than
// the library's, set as their dialog sets it.
struct PinSetting {
    const char *className;
    std::function<void(TBauteil &)> set;
};
const PinSetting kPinSettings[] = {
    {"TBTRandom",
     [](TBauteil &o) {
         auto &random = dynamic_cast<TBTRandom &>(o);
         random.Digital = true;
         random.Maximum = 7;
         random.ApplyMode();
     }},
    {"TBTMath", [](TBauteil &o) { dynamic_cast<TBTMath &>(o).SetFunction(TBTMath::Pol); }},
    {"TBTMath", [](TBauteil &o) { dynamic_cast<TBTMath &>(o).SetFunction(TBTMath::Cart); }},
    {"TBTMath", [](TBauteil &o) { dynamic_cast<TBTMath &>(o).SetFunction(TBTMath::Comp); }},
};

// The pins of the components and devices the walk saw, by class, in a
// language, and those of the settings above.
QHash<QString, QList<helpwalk::Pins>> PinsByClass(int program, const std::vector<ClassEntry> &entries, int language)
{
    QHash<QString, QList<helpwalk::Pins>> pins;
    for (const ClassEntry &e : entries)
        if (e.kind == ClassEntry::Component || e.kind == ClassEntry::Device)
            pins[e.className] << e.pins[size_t(language)];
    const helpwalk::ProgramScope scope(program);
    Sprachen::SetLanguageIndex(uint8_t(language));
    for (const PinSetting &setting : kPinSettings) {
        std::unique_ptr<TBauteil> object = ClassRegistry::Instance().CreateRegistered(QLatin1String(setting.className));
        if (auto *c = dynamic_cast<TIOBauteil *>(object.get())) {
            setting.set(*c);
            pins[QLatin1String(setting.className)] << helpwalk::PinsOf(*c);
        }
    }
    return pins;
}

// Where a pin stands as the sheet draws it: its side (0 left, 1 right) and
// its place from the top; side -1 when the class has no such pin.
struct DrawnAt {
    int side = -1;
    int place = -1;
};
DrawnAt DrawnPlace(const helpwalk::Pins &pins, const QString &name)
{
    if (const int at = int(pins.left.indexOf(name)); at >= 0)
        return {0, at};
    if (const int at = int(pins.right.indexOf(name)); at >= 0)
        return {1, at};
    return {};
}

// What is wrong with an order of pins stated top to bottom, against the
// pins a class draws (empty: it holds). `checked` tells whether the class
// has two of the pins named on one side, so that it says something about
// it (pins named on both sides are those of another setting).
QString PinOrderFault(const QStringList &names, const helpwalk::Pins &pins, bool &checked)
{
    QList<DrawnAt> places;
    QStringList named;
    for (const QString &name : names)
        if (const DrawnAt at = DrawnPlace(pins, name); at.side >= 0) {
            places << at;
            named << name;
        }
    checked = places.size() >= 2 && std::all_of(places.cbegin(), places.cend(),
                                                [&places](const DrawnAt &at) { return at.side == places[0].side; });
    bool holds = true;
    for (qsizetype i = 1; checked && i < places.size(); ++i)
        holds = holds && places[i].place > places[i - 1].place;
    if (holds)
        return {};
    QStringList drawn;
    for (const QStringList &side : {pins.left, pins.right})
        for (const QString &name : side)
            if (named.contains(name))
                drawn << name;
    return QStringLiteral("states %1 from top to bottom; the sheet draws %2")
        .arg(named.join(QStringLiteral(", ")), drawn.join(QStringLiteral(", ")));
}

// A part of a body that one statement stands in: a sentence of a table's
// cell or of a paragraph, with the line (of the body) it begins on.
struct TopicStatement {
    int line = 0;
    QString text;
};
QList<TopicStatement> StatementsOf(const QString &body)
{
    QList<TopicStatement> statements;
    const QStringList lines = body.split(QLatin1Char('\n'));
    static const QRegularExpression sentenceEnd(QStringLiteral("(?<=[.!?])\\s+"));
    QString paragraph;
    int paragraphLine = 0;
    const auto endParagraph = [&] {
        for (const QString &sentence : paragraph.split(sentenceEnd, Qt::SkipEmptyParts))
            statements.append({paragraphLine, sentence});
        paragraph.clear();
    };
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.startsWith(QLatin1Char('|'))) {
            endParagraph();
            for (const QString &cell : line.split(QLatin1Char('|'), Qt::SkipEmptyParts))
                for (const QString &sentence : cell.split(sentenceEnd, Qt::SkipEmptyParts))
                    statements.append({i + 1, sentence});
        } else if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            endParagraph();
        } else {
            if (paragraph.isEmpty())
                paragraphLine = i + 1;
            paragraph += QLatin1Char(' ') + line;
        }
    }
    endParagraph();
    return statements;
}

// Where a statement puts a pin: at the top or the bottom of its side, or
// above or below another pin.
enum class Place { Top, Bottom, Above, Below };
struct PlacingWord {
    QRegularExpression pattern;
    Place place;
};

QRegularExpression PlacingPattern(const char *pattern)
{
    return QRegularExpression(QString::fromUtf8(pattern), QRegularExpression::CaseInsensitiveOption |
                                                              QRegularExpression::UseUnicodePropertiesOption);
}

// The words that place pins, by language: "at the top", "the bottom
// output", "topmost", "the highest output", "the first input", "above
// `Q`"; "`D0` oben", "zuoberst", "der unterste Ausgang", "oberhalb von
// `Q`"; "en haut", "la sortie la plus haute", "au-dessus de `Q`". The first
// pin is the top one, the last the bottom one. Words of motion and of
// values are no places ("nach oben", "the lowest bit", "le bit le plus
// haut", "above 2.5 V").
const QList<PlacingWord> &PlacingWords(int language)
{
    // An English, German and French pin, as running text calls it.
    static const std::array<QList<PlacingWord>, helpwalk::kLanguages> words = {
        QList<PlacingWord>{
            {PlacingPattern("(?<!nach )(?<!siehe )(?<!und )(?<!oder )\\b(?:ganz\\s+)?oben\\b(?!\\s*[-−+]?\\d)|\\bzuoberst\\b|\\boberste[nrms]?\\b|"
                            "\\b(?:höchste|erste)[nrms]?\\s+(?:Ausgang|Ausgänge|Eingang|Eingänge|Anschluss)\\b"),
             Place::Top},
            {PlacingPattern("(?<!nach )(?<!siehe )(?<!und )(?<!oder )\\b(?:ganz\\s+)?unten\\b(?!\\s*[-−+]?\\d)|\\bzuunterst\\b|\\bunterste[nrms]?\\b|"
                            "\\b(?:niedrigste|tiefste|letzte)[nrms]?\\s+(?:Ausgang|Ausgänge|Eingang|Eingänge|Anschluss)\\b"),
             Place::Bottom},
            {PlacingPattern("\\boberhalb\\b|\\bdarüber\\b|\\büber\\s+(?=`|(?:dem|den|der)\\s+(?:Ausgang|Eingang|Anschluss))"),
             Place::Above},
            {PlacingPattern("\\bunterhalb\\b|\\bdarunter\\b|\\bunter\\s+(?=`|(?:dem|den|der)\\s+(?:Ausgang|Eingang|Anschluss))"),
             Place::Below},
        },
        QList<PlacingWord>{
            {PlacingPattern("\\b(?:at|on)\\s+(?:the\\s+)?(?:very\\s+)?top\\b|\\btop\\s+to\\s+bottom\\b|\\b(?:topmost|uppermost)\\b|"
                            "\\b(?:top|upper|highest|first)\\s+(?:output|input|pin)s?\\b"),
             Place::Top},
            {PlacingPattern("\\b(?:at|on)\\s+(?:the\\s+)?(?:very\\s+)?bottom\\b|\\bbottom\\s+to\\s+top\\b|"
                            "\\b(?:bottommost|lowermost)\\b|\\b(?:bottom|lower|lowest|last)\\s+(?:output|input|pin)s?\\b"),
             Place::Bottom},
            {PlacingPattern("\\babove\\s+(?=`|(?:the\\s+)?(?:output|input|pin)\\b|it\\b|them\\b)"), Place::Above},
            {PlacingPattern("\\b(?:below|beneath|under)\\s+(?=`|(?:the\\s+)?(?:output|input|pin)\\b|it\\b|them\\b)"),
             Place::Below},
        },
        QList<PlacingWord>{
            {PlacingPattern("\\b(?:en|du)\\s+haut\\b|\\b(?:sortie|entrée|broche)s?\\s+(?:la\\s+|le\\s+)?(?:plus\\s+haute?s?|"
                            "supérieures?)\\b|\\b(?:premier|première)s?\\s+(?:sortie|entrée|broche)s?\\b"),
             Place::Top},
            {PlacingPattern("\\b(?:en|du)\\s+bas\\b|\\b(?:sortie|entrée|broche)s?\\s+(?:la\\s+|le\\s+)?(?:plus\\s+basse?s?|"
                            "inférieures?)\\b|\\b(?:dernier|dernière)s?\\s+(?:sortie|entrée|broche)s?\\b"),
             Place::Bottom},
            {PlacingPattern("\\bau[-\\s]dessus\\b"), Place::Above},
            {PlacingPattern("\\b(?:au|en)[-\\s]dessous\\b"), Place::Below},
        },
    };
    return words[size_t(language)];
}

// The pins a statement names in backticks, each with where it stands in
// the statement.
struct NamedPin {
    QString name;
    qsizetype at;
};
QList<NamedPin> NamedPins(const QString &text)
{
    static const QRegularExpression code(QStringLiteral("`([^`\\n]+)`"));
    QList<NamedPin> named;
    auto matches = code.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        named.append({m.captured(1), m.capturedStart()});
    }
    return named;
}

// Where the sheet draws a pin of one side only (side -1: none, or a name
// on both sides).
DrawnAt OneSidePlace(const helpwalk::Pins &pins, const QString &name)
{
    if (pins.left.contains(name) && pins.right.contains(name))
        return {};
    return DrawnPlace(pins, name);
}

// Which pins the words of a row name: inputs ("Eingang", "Kaskadeneingang",
// "input", "entrée"), outputs ("Ausgang", "output", "sortie"), those of a
// side ("(links)", "rechts", "on the left", "(right)", "à gauche", "à
// droite") or of both sides, or neither.
enum class RowPinKind { Input, Output, Left, Right, Both, Neither };

const QRegularExpression &PinKindWords()
{
    static const QRegularExpression words(
        QStringLiteral("(eing(?:ang|änge)|\\binputs?\\b|\\bentrées?\\b)|(ausg(?:ang|änge)|\\boutputs?\\b|\\bsorties?\\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return words;
}

// The words that put pins on a side of the body, in a cell of a table: the
// left (group 1) or the right (group 2), in any case ("Rechts", "À
// droite"), followed by a colon ("Right: …", "gauche :"), or at the start
// of the cell ("Links …", "Left …"). "Links" elsewhere is no side (the
// hyperlinks), nor "left open".
const QRegularExpression &PinSideWords()
{
    static const QRegularExpression words(
        QStringLiteral("((?-i:\\blinks\\b)|^[\\s*_]*links\\b|\\blinke[nr]?\\s+Seite\\b|\\(left\\)|"
                       "\\b(?:on|at|to)\\s+the\\s+left\\b|\\bleft(?:-hand)?\\s+side\\b|\\bleft\\s*:|"
                       "^[\\s*_]*left\\b(?!\\s+open)|\\b(?:à|sur)\\s+(?:la\\s+)?gauche\\b|\\(gauche\\)|"
                       "\\bcôté\\s+gauche\\b|\\bgauche\\s*:|^[\\s*_]*gauche\\b)|"
                       "(\\brechts\\b|\\brechte[nr]?\\s+Seite\\b|\\(right\\)|\\b(?:on|at|to)\\s+the\\s+right\\b|"
                       "\\bright(?:-hand)?\\s+side\\b|\\bright\\s*:|^[\\s*_]*right\\b|"
                       "\\b(?:à|sur)\\s+(?:la\\s+)?droite\\b|\\(droite\\)|\\bcôté\\s+droit\\b|\\bdroite\\s*:|"
                       "^[\\s*_]*droite\\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return words;
}

// What the words of `words` (matched in a text) give the pin named at `at`
// of it: the nearest such word before it, else the first after it.
RowPinKind NearestWord(const QRegularExpression &words, const QString &text, qsizetype at, RowPinKind first,
                       RowPinKind second)
{
    RowPinKind before = RowPinKind::Neither;
    RowPinKind after = RowPinKind::Neither;
    auto found = words.globalMatch(text);
    while (found.hasNext()) {
        const QRegularExpressionMatch m = found.next();
        const RowPinKind kind = m.capturedStart(1) >= 0 ? first : second;
        if (m.capturedEnd() <= at)
            before = kind;
        else if (after == RowPinKind::Neither && m.capturedStart() > at)
            after = kind;
    }
    return before != RowPinKind::Neither ? before : after;
}

// The kinds of `words` the rest of a row (its cells after the first)
// names: one of the two, `both` where it names both, neither where none.
RowPinKind WordsOfRest(const QRegularExpression &words, const QStringList &cells, RowPinKind first,
                       RowPinKind second, RowPinKind both)
{
    std::array<bool, 2> named = {false, false};
    for (qsizetype i = 2; i < cells.size(); ++i) {
        auto found = words.globalMatch(cells[i]);
        while (found.hasNext())
            named[found.next().capturedStart(1) >= 0 ? 0 : 1] = true;
    }
    return named[0] && named[1] ? both : named[0] ? first : named[1] ? second : RowPinKind::Neither;
}

// The kind of pin the words of a table's row give the pin named at `at`
// of its first cell: the nearest word of a side in that cell ("`D7` …
// `D0` (right)"), else the nearest of a kind ("input `A<B`"), else the
// side or both sides the rest of the row names ("the inputs on the left,
// the outputs on the right"), else the one kind it names.
RowPinKind KindNamedAt(const QStringList &cells, qsizetype at)
{
    const QString first = cells.value(1);
    for (const RowPinKind kind :
         {NearestWord(PinSideWords(), first, at, RowPinKind::Left, RowPinKind::Right),
          NearestWord(PinKindWords(), first, at, RowPinKind::Input, RowPinKind::Output),
          WordsOfRest(PinSideWords(), cells, RowPinKind::Left, RowPinKind::Right, RowPinKind::Both),
          WordsOfRest(PinKindWords(), cells, RowPinKind::Input, RowPinKind::Output, RowPinKind::Neither)})
        if (kind != RowPinKind::Neither)
            return kind;
    return RowPinKind::Neither;
}

// Where the sheet draws a pin a table's row names (at `at` of its first
// cell): a pin of one side, or one whose name stands on both sides (the
// comparator's `A<B`: a cascade input and an output; the bus driver's
// `D0`) on the side the row's words give it (KindNamedAt), on both where
// they name both sides, else on the side of the row's pins of one side
// only ("`D7` … `D0`, `EN`": the left) (none: neither).
QList<DrawnAt> RowPinPlaces(const helpwalk::Pins &pins, const QStringList &cells, qsizetype at, const QString &name)
{
    const DrawnAt oneSide = OneSidePlace(pins, name);
    if (oneSide.side >= 0)
        return {oneSide};
    if (!pins.left.contains(name) || !pins.right.contains(name))
        return {};
    const auto onSide = [&](int side) {
        return DrawnAt{side, int((side == 0 ? pins.left : pins.right).indexOf(name))};
    };
    const RowPinKind kind = KindNamedAt(cells, at);
    if (kind == RowPinKind::Both)
        return {onSide(0), onSide(1)};
    if (kind == RowPinKind::Left || kind == RowPinKind::Right)
        return {onSide(kind == RowPinKind::Left ? 0 : 1)};
    if (kind != RowPinKind::Neither) {
        // The inputs' side: where the inputs of one side only are drawn.
        int inputsLeft = 0;
        int inputsRight = 0;
        for (const QString &input : pins.inputs)
            if (const DrawnAt drawn = OneSidePlace(pins, input); drawn.side >= 0)
                (drawn.side == 0 ? inputsLeft : inputsRight) += 1;
        const int inputsSide = inputsLeft >= inputsRight ? 0 : 1;
        return {onSide(kind == RowPinKind::Input ? inputsSide : 1 - inputsSide)};
    }
    std::array<bool, 2> sides = {false, false};
    for (const NamedPin &other : NamedPins(cells.value(1)))
        if (const DrawnAt drawn = OneSidePlace(pins, other.name); drawn.side >= 0)
            sides[size_t(drawn.side)] = true;
    if (sides[0] == sides[1])
        return {};
    return {onSide(sides[0] ? 0 : 1)};
}

QString SideFromTop(const helpwalk::Pins &pins, int side)
{
    return (side == 0 ? pins.left : pins.right).join(QStringLiteral(", "));
}

// Words that compare values, by language: "above" and "below" in a
// statement with them speak of values ("`X-` rises above `X+`").
const QRegularExpression &ValueWords(int language)
{
    static const std::array<QRegularExpression, helpwalk::kLanguages> words = {
        PlacingPattern("\\b(?:liegt|liegen|steigt|steigen|fällt|fallen|sinkt|sinken|Einheit|Einheiten|Wert|Werte)\\b"),
        PlacingPattern("\\b(?:lies|lie|rises|rise|falls|fall|drops|drop|climbs|exceeds|units?|values?)\\b"),
        PlacingPattern("\\b(?:monte|montent|descend|descendent|dépasse|dépassent|unités?|valeurs?)\\b"),
    };
    return words[size_t(language)];
}

// What is wrong with the places a statement gives pins of one class
// (none: it holds, or it places none of the class's pins). A place at the
// top or the bottom is that of the pin named nearest the words; one above
// or below another is that of the pin named before the words against the
// one named after them. A statement that places two pins of a side at
// the top or the bottom writes the checked form "from top to bottom:"
// instead. `placings` counts the places the statement gives pins.
QStringList PlaceFaults(const QString &text, const helpwalk::Pins &pins, int language, int *placings = nullptr)
{
    QList<NamedPin> named;
    for (const NamedPin &n : NamedPins(text))
        if (OneSidePlace(pins, n.name).side >= 0)
            named << n;
    if (named.isEmpty())
        return {};
    QStringList faults;
    int left = 0;
    int right = 0;
    QStringList distinct;
    for (const NamedPin &n : named)
        if (!distinct.contains(n.name)) {
            distinct << n.name;
            (OneSidePlace(pins, n.name).side == 0 ? left : right) += 1;
        }
    for (const PlacingWord &word : PlacingWords(language)) {
        auto matches = word.pattern.globalMatch(text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch m = matches.next();
            const QString said = m.captured().simplified();
            if (word.place == Place::Top || word.place == Place::Bottom) {
                if (placings)
                    ++*placings;
                if (left >= 2 || right >= 2) {
                    faults << QStringLiteral("places pins (\"%1\") without stating their order from top to bottom")
                                  .arg(said);
                    continue;
                }
                const NamedPin *nearest = nullptr;
                qsizetype gap = 0;
                for (const NamedPin &n : named) {
                    const qsizetype d = n.at < m.capturedStart() ? m.capturedStart() - n.at : n.at - m.capturedEnd();
                    if (!nearest || d < gap) {
                        nearest = &n;
                        gap = d;
                    }
                }
                const DrawnAt at = OneSidePlace(pins, nearest->name);
                const int last = int((at.side == 0 ? pins.left : pins.right).size()) - 1;
                if (at.place != (word.place == Place::Top ? 0 : last))
                    faults << QStringLiteral("places `%1` \"%2\"; the sheet draws from top to bottom: %3")
                                  .arg(nearest->name, said, SideFromTop(pins, at.side));
                continue;
            }
            // One pin above or below another: a pin named on each side of
            // the words, and no comparison of values ("`IN` lies below
            // `LiL`", "au-dessus de la bande").
            const NamedPin *before = nullptr;
            const NamedPin *after = nullptr;
            for (const NamedPin &n : named) {
                if (n.at < m.capturedStart())
                    before = &n;
                else if (!after && n.at >= m.capturedEnd())
                    after = &n;
            }
            if (!before || !after || ValueWords(language).match(text).hasMatch())
                continue;
            if (placings)
                ++*placings;
            const DrawnAt placed = OneSidePlace(pins, before->name);
            const DrawnAt other = OneSidePlace(pins, after->name);
            if (placed.side != other.side) {
                faults << QStringLiteral("places `%1` \"%2\" `%3`, which the sheet draws on the other side")
                              .arg(before->name, said, after->name);
                continue;
            }
            if ((placed.place < other.place) != (word.place == Place::Above))
                faults << QStringLiteral("places `%1` \"%2\" `%3`; the sheet draws from top to bottom: %4")
                              .arg(before->name, said, after->name, SideFromTop(pins, placed.side));
        }
    }
    faults.removeDuplicates();
    return faults;
}

// Whether line `i` heads a table (the line after it is the table's rule):
// pins named there head columns ("| Position of `X` | `OL` | `OK` |").
bool IsTableHeading(const QStringList &lines, qsizetype i)
{
    return i + 1 < lines.size() && lines[i + 1].trimmed().startsWith(QLatin1String("|-"));
}

// How a line of a body stands in a table of the pins of one class (a
// table whose first column names at least two pins, each a pin of one
// side of the class, or of the side its row's words name: a table of
// another class, or of the class in another setting, names a pin it
// lacks), and for each side whether that table
// lists the side's pins one to a row (then it lists them in an order, as
// the comparator's `A<B`, `A=B`, `A>B`; rows grouping pins by what they
// do, a carry before the sum bits, list them by function).
struct PinTableLine {
    bool own = false;
    std::array<bool, 2> oneToARow = {false, false};
};
QList<PinTableLine> PinTableLines(const QStringList &lines, const helpwalk::Pins &pins)
{
    QList<PinTableLine> table(lines.size());
    qsizetype start = -1;
    for (qsizetype i = 0; i <= lines.size(); ++i) {
        const bool row = i < lines.size() && lines[i].trimmed().startsWith(QLatin1Char('|'));
        if (row && start < 0)
            start = i;
        if (row || start < 0)
            continue;
        QStringList names;
        bool ofClass = true;
        std::array<bool, 2> oneToARow = {true, true};
        std::array<int, 2> rowsOfSide = {0, 0};
        for (qsizetype j = start; j < i && ofClass; ++j) {
            const QStringList cells = lines[j].trimmed().split(QLatin1Char('|'));
            if (cells.size() < 3 || IsTableHeading(lines, j))
                continue;
            std::array<int, 2> inRow = {0, 0};
            static const QRegularExpression named(QStringLiteral("`([^`\\n]+)`"));
            auto inCell = named.globalMatch(cells[1]);
            while (inCell.hasNext()) {
                const QRegularExpressionMatch m = inCell.next();
                const QString name = m.captured(1);
                const QList<DrawnAt> places = RowPinPlaces(pins, cells, m.capturedStart(), name);
                ofClass = ofClass && !places.isEmpty();
                for (const DrawnAt &at : places) {
                    const QString sided = QStringLiteral("%1|%2").arg(at.side).arg(name);
                    if (!names.contains(sided)) {
                        ++inRow[size_t(at.side)];
                        names << sided;
                    }
                }
            }
            for (size_t side = 0; side < 2; ++side) {
                oneToARow[side] = oneToARow[side] && inRow[side] <= 1;
                rowsOfSide[side] += inRow[side] > 0 ? 1 : 0;
            }
        }
        PinTableLine line;
        line.own = ofClass && names.size() >= 2;
        for (size_t side = 0; side < 2; ++side)
            line.oneToARow[side] = line.own && oneToARow[side] && rowsOfSide[side] >= 2;
        for (qsizetype j = start; j < i; ++j)
            table[j] = line;
        start = -1;
    }
    return table;
}

// Which tables TableOrderFaults checks: every table, or only those of the
// class's own pins (each row within itself, and the order of the rows of a
// side listed one pin to a row).
enum class PinTables { All, Own };

// What is wrong with the order in which a topic's tables list the pins of
// one class: the rows of a table list the pins of each side as the sheet
// draws them, top first (a name on both sides, as the comparator's `A<B`,
// on the side the row's words give it: "input `A<B`"), and so does a row
// naming several pins (a pin named again, in a row of another setting,
// counts where it was named first); of a class's own table
// (PinTables::Own) each row, and the rows of a side it lists one pin to a
// row. Each fault with its line of the body.
QList<TopicStatement> TableOrderFaults(const QString &body, const helpwalk::Pins &pins,
                                       PinTables which = PinTables::All)
{
    QList<TopicStatement> faults;
    const QStringList lines = body.split(QLatin1Char('\n'));
    const QList<PinTableLine> own = which == PinTables::Own ? PinTableLines(lines, pins) : QList<PinTableLine>();
    std::array<int, 2> lowest = {-1, -1}; // per side: the lowest place a row above listed
    std::array<QString, 2> lowestName;
    QSet<QString> listed;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (!line.startsWith(QLatin1Char('|')) || (which == PinTables::Own && !own[i].own)) {
            lowest = {-1, -1};
            listed.clear();
            continue;
        }
        const QStringList cells = line.split(QLatin1Char('|'));
        if (cells.size() < 3 || IsTableHeading(lines, i))
            continue;
        std::array<int, 2> top = {INT_MAX, INT_MAX};
        std::array<int, 2> bottom = {-1, -1};
        std::array<QString, 2> topName;
        std::array<QString, 2> bottomName;
        // Within the row too: "`S0`, `S1`" as drawn, not "`S1`, `S0`"; a pin
        // named again in the row begins the list of another setting ("`A0`
        // … `A3` (4 bit) or `A0`, … `A7` (8 bit)").
        // Only pins listed one after the other count so ("`D0`, `D1` …
        // `D7`"), not those of a formula ("`XL` ≤ `X` < `XH`").
        static const QRegularExpression listJoint(
            QStringLiteral("^(?:[\\s\\x{00A0},]|…|\\.\\.\\.|\\b(?:to|and|bis|und|à|et)\\b)*$"),
            QRegularExpression::UseUnicodePropertiesOption);
        static const QRegularExpression codeName(QStringLiteral("`([^`\\n]+)`"));
        std::array<int, 2> previous = {-1, -1};
        std::array<QString, 2> previousName;
        QSet<QString> inRow;
        qsizetype end = -1;
        auto named = codeName.globalMatch(cells[1]);
        while (named.hasNext()) {
            const QRegularExpressionMatch m = named.next();
            const QString name = m.captured(1);
            const bool inList = end >= 0 && listJoint.match(cells[1].mid(end, m.capturedStart() - end)).hasMatch();
            end = m.capturedEnd();
            // A row naming both sides lists the pins of the name on each.
            const QList<DrawnAt> places = RowPinPlaces(pins, cells, m.capturedStart(), name);
            if (places.isEmpty())
                continue;
            // A pin of each side may share its name (the comparator's `A<B`).
            const auto sidedName = [&name](const DrawnAt &at) { return QStringLiteral("%1|%2").arg(at.side).arg(name); };
            const bool again = std::any_of(places.cbegin(), places.cend(),
                                           [&](const DrawnAt &at) { return inRow.contains(sidedName(at)); });
            if (again || !inList) {
                previous = {-1, -1};
                inRow.clear();
            }
            for (const DrawnAt &at : places) {
                const size_t side = size_t(at.side);
                const QString sided = sidedName(at);
                inRow.insert(sided);
                if (at.place < previous[side])
                    faults.append({i + 1, QStringLiteral("the row lists `%1` after `%2`; the sheet draws from top to "
                                                         "bottom: %3")
                                              .arg(name, previousName[side], SideFromTop(pins, at.side))});
                previous[side] = at.place;
                previousName[side] = name;
                if (listed.contains(sided))
                    continue;
                listed.insert(sided);
                if (at.place < top[side]) {
                    top[side] = at.place;
                    topName[side] = name;
                }
                if (at.place > bottom[side]) {
                    bottom[side] = at.place;
                    bottomName[side] = name;
                }
            }
        }
        for (size_t side = 0; side < 2; ++side) {
            if (bottom[side] < 0)
                continue;
            const bool rowsInOrder = which == PinTables::All || own[i].oneToARow[side];
            if (rowsInOrder && top[side] < lowest[side])
                faults.append({i + 1, QStringLiteral("the table lists `%1` after `%2`; the sheet draws from top to "
                                                     "bottom: %3")
                                          .arg(topName[side], lowestName[side], SideFromTop(pins, int(side)))});
            if (bottom[side] > lowest[side]) {
                lowest[side] = bottom[side];
                lowestName[side] = bottomName[side];
            }
        }
    }
    return faults;
}

// Which tables of a topic list pins as drawn: all of them; in a topic
// that says where pins stand (an order, or a place of one pin: its tables
// must not say otherwise) all of them, else each table of one class's own
// pins (a component's "Pins" table); or none (a device's tables describe
// its ports by function).
enum class Tables { Checked, WhereStated, Unchecked };

// Everything a topic says of where pins stand, against the pins its
// classes draw (each class as placed, and in the settings above): each
// order stated in the checked form holds for every class that has two of
// its pins (and some class has), every other statement placing a pin
// holds for the class, and (see `Tables`) the tables list the pins as
// drawn. Each fault with the line of the body it stands on; `stated`
// counts the orders.
QList<TopicStatement> OrderFaults(const QString &body, const QList<helpwalk::Pins> &drawn, int language,
                                  Tables tables = Tables::Checked, int *stated = nullptr)
{
    QList<TopicStatement> faults;
    const QList<HelpTopicReader::PinOrder> orders = HelpTopicReader::PinOrders(body);
    for (const HelpTopicReader::PinOrder &order : orders) {
        if (stated)
            ++*stated;
        bool checkedOnce = false;
        for (const helpwalk::Pins &pins : drawn) {
            bool checked = false;
            const QString fault = PinOrderFault(order.names, pins, checked);
            checkedOnce = checkedOnce || checked;
            if (!fault.isEmpty())
                faults.append({order.line, fault});
        }
        if (!checkedOnce)
            faults.append({order.line, QStringLiteral("the order %1 names no two pins of one side of a class of the topic")
                                           .arg(order.names.join(QStringLiteral(", ")))});
    }
    int placings = 0;
    for (const TopicStatement &s : StatementsOf(body)) {
        if (!HelpTopicReader::PinOrders(s.text).isEmpty())
            continue;
        for (const helpwalk::Pins &pins : drawn)
            for (const QString &fault : PlaceFaults(s.text, pins, language, &placings))
                faults.append({s.line, QStringLiteral("%1: \"%2\"").arg(fault, s.text.trimmed())});
    }
    const bool checkTables =
        tables == Tables::Checked || (tables == Tables::WhereStated && (!orders.isEmpty() || placings > 0));
    for (const helpwalk::Pins &pins : drawn)
        if (checkTables)
            faults << TableOrderFaults(body, pins);
        else if (tables == Tables::WhereStated)
            faults << TableOrderFaults(body, pins, PinTables::Own);
    return faults;
}

QString WithoutColon(const QString &text)
{
    QString t = text.trimmed();
    while (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t.trimmed();
}

// Whether a field of a dialog is an entry of a device's list of its pins,
// not a row: it ends in a pin's name in brackets ("Relais 1 [R1]",
// "Transmit [TX]"; not "Port [HEX]").
bool IsPinEntry(const QString &field)
{
    static const QRegularExpression pin(
        QStringLiteral("\\[(?![Hh][Ee][Xx]\\])[\\p{L}0-9/|$]*[\\p{L}][\\p{L}0-9/|$]*\\]$"),
        QRegularExpression::UseUnicodePropertiesOption);
    return pin.match(field.simplified()).hasMatch();
}

// Whether a label of a dialog is a row's caption, not a value, a unit or a
// note beside a row: a value has no letter, begins with a number or
// holds one of several digits ("0", "16.12.26", "100 Pixel", "0 ... 5
// (Eingang)", "von +/- 0,00001 V"); a unit is a word of one or
// two letters ("V", "ms"); a note is a sentence ("Keine DLL-Datei
// geladen.") or a remark in brackets.
bool IsRowCaption(const QString &label)
{
    static const QRegularExpression value(QStringLiteral("^[-+−]?[0-9]|^[^\\p{L}]*$|[0-9][,.][0-9]|[0-9]{3}"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    const QString text = label.simplified();
    const bool note = (text.endsWith(QLatin1Char('.')) && !text.endsWith(QStringLiteral("..."))) ||
                      (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')')));
    return !value.match(text).hasMatch() && text.size() > 2 && !note;
}

// The rows a dialog shows, in a language, in its order: its fields but its
// notebooks' pages (each page's rows are its rows), the entries of a
// device's list of pins (IsPinEntry) and the labels that are no row's
// caption (IsRowCaption). A caption over two labels, broken after a
// hyphen ("Basis-", "adresse"), reads as one ("Basis-adresse"); a label
// showing a short caption and its value, a number or a file ("Dateiname:
// DATEI.TXT", "Sensor-ID: $00 hex"), is the row of that caption.
QStringList RowsOf(const helpwalk::SeenDialog &dialog, int language)
{
    const size_t l = size_t(language);
    static const QRegularExpression withValue(QStringLiteral("^(\\w[^:(]{0,30}):\\s+\\S*[0-9.]"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    QStringList fields;
    QStringList labels = dialog.labels[l];
    for (const QString &field : dialog.fields[l]) {
        if (!fields.isEmpty() && fields.last().endsWith(QLatin1Char('-')) && !field.isEmpty() &&
            field.front().isLower() && labels.contains(fields.last()) && labels.contains(field)) {
            fields.last() += field;
            labels << fields.last();
        } else {
            fields << field;
        }
    }
    QStringList rows;
    for (const QString &field : fields) {
        const bool label = labels.contains(field);
        const QRegularExpressionMatch valued = withValue.match(field.simplified());
        const QString row = WithoutColon((label && valued.hasMatch() ? valued.captured(1) : field).simplified());
        if (!row.isEmpty() && !rows.contains(row) && !dialog.pages[l].contains(field) && !IsPinEntry(row) &&
            !(label && !IsRowCaption(row)))
            rows << row;
    }
    return rows;
}

// The page that describes an object's dialog: a component's or device's
// dialog belongs to the topic of its class, an element's to that of its
// help (else of its component), a window's dialog to that of its help.
class DialogPages {
public:
    explicit DialogPages(const QList<HelpTopic> &topics)
    {
        for (const HelpTopic &t : topics) {
            for (int n : t.helpNumbers)
                m_byNumber.insert(n, &t);
            for (const QString &c : t.classes)
                m_byClass.insert(c, &t);
        }
    }
    QString PageOf(const ClassEntry &e) const
    {
        const HelpTopic *topic = TopicFor(e);
        return topic ? topic->PageName() : QString();
    }
    // The topic of the number a dialog's help button asks for, where it is
    // another than its object's (the COM components' "Serial interface"
    // dialog asks for its own number, 41000, with the component's class,
    // whose topic comes first): it describes the dialog too.
    const HelpTopic *DialogTopicFor(const ClassEntry &e) const
    {
        if (!e.dialog.opened || e.dialog.helpNumber == 0)
            return nullptr;
        const HelpTopic *own = m_byNumber.value(e.dialog.helpNumber);
        return own != TopicFor(e) ? own : nullptr;
    }
    // Whether a topic is the own one of an object's dialog: the topic of the
    // number its help button asks for (not the contents), naming no class
    // (the COM dialog's topic, which stands among the serial devices).
    static bool IsDialogsOwn(const HelpTopic &topic, const ClassEntry &e)
    {
        return e.dialog.opened && e.dialog.helpNumber != 0 && topic.classes.isEmpty() &&
               topic.helpNumbers.contains(e.dialog.helpNumber);
    }
    // An element's component's topic (none for other objects): it
    // describes the element's dialog too.
    const HelpTopic *ComponentTopicFor(const ClassEntry &e) const
    {
        return e.kind == ClassEntry::Element && !e.component.isEmpty() ? TopicOf(e.component, e.helpNumber) : nullptr;
    }
    // The page that describes an object's dialog: that of its class, a
    // dialog's page, or the dialog's own (not the contents a window's
    // help opens); empty: none.
    QString DescribingPageOf(const ClassEntry &e) const
    {
        const HelpTopic *topic = TopicFor(e);
        const bool describes = topic && (!topic->classes.isEmpty() || topic->section == QLatin1String("dialogs") ||
                                         IsDialogsOwn(*topic, e));
        return describes ? topic->PageName() : QString();
    }
    // Every page that describes an object's opened dialog: the one above,
    // its element's component's, and the dialog's own.
    QStringList PagesOfDialog(const ClassEntry &e) const
    {
        QStringList on;
        if (!e.dialog.opened)
            return on;
        if (const QString page = DescribingPageOf(e); !page.isEmpty())
            on << page;
        if (const HelpTopic *component = ComponentTopicFor(e); component && !on.contains(component->PageName()))
            on << component->PageName();
        if (const HelpTopic *own = DialogTopicFor(e); own && IsDialogsOwn(*own, e) && !on.contains(own->PageName()))
            on << own->PageName();
        return on;
    }
    const HelpTopic *TopicFor(const ClassEntry &e) const
    {
        if (e.kind == ClassEntry::Component || e.kind == ClassEntry::Device)
            return TopicOf(e.className, e.helpNumber);
        if (e.dialog.helpNumber != 0)
            return TopicOf(e.dialog.helpClass, e.dialog.helpNumber);
        if (e.kind == ClassEntry::Element)
            return TopicOf(e.component, e.helpNumber);
        return nullptr;
    }

private:
    const HelpTopic *TopicOf(const QString &className, int number) const
    {
        if (const HelpTopic *t = m_byClass.value(className))
            return t;
        return m_byNumber.value(number);
    }
    QHash<int, const HelpTopic *> m_byNumber;
    QHash<QString, const HelpTopic *> m_byClass;
};

// What the dialogs of a program show, in a language (texts without a
// closing colon): by page (DialogPages), the captions and every text of the
// dialogs of its objects and their rows; over all dialogs, their rows and
// texts.
struct DialogWords {
    QHash<QString, QSet<QString>> shownOnPage;
    QHash<QString, QSet<QString>> rowsOnPage;
    QSet<QString> rows;  // every row and control caption of every dialog
    QSet<QString> shown; // every text of every dialog, captions too
    QSet<QString> failed; // pages with a device whose dialog did not open
    QSet<QString> hidden; // rows of its dialogs that they hold and hide in this program
    QSet<QString> captions; // the library captions of its components and devices: names, not rows
};
DialogWords WordsOf(const std::vector<ClassEntry> &entries, const QList<HelpTopic> &topics, int language)
{
    const DialogPages pages(topics);
    DialogWords words;
    for (const ClassEntry &e : entries) {
        if (e.kind == ClassEntry::Component || e.kind == ClassEntry::Device)
            words.captions.insert(helpwalk::CaptionAsTyped(e.caption[size_t(language)]));
        const QString page = pages.DescribingPageOf(e);
        if (!e.dialog.opened && e.kind == ClassEntry::Device && !page.isEmpty())
            words.failed.insert(page);
        if (!e.dialog.opened)
            continue;
        for (const QString &on : pages.PagesOfDialog(e)) {
            for (const QString &text : QStringList{e.dialog.caption[size_t(language)]} + e.dialog.texts[size_t(language)])
                words.shownOnPage[on].insert(WithoutColon(text));
            for (const QString &row : e.dialog.fields[size_t(language)])
                words.rowsOnPage[on].insert(WithoutColon(row));
            for (const QString &row : RowsOf(e.dialog, language))
                words.shownOnPage[on].insert(row);
        }
        for (const QString &text : QStringList{e.dialog.caption[size_t(language)]} + e.dialog.texts[size_t(language)])
            words.shown.insert(WithoutColon(text));
        for (const QString &row : e.dialog.fields[size_t(language)])
            words.rows.insert(WithoutColon(row));
        // The rows as a topic names them ("Basis-adresse" over two labels).
        for (const QString &row : RowsOf(e.dialog, language))
            words.shown.insert(row);
        for (const QString &row : e.dialog.hidden[size_t(language)])
            words.hidden.insert(WithoutColon(row));
    }
    words.shownOnPage.remove(QString());
    words.rowsOnPage.remove(QString());
    return words;
}

// Words a topic of zentrova30 quotes that are rows of a dialog its
// dialogs do not show, and why they are right there.
struct AllowedWord {
    const char *page;     // empty: every topic
    int language;         // -1: every language
    const char *word;
    const char *reason;
};
const AllowedWord kAllowedWords[] = {
    {"", -1, "COM", "the kind of link (COM1, COM2) the hardware dialog lists and links name"},
    {"", -1, "Start", "a button of the recorder's and the stopwatch's windows and a library caption"},
    {"", 0, "Drucken", "an entry of the File menu and a button of the recorders' windows"},
    {"", 1, "Print", "an entry of the File menu and a button of the recorders' windows"},
    {"", 2, "Imprimer", "an entry of the File menu and a button of the recorders' windows"},
    {"", 0, "Zwischenablage", "a button of the recorders' windows"},
    {"", 1, "Clipboard", "a button of the recorders' windows"},
    {"", 2, "Presse-papiers", "a button of the recorders' windows"},
    {"recorders-chart", -1, "Auto-Zoom", "a button of the recorders' windows"},
    {"recorders-chart", 0, "Überschrift", "a field of the recorders' caption window for printing"},
    {"", 1, "Open", "an entry of the File menu"},
    {"", 1, "Window", "a menu of the main window"},
    {"", 2, "Grille", "a button of the front panel's tool bar"},
    {"", 2, "Rotation", "an entry of the sheet's menu"},
    {"contents", -1, "Index", "a tab of the help window"},
    {"dev-joystick", -1, "Joystick", "the device's library caption"},
    {"", -1, "A/D", "the library's group of converters"},
    {"", 2, "A/N", "the library's group of converters"},
    {"tbthardware", 0, "Karten", "a section of the help's contents"},
    {"tbthardware", 1, "Cards", "a section of the help's contents"},
    {"tbthardware", 2, "Cartes", "a section of the help's contents"},
    {"dev-meilhaus", 0, "Karte", "a row of a Meilhaus card's dialog, which opens only with the maker's library"},
    {"dev-meilhaus", 1, "Card", "a row of a Meilhaus card's dialog, which opens only with the maker's library"},
    {"dev-meilhaus", 2, "Carte", "a row of a Meilhaus card's dialog, which opens only with the maker's library"},
    {"dev-meilhaus", -1, "Port D", "a row of a Meilhaus card's dialog, which opens only with the maker's library"},
    {"dev-meilhaus", -1, "Source", "a row of a Meilhaus card's dialog, which opens only with the maker's library"},
    {"tbttextdisplay", 2, "Défaut", "a text the user types into the table, as an example"},
    {"tbtmesswertrecorder", 0, "Dateiname", "the row shows \"Dateiname:\" with the file's name after it"},
    {"tbtmesswertrecorder", 1, "Filename", "the row shows \"Filename:\" with the file's name after it"},
    {"tbtmesswertrecorder", 2, "Nom de fichier", "the row shows \"Nom de fichier:\" with the file's name after it"},
    {"dev-pmd", 0, "Port C als Ausgang", "the dialog shows it for the models with a port C"},
    {"tbtram", 0, "(Doppelklick invertiert die Bits)", "the memory editor shows it in its binary view"},
    {"tbtram", 1, "Invert bits with double click!", "the memory editor shows it in its binary view"},
    {"tbtram", 2, "Inverser octets avec double click !", "the memory editor shows it in its binary view"},
    {"tschalter", -1, "transparent", "the dialog shows it for the switch styles that can be transparent"},
    {"dlg-partslist", 0, "Öffnen", "a button of the parts list's tool row"},
    {"dlg-partslist", 0, "Speichern", "a button of the parts list's tool row"},
    {"dlg-partslist", 1, "Save", "a button of the parts list's tool row"},
    {"dlg-partslist", 2, "Ouvrir", "a button of the parts list's tool row"},
    {"dlg-partslist", 2, "Sauvegarder", "a button of the parts list's tool row"},
    {"tbtgraf", 0, "Zoom +", "a button of the y(t) recorder's window"},
    {"tbtgraf", 0, "Zoom -", "a button of the y(t) recorder's window"},
    {"tbtgraf", 0, "Zoom alles", "a button of the y(t) recorder's window"},
    {"tbtgraf", 0, "Y-Achse-Dialog", "a button of the y(t) recorder's window"},
    {"tbtgraf", 0, "Speichern", "a button of the y(t) recorder's window"},
    {"tbtxy", 0, "Eigenschaften...", "an entry of the x-y recorder's menu"},
    {"tbtxy", 0, "Drucken...", "an entry of the x-y recorder's menu"},
    {"tbtxy", 1, "Properties...", "an entry of the x-y recorder's menu"},
    {"tbtxy", 1, "Print...", "an entry of the x-y recorder's menu"},
    {"tbtxy", 2, "Propriétés...", "an entry of the x-y recorder's menu"},
    {"tbtxy", 2, "Imprimer...", "an entry of the x-y recorder's menu"},
};

bool WordAllowed(const QString &page, int language, const QString &word)
{
    return std::any_of(std::begin(kAllowedWords), std::end(kAllowedWords), [&](const AllowedWord &a) {
        return *a.word && (!*a.page || page == QLatin1String(a.page)) && (a.language < 0 || a.language == language) &&
               word == QString::fromUtf8(a.word);
    });
}

// Whether the heading of a table's first column names it a table of a
// dialog's rows (a table under another heading is one by what it names).
bool IsRowsHeading(const QString &heading)
{
    static const QSet<QString> headings = {
        QStringLiteral("Einstellung"), QStringLiteral("Zeile"),     QStringLiteral("Feld"),
        QStringLiteral("Setting"),     QStringLiteral("Row"),       QStringLiteral("Field"),
        QStringLiteral("Réglage"),     QStringLiteral("Paramètre"), QStringLiteral("Ligne"),
        QStringLiteral("Champ"),
    };
    return headings.contains(heading.trimmed());
}

// The quoted texts of a table's first column that name rows, and those
// that name other topics: a link's text names its topic
// ("["COM Send byte"](tcombytesenden.md)").
struct FirstColumnTexts {
    QStringList rows;
    QStringList linked;
};
FirstColumnTexts TextsOfFirstColumn(const QString &cell)
{
    static const QRegularExpression link(QStringLiteral("\\[([^\\]]*)\\]\\([^)]*\\)"));
    FirstColumnTexts texts;
    QString rest = cell;
    auto links = link.globalMatch(cell);
    while (links.hasNext())
        texts.linked << HelpTopicReader::QuotedTexts(links.next().captured(1));
    rest.remove(link);
    texts.rows = HelpTopicReader::QuotedTexts(rest);
    return texts;
}

// The topics of a program with a device whose dialog the walk could not
// open, each device with why: what the program told instead, as the walk
// noted it in English (a device whose maker's library or ActiveX
// component is missing says so and opens no dialog; the Kolter DAC-4 has
// an information box in place of one).
QStringList UnopenedTopics(const std::vector<ClassEntry> &entries, const QList<HelpTopic> &topics)
{
    const DialogPages pages(topics);
    QMap<QString, QStringList> devices; // topic id -> its devices without a dialog, with why
    for (const ClassEntry &e : entries)
        if (const HelpTopic *topic = pages.TopicFor(e); topic && e.kind == ClassEntry::Device && !e.dialog.opened) {
            const QStringList told = e.dialog.messages[1];
            devices[topic->id] << QStringLiteral("%1 (%2)").arg(
                e.className, told.isEmpty() ? QStringLiteral("it tells nothing")
                                            : QStringLiteral("it tells \"%1\"").arg(told.first().simplified()));
        }
    QStringList unopened;
    for (auto it = devices.cbegin(); it != devices.cend(); ++it)
        unopened << QStringLiteral("%1: the walk opens no dialog of %2").arg(it.key(), it.value().join(QStringLiteral("; ")));
    return unopened;
}

// What is wrong with the rows a topic of zentrova30 names, in its tables
// and its running text, against what zentrova30 shows (`words30`) and what
// zentrova40 shows (`words40`): a row that zentrova40's dialogs show, or
// that zentrova30's dialogs hold and hide, and no dialog of zentrova30
// shows fails wherever the topic names it; on a
// page whose dialogs the walk opened in zentrova30, a row that zentrova40
// shows for the page's objects names a text zentrova30 shows for them
// too; on a page whose objects zentrova30 opens no dialog for (the picture,
// the sound module), no row zentrova40 shows for them is named at all; and
// the first column of a table of rows (whatever its heading:
// "Setting", "Part", "Élément"; a table whose first column names rows a
// dialog shows, at least as many as other words; a link's quoted caption
// names another topic) names no row that no dialog of either program
// shows. Each fault with its line of the body.
QList<TopicStatement> RowFaults(const QString &body, const QString &page, int language, const DialogWords &words30,
                                const DialogWords &words40)
{
    QList<TopicStatement> faults;
    const bool opened = words30.shownOnPage.contains(page) && !words30.failed.contains(page);
    const QSet<QString> onPage = words30.shownOnPage.value(page);
    const QSet<QString> rows40 = words40.rowsOnPage.value(page);
    const auto check = [&](int line, const QString &quoted, bool firstColumn) {
        const QString word = WithoutColon(quoted.simplified());
        if (word.isEmpty() || WordAllowed(page, language, word))
            return;
        if ((words40.rows.contains(word) || words30.hidden.contains(word)) && !words30.shown.contains(word))
            faults.append({line, QStringLiteral("names \"%1\", a row that no dialog of zentrova30 shows (zentrova40's, "
                                                "or one zentrova30 hides)")
                                     .arg(word)});
        else if (opened && rows40.contains(word) && !onPage.contains(word))
            faults.append({line, QStringLiteral("names \"%1\", a row of zentrova40's dialogs of this topic that "
                                                "zentrova30's do not show")
                                     .arg(word)});
        else if (!opened && !words30.failed.contains(page) && rows40.contains(word))
            faults.append({line, QStringLiteral("names \"%1\", a row of zentrova40's dialogs of this topic, where "
                                                "zentrova30 opens none")
                                     .arg(word)});
        else if (opened && firstColumn && !words30.shown.contains(word) && !words40.shown.contains(word) &&
                 !words30.captions.contains(word) && !words40.captions.contains(word))
            faults.append({line, QStringLiteral("names the row \"%1\", which no dialog shows").arg(word)});
    };
    const QStringList lines = body.split(QLatin1Char('\n'));
    // A table of rows: one headed so ("Setting", "Field"), and whatever
    // word heads it ("Part", "Élément") one whose first column names rows a
    // dialog shows, at least as many as it names other words (a table of
    // models, menu entries or library captions names none).
    const auto isRowsTable = [&](int from) {
        int rows = 0;
        int others = 0;
        for (int j = from; j < lines.size() && lines[j].trimmed().startsWith(QLatin1Char('|')); ++j)
            for (const QString &quoted : TextsOfFirstColumn(lines[j].trimmed().section(QLatin1Char('|'), 1, 1)).rows) {
                const QString word = WithoutColon(quoted.simplified());
                (words30.shown.contains(word) || words40.shown.contains(word) ? rows : others) += 1;
            }
        return rows > 0 && rows >= others;
    };
    bool rowsTable = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        const QStringList cells = line.split(QLatin1Char('|'));
        if (!line.startsWith(QLatin1Char('|')) || cells.size() <= 2) {
            rowsTable = false;
            continue;
        }
        if (i + 1 < lines.size() && lines[i + 1].trimmed().startsWith(QLatin1String("|-"))) {
            rowsTable = IsRowsHeading(cells[1]) || isRowsTable(i + 2);
            continue;
        }
        const FirstColumnTexts first = TextsOfFirstColumn(cells[1]);
        for (const QString &quoted : first.rows)
            check(i + 1, quoted, rowsTable);
        for (const QString &quoted : first.linked)
            check(i + 1, quoted, false);
    }
    for (const TopicStatement &s : StatementsOf(body))
        for (const QString &quoted : HelpTopicReader::QuotedTexts(s.text))
            check(s.line, quoted, false);
    std::sort(faults.begin(), faults.end(), [](const TopicStatement &a, const TopicStatement &b) {
        return a.line != b.line ? a.line < b.line : a.text < b.text;
    });
    faults.erase(std::unique(faults.begin(), faults.end(),
                             [](const TopicStatement &a, const TopicStatement &b) {
                                 return a.line == b.line && a.text == b.text;
                             }),
                 faults.end());
    return faults;
}

// A table of a topic's body: the line of its heading and those of its
// rows (after its rule), as indexes into the body's lines.
struct BodyTable {
    int heading = -1;
    QList<int> rows;
};
QList<BodyTable> TablesOf(const QStringList &lines)
{
    QList<BodyTable> tables;
    for (int i = 0; i < lines.size(); ++i) {
        if (!IsTableHeading(lines, int(i)) || !lines[i].trimmed().startsWith(QLatin1Char('|')))
            continue;
        BodyTable table;
        table.heading = i;
        int j = i + 2;
        for (; j < lines.size() && lines[j].trimmed().startsWith(QLatin1Char('|')); ++j)
            table.rows << j;
        tables << table;
        i = j - 1;
    }
    return tables;
}

// What the first cell of a table's line names: the texts it quotes (a
// link's text names another topic, not a row), else its text without
// emphasis ("| Shadow width: |" names a row too); and the ranges it names,
// two quoted texts joined by "…", "bis", "to" or "à" („Port A“ … „Port D“),
// which name the rows a dialog shows from the one to the other.
struct FirstCell {
    QStringList words;
    QList<std::pair<QString, QString>> ranges;
    bool quoted = false;
};
FirstCell FirstCellOf(const QString &line)
{
    FirstCell first;
    const QString cell = line.trimmed().section(QLatin1Char('|'), 1, 1);
    const FirstColumnTexts texts = TextsOfFirstColumn(cell);
    first.quoted = !texts.rows.isEmpty() || !texts.linked.isEmpty();
    QStringList words = texts.rows;
    if (!first.quoted) {
        QString plain = cell;
        plain.remove(QLatin1Char('*')).remove(QLatin1Char('`'));
        words << plain;
    }
    for (const QString &w : words)
        if (const QString word = WithoutColon(w.simplified()); !word.isEmpty())
            first.words << word;
    static const QRegularExpression range(
        QStringLiteral("(?:\"([^\"]+)\"|„([^“]+)“|«[\\s\\x{00A0}\\x{202F}]*([^»]+?)[\\s\\x{00A0}\\x{202F}]*»)"
                       "[\\s\\x{00A0}]*(?:…|\\.\\.\\.|\\bbis\\b|\\bto\\b|\\bà\\b)[\\s\\x{00A0}]*"
                       "(?=\"([^\"]+)\"|„([^“]+)“|«[\\s\\x{00A0}\\x{202F}]*([^»]+?)[\\s\\x{00A0}\\x{202F}]*»)"),
        QRegularExpression::UseUnicodePropertiesOption);
    auto found = range.globalMatch(cell);
    while (found.hasNext()) {
        const QRegularExpressionMatch m = found.next();
        const auto captured = [&m](int from) {
            for (int i = from; i < from + 3; ++i)
                if (m.capturedLength(i) > 0)
                    return WithoutColon(m.captured(i).simplified());
            return QString();
        };
        first.ranges.append({captured(1), captured(4)});
    }
    return first;
}

// A row of a numbered series ("Hotkey 3", "Spalte 2", "Grenze 1 [%]",
// "Digital [09..16]"): its caption with "#" for each number; empty for a
// row without a number.
QString SeriesOf(const QString &row)
{
    static const QRegularExpression number(QStringLiteral("\\d+"));
    if (!row.contains(number))
        return {};
    QString series = row;
    return series.replace(number, QStringLiteral("#"));
}

// How strictly a topic's tables are read against its dialogs: the first
// cells of its tables of rows, or every text its tables quote (a dialog's
// own topic, the frame-and-background dialog's).
enum class TableTexts { FirstCells, EveryQuote };

// What is wrong with the tables of rows a topic has for its dialogs (as
// the walk saw them: a component's, an element's, a device's, a window's
// dialog), in either program. A table of rows is one headed so ("Zeile",
// "Setting", "Champ") or whose first column names rows or buttons of the
// dialogs, at least as many as other words (a table of the codes a display takes
// names none, though a list of the dialog offers such numbers). Its first
// cells name rows the dialogs
// show, quoted or not ("| Shadow width: | ... |" names a row too); and
// where a table of the topic names a row of a dialog, the tables name
// every row that dialog shows (a group's caption too, not a notebook's
// page, whose rows are its rows), each in the first
// cell of a line of its own, whatever another row's description or the
// running text quotes (a row of a numbered series, "Hotkey 1" to "Hotkey
// 10", is named by any of them, and so is each row of a range, „Port A“ …
// „Port D“; a choice, a radio button, by the description of its row too).
// A row left out is reported at the
// heading of its table, the one naming the row nearest to it in the
// dialog. With TableTexts::EveryQuote every text the tables quote is one
// the dialogs show. Each fault with its line of the body.
QList<TopicStatement> RowTableFaults(const QString &body, const QList<const helpwalk::SeenDialog *> &dialogs,
                                     int language, TableTexts texts = TableTexts::FirstCells)
{
    QList<TopicStatement> faults;
    const size_t l = size_t(language);
    QSet<QString> shown;  // every text the dialogs show
    QSet<QString> fields; // their rows and controls, buttons too
    for (const helpwalk::SeenDialog *dialog : dialogs) {
        for (const QString &text : QStringList{dialog->caption[l]} + dialog->texts[l] + dialog->fields[l])
            shown.insert(WithoutColon(text.simplified()));
        for (const QString &field : dialog->fields[l] + dialog->buttons[l])
            fields.insert(WithoutColon(field.simplified()));
    }
    const QString names = [&dialogs] {
        QStringList classes;
        for (const helpwalk::SeenDialog *dialog : dialogs)
            if (!classes.contains(dialog->className))
                classes << dialog->className;
        return classes.join(QStringLiteral(", "));
    }();
    const QStringList lines = body.split(QLatin1Char('\n'));
    QSet<QString> named;         // the rows the first cells of the tables of rows name
    QSet<QString> namedSeries;   // the numbered series among them
    QSet<QString> quotedInRows;  // every text the lines of the tables of rows quote
    QList<std::pair<QString, QString>> ranges; // the ranges of rows the first cells name
    QList<BodyTable> rowsTables; // the tables of rows
    QList<QSet<QString>> namedBy; // the rows each of them names
    for (const BodyTable &table : TablesOf(lines)) {
        int rows = 0;
        int others = 0;
        for (int i : table.rows)
            for (const QString &word : FirstCellOf(lines[i]).words)
                (fields.contains(word) ? rows : others) += 1;
        if (!IsRowsHeading(lines[table.heading].trimmed().section(QLatin1Char('|'), 1, 1)) &&
            (rows == 0 || rows < others))
            continue;
        rowsTables << table;
        namedBy << QSet<QString>();
        for (int i : table.rows) {
            for (const QString &quoted : HelpTopicReader::QuotedTexts(lines[i]))
                quotedInRows.insert(WithoutColon(quoted.simplified()));
            const FirstCell first = FirstCellOf(lines[i]);
            ranges << first.ranges;
            for (const QString &word : first.words) {
                named.insert(word);
                namedBy.last().insert(word);
                if (const QString series = SeriesOf(word); !series.isEmpty())
                    namedSeries.insert(series);
                if (!first.quoted && !shown.contains(word))
                    faults.append({i + 1, QStringLiteral("names the row \"%1\", which the dialogs of the topic (%2) "
                                                         "do not show")
                                              .arg(word, names)});
            }
            if (texts == TableTexts::EveryQuote)
                for (const QString &quoted : HelpTopicReader::QuotedTexts(lines[i]))
                    if (const QString word = WithoutColon(quoted.simplified());
                        !word.isEmpty() && !shown.contains(word))
                        faults.append({i + 1, QStringLiteral("names \"%1\", which the dialog %2 does not show")
                                                  .arg(word, names)});
        }
    }
    // A choice (a radio button) is named in the line of the row or group
    // it stands in, where its description may quote it.
    const auto isNamed = [&](const QString &row, bool choice) {
        const QString series = SeriesOf(row);
        return named.contains(row) || (!series.isEmpty() && namedSeries.contains(series)) ||
               (choice && quotedInRows.contains(row));
    };
    QSet<QString> reported;
    for (const helpwalk::SeenDialog *dialog : dialogs) {
        const QStringList rows = RowsOf(*dialog, language);
        // The table that names most rows of the dialog; none: the topic
        // has no table of its rows.
        qsizetype best = -1;
        int most = 0;
        for (qsizetype t = 0; t < rowsTables.size(); ++t) {
            const int count = int(std::count_if(rows.cbegin(), rows.cend(),
                                                [&](const QString &row) { return namedBy[t].contains(row); }));
            if (count > most) {
                most = count;
                best = t;
            }
        }
        if (best < 0)
            continue;
        QSet<QString> choices;
        for (const QString &choice : dialog->choices[l])
            choices.insert(WithoutColon(choice.simplified()));
        // The rows a range names: from its first row to its last, as the
        // dialog shows them.
        QSet<QString> inRanges;
        for (const auto &[from, to] : ranges) {
            const qsizetype a = rows.indexOf(from);
            const qsizetype b = rows.indexOf(to);
            for (qsizetype r = a; a >= 0 && b > a && r <= b; ++r)
                inRanges.insert(rows[r]);
        }
        // A row left out is reported at its table: the one naming the row
        // nearest to it in the dialog, else the one naming most.
        const auto tableOf = [&](qsizetype at) {
            for (qsizetype d = 1; d < rows.size(); ++d)
                for (const qsizetype near : {at - d, at + d})
                    if (near >= 0 && near < rows.size())
                        for (qsizetype t = 0; t < rowsTables.size(); ++t)
                            if (namedBy[t].contains(rows[near]))
                                return t;
            return best;
        };
        for (qsizetype r = 0; r < rows.size(); ++r)
            if (const QString &row = rows[r];
                !isNamed(row, choices.contains(row)) && !inRanges.contains(row) && !reported.contains(row)) {
                reported.insert(row);
                faults.append({rowsTables[tableOf(r)].heading + 1,
                               QStringLiteral("does not name \"%1\", a row of the dialog %2, in the first cell of a "
                                              "line of its table")
                                   .arg(row, dialog->className)});
            }
    }
    return faults;
}

// The dialogs a program's walk opened, by the pages that describe them
// (DialogPages::PagesOfDialog), each dialog once (by its class and rows).
QHash<QString, QList<const helpwalk::SeenDialog *>> DialogsOfPages(const std::vector<ClassEntry> &entries,
                                                                   const QList<HelpTopic> &topics, int language)
{
    const DialogPages pages(topics);
    QHash<QString, QList<const helpwalk::SeenDialog *>> dialogs;
    QHash<QString, QSet<QString>> seen; // page -> the dialogs' classes and rows
    for (const ClassEntry &e : entries)
        for (const QString &page : pages.PagesOfDialog(e)) {
            const QString key =
                e.dialog.className + QLatin1Char('|') + e.dialog.fields[size_t(language)].join(QLatin1Char('|'));
            if (!seen[page].contains(key)) {
                seen[page].insert(key);
                dialogs[page] << &e.dialog;
            }
        }
    return dialogs;
}

// The dialogs of zentrova40 whose own topic is checked against them
// (RowTableFaults, every text their tables quote).
const char *const kDialogsCheckedAgainstTheirTopic[] = {"TPanelDlg"};

// The walk's entry of a dialog of zentrova40's windows, by its class
// (nullptr: the walk did not meet it).
const ClassEntry *WindowDialogEntry(const std::vector<ClassEntry> &entries, const QString &dialogClass)
{
    const auto found = std::find_if(entries.cbegin(), entries.cend(), [&dialogClass](const ClassEntry &e) {
        return e.kind == ClassEntry::Window && e.dialog.className == dialogClass;
    });
    return found == entries.cend() ? nullptr : &*found;
}

// The topic of a dialog's help number in a language (nullptr: none).
const HelpTopic *TopicOfDialog(const QList<HelpTopic> &topics, const helpwalk::SeenDialog &dialog)
{
    const auto found = std::find_if(topics.cbegin(), topics.cend(), [&dialog](const HelpTopic &t) {
        return t.helpNumbers.contains(dialog.helpNumber);
    });
    return found == topics.cend() ? nullptr : &*found;
}

// A wrong sentence or row put into a copy of a topic of the repository:
// which walk should catch it, in which program and language, and where it
// goes (after the first line of the body that begins with `after`; at the
// end without one). With `swapped` in place of a text put in, the line
// beginning with `after` and the one beginning with `swapped` trade
// places: rows listed out of order. With `removed`, the line beginning
// with it is taken out of its table (a row left out), and the fault is
// expected at the table's heading. The walks: the order of pins, the rows
// zentrova30's topics name (RowFaults), a dialog's own topic against the
// dialog (RowTableFaults, every text its tables quote) and a topic's
// tables of rows against its dialogs (RowTableFaults, first cells).
enum class PlantedWalk { Order, Rows, DialogRows, RowTables };
struct Planted {
    PlantedWalk walk;
    int program;
    int language;
    const char *topic;
    const char *added;
    const char *after = nullptr;
    const char *swapped = nullptr;
    const char *removed = nullptr;
};

// The faults a walk finds in the topic as it is and in its copy with the
// planted text; zentrova30's rows are checked against `entries30`.
// `planted` holds the lines of the copy's body the planted text stands
// on (the two swapped lines).
struct PlantedFaults {
    QList<TopicStatement> before;
    QList<TopicStatement> after;
    QSet<int> planted;
    // The faults found on the planted lines, and those found elsewhere
    // that the topic as it is did not have.
    QList<TopicStatement> OnPlantedLines() const
    {
        QList<TopicStatement> on;
        for (const TopicStatement &f : after)
            if (planted.contains(f.line))
                on << f;
        return on;
    }
    QStringList Elsewhere() const
    {
        QSet<QString> had;
        for (const TopicStatement &f : before)
            had.insert(f.text);
        QStringList elsewhere;
        for (const TopicStatement &f : after)
            if (!planted.contains(f.line) && !had.contains(f.text))
                elsewhere << QStringLiteral("line %1: %2").arg(f.line).arg(f.text);
        return elsewhere;
    }
};

// The body with the text planted, and the lines the plant stands on.
std::pair<QString, QSet<int>> PlantedBody(const Planted &p, const QString &body)
{
    QStringList lines = body.split(QLatin1Char('\n'));
    const auto lineBeginning = [&lines](const char *start) {
        const auto at = std::find_if(lines.cbegin(), lines.cend(), [start](const QString &line) {
            QString plain = line.trimmed();
            plain.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
            return plain.startsWith(QString::fromUtf8(start));
        });
        EXPECT_NE(at, lines.cend()) << start;
        return at == lines.cend() ? -1 : int(at - lines.cbegin());
    };
    QSet<int> planted;
    if (p.swapped) {
        const int one = lineBeginning(p.after);
        const int other = lineBeginning(p.swapped);
        if (one >= 0 && other >= 0) {
            lines.swapItemsAt(one, other);
            planted = {one + 1, other + 1};
        }
        return {lines.join(QLatin1Char('\n')) + QLatin1Char('\n'), planted};
    }
    if (p.added) {
        const QStringList added = QString::fromUtf8(p.added).split(QLatin1Char('\n'));
        int at = int(lines.size()) + 1; // after an empty line at the end
        if (p.after) {
            const int found = lineBeginning(p.after);
            at = found < 0 ? int(lines.size()) : found + 1;
        } else {
            lines << QString();
        }
        for (int i = 0; i < added.size(); ++i) {
            lines.insert(at + i, added[i]);
            planted.insert(at + i + 1);
        }
    }
    if (p.removed) {
        const int removed = lineBeginning(p.removed);
        if (removed >= 0) {
            int heading = removed;
            while (heading > 0 && lines[heading - 1].trimmed().startsWith(QLatin1Char('|')))
                --heading;
            lines.removeAt(removed);
            QSet<int> shifted{heading + 1};
            for (int line : planted)
                shifted.insert(line > removed + 1 ? line - 1 : line);
            planted = shifted;
        }
    }
    return {lines.join(QLatin1Char('\n')) + QLatin1Char('\n'), planted};
}

PlantedFaults FaultsWithPlanted(const Planted &p, const std::vector<ClassEntry> &entries30)
{
    PlantedFaults found;
    const HelpBookReader::Result &topics = TopicsOfProgram(p.program);
    const QList<HelpTopic> &inLanguage = topics.topics[size_t(p.language)];
    const auto topic = std::find_if(inLanguage.cbegin(), inLanguage.cend(),
                                    [&p](const HelpTopic &t) { return t.PageName() == QLatin1String(p.topic); });
    EXPECT_NE(topic, inLanguage.cend()) << p.topic;
    if (topic == inLanguage.cend())
        return found;
    const auto [body, planted] = PlantedBody(p, topic->body);
    found.planted = planted;
    if (p.walk == PlantedWalk::Order) {
        const QHash<QString, QList<helpwalk::Pins>> pins =
            PinsByClass(p.program, helpwalk::WalkedOnce(p.program), p.language);
        QList<helpwalk::Pins> drawn;
        for (const QString &cls : topic->classes)
            drawn << pins.value(cls);
        found.before = OrderFaults(topic->body, drawn, p.language, Tables::WhereStated);
        found.after = OrderFaults(body, drawn, p.language, Tables::WhereStated);
    } else if (p.walk == PlantedWalk::DialogRows || p.walk == PlantedWalk::RowTables) {
        const QList<const helpwalk::SeenDialog *> dialogs =
            DialogsOfPages(helpwalk::WalkedOnce(p.program), inLanguage, p.language).value(topic->PageName());
        EXPECT_FALSE(dialogs.isEmpty()) << "the walk opens no dialog of " << p.topic;
        if (dialogs.isEmpty())
            return found;
        const TableTexts texts = p.walk == PlantedWalk::DialogRows ? TableTexts::EveryQuote : TableTexts::FirstCells;
        found.before = RowTableFaults(topic->body, dialogs, p.language, texts);
        found.after = RowTableFaults(body, dialogs, p.language, texts);
    } else {
        const DialogWords words30 = WordsOf(entries30, topics.topics[size_t(p.language)], p.language);
        const DialogWords words40 =
            WordsOf(helpwalk::WalkedOnce(40), TopicsOfProgram(40).topics[size_t(p.language)], p.language);
        found.before = RowFaults(topic->body, topic->PageName(), p.language, words30, words40);
        found.after = RowFaults(body, topic->PageName(), p.language, words30, words40);
    }
    return found;
}

// Expects the walk to find each planted text where it was planted: no
// fault in the topic as it is, a fault on a line of the planted text, and
// none anywhere else.
void ExpectPlantedCaught(const std::vector<Planted> &planted,
                         const std::vector<ClassEntry> &entries30 = helpwalk::WalkedOnce(30))
{
    for (const Planted &p : planted) {
        SCOPED_TRACE(std::string(p.topic) + ": " +
                     (p.swapped   ? std::string(p.after) + " <-> " + p.swapped
                      : p.removed ? std::string("without ") + p.removed + (p.added ? std::string(", with ") + p.added : "")
                                  : std::string(p.added)));
        const PlantedFaults found = FaultsWithPlanted(p, entries30);
        QStringList before;
        for (const TopicStatement &f : found.before)
            before << f.text;
        EXPECT_TRUE(found.before.isEmpty()) << before.join(QLatin1Char('\n')).toStdString();
        QStringList after;
        for (const TopicStatement &f : found.after)
            after << QStringLiteral("line %1: %2").arg(f.line).arg(f.text);
        QList<int> lines(found.planted.cbegin(), found.planted.cend());
        std::sort(lines.begin(), lines.end());
        QStringList plantedLines;
        for (int line : lines)
            plantedLines << QString::number(line);
        EXPECT_FALSE(found.OnPlantedLines().isEmpty())
            << "no fault on the planted lines " << plantedLines.join(QStringLiteral(", ")).toStdString() << "; found:\n"
            << after.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(found.Elsewhere().isEmpty()) << "faults beside the planted lines:\n"
                                                 << found.Elsewhere().join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace

TEST(HelpTopicsWalk, EveryHelpNumberHasATopicInEachLanguageThatNamesThePins)
{
    for (const int program : {40, 30}) {
        SCOPED_TRACE(program);
        const HelpBookReader::Result topics =
            HelpBookReader::Read(QStringLiteral(ZEN_HELP_TOPICS_DIR), program, QStringLiteral("help/topics/"));
        for (const HelpProblem &problem : topics.errors)
            ADD_FAILURE() << problem.Text().toStdString();
        // The topic of each number and of each class, by language.
        std::array<QMap<int, const HelpTopic *>, helpwalk::kLanguages> byNumber;
        std::array<QHash<QString, const HelpTopic *>, helpwalk::kLanguages> byClass;
        for (int l = 0; l < helpwalk::kLanguages; ++l)
            for (const HelpTopic &t : topics.topics[size_t(l)]) {
                for (int n : t.helpNumbers)
                    byNumber[size_t(l)].insert(n, &t);
                for (const QString &c : t.classes)
                    byClass[size_t(l)].insert(c, &t);
            }
        const auto topicOf = [&](int l, int number, const QString &className, bool classOnly = false) -> const HelpTopic * {
            if (const HelpTopic *t = byClass[size_t(l)].value(className))
                return t;
            return classOnly ? nullptr : byNumber[size_t(l)].value(number);
        };

        const std::vector<ClassEntry> &entries = helpwalk::WalkedOnce(program);
        ASSERT_GT(entries.size(), 100u);

        // Number -> what asks for it without finding a topic, and in which
        // languages.
        QMap<int, QStringList> askers;
        QMap<int, QSet<QString>> lacking;
        lacking[0]; // the contents
        askers[0] << QStringLiteral("the contents");
        for (int l = 0; l < helpwalk::kLanguages; ++l)
            if (!byNumber[size_t(l)].contains(0))
                lacking[0].insert(HelpFiles::LanguageCode(l));
        QStringList pinFaults;
        QStringList captionFaults;
        QStringList deafDialogs; // F1 in them asks another help than their button, or none
        for (const ClassEntry &e : entries) {
            if (e.dialog.opened && e.dialog.helpNumber != 0 && e.dialog.helpByKey != e.dialog.helpNumber)
                deafDialogs << QStringLiteral("F1 in %1 (%2 of %3) asks for %4, its help button for %5")
                                   .arg(e.dialog.className, helpwalk::KindName(e.kind), e.className)
                                   .arg(e.dialog.helpByKey)
                                   .arg(e.dialog.helpNumber);
            for (const Asked &a : AskedFor(e))
                for (int l = 0; l < helpwalk::kLanguages; ++l)
                    if (!topicOf(l, a.number, a.className, a.classOnly)) {
                        lacking[a.number].insert(HelpFiles::LanguageCode(l));
                        askers[a.number] << QStringLiteral("%1 (%2)").arg(e.className, helpwalk::KindName(e.kind));
                    }
            if (e.kind != ClassEntry::Component && e.kind != ClassEntry::Device)
                continue;
            for (int l = 0; l < helpwalk::kLanguages; ++l) {
                const HelpTopic *topic = topicOf(l, e.helpNumber, e.className);
                if (!topic)
                    continue;
                // Its library caption, its lines read as one, is in its
                // title, keywords or text: the help's search finds it.
                const QString caption = helpwalk::CaptionAsTyped(e.caption[size_t(l)]);
                if (e.kind == ClassEntry::Component && e.group >= 0 && !caption.isEmpty() &&
                    !(topic->title + QLatin1Char(' ') + topic->keywords.join(QLatin1Char(' ')) + QLatin1Char(' ') +
                      topic->body)
                         .simplified()
                         .contains(caption, Qt::CaseInsensitive))
                    captionFaults << QStringLiteral("help/topics/%1/%2.md (%3) does not name the library caption \"%4\"")
                                         .arg(HelpFiles::LanguageCode(l), topic->id, e.className, caption);
                const QStringList named = HelpTopicReader::CodeNames(topic->body);
                QStringList unnamed;
                for (const QStringList &pins : {e.pins[size_t(l)].inputs, e.pins[size_t(l)].outputs})
                    for (const QString &pin : pins)
                        if (!pin.isEmpty() && !named.contains(pin) && !unnamed.contains(pin))
                            unnamed << pin;
                if (!unnamed.isEmpty())
                    pinFaults << QStringLiteral("help/topics/%1/%2.md (%3, %4) does not name the pins %5")
                                     .arg(HelpFiles::LanguageCode(l), topic->id, e.className,
                                          helpwalk::KindName(e.kind), unnamed.join(QStringLiteral(", ")));
            }
        }
        QStringList report;
        for (auto it = lacking.cbegin(); it != lacking.cend(); ++it) {
            if (it.value().isEmpty())
                continue;
            QStringList languages(it.value().cbegin(), it.value().cend());
            languages.sort();
            QStringList who = askers.value(it.key());
            who.removeDuplicates();
            report << QStringLiteral("%1 [%2]: %3").arg(it.key()).arg(languages.join(QLatin1Char(' ')), who.join(QStringLiteral(", ")));
        }
        pinFaults.removeDuplicates();
        WriteReport(program, report + pinFaults);
        EXPECT_TRUE(report.isEmpty()) << report.size() << " help numbers of zentrova" << program
                                      << " lack a topic:\n"
                                      << report.mid(0, 40).join(QLatin1Char('\n')).toStdString();
        captionFaults.removeDuplicates();
        EXPECT_TRUE(captionFaults.isEmpty()) << captionFaults.size() << "\n"
                                             << captionFaults.mid(0, 60).join(QLatin1Char('\n')).toStdString();
        deafDialogs.removeDuplicates();
        EXPECT_TRUE(deafDialogs.isEmpty()) << deafDialogs.mid(0, 40).join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(pinFaults.isEmpty()) << pinFaults.mid(0, 40).join(QLatin1Char('\n')).toStdString();
    }
}

// The devices with dialogs of their own, which the main window installs
// at its start (the COM components' "Serial interface" dialog, the LCD's,
// the OPC client's): the walk opens them as the program does, so that
// their topics' rows are checked. The walk names the devices whose dialog
// it cannot open, each with what the program told instead.
TEST(HelpTopicsWalk, TheWalkOpensTheDevicesOwnDialogsAndNamesThoseItCannotOpen)
{
    const struct {
        const char *device;
        const char *dialog;
    } owned[] = {
        {"TComByteSenden", "TComDlg"}, {"TComZahlEmpfangen", "TComDlg"}, {"TComControl", "TComDlg"},
        {"TLCD", "TLCDDlg"},           {"TOPC_DA2_ReadClient", "TOPCclientDlg"},
    };
    for (const int program : {40, 30}) {
        SCOPED_TRACE(program);
        const std::vector<ClassEntry> &entries = helpwalk::WalkedOnce(program);
        for (const auto &o : owned) {
            SCOPED_TRACE(o.device);
            const auto e = std::find_if(entries.cbegin(), entries.cend(), [&o](const ClassEntry &c) {
                return c.kind == ClassEntry::Device && c.className == QLatin1String(o.device);
            });
            ASSERT_NE(e, entries.cend());
            EXPECT_TRUE(e->dialog.opened);
            EXPECT_EQ(e->dialog.className, QLatin1String(o.dialog));
            EXPECT_FALSE(e->dialog.fields[1].isEmpty());
        }
        const QStringList unopened = UnopenedTopics(entries, TopicsOfProgram(program).topics[0]);
        std::cout << "Topics of zentrova" << program << " with devices whose dialogs the walk cannot open (the "
                  << "dialogs' help and rows are not checked"
                  << (program == 30 ? "; their topics' rows only against what zentrova40 shows" : "") << "):\n  "
                  << unopened.join(QStringLiteral("\n  ")).toStdString() << "\n";
        for (const char *topic : {"dev-meilhaus", "dev-pmd"})
            EXPECT_TRUE(std::any_of(unopened.cbegin(), unopened.cend(),
                                    [topic](const QString &u) { return u.startsWith(QLatin1String(topic)); }))
                << topic;
        // Every device that opens no dialog tells why.
        for (const QString &u : unopened)
            EXPECT_FALSE(u.contains(QLatin1String("it tells nothing"))) << u.toStdString();
    }
}

// Every dialog the walk opens shows at most one help button of its own
// (nothing in the title bar, which many window managers do not draw):
// where it asks for a topic, F1 asks for the same; the button lies in the
// dialog over no other control, whole, its caption and those of the
// buttons beside it shown whole, in each language. A dialog without a
// topic (help number 0: a device's settings, a decoration) shows none and
// F1 there opens nothing.
TEST(HelpTopicsWalk, EveryDialogWithATopicShowsOneHelpButtonThatOpensWhatF1Opens)
{
    for (const int program : {40, 30}) {
        SCOPED_TRACE(program);
        const std::vector<ClassEntry> &entries = helpwalk::WalkedOnce(program);
        QStringList faults;
        // Opened dialogs with and without a help button, by kind.
        std::map<QString, std::pair<int, int>> counts;
        for (const ClassEntry &e : entries) {
            const helpwalk::SeenDialog &d = e.dialog;
            if (!d.opened)
                continue;
            const QString who = QStringLiteral("%1 (%2 of %3)").arg(d.className, helpwalk::KindName(e.kind), e.className);
            auto &count = counts[helpwalk::KindName(e.kind)];
            (d.helpButtons > 0 ? count.first : count.second) += 1;
            if (d.titleBarHelp)
                faults << who + QStringLiteral(": asks the window manager for a title bar help button");
            if (d.helpButtons > 1)
                faults << who + QStringLiteral(": %1 help buttons").arg(d.helpButtons);
            if (d.helpButtons > 0 && d.helpNumber == 0)
                faults << who + QStringLiteral(": its help button opens nothing");
            if (d.helpButtons == 0 && d.helpByKey != 0)
                faults << who + QStringLiteral(": F1 opens %1, but it shows no help button").arg(d.helpByKey);
            for (const QString &fault : d.helpButtonFaults)
                faults << who + QStringLiteral(": its help button: ") + fault;
        }
        std::cout << "zentrova" << program << ": dialogs opened with a help button / without:\n";
        for (const auto &[kind, count] : counts)
            std::cout << "  " << kind.toStdString() << ": " << count.first << " / " << count.second << "\n";
        ASSERT_GT(counts[QStringLiteral("component")].first, 0);
        faults.removeDuplicates();
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << "\n" << faults.mid(0, 60).join(QLatin1Char('\n')).toStdString();
    }
}

// A stand-alone program ships no help: none of its dialogs shows a help
// button, and F1 in them opens nothing.
TEST(HelpTopicsWalk, AStandAloneProgramsDialogsShowNoHelpButton)
{
    for (const int program : {40, 30}) {
        SCOPED_TRACE(program);
        MainState::StandAloneMode = true;
        helpwalk::Options options;
        options.languages = false;
        const std::vector<ClassEntry> entries = helpwalk::Walk(program, options);
        MainState::StandAloneMode = false;
        QStringList shown;
        int opened = 0;
        for (const ClassEntry &e : entries) {
            if (!e.dialog.opened)
                continue;
            ++opened;
            if (e.dialog.helpButtons > 0 || e.dialog.helpByKey != 0 || e.dialog.titleBarHelp)
                shown << QStringLiteral("%1 (%2 of %3)").arg(e.dialog.className, helpwalk::KindName(e.kind), e.className);
        }
        EXPECT_GT(opened, 100);
        EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(HelpTopicsWalk, AnOrderOfPinsATopicStatesIsTheOrderTheSheetDrawsThem)
{
    for (const int program : {40, 30}) {
        SCOPED_TRACE(program);
        const HelpBookReader::Result &topics = TopicsOfProgram(program);
        const std::vector<ClassEntry> &entries = helpwalk::WalkedOnce(program);
        QStringList faults;
        int statedOrders = 0;
        QSet<QString> devices;
        for (const ClassEntry &e : entries)
            if (e.kind == ClassEntry::Device)
                devices.insert(e.className);
        for (int l = 0; l < helpwalk::kLanguages; ++l) {
            const QHash<QString, QList<helpwalk::Pins>> pins = PinsByClass(program, entries, l);
            for (const HelpTopic &topic : topics.topics[size_t(l)]) {
                QList<helpwalk::Pins> drawn;
                for (const QString &c : topic.classes)
                    drawn << pins.value(c);
                // A topic of components that says where pins stand lists
                // the pins in its tables as drawn too (a device's tables
                // describe its ports by function).
                const Tables tables = std::any_of(topic.classes.cbegin(), topic.classes.cend(),
                                                  [&devices](const QString &c) { return devices.contains(c); })
                                          ? Tables::Unchecked
                                          : Tables::WhereStated;
                for (const TopicStatement &fault : OrderFaults(topic.body, drawn, l, tables, &statedOrders))
                    faults << QStringLiteral("%1: %2 (%3)").arg(TopicPlace(l, topic, fault.line), fault.text,
                                                               topic.classes.join(QStringLiteral(", ")));
            }
        }
        faults.removeDuplicates();
        EXPECT_GT(statedOrders, 0);
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << "\n" << faults.mid(0, 60).join(QLatin1Char('\n')).toStdString();
    }
}

TEST(HelpTopicsWalk, ATopicOfRelease30NamesOnlyTheRowsItsDialogsShowAndNoHotkey)
{
    const HelpBookReader::Result &topics30 = TopicsOfProgram(30);
    const HelpBookReader::Result &topics40 = TopicsOfProgram(40);
    const std::vector<ClassEntry> &entries40 = helpwalk::WalkedOnce(40);
    const std::vector<ClassEntry> &entries30 = helpwalk::WalkedOnce(30);
    // The hotkey actions zentrova40's elements offer and zentrova30's do
    // not (it has no hotkeys).
    QSet<QString> hotkeyActions;
    for (const ClassEntry &e : entries40)
        for (const QString &action : e.hotkeyActions)
            hotkeyActions.insert(action.trimmed());
    for (const ClassEntry &e : entries30)
        for (const QString &action : e.hotkeyActions)
            hotkeyActions.remove(action.trimmed());
    ASSERT_TRUE(hotkeyActions.contains(QStringLiteral("= PRT")));
    QStringList faults;
    for (int l = 0; l < helpwalk::kLanguages; ++l) {
        const DialogWords words30 = WordsOf(entries30, topics30.topics[size_t(l)], l);
        const DialogWords words40 = WordsOf(entries40, topics40.topics[size_t(l)], l);
        for (const HelpTopic &topic : topics30.topics[size_t(l)]) {
            for (const TopicStatement &fault : RowFaults(topic.body, topic.PageName(), l, words30, words40))
                faults << QStringLiteral("%1: %2").arg(TopicPlace(l, topic, fault.line), fault.text);
            QStringList named;
            for (const QString &quoted : HelpTopicReader::QuotedTexts(topic.body))
                if (hotkeyActions.contains(quoted.trimmed()) && !named.contains(quoted))
                    named << quoted;
            if (!named.isEmpty())
                faults << QStringLiteral("help/topics/%1/%2.md names hotkey actions, which zentrova30 does not have: %3")
                              .arg(HelpFiles::LanguageCode(l), topic.id, named.join(QStringLiteral(", ")));
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << "\n" << faults.mid(0, 60).join(QLatin1Char('\n')).toStdString();
}

// The order walk on small hand-made statements: every kind of wrong
// statement of where pins stand is caught, in each language, and the
// statements that say it right (or speak of values and motion, not of
// places) pass.
TEST(HelpTopicsWalk, TheOrderWalkCatchesEveryWrongPlaceOfAPin)
{
    // An adder, a flip-flop, a byte and a bus driver (its data pins named
    // alike on both sides), as a sheet draws them.
    const helpwalk::Pins adder{{}, {}, {"A0", "A1", "B0", "B1", "C0"}, {"S0", "S1", "C2"}};
    const helpwalk::Pins flipFlop{{}, {}, {"S", "R"}, {"Q", "/Q"}};
    const helpwalk::Pins byte{{}, {}, {}, {"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7"}};
    const helpwalk::Pins bus{{"D0", "D1", "D2", "D3", "EN"}, {"D3", "D2", "D1", "D0"}, {"D0", "D1", "D2", "D3", "EN"},
                             {"D0", "D1", "D2", "D3"}};
    const struct {
        int language;
        const char *body;
        const helpwalk::Pins &pins;
        bool wrong;
        Tables tables = Tables::Checked;
    } cases[] = {
        // One pin placed at the top or the bottom.
        {1, "`D7` at the top.", byte, true},
        {1, "`D0` at the top.", byte, false},
        {1, "The carry `C2` is the top output.", adder, true},
        {1, "The carry `C2` is the bottom output.", adder, false},
        {1, "`C2` is the topmost output.", adder, true},
        {1, "The result is at the sum outputs, the carry out at the highest output `C2`.", adder, true},
        {1, "The first output is `/Q`.", flipFlop, true},
        {1, "The first output is `Q`.", flipFlop, false},
        {0, "`C2` steht zuoberst.", adder, true},
        {0, "`C2` steht zuunterst.", adder, false},
        {0, "Der Übertrag nach oben am höchsten Ausgang `C2`.", adder, true},
        {0, "Der Übertrag am untersten Ausgang `C2`.", adder, false},
        {0, "`S` ist der letzte Eingang.", flipFlop, true},
        {0, "`D7` oben.", byte, true},
        {2, "La retenue sortante sur la sortie la plus haute, `C2`.", adder, true},
        {2, "La retenue sortante sur la sortie du bas, `C2`.", adder, false},
        {2, "`D7` en haut.", byte, true},
        // One pin placed above or below another.
        {2, "`/Q` est au-dessus de `Q`.", flipFlop, true},
        {2, "`Q` est au-dessus de `/Q`.", flipFlop, false},
        {1, "`Q` stands below `/Q`.", flipFlop, true},
        {1, "`/Q` stands below `Q`.", flipFlop, false},
        {0, "`/Q` steht oberhalb von `Q`.", flipFlop, true},
        // Two pins of a side placed in other words than the checked form.
        {1, "`D0` at the top and `D7` at the bottom.", byte, true},
        {1, "From top to bottom: `D0`, `D1` to `D7`.", byte, false},
        {1, "From top to bottom: `D7`, `D6` to `D0`.", byte, true},
        {0, "Von oben nach unten: `Q`, `/Q`.", flipFlop, false},
        // A table lists the pins of a side as the sheet draws them.
        {1, "| Pin | Meaning |\n|---|---|\n| `/Q` | the opposite |\n| `Q` | the bit |\n", flipFlop, true},
        {1, "| Pin | Meaning |\n|---|---|\n| `Q` | the bit |\n| `/Q` | the opposite |\n", flipFlop, false},
        {1, "| Pin | Meaning |\n|---|---|\n| `C2` | carry |\n| `S0`, `S1` | the sum |\n", adder, true},
        {1, "| Pin | Meaning |\n|---|---|\n| `A0`, `A1` | A |\n| `C0` | carry in |\n| `S0`, `S1` | sum |\n| `C2` | carry |\n",
         adder, false},
        // A table that lists pins in another order than the text states:
        // the carry is placed at the bottom, the table lists it first.
        {1, "The carry `C2` is the bottom output.\n\n| Pin | Meaning |\n|---|---|\n| `C2` | carry |\n| `S0`, `S1` | sum |\n",
         adder, true, Tables::WhereStated},
        {0, "Der Übertrag am untersten Ausgang `C2`.\n\n| Anschluss | Bedeutung |\n|---|---|\n| `C2` | Übertrag |\n"
            "| `S0`, `S1` | Summe |\n",
         adder, true, Tables::WhereStated},
        {2, "`Q` au-dessus de `/Q`.\n\n| Broche | Signification |\n|---|---|\n| `/Q` | l'inverse |\n| `Q` | le bit |\n",
         flipFlop, true, Tables::WhereStated},
        {1, "The carry `C2` is the bottom output.\n\n| Pin | Meaning |\n|---|---|\n| `S0`, `S1` | sum |\n| `C2` | carry |\n",
         adder, false, Tables::WhereStated},
        // Pins named alike on both sides stand on the side the row's words
        // of position give them, in its first cell or the rest of the row,
        // else on that of the row's pins of one side only.
        {1, "| Pin | Meaning |\n|---|---|\n| `D3` … `D0` (right) | the outputs; each passes on the input |\n", bus, true},
        {1, "| Pin | Meaning |\n|---|---|\n| `D0` … `D3` (right) | the outputs; each passes on the input |\n", bus, false},
        {0, "| Anschluss | Bedeutung |\n|---|---|\n| `D3` … `D0` (rechts) | Ausgänge; jeder gibt seinen Eingang weiter |\n",
         bus, true},
        {0, "| Anschluss | Bedeutung |\n|---|---|\n| `D3` … `D0` (links) | Eingänge |\n", bus, true},
        {2, "| Broche | Signification |\n|---|---|\n| `D3` … `D0` (à droite) | les sorties ; chacune transmet l'entrée |\n",
         bus, true},
        {2, "| Broche | Signification |\n|---|---|\n| `D0` … `D3` (à droite) | les sorties ; chacune transmet l'entrée |\n",
         bus, false},
        {1, "| Pin | Meaning |\n|---|---|\n| `D3` … `D0` | the outputs on the right, each passing on its input |\n", bus,
         true},
        {1, "| Pin | Meaning |\n|---|---|\n| `D3` … `D0`, `EN` | the data inputs and outputs, and the enable |\n", bus,
         true},
        {1, "| Pin | Meaning |\n|---|---|\n| `D0` … `D3`, `EN` | the data inputs and outputs, and the enable |\n", bus,
         false},
        // A topic that says nothing of where its pins stand may list them
        // by function.
        {1, "The carry `C2` is HIGH on an overflow.\n\n| Pin | Meaning |\n|---|---|\n| `C2` | carry |\n| `S0`, `S1` | sum |\n",
         adder, false, Tables::WhereStated},
        // Values and motion are no places.
        {1, "`A0` is the lowest bit.", adder, false},
        {1, "HIGH when `S` is above 2.5 V.", flipFlop, false},
        {1, "When `R` rises above `S`, it switches.", flipFlop, false},
        {0, "Liegt `R` über `S`, schaltet es.", flipFlop, false},
        {0, "Das Feld zeigt oben 100 und unten −100 an `Q`.", flipFlop, false},
        {2, "HIGH quand `S` est au-dessus de la bande.", flipFlop, false},
        {0, "Der Übertrag nach oben geht an `C0`.", adder, false},
        {2, "Le bit qui entre à la place la plus haute quand `S` est LOW.", flipFlop, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        const QList<TopicStatement> faults = OrderFaults(QString::fromUtf8(c.body), {c.pins}, c.language, c.tables);
        QStringList said;
        for (const TopicStatement &f : faults)
            said << f.text;
        EXPECT_EQ(!faults.isEmpty(), c.wrong) << said.join(QLatin1Char('\n')).toStdString();
    }
}

// The rows walk on small hand-made topics of zentrova30: a row that only
// zentrova40 shows fails in a table, in its second column and in running
// text, on every page; on a page whose dialogs were opened, a row of
// another dialog and an invented row fail too.
TEST(HelpTopicsWalk, TheRowsWalkCatchesEveryRowRelease30DoesNotShow)
{
    const auto set = [](std::initializer_list<const char *> words) {
        QSet<QString> s;
        for (const char *w : words)
            s.insert(QString::fromUtf8(w));
        return s;
    };
    DialogWords words30;
    words30.shownOnPage.insert(QStringLiteral("tbtnumdisplay"),
                               set({"Display", "Style", "Hint", "Editable at run-time", "Font", "LCD"}));
    words30.shownOnPage.insert(QStringLiteral("tbtled"), set({"LED", "Name", "Colour"}));
    words30.rows = set({"Style", "Hint", "Editable at run-time", "Name", "Colour"});
    words30.shown = set({"Display", "Style", "Hint", "Editable at run-time", "Font", "LCD", "LED", "Name", "Colour"});
    words30.hidden = set({"Rahmenbreite"});
    DialogWords words40;
    words40.rows = set({"Frame width", "Hotkeys", "Style", "Hint", "Name", "Editable at run-time", "Colour"});
    words40.shown = words40.rows;
    words40.rowsOnPage.insert(QStringLiteral("tbtnumdisplay"), set({"Style", "Hint", "Name", "Editable at run-time"}));
    words40.shownOnPage = words40.rowsOnPage;
    const struct {
        const char *page;
        const char *body;
        bool wrong;
    } cases[] = {
        {"tbtnumdisplay", "| Field | Meaning |\n|---|---|\n| \"Frame width\" | the border |\n", true},
        {"tbtnumdisplay", "| Field | Meaning |\n|---|---|\n| \"Style\" | see \"Frame width\" |\n", true},
        {"tbtnumdisplay", "Then there are \"Frame width\", \"Hint\" and \"Editable at\nrun-time\".\n", true},
        {"intro-editor", "Keys are set under \"Hotkeys\".\n", true},
        {"intro-editor", "The width is set under \"Rahmenbreite\".\n", true},
        {"tbtnumdisplay", "| Field | Meaning |\n|---|---|\n| \"Blink rate\" | invented |\n", true},
        {"tbtnumdisplay", "Its \"Name\" is that of the component.\n", true},
        {"tbtnumdisplay", "As in \"Colour\" of an LED.\n", false},
        {"tbtnumdisplay", "| Field | Meaning |\n|---|---|\n| \"Style\" | ready-made looks: \"LCD\" |\n", false},
        {"tbtnumdisplay", "Then there are \"Hint\" and \"Editable at\nrun-time\", as in \"Logic\" > \"Counters\".\n", false},
        {"intro-editor", "Each component has a \"Name\".\n", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        const QList<TopicStatement> faults =
            RowFaults(QString::fromUtf8(c.body), QString::fromUtf8(c.page), 1, words30, words40);
        QStringList said;
        for (const TopicStatement &f : faults)
            said << f.text;
        EXPECT_EQ(!faults.isEmpty(), c.wrong) << said.join(QLatin1Char('\n')).toStdString();
    }
}

// Wrong sentences put into the topics of the repository, as the program
// draws and shows them: the order walk and the rows walk catch each one.
TEST(HelpTopicsWalk, WrongSentencesPutIntoTheTopicsAreCaught)
{
    constexpr PlantedWalk Order = PlantedWalk::Order;
    constexpr PlantedWalk Rows = PlantedWalk::Rows;
    ExpectPlantedCaught({
        {Order, 40, 1, "tbtadd2", "The carry `C4` is the top output."},
        {Order, 40, 1, "tbtadd2", "The result is at the sum outputs, the carry out at the highest output `C4`."},
        {Order, 40, 0, "tbtadd2", "Der Übertrag nach oben am höchsten Ausgang `C4`."},
        {Order, 40, 0, "tbtadd2", "`C4` steht zuoberst."},
        {Order, 40, 2, "tbtadd2", "La retenue sortante sur la sortie la plus haute, `C4`."},
        {Order, 40, 1, "tbtcnt4", "`Q3` at the top."},
        {Order, 40, 1, "tbtcnt4", "`Q3` is the topmost output."},
        {Order, 40, 2, "tbtrsff", "`/Q` est au-dessus de `Q`."},
        {Order, 40, 1, "tbtcnt4", "| Pin | Meaning |\n|---|---|\n| `/RCO` | carry |\n| `Q0`, `Q1` | the count |\n"},
        {Order, 30, 1, "tbtmux2", "| Pin | Meaning |\n|---|---|\n| `/Q` | the opposite |\n| `Q` | the input |\n"},
        {Order, 40, 1, "tbtadd2", "| Pin | Meaning |\n|---|---|\n| `C4` | carry out |\n| `S0`, `S1`, `S2`, `S3` | the sum |\n"},
        {Order, 30, 0, "tbtadd2", "| Anschluss | Bedeutung |\n|---|---|\n| `C2` | Übertrag |\n| `S1`, `S0` | die Summe |\n"},
        {Order, 40, 2, "tbtadd2", "| Broche | Signification |\n|---|---|\n| `C8` | retenue |\n| `S7`, `S6` | la somme |\n"},
        {Rows, 30, 0, "tbtnumdisplay", "| Feld | Bedeutung |\n|---|---|\n| „Rahmenbreite“ | Die Breite des Randes. |\n"},
        {Rows, 30, 0, "tbtascii-display", "Dazu kommen „Rahmenbreite“ und „Hinweistext“."},
        {Rows, 30, 1, "tbtnumdisplay", "| Field | Meaning |\n|---|---|\n| \"Style\" | as \"Rahmenbreite\" sets |\n"},
        {Rows, 30, 1, "tbtnumdisplay", "| Field | Meaning |\n|---|---|\n| \"Blink rate\" | how fast it blinks |\n"},
        {Rows, 30, 1, "intro-frontpanel", "Keys for the elements are set under \"Hotkeys\"."},
        {Rows, 30, 2, "tbtsendmessage", "Son « Nom » est celui du composant."},
        {Rows, 30, 0, "tbtemailsenden", "Sein „Name“ ist der Name des Absenders."},
        {Rows, 30, 1, "tbtmediaplayer", "Keys play it, set under \"Hotkey 1\"."},
    });
}

// A table names dialog rows in its first column whatever word heads it:
// the LCD's and the OPC client's tables headed "Teil", "Part" and
// "Élément" are checked as those headed "Setting".
TEST(HelpTopicsWalk, ATablesFirstColumnIsCheckedAsRowsWhateverItsHeading)
{
    ExpectPlantedCaught({
        {PlantedWalk::Rows, 30, 0, "tlcd", "| „Blinkrate“ | Wie schnell die Anzeige blinkt. |", "| „LCD“ |"},
        {PlantedWalk::Rows, 30, 1, "tlcd", "| \"Blink rate\" | How fast the display blinks. |", "| \"LCD\" |"},
        {PlantedWalk::Rows, 30, 2, "tlcd", "| « Clignotement » | La vitesse du clignotement. |", "| « LCD » |"},
        {PlantedWalk::Rows, 30, 1, "topc-da2-readclient", "| \"Retry count\" | How often it tries again. |",
         "| \"Update rate\" |"},
        {PlantedWalk::Rows, 30, 2, "tbt-dde-client", "| « Délai de reprise » | Le délai avant un nouvel essai. |",
         "| « Matière: » |"},
    });
}

// The COM components' "Serial interface" dialog opens its own topic: its
// rows are checked against that topic, also where the walk meets the
// dialog only through the COM components.
TEST(HelpTopicsWalk, TheComDialogIsCheckedAgainstItsOwnTopic)
{
    std::vector<ClassEntry> devices;
    for (const ClassEntry &e : helpwalk::WalkedOnce(30))
        if (e.kind == ClassEntry::Device)
            devices.push_back(e);
    for (int l = 0; l < helpwalk::kLanguages; ++l) {
        const DialogWords words = WordsOf(devices, TopicsOfProgram(30).topics[size_t(l)], l);
        EXPECT_TRUE(words.shownOnPage.contains(QStringLiteral("dlg-com"))) << l;
    }
    const std::vector<Planted> planted = {
        {PlantedWalk::Rows, 30, 0, "dlg-com", "| „Flusssteuerung“ | Hardware oder Software. |", "| „Stop“ |"},
        {PlantedWalk::Rows, 30, 1, "dlg-com", "| \"Flow control\" | Hardware or software. |", "| \"Stop\" |"},
        {PlantedWalk::Rows, 30, 2, "dlg-com", "| « Contrôle de flux » | Matériel ou logiciel. |", "| « Stop » |"},
    };
    ExpectPlantedCaught(planted);
    // Met only through the COM components (which show the rows of their
    // kind), the planted row is caught too.
    for (const Planted &p : planted) {
        SCOPED_TRACE(p.added);
        const PlantedFaults found = FaultsWithPlanted(p, devices);
        EXPECT_FALSE(found.OnPlantedLines().isEmpty());
        EXPECT_TRUE(found.Elsewhere().isEmpty()) << found.Elsewhere().join(QLatin1Char('\n')).toStdString();
    }
}

// The pins a row of a table names stand as drawn, and so do the rows of a
// component's own table of pins, also in a topic that says nothing of
// where its pins stand (the comparator's `A<B`, `A=B`, `A>B`).
TEST(HelpTopicsWalk, PinsWithinATableRowAndTheRowsOfAPinTableStandAsDrawn)
{
    ExpectPlantedCaught({
        {PlantedWalk::Order, 40, 1, "tbtadd2", "| Pin | Meaning |\n|---|---|\n| `S3`, `S2`, `S1`, `S0` | the sum |\n"},
        {PlantedWalk::Order, 40, 0, "tbtadd2",
         "| Anschluss | Bedeutung |\n|---|---|\n| `S3` … `S0` | die Summe |\n"},
        {PlantedWalk::Order, 40, 2, "tbtcnt4",
         "| Broche | Signification |\n|---|---|\n| `Q3`, `Q2`, `Q1`, `Q0` | le compte |\n"},
    });
    // The comparator's outputs listed bottom first, in a topic that states
    // no order: its table of pins is checked as drawn.
    for (int l = 0; l < helpwalk::kLanguages; ++l) {
        const QList<helpwalk::Pins> pins = PinsByClass(40, helpwalk::WalkedOnce(40), l).value(QStringLiteral("TBTAnalogVgl"));
        ASSERT_EQ(pins.size(), 1);
        ASSERT_EQ(pins[0].right.size(), 3);
        QByteArray table("| Pin | Meaning |\n|---|---|\n");
        for (qsizetype i = pins[0].right.size() - 1; i >= 0; --i)
            table += "| `" + pins[0].right[i].toUtf8() + "` | an output |\n";
        ExpectPlantedCaught({{PlantedWalk::Order, 40, l, "tbtanalogvgl", table.constData()}});
    }
}

// The walk opens the front panel's frame-and-background dialog (help
// 5200) in zentrova40: it has a topic in each language, and its rows are
// known as zentrova40's, so that a topic of zentrova30 (which has no
// element frames) naming them is caught.
TEST(HelpTopicsWalk, TheWalkOpensTheFrameAndBackgroundDialog)
{
    const std::vector<ClassEntry> &entries = helpwalk::WalkedOnce(40);
    const auto frame = std::find_if(entries.cbegin(), entries.cend(), [](const ClassEntry &e) {
        return e.kind == ClassEntry::Window && e.dialog.className == QLatin1String("TPanelDlg");
    });
    ASSERT_NE(frame, entries.cend());
    EXPECT_TRUE(frame->dialog.opened);
    EXPECT_EQ(frame->dialog.helpNumber, 5200);
    const QStringList &fields = frame->dialog.fields[0];
    EXPECT_TRUE(std::any_of(fields.cbegin(), fields.cend(),
                            [](const QString &f) { return WithoutColon(f) == QStringLiteral("Äusserer Rand"); }))
        << fields.join(QLatin1Char('|')).toStdString();
    for (int l = 0; l < helpwalk::kLanguages; ++l) {
        const QList<HelpTopic> &topics = TopicsOfProgram(40).topics[size_t(l)];
        EXPECT_TRUE(std::any_of(topics.cbegin(), topics.cend(),
                                [](const HelpTopic &t) { return t.helpNumbers.contains(5200); }))
            << l;
    }
    // A row only the frame dialog shows among zentrova40's dialogs, and no
    // dialog of zentrova30, named by a topic of zentrova30: caught.
    std::vector<ClassEntry> without;
    for (const ClassEntry &e : entries)
        if (&e != &*frame)
            without.push_back(e);
    int planted = 0;
    for (int l = 0; l < helpwalk::kLanguages; ++l) {
        const DialogWords others = WordsOf(without, TopicsOfProgram(40).topics[size_t(l)], l);
        const DialogWords words30 = WordsOf(helpwalk::WalkedOnce(30), TopicsOfProgram(30).topics[size_t(l)], l);
        for (QString row : frame->dialog.fields[size_t(l)]) {
            row = WithoutColon(row.remove(QLatin1Char('&')));
            if (row.isEmpty() || others.rows.contains(row) || words30.shown.contains(row) || words30.hidden.contains(row))
                continue;
            const QByteArray sentence = (l == 0   ? QStringLiteral("Den Rand stellt „%1“ ein.")
                                         : l == 1 ? QStringLiteral("The border is set under \"%1\".")
                                                  : QStringLiteral("La bordure se règle sous « %1 ».")).arg(row).toUtf8();
            ExpectPlantedCaught({{PlantedWalk::Rows, 30, l, "intro-frontpanel", sentence.constData()}});
            ++planted;
        }
    }
    EXPECT_GT(planted, 0);
}

// The comparator's cascade inputs and its outputs share their names
// (`A<B`, `A>B`, `A=B`): a row of its table says which it lists by its
// words ("Eingang", "input", "entrée"; "Ausgang", "output", "sortie"), and
// two rows of either side listed out of the order the sheet draws them are
// caught where they stand, in each language, for the 4-bit and the 8-bit
// comparator.
TEST(HelpTopicsWalk, TheComparatorsRowsOfInputsAndOutputsSharingTheirNamesStandAsDrawn)
{
    const QHash<QString, QList<helpwalk::Pins>> pins = PinsByClass(40, helpwalk::WalkedOnce(40), 1);
    for (const char *comparator : {"TBTVGL4", "TBTVGL8"}) {
        SCOPED_TRACE(comparator);
        const QList<helpwalk::Pins> drawn = pins.value(QLatin1String(comparator));
        ASSERT_EQ(drawn.size(), 1);
        for (const char *name : {"A<B", "A>B", "A=B"}) {
            EXPECT_TRUE(drawn[0].left.contains(QLatin1String(name)) && drawn[0].right.contains(QLatin1String(name)))
                << name << " is no name of both sides";
            EXPECT_TRUE(drawn[0].inputs.contains(QLatin1String(name)) && drawn[0].outputs.contains(QLatin1String(name)));
        }
    }
    // The rows of each side as the topic lists them, by language.
    const char *const sides[helpwalk::kLanguages][2] = {
        {"| Eingang ", "| Ausgang "},
        {"| input ", "| output "},
        {"| entrée ", "| sortie "},
    };
    const char *const names[] = {"`A<B`", "`A>B`", "`A=B`"};
    std::vector<std::string> starts; // kept for the planted texts' lifetime
    starts.reserve(helpwalk::kLanguages * 2 * 3);
    for (int l = 0; l < helpwalk::kLanguages; ++l)
        for (const char *side : sides[l])
            for (const char *name : names)
                starts.push_back(std::string(side) + name);
    std::vector<Planted> planted;
    for (size_t row = 0; row + 1 < starts.size(); ++row)
        if (row % 3 != 2) // two rows of one side, one after the other
            planted.push_back({PlantedWalk::Order, 40, int(row / 6), "tbtvgl4", nullptr, starts[row].c_str(),
                               starts[row + 1].c_str()});
    ASSERT_EQ(planted.size(), size_t(helpwalk::kLanguages * 2 * 2));
    ExpectPlantedCaught(planted);
}

// The frame-and-background dialog's topic (zentrova40's only) names the
// rows of the dialog as it shows them, in each language, and every one
// of them in its table; a row the dialog does not show, or a choice it
// does not offer, is caught where the topic's table names it, quoted or
// not, and a row of the dialog the table leaves out (a group's caption
// too) is named, though the running text may quote it.
TEST(HelpTopicsWalk, TheFrameAndBackgroundTopicNamesTheRowsItsDialogShows)
{
    const std::vector<ClassEntry> &entries = helpwalk::WalkedOnce(40);
    for (const char *dialogClass : kDialogsCheckedAgainstTheirTopic) {
        SCOPED_TRACE(dialogClass);
        const ClassEntry *entry = WindowDialogEntry(entries, QLatin1String(dialogClass));
        ASSERT_TRUE(entry && entry->dialog.opened);
        for (int l = 0; l < helpwalk::kLanguages; ++l) {
            SCOPED_TRACE(l);
            const HelpTopic *topic = TopicOfDialog(TopicsOfProgram(40).topics[size_t(l)], entry->dialog);
            ASSERT_TRUE(topic);
            QStringList faults;
            for (const TopicStatement &f : RowTableFaults(topic->body, {&entry->dialog}, l, TableTexts::EveryQuote))
                faults << QStringLiteral("%1: %2").arg(TopicPlace(l, *topic, f.line), f.text);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString() << "\nthe dialog's rows: "
                                          << entry->dialog.fields[size_t(l)].join(QStringLiteral(" | ")).toStdString();
        }
    }
    ExpectPlantedCaught({
        {PlantedWalk::DialogRows, 40, 0, "dlg-frame", "| „Schattenbreite:“ | Die Breite des Schattens. |",
         "| „Höhe/Tiefe:“ |"},
        {PlantedWalk::DialogRows, 40, 1, "dlg-frame", "| \"Shadow width:\" | The width of the shadow. |",
         "| \"Pen width:\" |"},
        {PlantedWalk::DialogRows, 40, 2, "dlg-frame", "| « Largeur ombre: » | La largeur de l'ombre. |",
         "| « Pen width: » |"},
        {PlantedWalk::DialogRows, 40, 1, "dlg-frame", "| \"Frame style:\" | \"None\", \"Lowered\" or \"Bumped\". |",
         "| \"Inner frame:\" |"},
        // A first cell without quotes names a row too.
        {PlantedWalk::DialogRows, 40, 0, "dlg-frame", "| Schattenbreite: | Die Breite des Schattens. |",
         "| „Höhe/Tiefe:“ |"},
        {PlantedWalk::DialogRows, 40, 1, "dlg-frame", "| Shadow width: | The width of the shadow. |",
         "| \"Pen width:\" |"},
        {PlantedWalk::DialogRows, 40, 2, "dlg-frame", "| **Largeur ombre** | La largeur de l'ombre. |",
         "| « Pen width: » |"},
    });
    // A row of the dialog left out of its topic's table is named, also
    // where the running text quotes it (a group's caption, as the dialog
    // shows it).
    const ClassEntry *frame = WindowDialogEntry(entries, QStringLiteral("TPanelDlg"));
    ASSERT_TRUE(frame);
    const struct {
        int language;
        const char *row;     // as the dialog shows it
        const char *line;    // the line of the table naming it
        const char *running; // a sentence quoting it instead; none: nothing does
    } leftOut[] = {
        {1, "Pen width", "| \"Pen width:\" |", nullptr},
        {0, "Rand", "| „Rand“ |", "Die Gruppe „Rand“ hält die ersten vier Einstellungen."},
        {1, "Frame", "| \"Frame\" |", "The group \"Frame\" holds the first four settings."},
        {2, "Bordure", "| « Bordure » |", "Le groupe « Bordure » contient les quatre premiers réglages."},
        {1, "Preview", "| \"Preview\" |", "The \"Preview\" shows the frame as it will look."},
    };
    for (const auto &row : leftOut) {
        SCOPED_TRACE(row.row);
        EXPECT_TRUE(frame->dialog.fields[size_t(row.language)].contains(QString::fromUtf8(row.row)) ||
                    frame->dialog.fields[size_t(row.language)].contains(QString::fromUtf8(row.row) + QLatin1Char(':')));
        const HelpTopic *topic = TopicOfDialog(TopicsOfProgram(40).topics[size_t(row.language)], frame->dialog);
        ASSERT_TRUE(topic);
        QStringList lines = topic->body.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.removeIf([&row](const QString &line) {
                      return line.trimmed().startsWith(QString::fromUtf8(row.line));
                  }),
                  1);
        if (row.running)
            lines << QString() << QString::fromUtf8(row.running);
        const QList<TopicStatement> faults =
            RowTableFaults(lines.join(QLatin1Char('\n')), {&frame->dialog}, row.language, TableTexts::EveryQuote);
        ASSERT_EQ(faults.size(), 1);
        EXPECT_EQ(faults[0].text, QStringLiteral("does not name \"%1\", a row of the dialog TPanelDlg, in the first "
                                                 "cell of a line of its table")
                                      .arg(QString::fromUtf8(row.row)));
    }
}

// The bus driver names its data pins alike on both sides: a row of its
// table takes its side from its words of position ("(right)", "rechts",
// "à droite"), in its first cell or the rest of the row, else from the
// row's pins of one side only (`EN`, an input). Its outputs listed from
// `D7` down, as the pins are numbered but not as the sheet draws them
// (`D0` at the top), are caught where they stand, in each language and
// program.
TEST(HelpTopicsWalk, ARowTakesItsSideFromItsWordsOfPositionAndItsPinsOfOneSide)
{
    for (const int program : {40, 30}) {
        SCOPED_TRACE(program);
        const QList<helpwalk::Pins> drawn =
            PinsByClass(program, helpwalk::WalkedOnce(program), 1).value(QStringLiteral("TBTBustreiber"));
        ASSERT_EQ(drawn.size(), 1);
        EXPECT_EQ(drawn[0].outputs.first(), QStringLiteral("D7"));
        EXPECT_EQ(drawn[0].right.first(), QStringLiteral("D0")) << "the sheet draws the last output at the top";
        EXPECT_EQ(drawn[0].left.first(), QStringLiteral("D0"));
        EXPECT_EQ(drawn[0].left.last(), QStringLiteral("EN"));
    }
    ExpectPlantedCaught({
        {PlantedWalk::Order, 40, 0, "tbtbustreiber",
         "| `D7` … `D0` (rechts) | die Datenausgänge; jeder gibt den gleichnamigen Eingang weiter |", "| `EN` |"},
        {PlantedWalk::Order, 40, 1, "tbtbustreiber",
         "| `D7` … `D0` (right) | the data outputs; each passes on the input of the same name |", "| `EN` |"},
        {PlantedWalk::Order, 40, 2, "tbtbustreiber",
         "| `D7` … `D0` (à droite) | les sorties de données ; chacune transmet l'entrée de même nom |", "| `EN` |"},
        {PlantedWalk::Order, 30, 1, "tbtbustreiber",
         "| `D7` … `D0` (right) | the data outputs; each passes on the input of the same name |", "| `EN` |"},
        {PlantedWalk::Order, 30, 0, "tbtbustreiber", "| `D7` … `D0` (links) | die Dateneingänge |", "| `EN` |"},
        // The side in the rest of the row.
        {PlantedWalk::Order, 40, 1, "tbtbustreiber",
         "| `D7` … `D0` | the data outputs on the right; each passes on the input of the same name |", "| `EN` |"},
        {PlantedWalk::Order, 40, 2, "tbtbustreiber",
         "| `D7` … `D0` | les sorties de données, à droite ; chacune transmet l'entrée de même nom |", "| `EN` |"},
        // No word of a side or of one kind: the row's input `EN` gives it.
        {PlantedWalk::Order, 40, 1, "tbtbustreiber",
         "| `D7` … `D0`, `EN` | the data inputs and outputs, and the enable |", "| `EN` |"},
    });
}

// Every topic with a table of its dialog's rows (a component's, an
// element's, a device's, a window's dialog), in both programs and each
// language, names in its tables every row that dialog shows, each in the
// first cell of a line of its own, and a first cell that quotes nothing
// names a row the dialog shows.
TEST(HelpTopicsWalk, ATopicWithATableOfItsDialogsRowsNamesEachRowInALineOfItsOwn)
{
    for (const int program : {40, 30}) {
        SCOPED_TRACE(program);
        QStringList faults;
        int checked = 0;
        for (int l = 0; l < helpwalk::kLanguages; ++l) {
            const QList<HelpTopic> &topics = TopicsOfProgram(program).topics[size_t(l)];
            const QHash<QString, QList<const helpwalk::SeenDialog *>> dialogs =
                DialogsOfPages(helpwalk::WalkedOnce(program), topics, l);
            for (const HelpTopic &topic : topics) {
                const QList<const helpwalk::SeenDialog *> of = dialogs.value(topic.PageName());
                if (of.isEmpty())
                    continue;
                ++checked;
                for (const TopicStatement &f : RowTableFaults(topic.body, of, l))
                    faults << QStringLiteral("%1: %2").arg(TopicPlace(l, topic, f.line), f.text);
            }
        }
        EXPECT_GT(checked, 100);
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << "\n" << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// A row of the bus driver's table takes its side also from a word of a
// side at the start of a cell or written with a capital ("Rechts …",
// "Links …", "Right: …", "Gauche : …") and from « sur la droite »; a row
// whose words name both sides ("links wie rechts", "on the left and on the
// right") lists the pins of each side. Outputs listed from `D7` down so are
// caught, in each language and program; the same rows listing `D0` first,
// and a row whose words place nothing ("Left open"), pass.
TEST(HelpTopicsWalk, ASideWordAtACellsStartOrWithACapitalAndARowNamingBothSidesAreRead)
{
    constexpr PlantedWalk Order = PlantedWalk::Order;
    const struct {
        int program;
        int language;
        const char *row; // put in after the row of `EN`, `D7` first
    } wrong[] = {
        {40, 0, "| Rechts `D7` … `D0` | die Daten |"},
        {40, 0, "| `D7` … `D0` | Rechts: die Daten, jeder vom gleichnamigen Anschluss |"},
        {30, 0, "| Links `D7` … `D0` | die Daten |"},
        {40, 0, "| `D7` … `D0` | die Daten, links wie rechts |"},
        {40, 1, "| `D7` … `D0` | Right: the data, each passed on from the pin of the same name |"},
        {30, 1, "| Right `D7` … `D0` | the data |"},
        {40, 1, "| `D7` … `D0` | the data, on the left and on the right |"},
        {40, 2, "| `D7` … `D0` | sur la droite, les données |"},
        {40, 2, "| `D7` … `D0` | Gauche : les données |"},
        {30, 2, "| `D7` … `D0` | les données, à gauche comme à droite |"},
        {40, 2, "| À droite `D7` … `D0` | les données |"},
    };
    for (const auto &w : wrong) {
        SCOPED_TRACE(w.row);
        ExpectPlantedCaught({{Order, w.program, w.language, "tbtbustreiber", w.row, "| `EN` |"}});
        // Listed as the sheet draws them, `D0` first, the row holds.
        const QByteArray right = QString::fromUtf8(w.row)
                                     .replace(QStringLiteral("`D7` … `D0`"), QStringLiteral("`D0` … `D7`"))
                                     .toUtf8();
        const PlantedFaults held =
            FaultsWithPlanted({Order, w.program, w.language, "tbtbustreiber", right.constData(), "| `EN` |"},
                              helpwalk::WalkedOnce(30));
        EXPECT_TRUE(held.OnPlantedLines().isEmpty()) << right.toStdString();
    }
    // "Left open" places no pin: the row says nothing of a side.
    const PlantedFaults open = FaultsWithPlanted(
        {Order, 40, 1, "tbtbustreiber", "| `D7` … `D0` | Left open, they read LOW |", "| `EN` |"},
        helpwalk::WalkedOnce(30));
    EXPECT_TRUE(open.OnPlantedLines().isEmpty());
}

// The tables of rows of the topics of every dialog, in both programs: a
// first cell that quotes nothing names a row the dialog shows (the table's
// "Schriftgröße" is none); a row the table leaves out is caught at the
// table's heading (the table's "Schriftart", which passed before), also
// where another row's description or the running text quotes it.
TEST(HelpTopicsWalk, TheTablesOfRowsOfEveryDialogsTopicAreReadInBothPrograms)
{
    constexpr PlantedWalk RowTables = PlantedWalk::RowTables;
    ExpectPlantedCaught({
        // A first cell that quotes nothing and names no row.
        {RowTables, 40, 0, "tbttabelle", "| Schriftgröße | Die Größe der Schrift. |", "| „Schriftart“ |"},
        {RowTables, 40, 1, "tbttabelle", "| Font size | The size of the lettering. |", "| \"Font\" |"},
        {RowTables, 30, 0, "tbtzeiger", "| Zeigerbreite | Die Breite des Zeigers. |", "| „Titel:“ |"},
        {RowTables, 30, 2, "tbtzeiger", "| Largeur aiguille | La largeur de l'aiguille. |", "| « Unité: » |"},
        // A row left out.
        {RowTables, 40, 0, "tbttabelle", nullptr, nullptr, nullptr, "| „Schriftart“ |"},
        {RowTables, 40, 2, "tbttabelle", nullptr, nullptr, nullptr, "| « Fonte » |"},
        {RowTables, 30, 1, "tbtpoti", nullptr, nullptr, nullptr, "| \"Scale colour\" |"},
        {RowTables, 30, 0, "tbtlampe", nullptr, nullptr, nullptr, "| „Vorschau“ |"},
        // ... while another row's description or the running text quotes it.
        {RowTables, 40, 1, "tbttabelle", "| \"Title\" | The colour of the heading row, written in the \"Font\". |",
         "| \"Title\" |", nullptr, "| \"Font\" |"},
        {RowTables, 40, 0, "tbttabelle", "Die „Schriftart“ gilt für alle Zellen.", nullptr, nullptr, "| „Schriftart“ |"},
        {RowTables, 30, 0, "tbtlampe", "| „Form:“ | Die Form, wie die „Vorschau“ sie zeigt. |", "| „Form:“ |", nullptr,
         "| „Vorschau“ |"},
    });
}
