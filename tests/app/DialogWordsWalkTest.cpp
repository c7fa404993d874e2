// The rows that dialogs of every kind share (the options with the name,
// the hint and the run-time switch) speak the language chosen in every
// dialog either program opens: "Nom" in French, never "Name", as the walk
// over the program opens every dialog of every class in the three
// languages. (Other captions may rightly stay the same in every language,
// as "Default" does in some dialogs of release 3.0.)
#include "core/text/Translator.h"
#include "help/HelpFiles.h"
#include "support/HelpWalk.h"
#include <QHash>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The rows named alike in every dialog that has them, by their German words.
const char *const kSharedRows[] = {"Optionen", "Name", "Hinweistext", "Zur Laufzeit einstellbar"};

QString SharedRowWord(const TTranslation &t, int language)
{
    return language == 0 ? t.German : language == 1 ? t.English : t.French;
}

// Dialogs that rightly show other words, and why.
struct KeptWords {
    const char *dialogClass;
    int program;
    int language;
    const char *reason;
};
const KeptWords kKeptWords[] = {
    {"TStiftplotterDlg", 30, 2, "release 3.0's pen plotter dialog shows its German texts in French"},
};

bool WordsKept(const QString &dialogClass, int program, int language)
{
    return std::any_of(std::begin(kKeptWords), std::end(kKeptWords), [&](const KeptWords &k) {
        return dialogClass == QLatin1String(k.dialogClass) && program == k.program && language == k.language;
    });
}

} // namespace

TEST(DialogWordsWalk, TheRowsEveryDialogSharesSpeakTheLanguageChosen)
{
    for (const int program : {40, 30}) {
        SCOPED_TRACE(program);
        const std::vector<helpwalk::ClassEntry> &entries = helpwalk::WalkedOnce(program);
        Translator::BuildTranslations();
        std::vector<TTranslation> rows;
        for (const char *german : kSharedRows)
            for (const TTranslation &t : Translator::Translations())
                if (t.German == QLatin1String(german)) {
                    rows.push_back(t);
                    break;
                }
        ASSERT_EQ(rows.size(), std::size(kSharedRows));
        QStringList faults;
        for (int l = 0; l < helpwalk::kLanguages; ++l) {
            // The words of the other languages, with this language's word.
            QHash<QString, QString> foreign;
            for (const TTranslation &t : rows)
                for (int other = 0; other < helpwalk::kLanguages; ++other)
                    if (SharedRowWord(t, other) != SharedRowWord(t, l))
                        foreign.insert(SharedRowWord(t, other), SharedRowWord(t, l));
            int opened = 0;
            for (const helpwalk::ClassEntry &e : entries) {
                if (!e.dialog.opened)
                    continue;
                ++opened;
                if (WordsKept(e.dialog.className, program, l))
                    continue;
                for (const QString &field : e.dialog.fields[size_t(l)])
                    if (foreign.contains(field))
                        faults << QStringLiteral("[%1] %2 (the %3 %4) shows \"%5\" where it says \"%6\"")
                                      .arg(HelpFiles::LanguageCode(l), e.dialog.className,
                                           helpwalk::KindName(e.kind), e.className, field, foreign.value(field));
            }
            EXPECT_GT(opened, 100);
        }
        faults.removeDuplicates();
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}
