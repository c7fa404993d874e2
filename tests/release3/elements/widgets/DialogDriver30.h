#pragma once
// Driving release-3.0 element dialogs offscreen as a user does: act on the
// modal dialog once it is shown, leave it without OK in each of the ways,
// and write its picture in the three languages.
#include "core/program/Release.h"
#include "core/text/Sprachen.h"
#include "frontpanel/widgets/ElementDialogs.h"
#include "props/PropPickers.h"
#include "release3/elements/widgets/ElementDialogs30.h"
#include "support/ComponentRecord.h"
#include "support/DialogWatch.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <type_traits>
#include <gtest/gtest.h>

namespace driver30 {

// Runs `act` on the modal dialog once it is shown. The watch belongs to the
// test's ScopedDialogWatches (the fixture's): it stops at the test's end, and
// the test fails there when no dialog showed. `WhenShown<TLEDDialog>` acts
// on a `TLEDDialog`: where a dialog of another class shows, the test fails
// naming it, and the dialog is cancelled.
template <class Dialog = QDialog>
void WhenShown(std::type_identity_t<std::function<void(Dialog &)>> act, QString what = {})
{
    if (what.isEmpty())
        what = std::is_same_v<Dialog, QDialog> ? QStringLiteral("a modal dialog")
                                               : QStringLiteral("a ") + testsupport::ClassNameOf(typeid(Dialog));
    testsupport::WatchForDialog(std::move(what), testsupport::ActOn<Dialog>(std::move(act)));
}

enum class Leave { CancelButton, Escape, CloseButton };
constexpr Leave kLeaveWays[] = {Leave::CancelButton, Leave::Escape, Leave::CloseButton};

// The dialog's button of a caption ("&OK", or Cancel in the language shown).
inline QAbstractButton *ButtonCaptioned(QDialog &d, const QStringList &captions)
{
    for (QAbstractButton *b : d.findChildren<QAbstractButton *>())
        if (captions.contains(b->text()))
            return b;
    return nullptr;
}

inline void LeaveWithout(QDialog &d, Leave how)
{
    switch (how) {
    case Leave::CancelButton: {
        QAbstractButton *b = ButtonCaptioned(
            d, {QStringLiteral("&Abbrechen"), QStringLiteral("A&bbrechen"), QStringLiteral("Abbrechen"), QStringLiteral("&Cancel"),
                QStringLiteral("&Annuler"),
                QStringLiteral("S&chliessen"), QStringLiteral("&Close"), QStringLiteral("&Fermer")});
        ASSERT_NE(b, nullptr);
        b->click();
        break;
    }
    case Leave::Escape:
        QTest::keyClick(&d, Qt::Key_Escape);
        break;
    case Leave::CloseButton:
        d.close();
        break;
    }
}

inline void ClickOk(QDialog &d)
{
    QAbstractButton *b = ButtonCaptioned(d, {QStringLiteral("&OK"), QStringLiteral("OK")});
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
}

inline QString ScreenshotFolder()
{
    const QString folder = QStringLiteral(ZEN_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    return folder;
}

constexpr const char *kLanguages[] = {"de", "en", "fr"};

// The dialog's picture as it is shown, "release30-<name>-<lang>.png", for
// each language, and one of each further page of its notebook
// ("release30-<name>-<page>-<lang>.png"); `open` opens the dialog, a
// `Dialog`, which is left with Cancel. Fails where another dialog or none
// shows; nothing waits on after the call.
template <class Dialog>
void ShootInEachLanguage(const QString &name, const std::function<void()> &open)
{
    for (int lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        const QString language = QLatin1String(kLanguages[lang]);
        testsupport::ScopedDialogWatch watch(
            QStringLiteral("the %1 dialog (%2) in \"%3\"").arg(name, testsupport::ClassNameOf(typeid(Dialog)), language),
            [&](QDialog &d) {
                if (!testsupport::ShownAs<Dialog>(d))
                    return;
                d.adjustSize();
                const auto save = [&](const QString &suffix) {
                    const QString file = QDir(ScreenshotFolder())
                                             .filePath(QStringLiteral("release30-%1%2-%3.png").arg(name, suffix, language));
                    EXPECT_TRUE(d.grab().save(file)) << file.toStdString();
                };
                save(QString());
                if (auto *pages = d.findChild<QTabWidget *>(QStringLiteral("Rubrik")))
                    for (int i = 1; i < pages->count(); ++i) {
                        pages->setCurrentIndex(i);
                        save(QStringLiteral("-%1").arg(i + 1));
                    }
                LeaveWithout(d, Leave::CancelButton);
            });
        open();
        EXPECT_TRUE(watch.Showed());
    }
    Sprachen::SetLanguageIndex(0);
}

// The edition, the element dialogs and a scripted colour picker.
class ElementDialog30Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallElementDialogs30();
        PropPickers::SetColorPicker([this](TColor current) {
            ++picks;
            return pickedColour.value_or(current);
        });
    }
    void TearDown() override
    {
        UninstallElementDialogs30();
        PropPickers::SetColorPicker({});
        Sprachen::SetLanguageIndex(0);
    }

    Release::Scoped edition{Release::Release30()};
    // The test's WhenShown watches: they end with it, each having seen its dialog.
    testsupport::ScopedDialogWatches watches;
    std::optional<TColor> pickedColour;
    int picks = 0;
};

} // namespace driver30
