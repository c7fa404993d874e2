// The clock's dialog as its user opens it, in each language: the name
// field is too narrow for the clock's name and shows where the name
// begins, not its end ("...ulsion 0,1s...1000s").
#include "components/logic/BT_Taktgeber.h"
#include "core/text/Sprachen.h"
#include "props/Default_Dlg.h"
#include "support/CutTexts.h"
#include "support/DialogWalk.h"
#include "support/ScopedLanguage.h"
#include <QFontMetrics>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST(ClockDialog, TheNameFieldShowsTheStartOfTheName)
{
    const ScopedLanguage language;
    InstallWidgetPropertyDialog();
    const char *const names[] = {"Taktgenerator 0,1s...1000s", "Pulse generator 0,1s...1000s",
                                 "Impulsion 0,1s...1000s"};
    for (uint8_t l = 0; l < 3; ++l) {
        SCOPED_TRACE(names[l]);
        Sprachen::SetLanguageIndex(l);
        auto clock = MakeBauteil<TBTTaktgeber>();
        ASSERT_EQ(clock->Label, QString::fromUtf8(names[l]));
        const bool opened = dialogwalk::WithDialog([&clock] { clock->EditProperties(); }, [&](QDialog &d) {
            QLineEdit *name = nullptr;
            for (QLineEdit *edit : d.findChildren<QLineEdit *>())
                if (edit->text() == clock->Label)
                    name = edit;
            ASSERT_NE(name, nullptr);
            EXPECT_GT(QFontMetrics(name->font()).horizontalAdvance(name->text()), name->width());
            EXPECT_EQ(cuttexts::LineEditStartCut(*name), std::nullopt);
            dialogwalk::CancelShown(d);
        });
        EXPECT_TRUE(opened);
    }
    PropertyDialog::InstallFactory({});
}

} // namespace
