// The address decoder's dialog as its user types into it: the range row
// takes any characters and reads them back as hexadecimal words.
#include "components/logic/BT_Bustreiber.h"
#include "core/text/Sprachen.h"
#include "help/widgets/TypedKeys.h"
#include "props/PropRows.h"
#include "support/AddressTexts.h"
#include "support/ScopedLanguage.h"
#include "support/WidgetPropertyDialog.h"
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <iterator>
#include <tuple>

namespace {

// Each text goes into one end of the range, and by the wrap of i + 1 into the other end in the
// next pass, so every text is tried as both the lower and the upper limit.
TEST(AddressDecoderDialog, TheRangeTakesAnyTextAndReadsItsLastFourCharactersAsHexadecimal)
{
    const ScopedLanguage language;
    Sprachen::SetLanguageIndex(0);
    const std::size_t n = std::size(addresstexts::kTyped);
    for (std::size_t i = 0; i < n; ++i) {
        // Each text in the lower end, the next one in the upper end.
        const addresstexts::Typed &lower = addresstexts::kTyped[i];
        const addresstexts::Typed &upper = addresstexts::kTyped[(i + 1) % n];
        SCOPED_TRACE(testing::Message() << "\"" << lower.text << "\" .. \"" << upper.text << "\"");
        auto decoder = MakeBauteil<TBTAdressdekoder>();
        // Both limits start with a value, so the fields open with text that the typing has to
        // replace.
        decoder->Lower = 0x1234;
        decoder->Upper = 0xABCD;
        QString shownLower, shownUpper;
        ScopedWidgetPropertyDialog dialogs([&](TDefault_Dlg &d) {
            auto *range = RowEditor<TRangePropEditor>(d, QStringLiteral("Adressbereich [hex]"));
            ASSERT_NE(range, nullptr);
            // The dialog is made the active window so that focus and the key clicks below reach
            // its line edits.
            QApplication::setActiveWindow(&d);
            for (const auto &[edit, text, shown] : {std::tuple{range->MinEdit, lower.text, &shownLower},
                                                    std::tuple{range->MaxEdit, upper.text, &shownUpper}}) {
                edit->setFocus(Qt::MouseFocusReason);
                // Selecting all and deleting clears the old limit, so the field then holds only
                // what is typed.
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Delete);
                helptest::TypeKeys(*edit, QString::fromUtf8(text));
                *shown = edit->text();
            }
            d.OKBtn->click();
        });
        EXPECT_EQ(decoder->EditProperties(), PropertyDialog::mrOK);
        // Each field must show the typed text unchanged, whatever characters it has; only the
        // stored address is derived from it.
        EXPECT_EQ(shownLower, QString::fromUtf8(lower.text));
        EXPECT_EQ(shownUpper, QString::fromUtf8(upper.text));
        EXPECT_EQ(decoder->Lower, lower.address);
        EXPECT_EQ(decoder->Upper, upper.address);
        // The hint ends with both limits, each as h followed by the word WordToHex gives.
        EXPECT_TRUE(decoder->GetHint().endsWith(QStringLiteral("\rh%1 - h%2").arg(WordToHex(lower.address),
                                                                                    WordToHex(upper.address))))
            << decoder->GetHint().toStdString();
    }
}

} // namespace
