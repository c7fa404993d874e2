#pragma once
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include <QLocale>

// For the lifetime of a test: a default locale, the dictionary and the
// language index, all put back afterwards.
class ScopedLanguage {
public:
    explicit ScopedLanguage(const QLocale &locale = QLocale(QLocale::English, QLocale::UnitedStates))
        : m_oldLocale(QLocale()), m_oldLanguage(Sprachen::LanguageIndex())
    {
        QLocale::setDefault(locale);
        Translator::BuildTranslations();
    }
    ~ScopedLanguage()
    {
        QLocale::setDefault(m_oldLocale);
        Sprachen::SetLanguageIndex(m_oldLanguage);
        Translator::FreeTranslations();
    }
    ScopedLanguage(const ScopedLanguage &) = delete;
    ScopedLanguage &operator=(const ScopedLanguage &) = delete;

private:
    QLocale m_oldLocale;
    uint8_t m_oldLanguage;
};
