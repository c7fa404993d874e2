#pragma once
// A makers' control for the tests: installed as the dispatch layer's
// factory, it records every call (dispatch id and arguments) and answers
// from a script.
#include "platform/DispatchControl.h"
#include <QStringList>
#include <functional>
#include <map>

namespace cardtest {

struct FakeControlLog {
    QStringList classes; // the class identifiers asked for
    QStringList calls;
    int alive = 0;
    // Answers: a method call may change its in/out arguments and returns a
    // value; a property read returns a value. Unscripted: 0.
    std::function<QVariant(int dispId, QVariantList &args)> onCall;
    std::function<QVariant(int dispId, const QVariantList &index)> onGet;
    // Throws for this dispatch id (a failing control).
    int failingId = -1;
};

inline QString ArgText(const QVariant &v)
{
    if (v.typeId() == QMetaType::Float || v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 6);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.typeId() == QMetaType::QString)
        return QLatin1Char('"') + v.toString() + QLatin1Char('"');
    return v.toString();
}

inline QString ArgsText(const QVariantList &args)
{
    QStringList parts;
    for (const QVariant &a : args)
        parts << ArgText(a);
    return parts.join(QStringLiteral(", "));
}

class FakeControl : public DispatchControl {
public:
    explicit FakeControl(FakeControlLog &log) : m_log(log) { ++m_log.alive; }
    ~FakeControl() override { --m_log.alive; }
    QVariant Call(int dispId, QVariantList &args) override
    {
        m_log.calls << QStringLiteral("Call %1(%2)").arg(dispId).arg(ArgsText(args));
        Fail(dispId);
        return m_log.onCall ? m_log.onCall(dispId, args) : QVariant(0);
    }
    QVariant Get(int dispId, const QVariantList &index) override
    {
        m_log.calls << QStringLiteral("Get %1[%2]").arg(dispId).arg(ArgsText(index));
        Fail(dispId);
        return m_log.onGet ? m_log.onGet(dispId, index) : QVariant(0);
    }
    void Put(int dispId, const QVariantList &index, const QVariant &value) override
    {
        m_log.calls << QStringLiteral("Put %1[%2] := %3").arg(dispId).arg(ArgsText(index), ArgText(value));
        Fail(dispId);
    }
    void SetProperty(const QString &name, const QVariant &value) override
    {
        m_log.calls << QStringLiteral("%1 := %2").arg(name, ArgText(value));
    }

private:
    void Fail(int dispId)
    {
        if (dispId == m_log.failingId)
            throw DispatchError("the control failed");
    }
    FakeControlLog &m_log;
};

// Installs the fake for one test; every control made records into `log`.
class ScopedFakeControls {
public:
    explicit ScopedFakeControls(FakeControlLog &log)
    {
        DispatchControls::Install([&log](const QString &classId) -> std::unique_ptr<DispatchControl> {
            log.classes << classId;
            return std::make_unique<FakeControl>(log);
        });
    }
    ~ScopedFakeControls() { DispatchControls::Install({}); }
    ScopedFakeControls(const ScopedFakeControls &) = delete;
    ScopedFakeControls &operator=(const ScopedFakeControls &) = delete;
};

} // namespace cardtest
