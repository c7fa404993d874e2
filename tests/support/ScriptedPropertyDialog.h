#pragma once
#include "core/model/PropertyDialog.h"
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// A property dialog for model tests: it shows nothing, records what the
// caller put into it and plays the user from a script (Row(i).Enabled and
// .Visible show the rows' live state).
//
//   ScopedScriptedPropertyDialog user;
//   user.OnShow = [](ScriptedPropertyDialog &dlg) {
//       dlg.Value(dlg.FindRow("Name")).Text = "new";
//       dlg.Choose(PropertyDialog::mrOK);
//   };
//   component.EditProperties();
//   EXPECT_EQ(user.LastCaption, "...");
class ScriptedPropertyDialog : public PropertyDialog {
public:
    using Script = std::function<void(ScriptedPropertyDialog &)>;

    struct Record {
        int ShowCount = 0;
        QString LastCaption;
        int32_t LastHelpContext = 0;
        bool LastPinButtonVisible = false;
        // The rows as the dialog received them (values as shown).
        std::vector<TPropRow> LastRows;
        // The messages of OKs the dialog's check refused (SetOkCheck).
        QStringList Refusals;
        Script OnShow;
    };

    explicit ScriptedPropertyDialog(Record &record) : m_record(record) {}

    // The user's answer; cancel unless the script chooses otherwise.
    void Choose(int result) { m_result = result; }
    // The row's value as the user leaves it.
    TPropValue &Value(int row) { return (*m_rows)[size_t(row)].Value; }
    // The user changes a row while the dialog is open: its change event runs
    // as in the real dialog.
    void Change(int row, const std::function<void(TPropValue &)> &edit)
    {
        TPropValue value = Value(row);
        edit(value);
        UserChanged(row, value);
    }
    const TPropRow &Row(int row) const { return (*m_rows)[size_t(row)]; }
    int ShownRowCount() const { return int(m_rows->size()); }
    // Index of the first row with this name, -1 when there is none.
    int FindRow(const QString &name) const
    {
        for (size_t i = 0; i < m_rows->size(); ++i)
            if ((*m_rows)[i].Name == name)
                return int(i);
        return -1;
    }

protected:
    int Execute(std::vector<TPropRow> &rows) override
    {
        m_rows = &rows;
        ++m_record.ShowCount;
        m_record.LastCaption = Caption();
        m_record.LastHelpContext = HelpContext();
        m_record.LastPinButtonVisible = PinButtonVisible();
        m_record.LastRows = rows;
        m_result = mrCancel;
        if (m_record.OnShow)
            m_record.OnShow(*this);
        // A refused OK keeps the real dialog open; the script has ended
        // there, so it counts as the user cancelling after the message.
        if (m_result == mrOK)
            if (const QString refusal = OkRefusal(); !refusal.isEmpty()) {
                m_record.Refusals << refusal;
                m_result = mrCancel;
            }
        m_rows = nullptr;
        return m_result;
    }

private:
    Record &m_record;
    std::vector<TPropRow> *m_rows = nullptr;
    int m_result = mrCancel;
};

// Installs the scripted dialog for its lifetime; the previous factory (none
// in tests) is removed again at the end.
class ScopedScriptedPropertyDialog : public ScriptedPropertyDialog::Record {
public:
    ScopedScriptedPropertyDialog()
    {
        PropertyDialog::InstallFactory(
            [this] { return std::make_unique<ScriptedPropertyDialog>(*this); });
    }
    ~ScopedScriptedPropertyDialog() { PropertyDialog::InstallFactory({}); }
    ScopedScriptedPropertyDialog(const ScopedScriptedPropertyDialog &) = delete;
    ScopedScriptedPropertyDialog &operator=(const ScopedScriptedPropertyDialog &) = delete;
};
