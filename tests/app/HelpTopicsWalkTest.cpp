// Every help number either program can ask for has its topic in each
// language: the numbers of every registered class of sheet objects, every
// device and front panel element, every dialog with a help button and the
// windows' own help, as the walk over the program finds them. A
// component's or device's topic names every pin the class has in that
// program (as placed from the library, in backticks), so that a topic
// stays in step with its pins. What is missing is also written to the
// build folder (help-report/missing-40.txt, -30.txt) for the writers.
#include "help/HelpBook.h"
#include "help/HelpFiles.h"
#include "support/HelpWalk.h"
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using helpwalk::ClassEntry;


// The help numbers an entry asks for: its own (F1, the library's help
// square; a component's or device's) and its dialog's help button's.
QList<int> AskedNumbers(const ClassEntry &e)
{
    QList<int> numbers;
    if (e.kind == ClassEntry::Component || e.kind == ClassEntry::Device || e.kind == ClassEntry::Window)
        numbers << e.helpNumber;
    if (e.dialog.opened && e.dialog.helpNumber != 0 && !numbers.contains(e.dialog.helpNumber))
        numbers << e.dialog.helpNumber;
    return numbers;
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
        // The topic of each number, by language.
        std::array<QMap<int, const HelpTopic *>, helpwalk::kLanguages> byNumber;
        for (int l = 0; l < helpwalk::kLanguages; ++l)
            for (const HelpTopic &t : topics.topics[size_t(l)])
                for (int n : t.helpNumbers)
                    byNumber[size_t(l)].insert(n, &t);

        helpwalk::Options options;
        const std::vector<ClassEntry> entries = helpwalk::Walk(program, options);
        ASSERT_GT(entries.size(), 100u);

        QMap<int, QStringList> missing; // number -> what asks for it, and in which languages it lacks
        QStringList pinFaults;
        QSet<int> asked{0}; // the contents
        for (const ClassEntry &e : entries) {
            for (int number : AskedNumbers(e)) {
                asked.insert(number);
                missing[number] << QStringLiteral("%1 (%2)").arg(e.className, helpwalk::KindName(e.kind));
            }
            if (e.kind != ClassEntry::Component && e.kind != ClassEntry::Device)
                continue;
            for (int l = 0; l < helpwalk::kLanguages; ++l) {
                const HelpTopic *topic = byNumber[size_t(l)].value(e.helpNumber);
                if (!topic)
                    continue;
                const QStringList named = HelpTopicReader::CodeNames(topic->body);
                QStringList unnamed;
                for (const QStringList &pins : {e.pins[size_t(l)].inputs, e.pins[size_t(l)].outputs})
                    for (const QString &pin : pins)
                        if (!pin.isEmpty() && !named.contains(pin) && !unnamed.contains(pin))
                            unnamed << pin;
                if (!unnamed.isEmpty())
                    pinFaults << QStringLiteral("help/topics/%1/%2.md (%3, %4) does not name the pins %5")
                                     .arg(HelpFiles::LanguageCode(l), topic->id, e.className, helpwalk::KindName(e.kind),
                                          unnamed.join(QStringLiteral(", ")));
            }
        }
        QList<int> numbers(asked.cbegin(), asked.cend());
        std::sort(numbers.begin(), numbers.end());
        QStringList report;
        for (int number : numbers) {
            QStringList lacking;
            for (int l = 0; l < helpwalk::kLanguages; ++l)
                if (!byNumber[size_t(l)].contains(number))
                    lacking << HelpFiles::LanguageCode(l);
            if (lacking.isEmpty())
                continue;
            QStringList askers = missing.value(number);
            askers.removeDuplicates();
            report << QStringLiteral("%1 [%2]: %3")
                          .arg(number)
                          .arg(lacking.join(QLatin1Char(' ')), number == 0 ? QStringLiteral("the contents")
                                                                           : askers.join(QStringLiteral(", ")));
        }
        pinFaults.removeDuplicates();
        WriteReport(program, report + pinFaults);
        EXPECT_TRUE(report.isEmpty()) << report.size() << " of " << asked.size()
                                      << " help numbers of zentrova" << program << " lack a topic:\n"
                                      << report.mid(0, 40).join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(pinFaults.isEmpty()) << pinFaults.mid(0, 40).join(QLatin1Char('\n')).toStdString();
    }
}
