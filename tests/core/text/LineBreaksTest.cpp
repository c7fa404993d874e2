// A name kept with a line break, shown on one line: each break reads as one
// space, whatever its kind; other control characters as a space too; a
// text on one line stays as it is.
#include "core/text/LineBreaks.h"
#include <gtest/gtest.h>

namespace {

TEST(LineBreaks, EachBreakReadsAsOneSpace)
{
    const struct {
        const char16_t *stored;
        const char16_t *shown;
    } cases[] = {
        {u"BMC\rmeM-ADDA", u"BMC meM-ADDA"},
        {u"Voltcraft\r\nAD-USB 4", u"Voltcraft AD-USB 4"},
        {u"Zähler\n8 Bit", u"Zähler 8 Bit"},
        {u"a\r\rb", u"a  b"},
        {u"Tab\there\x7f", u"Tab here "},
        {u"\rBMC", u" BMC"},
        {u"BMC meM-ADfo", u"BMC meM-ADfo"},
        {u"", u""},
    };
    for (const auto &c : cases) {
        const QString stored = QString::fromUtf16(c.stored);
        SCOPED_TRACE(stored.toStdString());
        EXPECT_EQ(LineBreaks::OneLine(stored), QString::fromUtf16(c.shown));
    }
}

} // namespace
