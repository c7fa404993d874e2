#pragma once
#include "core/text/Sprachen.h"
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdint>

namespace testsupport {

// Sets the program's language index for one scope and restores the old one.
class ScopedLanguageIndex {
public:
    explicit ScopedLanguageIndex(uint8_t index) : m_old(Sprachen::LanguageIndex())
    {
        Sprachen::SetLanguageIndex(index);
    }
    ~ScopedLanguageIndex() { Sprachen::SetLanguageIndex(m_old); }
    ScopedLanguageIndex(const ScopedLanguageIndex &) = delete;
    ScopedLanguageIndex &operator=(const ScopedLanguageIndex &) = delete;

private:
    uint8_t m_old;
};

// Sets the default QLocale for one scope (the C locale is never touched).
class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(m_old); }
    ScopedLocale(const ScopedLocale &) = delete;
    ScopedLocale &operator=(const ScopedLocale &) = delete;

private:
    QLocale m_old;
};

// Qt's own settings of the user (where a file dialog last left its columns
// and places) in a folder of their own, empty, for one scope.
class ScopedQtSettings {
public:
    ScopedQtSettings() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path()); }
    ~ScopedQtSettings()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    ScopedQtSettings(const ScopedQtSettings &) = delete;
    ScopedQtSettings &operator=(const ScopedQtSettings &) = delete;

private:
    QTemporaryDir m_folder;
};

} // namespace testsupport
