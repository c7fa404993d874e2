// Every help either program can ask for has its topic in each language:
// every registered class of sheet objects and every device (the topic
// naming the class, else that of its help number), every front panel
// element's and every other dialog's help button, and the windows' own
// help, as the walk over the program finds them; F1 in each dialog asks
// what its help button asks. A component's or device's topic names every
// pin the class has in that program (as placed from the library, in
// backticks), so that a topic stays in step with its pins. What is missing
// is also written to the build folder (help-report/missing-40.txt,
// -30.txt) for the writers.
#include "help/HelpBook.h"
#include "help/HelpFiles.h"
#include "support/HelpWalk.h"
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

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

        helpwalk::Options options;
        const std::vector<ClassEntry> entries = helpwalk::Walk(program, options);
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
