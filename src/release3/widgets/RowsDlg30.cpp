#include "release3/widgets/RowsDlg30.h"
#include "props/Props.h"
#include "release3/widgets/components/Form30.h"
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

// The rows the class fills, shown by the dialog.
class TRowsDlg30::Binding : public PropertyDialog {
public:
    explicit Binding(TRowsDlg30 &dialog) : m_dialog(dialog) {}
    void Changed(int row, const TPropValue &value) { UserChanged(row, value); }

protected:
    int Execute(std::vector<TPropRow> &rows) override { return m_dialog.Execute(rows); }
    void RowStateChanged(int row) override { m_dialog.FollowRowState(row); }

private:
    TRowsDlg30 &m_dialog;
};

TRowsDlg30::TRowsDlg30(QWidget *owner) : TDialog30(owner), m_binding(std::make_unique<Binding>(*this))
{
    setObjectName(QStringLiteral("RowsDlg30"));
    QVBoxLayout *column = Form30::Column(*this);
    Page = new TPropScrollbox(this);
    Page->setObjectName(QStringLiteral("Page"));
    column->addWidget(Page);
    OKBtn = Form30::OkCancel(*this, column);
    CancelBtn = findChild<QPushButton *>(QStringLiteral("CancelBtn"));
    ApplyTexts(Texts30::CommonButtons());
    // A group folded or unfolded: the dialog as high as the rows it shows.
    Page->OnGroupToggle = [this] { FitToRows(); };
}

TRowsDlg30::~TRowsDlg30() = default;

PropertyDialog &TRowsDlg30::Rows()
{
    return *m_binding;
}

int TRowsDlg30::Execute(std::vector<TPropRow> &rows)
{
    setWindowTitle(m_binding->Title());
    SetHelpContext(m_binding->HelpContext() != 0 ? m_binding->HelpContext() : m_ownHelp);
    Page->ShowRows(rows);
    m_shownRows = &rows;
    FitToRows();
    Page->FocusFirstRow();
    Page->WatchRows(rows, [this](int row, const TPropValue &value) { m_binding->Changed(row, value); });
    const int result = exec();
    m_shownRows = nullptr;
    Page->Clear();
    return result == mrOK ? PropertyDialog::mrOK : PropertyDialog::mrCancel;
}

void TRowsDlg30::done(int result)
{
    if (result == mrOK) {
        if (SettleFields())
            return;
        // The rows' controls into their values; a check of the class may
        // refuse OK, and the dialog stays open with what the user typed.
        Page->StoreAll();
        if (const QString refusal = m_binding->OkRefusal(); !refusal.isEmpty()) {
            QMessageBox::warning(this, windowTitle(), refusal);
            return;
        }
    }
    TDialog30::done(result);
}

void TRowsDlg30::FollowRowState(int row)
{
    if (!m_shownRows || row < 0 || size_t(row) >= m_shownRows->size())
        return;
    if (Page->FollowRowState(row, (*m_shownRows)[size_t(row)]))
        FitToRows();
}

void TRowsDlg30::FitToRows()
{
    Page->ArrangeRows();
    Page->FitNameColumn();
    Page->FitWidth();
    int width = Page->RowCount() > 0 ? Page->Prop(0)->Editor->width() : 0;
    const int height = std::min(Page->TotalHeight(), kMaxPageHeight);
    // Rows beyond the page's height scroll: room for the scroll bar.
    if (Page->TotalHeight() > height)
        width += kScrollBarAllowance;
    Page->setFixedSize(width, height);
    if (QLayout *l = layout())
        l->activate();
    adjustSize();
}
