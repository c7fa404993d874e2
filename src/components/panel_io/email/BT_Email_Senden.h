#pragma once
#include "components/logic/LogicComponent.h"
#include "components/panel_io/RunMessages.h"
#include "components/panel_io/email/SmtpTransfer.h"
#include "components/panel_io/trust/OutsideTrust.h"
#include <memory>
#include <vector>

class PropertyDialog;

class TMailWorker;

// Sends an e-mail through an SMTP server on each falling edge of "|SND":
// recipients from the list and "$TO", subject from "$SUB", the body with
// "$P1".."$P20" filled in from the parameter inputs, attachments that exist.
// The transfer runs on a thread of its own; a step never waits for it, and a
// failure is reported once per run.
class TBTEmailSenden : public TLogicComponent, public TOutsideActor {
public:
    static constexpr int kMaxParameters = 20;
    static constexpr int kFixedInputs = 3;
    // The SMTP port row: a TCP port.
    static constexpr int kMinPort = 1;
    static constexpr int kMaxPort = 65535;

    TBTEmailSenden();
    ~TBTEmailSenden() override;
    QString ClassName() const override { return QStringLiteral("TBTEmailSenden"); }
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    // The rows of EditProperties in the dialog given.
    int EditPropertiesIn(PropertyDialog &dialog);
    void Calculate() override;
    void SimStart() override;
    void SimStop() override;
    void NameInputPins() override;
    QString BiboName() const override;
    QString OutsideDescription() const override;

    // The account as the transfer uses it.
    TSmtpAccount Account() const;
    // The accounts of the e-mail components among `components` whose
    // passwords are kept out of the project (each account once).
    static std::vector<TSmtpAccount> KeptOutAccounts(const std::vector<const TIOBauteil *> &components);
    // Waits for queued mails (tests); true when all have ended.
    bool WaitForMails(int ms);

    QString SmtpHost;
    int32_t SmtpPort = 25;
    QString UserName;
    QString Password;
    QString SenderAddress;
    QStringList Recipients; // not saved: lasts until the project is closed
    QStringList Body;
    QStringList Attachments;
    // Kept in the user's settings, not in the project's record.
    bool KeepPasswordOutOfProject = false;
    bool AllowPlainLogin = false;

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    void Send();
    void CollectResults();
    void ReportOnce(const QString &text);
    // The account's entry in the user's settings after an edit.
    void StoreAccountSettings();
    // The password kept out of the project, fetched when first needed.
    void TakeStoredPassword();

    bool m_lastSend = false;
    TRunReport m_report;
    std::unique_ptr<TMailWorker> m_worker;
};
