#pragma once
// Acting on a modal dialog while the operation that opens it blocks in it,
// as its user does. A watch polls for the dialog from the event loop and acts
// on the first one that shows; it lives no longer than its scope, so a dialog
// that never comes leaves no poller behind to take a later test's dialog, and
// the watch says what it waited for.
//
//   testsupport::ScopedDialogWatch watch(QStringLiteral("the LED dialog"), [](QDialog &d) { d.reject(); });
//   EditElementProperties(led);
//   EXPECT_TRUE(watch.Showed());
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <cxxabi.h>
#include <cstdlib>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>
#include <gtest/gtest.h>

namespace testsupport {

// The class of an object as its source names it ("TLEDDialog").
inline QString ClassNameOf(const std::type_info &type)
{
    int status = 0;
    char *name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString readable = QString::fromLatin1(status == 0 && name ? name : type.name());
    std::free(name);
    return readable;
}

// `d` as the `Dialog` a test awaits; where another dialog showed, a failure
// that names it (its class and title), the dialog closed, and nullptr.
template <class Dialog>
Dialog *ShownAs(QDialog &d)
{
    auto *dialog = dynamic_cast<Dialog *>(&d);
    if (!dialog) {
        ADD_FAILURE() << "expected a " << ClassNameOf(typeid(Dialog)).toStdString() << ", "
                      << ClassNameOf(typeid(d)).toStdString() << " \"" << d.windowTitle().toStdString()
                      << "\" showed";
        d.reject();
    }
    return dialog;
}

// `act` for a `Dialog`, run on the dialog that shows when it is one
// (ShownAs): a test's act never sees a dialog of another class.
template <class Dialog>
std::function<void(QDialog &)> ActOn(std::function<void(Dialog &)> act)
{
    if constexpr (std::is_same_v<Dialog, QDialog>)
        return act;
    else
        return [act = std::move(act)](QDialog &d) {
            if (Dialog *dialog = ShownAs<Dialog>(d))
                act(*dialog);
        };
}

class ScopedDialogWatch {
public:
    using Act = std::function<void(QDialog &)>;
    static constexpr int kPollMs = 5;

    // Waits for `what` (the words a failure names it by) and runs `act` on
    // the first modal dialog that shows; a dialog opened from within another
    // passes that one as `outer`.
    ScopedDialogWatch(QString what, Act act, const QDialog *outer = nullptr)
        : m_what(std::move(what)), m_act(std::move(act)), m_outer(outer)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(kPollMs);
    }
    ScopedDialogWatch(const ScopedDialogWatch &) = delete;
    ScopedDialogWatch &operator=(const ScopedDialogWatch &) = delete;

    const QString &What() const { return m_what; }
    bool Shown() const { return m_shown; }
    // Whether it still waits (it stops once its dialog showed).
    bool Waiting() const { return m_timer.isActive(); }

    ::testing::AssertionResult Showed() const
    {
        if (m_shown)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "waited for " << m_what.toStdString() << ": no dialog showed";
    }

private:
    void Poll()
    {
        QPointer<QDialog> dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog == m_outer || !dialog->isVisible())
            return;
        m_timer.stop();
        m_shown = true;
        const bool failedBefore = ::testing::Test::HasFatalFailure();
        m_act(*dialog);
        // An assertion that left `act` early leaves the dialog open and the
        // operation blocked in it: close it, so the test goes on to report.
        if (!failedBefore && ::testing::Test::HasFatalFailure() && dialog && dialog->isVisible())
            dialog->reject();
    }

    QString m_what;
    Act m_act;
    QPointer<const QDialog> m_outer;
    QTimer m_timer;
    bool m_shown = false;
};

// The watches of a test that arms them as it goes (WhenShown in the dialog
// drivers): the innermost set alive takes them, and at its end each must
// have seen its dialog; none polls on after it.
class ScopedDialogWatches {
public:
    ScopedDialogWatches() : m_enclosing(Innermost()) { Innermost() = this; }
    ~ScopedDialogWatches()
    {
        for (const auto &watch : m_watches)
            EXPECT_TRUE(watch->Showed());
        m_watches.clear();
        Innermost() = m_enclosing;
    }
    ScopedDialogWatches(const ScopedDialogWatches &) = delete;
    ScopedDialogWatches &operator=(const ScopedDialogWatches &) = delete;

    static ScopedDialogWatches *&Innermost()
    {
        static ScopedDialogWatches *innermost = nullptr;
        return innermost;
    }

    ScopedDialogWatch &Arm(QString what, ScopedDialogWatch::Act act, const QDialog *outer = nullptr)
    {
        m_watches.push_back(std::make_unique<ScopedDialogWatch>(std::move(what), std::move(act), outer));
        return *m_watches.back();
    }

private:
    ScopedDialogWatches *m_enclosing;
    std::vector<std::unique_ptr<ScopedDialogWatch>> m_watches;
};

// Arms a watch for `what` in the innermost ScopedDialogWatches alive (the
// test's, which fails at its end when no dialog showed); the drivers'
// WhenShown. Fails when no ScopedDialogWatches is alive.
inline void WatchForDialog(QString what, ScopedDialogWatch::Act act, const QDialog *outer = nullptr)
{
    ScopedDialogWatches *watches = ScopedDialogWatches::Innermost();
    ASSERT_NE(watches, nullptr) << "WhenShown needs a ScopedDialogWatches alive in the test, to wait for "
                                << what.toStdString();
    watches->Arm(std::move(what), std::move(act), outer);
}

} // namespace testsupport
