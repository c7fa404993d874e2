#pragma once
// Driving the release-3.0 card forms in tests: a host's form opened as the
// user opens it, and the forms' screenshots in the three languages.
#include "core/model/Bauteil.h"
#include "core/model/ComponentDialogs.h"
#include "core/text/Sprachen.h"
#include "release3/widgets/ModalDriver30.h"
#include "release3/widgets/devices/CLabDlg.h"
#include <QApplication>
#include <QDir>
#include <functional>
#include <gtest/gtest.h>

// Opens the host's form, hands it to `act` as its form class and returns
// the modal result. Fails where no form shows, naming the class awaited,
// and where another dialog shows (which is cancelled).
template <class Form>
int EditForm30(TBauteil &host, const std::function<void(Form &)> &act)
{
    const QString awaited = testsupport::ClassNameOf(typeid(Form));
    testsupport::ScopedDialogWatch watch(QStringLiteral("the %1 of %2").arg(awaited, host.ClassName()),
                                         testsupport::ActOn<Form>(act));
    const int result = EditObjectProperties(host);
    EXPECT_TRUE(watch.Showed());
    return result;
}

// Runs `shoot` once per language with the file suffix ("-de.png" ..).
inline void InEveryLanguage(const std::function<void(const QString &suffix)> &shoot)
{
    const char *const languages[] = {"de", "en", "fr"};
    for (int language = 0; language < 3; ++language) {
        Sprachen::SetLanguageIndex(uint8_t(language));
        shoot(QStringLiteral("-%1.png").arg(QString::fromLatin1(languages[language])));
    }
    Sprachen::SetLanguageIndex(0);
}

inline void SaveScreenshot30(QWidget &widget, const char *name, const QString &suffix)
{
    const QString folder = QStringLiteral(ZEN_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    widget.show();
    QApplication::processEvents();
    EXPECT_TRUE(widget.grab().save(QDir(folder).filePath(QString::fromLatin1(name) + suffix)));
    widget.hide();
}

// A card form filled from `device`, captioned and unfolded, as a screenshot.
template <class Form>
void SaveCardScreenshot30(Form &form, TIOInterface &device, const char *name, const QString &suffix)
{
    form.GetKonfigData(device);
    form.setWindowTitle(device.Name);
    form.OptionsBtnClick();
    SaveScreenshot30(form, name, suffix);
}
