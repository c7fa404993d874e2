#pragma once
#include <QString>
#include <functional>
#include <memory>

class PropertyDialog;

// The property dialog of a hardware device as the host component sees it:
// the generic property dialog, or a device's own dialog (the COM protocol
// dialog) whose widget side the application installs. Model code never
// touches a widget; it fills and reads the dialog through this interface.
class THardwareDialog {
public:
    virtual ~THardwareDialog() = default;

    // 1 OK, any other value cancels.
    virtual int ShowModal() = 0;
    virtual void SetHelpContext(int context) = 0;
    virtual int HelpContext() const = 0;
    virtual QString Caption() const = 0;

    // The generic dialog that devices add their rows to; nullptr for a
    // device's own dialog.
    virtual PropertyDialog *Generic() { return nullptr; }
    // Own dialogs carry a "Zur Laufzeit einstellbar" check box, hidden until
    // the host shows it.
    virtual bool HasRuntimeEditBox() const { return false; }
    virtual void ShowRuntimeEditBox(bool checked) { (void)checked; }
    virtual bool RuntimeEditChecked() const { return false; }
};

// The generic property dialog (captioned with the device name, help topic 0,
// its "Pins & Ports" button visible).
class TGenericHardwareDialog final : public THardwareDialog {
public:
    explicit TGenericHardwareDialog(const QString &caption);
    ~TGenericHardwareDialog() override;

    int ShowModal() override;
    void SetHelpContext(int context) override;
    int HelpContext() const override;
    QString Caption() const override;
    PropertyDialog *Generic() override { return m_dialog.get(); }

private:
    std::unique_ptr<PropertyDialog> m_dialog;
};

// A device's own dialog over a record of what it edits (`DataT`, with the
// fields RuntimeEditVisible and RuntimeEdit). The application installs the
// widget that shows records of that kind; without one the dialog answers
// cancel.
template <class DataT>
class TOwnHardwareDialog : public THardwareDialog {
public:
    using Executor = std::function<int(DataT &)>;
    static void InstallExecutor(Executor executor) { Installed() = std::move(executor); }

    int ShowModal() override { return Installed() ? Installed()(Data) : 2; }
    bool HasRuntimeEditBox() const override { return true; }
    void ShowRuntimeEditBox(bool checked) override
    {
        Data.RuntimeEditVisible = true;
        Data.RuntimeEdit = checked;
    }
    bool RuntimeEditChecked() const override { return Data.RuntimeEdit; }

    DataT Data;

protected:
    static Executor &Installed()
    {
        static Executor executor;
        return executor;
    }
};
