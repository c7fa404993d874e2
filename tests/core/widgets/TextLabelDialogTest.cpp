// The text label's property dialog as its user meets it: the generic rows
// dialog with the text and the font group; what is typed reaches the label
// on OK.
#include "core/model/Textlabel.h"
#include "core/text/Sprachen.h"
#include "props/Default_Dlg.h"
#include "support/DialogWalk.h"
#include "support/ScopedLanguage.h"
#include <QAbstractButton>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST(TextLabelDialog, TheTypedTextReachesTheLabelOnOk)
{
    const ScopedLanguage language;
    Sprachen::SetLanguageIndex(0);
    InstallWidgetPropertyDialog();
    auto label = MakeBauteil<TText>();
    int redraws = 0;
    label->OnNeuZeichnen = [&](TText *) { ++redraws; };
    const bool opened = dialogwalk::WithDialog([&] { label->EditProperties(); }, [](QDialog &d) {
        EXPECT_TRUE(dynamic_cast<TDefault_Dlg *>(&d)) << "the generic property dialog";
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Text"));
        QLineEdit *text = nullptr;
        for (QLineEdit *edit : d.findChildren<QLineEdit *>())
            if (edit->text() == QStringLiteral("Text"))
                text = edit;
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->maxLength(), TText::kMaxTextLength);
        text->setText(QStringLiteral("Füllstand Tank 2"));
        QAbstractButton *ok = dialogwalk::OkButton(d);
        ASSERT_NE(ok, nullptr);
        ok->click();
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(label->GetText(), QStringLiteral("Füllstand Tank 2"));
    EXPECT_EQ(redraws, 2); // the bounds before the edit and after it
    PropertyDialog::InstallFactory({});
}

} // namespace
