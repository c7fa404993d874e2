// The dispatch layer finds no control unless one is installed or a maker's
// factory makes it; an installed factory stands in for the makers'.
#include "platform/DispatchControl.h"
#include <gtest/gtest.h>

namespace {

class RecordingControl : public DispatchControl {
public:
    explicit RecordingControl(QStringList &log) : m_log(log) {}
    QVariant Call(int dispId, QVariantList &args) override
    {
        m_log << QStringLiteral("Call %1").arg(dispId);
        args[0] = args[0].toInt() + 1;
        return 0;
    }
    QVariant Get(int dispId, const QVariantList &) override { return dispId; }
    void Put(int, const QVariantList &, const QVariant &) override {}
    void SetProperty(const QString &name, const QVariant &) override { m_log << name; }

private:
    QStringList &m_log;
};

TEST(DispatchControlTest, NoControlExistsUntilAFactoryIsInstalled)
{
    EXPECT_EQ(DispatchControls::Create(QStringLiteral("{E46BCC05-8469-11D5-B00B-00008654A834}")), nullptr);

    QStringList log;
    QStringList asked;
    DispatchControls::Install([&](const QString &id) -> std::unique_ptr<DispatchControl> {
        asked << id;
        return std::make_unique<RecordingControl>(log);
    });
    auto control = DispatchControls::Create(QStringLiteral("{X}"));
    ASSERT_NE(control, nullptr);
    QVariantList args{41};
    control->Call(6, args);
    EXPECT_EQ(args[0].toInt(), 42);
    EXPECT_EQ(asked, QStringList{"{X}"});
    EXPECT_EQ(log, QStringList{"Call 6"});

    DispatchControls::Install({});
    EXPECT_EQ(DispatchControls::Create(QStringLiteral("{X}")), nullptr);
}

// A maker's factory answers for its classes while nothing is installed;
// an installed one replaces it until an empty one restores it.
TEST(DispatchControlTest, AMakersFactoryMakesItsClassesUnlessOneIsInstalled)
{
    // The factory stays added for the rest of the program: what it uses
    // lives as long.
    static QStringList log;
    static QStringList asked;
    DispatchControls::AddMaker([](const QString &id) -> std::unique_ptr<DispatchControl> {
        asked << id;
        if (id != QLatin1String("{MAKER}"))
            return nullptr;
        return std::make_unique<RecordingControl>(log);
    });
    EXPECT_NE(DispatchControls::Create(QStringLiteral("{MAKER}")), nullptr);
    EXPECT_EQ(DispatchControls::Create(QStringLiteral("{OTHER}")), nullptr);
    DispatchControls::Install([](const QString &) -> std::unique_ptr<DispatchControl> { return nullptr; });
    EXPECT_EQ(DispatchControls::Create(QStringLiteral("{MAKER}")), nullptr);
    DispatchControls::Install({});
    EXPECT_NE(DispatchControls::Create(QStringLiteral("{MAKER}")), nullptr);
    EXPECT_EQ(asked, (QStringList{"{MAKER}", "{OTHER}", "{MAKER}"}));
    // A control opens no device by name unless it says so.
    RecordingControl plain(log);
    EXPECT_TRUE(plain.OpenDevice(QStringLiteral("x")).isEmpty());
    plain.CloseDevice();
}

} // namespace
